#include "photo/photo_decoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>

#include "photo/jpeg_structure.h"
#include "photo/photo_error.h"

namespace {

constexpr char kJpegFormat[] = "jpeg";
constexpr char kPngFormat[] = "png";
// libjpeg decodes at M/8 of the full size.
constexpr int kJpegScaleEighths = 8;

// The decoded picture as sRGB bytes on white.
RgbImage OpaqueSrgb(QImage image) {
    const bool transparent = image.hasAlphaChannel();
    image.convertTo(transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const QColorSpace srgb(QColorSpace::SRgb);
    if (image.colorSpace().isValid() && image.colorSpace() != srgb) image.convertToColorSpace(srgb);

    RgbImage result(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* out = result.Pixel(0, y);
        for (int x = 0; x < image.width(); ++x) {
            // Premultiplied over white: colour + (1 - alpha) x white.
            const QRgb pixel = line[x];
            const int white = 255 - qAlpha(pixel);
            *out++ = static_cast<std::uint8_t>(qRed(pixel) + white);
            *out++ = static_cast<std::uint8_t>(qGreen(pixel) + white);
            *out++ = static_cast<std::uint8_t>(qBlue(pixel) + white);
        }
    }
    return result;
}

// What a PNG's colour chunks before its image data say. Gamma and
// chromaticities are stored times 100000.
struct PngColourChunks {
    bool srgb = false;     // sRGB
    bool profile = false;  // iCCP
    std::optional<std::uint32_t> gamma;
    std::optional<std::array<std::uint32_t, 8>> chromaticities;  // white, red, green, blue x, y
};

constexpr std::size_t kPngSignatureBytes = 8;
constexpr std::size_t kChunkFrameBytes = 12;  // length, type, checksum
constexpr std::size_t kGammaBytes = 4;
constexpr std::size_t kChromaticitiesBytes = 32;

std::uint32_t BigEndian32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           at[3];
}

// The chunks up to the image data; a damaged file says what its first
// chunks say (the reader refuses the rest).
PngColourChunks ReadPngColourChunks(const std::uint8_t* bytes, std::size_t size) {
    PngColourChunks chunks;
    std::size_t at = kPngSignatureBytes;
    while (at + kChunkFrameBytes <= size) {
        const std::uint32_t length = BigEndian32(bytes + at);
        const char* type = reinterpret_cast<const char*>(bytes + at + 4);
        if (length > size - at - kChunkFrameBytes) break;
        const std::uint8_t* data = bytes + at + 8;
        if (std::memcmp(type, "IDAT", 4) == 0) break;
        if (std::memcmp(type, "sRGB", 4) == 0) chunks.srgb = true;
        if (std::memcmp(type, "iCCP", 4) == 0) chunks.profile = true;
        if (std::memcmp(type, "gAMA", 4) == 0 && length == kGammaBytes)
            chunks.gamma = BigEndian32(data);
        if (std::memcmp(type, "cHRM", 4) == 0 && length == kChromaticitiesBytes) {
            std::array<std::uint32_t, 8> xy{};
            for (std::size_t i = 0; i < xy.size(); ++i) xy[i] = BigEndian32(data + 4 * i);
            chunks.chromaticities = xy;
        }
        at += kChunkFrameBytes + length;
    }
    return chunks;
}

// libpng's rule: a gamma within 5 % of sRGB's 1 / 2.2 (45455) is not
// significant (PNG_GAMMA_THRESHOLD_FIXED, 5000 of PNG_FP_1), and
// chromaticities within 0.01 of sRGB's match sRGB's; such a file is sRGB.
// ImageMagick writes sRGB pictures that way, without an sRGB chunk.
constexpr double kSrgbGamma = 45455.0;
constexpr double kGammaTolerance = 0.05;
constexpr std::array<std::uint32_t, 8> kSrgbChromaticities = {31270, 32900, 64000, 33000,
                                                              30000, 60000, 15000, 6000};
constexpr std::uint32_t kChromaticityTolerance = 1000;

bool IsSrgbByGamma(const PngColourChunks& chunks) {
    if (chunks.srgb || chunks.profile || !chunks.gamma) return false;
    if (std::abs(*chunks.gamma / kSrgbGamma - 1.0) > kGammaTolerance) return false;
    if (!chunks.chromaticities) return true;
    for (std::size_t i = 0; i < kSrgbChromaticities.size(); ++i) {
        const std::uint32_t got = (*chunks.chromaticities)[i];
        const std::uint32_t want = kSrgbChromaticities[i];
        if ((got > want ? got - want : want - got) > kChromaticityTolerance) return false;
    }
    return true;
}

int Scaled(int length, int eighths) {
    return static_cast<int>((std::int64_t{length} * eighths + kJpegScaleEighths - 1) /
                            kJpegScaleEighths);
}

}  // namespace

