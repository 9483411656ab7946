#include "model/DocumentData.h"

std::array<std::uint8_t, DocumentData::kSprites> SpriteFileAttributes(const std::vector<Ribbon>& ribbons) {
    std::array<std::uint8_t, DocumentData::kSprites> attributes;
    attributes.fill(attribute::kDefault);
    // Each write replaces the one before: if ribbon 0 gives sprite 5 attribute 7 and ribbon 2
    // later gives it 66, 66 stays.
    for (const Ribbon& r : ribbons)
        for (const RibSprite& e : r.sprites) attributes[e.spriteIndex] = e.attribute;
    return attributes;
}

std::string DocumentDifference(const DocumentData& a, const DocumentData& b) {
    std::string out;
    const auto check = [&out](bool same, const char* name) {
        if (!same) out += std::string(out.empty() ? "" : ", ") + name;
    };
    check(a.spriteRows == b.spriteRows, "sprite rows");
    check(a.selectedSprite == b.selectedSprite && a.selectionShown == b.selectionShown, "selected sprite");
    check(a.ribbons == b.ribbons, "ribbons");
    check(a.currentRibbon == b.currentRibbon, "current ribbon");
    check(a.blocks == b.blocks, "blocks");
    check(a.currentBlock == b.currentBlock, "current block");
    check(a.rows == b.rows, "level rows");
    check(a.cursorRow == b.cursorRow && a.cursorPos == b.cursorPos, "level cursor");
    check(a.gameSprites == b.gameSprites, "game sprites");
    check(a.currentGameSprite == b.currentGameSprite && a.currentFrame == b.currentFrame, "current game sprite");
    check(a.objectKinds == b.objectKinds, "object kinds");
    check(a.objects == b.objects, "objects");
    check(a.currentObject == b.currentObject, "current object");
    return out;
}

namespace {

// Up to this many changed sprites and element colours are redrawn cell by
// cell; more are drawn anew with everything else.
constexpr std::size_t kMaxCells = 64;

// The cells in which `to` differs from `from` when the two differ only in
// sprites' rows and elements' attributes; false when they differ in more (an
// element's sprite, a ribbon's length or cursor) or in too many.
bool CellChanges(const DocumentData& from, const DocumentData& to, std::vector<Change>& out) {
    if (!from.spriteRows.SameObject(to.spriteRows))
        for (std::size_t i = 0; i < DocumentData::kSprites; ++i)
            if ((*from.spriteRows)[i] != (*to.spriteRows)[i]) {
                if (out.size() == kMaxCells) return false;
                out.push_back(Change::Of(Change::What::kSpriteRows, i));
            }
    if (from.ribbons.SameObject(to.ribbons)) return true;
    const std::vector<Ribbon>& a = *from.ribbons;
    const std::vector<Ribbon>& b = *to.ribbons;
    if (a.size() != b.size()) return false;
    for (std::size_t r = 0; r < a.size(); ++r) {
        if (a[r].cursor != b[r].cursor || a[r].Size() != b[r].Size()) return false;
        for (std::size_t e = 0; e < a[r].Size(); ++e) {
            if (a[r].sprites[e].spriteIndex != b[r].sprites[e].spriteIndex) return false;
            if (a[r].sprites[e].attribute == b[r].sprites[e].attribute) continue;
            if (out.size() == kMaxCells) return false;
            out.push_back(Change::Of(Change::What::kElementColour, r, e));
        }
    }
    return true;
}

}  // namespace

namespace {

// Which optional parts differ between the two values.
unsigned OptionalDifferences(const DocumentData& a, const DocumentData& b) {
    unsigned parts = 0;
    if (a.gameSprites != b.gameSprites || a.currentGameSprite != b.currentGameSprite || a.currentFrame != b.currentFrame)
        parts |= part::kGameSprites;
    if (a.objectKinds != b.objectKinds || a.objects != b.objects || a.currentObject != b.currentObject)
        parts |= part::kObjects;
    return parts;
}

// `to` with its optional parts taken from `from`.
DocumentData WithOptionalOf(const DocumentData& to, const DocumentData& from) {
    DocumentData d = to;
    d.gameSprites = from.gameSprites;
    d.currentGameSprite = from.currentGameSprite;
    d.currentFrame = from.currentFrame;
    d.objectKinds = from.objectKinds;
    d.objects = from.objects;
    d.currentObject = from.currentObject;
    return d;
}

std::vector<Change> RequiredChanges(const DocumentData& from, const DocumentData& to) {
    if (from == to) return {};
    // `to` with the members in question taken from `from`: equal to `from`
    // when nothing else differs, whatever members the value has.
    DocumentData rest = to;
    rest.spriteRows = from.spriteRows;
    rest.ribbons = from.ribbons;
    if (rest == from) {
        std::vector<Change> cells;
        if (CellChanges(from, to, cells)) return cells;
    }
    rest = to;
    rest.rows = from.rows;
    rest.cursorRow = from.cursorRow;
    rest.cursorPos = from.cursorPos;
    if (rest == from) return {Change::Replaced(part::kLevel)};
    return {Change::Replaced(part::kRequired)};
}

}  // namespace

std::vector<Change> DocumentChanges(const DocumentData& from, const DocumentData& to) {
    if (from == to) return {};
    const unsigned optional = OptionalDifferences(from, to);
    if (!optional) return RequiredChanges(from, to);
    std::vector<Change> changes = RequiredChanges(from, WithOptionalOf(to, from));
    changes.push_back(Change::Replaced(optional));
    return changes;
}
