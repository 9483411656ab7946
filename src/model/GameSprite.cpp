/*
 * Makes blank game sprites, checks them, and moves lists of them to and from their binary file.
 * CheckShape holds the limits that saving and loading share: Check adds the plane sizes for
 * sprites in memory, while LoadFromBytes calls it before the frames exist. SaveToBytes checks
 * nothing itself, so SaveToFile runs Check on each sprite and bounds the list first. Loading
 * builds a separate list and hands it over as its last step, which leaves the caller's list as it
 * was after a refusal.
 */
#include "model/GameSprite.h"

#include <algorithm>
#include <new>

#include "model/ByteIO.h"
#include "model/FileShape.h"
#include "platform/FileIO.h"

// The size is stored before FrameBytes is asked, since that computes from the sprite's own fields:
// 16 × 16 gives 2 × 16 = 32 bytes a plane. A negative count is taken as 0, and a sprite without
// frames does not pass Check.
GameSprite GameSprite::Blank(std::string name, int width, int height, int count) {
    GameSprite s;
    s.name = std::move(name);
    s.width = width;
    s.height = height;
    const std::size_t bytes = s.FrameBytes();
    s.frames.assign(std::size_t(std::max(count, 0)),
                    GameSpriteFrame{std::vector<std::uint8_t>(bytes, 0), std::vector<std::uint8_t>(bytes, 0xFF)});
    return s;
}

