#include "model/ExportBytes.h"

#include <algorithm>

#include "model/Level.h"

// These are the assembler exports' own bytes: each part's CodeData() is the
// one place that lays them out, and what a program on the machine reads is
// taken from it, so the two cannot drift apart.
namespace exportbytes {

namespace {

std::vector<std::uint8_t> Bytes(const std::string& bytes, std::size_t end) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(end));
}

}  // namespace

std::vector<std::uint8_t> Sprites(const SpriteSet& set) {
    const ExportData data = set.CodeData();
    return Bytes(data.bytes, data.bytes.size());
}

std::vector<std::uint8_t> Ribbons(const RibbonSet& set, std::size_t count, std::vector<std::size_t>* starts) {
    const ExportData data = set.CodeData();
    const std::size_t lines = std::min(count, data.lineEnds.size());
    if (starts) {
        // A line begins where the one before it ended.
        starts->assign(lines, 0);
        for (std::size_t i = 1; i < lines; ++i) (*starts)[i] = data.lineEnds[i - 1];
    }
    return Bytes(data.bytes, lines == 0 ? 0 : data.lineEnds[lines - 1]);
}

std::vector<std::uint8_t> LevelRows(const Level& level, std::array<std::size_t, 24>* pairs,
                                    std::array<std::size_t, 24>* starts) {
    const ExportData data = level.CodeData();
    // Each line is its pairs and the end marker.
    std::size_t start = 0;
    for (std::size_t r = 0; r < 24 && r < data.lineEnds.size(); ++r) {
        if (pairs) (*pairs)[r] = (data.lineEnds[r] - start - 1) / 2;
        if (starts) (*starts)[r] = start;
        start = data.lineEnds[r];
    }
    return Bytes(data.bytes, data.bytes.size());
}

}  // namespace exportbytes
