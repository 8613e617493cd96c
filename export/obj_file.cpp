#include "export/obj_file.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "export/growing_bytes.h"
#include "export/png_file.h"

namespace {

constexpr char kMaterial[] = "photograph";

// Appends text to a byte buffer; numbers in the shortest form that reads
// back as the same float, without exponents. Writes through a cursor into
// room made line by line: inserting number by number costs more than the
// numbers themselves.
class TextOut {
public:
    explicit TextOut(std::vector<std::uint8_t>& bytes) : bytes_(bytes), used_(bytes.size()) {}
    ~TextOut() { bytes_.resize(used_); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // Room for a line of up to this many characters, made a piece at a time
    // within the reserved bytes (export/growing_bytes.h).
    TextOut& Line(std::size_t longest) {
        if (used_ + longest > bytes_.size()) bytes_.resize(used_ + std::max(longest, kPieceBytes));
        return *this;
    }
    TextOut& operator<<(std::string_view text) {
        Line(text.size());
        std::copy(text.begin(), text.end(), Cursor());
        used_ += text.size();
        return *this;
    }
    TextOut& operator<<(char c) {
        *Cursor() = c;
        ++used_;
        return *this;
    }
    TextOut& operator<<(float value) {
        return Advance(std::to_chars(Cursor(), End(), value, std::chars_format::fixed).ptr);
    }
    TextOut& operator<<(std::uint32_t value) {
        return Advance(std::to_chars(Cursor(), End(), value).ptr);
    }

private:
    char* Cursor() { return reinterpret_cast<char*>(bytes_.data()) + used_; }
    char* End() { return reinterpret_cast<char*>(bytes_.data()) + bytes_.size(); }
    TextOut& Advance(char* to) {
        used_ = static_cast<std::size_t>(to - reinterpret_cast<char*>(bytes_.data()));
        return *this;
    }

    std::vector<std::uint8_t>& bytes_;
    std::size_t used_;
};

// The longest a float is written here: the sign, 39 digits of FLT_MAX, the
// point and 45 digits of the smallest fraction.
constexpr std::size_t kLongestFloat = 90;
constexpr std::size_t kLongestIndex = 10;
// What a depth takes in a typical relief ("12.345678"), the file's opening
// lines at most, and its material line's words.
constexpr std::size_t kTypicalDepthChars = 12;
constexpr std::size_t kHeaderChars = 64;
constexpr std::size_t kMaterialLineChars = 32;

std::size_t LongestOf(const std::vector<std::string>& texts) {
    std::size_t longest = 0;
    for (const std::string& text : texts) longest = std::max(longest, text.size());
    return longest;
}

// The text of value(i) for i below count, as TextOut writes floats.
template <typename Value>
std::vector<std::string> Texts(int count, Value value) {
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        char buffer[kLongestFloat];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value(i), std::chars_format::fixed);
        texts[static_cast<std::size_t>(i)].assign(buffer, result.ptr);
    }
    return texts;
}

