#pragma once

#include <functional>
#include <map>

#include <QDialog>

class CZelkDlg;
class ClientArea;
class PixelView;
class QAction;
class QLineEdit;
class QMenuBar;
class QPushButton;

// The main window on the desktop, built from the dialog template: menu bar,
// client area with the controls, and the four picture views. It has no
// behaviour of its own: it turns events into calls on the window logic and
// afterwards shows what the logic drew.
class ZelkWindow : public QDialog {
    Q_OBJECT
public:
    // Fixed height of the menu bar, so the client area keeps its size.
    static constexpr int kMenuBarHeight = 20;

    explicit ZelkWindow(CZelkDlg& logic, QWidget* parent = nullptr);

    // Initialises the logic, shows the window and runs it until it is ended.
    int DoModal();
    // Ends the window for good (the logic's close).
    void EndDialog();

    // Events handed to the logic; each is followed by RefreshViews().
    void Command(int id);
    void Tick(int timerId);
    void Paint();
    void LeftButtonDown();
    void Ok();
    void Cancel();

    // Copies the picture surfaces that changed into their widgets.
    void RefreshViews();

    QMenuBar* MenuBar() const { return menuBar_; }
    QWidget* Client() const;
    // Control of the template by id; nullptr when there is none.
    QWidget* Control(int id) const;
    QPushButton* Button(int id) const;
    QLineEdit* Field(int id) const;
    QAction* MenuItem(int id) const;
    PixelView* FrontView() const { return views_[0]; }
    PixelView* PhotoView() const { return views_[1]; }
    PixelView* SideSectionView() const { return views_[2]; }
    PixelView* TopSectionView() const { return views_[3]; }

    // Escape.
    void reject() override;

signals:
    // A click or a command was handed to the logic and its views are shown:
    // what can be undone may have changed (a click of an ellipse, a tool
    // ended).
    void Handled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenu();
    void BuildControls();
    void BuildViews();

    CZelkDlg& logic_;
    QMenuBar* menuBar_ = nullptr;
    ClientArea* client_ = nullptr;
    std::map<int, QWidget*> controls_;
    std::map<int, QAction*> menuItems_;
    PixelView* views_[4] = {};
    bool ending_ = false;
    bool watchingExposes_ = false;
};
