#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Status.h"

// Loads a picture file into a bitmap at its own size. Raster formats (BMP,
// JPEG, ICO, PNG, GIF, TIFF, WebP, ...) and Windows metafiles (WMF, EMF) are
// read; the format follows the content where the extension is wrong.
// Transparent pictures come back with Transparent() set and alpha in the
// pixels. On failure `out` is untouched and the message says why.
Status LoadPicture(const std::string& fileName, TBitmap& out);
Status LoadPictureFromData(std::string_view data, TBitmap& out);

// The w x h picture that stretching the whole file's picture onto w x h
// (nearest neighbour, as TCanvas::StretchDraw) gives, read straight from the
// decoded image: a photograph of millions of pixels is never copied for the
// few that a sprite takes. Transparent() as LoadPicture would set it for
// those pixels; the alpha stays in them.
Status LoadPictureSampled(const std::string& fileName, int w, int h, TBitmap& out);

// Filename patterns of every readable format, such as "*.bmp", for dialogs.
std::vector<std::string> PictureFilePatterns();
