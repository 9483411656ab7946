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

// Plain ASCII is the same text in both encodings, so it needs no converter:
// most names are plain ASCII, and a program that converts nothing else never
// loads one. Each copies the text to `out` and returns true when every byte
// is below 0x80, and returns false, leaving `out` alone, otherwise. NUL is
// never encoded (the set file cannot hold it), so the encoding side refuses
// it here and leaves it to the converter's refusal with words.
bool AsciiCp1251ToUtf8(std::string_view cp1251, std::string& out);
bool AsciiUtf8ToCp1251(std::string_view utf8, std::string& out);