namespace gamesprites {

namespace {

// The largest file a full list could make, with its headers.
constexpr std::size_t kMaxFileBytes =
    GameSpriteList::kMaxSprites *
        (1 + GameSprite::kMaxName + 4 +
         std::size_t(GameSprite::kMaxFrames) * 2 * (GameSprite::kMaxWidth / 8) * GameSprite::kMaxHeight) +
    7;

// Length is counted in bytes, so a Cyrillic letter in UTF-8 uses two of the 32. The cast matters
// where char is signed: bytes of 0x80 and up would be negative there, fall below 0x20 and get
// every non-ASCII name refused.
bool NameIsSound(const std::string& name) {
    if (name.empty() || name.size() > GameSprite::kMaxName) return false;
    return std::ranges::none_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

Status Damaged(std::size_t index, Text why) {
    return Status::Fail(Text(VT_TEXT("GameSprite", "Игровые спрайты не загружены: спрайт %1 — %2. Документ не изменён"),
                             index, std::move(why)));
}

// Everything Check asks but the planes, for a sprite of `frameCount` frames.
Status CheckShape(const GameSprite& s, std::size_t frameCount) {
    // The frame count is a parameter rather than s.frames.size() because the loader knows it from
    // the file before it has made a single frame.
    if (!NameIsSound(s.name))
        return Status::Fail(Text(VT_TEXT("GameSprite", "Имя игрового спрайта «%1» не годится: нужно от 1 до %2 байт "
                                                       "без управляющих знаков"),
                                 s.name, GameSprite::kMaxName));
    // Columns divides by 8 and drops the remainder, so a width of 12 would give one byte a line
    // and leave pixels 8 to 11 without storage.
    if (s.width < 8 || s.width > GameSprite::kMaxWidth || s.width % 8 != 0)
        return Status::Fail(Text(VT_TEXT("GameSprite", "Игровой спрайт «%1»: ширина %2 — нужно 8, 16, … %3 точки"),
                                 s.name, s.width, GameSprite::kMaxWidth));
    if (s.height < 1 || s.height > GameSprite::kMaxHeight)
        return Status::Fail(Text(VT_TEXT("GameSprite", "Игровой спрайт «%1»: высота %2 — нужно от 1 до %3 строк"),
                                 s.name, s.height, GameSprite::kMaxHeight));
    if (frameCount == 0 || frameCount > std::size_t(GameSprite::kMaxFrames))
        return Status::Fail(Text(VT_TEXT("GameSprite", "Игровой спрайт «%1»: %2 кадров — нужно от 1 до %3"), s.name,
                                 frameCount, GameSprite::kMaxFrames));
    if (s.ink > 7)
        return Status::Fail(Text(VT_TEXT("GameSprite", "Игровой спрайт «%1»: цвет %2 — нужно от 0 до 7"), s.name, s.ink));
    return Status::Ok();
}

}  // namespace

Status Check(const GameSprite& s) {
    // The shape goes first: once width and height are known to be in range, FrameBytes is a size
    // worth comparing the planes with.
    if (Status st = CheckShape(s, s.frames.size()); !st) return st;
    for (const GameSpriteFrame& f : s.frames)
        if (f.pixels.size() != s.FrameBytes() || f.mask.size() != s.FrameBytes())
            return Status::Fail(Text(VT_TEXT("GameSprite", "Игровой спрайт «%1»: кадр не своего размера"), s.name));
    return Status::Ok();
}

std::string SaveToBytes(const GameSpriteList& list) {
    std::string out;
    LeWriter w(out);
    w.Bytes(kSignature);
    w.Byte(kVersion);
    // A word, because a full list of 256 sprites does not fit in a byte. The length, size and
    // frame casts below lose nothing for a sprite that passed Check, whose limits are 32 and 64.
    w.Word(std::uint16_t(list.sprites.size()));
    for (const GameSprite& s : list.sprites) {
        w.Byte(std::uint8_t(s.name.size()));
        w.Bytes(s.name);
        w.Byte(std::uint8_t(s.width));
        w.Byte(std::uint8_t(s.height));
        w.Byte(std::uint8_t(s.frames.size()));
        // Ink and brightness share this byte: ink 7 with bright on is written as 0x47.
        w.Byte(s.Attribute());
        for (const GameSpriteFrame& f : s.frames) {
            w.Bytes(std::string_view(reinterpret_cast<const char*>(f.pixels.data()), f.pixels.size()));
            w.Bytes(std::string_view(reinterpret_cast<const char*>(f.mask.data()), f.mask.size()));
        }
    }
    return out;
}

Status LoadFromBytes(std::string_view bytes, GameSpriteList& out) {
    using fileshape::ByteCount;
    // On input shorter than the signature, substr returns what there is and the comparison fails,
    // so the substr below starts inside the data or at its end.
    if (bytes.substr(0, kSignature.size()) != kSignature)
        return Status::Fail(Text(VT_TEXT("GameSprite", "Это не файл игровых спрайтов: он начинается не с «%1». "
                                                       "Документ не изменён"),
                                 std::string(kSignature)));
    LeReader r(bytes.substr(kSignature.size()));
    std::uint8_t version = 0;
    std::uint16_t count = 0;
    if (!r.Byte(version) || !r.Word(count))
        return Status::Fail(VT_TEXT("GameSprite", "Файл игровых спрайтов оборван в заголовке. Документ не изменён"));
    if (version != kVersion)
        return Status::Fail(Text(VT_TEXT("GameSprite", "Файл игровых спрайтов версии %1, а эта программа читает "
                                                       "версию %2. Документ не изменён"),
                                 version, kVersion));
    // Judged before the reserve below, so a damaged count cannot ask for room for 65,535 sprites.
    if (count > GameSpriteList::kMaxSprites)
        return Status::Fail(Text(VT_TEXT("GameSprite", "В файле игровых спрайтов %1 спрайтов, а их не бывает больше "
                                                       "%2. Документ не изменён"),
                                 count, GameSpriteList::kMaxSprites));
    // Running out of memory becomes an ordinary refusal; the half-built list is destroyed on the
    // way out.
    try {
        GameSpriteList next;
        next.sprites.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            GameSprite s;
            std::uint8_t nameLength = 0, width = 0, height = 0, frames = 0, colour = 0;
            // The remaining length is compared first because substr would quietly return a shorter
            // name at the end of the data. The 32-byte limit is left to CheckShape.
            if (!r.Byte(nameLength) || r.Remaining() < nameLength)
                return Damaged(i, VT_TEXT("GameSprite", "файл оборван на имени"));
            s.name.assign(r.Ahead().substr(0, nameLength));
            r.Skip(nameLength);
            if (!r.Byte(width) || !r.Byte(height) || !r.Byte(frames) || !r.Byte(colour))
                return Damaged(i, VT_TEXT("GameSprite", "файл оборван на размерах"));
            s.width = width;
            s.height = height;
            // The byte is split into ink and bright, then compared with the attribute rebuilt from
            // them. Anything else in it is lost on the way and shows as a difference: 0x4F comes
            // back as 0x47 and is refused.
            s.ink = attribute::Ink(colour);
            s.bright = attribute::Bright(colour);
            // The byte is the attribute it is drawn in; paper or flash in it is damage.
            if (colour != s.Attribute())
                return Damaged(i, Text(VT_TEXT("GameSprite", "байт цвета %1 с лишними битами"), colour));
            // Judged before any plane is made.
            if (Status st = CheckShape(s, frames); !st) return Damaged(i, st.text());
            // Valid only after CheckShape, which keeps a plane between 1 and 512 bytes.
            const std::size_t plane = s.FrameBytes();
            // One test covers all the frames, so the reads below need none and each substr is full
            // length. Four frames of 16 × 16 need 32 × 2 × 4 = 256 bytes.
            if (r.Remaining() < plane * 2 * frames)
                return Damaged(i, Text(VT_TEXT("GameSprite", "кадрам нужно %1, а в файле осталось %2"),
                                       ByteCount(plane * 2 * frames), ByteCount(r.Remaining())));
            s.frames.resize(frames);
            for (GameSpriteFrame& f : s.frames) {
                const std::string_view p = r.Ahead().substr(0, plane);
                f.pixels.assign(p.begin(), p.end());
                r.Skip(plane);
                const std::string_view m = r.Ahead().substr(0, plane);
                f.mask.assign(m.begin(), m.end());
                r.Skip(plane);
            }
            next.sprites.push_back(std::move(s));
        }
        // Extra bytes mean the counts and the data disagree, so even a list that read well is
        // dropped.
        if (!r.AtEnd())
            return Status::Fail(Text(VT_TEXT("GameSprite", "После последнего игрового спрайта в файле ещё %1: файл "
                                                           "повреждён или не этого вида. Документ не изменён"),
                                     ByteCount(r.Remaining())));
        out = std::move(next);
    } catch (const std::bad_alloc&) {
        return Status::Fail(VT_TEXT("GameSprite", "Игровые спрайты не загружены: не хватает памяти. Документ не изменён"));
    }
    return Status::Ok();
}

Status LoadFromFile(const std::string& fileName, GameSpriteList& out) {
    std::string data;
    std::uint64_t size = 0;
    // The cap is one byte past the largest valid file, so a longer file can be told from one that
    // just fits. The larger of the reported size and the length read is judged, so either is
    // enough to refuse.
    if (Status st = ReadFileBytes(fileName, data, kMaxFileBytes + 1, &size); !st) return st;
    if (std::max<std::uint64_t>(size, data.size()) > kMaxFileBytes)
        return Status::Fail(fileshape::TooLargeText(fileName, std::max<std::uint64_t>(size, data.size()),
                                                    VT_TEXT("GameSprite", "файл игровых спрайтов")));
    return LoadFromBytes(data, out);
}

Status SaveToFile(const std::string& fileName, const GameSpriteList& list) {
    // Must come before SaveToBytes, whose narrowing casts would otherwise write wrong lengths for
    // an oversized name or frame, giving a file that cannot be read back.
    for (const GameSprite& s : list.sprites)
        if (Status st = Check(s); !st) return st;
    if (list.sprites.size() > GameSpriteList::kMaxSprites)
        return Status::Fail(Text(VT_TEXT("GameSprite", "Игровых спрайтов %1, а в файл входит не больше %2"),
                                 list.sprites.size(), GameSpriteList::kMaxSprites));
    return WriteFileAtomic(fileName, SaveToBytes(list));
}

}  // namespace gamesprites
