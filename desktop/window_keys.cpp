/*
 * Filters the shortcut overrides sent to a window's line edits, so that a key combination of one
 * of its enabled actions never reaches the field.
 */
#include "desktop/window_keys.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QObject>
#include <QWidget>

namespace {

// Leaves a shortcut override of the window's shortcuts unaccepted, so that
// the shortcut runs.
class ShortcutPass : public QObject {
public:
    explicit ShortcutPass(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        // The actions are read at each key press, so one added or disabled later counts too.
        for (const QAction* action : window_.actions())
            if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
};

}  // namespace

void LetWindowShortcutsPassFields(QWidget& window) {
    auto* pass = new ShortcutPass(window);
    // Covers the fields that exist at this call; build them first.
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) field->installEventFilter(pass);
}
