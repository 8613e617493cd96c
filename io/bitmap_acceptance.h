#pragma once

#include <cstdint>
#include <optional>

#include "io/bitmap_header.h"
#include "platform/window_host.h"

// The tests a chosen bitmap must pass before anything is loaded from it. Each
// shows the message box of the first test the bitmap fails and returns false,
// or returns true when it passes all of them.

// A new picture (open image, a model's companion): at most 130 x 150 pixels.
bool AcceptNewBitmap(WindowHost& host, const bitmap::BitmapHeader& header);
// Another picture for the shaped relief: exactly the loaded size.
bool AcceptSameSizeBitmap(WindowHost& host, const bitmap::BitmapHeader& header, std::int32_t width,
                          std::int32_t height);

// The message box of a failed test.
struct BitmapRefusal {
    const char* text;
    const char* caption;
};

// The first test of AcceptNewBitmap the bitmap fails, without showing it;
// nothing when it passes them all.
std::optional<BitmapRefusal> NewBitmapRefusal(const bitmap::BitmapHeader& header);
