#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "model/LevelObjects.h"
#include "model/Project.h"

class Level;

// The game's memory budget as the editor keeps it up to date: the bytes of
// every export the project names, compressed where the project compresses,
// against the project's [budget]. The same rows, in the same order and by
// the same export functions, as vantorel-cli stats --budget gives.
//
// It is worked out in two steps so that only the cheap one runs where the
// document lives: Exports takes each export's bytes (a walk over the
// document), and Measure, which may run on another thread, compresses them.
namespace budget {

struct Export {
    std::string name;  // "sprites", "ribbons", "level", "objects"
    std::string bytes;
    bool compress = false;
};

struct Row {
    std::string name;
    std::size_t plain = 0;
    std::size_t inGame = 0;  // compressed where the project compresses
    bool operator==(const Row&) const = default;
};

struct Figures {
    std::vector<Row> rows;
    std::size_t memory = 0;  // the project's [budget]
    std::size_t used = 0;    // every row's inGame
    long long Left() const { return (long long)memory - (long long)used; }
    bool Over() const { return used > memory; }
    bool operator==(const Figures&) const = default;
};

// The exports the project names, from the document. `objects`: the
// level's objects, when the project names their export (left out when
// null or when they cannot be exported, as the tool leaves them out).
std::vector<Export> Exports(const project::Project& project, const Level& level, const LevelObjects* objects);

// Compresses what the project compresses and adds it up. A stream whose
// bytes it compressed lately is not compressed again: an edit of one part
// costs the compression of that part only, and undoing it none.
class Measurer {
public:
    Figures Measure(const std::vector<Export>& exports, std::size_t memory);
    // How many streams were compressed so far (for the tests).
    std::size_t Compressions() const { return compressions_; }

private:
    static constexpr std::size_t kKeptPerName = 4;
    struct Known {
        std::string bytes;
        std::size_t compressed = 0;
    };
    std::map<std::string, std::list<Known>> known_;  // by export name, the latest first
    std::size_t compressions_ = 0;
};

}  // namespace budget
