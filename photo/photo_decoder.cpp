#include "photo/photo_decoder.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>

#include "photo/jpeg_structure.h"
#include "photo/photo_error.h"

namespace {

constexpr char kJpegFormat[] = "jpeg";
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

    const QImage image = reader.read();
    if (image.isNull()) throw PhotoError(PhotoProblem::Damaged);
    return Photo{OpaqueSrgb(image), size_};
}
