#pragma once

#include <string_view>

#include "platform/MetafileSvg.h"

// A header record (type 1) carrying the " EMF" signature.
bool LooksLikeEmf(std::string_view data);
MetafileResult EmfToSvg(std::string_view data, const MetafileLimits& limits, MetafileSvg& out);
