#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Status.h"

// File names are UTF-8 throughout the program.

bool FileExists(const std::string& fileName);

// Reads at most maxBytes bytes from the start of the file. A file that cannot
// be opened or read (missing, a folder, no permission) gives the reason.
Status ReadFileBytes(const std::string& fileName, std::string& out, std::size_t maxBytes = std::size_t(-1));

// Writes the whole content or nothing: a temporary file beside the target is
// written, flushed and renamed over it, so a failed write leaves the old file
// whole. The failure carries the operating system's reason.
Status WriteFileAtomic(const std::string& fileName, std::string_view bytes);
