// The size fields shared by the export dialog and vornel-cli.
#include <gtest/gtest.h>

#include "export/export_size.h"
#include "views/model_fixture.h"

namespace {

// Texts go through ParseSizeField, which returns an empty optional and fills its out parameter, or
// returns a SizeError holding the field and the problem. That same pair selects the Japanese or
// English sentence, while CheckExportSize applies the checks to sizes that are already numbers.
// SummarizeExport then derives the outer size and triangle count from the model's relief and an
// ExportSize, and JapaneseSummaryLine gives either that summary or the reason there is none.
TEST(ExportSize, FieldTextsAreNumbersInRange) {
    struct Case {
        SizeField field;
        const char* text;
        std::optional<SizeProblem> problem;
        double value;
    };
    using F = SizeField;
    using P = SizeProblem;
    // The upper limits belong to the range: 10000 for the width, 1000 for the scale and the base.
    // Sign is judged before magnitude, so -1e400 is not positive rather than too large. 1e-400 is
    // too small for a double and counts as zero.
    const Case cases[] = {
        {F::Width, "100", std::nullopt, 100.0},
        {F::Width, " 2.5\t", std::nullopt, 2.5},
        {F::Width, "+3", std::nullopt, 3.0},
        {F::Width, "1e2", std::nullopt, 100.0},
        {F::Width, "10000", std::nullopt, 10000.0},
        {F::DepthScale, "0.001", std::nullopt, 0.001},
        {F::DepthScale, "1000", std::nullopt, 1000.0},
        {F::Base, "1000", std::nullopt, 1000.0},
        {F::Width, "", P::NotANumber, 0},
        {F::Width, "abc", P::NotANumber, 0},
        {F::Width, "1,5", P::NotANumber, 0},
        {F::Width, "12mm", P::NotANumber, 0},
        {F::Width, "nan", P::NotANumber, 0},
        {F::Width, "0", P::NotPositive, 0},
        {F::Base, "-0", P::NotPositive, 0},
        {F::DepthScale, "-1", P::NotPositive, 0},
        {F::Base, "1e-400", P::NotPositive, 0},
        {F::Width, "-1e400", P::NotPositive, 0},
        {F::Width, "10000.5", P::TooLarge, 0},
        {F::Width, "1e400", P::TooLarge, 0},
        {F::Width, "inf", P::TooLarge, 0},
        {F::DepthScale, "1000.01", P::TooLarge, 0},
        {F::Base, "1001", P::TooLarge, 0},
    };
    for (const Case& c : cases) {
        double value = 0.0;
        const std::optional<SizeError> error = ParseSizeField(c.field, c.text, value);
        ASSERT_EQ(error.has_value(), c.problem.has_value()) << '"' << c.text << '"';
        if (error) {
            EXPECT_EQ(error->problem, *c.problem) << c.text;
            EXPECT_EQ(error->field, c.field) << c.text;
        } else {
            // Exact equality holds because the text and the literal must round to the same double.
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ExportSize, ReasonsNameTheFieldAndTheLimit) {
    EXPECT_EQ(JapaneseReason({SizeField::Width, SizeProblem::NotANumber}),
              "幅には数を入力してください");
    EXPECT_EQ(JapaneseReason({SizeField::DepthScale, SizeProblem::NotPositive}),
              "奥行きの倍率には0より大きい数を入力してください");
    // The limit and its unit follow the field: 1000 mm here, 10000 mm for the width, and a bare
    // 1000 for the depth scale.
    EXPECT_EQ(JapaneseReason({SizeField::Base, SizeProblem::TooLarge}),
              "台の厚さは1000 mm以下にしてください");
    EXPECT_EQ(JapaneseReason({SizeField::Width, SizeProblem::TooLarge}),
              "幅は10000 mm以下にしてください");
    EXPECT_EQ(EnglishReason({SizeField::DepthScale, SizeProblem::TooLarge}),
              "--depth-scale must be at most 1000");
    EXPECT_EQ(EnglishReason({SizeField::Base, SizeProblem::NotPositive}),
              "--base-mm must be greater than 0");
    EXPECT_FALSE(CheckExportSize(ExportSize{}).has_value());
    // Width and base are acceptable here, so the error can only come from the zero scale.
    EXPECT_EQ(CheckExportSize(ExportSize{100.0, 0.0, 2.0})->field, SizeField::DepthScale);
}

TEST(ExportSize, SummaryOfTheSolid) {
    TestWindow w;
    // 130 x 150, flat: p = 100 / 129, height 149 p; 2 (129 x 149) + 4 (278) +
    // 276 triangles (surface, walls, back).
    SetModel(*w, 130, 150);
    std::optional<ExportSummary> summary = SummarizeExport(w->Relief(), ExportSize{});
    ASSERT_TRUE(summary.has_value());
    EXPECT_DOUBLE_EQ(summary->heightMm, 149.0 * 100.0 / 129.0);
    // The grid's edge has 2 * (129 + 149) = 556 vertices: two wall triangles for each make 1112,
    // and the back fan takes 556 - 2 = 554.
    EXPECT_EQ(summary->triangles, 38442u + 1112u + 554u);
    EXPECT_EQ(OuterSizeText(*summary), "100.0 × 115.5 × 2.0 mm");
    EXPECT_EQ(JapaneseSummaryLine(w->Relief(), ExportSize{}),
              "外形 100.0 × 115.5 × 2.0 mm、三角形 40108 個");

    // Depths -1 to 2 over 4 x 3 at 30 mm, scale 0.5, base 3: p = 10, 3 + 3 * 0.5 * 10.
    SetModel(*w, 4, 3, [](int i) { return i == 5 ? 2.0f : i == 7 ? -1.0f : 0.0f; });
    summary = SummarizeExport(w->Relief(), ExportSize{30.0, 0.5, 3.0});
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(OuterSizeText(*summary), "30.0 × 20.0 × 18.0 mm");
    // Surface 2 * 3 * 2 = 12; the edge has 10 vertices, giving 20 wall and 8 back triangles.
    EXPECT_EQ(summary->triangles, 12u + 20u + 8u);

    // A single column has no spacing to divide the width by, so there is no summary.
    SetModel(*w, 1, 5);
    EXPECT_FALSE(SummarizeExport(w->Relief(), ExportSize{}).has_value());
    EXPECT_EQ(JapaneseSummaryLine(w->Relief(), ExportSize{}),
              "縦横２ピクセル以上の画像でないと立体にできません");
}

}  // namespace
