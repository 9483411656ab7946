#pragma once

#include <string_view>

// Qt's BMP, JPEG and GIF readers fill in what a cut-off file lacks (black,
// grey or transparent) and report success; this spots such files from their
// own headers. Formats it does not know are never called truncated.
bool RasterLooksTruncated(std::string_view data);
