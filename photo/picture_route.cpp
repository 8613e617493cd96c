/*
 * Sorts a picture by its path if that names a model, and otherwise by its header alone, without
 * decoding it.
 */
#include "photo/picture_route.h"

#include "io/bitmap_acceptance.h"
#include "io/bitmap_header.h"
#include "io/model_path.h"
#include "platform/file.h"

PictureRoute RouteFor(const std::string& path) {
    return IsModelPath(path) ? PictureRoute::OpenModel : RouteByContents(path);
}

PictureRoute RouteByContents(const std::string& path) {
    bitmap::BitmapHeader header;
    try {
        header = bitmap::ReadBitmapHeader(path);
    } catch (const FileError&) {
        // 画像を開く reports the file error with the file's name and the reason.
        return PictureRoute::OpenDirectly;
    }
    // The count is tested first, so a file of 0 or 1 bytes goes to MakeFace without its missing
    // bytes being compared.
    const bool isBitmap = header.bytesRead >= 2 && header.bytes[0] == 'B' && header.bytes[1] == 'M';
    return isBitmap && !NewBitmapRefusal(header) ? PictureRoute::OpenDirectly
                                                 : PictureRoute::MakeFace;
}
