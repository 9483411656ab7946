#pragma once

#include <cstddef>
#include <string_view>

// UTF-8 as the program checks it: no overlong forms, no surrogates, nothing
// past U+10FFFF.

// The length of the well-formed sequence at the start of `s`; 0 when there
// is none there (or `s` is empty).
std::size_t Utf8SequenceLength(std::string_view s);

bool ValidUtf8(std::string_view s);
