#pragma once
// The level both ZX0 benchmarks compress: sixteen ribbons of sixteen sprites;
// each row runs `screens` screens of them, picked at random in runs of one to
// four, as a designer repeats scenery.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "model/Level.h"
#include "model/Ribbon.h"

inline std::unique_ptr<Level> SceneryLevel(int screens) {
    auto level = std::make_unique<Level>();
    std::mt19937 rng(1);
    for (int s = 0; s < 256; ++s)
        for (int y = 0; y < 8; ++y)
            level->ribbonSet.spriteSet.sprites[std::size_t(s)].rows[std::size_t(y)] =
                (s % 5 == 0) ? 0 : std::uint8_t(rng() % 4 == 0 ? rng() : (0x81u << (y % 4)));
    std::vector<Ribbon> ribbons(16);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            ribbons[std::size_t(i)].AppendSprite(std::uint8_t((i * 16 + j * 3) % 256), std::uint8_t(0x38 + (i % 7)));
    level->ribbonSet.ReplaceRibbons(ribbons);
    const int perRow = screens * 32 / 16;
    for (auto& row : level->rows) {
        while (int(row.size()) < perRow) {
            const auto ribbon = std::uint8_t(rng() % 16);
            for (unsigned n = 1 + rng() % 4; n > 0 && int(row.size()) < perRow; --n) row.push_back(ribbon);
        }
    }
    return level;
}
