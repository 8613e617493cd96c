#pragma once

#include <functional>

#include <QWidget>

// The window's area below the menu bar. Its coordinates are the client
// pixels of the window logic; a left press on it (not on a control that
// takes the press itself) is reported.
class ClientArea : public QWidget {
    Q_OBJECT
public:
    ClientArea(std::function<void()> onLeftPress, QWidget* parent);

protected:
    // A double click arrives here too, as the second press.
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> onLeftPress_;
};
