// Photographs through Qt's image readers: upright, sRGB, on white, averaged,
// and every kind of bad file refused before it costs memory.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include <QColorSpace>
#include <QImageReader>

#include "photo/face_from_photo.h"
#include "photo/photo_decoder.h"
#include "photo/photo_error.h"
#include "support/photo_files.h"

namespace pf = photo_files;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const RgbImage& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    return Rgb{p[0], p[1], p[2]};
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.r << "," << got.g << "," << got.b
                                         << " wanted " << want.r << "," << want.g << "," << want.b;
}

// The problem decoding reports; nothing when it decodes.
std::optional<PhotoProblem> ProblemOf(const QByteArray& bytes, double scale = 1.0,
                                      PhotoLimits limits = {}) {
    try {
        PhotoDecoder(bytes, limits).Decode(scale);
    } catch (const PhotoError& error) {
        return error.Problem();
    }
    return std::nullopt;
}

long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

TEST(PhotoDecoder, EveryFormatDecodesToOpaqueSrgbOnWhite) {
    QImage alpha(2, 1, QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(255, 0, 0, 0));    // fully transparent: white
    alpha.setPixel(1, 0, qRgba(0, 0, 255, 128));  // half blue over white
    QImage deep(2, 1, QImage::Format_RGBX64);     // 16 bits: n x 257 is n in 8 bits
    deep.setPixelColor(0, 0, QColor::fromRgba64(200 * 257, 50 * 257, 100 * 257));
    deep.setPixelColor(1, 0, QColor::fromRgba64(0, 65535, 257));
    QImage palette(2, 1, QImage::Format_Indexed8);
    QList<QRgb> colours(256, qRgb(1, 2, 3));  // a full table makes an 8-bit file
    colours[7] = qRgb(250, 120, 10);
    colours[200] = qRgb(10, 20, 30);
    palette.setColorTable(colours);
    palette.setPixel(0, 0, 7);
    palette.setPixel(1, 0, 200);
    const auto twoColours = [](int x, int) {
        return x == 0 ? qRgb(250, 120, 10) : qRgb(10, 20, 30);
    };

    const struct {
        const char* name;
        QByteArray bytes;
        int depthAt;  // byte holding the file's bit depth
        int depth;
        Rgb left, right;
    } cases[] = {
        // 255 x (1 - 128/255) = 127 of white shows through the half blue.
        {"PNG with alpha", pf::Encoded(alpha, "PNG"), 25, 6, {255, 255, 255}, {127, 127, 255}},
        {"16-bit PNG", pf::Encoded(deep, "PNG"), 24, 16, {200, 50, 100}, {0, 255, 1}},
        {"8-bit palette BMP", pf::Encoded(palette, "BMP"), 28, 8, {250, 120, 10}, {10, 20, 30}},
        {"32-bit BMP", pf::Bitmap32(2, 1, twoColours), 28, 32, {250, 120, 10}, {10, 20, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.bytes.size(), c.depthAt);
        ASSERT_EQ(c.bytes[c.depthAt], c.depth);  // the file is what it says
        const Photo photo = PhotoDecoder(c.bytes).Decode();
        ASSERT_EQ(photo.pixels.width, 2);
        ASSERT_EQ(photo.pixels.height, 1);
        EXPECT_TRUE(Near(At(photo.pixels, 0, 0), c.left, 1));
        EXPECT_TRUE(Near(At(photo.pixels, 1, 0), c.right, 1));
    }
}

TEST(PhotoDecoder, TiffAndWebpDecodeWhereTheirPluginsAreInstalled) {
    const QImage picture = pf::Painted(4, 4, [](int x, int) { return qRgb(x * 60, 100, 30); });
    for (const char* format : {"tiff", "webp"}) {
        if (!QImageReader::supportedImageFormats().contains(format)) continue;
        // WebP at quality 100 is lossless.
        const Photo photo = PhotoDecoder(pf::Encoded(picture, format, 100)).Decode();
        EXPECT_TRUE(Near(At(photo.pixels, 3, 2), {180, 100, 30}, 0)) << format;
    }
}

TEST(PhotoDecoder, AJpegTaggedRightTopComesOutUpright) {
    // Stored 80 x 60 with red in the top left corner. Orientation 6 means the
    // stored rows are the picture's columns from the right: turned a quarter
    // clockwise, it is 60 x 80 with the red corner at the top right.
    const QImage stored = pf::Painted(80, 60, [](int x, int y) {
        return x < 20 && y < 20 ? qRgb(220, 20, 20) : qRgb(20, 160, 40);
    });
    const QByteArray jpeg = pf::WithOrientation(pf::Encoded(stored, "JPEG", 95), 6);
    const PhotoDecoder decoder(jpeg);
    ASSERT_EQ(decoder.Size(), (PixelSize{60, 80}));
    const Rgb red{220, 20, 20};
    const Rgb green{20, 160, 40};
    for (const double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        const Photo photo = decoder.Decode(scale);
        EXPECT_EQ(photo.size, (PixelSize{60, 80}));
        ASSERT_EQ(photo.pixels.width, static_cast<int>(60 * scale));
        ASSERT_EQ(photo.pixels.height, static_cast<int>(80 * scale));
        const auto at = [&](int x, int y) {
            return At(photo.pixels, static_cast<int>(x * scale), static_cast<int>(y * scale));
        };
        EXPECT_TRUE(Near(at(50, 10), red, 30));
        EXPECT_TRUE(Near(at(10, 10), green, 30));
        EXPECT_TRUE(Near(at(50, 70), green, 30));
    }
}

TEST(PhotoDecoder, AnEmbeddedProfileIsConvertedToSrgb) {
    // Linear light 64 / 255 = 0.251 is sRGB 1.055 x 0.251^(1 / 2.4) - 0.055
    // = 0.538, that is 137.
    QImage linear = pf::Painted(3, 3, [](int, int) { return qRgb(64, 64, 64); });
    linear.setColorSpace(
        QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Linear));
    const QByteArray png = pf::Encoded(linear, "PNG");
    ASSERT_TRUE(png.contains("iCCP"));
    EXPECT_TRUE(Near(At(PhotoDecoder(png).Decode().pixels, 1, 1), {137, 137, 137}, 1));
}

