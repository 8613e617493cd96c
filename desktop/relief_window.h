#pragma once

#include <QMainWindow>

#include "glue/solid_view.h"

class QAction;
class QMenu;
class ReliefDocument;
class SolidViewWidget;

// The second window, "立体表示": the relief as a lit solid beside the main
// window, drawn anew at every change of the relief and turned freely with the
// mouse. Closing it only hides it (the first time, a note says that F3 brings
// it back); F3 shows and hides it; F1 asks for its help page. It remembers its
// size and place, and the main window's, for the next start.
class ReliefWindow : public QMainWindow {
    Q_OBJECT
public:
    // A window of its own that belongs to the main window, so that the main
    // window running modally does not block it.
    ReliefWindow(ReliefDocument& document, QWidget* mainWindow);
    ~ReliefWindow() override;

    // Puts it and the main window where they were last time, when that is
    // still on a screen; else side by side as a pair (PlacePair).
    void PlaceWithMainWindow(QWidget& mainWindow);
    // Shows it, placed first if it has not been.
    void ShowBeside(QWidget& mainWindow);
    // F3 in the other window shows and hides this one too.
    void AddToggleKey(QWidget& otherWindow);
    void ToggleShown();

    // Menus that other parts of the program add their items to.
    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* EditMenu() const { return editMenu_; }
    QMenu* ViewMenu() const { return viewMenu_; }
    QAction* FollowAction() const { return followAction_; }
    QAction* ColourAction(ColourMode mode) const;
    QAction* HelpAction() const { return helpAction_; }
    // The note shown on the first close, while it is open; else nullptr.
    QWidget* ReopenNote() const { return reopenNote_; }

    SolidView& Solid() { return view_; }
    SolidViewWidget* View() const { return viewWidget_; }

signals:
    // F1 or the Help menu's item: the 3D window's help page is wanted.
    void HelpWanted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildMenus();
    void ShowChange();
    void SavePlace();
    void CloseByUser();
    void TellHowToReopen();

    SolidView view_;
    std::size_t subscription_ = 0;
    SolidViewWidget* viewWidget_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* followAction_ = nullptr;
    QAction* colourActions_[kColourModeCount] = {};
    QAction* helpAction_ = nullptr;
    QWidget* reopenNote_ = nullptr;
    bool placed_ = false;
    bool shownOnce_ = false;
};
