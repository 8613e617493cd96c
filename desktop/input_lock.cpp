/*
 * Holds back input for the whole application while one dialog is open, by a filter on qApp. The
 * constructor notes what stays usable, grays the closed menus and installs the filter. Each event
 * then passes IsInput and Reaches, which looks up the receiver's parents for the dialog or an
 * exempt widget; what does not reach its receiver is swallowed. Widgets, actions and menus are
 * held as QPointer, so one destroyed meanwhile reads as null and is skipped.
 */
#include "desktop/input_lock.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close: return true;
        default: return false;
    }
}

bool IsDrop(QEvent::Type type) {
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

// Parents across windows too (QWidget::isAncestorOf stops at a window).
bool Within(const QWidget* widget, const QWidget* outer) {
    // The walk starts at the widget itself, so a named widget counts as lying within itself.
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget())
        if (at == outer) return true;
    return false;
}

}  // namespace

InputLock::InputLock(QWidget& dialog, Exempt exempt) : dialog_(&dialog) {
    for (QWidget* widget : exempt.widgets) widgets_ << widget;
    for (QAction* action : exempt.actions) actions_ << action;
    for (QMenu* menu : exempt.closedMenus) {
        // A menu that is gray already stays out of grayed_, so the destructor does not enable what
        // something else had disabled.
        if (!menu->menuAction()->isEnabled()) continue;
        menu->menuAction()->setEnabled(false);
        grayed_ << menu;
    }
    qApp->installEventFilter(this);
}

InputLock::~InputLock() {
    qApp->removeEventFilter(this);
    for (const QPointer<QMenu>& menu : grayed_)
        if (menu) menu->menuAction()->setEnabled(true);
}

bool InputLock::eventFilter(QObject* watched, QEvent* event) {
    if (!IsInput(event->type()) || Reaches(watched, *event)) return false;
    // Swallowing alone is not enough for a close event, which starts out accepted: only an ignored
    // one keeps its window open.
    event->ignore();
    return true;
}

bool InputLock::WithinDialog(const QWidget* widget) const {
    if (dialog_ && Within(widget, dialog_)) return true;
    // A box or file dialog opened meanwhile (modal: Qt keeps the rest from it).
    const QWidget* window = widget->window();
    return window != nullptr && window->isModal();
}

bool InputLock::WithinExempt(const QWidget* widget) const {
    for (const QPointer<QWidget>& exempt : widgets_)
        if (exempt && Within(widget, exempt)) return true;
    return false;
}

bool InputLock::Reaches(const QObject* receiver, const QEvent& event) const {
    // Window-system windows hand their events on to the widgets, judged there.
    if (receiver->isWindowType()) return true;
    if (const auto* widget = qobject_cast<const QWidget*>(receiver)) {
        if (WithinDialog(widget)) return true;
        // Tested before the exempt widgets: they take mouse and keys, but neither drops nor
        // closing.
        if (IsDrop(event.type()) || event.type() == QEvent::Close) return false;
        return WithinExempt(widget);
    }
    if (event.type() == QEvent::Shortcut) {
        for (const QPointer<QAction>& action : actions_)
            if (action == receiver) return true;
        // A shortcut of the dialog's own.
        if (const auto* shortcut = qobject_cast<const QShortcut*>(receiver))
            if (const auto* owner = qobject_cast<const QWidget*>(shortcut->parent()))
                return WithinDialog(owner);
        // This also refuses a QAction belonging to the dialog, unless it is named among the exempt
        // actions.
        return false;
    }
    // Other objects, such as the application, get the remaining kinds of input; the widgets are
    // judged on their own.
    return true;
}
