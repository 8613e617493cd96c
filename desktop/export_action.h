#pragma once

#include <QObject>

#include "model/relief_observer.h"

class QAction;
class ReliefDocument;
class QWidget;

// The File menu item "3Dデータを書き出す(&E)..." of the 3D view: grayed while
// nothing is loaded, kept current by following the relief's changes; runs
// RunExport over the window's relief. Add Action() to a menu.
class ExportAction : public QObject, public ReliefObserver {
    Q_OBJECT
public:
    // dialogParent: the window the dialogs belong to when no window of the
    // program is active (else the active one).
    ExportAction(ReliefDocument& document, QWidget* dialogParent, QObject* parent = nullptr);
    ~ExportAction() override;
    ExportAction(const ExportAction&) = delete;
    ExportAction& operator=(const ExportAction&) = delete;

    QAction* Action() const { return action_; }
    // Grays or enables the item by whether a picture is loaded.
    void UpdateEnabled();

    void ReliefChanged(ReliefChange change) override;

private:
    ReliefDocument& document_;
    QWidget* dialogParent_;
    QAction* action_;
};
