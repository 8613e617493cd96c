#pragma once

#include <functional>

class QWidget;

// Runs what a window event asks for (a menu item, a button, a dialog, a drop)
// so that no exception reaches Qt's event loop, which would end the program:
// one that escapes the action is shown in a message box with its cause
// ("メモリが足りません" when memory ran out) and the window stays open.
// Returns false when the action ended that way.
bool RunGuarded(QWidget* parent, const std::function<void()>& action);
