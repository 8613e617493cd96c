#pragma once

#include <QMainWindow>

#include "glue/solid_view.h"

class CZelkDlg;
class QAction;
class QMenu;
class SolidViewWidget;

// The second window, "立体表示": the relief as a lit solid beside the main
// window, drawn anew at every change of the relief and turned freely with the
// mouse. Closing it only hides it; F3 shows and hides it. It remembers its
// size and place for the next start.
class ReliefWindow : public QMainWindow {
    Q_OBJECT
public:
    // A window of its own that belongs to the main window, so that the main
    // window running modally does not block it.
    ReliefWindow(CZelkDlg& logic, QWidget* mainWindow);
    ~ReliefWindow() override;

    // Shows it where it was last time, or else to the right of the main
    // window and level with its top.
    void ShowBeside(const QWidget& mainWindow);
    // F3 in the other window shows and hides this one too.
    void AddToggleKey(QWidget& otherWindow);
    void ToggleShown();

    // Menus that other parts of the program add their items to.
    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* EditMenu() const { return editMenu_; }
    QMenu* ViewMenu() const { return viewMenu_; }
    QAction* FollowAction() const { return followAction_; }
    QAction* ColourAction(ColourMode mode) const;

    SolidView& Solid() { return view_; }
    SolidViewWidget* View() const { return viewWidget_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildMenus();
    void ShowChange();
    void SavePlace();

    SolidView view_;
    std::size_t subscription_ = 0;
    SolidViewWidget* viewWidget_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* followAction_ = nullptr;
    QAction* colourActions_[3] = {};
};
