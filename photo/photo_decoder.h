#pragma once

#include <cstdint>

#include <QByteArray>

#include "photo/face_preparation.h"
#include "photo/pixel_geometry.h"

class QImageReader;

// Limits that keep a hostile file from taking the machine's memory.
struct PhotoLimits {
    // Pixels a decode may produce; checked against the size the file
    // declares, before anything is decoded. A 64-megapixel photograph decodes
    // whole; a larger JPEG decodes at a reduced size when a crop allows.
    std::uint64_t maxPixels = 64'000'000;
    // Qt's own guard inside the readers, in megabytes: 64 megapixels of
    // 16-bit colour.
    int allocationLimitMb = 512;
};

// A photograph file's bytes whose format and size are known. Decoding goes
// through Qt's image readers (JPEG, PNG, BMP of any depth, GIF, and WebP or
// TIFF where their plugins are installed).
class PhotoDecoder {
public:
    // Reads the header. Raises PhotoError for an empty file, a format no
    // reader knows, a header the reader cannot read, or 0 pixels.
    explicit PhotoDecoder(QByteArray bytes, PhotoLimits limits = {});

    // The full size after the orientation tag is applied.
    PixelSize Size() const { return size_; }

    // Upright, converted to sRGB, composited on white. A JPEG decodes at a
    // reduced scale of at least minScale where its decoder can (whole eighths);
    // other formats decode at full size. Raises PhotoError when the result
    // would exceed the pixel limit (before decoding) or the file is damaged.
    Photo Decode(double minScale = 1.0) const;

private:
    void Configure(QImageReader& reader) const;

    QByteArray bytes_;
    PhotoLimits limits_;
    QByteArray format_;
    PixelSize stored_;  // as the file stores it, before orientation
    PixelSize size_;
};
