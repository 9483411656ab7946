#pragma once

#include <string_view>

#include "platform/MetafileSvg.h"

// Placeable (Aldus) header or a plain metafile header.
bool LooksLikeWmf(std::string_view data);
MetafileResult WmfToSvg(std::string_view data, const MetafileLimits& limits, MetafileSvg& out);
