#pragma once

#include <string>

// How a picture chosen at start-up, dropped on a window, picked from the
// photo menu item or from "画像を開く(&O)" in the desktop window gets in.
enum class PictureRoute {
    OpenModel,     // a relief model (.vmz in any case): "立体画像を開く(&C)" opens it
    OpenDirectly,  // a bitmap "画像を開く(&O)" accepts as it is
    MakeFace,      // anything else: the crop dialog makes a face bitmap first
};

// OpenDirectly for a file that starts as a bitmap and passes the open-image
// tests (24 bits, at most 130 x 150, complete), and for a file that cannot be
// opened at all (the open-image command reports it); MakeFace otherwise.
PictureRoute RouteFor(const std::string& path);

// The same by the file's contents alone, for a file chosen in the open-image
// dialog: OpenDirectly or MakeFace, whatever its name.
PictureRoute RouteByContents(const std::string& path);
