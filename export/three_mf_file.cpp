#include "export/three_mf_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "export/growing_bytes.h"
#include "export/zip_package.h"
#include "paint/filament_code.h"
#include "platform/memory_tuning.h"

namespace {

constexpr std::string_view kContentTypesName = "[Content_Types].xml";
constexpr std::string_view kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
    "<Default Extension=\"model\" "
    "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>\n"
    "</Types>\n";

constexpr std::string_view kRelationshipsName = "_rels/.rels";
constexpr std::string_view kRelationships =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    "<Relationship Id=\"rel0\" Target=\"/3D/3dmodel.model\" "
    "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>\n"
    "</Relationships>\n";

constexpr std::string_view kModelName = "3D/3dmodel.model";
// The model part is written without line breaks between its elements: a
// fine relief has millions of them.
constexpr std::string_view kModelStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<model unit=\"millimeter\" xml:lang=\"en-US\" "
    "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\" "
    "xmlns:m=\"http://schemas.microsoft.com/3dmanufacturing/material/2015/02\">\n"
    "<resources>\n"
    "<m:colorgroup id=\"1\">";
// The colour group is resource 1, the mesh object resource 2.
constexpr std::string_view kObjectStart =
    "</m:colorgroup>\n"
    "<object id=\"2\" type=\"model\" name=\"Vornel relief\" pid=\"1\" pindex=\"";
constexpr std::string_view kMeshStart = "\">\n<mesh>\n<vertices>";
constexpr std::string_view kTrianglesStart = "</vertices>\n<triangles>";
constexpr std::string_view kModelEnd =
    "</triangles>\n</mesh>\n</object>\n</resources>\n"
    "<build>\n<item objectid=\"2\"/>\n</build>\n</model>\n";

// A painted relief: the filaments as base materials (resource 1) and, on
// every triangle, the painting code under both names slicers read it by.
constexpr std::string_view kPaintedModelStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<model unit=\"millimeter\" xml:lang=\"en-US\" "
    "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\" "
    "xmlns:slic3rpe=\"http://schemas.slic3r.org/3mf/2017/06\">\n"
    "<resources>\n"
    "<basematerials id=\"1\">";
constexpr std::string_view kPaintedObjectStart =
    "</basematerials>\n"
    "<object id=\"2\" type=\"model\" name=\"Vornel relief\" pid=\"1\" pindex=\"";
// The shape alone: the mesh object, resource 2 as in the others, without
// any property.
constexpr std::string_view kColourlessModelStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<model unit=\"millimeter\" xml:lang=\"en-US\" "
    "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
    "<resources>\n"
    "<object id=\"2\" type=\"model\" name=\"Vornel relief\">\n<mesh>\n<vertices>";
constexpr std::string_view kFilamentName = "\u30D5\u30A3\u30E9\u30E1\u30F3\u30C8 ";  // フィラメント
constexpr std::size_t kLongestCode = 2;

// Where a reader finds no colour of its own: a light grey.
constexpr Rgb8 kDefaultGrey{200, 200, 200};

// Longest text of a float in fixed notation (the smallest subnormal takes 47
// characters) and of a 32-bit index.
constexpr std::size_t kFloatChars = 64;
constexpr std::size_t kIndexChars = 10;
constexpr std::size_t kLongestTag = 32;
// The text of each item without its numbers, and what a vertex's three
// numbers take at most in a typical relief ("123.45678"), for the first
// allocation; the text grows if it needs more.
constexpr std::size_t kColourChars = 26;
constexpr std::size_t kVertexTagChars = 24;
constexpr std::size_t kTypicalVertexNumberChars = 3 * 10;
constexpr std::size_t kTriangleTagChars = 55;
// What a triangle's element takes at most, its attributes added later
// included.
constexpr std::size_t kLongestTriangle = 4 * kLongestTag + 6 * kIndexChars;
// The share of the encoding that writing the model part takes; deflating it
// takes the rest.
constexpr double kModelShare = 0.5;

std::size_t DigitsOf(std::size_t n) {
    std::size_t digits = 1;
    for (; n >= 10; n /= 10) ++digits;
    return digits;
}

// The model part's text, written straight into one string: a call per
// number would cost more than the numbers.
class XmlText {
public:
    // Room for the expected characters is reserved, and made a piece at a
    // time: the text's memory is first touched as the text reaches it
    // (export/growing_bytes.h). The first piece holds the model's start.
    explicit XmlText(std::size_t expected) {
        text_.reserve(expected);
        PreferHugePages(text_.data(), text_.capacity());
        text_.resize(std::min(expected, kPieceBytes));
        at_ = text_.data();
    }

