/*
 * Computes the tile figures of a level and splices them into a report that Text or Json has
 * already finished. The place is found by searching for wording those two functions write, so the
 * strings here and there have to change together.
 */
#include "cli/TileStats.h"

#include "model/RussianNumbers.h"
#include "model/TileMap.h"

namespace cli {

void AddTileFigures(std::string& report, const Level& level, bool json) {
    const tiles::Figures f = tiles::ComputeFigures(level);
    const auto n = [](std::size_t v) { return std::to_string(v); };
    if (json) {
        const std::string fields =
            "  \"tiles\": " + n(f.tiles) + ",\n  \"tile_screens\": " + n(f.screens) +
            ",\n  \"tileset_bytes\": " + n(f.tilesetBytes) + ",\n  \"tile_map_bytes\": " + n(f.mapBytes) +
            ",\n  \"metatiles\": " + n(f.metatiles) + ",\n  \"metatile_map_bytes\": " + n(f.metatileBytes) +
            ",\n  \"tile_map_zx0_bytes\": " + n(f.mapZx0Bytes) + ",\n";
        // The fields end in a comma, so they must stand before another field, and "problems" is
        // the one that is always there.
        const std::size_t at = report.find("  \"problems\"");
        report.insert(at == std::string::npos ? report.size() : at, fields);
        return;
    }
    const std::string lines = "Тайлов (пар «спрайт, атрибут» с пустой клеткой): " + n(f.tiles) +
                              ", экранов: " + n(f.screens) + "; набор тайлов " + CountOf(f.tilesetBytes, nouns::kBytes) +
                              "\nКарта тайлов: " + CountOf(f.mapBytes, nouns::kBytes) + "; в блоках 2 × 2 (" +
                              CountOf(f.metatiles, nouns::kBlocks) + ") " + CountOf(f.metatileBytes, nouns::kBytes) +
                              " с таблицей блоков; по экранам в ZX0 " + CountOf(f.mapZx0Bytes, nouns::kBytes) +
                              " с таблицей смещений\n";
    // Finds the length line and then its line break, so the new lines start right below it. If
    // either is missing they go to the top of the report.
    const std::size_t length = report.find("Длина уровня:");
    const std::size_t at = length == std::string::npos ? std::string::npos : report.find('\n', length);
    report.insert(at == std::string::npos ? 0 : at + 1, lines);
}

}  // namespace cli
