/*
 * Gathers the document's exports as byte strings, then totals their sizes through a per-name cache
 * of compressed lengths, so measuring works from the gathered bytes without touching the level.
 */
#include "model/BudgetFigures.h"

#include <span>

#include "codec/Zx0.h"
#include "model/DocumentParts.h"
#include "model/Level.h"

namespace budget {

std::vector<Export> Exports(const project::Project& p, const Level& level, const LevelObjects* list) {
    std::vector<Export> out;
    // The index i picks both the project's export entry and the document part, so the two orders
    // must agree.
    for (std::size_t i = 0; i < project::kParts; ++i)
        if (p.exports[i].present)
            out.push_back({std::string(project::ExportKind(i)), PartEntry(part::AtIndex(i)).codeData(level).bytes,
                           p.exports[i].compress});
    if (list && p.objectsExport.present && !p.files[project::kObjectsFile].path.empty()) {
        Export e{"objects", {}, p.objectsExport.compress};
        std::vector<std::size_t> ends;
        if (objects::Export(p.objectKinds, *list, {p.objectsInCells, 0}, e.bytes, ends)) out.push_back(std::move(e));
    }
    return out;
}

Figures Measurer::Measure(const std::vector<Export>& exports, std::size_t memory) {
    Figures f;
    f.memory = memory;
    for (const Export& e : exports) {
        // Both sizes start as the plain size; an empty or uncompressed export keeps it.
        Row row{e.name, e.bytes.size(), e.bytes.size()};
        if (e.compress && !e.bytes.empty()) {
            std::list<Known>& known = known_[e.name];
            auto it = known.begin();
            while (it != known.end() && it->bytes != e.bytes) ++it;
            if (it == known.end()) {
                const auto* raw = reinterpret_cast<const std::uint8_t*>(e.bytes.data());
                known.push_front({e.bytes, zx0::Compress(std::span(raw, e.bytes.size())).size()});
                ++compressions_;
                // The newest entry is in front, so a fifth distinct stream under one name drops
                // the least recently used.
                if (known.size() > kKeptPerName) known.pop_back();
            } else {
                // Relinks the node without copying its bytes; either branch leaves the wanted
                // entry in front for the read below.
                known.splice(known.begin(), known, it);
            }
            row.inGame = known.front().compressed;
        }
        f.used += row.inGame;
        f.rows.push_back(std::move(row));
    }
    return f;
}

}  // namespace budget
