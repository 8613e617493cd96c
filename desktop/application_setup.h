#pragma once

class QApplication;

// What the whole program shows in: the dialog font (metric-compatible stand-in
// for the dialog's Japanese font), Japanese texts in Qt's own dialogs where
// the translations are installed, and the program icon. Call before any
// window is built.
void SetUpApplication(QApplication& app);
