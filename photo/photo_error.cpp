/*
 * Words each PhotoProblem as the English text of what(), adding the declared size for a picture
 * that is too large, and keeps problem and size so that callers need not parse the text.
 */
#include "photo/photo_error.h"

namespace {

std::string ReasonFor(PhotoProblem problem, PixelSize declared) {
    switch (problem) {
        case PhotoProblem::EmptyFile: return "the file is empty";
        case PhotoProblem::UnknownFormat: return "not a picture in a known format";
        case PhotoProblem::Damaged: return "the picture is damaged or cut short";
        case PhotoProblem::NoPixels: return "the picture has no pixels";
        case PhotoProblem::TooLarge:
            // A size of 0 x 0 means unknown, as when ReadPhotoFile refuses a file by its length;
            // the text then gives no numbers.
            if (declared.width > 0 && declared.height > 0)
                return "the picture is too large (" + std::to_string(declared.width) + "x" +
                       std::to_string(declared.height) + " pixels)";
            return "the picture is too large";
    }
    return "unreadable picture";
}

}  // namespace

PhotoError::PhotoError(PhotoProblem problem, PixelSize declared)
    : std::runtime_error(ReasonFor(problem, declared)), problem_(problem), declared_(declared) {}
