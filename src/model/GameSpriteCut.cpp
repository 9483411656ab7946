/*
 * Cuts a picture into the frames of one game sprite and works out an ink bit and a mask bit for
 * each pixel. CutFrames checks the grid against the picture, starts from GameSprite::Blank and
 * fills the frames cell by cell. The mask comes from the pixel itself, from a second picture
 * beside or below the frame, or from AutoMask, which needs the frame's ink finished first. The
 * result is built aside and moved to the caller at the end, so a refusal leaves the caller's
 * sprite alone.
 */
#include "model/GameSpriteCut.h"

#include <algorithm>

#include "model/RussianNumbers.h"

namespace gamesprites {

namespace {

// Compares the sum of the channels with 384, a plain average of 128 without division: (255, 128,
// 1) is light, (255, 100, 0) with 355 is dark.
bool Light(TColor c) { return RedOf(c) + GreenOf(c) + BlueOf(c) >= 3 * 128; }

void SetBit(std::vector<std::uint8_t>& plane, int columns, int x, int y, bool on) {
    std::uint8_t& b = plane[std::size_t(y * columns + x / 8)];
    // The leftmost pixel is the top bit: x = 10 falls in byte 1 of its line, bit 0x80 >> 2 = 0x20.
    const std::uint8_t bit = std::uint8_t(0x80 >> (x % 8));
    b = std::uint8_t(on ? b | bit : b & ~bit);
}

Text MaskWords(MaskFrom m) {
    switch (m) {
    case MaskFrom::kAlpha: return VT_TEXT("GameSpriteCut", "маска по прозрачности");
    case MaskFrom::kColour: return VT_TEXT("GameSpriteCut", "маска по цвету фона");
    case MaskFrom::kRight: return VT_TEXT("GameSpriteCut", "маска из кадров справа");
    case MaskFrom::kLeft: return VT_TEXT("GameSpriteCut", "маска из кадров слева");
    case MaskFrom::kBelow: return VT_TEXT("GameSpriteCut", "маска из кадров снизу");
    case MaskFrom::kOutline: return VT_TEXT("GameSpriteCut", "маска по контуру");
    }
    return Text();
}

}  // namespace

// A flood fill from the edges finds the outside, then a second pass hides outside pixels that
// touch ink. The fill moves in four directions, so an outline joined only at corners still holds
// it back, while the ring counts all eight neighbours. A frame without ink is all outside, and its
// mask is fully set.
std::vector<std::uint8_t> AutoMask(const GameSprite& s, int frame) {
    const int w = s.width, h = s.height;
    // What the edges reach through paper: the outside.
    std::vector<char> outside(std::size_t(w * h), 0);
    std::vector<int> todo;
    // The bounds are tested before the index is used. A pixel is marked as it is queued, so it
    // enters the list at most once and the fill ends.
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const std::size_t i = std::size_t(y * w + x);
        if (outside[i] || s.Ink(frame, x, y)) return;
        outside[i] = 1;
        todo.push_back(int(i));
    };
    for (int x = 0; x < w; ++x) reach(x, 0), reach(x, h - 1);
    for (int y = 0; y < h; ++y) reach(0, y), reach(w - 1, y);
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int x = i % w, y = i / w;
        reach(x - 1, y), reach(x + 1, y), reach(x, y - 1), reach(x, y + 1);
    }
    std::vector<std::uint8_t> mask(s.FrameBytes(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool shows = outside[std::size_t(y * w + x)];
            for (int dy = -1; dy <= 1 && shows; ++dy)
                for (int dx = -1; dx <= 1 && shows; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && s.Ink(frame, nx, ny)) shows = false;
                }
            SetBit(mask, s.Columns(), x, y, shows);
        }
    return mask;
}

