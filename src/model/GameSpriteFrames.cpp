/*
 * Makes changed copies of single frames and edits the strip of frames inside a sprite. The
 * transforms hand Remapped a rule that says where each new pixel comes from, and it applies that
 * rule to both planes through SetBit. The strip operations work on the sprite in place and make
 * all their checks before touching it, so a refusal changes nothing. Only they test the frame
 * number here; the transforms expect a valid one.
 */
#include "model/GameSpriteFrames.h"

#include <algorithm>

#include "platform/Text.h"

namespace gamesprites {

namespace {

// A new frame of the sprite's size whose every pixel (x, y) is taken, in both
// planes, from the pixel `from(x, y)` gives of frame `frame`.
template <typename From>
GameSpriteFrame Remapped(const GameSprite& s, int frame, From from) {
    GameSpriteFrame out{std::vector<std::uint8_t>(s.FrameBytes(), 0), std::vector<std::uint8_t>(s.FrameBytes(), 0)};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            // `from` maps backwards, from the new pixel to the old one, so each new pixel is
            // written exactly once and none is left as a hole.
            const auto [sx, sy] = from(x, y);
            SetBit(out, s.Columns(), x, y, false, s.Ink(frame, sx, sy));
            SetBit(out, s.Columns(), x, y, true, s.Clear(frame, sx, sy));
        }
    return out;
}

GameSpriteFrame Blank(const GameSprite& s) {
    return GameSpriteFrame{std::vector<std::uint8_t>(s.FrameBytes(), 0), std::vector<std::uint8_t>(s.FrameBytes(), 0xFF)};
}

bool InRange(const GameSprite& s, int frame) { return frame >= 0 && std::size_t(frame) < s.frames.size(); }

Status TooMany(const GameSprite& s) {
    return Status::Fail(Text(VT_TEXT("GameSpriteFrames", "В игровом спрайте «%1» уже %2 кадра: больше не бывает"),
                             s.name, GameSprite::kMaxFrames));
}

}  // namespace

void SetBit(GameSpriteFrame& frame, int columns, int x, int y, bool mask, bool on) {
    // The leftmost pixel is the top bit: with 2 columns, x 10 and y 2 give byte 5 and bit 0x20.
    // Nothing is checked, so (x, y) has to lie within the frame.
    std::uint8_t& b = (mask ? frame.mask : frame.pixels)[std::size_t(y * columns + x / 8)];
    const std::uint8_t bit = std::uint8_t(0x80 >> (x % 8));
    b = std::uint8_t(on ? b | bit : b & ~bit);
}

GameSpriteFrame Mirrored(const GameSprite& s, int frame) {
    return Remapped(s, frame, [&](int x, int y) { return std::pair{s.width - 1 - x, y}; });
}

GameSpriteFrame Flipped(const GameSprite& s, int frame) {
    return Remapped(s, frame, [&](int x, int y) { return std::pair{x, s.height - 1 - y}; });
}

bool CanRotate(const GameSprite& s) { return s.width == s.height; }

GameSpriteFrame Rotated(const GameSprite& s, int frame) {
    // The mapping below uses x as a line and y as a column, which stays inside the frame only when
    // both sides are equal.
    if (!CanRotate(s)) return s.frames[std::size_t(frame)];
    // Clockwise: the new top line is the old left column read upwards.
    return Remapped(s, frame, [&](int x, int y) { return std::pair{y, s.height - 1 - x}; });
}

GameSpriteFrame Rolled(const GameSprite& s, int frame, int dx, int dy) {
    return Remapped(s, frame, [&](int x, int y) {
        // The remainder keeps the sign of dx, so the width is added before the outer one to avoid
        // a negative index. At width 16 and dx 1, x 0 reads 15; at dx -1, x 15 reads 0.
        return std::pair{(x - dx % s.width + s.width) % s.width, (y - dy % s.height + s.height) % s.height};
    });
}

GameSprite Resized(const GameSprite& s, int width, int height) {
    GameSprite out = GameSprite::Blank(s.name, width, height, int(s.frames.size()));
    out.ink = s.ink;
    out.bright = s.bright;
    // Only the area common to both sizes is copied: going from 16 to 24 wide, x 0 to 15 are copied
    // and 16 to 23 stay as Blank made them.
    for (std::size_t f = 0; f < s.frames.size(); ++f)
        for (int y = 0; y < std::min(height, s.height); ++y)
            for (int x = 0; x < std::min(width, s.width); ++x) {
                SetBit(out.frames[f], out.Columns(), x, y, false, s.Ink(int(f), x, y));
                SetBit(out.frames[f], out.Columns(), x, y, true, s.Clear(int(f), x, y));
            }
    return out;
}

Status DuplicateFrame(GameSprite& s, int frame) {
    if (!InRange(s, frame)) return Status::Fail(VT_TEXT("GameSpriteFrames", "Нет такого кадра"));
    if (s.frames.size() >= std::size_t(GameSprite::kMaxFrames)) return TooMany(s);
    const GameSpriteFrame copy = s.frames[std::size_t(frame)];
    s.frames.insert(s.frames.begin() + frame + 1, copy);
    return Status::Ok();
}

Status InsertBlankFrame(GameSprite& s, int frame) {
    // Here -1 is valid and puts the new frame first. The size is cast to int so that -1 is not
    // compared as a huge unsigned number.
    if (frame < -1 || frame >= int(s.frames.size())) return Status::Fail(VT_TEXT("GameSpriteFrames", "Нет такого кадра"));
    if (s.frames.size() >= std::size_t(GameSprite::kMaxFrames)) return TooMany(s);
    s.frames.insert(s.frames.begin() + frame + 1, Blank(s));
    return Status::Ok();
}

Status DeleteFrame(GameSprite& s, int frame) {
    if (!InRange(s, frame)) return Status::Fail(VT_TEXT("GameSpriteFrames", "Нет такого кадра"));
    // A strip never becomes empty through here; one that is already empty was refused above.
    if (s.frames.size() == 1)
        return Status::Fail(Text(VT_TEXT("GameSpriteFrames", "У игрового спрайта «%1» один кадр: его не удалить"), s.name));
    s.frames.erase(s.frames.begin() + frame);
    return Status::Ok();
}

bool MoveFrame(GameSprite& s, int frame, int by) {
    const int to = frame + by;
    if (!InRange(s, frame) || !InRange(s, to) || by == 0) return false;
    // The two frames trade places and those between them stay put, so a `by` of 2 is not the same
    // as two moves of 1.
    std::swap(s.frames[std::size_t(frame)], s.frames[std::size_t(to)]);
    return true;
}

std::string FreeName(const GameSpriteList& list, const std::string& stem) {
    // The first gap is taken: with "sprite" and "sprite3" in the list the result is "sprite2". The
    // loop ends because the list is finite and each try is a different name.
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? stem : stem + std::to_string(n);
        if (std::none_of(list.sprites.begin(), list.sprites.end(), [&](const GameSprite& s) { return s.name == name; }))
            return name;
    }
}

}  // namespace gamesprites
