#pragma once

#include <QString>

class MainWindowCommands;
class QtWindowHost;
class QWidget;

// The ways from any picture to an opened face: the crop dialog makes a face
// bitmap, saves it where the user says and opens it in the main window
// exactly as "画像を開く(&O)" does. Before the relief is replaced, unsaved
// work is asked about as the main window's open items ask. Cancelling at any
// step, or a picture that cannot be read, changes nothing.

// Text of the menu item that runs ChoosePhotoAndMakeFace.
inline constexpr char kMakeFaceMenuText[] = "写真から顔画像を作る(&P)...";

// The menu item: a file dialog for pictures first.
void ChoosePhotoAndMakeFace(QtWindowHost& host, MainWindowCommands& mainWindow, QWidget* parent);

// The crop dialog for this photograph, then the save dialog, then the open.
// workSettled: the caller has asked about unsaved work already.
void MakeFaceFromPhoto(const QString& photoPath, QtWindowHost& host, MainWindowCommands& mainWindow,
                       QWidget* parent, bool workSettled = false);

// "画像を開く(&O)" in the desktop window: after the unsaved-work question, the
// command's file dialog with photographs as a second filter; a bitmap the
// command accepts opens as it does, any other picture (RouteByContents) goes
// through the crop dialog without asking again.
void OpenImageOrPhoto(QtWindowHost& host, MainWindowCommands& mainWindow);

// The open-image dialog's second filter.
inline constexpr char kPhotoFilter[] = "写真 (*.jpg *.jpeg *.png *.webp *.tif *.tiff *.gif *.bmp)";

// A file named at start-up or dropped on a window: a relief model opens as
// "立体画像を開く(&C)" opens it, a bitmap that "画像を開く(&O)" accepts opens
// directly, any other picture goes through the crop dialog.
void OpenPicture(const QString& path, QtWindowHost& host, MainWindowCommands& mainWindow);

// Lets a window (the main window by default) take pictures and models
// dropped on it (through OpenPicture).
void AcceptPictureDrops(QtWindowHost& host, MainWindowCommands& mainWindow, QWidget& target);
void AcceptPictureDrops(QtWindowHost& host, MainWindowCommands& mainWindow);
