/*
 * Works out where object markers stand, which one a pixel hits, which are in view and which
 * screens are over a limit, keeping no state between calls. PathEnd and MoveBy pair a kind's
 * properties with the object's values by index, up to the shorter list, and an object of an
 * unknown kind simply has no points. InView widens each marker by its PathEnd, and PlacedCopies
 * moves each copy through MoveBy.
 */
#include "view/ObjectMarkers.h"

#include <algorithm>

namespace markers {

namespace {

constexpr std::int32_t kRightmost = LevelObject::kMaxX;
// The lowest top a whole marker can have on the level's 192 lines.
constexpr std::int32_t kLowest = LevelObject::kMaxY + 1 - kSide;

}  // namespace

Pixel Place(std::int32_t x, std::int32_t y, bool toCells) {
    if (toCells) {
        // Cells from the level's origin: a negative position belongs to the
        // cell left of (or above) zero and is clamped below.
        x = x >= 0 ? x / kSide * kSide : -kSide;
        y = y >= 0 ? y / kSide * kSide : -kSide;
    }
    return {std::clamp(x, 0, kRightmost), std::clamp(y, 0, kLowest)};
}

int HitTest(const LevelObjects& list, std::int32_t x, std::int32_t y) {
    for (std::size_t i = list.objects.size(); i-- > 0;) {
        const LevelObject& o = list.objects[i];
        if (x >= o.x && x < o.x + kSide && y >= o.y && y < o.y + kSide) return int(i);
    }
    return -1;
}

std::optional<Pixel> PathEnd(const ObjectKinds& kinds, const LevelObject& object) {
    if (object.kind >= kinds.kinds.size()) return std::nullopt;
    const ObjectKind& kind = kinds.kinds[object.kind];
    for (std::size_t i = 0; i < kind.properties.size() && i < object.values.size(); ++i)
        if (kind.properties[i].type == PropertyType::kPoint) return Pixel{object.values[i].number, object.values[i].y};
    return std::nullopt;
}

std::vector<std::size_t> InView(const ObjectKinds& kinds, const LevelObjects& list, std::int64_t left,
                                std::int64_t width) {
    std::vector<std::size_t> shown;
    const std::int64_t right = left + width;
    for (std::size_t i = 0; i < list.objects.size(); ++i) {
        const LevelObject& o = list.objects[i];
        // Widened to 64 bits before the side is added, so the sum can't overflow. A marker at 100
        // with its path's end at 20 spans [20, 108).
        std::int64_t from = o.x, to = std::int64_t(o.x) + kSide;
        if (const auto end = PathEnd(kinds, o)) {
            from = std::min<std::int64_t>(from, end->x);
            to = std::max<std::int64_t>(to, std::int64_t(end->x) + kSide);
        }
        if (to > left && from < right) shown.push_back(i);
    }
    return shown;
}

bool MoveBy(const ObjectKinds& kinds, LevelObject& object, std::int32_t dx, std::int32_t dy) {
    dx = std::clamp(dx, -object.x, kRightmost - object.x);
    // An object already below kLowest gets an upper bound of 0: it can't go lower, but a purely
    // sideways move doesn't pull it up either.
    dy = std::clamp(dy, -object.y, std::max(kLowest - object.y, 0));
    if (dx == 0 && dy == 0) return false;
    object.x += dx;
    object.y += dy;
    if (object.kind < kinds.kinds.size()) {
        const ObjectKind& kind = kinds.kinds[object.kind];
        for (std::size_t i = 0; i < kind.properties.size() && i < object.values.size(); ++i) {
            if (kind.properties[i].type != PropertyType::kPoint) continue;
            PropertyValue& v = object.values[i];
            // Points take the step as already cut for the marker, then are clamped on their own:
            // with the marker at 10, a point at 4 and dx -8, they end at 2 and 0, and the path is
            // shortened.
            v.number = std::clamp(v.number + dx, 0, kRightmost);
            v.y = std::clamp(v.y + dy, 0, LevelObject::kMaxY);
        }
    }
    return true;
}

std::vector<LevelObject> PlacedCopies(const ObjectKinds& kinds, const std::vector<LevelObject>& copied, Pixel to) {
    if (copied.empty()) return {};
    std::int32_t left = copied[0].x, top = copied[0].y;
    for (const LevelObject& o : copied) {
        left = std::min(left, o.x);
        top = std::min(top, o.y);
    }
    std::vector<LevelObject> placed = copied;
    // Each copy is clamped separately, so copies that meet an edge can lose their spacing.
    for (LevelObject& o : placed) MoveBy(kinds, o, to.x - left, to.y - top);
    return placed;
}

std::vector<bool> ScreensOverLimit(const ObjectKinds& kinds, const LevelObjects& list, std::size_t screens) {
    const std::size_t count = std::max(screens, objects::ScreensHeld(list));
    std::vector<bool> over(count, false);
    const auto by = objects::ByScreen(list, count);
    std::vector<std::size_t> perKind(kinds.kinds.size());
    for (std::size_t s = 0; s < count; ++s) {
        // A limit of zero or less means no limit. Once the total is over, the counts by kind can't
        // change the answer.
        if (kinds.perScreenLimit > 0 && by[s].size() > std::size_t(kinds.perScreenLimit)) {
            over[s] = true;
            continue;
        }
        std::ranges::fill(perKind, 0);
        for (std::size_t i : by[s]) {
            const std::uint8_t k = list.objects[i].kind;
            // Objects of an unknown kind count towards the total only. The count goes up only for
            // kinds with a limit, so with a limit of 2 the third object marks the screen.
            if (k < perKind.size() && kinds.kinds[k].perScreenLimit > 0 &&
                ++perKind[k] > std::size_t(kinds.kinds[k].perScreenLimit))
                over[s] = true;
        }
    }
    return over;
}

TColor KindColour(std::size_t kind) {
    // Eight bright hues, neighbours far apart, that show on dark and light tiles.
    static constexpr TColor kHues[] = {
        MakeColor(255, 80, 80),  MakeColor(80, 220, 255), MakeColor(255, 220, 40), MakeColor(120, 255, 120),
        MakeColor(255, 120, 255), MakeColor(255, 160, 60), MakeColor(160, 140, 255), MakeColor(200, 255, 60),
    };
    // The hues repeat after eight, so kind 8 looks like kind 0.
    return kHues[kind % std::size(kHues)];
}

}  // namespace markers
