// A phone's photograph to a face bitmap: a 4000 x 3000 JPEG read, decoded at
// a reduced size, averaged down to 130 x 150 and encoded as a bitmap.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QImage>

#include "cli/framed_face.h"
#include "photo/face_bitmap.h"
#include "photo/face_from_photo.h"
#include "photo/face_geometry.h"
#include "photo/photo_decoder.h"
#include "photo/photo_file.h"

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kJpegQuality = 90;

// A scratch folder removed when the benchmarks end.
struct ScratchFolder {
    ScratchFolder() {
        char pattern[] = "/tmp/vornel-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// Written once per run: smooth gradients under fine texture, as skin and hair.
const std::string& PhotoPath() {
    static const ScratchFolder folder;
    static const std::string path = [] {
        QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
        for (int y = 0; y < kPhotoHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < kPhotoWidth; ++x) {
                const int texture = ((x * 7 + y * 13) ^ (x * y)) & 31;
                line[x] = qRgb((x * 200 / kPhotoWidth + texture) & 255,
                               (y * 180 / kPhotoHeight + texture) & 255, (120 + texture) & 255);
            }
        }
        const std::string file = folder.path + "/IMG_0001.jpg";
        if (!photo.save(QString::fromStdString(file), "JPEG", kJpegQuality)) std::abort();
        return file;
    }();
    return path;
}

void BM_JpegToFaceBitmap(benchmark::State& state) {
    const std::string& photo = PhotoPath();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const PhotoDecoder decoder(ReadPhotoFile(photo));
        const RgbImage face = FaceFromPhoto(decoder, {});
        bytes = EncodeFaceBitmap(face).size();
        benchmark::DoNotOptimize(bytes);
    }
    if (bytes != 54 + 150 * 392) state.SkipWithError("not a 130 x 150 bitmap");
}
BENCHMARK(BM_JpegToFaceBitmap)->Unit(benchmark::kMillisecond);

// prepare's default since the face frames itself: the same JPEG decoded once
// for the detector (1/4, 1000 x 750), its 800 x 600 copy searched for faces
// (none on this picture: the centred frame), averaged and encoded. The
// detector itself is built once, before the first run.
void BM_JpegToFramedFaceBitmap(benchmark::State& state) {
    const std::string& photo = PhotoPath();
    MakeFramedFace(PhotoDecoder(ReadPhotoFile(photo)), {});  // builds the detector
    std::size_t bytes = 0;
    for (auto _ : state) {
        const PhotoDecoder decoder(ReadPhotoFile(photo));
        const FramedFace face = MakeFramedFace(decoder, {});
        bytes = EncodeFaceBitmap(face.pixels).size();
        benchmark::DoNotOptimize(bytes);
    }
    if (bytes != 54 + 150 * 392) state.SkipWithError("not a 130 x 150 bitmap");
}
BENCHMARK(BM_JpegToFramedFaceBitmap)->Unit(benchmark::kMillisecond);

// The same with the file written atomically (flushed to the disk).
void BM_JpegToFaceBitmapFile(benchmark::State& state) {
    const std::string& photo = PhotoPath();
    const std::string face = photo + "-face.bmp";
    for (auto _ : state) {
        const PhotoDecoder decoder(ReadPhotoFile(photo));
        WriteFaceBitmap(face, FaceFromPhoto(decoder, {}));
    }
}
BENCHMARK(BM_JpegToFaceBitmapFile)->Unit(benchmark::kMillisecond);

// What decoding the whole photograph would cost: the floor without reduced
// decoding.
void BM_JpegFullSizeDecode(benchmark::State& state) {
    const PhotoDecoder decoder(ReadPhotoFile(PhotoPath()));
    for (auto _ : state) benchmark::DoNotOptimize(decoder.Decode(1.0).pixels.rgb.data());
}
BENCHMARK(BM_JpegFullSizeDecode)->Unit(benchmark::kMillisecond);

// One preview of the crop dialog: the default frame of the whole decoded
// photograph averaged to 130 x 150, as at every step of a drag.
void BM_CropDialogPreview(benchmark::State& state) {
    const PhotoDecoder decoder(ReadPhotoFile(PhotoPath()));
    const Photo photo = decoder.Decode(1.0);
    const PixelRect crop = face_geometry::CentredFrame(photo.size);
    for (auto _ : state) benchmark::DoNotOptimize(PrepareFace(photo, crop, {130, 150}).rgb.data());
}
BENCHMARK(BM_CropDialogPreview)->Unit(benchmark::kMillisecond);

}  // namespace