    // Room for count more characters.
    void Reserve(std::size_t count) {
        const std::size_t used = Used();
        if (text_.size() - used >= count) return;
        text_.resize(used + std::max(count, kPieceBytes));
        at_ = text_.data() + used;
    }
    void Put(std::string_view part) {
        std::memcpy(at_, part.data(), part.size());
        at_ += part.size();
    }
    void Put(std::uint32_t index) { at_ = std::to_chars(at_, at_ + kIndexChars, index).ptr; }
    // The shortest text that reads back as the same float, without exponent.
    void Put(float value) {
        at_ = std::to_chars(at_, at_ + kFloatChars, value, std::chars_format::fixed).ptr;
    }
    // #RRGGBB
    void Put(const Rgb8& colour) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const std::uint8_t channels[3] = {colour.r, colour.g, colour.b};
        *at_++ = '#';
        for (const std::uint8_t c : channels) {
            *at_++ = kHex[c >> 4];
            *at_++ = kHex[c & 0xF];
        }
    }

    std::string Take() && {
        text_.resize(Used());
        return std::move(text_);
    }

private:
    std::size_t Used() const { return static_cast<std::size_t>(at_ - text_.data()); }

    std::string text_;
    char* at_ = nullptr;
};

void PutColour(XmlText& xml, const Rgb8& colour) {
    xml.Reserve(kLongestTag);
    xml.Put("<m:color color=\"");
    xml.Put(colour);
    xml.Put("\"/>");
}

// A triangle's element up to its corners; its properties may follow.
void PutCorners(XmlText& xml, const Triangle& t) {
    xml.Put("<triangle v1=\"");
    xml.Put(t.a);
    xml.Put("\" v2=\"");
    xml.Put(t.b);
    xml.Put("\" v3=\"");
    xml.Put(t.c);
    xml.Put("\"");
}

// A triangle's corners and their colours (the colour of each corner's
// surface vertex). Every triangle names the colour group: some readers take
// a triangle without its own pid for one of the object's default colour.
void PutTriangle(XmlText& xml, const ReliefSolid& solid, const Triangle& t) {
    PutCorners(xml, t);
    xml.Put(" pid=\"1\" p1=\"");
    xml.Put(solid.pixels[t.a]);
    xml.Put("\" p2=\"");
    xml.Put(solid.pixels[t.b]);
    xml.Put("\" p3=\"");
    xml.Put(solid.pixels[t.c]);
    xml.Put("\"");
}

// The vertices, told to the meter as items first to first + their count.
void PutVertices(XmlText& xml, const ReliefSolid& solid, ProgressMeter& meter, std::size_t first) {
    for (std::size_t i = 0; i < solid.positions.size(); ++i) {
        meter.Done(first + i);
        const Vec3& p = solid.positions[i];
        xml.Reserve(kLongestTag + 3 * kFloatChars);
        xml.Put("<vertex x=\"");
        xml.Put(p.x);
        xml.Put("\" y=\"");
        xml.Put(p.y);
        xml.Put("\" z=\"");
        xml.Put(p.z);
        xml.Put("\"/>");
    }
}

std::vector<std::uint8_t> PackageOf(const std::string& model, ProgressMeter& meter) {
    const std::vector<PackagePart> parts = {{kContentTypesName, kContentTypes},
                                            {kRelationshipsName, kRelationships},
                                            {kModelName, model}};
    meter.Part(kModelShare, 1.0, static_cast<std::size_t>(PackageWork(parts)));
    return ZipPackage(parts, std::time(nullptr),
                      [&meter](std::uint64_t done) { meter.Done(static_cast<std::size_t>(done)); });
}

// The package of the model part that write(meter) makes. Writing the part
// takes about as long as deflating it.
template <typename WriteModel>
std::vector<std::uint8_t> Packaged(std::size_t items, ProgressMeter& meter, WriteModel write) {
    meter.Part(0.0, kModelShare, items);
    const std::string model = write(meter);
    return PackageOf(model, meter);
}

}  // namespace

std::string ThreeMfModelXml(const ReliefSolid& solid, ProgressMeter& meter) {
    const std::size_t colours = solid.surfaceVertices;
    const std::size_t triangleChars =
        kTriangleTagChars + 3 * DigitsOf(solid.positions.size()) + 3 * DigitsOf(colours);
    XmlText xml(kModelStart.size() + kObjectStart.size() + kIndexChars + kMeshStart.size() +
                kTrianglesStart.size() + kModelEnd.size() + kColourChars * (colours + 1) +
                (kVertexTagChars + kTypicalVertexNumberChars) * solid.positions.size() +
                triangleChars * solid.triangles.size());
    xml.Put(kModelStart);
    // Colour i is the colour of surface vertex i; the grey follows.
    for (std::size_t i = 0; i < colours; ++i) {
        meter.Done(i);
        PutColour(xml, solid.ColourOf(i));
    }
    PutColour(xml, kDefaultGrey);
    xml.Reserve(kObjectStart.size() + kIndexChars + kMeshStart.size());
    xml.Put(kObjectStart);
    xml.Put(static_cast<std::uint32_t>(colours));
    xml.Put(kMeshStart);
    PutVertices(xml, solid, meter, colours);
    xml.Reserve(kTrianglesStart.size());
    xml.Put(kTrianglesStart);
    for (std::size_t i = 0; i < solid.triangles.size(); ++i) {
        meter.Done(colours + solid.positions.size() + i);
        xml.Reserve(kLongestTriangle);
        PutTriangle(xml, solid, solid.triangles[i]);
        xml.Put("/>");
    }
    xml.Reserve(kModelEnd.size());
    xml.Put(kModelEnd);
    return std::move(xml).Take();
}

