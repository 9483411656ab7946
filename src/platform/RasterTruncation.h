#pragma once

#include <string_view>

// Qt's BMP, JPEG, GIF and TGA readers fill in what a cut-off file lacks
// (black, grey, paper or transparent) and report success; this spots such
// files from their own structure. Formats it does not know are never called
// truncated.
bool RasterLooksTruncated(std::string_view data);

// A TGA 2.0 file ends with this signature; TGA has no other, and its first
// bytes can read as an icon directory.
bool HasTgaFooter(std::string_view data);
