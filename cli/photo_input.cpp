/*
 * Tells photographs from other inputs and turns one into a face bitmap on disk. The constructor
 * reads, frames and writes; the destructor deletes the file, so the path is good only while the
 * object lives.
 */
#include "cli/photo_input.h"

#include <atomic>
#include <filesystem>

#include <unistd.h>

#include "cli/framed_face.h"
#include "io/model_path.h"
#include "photo/face_bitmap.h"
#include "photo/photo_file.h"
#include "photo/picture_route.h"

namespace {

// One process may make more than one (the tests do).
std::string NewScratchPath() {
    // The process id separates processes and the counter separates files within one: process 1234
    // makes vornel-face-1234-0.bmp, then vornel-face-1234-1.bmp.
    static std::atomic<int> made{0};
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    return (folder / ("vornel-face-" + std::to_string(getpid()) + "-" +
                      std::to_string(made.fetch_add(1)) + ".bmp"))
        .string();
}

}  // namespace

bool IsPhotographInput(const std::string& path) {
    return !IsModelPath(path) && RouteFor(path) == PictureRoute::MakeFace;
}

ScratchFaceBitmap::ScratchFaceBitmap(const std::string& photoPath) {
    const FramedFace face = MakeFramedFace(PhotoDecoder(ReadPhotoFile(photoPath)), {});
    faceFound_ = face.faceFound;
    path_ = NewScratchPath();
    WriteFaceBitmap(path_, face.pixels);
}

ScratchFaceBitmap::~ScratchFaceBitmap() {
    // The overload with an error code reports failure without throwing, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}
