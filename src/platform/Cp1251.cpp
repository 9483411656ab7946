/*
 * Handles text that needs no conversion, checking every byte before the output is touched.
 */
#include "platform/Cp1251.h"

#include <algorithm>

namespace {

bool Ascii(std::string_view text) {
    // Without the cast, a signed char above 0x7F would be negative and pass.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool AsciiCp1251ToUtf8(std::string_view cp1251, std::string& out) {
    if (!Ascii(cp1251)) return false;
    out.assign(cp1251);
    return true;
}

bool AsciiUtf8ToCp1251(std::string_view utf8, std::string& out) {
    if (!Ascii(utf8) || utf8.find('\0') != std::string_view::npos) return false;
    out.assign(utf8);
    return true;
}
