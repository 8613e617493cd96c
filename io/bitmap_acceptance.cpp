#include "io/bitmap_acceptance.h"

#include "model/face_model.h"

namespace {

constexpr char kTooLargeText[] = "画像が大きすぎます（ピクセル単位で１３０×１５０「横×縦」以内）";
constexpr char kTooLargeCaption[] = "注意";
constexpr char kOtherSizeText[] = "同じサイズの画像を読み込んでください";
constexpr char kOtherSizeCaption[] = "画像のサイズが違います";
constexpr char kNotTrueColourText[] = "２４ビットビットマップの画像を使用してください";
constexpr char kBadFormatCaption[] = "画像のフォーマットが違います";
constexpr char kBrokenText[] = "画像ファイルが壊れているか、途中で切れています";

// The tests that follow the size test, in their order.
bool AcceptFormat(WindowHost& host, const bitmap::BitmapHeader& header) {
    if (header.BitsPerPixel() != bitmap::kTrueColourBits) {
        host.MessageBox(kNotTrueColourText, kBadFormatCaption);
        return false;
    }
    if (!header.IsComplete()) {
        host.MessageBox(kBrokenText, kBadFormatCaption);
        return false;
    }
    return true;
}

}  // namespace

bool AcceptNewBitmap(WindowHost& host, const bitmap::BitmapHeader& header) {
    // Unsigned, so a top-down bitmap's negative height counts as too large.
    if (header.Width() > static_cast<std::uint32_t>(face_model::kMaxWidth) ||
        header.Height() > static_cast<std::uint32_t>(face_model::kMaxHeight)) {
        host.MessageBox(kTooLargeText, kTooLargeCaption);
        return false;
    }
    return AcceptFormat(host, header);
}

bool AcceptSameSizeBitmap(WindowHost& host, const bitmap::BitmapHeader& header, std::int32_t width,
                          std::int32_t height) {
    if (header.Width() != static_cast<std::uint32_t>(width) ||
        header.Height() != static_cast<std::uint32_t>(height)) {
        host.MessageBox(kOtherSizeText, kOtherSizeCaption);
        return false;
    }
    return AcceptFormat(host, header);
}
