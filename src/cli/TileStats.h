#pragma once

#include <string>

class Level;

namespace cli {

// Adds the tile layouts' figures to a stats report (text or JSON): after the
// level's length in the text, as fields before "problems" in the JSON.
void AddTileFigures(std::string& report, const Level& level, bool json);

}  // namespace cli
