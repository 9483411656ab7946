/*
 * Makes the one screen of the level that starts at the sprite's cell column, puts the sprite on
 * it, renders it unzoomed and copies the covered cells into the view, each pixel repeated `zoom`
 * times both ways. Pixels that fall outside the view are skipped one by one.
 */
#include "view/GameSpriteOverlay.h"

#include <algorithm>

#include "model/GameSpriteScreen.h"
#include "model/LevelScreen.h"

void DrawSpriteOverMap(const Level& level, const GameSprite& sprite, const SpriteOverLevel& at, TBitmap& view,
                       long long left, int top, int zoom, bool grid) {
    if (at.frame < 0 || std::size_t(at.frame) >= sprite.frames.size() || at.x < 0 || at.y < 0 || at.y >= screen::kLines)
        return;
    zoom = std::clamp(zoom, 1, 4);
    const int side = 8 * zoom;
    // The screen whose first column holds the sprite's left edge.
    const std::size_t firstColumn = std::size_t(at.x / 8);
    // At level x = 13 the screen starts at column 1 and the sprite at its pixel 5; 16 pixels wide,
    // it covers (5 + 16 + 7) / 8 = 3 columns.
    const int x = int(at.x % 8);
    screen::Bytes scr = LevelScreen(level, firstColumn);
    gamesprites::DrawOnScreen(scr, sprite, at.frame, x, at.y, !at.keepColours);
    TBitmap shown;
    RenderScreen(scr, shown);
    // The cells the sprite's rectangle covers.
    const int columns = std::min((x + sprite.width + 7) / 8, screen::kColumns);
    const int row0 = at.y / 8, row1 = std::min((at.y + sprite.height - 1) / 8, screen::kRows - 1);
    const long long screenEdge = 32LL * side;
    for (int py = row0 * 8; py < (row1 + 1) * 8; ++py) {
        for (int zy = 0; zy < zoom; ++zy) {
            const long long ly = (long long)py * zoom + zy;
            const long long vy = ly - top;
            if (vy < 0 || vy >= view.Height()) continue;
            if (grid && zoom >= 2 && ly % side == 0) continue;
            TColor* line = view.ScanLine(int(vy));
            for (int px = 0; px < columns * 8; ++px) {
                const TColor colour = shown.ScanLine(py)[px];
                for (int zx = 0; zx < zoom; ++zx) {
                    const long long lx = ((long long)firstColumn * 8 + px) * zoom + zx;
                    const long long vx = lx - left;
                    if (vx < 0 || vx >= view.Width()) continue;
                    // lx counts from the level's left edge, not the view's: at zoom 2 grid lines
                    // fall on multiples of 16, screen edges on multiples of 512.
                    if (lx % screenEdge == 0 || (grid && zoom >= 2 && lx % side == 0)) continue;
                    line[vx] = colour;
                }
            }
        }
    }
    view.AddDamageAll();
}
