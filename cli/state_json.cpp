#include "cli/state_json.h"

#include <cstdio>

#include "platform/headless_host.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // These bounds are for the second byte only. Four lead bytes narrow them below; later bytes
    // may be anything from 80 to BF.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms of ASCII characters, so they fall through to the 0
    // at the end.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A smaller second byte would be overlong: E0 80 80 would spell U+0000 in three bytes.
        if (lead == 0xE0) low = 0xA0;
        // Keeps surrogates out: ED A0 80 would be U+D800.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Below 90 the character would fit in three bytes.
        if (lead == 0xF0) low = 0x90;
        // Unicode ends at U+10FFFF; F4 90 80 80 would be U+110000.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed, and the loop below never
    // reads past the end.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned c = byte(i + k);
        const unsigned lo = k == 1 ? low : 0x80;
        const unsigned hi = k == 1 ? high : 0xBF;
        if (c < lo || c > hi) return 0;
    }
    return length;
}

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            // Six characters and the closing null need 7 bytes.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            json += escape;
            ++i;
        } else {
            const std::size_t length = Utf8Length(text, i);
            if (length == 0) {
                // U+FFFD in UTF-8. Only one byte is skipped, so a good character right after a
                // broken one survives: E3 41 gives U+FFFD and then A, while a lone E3 81 gives
                // U+FFFD twice.
                json += "\xEF\xBF\xBD";
                ++i;
            } else {
                json.append(text, i, length);
                i += length;
            }
        }
    }
    return json + "\"";
}

std::string StateJson(const CZelkDlg& window, const HeadlessHost& host) {
    const DisplayFields& f = host.Fields();
    std::string json = "{\"title\":" + JsonString(host.WindowTitle());
    json += ",\"width\":" + std::to_string(f.width);
    json += ",\"height\":" + std::to_string(f.height);
    json += ",\"angleH\":" + std::to_string(f.angleH);
    json += ",\"angleV\":" + std::to_string(f.angleV);
    json += ",\"step\":" + std::to_string(f.heightStep);
    json += ",\"mode\":" + JsonString(f.mode);
    json += ",\"prompt\":" + JsonString(f.prompt);
    json += ",\"menu\":{";
    // The count must match the entries of kFileMenuItems. The ids become the keys, in the table's
    // order.
    for (int i = 0; i < 6; ++i) {
        if (i > 0) json += ',';
        json += '"';
        json += std::to_string(ids::kFileMenuItems[i]);
        json += "\":";
        json += Bool(host.MenuItemEnabled(ids::kFileMenuItems[i]));
    }
    // These two keys are literals, so they do not follow if the button constants are renumbered.
    json += "},\"grid\":{\"1042\":";
    json += Bool(host.ButtonEnabled(ids::kRemoveGrid));
    json += ",\"1043\":";
    json += Bool(host.ButtonEnabled(ids::kAttachGrid));
    json += "},\"internal\":{";
    json += "\"clickPhase\":" + std::to_string(window.m_nClickPhase);
    json += ",\"toolMode\":" + std::to_string(window.m_nToolMode);
    json += ",\"clickCount\":" + std::to_string(window.m_nClickCount);
    // Written as a number by to_string, unlike the true and false of the menu and grid entries.
    json += ",\"imageLoaded\":" + std::to_string(window.m_bImageLoaded);
    json += ",\"gridOff\":" + std::to_string(window.m_bGridOff);
    json += ",\"pointCount\":" + std::to_string(window.m_nPointCount);
    json += ",\"paintCount\":" + std::to_string(window.m_nPaintCount);
    json += ",\"paintSnapshot\":" + std::to_string(window.m_nPaintSnapshot);
    json += "}}";
    return json;
}