PhotoDecoder::PhotoDecoder(QByteArray bytes, PhotoLimits limits)
    : bytes_(std::move(bytes)), limits_(limits) {
    if (bytes_.isEmpty()) throw PhotoError(PhotoProblem::EmptyFile);
    QBuffer buffer;
    buffer.setData(bytes_);  // shared, not copied
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    Configure(reader);
    // canRead() first: it finds the reader by the content, which format()
    // then names even when the header turns out broken.
    if (!reader.canRead())
        throw PhotoError(reader.error() == QImageReader::UnsupportedFormatError
                             ? PhotoProblem::UnknownFormat
                             : PhotoProblem::Damaged);
    format_ = reader.format();
    const QSize stored = reader.size();
    if (format_.isEmpty() || !stored.isValid()) throw PhotoError(PhotoProblem::Damaged);
    if (stored.isEmpty()) throw PhotoError(PhotoProblem::NoPixels);
    stored_ = PixelSize{stored.width(), stored.height()};
    size_ = stored_;
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        std::swap(size_.width, size_.height);
}

void PhotoDecoder::Configure(QImageReader& reader) const {
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // Qt keeps one limit for the whole process: set it for every read.
    QImageReader::setAllocationLimit(limits_.allocationLimitMb);
}

Photo PhotoDecoder::Decode(double minScale) const {
    QBuffer buffer;
    buffer.setData(bytes_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format_);
    Configure(reader);

    // Only libjpeg decodes fewer pixels for a smaller size; other readers
    // would decode everything and then scale, which the averaging does better.
    PixelSize decoded = stored_;
    if (format_ == kJpegFormat) {
        const int eighths = std::clamp(static_cast<int>(std::ceil(minScale * kJpegScaleEighths)), 1,
                                       kJpegScaleEighths);
        decoded = PixelSize{Scaled(stored_.width, eighths), Scaled(stored_.height, eighths)};
        if (eighths < kJpegScaleEighths) reader.setScaledSize(QSize(decoded.width, decoded.height));
    }
    if (std::uint64_t(decoded.width) * std::uint64_t(decoded.height) > limits_.maxPixels)
        throw PhotoError(PhotoProblem::TooLarge, size_);
    if (format_ == kJpegFormat &&
        JpegIsCutShort(reinterpret_cast<const std::uint8_t*>(bytes_.constData()),
                       static_cast<std::size_t>(bytes_.size())))
        throw PhotoError(PhotoProblem::Damaged);

    QImage image = reader.read();
    if (image.isNull()) throw PhotoError(PhotoProblem::Damaged);
    // Qt takes such a file for a pure 2.2 gamma and would move its dark values.
    if (format_ == kPngFormat &&
        IsSrgbByGamma(ReadPngColourChunks(reinterpret_cast<const std::uint8_t*>(bytes_.constData()),
                                          static_cast<std::size_t>(bytes_.size()))))
        image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return Photo{OpaqueSrgb(image), size_};
}
