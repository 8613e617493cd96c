#pragma once

#include <string>

// A command's INPUT that is a photograph rather than a model or a face
// bitmap: any picture that "画像を開く(&O)" would not open as it is.
bool IsPhotographInput(const std::string& path);

// The face bitmap `vornel-cli prepare` makes of a photograph, in a scratch
// file of its own that goes away with this object.
class ScratchFaceBitmap {
public:
    // Raises FileError (the photograph cannot be read, the scratch file
    // cannot be written) and PhotoError (no photograph).
    explicit ScratchFaceBitmap(const std::string& photoPath);
    ~ScratchFaceBitmap();
    ScratchFaceBitmap(const ScratchFaceBitmap&) = delete;
    ScratchFaceBitmap& operator=(const ScratchFaceBitmap&) = delete;

    const std::string& Path() const { return path_; }
    // False when no face was found and the centred frame was used.
    bool FaceFound() const { return faceFound_; }

private:
    std::string path_;
    bool faceFound_ = false;
};
