#pragma once

class QDialog;
class QWidget;

// Where a dialog that shapes the relief opens: where the user last left it,
// while that place is still on a screen and clear of the 3D window; else
// where PlaceDialog puts it (the 3D window in sight, the main window's
// pictures too where the screen allows). settingsKey names the place kept.
void PlaceDialogBesideRelief(QDialog& dialog, const QWidget& reliefWindow,
                             const QWidget* mainWindow, const char* settingsKey);

// Keeps the place the dialog is left at, or forgets it when it covers the 3D
// window (then the next opening places it anew).
void RememberDialogPlace(const QDialog& dialog, const QWidget& reliefWindow,
                         const char* settingsKey);
