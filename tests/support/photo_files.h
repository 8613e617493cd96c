#pragma once

// Photograph files made by the tests: encoded by Qt's writers, or put
// together byte by byte where a writer cannot make them (an orientation tag,
// a 32-bit bitmap, a header declaring a huge size).

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace photo_files {

inline QByteArray Encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) return {};
    return bytes;
}

// A picture whose pixel (x, y) has the given colour.
inline QImage Painted(int width, int height, const std::function<QRgb(int x, int y)>& colour,
                      QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, colour(x, y));
    return image;
}

// The JPEG with an Exif segment whose orientation tag has the given value,
// right after the start-of-image marker.
inline QByteArray WithOrientation(const QByteArray& jpeg, std::uint8_t orientation) {
    const char exif[] = {
        '\xFF', '\xE1',
        0,      34,  // APP1, length 34
        'E',    'x',
        'i',    'f',
        0,      0,  // Exif header
        'M',    'M',
        0,      42,
        0,      0,
        0,      8,  // big-endian TIFF, IFD0 at 8
        0,      1,  // one entry:
        1,      0x12,
        0,      3,
        0,      0,
        0,      1,  // orientation, SHORT, 1 value
        0,      static_cast<char>(orientation),
        0,      0,  // the value
        0,      0,
        0,      0,  // no next IFD
    };
    QByteArray tagged = jpeg;
    tagged.insert(2, exif, sizeof exif);
    return tagged;
}

inline void Put32(QByteArray& bytes, int at, std::uint32_t value, bool bigEndian = false) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * (bigEndian ? 3 - i : i)));
}

// A bitmap with a 54-byte header: 32 bits per pixel (blue, green, red,
// unused), bottom row first.
inline QByteArray Bitmap32(int width, int height, const std::function<QRgb(int x, int y)>& colour) {
    QByteArray bytes(54 + 4 * width * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<std::uint32_t>(width));
    Put32(bytes, 22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 32;
    int at = 54;
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour(x, y);
            bytes[at++] = static_cast<char>(qBlue(c));
            bytes[at++] = static_cast<char>(qGreen(c));
            bytes[at++] = static_cast<char>(qRed(c));
            bytes[at++] = 0;
        }
    return bytes;
}

inline std::uint32_t Crc32(const char* data, int size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint8_t>(data[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// One PNG chunk: length, type, data and checksum.
inline QByteArray PngChunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray length(4, '\0');
    Put32(length, 0, static_cast<std::uint32_t>(data.size()), true);
    QByteArray crc(4, '\0');
    Put32(crc, 0, Crc32(body.constData(), static_cast<int>(body.size())), true);
    return length + body + crc;
}

// A PNG of a few dozen bytes whose header declares width x height pixels of
// 8-bit RGB; its image data is a stub that could never fill them.
inline QByteArray PngDeclaring(std::uint32_t width, std::uint32_t height) {
    QByteArray header(13, '\0');
    Put32(header, 0, width, true);
    Put32(header, 4, height, true);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) +
           PngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
           PngChunk("IEND", QByteArray());
}

// The PNG with chunks put right after its header chunk (the 8-byte signature
// and the 25 bytes of IHDR), where colour chunks belong.
inline QByteArray WithPngChunks(const QByteArray& png, const QByteArray& chunks) {
    constexpr int kAfterHeader = 8 + 25;
    return png.left(kAfterHeader) + chunks + png.mid(kAfterHeader);
}

// gAMA: the file's gamma times 100000 (45455 for 1 / 2.2).
inline QByteArray GammaChunk(std::uint32_t gamma) {
    QByteArray data(4, '\0');
    Put32(data, 0, gamma, true);
    return PngChunk("gAMA", data);
}

// cHRM: white point, red, green and blue as x, y times 100000.
using Chromaticities = std::array<std::uint32_t, 8>;
inline constexpr Chromaticities kSrgbChromaticities = {31270, 32900, 64000, 33000,
                                                       30000, 60000, 15000, 6000};
inline QByteArray ChromaticitiesChunk(const Chromaticities& xy) {
    QByteArray data(32, '\0');
    for (int i = 0; i < 8; ++i) Put32(data, 4 * i, xy[static_cast<std::size_t>(i)], true);
    return PngChunk("cHRM", data);
}

// A PNG as ImageMagick writes an sRGB picture: gamma 0.45455 and sRGB's
// chromaticities, no sRGB chunk.
inline QByteArray ImageMagickStylePng(const QImage& image) {
    return WithPngChunks(Encoded(image, "PNG"),
                         GammaChunk(45455) + ChromaticitiesChunk(kSrgbChromaticities));
}

// A GIF whose screen and only image are 0 x 0 pixels.
inline QByteArray EmptyGif() {
    return QByteArray("GIF89a\0\0\0\0\0\0\0", 13) +
           QByteArray("\x2C\0\0\0\0\0\0\0\0\0\x02\x02\x4C\x01\0\x3B", 16);
}

}  // namespace photo_files
