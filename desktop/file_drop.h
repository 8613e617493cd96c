#pragma once

#include <functional>

#include <QString>

class QWidget;

// Lets a window take one local file dropped on it: a picture Qt's readers
// take or a relief model. The handler gets its path once the drop has ended
// (it may run dialogs); every other drop is refused.
void AcceptFileDrops(QWidget& target, std::function<void(const QString&)> handler);
