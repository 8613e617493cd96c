#include "photo/picture_route.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "io/bitmap_acceptance.h"
#include "io/bitmap_header.h"
#include "platform/file.h"

namespace {

constexpr std::string_view kModelExtension = ".vmz";

bool IsModelName(const std::string& path) {
    if (path.size() < kModelExtension.size()) return false;
    return std::equal(
        kModelExtension.begin(), kModelExtension.end(),
        path.end() - static_cast<std::ptrdiff_t>(kModelExtension.size()),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

PictureRoute RouteFor(const std::string& path) {
    if (IsModelName(path)) return PictureRoute::OpenModel;
    bitmap::BitmapHeader header;
    try {
        header = bitmap::ReadBitmapHeader(path);
    } catch (const FileError&) {
        // 画像を開く reports the file error with the file's name and the reason.
        return PictureRoute::OpenDirectly;
    }
    const bool isBitmap = header.bytesRead >= 2 && header.bytes[0] == 'B' && header.bytes[1] == 'M';
    return isBitmap && !NewBitmapRefusal(header) ? PictureRoute::OpenDirectly
                                                 : PictureRoute::MakeFace;
}
