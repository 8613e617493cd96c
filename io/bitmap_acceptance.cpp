/*
 * Tests a bitmap's header for size, then colour depth, then completeness, and reports the first
 * failure in a message box. Both accepting functions share the format tests and one helper that
 * turns a missing refusal into true; NewBitmapRefusal gives the verdict for a new picture without
 * needing a window.
 */
#include "io/bitmap_acceptance.h"

#include "model/face_model.h"

namespace {

constexpr BitmapRefusal kTooLarge{"画像が大きすぎます（ピクセル単位で１３０×１５０「横×縦」以内）",
                                  "注意"};
constexpr char kBadFormatCaption[] = "画像のフォーマットが違います";
constexpr BitmapRefusal kOtherSize{"同じサイズの画像を読み込んでください",
                                   "画像のサイズが違います"};
constexpr BitmapRefusal kNotTrueColour{"２４ビットビットマップの画像を使用してください",
                                       kBadFormatCaption};
constexpr BitmapRefusal kBroken{"画像ファイルが壊れているか、途中で切れています",
                                kBadFormatCaption};

// The tests that follow the size test, in their order.
std::optional<BitmapRefusal> FormatRefusal(const bitmap::BitmapHeader& header) {
    if (header.BitsPerPixel() != bitmap::kTrueColourBits) return kNotTrueColour;
    // Comes after the depth test because completeness counts three bytes a pixel. A file cut at 20
    // bytes has zeros for its depth, so it is refused as not 24-bit rather than as broken.
    if (!header.IsComplete()) return kBroken;
    return std::nullopt;
}

bool Accept(WindowHost& host, const std::optional<BitmapRefusal>& refusal) {
    if (!refusal) return true;
    host.MessageBox(refusal->text, refusal->caption);
    return false;
}

}  // namespace

std::optional<BitmapRefusal> NewBitmapRefusal(const bitmap::BitmapHeader& header) {
    // Unsigned, so a top-down bitmap's negative height counts as too large.
    if (header.Width() > static_cast<std::uint32_t>(face_model::kMaxWidth) ||
        header.Height() > static_cast<std::uint32_t>(face_model::kMaxHeight))
        return kTooLarge;
    return FormatRefusal(header);
}

bool AcceptNewBitmap(WindowHost& host, const bitmap::BitmapHeader& header) {
    return Accept(host, NewBitmapRefusal(header));
}

bool AcceptSameSizeBitmap(WindowHost& host, const bitmap::BitmapHeader& header, std::int32_t width,
                          std::int32_t height) {
    // The unsigned comparison refuses a top-down picture as well: a height of -150 reads as
    // 4294967146, not 150.
    if (header.Width() != static_cast<std::uint32_t>(width) ||
        header.Height() != static_cast<std::uint32_t>(height))
        return Accept(host, kOtherSize);
    return Accept(host, FormatRefusal(header));
}
