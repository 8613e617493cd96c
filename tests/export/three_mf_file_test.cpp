// The 3MF package read back by lib3mf, and its ZIP container read byte by
// byte: plain entries every reader opens, dated when they were written.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <stdexcept>
#include <string>

#include "export/relief_solid.h"
#include "export/solid_painting.h"
#include "export/three_mf_file.h"
#include "export/three_mf_reader.h"
#include "export/zip_package.h"
#include "mesh/photo_colours.h"
#include "views/model_fixture.h"

namespace {

constexpr std::uint32_t kOpaque = 0xFF;

ReliefSolid SolidOf(TestWindow& w, int width, int height, float (*depthOf)(int),
                    const ExportSize& size) {
    SetModel(*w, width, height, depthOf);
    const ReliefView view = w->Relief();
    return BuildReliefSolid(BuildReliefMesh(view, PhotoColours(view)), size);
}

// The model fixture's colour of point i as lib3mf reports it.
std::uint32_t ColourOfPoint(int i) {
    return std::uint32_t{RedOfIndex(i)} << 24 | std::uint32_t{GreenOfIndex(i)} << 16 |
           std::uint32_t{kModelBlue} << 8 | kOpaque;
}

TEST(ThreeMfFile, Lib3mfReadsTheRidgesPointsTrianglesAndCornerColours) {
    // The 3 x 2 ridge 20 mm wide: pitch 10 mm, sides at depth -1 and the
    // middle column at 0.5, depth scale 2, base 1 mm: the middle stands
    // 1 + 1.5 x 2 x 10 = 31 mm high, the sides 1 mm. Point i is in column
    // i % 3 and row i / 3 from the bottom.
    TestWindow w;
    const ReliefSolid solid =
        SolidOf(w, 3, 2, [](int i) { return i % 3 == 1 ? 0.5f : -1.0f; }, {20.0, 2.0, 1.0});
    const ThreeMfContent read = ReadThreeMf(EncodeThreeMf(solid));
    EXPECT_EQ(read.warnings, 0u);
    EXPECT_TRUE(read.millimetres);
    // Six surface points, a back corner under each of them (all six are on
    // the boundary); 4 surface, 2 x 10 wall and 4 back triangles.
    ASSERT_EQ(read.vertices.size(), 12u);
    ASSERT_EQ(read.triangles.size(), 20u);
    // Which point a vertex stands for, found from its place.
    std::vector<int> pointOf;
    for (std::size_t v = 0; v < read.vertices.size(); ++v) {
        const auto [x, y, z] = read.vertices[v];
        const int column = static_cast<int>(x / 10.0f), row = static_cast<int>(y / 10.0f);
        ASSERT_EQ(x, 10.0f * column) << v;
        ASSERT_EQ(y, 10.0f * row) << v;
        const int point = row * 3 + column;
        if (v < 6) {
            EXPECT_EQ(point, static_cast<int>(v));
            EXPECT_EQ(z, column == 1 ? 31.0f : 1.0f) << v;
        } else {
            EXPECT_EQ(z, 0.0f) << v;
        }
        pointOf.push_back(point);
    }
    for (std::size_t i = 0; i < read.triangles.size(); ++i) {
        const Triangle& t = solid.triangles[i];
        EXPECT_EQ(read.triangles[i], (std::array<std::uint32_t, 3>{t.a, t.b, t.c})) << i;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(read.cornerColours[i][k], ColourOfPoint(pointOf[read.triangles[i][k]]))
                << "triangle " << i << " corner " << k;
    }
    EXPECT_EQ(read.defaultColour, 0xC8C8C8FFu);  // the light grey 200, 200, 200
}

TEST(ThreeMfFile, EveryCoordinateAndIndexOfAFullSizeReliefReadsBackTheSame) {
    // 130 x 150 points: indexes of up to five digits. A pitch of 100 / 129 mm
    // and a depth scale of 0.7 give coordinates no short decimal holds.
    TestWindow w;
    const ReliefSolid solid = SolidOf(
        w, 130, 150, [](int i) { return 0.1f * static_cast<float>(i * i % 7); }, {100.0, 0.7, 1.3});
    const ThreeMfContent read = ReadThreeMf(EncodeThreeMf(solid));
    ASSERT_EQ(read.vertices.size(), solid.positions.size());
    for (std::size_t v = 0; v < read.vertices.size(); ++v) {
        const Vec3& p = solid.positions[v];
        ASSERT_EQ(read.vertices[v], (std::array<float, 3>{p.x, p.y, p.z})) << v;
    }
    ASSERT_EQ(read.triangles.size(), solid.triangles.size());
    for (std::size_t i = 0; i < read.triangles.size(); ++i) {
        const Triangle& t = solid.triangles[i];
        ASSERT_EQ(read.triangles[i], (std::array<std::uint32_t, 3>{t.a, t.b, t.c})) << i;
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(read.cornerColours[i][k],
                      ColourOfPoint(static_cast<int>(solid.pixels[read.triangles[i][k]])))
                << "triangle " << i << " corner " << k;
    }
}

std::uint32_t Rgba(const Rgb8& c) {
    return std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | kOpaque;
}

TEST(ThreeMfFile, AFineSolidsCornersTakeTheirBilinearColours) {
    TestWindow w;
    SetModel(*w, 4, 3, [](int i) { return static_cast<float>(i % 3); });
    const ReliefView view = w->Relief();
    ProgressMeter quiet;
    const ReliefSolid solid = BuildFineSolid(view, PhotoColours(view), {30.0, 1.0, 2.0}, 3, quiet);
    const ThreeMfContent read = ReadThreeMf(EncodeThreeMf(solid));
    ASSERT_EQ(read.vertices.size(), solid.positions.size());
    ASSERT_EQ(read.triangles.size(), solid.triangles.size());
    for (std::size_t i = 0; i < read.triangles.size(); ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(read.cornerColours[i][k], Rgba(solid.ColourOf(read.triangles[i][k])))
                << "triangle " << i << " corner " << k;
}

std::uint32_t Le(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes.at(at + i);
    return value;
}

// A ZIP entry's header fields, local or central.
struct EntryHeader {
    std::uint32_t versionNeeded, method, dosTime, dosDate, extraLength, versionMadeBy;
};

// The package's central directory by name, each entry checked against its
// local header. Positions from the ZIP format: end record 22 bytes at the
// end (no comment), central headers of 46 bytes plus name, extra, comment.
std::map<std::string, EntryHeader> CentralDirectory(const std::vector<std::uint8_t>& zip) {
    const std::size_t end = zip.size() - 22;
    EXPECT_EQ(Le(zip, end, 4), 0x06054B50u);
    const std::uint32_t count = Le(zip, end + 10, 2);
    std::size_t at = Le(zip, end + 16, 4);
    std::map<std::string, EntryHeader> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(Le(zip, at, 4), 0x02014B50u);
        const std::uint32_t nameLength = Le(zip, at + 28, 2);
        const std::string name(zip.begin() + static_cast<std::ptrdiff_t>(at + 46),
                               zip.begin() + static_cast<std::ptrdiff_t>(at + 46 + nameLength));
        const EntryHeader central{Le(zip, at + 6, 2),  Le(zip, at + 10, 2), Le(zip, at + 12, 2),
                                  Le(zip, at + 14, 2), Le(zip, at + 30, 2), Le(zip, at + 4, 2)};
        const std::size_t local = Le(zip, at + 42, 4);
        EXPECT_EQ(Le(zip, local, 4), 0x04034B50u) << name;
        EXPECT_EQ(Le(zip, local + 4, 2), central.versionNeeded) << name;
        EXPECT_EQ(Le(zip, local + 10, 2), central.dosTime) << name;
        EXPECT_EQ(Le(zip, local + 12, 2), central.dosDate) << name;
        EXPECT_EQ(Le(zip, local + 28, 2), 0u) << name << ": local extra field";
        entries[name] = central;
        at += 46 + nameLength + central.extraLength + Le(zip, at + 32, 2);
    }
    return entries;
}

// DOS date and time of a moment in local time: day, month, years since
// 1980; seconds / 2, minutes, hours.
std::pair<std::uint32_t, std::uint32_t> DosDateTime(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    const auto date = static_cast<std::uint32_t>(local.tm_mday | (local.tm_mon + 1) << 5 |
                                                 (local.tm_year - 80) << 9);
    const auto time =
        static_cast<std::uint32_t>(local.tm_sec / 2 | local.tm_min << 5 | local.tm_hour << 11);
    return {date, time};
}

TEST(ThreeMfFile, PlainZipEntriesOfTheCorePackageDatedNow) {
    TestWindow w;
    const ReliefSolid solid = SolidOf(w, 3, 2, [](int) { return 0.0f; }, {});
    const std::time_t before = std::time(nullptr);
    const std::vector<std::uint8_t> package = EncodeThreeMf(solid);
    const std::time_t after = std::time(nullptr);
    const std::map<std::string, EntryHeader> entries = CentralDirectory(package);
    ASSERT_EQ(entries.size(), 3u);
    for (const char* name : {"[Content_Types].xml", "_rels/.rels", "3D/3dmodel.model"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(entries.count(name), 1u);
        const EntryHeader& e = entries.at(name);
        EXPECT_EQ(e.versionNeeded, 20u);  // 2.0: deflate, no ZIP64
        EXPECT_LE(e.versionMadeBy & 0xFF, 63u);
        EXPECT_EQ(e.method, 8u);  // deflate
        EXPECT_EQ(e.extraLength, 0u);
        const std::pair<std::uint32_t, std::uint32_t> dated{e.dosDate, e.dosTime};
        EXPECT_TRUE(dated == DosDateTime(before) || dated == DosDateTime(after))
            << std::hex << e.dosDate << " " << e.dosTime;
        const std::uint32_t month = e.dosDate >> 5 & 0xF, day = e.dosDate & 0x1F;
        EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1) << month << "/" << day;
    }
}

TEST(ZipPackage, TwoPartsOfOneNameAreRefused) {
    const std::string text = "same name twice";
    try {
        ZipPackage({{"a.txt", text}, {"a.txt", text}}, std::time(nullptr));
        FAIL() << "two parts of one name were packed";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "ZIP package: two parts named a.txt");
    }
}

}  // namespace

