#pragma once

#include <string>
#include <string_view>

class Level;

namespace cli {

// A JSON string (UTF-8 as it is; quotes, backslashes and control characters escaped).
std::string JsonText(std::string_view s);

// Adds the tile layouts' figures to a stats report (text or JSON): after the
// level's length in the text, as fields before "problems" in the JSON.
void AddTileFigures(std::string& report, const Level& level, bool json);

}  // namespace cli