namespace {

// sRGB's curve of linear light 0 to 1, as 8 bits.
int SrgbEncoded(double light) {
    const double v = light <= 0.0031308 ? 12.92 * light : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(255 * v));
}

}  // namespace

TEST(PhotoDecoder, APngWhoseGammaIsSrgbsKeepsItsPixelsOtherGammasAreConverted) {
    // Greys, dark ones foremost: there a pure 2.2 gamma and sRGB's curve
    // differ most (18 would become 10).
    constexpr int kGreys[] = {0, 4, 10, 18, 40, 64, 128, 200, 255};
    constexpr int kCount = static_cast<int>(std::size(kGreys));
    const QByteArray plain = pf::Encoded(
        pf::Painted(kCount, 1, [&](int x, int) { return qRgb(kGreys[x], kGreys[x], kGreys[x]); }),
        "PNG");
    // The same greys stored as grey samples (colour type 0).
    const QByteArray grey = pf::Encoded(
        pf::Painted(kCount, 1, [&](int x, int) { return qRgb(kGreys[x], kGreys[x], kGreys[x]); })
            .convertToFormat(QImage::Format_Grayscale8),
        "PNG");
    ASSERT_EQ(grey[25], 0);
    for (const QByteArray& png : {plain, grey})
        ASSERT_FALSE(png.contains("gAMA") || png.contains("sRGB") || png.contains("iCCP"));
    pf::Chromaticities nearSrgb = pf::kSrgbChromaticities;
    nearSrgb[0] += 900;  // white x 0.009 off: within libpng's 0.01
    pf::Chromaticities adobeRgb = pf::kSrgbChromaticities;
    adobeRgb[4] = 21000;  // green at 0.21, 0.71
    adobeRgb[5] = 71000;

    const struct {
        const char* name;
        QByteArray chunks;
        double exponent;  // the file's value to the power of this is its light; 0: kept
        bool greySamples = false;
    } cases[] = {
        {"gamma 0.45455 and sRGB's chromaticities",
         pf::GammaChunk(45455) + pf::ChromaticitiesChunk(pf::kSrgbChromaticities), 0},
        {"grey samples, gamma 0.45455", pf::GammaChunk(45455), 0, true},
        {"grey samples, gamma 1.0", pf::GammaChunk(100000), 1.0, true},
        {"gamma 0.45455 alone", pf::GammaChunk(45455), 0},
        {"gamma 0.477, within 5 % of 0.45455", pf::GammaChunk(47700), 0},
        {"chromaticities within 0.01 of sRGB's",
         pf::GammaChunk(45455) + pf::ChromaticitiesChunk(nearSrgb), 0},
        {"an sRGB chunk as well", pf::GammaChunk(45455) + pf::PngChunk("sRGB", QByteArray(1, 0)),
         0},
        {"gamma 1.0", pf::GammaChunk(100000), 1.0},
        {"gamma 1 / 1.8", pf::GammaChunk(55556), 100000.0 / 55556},
        {"gamma 0.478, just beyond 5 %", pf::GammaChunk(47800), 100000.0 / 47800},
        // Greys keep their place under other primaries of the same white:
        // only the pure 2.2 gamma is turned into sRGB's curve.
        {"gamma 0.45455 with wider primaries",
         pf::GammaChunk(45455) + pf::ChromaticitiesChunk(adobeRgb), 100000.0 / 45455},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Photo photo =
            PhotoDecoder(pf::WithPngChunks(c.greySamples ? grey : plain, c.chunks)).Decode();
        for (int x = 0; x < kCount; ++x) {
            const int v = kGreys[x];
            const int want = c.exponent == 0 ? v : SrgbEncoded(std::pow(v / 255.0, c.exponent));
            EXPECT_TRUE(Near(At(photo.pixels, x, 0), {want, want, want}, c.exponent == 0 ? 0 : 1))
                << "grey " << v;
        }
    }
}

