#pragma once

#include <stdexcept>
#include <string>

#include "photo/pixel_geometry.h"

// Why a file gives no photograph.
enum class PhotoProblem {
    EmptyFile,      // no bytes at all
    UnknownFormat,  // no image reader knows it
    Damaged,        // a reader knows it, but it is broken or cut short
    NoPixels,       // it declares 0 pixels in some direction
    TooLarge,       // decoding it would exceed the pixel or memory limit
};

// A file that is read but gives no photograph. what() is the English reason.
class PhotoError : public std::runtime_error {
public:
    explicit PhotoError(PhotoProblem problem, PixelSize declared = {});
    PhotoProblem Problem() const { return problem_; }
    // The size the file declares; 0 x 0 when unknown.
    PixelSize Declared() const { return declared_; }

private:
    PhotoProblem problem_;
    PixelSize declared_;
};
