#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/Changes.h"
#include "model/PictureGeometry.h"
#include "model/Ribbon.h"
#include "model/Sprite.h"
#include "platform/Status.h"

namespace filelimits {
class SetTally;
}

// All ribbons of the document with the sprites they draw from and the current
// ribbon. Its pictures (RibbonsPicture) are drawn from it: the ribbons one
// under the other in cells of 26 pixels, which is where SelectAt's points
// lie, and each ribbon small, in cells of 16, for the level to paste.
class RibbonSet {
public:
    // The set file counts ribbons in 16 bits.
    static constexpr std::size_t kMaxRibbons = 65535;
    static constexpr int kPitch = geometry::kBigCell;
    static constexpr int kSmallCell = geometry::kSmallCell;
    // The ribbons a level row can name, and so the ones with a small picture.
    static constexpr std::size_t kPastedRibbons = 256;

    RibbonSet();
    RibbonSet(const RibbonSet&) = delete;
    RibbonSet& operator=(const RibbonSet&) = delete;

    std::size_t Count() const { return ribbons.size(); }
    // True when currentRibbon names an existing ribbon.
    bool HasCurrentRibbon() const { return currentRibbon < ribbons.size(); }

    // A click at (x, y) of the ribbons picture: the ribbon of that line, its
    // cursor at that cell (at most its end); below the last ribbon, the
    // empty line after it.
    void SelectAt(std::uint32_t x, std::uint32_t y);
    // Inserts an empty ribbon before the current one. Refused (nothing
    // changes) when the set already holds kMaxRibbons: CanAddRibbon says so.
    Status AddRibbon();
    Status CanAddRibbon() const;
    // Deletes the current ribbon; nothing when it names no ribbon.
    void DeleteRibbon();
    // After the attribute of element `element` of ribbon `index` was set
    // directly: tells kElementColour (`blocks`: whether the block picture is
    // to show it now).
    void ElementChanged(std::size_t index, std::size_t element, bool blocks = true);
    // Puts the selected sprite at the cursor of the current ribbon, first
    // appending a ribbon when the empty row is current.
    Status AddSprite();
    void DeleteSprite();

    // Replaces every ribbon and tells kReplaced (the set part), then runs
    // `alsoDraw`. When anything throws (memory running out), the old
    // ribbons are back, and told, before the exception leaves.
    void ReplaceRibbons(std::vector<Ribbon> newRibbons, const std::function<void()>& alsoDraw = {});

    // Assembler export: one DEFB line per ribbon.
    std::string CodeText() const;
    // The export's bytes: each ribbon's (sprite, attribute) pairs and 255.
    ExportData CodeData() const;
    Status SaveCode(const std::string& fileName) const;

    SpriteSet spriteSet;
    std::vector<Ribbon> ribbons;
    std::uint32_t currentRibbon = 0;
    ChangeNotices notices;
    // The set file's length kept by the Level this set belongs to
    // (filelimits::SetFileBytes reads it); none for a set on its own.
    const filelimits::SetTally* tally = nullptr;
};
