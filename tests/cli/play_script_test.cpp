// Parsing window script lines.
#include <gtest/gtest.h>

#include <stdexcept>

#include "cli/play_script.h"
#include "cli/state_json.h"

using Kind = PlayAction::Kind;

// Each row also pins what ParsePlayLine leaves in the fields a line does not use: number and y
// stay 0, view and path stay empty. A bare "paint" is the exception, as its count becomes 1. After
// "answer" just one blank is taken as the separator, so "answer  lead.bmp" gives the path "
// lead.bmp" with its second space kept.
TEST(PlayLine, ValidLines) {
    struct Case {
        const char* line;
        Kind kind;
        int number;
        int y;
        const char* view;
        const char* path;
    };
    const Case cases[] = {
        {"command 1022", Kind::Command, 1022, 0, "", ""},
        {"  command\t16", Kind::Command, 16, 0, "", ""},
        {"answer samples/face 1.bmp", Kind::Answer, 0, 0, "", "samples/face 1.bmp"},
        {"answer  lead.bmp", Kind::Answer, 0, 0, "", " lead.bmp"},
        {"cancel", Kind::Cancel, 0, 0, "", ""},
        {"click -3 250", Kind::Click, -3, 250, "", ""},
        {"paint", Kind::Paint, 1, 0, "", ""},
        {"paint 3", Kind::Paint, 3, 0, "", ""},
        {"tick 0", Kind::Tick, 0, 0, "", ""},
        {"dump front /tmp/a b.ppm", Kind::Dump, 0, 0, "front", "/tmp/a b.ppm"},
        {"dump top x.ppm", Kind::Dump, 0, 0, "top", "x.ppm"},
        {"state", Kind::State, 0, 0, "", ""},
        {"undo", Kind::Undo, 0, 0, "", ""},
        {"\tredo", Kind::Redo, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<PlayAction> action = ParsePlayLine(c.line);
        // The checks below read through the optional, so an empty one has to end the test here.
        ASSERT_TRUE(action.has_value()) << c.line;
        EXPECT_EQ(action->kind, c.kind) << c.line;
        EXPECT_EQ(action->number, c.number) << c.line;
        EXPECT_EQ(action->y, c.y) << c.line;
        EXPECT_EQ(action->view, c.view) << c.line;
        EXPECT_EQ(action->path, c.path) << c.line;
    }
}

// Skipping is a third outcome beside an action and an exception: the result is an empty optional
// and nothing is thrown, even when blanks come before the #.
TEST(PlayLine, BlankAndCommentLinesAreSkipped) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented"})
        EXPECT_FALSE(ParsePlayLine(line).has_value()) << '"' << line << '"';
}

// Words are matched with their case, so "Undo" and "Command 1022" are refused. Words that take no
// argument refuse one, and "answer " with nothing after its separator counts as lacking a path.
// 99999999999 does not fit a 32-bit int and must throw instead of wrapping to some other
// coordinate.
TEST(PlayLine, InvalidLinesAreRefused) {
    for (const char* line :
         {"bogus",           "command",        "command 1040", "command 99",
          "command x",       "command 1022 1", "answer",       "answer ",
          "cancel now",      "click 1",        "click 1 2 3",  "click a b",
          "paint -1",        "paint 1000001",  "tick x",       "dump",
          "dump left a.ppm", "dump front",     "state 1",      "click 99999999999 0",
          "Command 1022",    "undo 1",         "redo now",     "Undo"})
        EXPECT_THROW(ParsePlayLine(line), std::invalid_argument) << line;
}

// A space inside the path does not end it, so "out/my face.STL" stays whole, and the format comes
// from the extension in either case.
TEST(PlayLine, ExportLinesTakeThePathUpToTheFirstOption) {
    const std::optional<PlayAction> plain = ParsePlayLine("export out/my face.STL");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->kind, Kind::Export);
    EXPECT_EQ(plain->exporting.path, "out/my face.STL");
    EXPECT_EQ(plain->exporting.format, ExportFormat::Stl);
    EXPECT_EQ(plain->exporting.options.size.widthMm, 100.0);
    EXPECT_FALSE(plain->exporting.options.surfaceOnly);
    EXPECT_FALSE(plain->exporting.overwrite);
    EXPECT_EQ(plain->exporting.options.cellMm, 0.2);

    // Blanks before an export path are dropped, unlike those of an answer line. A tab separates
    // options as well as a space does.
    const std::optional<PlayAction> sized = ParsePlayLine(
        "export  a.ply --surface-only --width-mm 50\t--depth-scale 0.5 --base-mm 3 "
        "--overwrite --cell points");
    ASSERT_TRUE(sized.has_value());
    EXPECT_EQ(sized->exporting.path, "a.ply");
    EXPECT_EQ(sized->exporting.format, ExportFormat::Ply);
    EXPECT_TRUE(sized->exporting.options.surfaceOnly);
    EXPECT_EQ(sized->exporting.options.size.widthMm, 50.0);
    EXPECT_EQ(sized->exporting.options.size.depthScale, 0.5);
    EXPECT_EQ(sized->exporting.options.size.baseMm, 3.0);
    EXPECT_TRUE(sized->exporting.overwrite);
    // The word "points" is stored as the constant kPointCells in the same field that otherwise
    // holds a cell size in millimetres.
    EXPECT_EQ(sized->exporting.options.cellMm, kPointCells);
    const std::optional<PlayAction> fine = ParsePlayLine("export a.3mf --cell 0.1");
    ASSERT_TRUE(fine.has_value());
    EXPECT_EQ(fine->exporting.options.cellMm, 0.1);

    // "--surface-only" is refused for STL though the PLY line above takes it, so options are
    // checked against the format. An option standing first is not taken for a path.
    for (const char* line :
         {"export", "export  ", "export --width-mm 5", "export a.bmp", "export a.stl --width-mm 0",
          "export a.stl --surface-only", "export a.obj --base-mm", "export a.ply --wide",
          "export a.ply --cell", "export a.ply --cell -1", "export a.ply --cell point"})
        EXPECT_THROW(ParsePlayLine(line), std::invalid_argument) << line;
}

TEST(StateJson, EscapesTextAndReplacesBytesThatAreNotUtf8) {
    EXPECT_EQ(JsonString("a\"b\\c\n"), "\"a\\\"b\\\\c\\u000a\"");
    EXPECT_EQ(JsonString("顔.bmp"), "\"顔.bmp\"");
    // The literal is split after \xff because a hex escape takes in every hex digit that follows,
    // and the letter a is one.
    EXPECT_EQ(JsonString("\xff"
                         "a\xe9"),
              "\"\xEF\xBF\xBD"
              "a\xEF\xBF\xBD\"");
}