namespace {

// Every triangle element of a model part: its two painting codes.
std::vector<std::pair<std::string, std::string>> PaintingCodes(const std::string& xml) {
    std::vector<std::pair<std::string, std::string>> codes;
    const std::string segmentation = "slic3rpe:mmu_segmentation=\"";
    const std::string paint = "paint_color=\"";
    for (std::size_t at = xml.find("<triangle "); at != std::string::npos;
         at = xml.find("<triangle ", at + 1)) {
        const std::size_t end = xml.find("/>", at);
        const std::string tag = xml.substr(at, end - at);
        auto value = [&tag](const std::string& name) {
            const std::size_t from = tag.find(name);
            if (from == std::string::npos) return std::string("(none)");
            const std::size_t start = from + name.size();
            return tag.substr(start, tag.find('"', start) - start);
        };
        codes.emplace_back(value(segmentation), value(paint));
    }
    return codes;
}

}  // namespace

TEST(ThreeMfFile, APaintedReliefNamesEachTrianglesFilamentForLib3mfAndTheSlicers) {
    // The 3 x 2 ridge: 4 surface and 16 other triangles. The surface takes
    // filaments 1, 2, 3, 1 (indexes 0, 1, 2, 0), the rest the base, filament 2.
    TestWindow w;
    const ReliefSolid solid =
        SolidOf(w, 3, 2, [](int i) { return i % 3 == 1 ? 0.5f : -1.0f; }, {20.0, 2.0, 1.0});
    SolidPainting painting;
    painting.palette.colours = {Rgb8{255, 0, 0}, Rgb8{0, 128, 255}, Rgb8{16, 32, 48}};
    painting.base = 1;
    painting.filaments.assign(solid.triangles.size(), painting.base);
    const std::uint8_t surface[] = {0, 1, 2, 0};
    std::copy(std::begin(surface), std::end(surface), painting.filaments.begin());

    const ThreeMfContent read = ReadThreeMf(EncodeThreeMf(solid, painting));
    // lib3mf 1.8 warns once per triangle about paint_color, an attribute
    // without namespace that the core leaves to others; it reads the rest.
    EXPECT_LE(read.warnings, solid.triangles.size());
    EXPECT_EQ(read.baseNames,
              (std::vector<std::string>{"フィラメント 1", "フィラメント 2", "フィラメント 3"}));
    EXPECT_EQ(read.baseColours,
              (std::vector<std::uint32_t>{0xFF0000FFu, 0x0080FFFFu, 0x102030FFu}));
    ASSERT_EQ(read.triangleBases.size(), solid.triangles.size());
    for (std::size_t i = 0; i < solid.triangles.size(); ++i)
        EXPECT_EQ(read.triangleBases[i], painting.filaments[i]) << i;

    // Both codes on every triangle, filament 1 spelt out as "4"; no colour group.
    const std::string xml = ThreeMfModelXml(solid, painting);
    EXPECT_EQ(xml.find("colorgroup"), std::string::npos);
    EXPECT_NE(xml.find("xmlns:slic3rpe=\"http://schemas.slic3r.org/3mf/2017/06\""),
              std::string::npos);
    const std::string codeOf[] = {"4", "8", "0C"};
    const auto codes = PaintingCodes(xml);
    ASSERT_EQ(codes.size(), solid.triangles.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].first, codeOf[painting.filaments[i]]) << i;
        EXPECT_EQ(codes[i].second, codes[i].first) << i;
    }
}

TEST(ThreeMfFile, AColourlessReliefIsTheSameShapeWithoutAnyProperty) {
    TestWindow w;
    const ReliefSolid solid =
        SolidOf(w, 3, 2, [](int i) { return i % 3 == 1 ? 0.5f : -1.0f; }, {20.0, 2.0, 1.0});
    const ThreeMfContent coloured = ReadThreeMf(EncodeThreeMf(solid));
    const ThreeMfContent plain = ReadThreeMf(EncodeColourlessThreeMf(solid));
    EXPECT_EQ(plain.warnings, 0u);
    EXPECT_TRUE(plain.millimetres);
    EXPECT_EQ(plain.vertices, coloured.vertices);
    EXPECT_EQ(plain.triangles, coloured.triangles);
    EXPECT_TRUE(plain.baseNames.empty());
    for (const std::uint32_t base : plain.triangleBases) EXPECT_EQ(base, ThreeMfContent::kNoBase);

    const std::string xml = ColourlessThreeMfModelXml(solid);
    for (const char* property : {"colorgroup", "basematerials", "pid=", "p1=", "pindex="})
        EXPECT_EQ(xml.find(property), std::string::npos) << property;
}