std::vector<std::uint8_t> EncodeThreeMf(const ReliefSolid& solid, ProgressMeter& meter) {
    return Packaged(solid.surfaceVertices + solid.positions.size() + solid.triangles.size(), meter,
                    [&](ProgressMeter& m) { return ThreeMfModelXml(solid, m); });
}

std::string ColourlessThreeMfModelXml(const ReliefSolid& solid, ProgressMeter& meter) {
    const std::size_t triangleChars = kTriangleTagChars + 3 * DigitsOf(solid.positions.size());
    XmlText xml(kColourlessModelStart.size() + kTrianglesStart.size() + kModelEnd.size() +
                (kVertexTagChars + kTypicalVertexNumberChars) * solid.positions.size() +
                triangleChars * solid.triangles.size());
    xml.Put(kColourlessModelStart);
    PutVertices(xml, solid, meter, 0);
    xml.Reserve(kTrianglesStart.size());
    xml.Put(kTrianglesStart);
    for (std::size_t i = 0; i < solid.triangles.size(); ++i) {
        meter.Done(solid.positions.size() + i);
        const Triangle& t = solid.triangles[i];
        xml.Reserve(kLongestTriangle);
        PutCorners(xml, t);
        xml.Put("/>");
    }
    xml.Reserve(kModelEnd.size());
    xml.Put(kModelEnd);
    return std::move(xml).Take();
}

std::vector<std::uint8_t> EncodeColourlessThreeMf(const ReliefSolid& solid, ProgressMeter& meter) {
    return Packaged(solid.positions.size() + solid.triangles.size(), meter,
                    [&](ProgressMeter& m) { return ColourlessThreeMfModelXml(solid, m); });
}

std::string ThreeMfModelXml(const ReliefSolid& solid, const SolidPainting& painting,
                            ProgressMeter& meter) {
    const std::size_t triangleChars =
        kTriangleTagChars + 3 * DigitsOf(solid.positions.size()) + 2 * kLongestCode + kLongestTag;
    XmlText xml(kPaintedModelStart.size() + kPaintedObjectStart.size() + kMeshStart.size() +
                kTrianglesStart.size() + kModelEnd.size() +
                (kVertexTagChars + kTypicalVertexNumberChars) * solid.positions.size() +
                triangleChars * solid.triangles.size());
    xml.Put(kPaintedModelStart);
    for (int k = 1; k <= painting.palette.Count(); ++k) {
        xml.Reserve(2 * kLongestTag + kFilamentName.size() + kIndexChars);
        xml.Put("<base name=\"");
        xml.Put(kFilamentName);
        xml.Put(static_cast<std::uint32_t>(k));
        xml.Put("\" displaycolor=\"");
        xml.Put(painting.palette.colours[static_cast<std::size_t>(k - 1)]);
        xml.Put("\"/>");
    }
    xml.Reserve(kPaintedObjectStart.size() + kIndexChars + kMeshStart.size());
    xml.Put(kPaintedObjectStart);
    xml.Put(static_cast<std::uint32_t>(painting.base));
    xml.Put(kMeshStart);
    PutVertices(xml, solid, meter, 0);
    xml.Reserve(kTrianglesStart.size());
    xml.Put(kTrianglesStart);
    // Filament 1 is written out too ("4"): an empty code would leave it to
    // each reader's own default.
    for (std::size_t i = 0; i < solid.triangles.size(); ++i) {
        meter.Done(solid.positions.size() + i);
        const Triangle& t = solid.triangles[i];
        const std::uint8_t filament = painting.filaments[i];
        const std::string_view code = FilamentCode(filament + 1);
        xml.Reserve(4 * kLongestTag + 4 * kIndexChars + 2 * kLongestCode);
        PutCorners(xml, t);
        xml.Put(" pid=\"1\" p1=\"");
        xml.Put(static_cast<std::uint32_t>(filament));
        xml.Put("\" slic3rpe:mmu_segmentation=\"");
        xml.Put(code);
        xml.Put("\" paint_color=\"");
        xml.Put(code);
        xml.Put("\"/>");
    }
    xml.Reserve(kModelEnd.size());
    xml.Put(kModelEnd);
    return std::move(xml).Take();
}

std::vector<std::uint8_t> EncodeThreeMf(const ReliefSolid& solid, const SolidPainting& painting,
                                        ProgressMeter& meter) {
    return Packaged(solid.positions.size() + solid.triangles.size(), meter,
                    [&](ProgressMeter& m) { return ThreeMfModelXml(solid, painting, m); });
}
