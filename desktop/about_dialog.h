#pragma once

#include <functional>

#include <QDialog>

// Dialog 100: the program's icon, name and version, copyright line and OK.
// F1 in it asks for the main window's help, as F1 in the main window does.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(std::function<void()> onHelpKey, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onHelpKey_;
};
