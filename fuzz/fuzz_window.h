#pragma once

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/headless_host.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

// Shared by the fuzz targets: a scratch folder, a headless window in it, and
// the promises every input must keep.
namespace fuzz {

inline const std::string& ScratchDir() {
    static const std::string dir = [] {
        // Memory-backed when the machine has it: every input writes files.
        char pattern[] = "/dev/shm/vornel-fuzz-XXXXXX";
        char fallback[] = "/tmp/vornel-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) made = mkdtemp(fallback);
        if (made == nullptr) std::abort();
        return std::string(made) + "/";
    }();
    return dir;
}

inline void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

// A model input: two little-endian bytes give the companion bitmap's length,
// the companion follows, the rest is the model file.
struct ModelInput {
    const std::uint8_t* companion;
    std::size_t companionSize;
    const std::uint8_t* model;
    std::size_t modelSize;
};

// Splits a model input (at least 2 bytes) and writes both files into the
// scratch folder; returns the split and the model file's path.
inline ModelInput WriteModelInput(const std::uint8_t* data, std::size_t size, std::string& path) {
    std::size_t companionSize = data[0] | (static_cast<std::size_t>(data[1]) << 8);
    if (companionSize > size - 2) companionSize = size - 2;
    const ModelInput input{data + 2, companionSize, data + 2 + companionSize,
                           size - 2 - companionSize};
    path = ScratchDir() + "input.vmz";
    WriteFile(ScratchDir() + "input.bmp", input.companion, input.companionSize);
    WriteFile(path, input.model, input.modelSize);
    return input;
}

struct Window {
    Window() : host(ScratchDir() + "vornel", out) {
        dlg.emplace(host);
        dlg->InitDialog();
    }
    std::string TakeOutput() {
        std::string text = out.str();
        out.str("");
        return text;
    }
    std::ostringstream out;
    HeadlessHost host;
    std::optional<CZelkDlg> dlg;  // in place: no allocation per input
};

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// The capacity rule and the point count, whatever happened.
inline void CheckCapacity(const CZelkDlg& d) {
    if (d.m_nImageWidth < 0 || d.m_nImageWidth > face_model::kMaxWidth) Fail("width");
    if (d.m_nImageHeight < 0 || d.m_nImageHeight > face_model::kMaxHeight) Fail("height");
    if (d.m_nPointCount < 0 || d.m_nPointCount > face_model::kMaxPoints) Fail("point count");
    if (d.m_bImageLoaded == 1 && d.m_nPointCount != d.m_nImageWidth * d.m_nImageHeight)
        Fail("point count is not W x H");
}

inline void CheckDepthsAreNumbers(const CZelkDlg& d) {
    for (int i = 0; i < d.m_nPointCount; ++i)
        if (d.m_points[i].x != d.m_points[i].x) Fail("NaN depth");
}

// What a refusal must leave as it was. Taken into the same storage for every
// input: large allocations per input would cost more than the input itself.
struct Snapshot {
    void Take(const CZelkDlg& d) {
        width = d.m_nImageWidth;
        height = d.m_nImageHeight;
        pad = d.m_nRowPad;
        count = d.m_nPointCount;
        loaded = d.m_bImageLoaded;
        source = d.m_strSourcePath;
        model = d.m_strModelPath;
        name = d.m_strImageName;
        title = d.Title();
        front = d.m_frontView.Generation();
        photo = d.m_photoView.Generation();
        std::memcpy(points, d.m_points, sizeof points);
        std::memcpy(colors, d.m_colors, sizeof colors);
        for (int i = 0; i < 6; ++i) menu[i] = d.IsMenuItemEnabled(ids::kFileMenuItems[i]);
    }
    bool Same(const CZelkDlg& d) const {
        bool same = width == d.m_nImageWidth && height == d.m_nImageHeight && pad == d.m_nRowPad &&
                    count == d.m_nPointCount && loaded == d.m_bImageLoaded &&
                    source == d.m_strSourcePath && model == d.m_strModelPath &&
                    name == d.m_strImageName && title == d.Title() &&
                    front == d.m_frontView.Generation() && photo == d.m_photoView.Generation() &&
                    std::memcmp(points, d.m_points, sizeof points) == 0 &&
                    std::memcmp(colors, d.m_colors, sizeof colors) == 0;
        for (int i = 0; i < 6; ++i)
            same = same && menu[i] == d.IsMenuItemEnabled(ids::kFileMenuItems[i]);
        return same;
    }

    int width = 0, height = 0, pad = 0, count = 0, loaded = 0;
    std::string source, model, name, title;
    std::uint64_t front = 0, photo = 0;
    FacePoint points[face_model::kMaxPoints] = {};
    std::uint8_t colors[face_model::kMaxPoints][3] = {};
    bool menu[6] = {};
};

inline Snapshot& TakeSnapshot(const CZelkDlg& d) {
    static Snapshot snapshot;
    snapshot.Take(d);
    return snapshot;
}

inline bool WasRefused(const std::string& output) {
    return output.find("message\t") != std::string::npos ||
           output.find("file-error\t") != std::string::npos;
}

}  // namespace fuzz
