#pragma once

#include <charconv>
#include <cstdint>
#include <string>

// Pieces of the assembler exports: every line starts with a DEFB directive and
// ends with CR LF whatever the platform.
namespace asmtext {

inline constexpr char kDefb[] = "\tDEFB\t";
inline constexpr char kLineEnd[] = "\r\n";

inline void AppendNumber(std::string& out, unsigned value) {
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

// "value," as the exports separate their numbers.
inline void AppendNumberComma(std::string& out, unsigned value) {
    AppendNumber(out, value);
    out.push_back(',');
}

}  // namespace asmtext
