#pragma once

#include <string>

#include "platform/Bitmap.h"
#include "platform/Status.h"

// PNG bytes of a bitmap with every pixel enlarged to scale x scale (1..16).
// Refused, with words and before any pixel is drawn, when the enlarged
// picture would pass TBitmap's pixel limit or PNG's limit of 1000000 pixels
// a side.
Status EncodePng(const TBitmap& bitmap, int scale, std::string& out);