TEST(PhotoDecoder, AJpegWithADisplayP3ProfileIsConvertedToSrgb) {
    QImage p3 = pf::Painted(16, 16, [](int, int) { return qRgb(40, 200, 90); });
    p3.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const QByteArray jpeg = pf::Encoded(p3, "JPEG", 100);
    ASSERT_TRUE(jpeg.contains("ICC_PROFILE"));
    // What the file holds, and where Qt's own transform puts it in sRGB.
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(jpeg, "JPEG"));
    const QColor held = stored.pixelColor(8, 8);
    const QColor want = QColorSpace(QColorSpace::DisplayP3)
                            .transformationToColorSpace(QColorSpace(QColorSpace::SRgb))
                            .map(held);
    const Rgb got = At(PhotoDecoder(jpeg).Decode().pixels, 8, 8);
    EXPECT_TRUE(Near(got, {want.red(), want.green(), want.blue()}, 1));
    EXPECT_FALSE(Near(got, {held.red(), held.green(), held.blue()}, 5)) << "not converted";
}

TEST(PhotoDecoder, ALargePhotographAveragesToTheSameMeanWithoutAliasing) {
    // 4000 x 3000: red rises across, blue down, green is one-pixel checks.
    // The default crop is 2600 x 3000 from column 700; 130 x 150 means 20 x 20
    // photograph pixels per bitmap pixel, half of them green.
    constexpr int kWidth = 4000, kHeight = 3000, kCropX = 700, kCropWidth = 2600;
    QImage photo(kWidth, kHeight, QImage::Format_RGB32);
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const QRgb c =
                qRgb(x * 255 / (kWidth - 1), (x + y) % 2 ? 255 : 0, y * 255 / (kHeight - 1));
            line[x] = c;
            if (x >= kCropX && x < kCropX + kCropWidth) {
                sum[0] += qRed(c);
                sum[1] += qGreen(c);
                sum[2] += qBlue(c);
            }
        }
    }
    const PhotoDecoder decoder(pf::Encoded(photo, "JPEG", 95));
    const RgbImage face = FaceFromPhoto(decoder, {});
    ASSERT_EQ(face.width, 130);
    ASSERT_EQ(face.height, 150);
    double faceSum[3] = {0, 0, 0};
    int farFromGrey = 0;
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x) {
            const std::uint8_t* p = face.Pixel(x, y);
            for (int c = 0; c < 3; ++c) faceSum[c] += p[c];
            if (std::abs(p[1] - 128) > 12) ++farFromGrey;
        }
    const double pixels = 130.0 * 150.0;
    const double cropPixels = double{kCropWidth} * kHeight;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(faceSum[c] / pixels, sum[c] / cropPixels, 2.0) << c;
    EXPECT_EQ(farFromGrey, 0);
}