Status CutFrames(const TBitmap& picture, const CutGrid& g, const std::string& name, GameSprite& out, Text* said) {
    if (g.frameWidth < 1 || g.frameHeight < 1 || g.frameWidth > GameSprite::kMaxWidth ||
        g.frameHeight > GameSprite::kMaxHeight)
        return Status::Fail(Text(VT_TEXT("GameSpriteCut", "Кадр %1 × %2 не годится: нужно от 1 × 1 до %3 × %4 точек"),
                                 g.frameWidth, g.frameHeight, GameSprite::kMaxWidth, GameSprite::kMaxHeight));
    // Besides making no sense, a negative gap could bring cell + gap in the division below to
    // zero.
    if (g.offsetX < 0 || g.offsetY < 0 || g.gapX < 0 || g.gapY < 0 || g.count < 0)
        return Status::Fail(VT_TEXT("GameSpriteCut", "Отступ, промежуток и число кадров не бывают отрицательными"));
    // A mask frame belongs to its frame's cell, so gaps lie between pairs and not between a frame
    // and its mask.
    const int cellW = g.frameWidth * (g.mask == MaskFrom::kLeft || g.mask == MaskFrom::kRight ? 2 : 1);
    const int cellH = g.frameHeight * (g.mask == MaskFrom::kBelow ? 2 : 1);
    // The last cell needs no gap after it: size 100, offset 2, cell 16 and gap 1 give (100 - 2 -
    // 16) / 17 + 1 = 5. The first test is needed because division truncates toward zero, and a
    // slightly too small picture would count as holding one cell.
    auto fit = [](int size, int offset, int cell, int gap) {
        return size - offset < cell ? 0 : (size - offset - cell) / (cell + gap) + 1;
    };
    const int across = fit(picture.Width(), g.offsetX, cellW, g.gapX);
    const int down = fit(picture.Height(), g.offsetY, cellH, g.gapY);
    const int holds = across * down;
    if (holds == 0)
        return Status::Fail(Text(VT_TEXT("GameSpriteCut", "В картинке %1 × %2 нет ни одного целого кадра %3 × %4 с "
                                                          "этим отступом"),
                                 picture.Width(), picture.Height(), cellW, cellH));
    const int count = g.count == 0 ? holds : g.count;
    if (count > holds)
        return Status::Fail(Text(VT_TEXT("GameSpriteCut", "В картинке %1 × %2 умещается %3 кадров, а нужно %4"),
                                 picture.Width(), picture.Height(), holds, count));
    // The limit applies to the frames asked for, so a larger sheet can still be cut with an
    // explicit count.
    if (count > GameSprite::kMaxFrames)
        return Status::Fail(Text(VT_TEXT("GameSpriteCut", "Кадров вышло бы %1, а у спрайта их не больше %2: задайте "
                                                          "число кадров"),
                                 count, GameSprite::kMaxFrames));
    // A frame 10 pixels wide makes a sprite 16 wide; columns 10 to 15 are not visited below and
    // keep Blank's empty pixels and set mask.
    GameSprite s = GameSprite::Blank(name, (g.frameWidth + 7) / 8 * 8, g.frameHeight, count);
    for (int f = 0; f < count; ++f) {
        // With 4 cells across and 3 down, frame 5 is column 1, row 1 along rows, but column 1, row
        // 2 down columns.
        const int col = g.byColumns ? f / down : f % across;
        const int row = g.byColumns ? f % down : f / across;
        const int left = g.offsetX + col * (cellW + g.gapX);
        const int top = g.offsetY + row * (cellH + g.gapY);
        const int fx = left + (g.mask == MaskFrom::kLeft ? g.frameWidth : 0);
        GameSpriteFrame& frame = s.frames[std::size_t(f)];
        for (int y = 0; y < g.frameHeight; ++y)
            for (int x = 0; x < g.frameWidth; ++x) {
                const TColor c = picture.ScanLine(top + y)[fx + x];
                bool shows = false;
                switch (g.mask) {
                // In a picture not marked transparent, alpha is ignored and no pixel shows the
                // background.
                case MaskFrom::kAlpha: shows = picture.Transparent() && AlphaOf(c) < 128; break;
                case MaskFrom::kColour: shows = (c & 0xFFFFFF) == (g.background & 0xFFFFFF); break;
                case MaskFrom::kRight: shows = Light(picture.ScanLine(top + y)[left + g.frameWidth + x]); break;
                case MaskFrom::kLeft: shows = Light(picture.ScanLine(top + y)[left + x]); break;
                case MaskFrom::kBelow: shows = Light(picture.ScanLine(top + g.frameHeight + y)[left + x]); break;
                // False for now, so that ink is judged by lightness alone; the real mask replaces
                // this one after the loop.
                case MaskFrom::kOutline: shows = false; break;
                }
                // A pixel that shows the background gets no ink, since drawing ORs the pixels over
                // what the mask kept. Otherwise the comparison picks light pixels when darkIsInk
                // is false and dark ones when it is true.
                const bool ink = !shows && Light(c) != g.darkIsInk &&
                                 !(g.mask == MaskFrom::kAlpha && AlphaOf(c) < 128 && picture.Transparent());
                SetBit(frame.pixels, s.Columns(), x, y, ink);
                SetBit(frame.mask, s.Columns(), x, y, shows);
            }
        // Has to wait until the whole frame is filled, because AutoMask reads the ink back from s.
        if (g.mask == MaskFrom::kOutline) frame.mask = AutoMask(s, f);
    }
    if (said) {
        *said = Text(VT_TEXT("GameSpriteCut", "Игровой спрайт «%1»: %2 %3 × %4 из картинки %5 × %6, %7"), name,
                     Text::Count(unsigned(count), nouns::kFrames), s.width, s.height, picture.Width(), picture.Height(),
                     MaskWords(g.mask));
    }
    out = std::move(s);
    return Status::Ok();
}

}  // namespace gamesprites
