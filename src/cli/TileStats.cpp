#include "cli/TileStats.h"

#include <cstdio>

#include "model/RussianNumbers.h"
#include "model/TileMap.h"

namespace cli {

std::string JsonText(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

namespace {

// A layout's bytes, or why export map refuses it.
std::string BytesOrWhy(std::size_t bytes, const std::string& refused, const std::string& what) {
    if (!refused.empty()) return "не помещается: " + refused;
    return CountOf(bytes, nouns::kBytes) + what;
}

std::string JsonBytes(std::size_t bytes, const std::string& refused) {
    return refused.empty() ? std::to_string(bytes) : "null";
}

std::string JsonWhy(const std::string& refused) { return refused.empty() ? "null" : JsonText(refused); }

}  // namespace

void AddTileFigures(std::string& report, const Level& level, bool json) {
    const tiles::Figures f = tiles::ComputeFigures(level);
    const auto n = [](std::size_t v) { return std::to_string(v); };
    if (json) {
        // A layout export map refuses has no bytes (null) and says why.
        const std::string fields =
            "  \"tiles\": " + n(f.tiles) + ",\n  \"tile_screens\": " + n(f.screens) +
            ",\n  \"tileset_bytes\": " + n(f.tilesetBytes) + ",\n  \"tile_map_bytes\": " +
            JsonBytes(f.mapBytes, f.mapRefused) + ",\n  \"tile_map_refused\": " + JsonWhy(f.mapRefused) +
            ",\n  \"metatiles\": " + n(f.metatiles) + ",\n  \"metatile_map_bytes\": " +
            JsonBytes(f.metatileBytes, f.metatileRefused) + ",\n  \"metatile_map_refused\": " +
            JsonWhy(f.metatileRefused) + ",\n  \"tile_map_zx0_bytes\": " + JsonBytes(f.mapZx0Bytes, f.mapZx0Refused) +
            ",\n  \"tile_map_zx0_refused\": " + JsonWhy(f.mapZx0Refused) + ",\n";
        const std::size_t at = report.find("  \"problems\"");
        report.insert(at == std::string::npos ? report.size() : at, fields);
        return;
    }
    const std::string lines = "Тайлов (пар «спрайт, атрибут» с пустой клеткой): " + n(f.tiles) +
                              ", экранов: " + n(f.screens) + "; набор тайлов " + CountOf(f.tilesetBytes, nouns::kBytes) +
                              "\nКарта тайлов: " + BytesOrWhy(f.mapBytes, f.mapRefused, "") + "; в блоках 2 × 2 (" +
                              CountOf(f.metatiles, nouns::kBlocks) + ") " +
                              BytesOrWhy(f.metatileBytes, f.metatileRefused, " с таблицей блоков") +
                              "; по экранам в ZX0 " +
                              BytesOrWhy(f.mapZx0Bytes, f.mapZx0Refused, " с таблицей смещений") + "\n";
    const std::size_t length = report.find("Длина уровня:");
    const std::size_t at = length == std::string::npos ? std::string::npos : report.find('\n', length);
    report.insert(at == std::string::npos ? 0 : at + 1, lines);
}

}  // namespace cli