TEST(PhotoDecoder, BadFilesAreRefusedWithTheirReason) {
    const QImage picture = pf::Painted(64, 48, [](int x, int y) { return qRgb(x * 4, y * 5, 90); });
    const QByteArray jpeg = pf::Encoded(picture, "JPEG", 90);
    const QByteArray png = pf::Encoded(picture, "PNG");
    const int frameAt = static_cast<int>(jpeg.indexOf("\xFF\xC0"));
    ASSERT_GT(frameAt, 0);
    QByteArray noHeight = jpeg;  // the frame header's height bytes
    noHeight[frameAt + 5] = 0;
    noHeight[frameAt + 6] = 0;
    QByteArray brokenTables = jpeg;  // everything between the markers and the frame
    for (int i = 4; i < frameAt; ++i) brokenTables[i] = 'Z';
    QByteArray badChecksum = png;  // the header's width, its checksum unchanged
    badChecksum[17] = 5;
    QByteArray hugeJpeg = jpeg;  // 60000 x 60000 declared in the frame header
    pf::Put32(hugeJpeg, frameAt + 5, 0xEA60EA60u, true);
    QByteArray hugeBitmap = pf::Bitmap32(1, 1, [](int, int) { return 0u; });
    pf::Put32(hugeBitmap, 18, 100000);
    pf::Put32(hugeBitmap, 22, 100000);

    const struct {
        const char* name;
        QByteArray bytes;
        PhotoProblem problem;
    } cases[] = {
        {"empty file", QByteArray(), PhotoProblem::EmptyFile},
        {"text", QByteArray("Just some words, no picture.\n"), PhotoProblem::UnknownFormat},
        {"JPEG cut in half", jpeg.left(jpeg.size() / 2), PhotoProblem::Damaged},
        {"JPEG cut in its header", jpeg.left(100), PhotoProblem::Damaged},
        {"JPEG of no height", noHeight, PhotoProblem::Damaged},
        {"JPEG with broken tables", brokenTables, PhotoProblem::Damaged},
        {"PNG cut in half", png.left(png.size() / 2), PhotoProblem::Damaged},
        {"PNG without its end", png.left(png.size() - 12), PhotoProblem::Damaged},
        {"PNG with a wrong checksum", badChecksum, PhotoProblem::Damaged},
        {"GIF of 0 x 0 pixels", pf::EmptyGif(), PhotoProblem::NoPixels},
        {"PNG declaring 100000 x 100000", pf::PngDeclaring(100000, 100000), PhotoProblem::TooLarge},
        // The bitmap reader sees first that the file cannot hold its pixels.
        {"BMP declaring 100000 x 100000", hugeBitmap, PhotoProblem::Damaged},
        {"JPEG declaring 60000 x 60000", hugeJpeg, PhotoProblem::TooLarge},
    };
    const long memoryBefore = PeakMemoryKb();
    for (const auto& c : cases) EXPECT_EQ(ProblemOf(c.bytes), c.problem) << c.name;
    // No refusal came after allocating the pixels: 100000 x 100000 would be
    // 40 GB, 60000 x 60000 14 GB.
    EXPECT_LT(PeakMemoryKb() - memoryBefore, 100 * 1024);

    try {
        PhotoDecoder(pf::PngDeclaring(100000, 100000)).Decode();
        FAIL() << "decoded a 100000 x 100000 PNG";
    } catch (const PhotoError& error) {
        EXPECT_EQ(error.Declared(), (PixelSize{100000, 100000}));
        EXPECT_STREQ(error.what(), "the picture is too large (100000x100000 pixels)");
    }
}

TEST(PhotoDecoder, ThePixelLimitCountsWhatIsDecoded) {
    // 80 x 60 is 4800 pixels; a JPEG decodes in eighths, at half size 1200.
    const QImage picture = pf::Painted(80, 60, [](int x, int) { return qRgb(x, 0, 0); });
    const QByteArray jpeg = pf::Encoded(picture, "JPEG");
    const QByteArray png = pf::Encoded(picture, "PNG");
    EXPECT_EQ(ProblemOf(jpeg, 1.0, {4799, 512}), PhotoProblem::TooLarge);
    EXPECT_EQ(ProblemOf(jpeg, 1.0, {4800, 512}), std::nullopt);
    EXPECT_EQ(ProblemOf(jpeg, 0.5, {1200, 512}), std::nullopt);
    EXPECT_EQ(ProblemOf(jpeg, 0.51, {1200, 512}), PhotoProblem::TooLarge);  // 5/8: 50 x 38
    EXPECT_EQ(ProblemOf(png, 0.5, {1200, 512}), PhotoProblem::TooLarge);    // PNG decodes whole
}
