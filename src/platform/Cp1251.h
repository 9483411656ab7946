#pragma once

#include <string>
#include <string_view>

// Conversion between UTF-8 (the program's text) and Windows-1251 bytes (block
// names in the set file).

std::string Cp1251ToUtf8(std::string_view cp1251);

// Returns false when the text holds characters that Windows-1251 cannot
// represent; `unrepresentable` then lists them (UTF-8, each once) and `out`
// is left alone.
bool Utf8ToCp1251(std::string_view utf8, std::string& out, std::string* unrepresentable = nullptr);
