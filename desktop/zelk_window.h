#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QDialog>

#include "desktop/main_window_commands.h"
#include "model/relief_observer.h"

class CZelkDlg;
class ClientArea;
class PixelView;
class QAction;
class QLineEdit;
class QMenuBar;
class QPushButton;
class UnsavedChanges;

// The main window on the desktop, built from the dialog template: menu bar,
// client area with the controls, and the four picture views. It has no
// behaviour of its own: it turns events into calls on the window logic and
// afterwards shows what the logic drew; as an observer of the relief it shows
// it again after every change that another window makes. Before work that no model file holds
// is lost (the window ends, another image or model opens), it asks
// 「変更を保存しますか？」; no exception of an event reaches Qt's loop.
class ZelkWindow : public QDialog, public MainWindowCommands, public ReliefObserver {
    Q_OBJECT
public:
    // Fixed height of the menu bar, so the client area keeps its size.
    static constexpr int kMenuBarHeight = 20;

    explicit ZelkWindow(CZelkDlg& logic, QWidget* parent = nullptr);
    ~ZelkWindow() override;

    // Initialises the logic, shows the window and runs it until it is ended.
    int DoModal();
    // Ends the window for good (the logic's close), once MayLetWorkGo()
    // allows it.
    void EndDialog();

    // True at once when the relief holds no unsaved work. Otherwise asks
    // whether to save it: 保存 saves as "立体画像を上書き保存(&S)" does where
    // a model file is current, else as "名前を付けて立体画像を保存(&A)", and
    // gives true only when the save succeeded; 保存しない gives true,
    // キャンセル false.
    bool MayLetWorkGo() override;
    bool HasUnsavedWork() const;

    // Events handed to the logic; each is followed by RefreshViews(). The
    // open items ask MayLetWorkGo() first.
    void Command(int id);
    // What "画像を開く(&O)" runs in place of the logic's own file dialog (a
    // desktop addition: photographs too); it settles unsaved work itself.
    // None set: the command goes to the logic as specified.
    void SetOpenImage(std::function<void()> openImage) { openImage_ = std::move(openImage); }
    // The command without that question, for a caller that asked already.
    void CommandWithoutAsking(int id) override;
    void Tick(int timerId);
    void Paint();
    // A repaint as the window system makes one: the pictures lose what their
    // routines never clear (EraseUncleared), then Paint().
    void Repaint();
    void LeftButtonDown();
    void Ok();
    void Cancel();

    // Copies the picture surfaces that changed into their widgets.
    void RefreshViews();

    QWidget& Widget() override { return *this; }
    void ReliefChanged(ReliefChange change) override;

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
    std::unique_ptr<UnsavedChanges> unsaved_;
    std::function<void()> openImage_;
    bool ending_ = false;
    bool asking_ = false;
    bool watchingExposes_ = false;
};
