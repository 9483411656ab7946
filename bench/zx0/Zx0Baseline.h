#pragma once

// The previous ZX0 compressor, kept to measure against (see Zx0Baseline.cpp).
#include <cstdint>
#include <span>
#include <vector>

#include "codec/Zx0.h"

namespace zx0baseline {

Status Compress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);

}  // namespace zx0baseline
