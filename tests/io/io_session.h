#pragma once

// A window with its own folder of files, and the independent expectations the
// io tests compare the window's model with.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <algorithm>
#include <array>
#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/bmp_builder.h"
#include "support/temp_dir.h"
#include "support/test_window.h"
#include "ui/control_ids.h"

inline constexpr char kTooLarge[] =
    "message\t注意\t画像が大きすぎます（ピクセル単位で１３０×１５０「横×縦」以内）\n";
inline constexpr char kNot24Bit[] =
    "message\t画像のフォーマットが違います\t２４ビットビットマップの画像を使用してください\n";
inline constexpr char kBroken[] =
    "message\t画像のフォーマットが違います\t画像ファイルが壊れているか、途中で切れています\n";
inline constexpr char kOtherSize[] =
    "message\t画像のサイズが違います\t同じサイズの画像を読み込んでください\n";
inline constexpr char kOwnCompanion[] =
    "message\t注意\t立体画像はbmp以外の拡張子で保存してください\n";

inline constexpr char kBrokenModel[] =
    "message\t立体画像のフォーマットが違います\t立体画像ファイルが壊れています\n";

inline constexpr int kLoadGridEnd = 100;    // last grid column of a load or swap
inline constexpr int kAttachGridEnd = 120;  // last grid column of attach grid
inline constexpr int kNoGrid = -1;

// A plain 24-bit picture of the given size with the builder's colours.
inline BmpBuilder Picture(int width, int height) {
    BmpBuilder bmp;
    bmp.width = width;
    bmp.height = height;
    return bmp;
}

struct IoSession {
    IoSession() : programDir(MakeFolder(dir.File("program/"))), w(programDir) {}

    static std::string MakeFolder(const std::string& path) {
        std::filesystem::create_directories(path);
        return path;
    }
    std::string Bmp(const std::string& name, const BmpBuilder& bmp) const {
        return dir.Write(name, bmp.Bytes());
    }
    // Runs a command with the file dialog answered by path (or cancelled).
    void Run(int command, const std::string& path) {
        w.host.QueueAnswer(path);
        w->SendCommand(command);
    }
    void Open(const std::string& path) { Run(ids::kOpenImage, path); }

    TempDir dir;
    std::string programDir;
    TestWindow w;
};

// Colour of a pixel as the model should hold it: the picture's, or black on a
// grid line (stored rows 10, 20, ... and columns 10 ... lastGridColumn; none
// for kNoGrid).
inline std::array<std::uint8_t, 3> ExpectedColor(const BmpBuilder& bmp, int c, int r,
                                                 int lastGridColumn) {
    const int k = bmp.height - 1 - r;
    const bool line = lastGridColumn != kNoGrid &&
                      ((k > 0 && k % 10 == 0) || (c >= 10 && c <= lastGridColumn && c % 10 == 0));
    if (line) return {0, 0, 0};
    const std::vector<std::uint8_t> rgb = bmp.color(c, r);
    return {rgb[0], rgb[1], rgb[2]};
}

// The first point whose colour (and, when asked, coordinates and zero depth)
// differs from the picture, described; empty when all match.
inline std::string ModelMismatch(const CZelkDlg& d, const BmpBuilder& bmp, int lastGridColumn,
                                 bool flatCoordinates) {
    if (d.m_nPointCount != bmp.width * bmp.height) return "point count";
    for (int r = 0; r < bmp.height; ++r) {
        for (int c = 0; c < bmp.width; ++c) {
            const int i = (bmp.height - 1 - r) * bmp.width + c;
            std::ostringstream where;
            where << "point " << i << " (column " << c << ", row " << r << ")";
            const std::array<std::uint8_t, 3> want = ExpectedColor(bmp, c, r, lastGridColumn);
            if (std::memcmp(d.m_colors[i], want.data(), 3) != 0) return where.str() + " colour";
            const FacePoint& p = d.m_points[i];
            if (flatCoordinates &&
                (p.x != 0.0f || p.y != static_cast<float>(c) || p.z != static_cast<float>(r)))
                return where.str() + " coordinates";
        }
    }
    return {};
}

// Everything a refused command must leave as it was.
struct WindowSnapshot {
    explicit WindowSnapshot(IoSession& s) {
        const CZelkDlg& d = *s.w.dlg;
        std::ostringstream text;
        const DisplayFields& f = s.w.host.Fields();
        text << s.w.host.WindowTitle() << '|' << d.m_strSourcePath << '|' << d.m_strModelPath << '|'
             << d.m_strImageName << '|' << d.m_nImageWidth << 'x' << d.m_nImageHeight << '+'
             << d.m_nRowPad << '|' << d.m_nPointCount << '|' << int{d.m_bImageLoaded}
             << int{d.m_bGridOff} << '|' << f.width << 'x' << f.height << '|' << d.m_nAngleH << ','
             << d.m_nAngleV;
        for (int id : {ids::kOpenImage, ids::kOpenModel, ids::kSaveModel, ids::kSaveModelAs,
                       ids::kSaveImageAs, ids::kSwapImage})
            text << (s.w->IsMenuItemEnabled(id) ? '1' : '0');
        for (int id : {ids::kRemoveGrid, ids::kAttachGrid})
            text << (s.w->IsButtonEnabled(id) ? '1' : '0');
        state = text.str();
        Append(memory, d.m_points, sizeof d.m_points);
        Append(memory, d.m_colors, sizeof d.m_colors);
        Append(memory, d.m_bmpHeader, sizeof d.m_bmpHeader);
        for (const ViewSurface* v :
             {&d.m_frontView, &d.m_photoView, &d.m_sideSectionView, &d.m_topSectionView})
            Append(memory, v->Pixels(), sizeof(ColorRef) * v->Width() * v->Height());
    }
    static void Append(std::vector<std::uint8_t>& to, const void* from, std::size_t bytes) {
        const auto* p = static_cast<const std::uint8_t*>(from);
        to.insert(to.end(), p, p + bytes);
    }
    bool operator==(const WindowSnapshot&) const = default;

    std::string state;
    std::vector<std::uint8_t> memory;
};

inline void PrintTo(const WindowSnapshot& s, std::ostream* os) { *os << s.state; }

// Little-endian 32-bit field of a byte string.
inline std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes.at(at)) |
           static_cast<std::uint32_t>(bytes.at(at + 1)) << 8 |
           static_cast<std::uint32_t>(bytes.at(at + 2)) << 16 |
           static_cast<std::uint32_t>(bytes.at(at + 3)) << 24;
}

// The records of a model file, decoded field by field.
inline std::vector<FacePoint> DecodeModel(const std::vector<std::uint8_t>& bytes) {
    std::vector<FacePoint> points(bytes.size() / 12);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {std::bit_cast<float>(Le32(bytes, 12 * i)),
                     std::bit_cast<float>(Le32(bytes, 12 * i + 4)),
                     std::bit_cast<float>(Le32(bytes, 12 * i + 8))};
    return points;
}

// While it lives, no file of this process may grow past limit bytes: writes
// beyond it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Sets (or, with nullptr, removes) an environment variable until destroyed.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (hadOld_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};

// Names in a folder, sorted; shows stray temporary files.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
