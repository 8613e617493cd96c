// Arbitrary bytes as a photograph: a refusal, or a face bitmap within 130 x
// 150 that "画像を開く(&O)" accepts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QLoggingCategory>

#include "io/bitmap_acceptance.h"
#include "photo/face_bitmap.h"
#include "photo/face_from_photo.h"
#include "photo/face_geometry.h"
#include "photo/photo_decoder.h"
#include "photo/photo_error.h"

namespace {

// Small limits: an input may declare any size, and each run must stay quick.
constexpr PhotoLimits kLimits{262'144, 16};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void CheckFace(const RgbImage& face) {
    if (face.width < 1 || face.width > 130 || face.height < 1 || face.height > 150)
        Fail("face size");
    if (face.rgb.size() != static_cast<std::size_t>(face.width) * face.height * 3)
        Fail("pixel count");
    const std::vector<std::uint8_t> file = EncodeFaceBitmap(face);
    bitmap::BitmapHeader header;
    header.bytesRead = std::min(file.size(), bitmap::kHeaderBytesRead);
    std::memcpy(header.bytes, file.data(), header.bytesRead);
    header.fileLength = file.size();
    if (file[0] != 'B' || file[1] != 'M' || NewBitmapRefusal(header))
        Fail("the open-image tests refuse the face bitmap");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The readers' warnings would drown libFuzzer's output.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
        return true;
    }();
    (void)quiet;

    try {
        const PhotoDecoder decoder(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), kLimits);
        const PixelSize photo = decoder.Size();
        if (photo.width < 1 || photo.height < 1) Fail("a photograph without pixels");
        // The decoding is what is fuzzed here: an explicit crop, the framing
        // has a target of its own.
        CheckFace(FaceFromPhoto(decoder, {face_geometry::CentredFrame(photo), std::nullopt}));
    } catch (const PhotoError&) {
        // A refusal with its reason is a right answer.
    }
    return 0;
}
