/*
 * Reads test fixtures from the source tree, whatever the working directory: NetworkFixture builds
 * the path, and the two readers return a picture's pixels or a file's text.
 */
#pragma once

#include <png.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// The converted networks' fixtures in tests/face/data (see its README).
inline std::string NetworkFixture(const std::string& name) {
    return std::string(VORNEL_SOURCE_DIR) + "/tests/face/data/" + name;
}

// A PNG's pixels in the given format (PNG_FORMAT_RGB, PNG_FORMAT_GRAY),
// rows top first.
inline std::vector<std::uint8_t> ReadPngPixels(const std::string& path, png_uint_32 format,
                                               int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("cannot read " + path);
    // Set after the header is read, which fills in the file's own format, and before the buffer is
    // sized, which depends on it: 2 x 3 pixels take 18 bytes as RGB, 6 as grey.
    image.format = format;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error("cannot decode " + path);
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

// A file that cannot be opened gives an empty string, not an exception as in ReadPngPixels.
inline std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
