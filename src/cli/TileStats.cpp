/*
 * Works out the tile layout figures of a level and splices them into a stats report that has
 * already been written. ComputeFigures supplies sizes and refusal texts, the small helpers turn
 * each pair into words or JSON values, and AddTileFigures finds the place by searching the
 * report's text. The insertion therefore depends on the wording and indentation of the report it
 * is given.
 */
#include "cli/TileStats.h"
#include "cli/CliCatalogue.h"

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
std::string Bytes(std::size_t bytes) { return Shown(Text::Count(bytes, nouns::kBytes)); }

// A non-empty refusal wins over the byte count. Otherwise what is a catalogue string with %1 for
// the size, or null for the bare size.
std::string BytesOrWhy(std::size_t bytes, const Text& refused, const char* what) {
    if (!refused.empty()) return Fill(CliTr("cli", "не помещается: %1"), Shown(refused));
    return what ? Fill(CliTr("cli", what), Bytes(bytes)) : Bytes(bytes);
}

// The number is left unquoted, and null keeps a refused layout distinct from one of zero bytes.
std::string JsonBytes(std::size_t bytes, const Text& refused) {
    return refused.empty() ? std::to_string(bytes) : "null";
}

std::string JsonWhy(const Text& refused) { return refused.empty() ? "null" : JsonText(Shown(refused)); }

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
        // The key is matched with its two-space indent. The new fields end in a comma and a
        // newline, so they can stand directly before it.
        const std::size_t at = report.find("  \"problems\"");
        report.insert(at == std::string::npos ? report.size() : at, fields);
        return;
    }
    const std::string lines =
        Fill(CliTr("cli", "Тайлов (пар «спрайт, атрибут» с пустой клеткой): %1, экранов: %2; набор тайлов %3"), n(f.tiles),
             n(f.screens), Bytes(f.tilesetBytes)) +
        "\n" +
        Fill(CliTr("cli", "Карта тайлов: %1; в блоках 2 × 2 (%2) %3; по экранам в ZX0 %4"),
             BytesOrWhy(f.mapBytes, f.mapRefused, nullptr), Shown(Text::Count(f.metatiles, nouns::kBlocks)),
             BytesOrWhy(f.metatileBytes, f.metatileRefused, VT_MARK("cli", "%1 с таблицей блоков")),
             BytesOrWhy(f.mapZx0Bytes, f.mapZx0Refused, VT_MARK("cli", "%1 с таблицей смещений"))) +
        "\n";
    // After the level's length, the last line the stats give before their problems.
    const std::string lengthLine = CliTr("cli", "Длина уровня: %1, экранов: %2");
    // Searches for the translated line only up to its first number, "Длина уровня: " when
    // untranslated. The catalogue string must stay identical to the one the report was built with,
    // or the line is not found.
    const std::size_t length = report.find(lengthLine.substr(0, lengthLine.find("%1")));
    const std::size_t at = length == std::string::npos ? std::string::npos : report.find('\n', length);
    // Inserts just past that line's newline; if the line or its newline is not found, the figures
    // go at the top of the report.
    report.insert(at == std::string::npos ? 0 : at + 1, lines);
}

}  // namespace cli