std::vector<std::uint8_t> MaterialLibrary(const std::string& textureName) {
    const std::string text = std::string("# Vornel relief\nnewmtl ") + kMaterial +
                             "\nKa 1 1 1\nKd 1 1 1\nKs 0 0 0\nd 1\nillum 1\nmap_Kd " + textureName +
                             "\n";
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The photograph's pixels, top row first.
std::vector<std::uint8_t> Texture(const ReliefSolid& solid) {
    const int columns = solid.PointColumns();
    const int rows = solid.PointRows();
    std::vector<std::uint8_t> rgb;
    rgb.reserve(solid.photo.size() * 3);
    for (int row = rows - 1; row >= 0; --row) {
        for (int column = 0; column < columns; ++column) {
            const Rgb8 c = solid.photo[static_cast<std::size_t>(row) * columns + column];
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    }
    return png::EncodeRgb8(columns, rows, rgb);
}

}  // namespace

ObjFiles EncodeObj(const ReliefSolid& solid, bool surfaceOnly, const std::string& mtlName,
                   const std::string& textureName, ProgressMeter& meter) {
    const std::size_t vertices = surfaceOnly ? solid.surfaceVertices : solid.positions.size();
    const std::size_t faces = surfaceOnly ? solid.surfaceTriangles : solid.triangles.size();
    // x and y depend only on a vertex's column and row (ReliefSolid): each is
    // written once and copied, which halves the time of the file.
    const std::vector<std::string> xs = Texts(solid.columns, [&](int column) {
        return solid.positions[static_cast<std::size_t>(column)].x;
    });
    const std::vector<std::string> ys = Texts(solid.rows, [&](int row) {
        return solid.positions[static_cast<std::size_t>(row) * solid.columns].y;
    });
    // One texture coordinate per surface vertex, in the surface's order
    // (bottom row first): at a model point the centre of its pixel.
    const float split = static_cast<float>(solid.split);
    const std::vector<std::string> us = Texts(solid.columns, [&](int column) {
        return (static_cast<float>(column) / split + 0.5f) /
               static_cast<float>(solid.PointColumns());
    });
    const std::vector<std::string> vs = Texts(solid.rows, [&](int row) {
        return (static_cast<float>(row) / split + 0.5f) / static_cast<float>(solid.PointRows());
    });
    // The three kinds of line: their bytes, at most (a depth as long as a
    // typical one), are reserved, and each kind is heard of in proportion.
    const std::size_t vertexLine = 5 + LongestOf(xs) + LongestOf(ys) + kTypicalDepthChars;
    const std::size_t coordinateLine = 5 + LongestOf(us) + LongestOf(vs);
    const std::size_t faceLine = 2 + 3 * (2 + std::to_string(vertices).size() +
                                          std::to_string(solid.surfaceVertices).size());
    const double vertexBytes = static_cast<double>(vertexLine * vertices);
    const double coordinateBytes = static_cast<double>(coordinateLine * solid.surfaceVertices);
    const double faceBytes = static_cast<double>(faceLine * faces);
    const double all = vertexBytes + coordinateBytes + faceBytes;
    ObjFiles files;
    files.obj.reserve(kHeaderChars + mtlName.size() + kMaterialLineChars +
                      static_cast<std::size_t>(all));
    {
        TextOut out(files.obj);
        out << "# Vornel relief, millimetres\nmtllib " << mtlName << "\no relief\n";
        meter.Part(0.0, vertexBytes / all, vertices);
        for (std::size_t i = 0; i < vertices; ++i) {
            meter.Done(i);
            const std::uint32_t pixel = solid.pixels[i];
            out.Line(5 + 3 * kLongestFloat)
                << "v " << xs[pixel % solid.columns] << ' ' << ys[pixel / solid.columns] << ' '
                << solid.positions[i].z << '\n';
        }
        meter.Part(vertexBytes / all, (vertexBytes + coordinateBytes) / all,
                   static_cast<std::size_t>(solid.rows));
        for (int row = 0; row < solid.rows; ++row) {
            for (int column = 0; column < solid.columns; ++column)
                out.Line(5 + 2 * kLongestFloat) << "vt " << us[column] << ' ' << vs[row] << '\n';
            meter.Done(static_cast<std::size_t>(row + 1));
        }
        out << "usemtl " << kMaterial << "\n";
        meter.Part((vertexBytes + coordinateBytes) / all, 1.0, faces);
        for (std::size_t i = 0; i < faces; ++i) {
            meter.Done(i);
            const Triangle& t = solid.triangles[i];
            out.Line(2 + 3 * (3 + 2 * kLongestIndex)) << 'f';
            for (const std::uint32_t corner : {t.a, t.b, t.c})
                out << ' ' << corner + 1 << '/' << solid.pixels[corner] + 1;
            out << '\n';
        }
    }
    files.mtl = MaterialLibrary(textureName);
    files.texture = Texture(solid);
    return files;
}
