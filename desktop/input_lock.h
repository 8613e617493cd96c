#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

// While a dialog that does not block stays open, everything but that dialog
// waits: the widgets named as still open (and what lies inside them) take
// the mouse, the wheel and the keys, the actions named as still active take
// their shortcuts, and the menus named as closed are grayed. Everywhere
// else clicks, keys, wheels, drops, context menus and closing a window are
// dropped, and every other shortcut with them. Boxes the program opens
// meanwhile (a message, a file dialog) take input as usual. Lifted when the
// lock goes.
class InputLock : public QObject {
public:
    struct Exempt {
        QList<QWidget*> widgets;
        QList<QAction*> actions;
        QList<QMenu*> closedMenus;
    };

    InputLock(QWidget& dialog, Exempt exempt);
    ~InputLock() override;
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Reaches(const QObject* receiver, const QEvent& event) const;
    bool WithinDialog(const QWidget* widget) const;
    bool WithinExempt(const QWidget* widget) const;

    QPointer<QWidget> dialog_;
    QList<QPointer<QWidget>> widgets_;
    QList<QPointer<QAction>> actions_;
    QList<QPointer<QMenu>> grayed_;  // the closed menus this lock grayed
};
