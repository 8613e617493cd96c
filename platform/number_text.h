#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

// Numbers typed by people on command lines and in window scripts: the whole
// text must be the number, with an optional sign ('+' too), no blanks.
namespace number_text {

// A finite decimal number such as "12", "-0.5" or "1e3". `outOfRange`, when
// given, tells a number too large or too small for a double (or "inf") apart
// from text that is no number at all.
inline std::optional<double> Decimal(std::string_view text, bool* outOfRange = nullptr) {
    if (outOfRange != nullptr) *outOfRange = false;
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.starts_with('+')) return std::nullopt;
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size()) return std::nullopt;
    const bool beyond = error == std::errc::result_out_of_range || std::isinf(value);
    if (beyond && outOfRange != nullptr) *outOfRange = true;
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A whole number that fits an int, such as "42", "+7" or "-3".
inline std::optional<int> Whole(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.starts_with('+')) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Exactly `count` parts around one separator character, e.g. "640x480" or "10,20,30,40".
inline std::optional<std::vector<std::string_view>> Split(std::string_view text, char separator,
                                                          std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) return std::nullopt;
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    if (text.find(separator) != std::string_view::npos) return std::nullopt;
    parts.push_back(text);
    return parts;
}

// Numbers around one separator, each read by `read` (Whole or Decimal).
template <typename Number>
std::optional<std::vector<Number>> Several(std::string_view text, char separator, std::size_t count,
                                           std::optional<Number> (*read)(std::string_view)) {
    const auto parts = Split(text, separator, count);
    if (!parts) return std::nullopt;
    std::vector<Number> values;
    for (std::string_view part : *parts) {
        const std::optional<Number> value = read(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// Whole numbers around one separator, e.g. "640x480".
inline std::optional<std::vector<int>> Wholes(std::string_view text, char separator,
                                              std::size_t count) {
    return Several<int>(text, separator, count, Whole);
}

// Decimal numbers around one separator, e.g. "30,-5".
inline std::optional<std::vector<double>> Decimals(std::string_view text, char separator,
                                                   std::size_t count) {
    return Several<double>(text, separator, count,
                           [](std::string_view part) { return Decimal(part); });
}

// A size written as WxH.
inline std::optional<std::vector<int>> Size(std::string_view text) { return Wholes(text, 'x', 2); }

}  // namespace number_text
