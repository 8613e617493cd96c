#pragma once

#include <span>

// The main window as its resource defines it: frame, controls in template
// (= tab) order and the menu bar, in dialog units. A window toolkit builds
// the window from this; nothing here knows one.
namespace dialog_template {

enum class ControlKind {
    Picture,      // shows nothing; the picture views are drawn from its corner
    SunkenFrame,  // white rectangle with a sunken edge
    Edit,
    PushButton,
    Label,
};

enum class Align { Left, Right };

// Id of a control that no routine addresses (the labels).
inline constexpr int kNoId = -1;

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;  // UTF-8; empty for controls without text
    int x;
    int y;
    int width;
    int height;
    bool readOnly;  // edits only
    Align align;    // edits only
};

struct MenuItemTemplate {
    int id;
    const char* text;
};

struct PopupTemplate {
    const char* text;
    std::span<const MenuItemTemplate> items;
};

struct DialogTemplate {
    const char* caption;
    int width;
    int height;
    const char* fontFace;
    int fontPoints;
    std::span<const ControlTemplate> controls;
    std::span<const PopupTemplate> menu;
};

// Dialog 102 with menu 129.
const DialogTemplate& MainDialog();

// Dialog units to pixels for the dialog font: a horizontal base of 6 and a
// vertical base of 13 pixels, rounded to the nearest pixel.
int UnitsToPixelsX(int units);
int UnitsToPixelsY(int units);

}  // namespace dialog_template
