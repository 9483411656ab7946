/*
 * Changes an 8 x 8 sprite held as eight row bytes and turns it to and from a line of assembler
 * data. The transforms return new rows and leave the caller's alone. The left-right mirror, the
 * turn and the shift go pixel by pixel from the source into a cleared result. Reading a line back
 * drops the comment and the directive, then takes exactly eight comma-separated numbers.
 */
#include "model/SpriteTools.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "model/AsmText.h"

namespace spritetools {

// x and y must both be 0..7, as neither is checked; x = 2 tests the mask 0x20.
bool Pixel(const Rows& r, int x, int y) { return (r[std::size_t(y)] & (0x80 >> x)) != 0; }

Rows WithPixel(Rows r, int x, int y, bool ink) {
    auto& row = r[std::size_t(y)];
    const auto bit = std::uint8_t(0x80 >> x);
    row = ink ? std::uint8_t(row | bit) : std::uint8_t(row & ~bit);
    return r;
}

Rows Inverted(const Rows& r) {
    Rows out;
    for (std::size_t y = 0; y < 8; ++y) out[y] = std::uint8_t(~r[y]);
    return out;
}

Rows FlippedHorizontally(const Rows& r) {
    Rows out{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) out = WithPixel(out, 7 - x, y, Pixel(r, x, y));
    return out;
}

Rows FlippedVertically(const Rows& r) {
    Rows out;
    for (std::size_t y = 0; y < 8; ++y) out[y] = r[7 - y];
    return out;
}

Rows RotatedClockwise(const Rows& r) {
    // The left column, read bottom to top, becomes the top row.
    Rows out{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) out = WithPixel(out, x, y, Pixel(r, y, 7 - x));
    return out;
}

// Adding 8 before the remainder keeps it from going negative: x = 0 with dx = -1 lands in column
// 7, and x = 7 with dx = 1 in column 0.
Rows Shifted(const Rows& r, int dx, int dy) {
    Rows out{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) out = WithPixel(out, (x + dx + 8) % 8, (y + dy + 8) % 8, Pixel(r, x, y));
    return out;
}

std::string DefbLine(const Rows& r, int index) {
    std::string out = asmtext::kDefb;
    for (std::size_t y = 0; y < 7; ++y) asmtext::AppendNumberComma(out, r[y]);
    asmtext::AppendNumber(out, r[7]);
    out += "\t;";
    asmtext::AppendNumber(out, unsigned(index));
    return out;
}

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// `word` must be in capitals, since only `s` is raised. The word has to end at a space or at the
// end of the text, so "DB1" does not count as DB.
bool StartsWithWord(std::string_view s, std::string_view word) {
    if (s.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return s.size() == word.size() || std::isspace(static_cast<unsigned char>(s[word.size()]));
}

std::optional<unsigned> ParseNumber(std::string_view t) {
    int base = 10;
    if (t.starts_with('$') || t.starts_with('#')) {
        base = 16;
        t.remove_prefix(1);
    } else if (t.starts_with("0x") || t.starts_with("0X")) {
        base = 16;
        t.remove_prefix(2);
    } else if (t.starts_with('%')) {
        // The sign has picked the base by now, and from_chars knows none of these signs, so each
        // branch strips its own: "%101" leaves "101" in base 2, "0FFh" leaves "0FF" in base 16.
        base = 2;
        t.remove_prefix(1);
    } else if (t.size() > 1 && (t.back() == 'h' || t.back() == 'H')) {
        base = 16;
        t.remove_suffix(1);
    }
    if (t.empty()) return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, base);
    // Stopping short of the end refuses "12x"; 256 is refused because it does not fit a row byte.
    if (ec != std::errc() || end != t.data() + t.size() || value > 255) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Rows> ParseDefbLine(std::string_view text) {
    if (const auto semicolon = text.find(';'); semicolon != std::string_view::npos) text = text.substr(0, semicolon);
    text = Trim(text);
    for (std::string_view directive : {"DEFB", "DB", ".DB", ".BYTE", "BYTE"}) {
        if (StartsWithWord(text, directive)) {
            text = Trim(text.substr(directive.size()));
            break;
        }
    }
    Rows out{};
    std::size_t count = 0;
    while (true) {
        const auto comma = text.find(',');
        const auto item = Trim(text.substr(0, comma));
        const auto value = ParseNumber(item);
        // Testing the count before the write keeps a ninth number out of the array. A trailing
        // comma leaves an empty item, which ParseNumber refuses.
        if (!value || count == 8) return std::nullopt;
        out[count++] = std::uint8_t(*value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (count != 8) return std::nullopt;
    return out;
}

}  // namespace spritetools
