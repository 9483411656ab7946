#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Attribute.h"
#include "platform/Status.h"

// A game's moving character: W × H pixels in F frames, each frame with its
// pixels and its mask, drawn on the Spectrum by ANDing the mask into the
// screen and ORing the pixels. Unlike the 8 × 8 background sprites, a game
// sprite carries the colour it is drawn in.
struct GameSpriteFrame {
    // H lines of W/8 bytes each, top line first; bit 7 of a byte is its
    // leftmost pixel. pixels: set = ink. mask: set = the background shows.
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> mask;

    bool operator==(const GameSpriteFrame&) const = default;
};

struct GameSprite {
    static constexpr int kMaxWidth = 64;   // pixels, a multiple of 8
    static constexpr int kMaxHeight = 64;  // pixel lines
    static constexpr int kMaxFrames = 64;
    static constexpr std::size_t kMaxName = 32;  // bytes of UTF-8

    std::string name;
    int width = 16;
    int height = 16;
    std::uint8_t ink = 7;  // 0..7
    bool bright = false;
    std::vector<GameSpriteFrame> frames;

    // `count` frames of the given size, no ink anywhere and the mask all
    // background: an empty character.
    static GameSprite Blank(std::string name, int width, int height, int count = 1);

    int Columns() const { return width / 8; }
    std::size_t FrameBytes() const { return std::size_t(Columns()) * std::size_t(height); }
    bool Ink(int frame, int x, int y) const { return Bit(frames[std::size_t(frame)].pixels, x, y); }
    bool Clear(int frame, int x, int y) const { return Bit(frames[std::size_t(frame)].mask, x, y); }
    // The attribute it is drawn in: its ink on black paper.
    std::uint8_t Attribute() const { return attribute::Make(ink, 0, bright); }

    bool operator==(const GameSprite&) const = default;

private:
    bool Bit(const std::vector<std::uint8_t>& plane, int x, int y) const {
        return (plane[std::size_t(y * Columns() + x / 8)] >> (7 - x % 8)) & 1;
    }
};

// The document's game sprites, in the order the exports give them.
struct GameSpriteList {
    static constexpr std::size_t kMaxSprites = 256;
    std::vector<GameSprite> sprites;

    bool operator==(const GameSpriteList&) const = default;
};

namespace gamesprites {

// Whether the sprite can be kept and saved: its size, its frame count, its
// name (1 to kMaxName bytes, no control characters) and planes of its size.
// Says what is wrong, naming the sprite.
Status Check(const GameSprite& sprite);

// The game sprite file: "VGSP", a version byte (1), the sprite count (16-bit,
// little-endian), then each sprite: its name's length and bytes, its width,
// height and frame count, a colour byte (ink in bits 0–2, bright in bit 6),
// and each frame's pixels then its mask, W/8 × H bytes each. Nothing follows
// the last sprite.
constexpr std::string_view kSignature = "VGSP";
constexpr std::uint8_t kVersion = 1;

// The list must pass Check sprite by sprite.
std::string SaveToBytes(const GameSpriteList& list);
// All or nothing: `out` is replaced only when the whole file is read and
// every sprite is sound; otherwise the refusal says where and why.
Status LoadFromBytes(std::string_view bytes, GameSpriteList& out);
Status LoadFromFile(const std::string& fileName, GameSpriteList& out);
Status SaveToFile(const std::string& fileName, const GameSpriteList& list);

}  // namespace gamesprites
