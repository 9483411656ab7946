// Our Z80 ZX0 decompressors on the emulated machine the tests use, which
// counts T-states exactly (so these figures do not depend on the computer
// running them). Each routine decompresses what our compressor makes of a
// set of Spectrum screens and of our exports; the baseline, run in the same
// benchmark, is LDIR copying the same number of bytes (21 T-states a byte),
// and the counters are T-states per output byte as a ratio to it:
//   median, min, max   over the screens (or the exports)
//   <name>             each screen or export on its own
//   T/byte             the median in T-states
// for each kind of screen on its own (TitleScreens, LoadingScreens, Rooms),
// for all eighteen together (Screens) and for the exports of six levels
// (Exports; an export of several streams counts all of them).
//
// The screens are drawn here, in code, to look like the screens of
// published games (nothing is taken from a real game):
//   title 1-6     a framed title screen: the game's name in big letters
//                 shaded in bands of ordered dither, a small dithered
//                 picture (sky graded to the horizon, stars, a sun, a
//                 ridge of hills), two lines of credits, the key prompt
//                 and a copyright line in an 8-pixel font, on flat paper
//   loading 1-6   a loading picture filling the screen: a dithered sky
//                 with clouds, a castle with brick lines and windows on a
//                 dithered crag, a shaded figure with a sword, speckled
//                 grass, a banner with the name and a line of small text
//   room 1-6      a platform-game room built from 8 x 8 tiles: brick walls,
//                 stone and earth of seeded noise, platforms of four kinds,
//                 ladders and ropes, keys, gems, plants and spikes, then
//                 the room's name, an air bar, the scores and the lives in
//                 the bottom third, as the rooms of such games are laid out
// Titles and loading pictures are drawn with QPainter in the Spectrum's
// colours and converted cell by cell by the import's picture code (two
// colours a cell, as a real screen); rooms are written cell by cell.
//
// The exports are thirty, five of each of six levels: the sprites, the
// ribbons, the level rows, the tileset and the map (one stream per screen,
// decompressed in turn), as `vantorel-cli export --compress zx0` writes them:
//   rooms 2, 3, 4   platform-game levels of two to four rooms drawn as the
//                   rooms above (other seeds) and brought in side by side
//                   by the screen import
//   scroller 6, 12, 24   scrolling levels of 6 to 24 screens built from
//                   ribbons in code: a brick ceiling, platforms with items
//                   and ladders on four heights, trees and pillars on
//                   ground of earth and stone with pits of water
// from about 140 bytes (a scroller's ribbons) to 18 KB (its map).
// VANTOREL_DZX0_SCREENS=dir writes the screens there as .scr files to look
// at; VANTOREL_DZX0_EXPORTS=1 lists the exports' sizes.

#include <benchmark/benchmark.h>
#include <z80ex/z80ex.h>

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "codec/Screen.h"
#include "codec/Zx0.h"
#include "model/ExportBytes.h"
#include "model/Level.h"
#include "model/LevelScreen.h"
#include "model/Ribbon.h"
#include "model/TileMap.h"
#include "model/ScreenImport.h"
#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "z80/Z80Machine.h"
#include "z80/dzx0_fast.h"
#include "z80/dzx0_small.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One stream a game decompresses with one call.
struct Stream {
    Bytes raw;
    Bytes packed;
};

// A screen or an export: one stream, or several decompressed one after
// another (a map, one call per screen).
struct Sample {
    std::string name;
    std::vector<Stream> streams;

    std::size_t RawSize() const {
        std::size_t n = 0;
        for (const Stream& s : streams) n += s.raw.size();
        return n;
    }
};

Stream Pack(Bytes raw) {
    Bytes packed = zx0::Compress(raw);
    return {std::move(raw), std::move(packed)};
}

Sample Make(std::string name, Bytes raw) { return {std::move(name), {Pack(std::move(raw))}}; }

Bytes FromScreen(const screen::Bytes& scr) { return Bytes(scr.begin(), scr.end()); }


// A 256 x 192 picture as the import turns it into a screen.
Bytes ScreenOfPicture(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    TBitmap picture;
    CellGrid grid;
    if (!LoadPictureFromData(std::string_view(png.constData(), std::size_t(png.size())), picture).ok() ||
        !screen_import::CellsFromPicture(picture, grid).ok()) {
        std::fprintf(stderr, "a bench picture does not convert\n");
        std::exit(1);
    }
    screen::Bytes scr{};
    for (int row = 0; row < screen::kRows; ++row)
        for (int column = 0; column < screen::kColumns; ++column) {
            const ImportCell& cell = grid.At(row, column);
            std::uint8_t pattern[8];
            std::copy(cell.rows.begin(), cell.rows.end(), pattern);
            screen::PutCell(scr, column, row, pattern, cell.attribute);
        }
    return FromScreen(scr);
}

// The Spectrum's colours: 0..7 plain, 8..15 bright.
QColor Zx(int c) {
    const int v = c >= 8 ? 255 : 215;
    c &= 7;
    return QColor(c & 2 ? v : 0, c & 4 ? v : 0, c & 1 ? v : 0);
}

// A dither brush of the two colours: level 0..16 of ink in a 4 x 4 Bayer
// order, as artists shaded with in the paint programs of the time.
QBrush Dither(int ink, int paper, int level) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    QImage tile(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tile.setPixelColor(x, y, bayer[y][x] < level ? Zx(ink) : Zx(paper));
    return QBrush(tile);
}

QFont PixelFont(int size, bool bold = false, const char* family = "DejaVu Sans") {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(size);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Text on the 8-pixel character grid, as PRINT puts it: one line a
// character row, ink on the paper already there.
void Print(QPainter& p, int column, int row, const QString& text, int ink) {
    p.setFont(PixelFont(8, false, "DejaVu Sans Mono"));
    p.setPen(Zx(ink));
    p.drawText(QRect(column * 8, row * 8, 256, 8), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Title screens: a big logo shaded in dithered bands inside a frame, a
// small picture (hills, a sun or a moon, stars), credits and the key
// prompt in the small font, on large flat areas.
QImage TitlePicture(int variant) {
    std::mt19937 rng(std::uint32_t(100 + variant));
    QImage image(256, 192, QImage::Format_RGB32);
    const int paper = variant % 2 ? 1 : 0;  // blue or black
    image.fill(Zx(paper));
    QPainter p(&image);
    // The frame: a double line with a chequered band.
    p.setPen(Qt::NoPen);
    p.setBrush(Dither(6 + 8 * (variant % 2), paper, 8));
    p.drawRect(0, 0, 256, 6);
    p.drawRect(0, 186, 256, 6);
    p.drawRect(0, 0, 6, 192);
    p.drawRect(250, 0, 6, 192);
    // The logo: letters in bands of colour, each band dithered top to bottom.
    const char* names[] = {"STARFALL", "DUNGEON", "ZX QUEST", "NIGHT RUN", "CRYPT", "SKYFOX"};
    QPainterPath logo;
    QFont big = PixelFont(30 + variant % 3 * 4, true);
    logo.addText(0, 0, big, QString::fromLatin1(names[variant % 6]));
    const QRectF box = logo.boundingRect();
    logo.translate(128 - box.center().x(), 14 - box.top());
    for (int band = 0; band < 5; ++band) {
        p.save();
        p.setClipRect(0, 14 + band * 8, 256, 8);
        p.fillPath(logo, Dither(2 + 8 + band % 2, 6 + 8, 16 - band * 3));
        p.restore();
    }
    p.strokePath(logo, QPen(Zx(15), 1));
    // The picture: sky dithered to the horizon, hills, a sun, stars.
    const int top = 64, bottom = 136;
    for (int y = top; y < bottom; y += 4) {
        p.setBrush(Dither(1 + 8 * (variant % 2 == 0), paper, (y - top) * 16 / (bottom - top)));
        p.drawRect(16, y, 224, 4);
    }
    for (int i = 0; i < 30; ++i) image.setPixelColor(16 + int(rng() % 224), top + int(rng() % 30), Zx(15));
    p.setBrush(Dither(6 + 8, 2 + 8, 10));
    p.drawEllipse(QPoint(60 + variant * 23 % 140, top + 18), 12, 12);
    QPolygon hills;
    hills << QPoint(16, bottom);
    for (int x = 16; x <= 240; x += 8) hills << QPoint(x, bottom - 14 - int(rng() % 22));
    hills << QPoint(240, bottom);
    p.setBrush(Dither(4, 0, 6));
    p.drawPolygon(hills);
    p.setBrush(Dither(4 + 8, 4, 10));
    p.drawRect(16, bottom - 8, 224, 8);
    // Credits and the prompt.
    Print(p, 4, 18, QStringLiteral("PROGRAM BY A. N. AUTHOR"), 5 + 8);
    Print(p, 4, 19, QStringLiteral("GRAPHICS AND MUSIC BY THE TEAM"), 7);
    Print(p, 7, 21, QStringLiteral("PRESS ANY KEY TO START"), 6 + 8);
    Print(p, 6, 22, QStringLiteral("\u00a9 1987 VANTOREL SOFTWARE"), 3 + 8);
    return image;
}

// Loading screens: a full picture (a castle on a crag under a dithered
// sky, a dragon or a figure in front, drawn with shaded shapes and brick
// detail), the game's name in a banner and a line of small text.
QImage LoadingPicture(int variant) {
    std::mt19937 rng(std::uint32_t(200 + variant));
    QImage image(256, 192, QImage::Format_RGB32);
    image.fill(Zx(0));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    // The sky in dithered bands.
    for (int y = 0; y < 120; y += 2) {
        p.setBrush(Dither(variant % 2 ? 3 : 1, 0, y * 16 / 120));
        p.drawRect(0, y, 256, 2);
    }
    // Clouds: overlapping ellipses with a lighter dither.
    for (int c = 0; c < 4; ++c) {
        const int cx = int(rng() % 256), cy = 10 + int(rng() % 50);
        p.setBrush(Dither(7 + 8, 1, 6 + int(rng() % 6)));
        for (int k = 0; k < 4; ++k) p.drawEllipse(QPoint(cx + k * 10 - 15, cy + (k % 2) * 3), 12, 6);
    }
    // The crag and the castle, bricks drawn as lines.
    QPolygon crag;
    crag << QPoint(120, 192) << QPoint(140, 120) << QPoint(170, 100) << QPoint(230, 105) << QPoint(256, 140)
         << QPoint(256, 192);
    p.setBrush(Dither(2, 0, 9));
    p.drawPolygon(crag);
    p.setBrush(Zx(7));
    p.drawRect(160, 60, 70, 44);
    p.drawRect(150, 40, 16, 64);
    p.drawRect(222, 36, 16, 68);
    p.setPen(Zx(0));
    for (int y = 40; y < 104; y += 4)
        for (int x = 150 + (y / 4 % 2) * 4; x < 238; x += 8) p.drawLine(x, y, x + 6, y);
    for (int x = 160; x < 230; x += 10) p.fillRect(x, 56, 5, 4, Zx(0));
    p.fillRect(188, 80, 14, 24, Zx(0));
    p.setPen(Qt::NoPen);
    // A figure in front: shaded body, head, a sword.
    const int fx = 40 + variant * 17 % 50;
    p.setBrush(Dither(2 + 8, 2, 8));
    p.drawEllipse(QPoint(fx, 120), 14, 30);
    p.setBrush(Dither(6 + 8, 2 + 8, 12));
    p.drawEllipse(QPoint(fx, 84), 10, 11);
    p.setBrush(Dither(5 + 8, 1, 10));
    p.drawRect(fx + 14, 70, 3, 60);
    p.setBrush(Dither(4, 0, 12));
    p.drawRect(0, 150, 120, 42);
    for (int i = 0; i < 200; ++i) image.setPixelColor(int(rng() % 120), 150 + int(rng() % 42), Zx(4 + 8));
    // The banner with the name, and a line of text under it.
    p.setBrush(Zx(2));
    p.drawRect(0, 168, 256, 24);
    p.setFont(PixelFont(16, true));
    p.setPen(Zx(6 + 8));
    const char* names[] = {"THE LOST CROWN", "DRAGONKEEP", "IRON TOWER", "KNIGHT'S VOW"};
    p.drawText(QRect(0, 168, 256, 16), Qt::AlignCenter, QString::fromLatin1(names[variant % 4]));
    Print(p, 5, 23, QStringLiteral("LOADING... PLEASE WAIT"), 7 + 8);
    return image;
}

// Rooms of a platform game built from tiles, as a game draws them: a
// bordered room of brick, stone and earth, platforms of several kinds,
// ladders and ropes, keys, plants and hazards, a room name and a status
// panel (score, air bar, lives) in the small font. Every cell is one tile
// of ink on paper, so nothing is lost converting them.
struct RoomTile {
    std::uint8_t rows[8];
    std::uint8_t attr;
};

RoomTile Noise(std::uint32_t seed, int density, std::uint8_t attr) {
    std::mt19937 rng(seed);
    RoomTile t{{}, attr};
    for (auto& r : t.rows)
        for (int b = 0; b < 8; ++b)
            if (int(rng() % 16) < density) r = std::uint8_t(r | (1 << b));
    return t;
}

Bytes RoomScreen(int variant) {
    std::mt19937 rng(std::uint32_t(300 + variant));
    const RoomTile blank = {{0, 0, 0, 0, 0, 0, 0, 0}, 0x00};
    const RoomTile bricks[] = {{{0xFE, 0xFE, 0xFE, 0x00, 0xEF, 0xEF, 0xEF, 0x00}, 0x16},
                               {{0xDD, 0xDD, 0x00, 0x77, 0x77, 0x00, 0xDD, 0xDD}, 0x12},
                               {{0xFF, 0x81, 0xBD, 0xA5, 0xA5, 0xBD, 0x81, 0xFF}, 0x0D}};
    const RoomTile floors[] = {{{0xFF, 0xFF, 0xDB, 0x6E, 0xC5, 0x40, 0x00, 0x00}, 0x04},
                               {{0xFF, 0x55, 0xAA, 0x55, 0x00, 0x00, 0x00, 0x00}, 0x06},
                               {{0xFF, 0xFF, 0x66, 0x66, 0x00, 0x00, 0x00, 0x00}, 0x05},  // conveyor
                               {{0xFF, 0xDB, 0xA5, 0x24, 0x00, 0x00, 0x00, 0x00}, 0x02}};  // crumbling
    const RoomTile ladder = {{0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x7E, 0x42}, 0x07};
    const RoomTile rope = {{0x10, 0x10, 0x08, 0x08, 0x10, 0x10, 0x08, 0x08}, 0x06};
    const RoomTile items[] = {{{0x30, 0x48, 0x48, 0x30, 0x10, 0x18, 0x10, 0x18}, 0x46},   // key
                              {{0x00, 0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18, 0x00}, 0x45},   // gem
                              {{0x10, 0x38, 0x54, 0x10, 0x92, 0x54, 0x38, 0x10}, 0x44},   // plant
                              {{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, 0x42}};  // spikes
    const RoomTile earth = Noise(std::uint32_t(variant), 6, 0x02);
    const RoomTile stone = Noise(std::uint32_t(variant + 50), 9, 0x05);
    screen::Bytes scr{};
    auto put = [&](int col, int row, const RoomTile& t) { screen::PutCell(scr, col, row, t.rows, t.attr); };
    const int paper = variant % 3 == 1 ? 1 : 0;
    auto withPaper = [&](RoomTile t) {
        t.attr = std::uint8_t((t.attr & ~0x38) | (paper << 3));
        return t;
    };
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 32; ++col) put(col, row, withPaper(blank));
    const RoomTile& wall = bricks[variant % 3];
    // Walls and the floor of the room (rows 0..15 are the room).
    for (int col = 0; col < 32; ++col) {
        put(col, 0, wall);
        put(col, 15, (col / 4) % 2 ? earth : stone);
    }
    for (int row = 0; row < 16; ++row) {
        put(0, row, wall);
        put(31, row, wall);
    }
    // Platforms on a few levels, ladders or ropes between them, items.
    for (int level = 0; level < 4; ++level) {
        const int row = 3 + level * 3;
        int col = 1 + int(rng() % 4);
        while (col < 30) {
            const int len = 3 + int(rng() % 8);
            const RoomTile floor = withPaper(floors[rng() % 4]);
            for (int c = col; c < std::min(31, col + len); ++c) put(c, row, floor);
            if (rng() % 2) put(col + int(rng() % std::max(1, len)), row - 1, withPaper(items[rng() % 4]));
            col += len + 2 + int(rng() % 4);
        }
        const int climb = 2 + int(rng() % 27);
        for (int r = row + 1; r < row + 3 && r < 15; ++r) put(climb, r, withPaper(rng() % 3 ? ladder : rope));
    }
    // A lump of stone and earth in a corner, a few plants on the floor.
    for (int row = 11; row < 15; ++row)
        for (int col = 1; col < 1 + (15 - row) * 2; ++col) put(col, row, row % 2 ? stone : earth);
    for (int i = 0; i < 5; ++i) put(8 + int(rng() % 22), 14, withPaper(items[2]));
    // The name of the room and the status panel, drawn as a picture would
    // be and copied in cell by cell.
    QImage panel(256, 64, QImage::Format_RGB32);
    panel.fill(Zx(0));
    QPainter p(&panel);
    const char* names[] = {"The Cold Room", "Eugene's Lair", "The Warehouse", "Central Cavern", "The Vat",
                           "Skylab Landing"};
    p.fillRect(0, 0, 256, 8, Zx(6));
    p.setFont(PixelFont(8, false, "DejaVu Sans Mono"));
    p.setPen(Zx(0));
    p.drawText(QRect(0, 0, 256, 8), Qt::AlignCenter, QString::fromLatin1(names[variant % 6]));
    p.fillRect(0, 8, 64, 8, Zx(2 + 8));
    p.fillRect(64, 8, 192, 8, Zx(4 + 8));
    p.fillRect(80, 10, 120 + variant * 9, 4, Zx(7 + 8));
    p.setPen(Zx(7 + 8));
    p.drawText(QRect(8, 8, 56, 8), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("AIR"));
    p.setPen(Zx(6 + 8));
    p.drawText(QRect(0, 24, 256, 8), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("High Score 0%1   Score 00%2").arg(1000 + variant * 377).arg(100 + variant * 53));
    for (int life = 0; life < 3; ++life) {
        p.fillRect(8 + life * 16, 44, 6, 12, Zx(5 + 8));
        p.fillRect(7 + life * 16, 40, 8, 4, Zx(6 + 8));
    }
    p.end();
    std::uint8_t rows[8];
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 32; ++col) {
            // Two colours a cell: the first colour seen is the paper.
            QRgb paperColour = panel.pixel(col * 8, row * 8), inkColour = paperColour;
            for (int y = 0; y < 8; ++y) {
                rows[y] = 0;
                for (int x = 0; x < 8; ++x) {
                    const QRgb c = panel.pixel(col * 8 + x, row * 8 + y);
                    if (c != paperColour) {
                        inkColour = c;
                        rows[y] = std::uint8_t(rows[y] | (0x80 >> x));
                    }
                }
            }
            auto index = [](QRgb c) {
                return (qBlue(c) ? 1 : 0) | (qRed(c) ? 2 : 0) | (qGreen(c) ? 4 : 0) | (qRed(c) == 255 || qGreen(c) == 255 || qBlue(c) == 255 ? 8 : 0);
            };
            const int ink = index(inkColour), pap = index(paperColour);
            const std::uint8_t attr = std::uint8_t((ink & 7) | ((pap & 7) << 3) | ((ink | pap) & 8 ? 0x40 : 0));
            screen::PutCell(scr, col, 16 + row, rows, attr);
        }
    return FromScreen(scr);
}

struct Kind {
    const char* name;
    std::vector<Sample> screens;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = [] {
        std::vector<Kind> k(3);
        k[0].name = "title";
        k[1].name = "loading";
        k[2].name = "room";
        for (int v = 0; v < 6; ++v) {
            k[0].screens.push_back(Make("title " + std::to_string(v + 1), ScreenOfPicture(TitlePicture(v))));
            k[1].screens.push_back(Make("loading " + std::to_string(v + 1), ScreenOfPicture(LoadingPicture(v))));
            k[2].screens.push_back(Make("room " + std::to_string(v + 1), RoomScreen(v)));
        }
        return k;
    }();
    return kinds;
}

const std::vector<Sample>& Screens() {
    static const std::vector<Sample> all = [] {
        std::vector<Sample> s;
        for (const Kind& k : Kinds()) s.insert(s.end(), k.screens.begin(), k.screens.end());
        // VANTOREL_DZX0_SCREENS=dir writes each screen there as a .scr file.
        if (const char* dir = std::getenv("VANTOREL_DZX0_SCREENS"))
            for (const Sample& one : s)
                if (FILE* f = std::fopen((std::string(dir) + "/" + one.name + ".scr").c_str(), "wb")) {
                    std::fwrite(one.streams[0].raw.data(), 1, one.streams[0].raw.size(), f);
                    std::fclose(f);
                }
        return s;
    }();
    return all;
}

// A platform game's level: `rooms` rooms drawn as above, brought in side
// by side by the screen import, as a designer brings in screens drawn in a
// paint program.
std::unique_ptr<Level> RoomsLevel(int firstVariant, int rooms) {
    auto level = std::make_unique<Level>();
    for (int r = 0; r < rooms; ++r) {
        const Bytes scr = RoomScreen(firstVariant + r);
        CellGrid grid;
        ImportReport report;
        if (!screen_import::CellsFromScreen(std::string_view(reinterpret_cast<const char*>(scr.data()), scr.size()), grid).ok() ||
            !screen_import::Import(*level, grid, {ImportOutput::kLevel, true, std::nullopt}, report).ok()) {
            std::fprintf(stderr, "a bench room does not import\n");
            std::exit(1);
        }
    }
    return level;
}

// A scrolling game's level built in the editor from ribbons: a ceiling of
// brick, the sky mostly empty with platforms, ladders and items on four
// heights, scenery (trees, pillars) standing on ground of mixed earth and
// stone that dips into pits. Sprites are 8 x 8 graphics of those kinds,
// ribbons strips of one to eight of them, and the rows runs of ribbons
// picked at random in the proportions such levels have.
std::unique_ptr<Level> ScrollerLevel(int variant, int screens) {
    auto level = std::make_unique<Level>();
    std::mt19937 rng(std::uint32_t(400 + variant));
    auto& sprites = level->ribbonSet.spriteSet.sprites;
    const std::uint8_t patterns[][8] = {
        {0xFE, 0xFE, 0xFE, 0x00, 0xEF, 0xEF, 0xEF, 0x00},  // 1 brick
        {0xDD, 0xDD, 0x00, 0x77, 0x77, 0x00, 0xDD, 0xDD},  // 2 brick
        {0xFF, 0xFF, 0xDB, 0x6E, 0xC5, 0x40, 0x00, 0x00},  // 3 platform
        {0xFF, 0x55, 0xAA, 0x55, 0x00, 0x00, 0x00, 0x00},  // 4 platform
        {0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x7E, 0x42},  // 5 ladder
        {0x30, 0x48, 0x48, 0x30, 0x10, 0x18, 0x10, 0x18},  // 6 key
        {0x00, 0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18, 0x00},  // 7 gem
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 8 spikes
        {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18},  // 9 tree top
        {0x3C, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E, 0x3C},  // 10 tree top
        {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x3C, 0x7E},  // 11 trunk
        {0xFF, 0x81, 0xBD, 0xA5, 0xA5, 0xBD, 0x81, 0xFF},  // 12 block
        {0x7E, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x7E},  // 13 pillar
        {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},  // 14 water
    };
    int next = 1;
    for (const auto& p : patterns) std::copy(std::begin(p), std::end(p), sprites[std::size_t(next++)].rows.begin());
    const int firstNoise = next;
    const int noise = 4 + variant / 4;  // earth and stone, each a few ways
    for (int k = 0; k < noise; ++k, ++next)
        for (auto& row : sprites[std::size_t(next)].rows)
            for (int bit = 0; bit < 8; ++bit)
                if (int(rng() % 16) < 4 + k % 6) row = std::uint8_t(row | (1 << bit));
    const std::uint8_t paper = std::uint8_t((variant % 2) << 3);  // black or blue
    auto ink = [&](int c) { return std::uint8_t(paper | (c & 0x40) | ((c + variant) % 7 + 1)); };
    std::vector<Ribbon> ribbons;
    auto ribbon = [&](std::initializer_list<std::pair<int, int>> cells) {
        Ribbon r;
        for (auto [sprite, attr] : cells) r.AppendSprite(std::uint8_t(sprite), std::uint8_t(attr));
        ribbons.push_back(r);
        return std::uint8_t(ribbons.size() - 1);
    };
    const std::uint8_t blank1 = ribbon({{0, paper}}), blank4 = ribbon({{0, paper}, {0, paper}, {0, paper}, {0, paper}});
    const std::uint8_t blank8 = ribbon({{0, paper}, {0, paper}, {0, paper}, {0, paper}, {0, paper}, {0, paper}, {0, paper}, {0, paper}});
    const std::uint8_t ceiling[] = {ribbon({{1, 0x16}, {1, 0x16}, {1, 0x16}, {1, 0x16}}), ribbon({{2, 0x12}, {2, 0x12}}),
                                    ribbon({{12, 0x0D}, {1, 0x16}, {1, 0x16}, {12, 0x0D}})};
    const std::uint8_t platforms[] = {ribbon({{3, ink(4)}, {3, ink(4)}, {3, ink(4)}}),
                                      ribbon({{4, ink(6)}, {4, ink(6)}, {4, ink(6)}, {4, ink(6)}, {4, ink(6)}}),
                                      ribbon({{12, ink(5)}, {12, ink(5)}}), ribbon({{3, ink(2)}, {4, ink(2)}, {3, ink(2)}, {4, ink(2)}})};
    const std::uint8_t items[] = {ribbon({{6, ink(0x46)}}), ribbon({{7, ink(0x45)}}), ribbon({{8, ink(0x42)}, {8, ink(0x42)}})};
    const std::uint8_t ladder = ribbon({{5, ink(7)}});
    const std::uint8_t treeTop = ribbon({{9, ink(4)}, {10, ink(4)}}), trunk = ribbon({{0, paper}, {11, ink(2)}});
    const std::uint8_t pillar = ribbon({{13, ink(7)}});
    const std::uint8_t ground[] = {ribbon({{firstNoise, 0x02}, {firstNoise + 1, 0x02}, {firstNoise, 0x02}, {firstNoise + 2, 0x02}}),
                                   ribbon({{firstNoise + 3, 0x05}, {firstNoise + 4, 0x05}}),
                                   ribbon({{firstNoise + noise - 1, 0x04}, {firstNoise + 2, 0x02}, {firstNoise + noise - 2, 0x04}})};
    const std::uint8_t water = ribbon({{14, 0x0D}, {14, 0x0D}, {14, 0x0D}, {14, 0x0D}});
    level->ribbonSet.ReplaceRibbons(ribbons);
    const std::size_t width = std::size_t(screens) * 32;
    auto cells = [&](std::uint8_t r) { return ribbons[r].Size(); };
    std::vector<std::size_t> length(24, 0);
    auto put = [&](int row, std::uint8_t r) {
        level->rows[std::size_t(row)].push_back(r);
        length[std::size_t(row)] += cells(r);
    };
    auto fillTo = [&](int row, std::size_t to) {  // blank up to a column
        while (length[std::size_t(row)] + 8 <= to) put(row, blank8);
        while (length[std::size_t(row)] + 4 <= to) put(row, blank4);
        while (length[std::size_t(row)] < to) put(row, blank1);
    };
    // Ceiling and ground, pits of water here and there.
    for (int row : {0, 1}) {
        const std::uint8_t c = ceiling[std::size_t(variant) % 3];
        while (length[std::size_t(row)] < width) put(row, row == 0 ? c : ceiling[(std::size_t(variant) + 1) % 3]);
    }
    for (std::size_t x = 0; x < width;) {
        const bool pit = rng() % 6 == 0;
        const std::size_t run = 8 + rng() % 24;
        for (int row = 20; row < 24; ++row) {
            const std::size_t to = std::min(width, x + run);
            while (length[std::size_t(row)] + 4 <= to)
                put(row, pit && row < 22 ? (row == 20 ? water : blank4) : ground[(std::size_t(row) + x / 8 + rng() % 2) % 3]);
            fillTo(row, to);
        }
        x = length[20];
        for (int row = 21; row < 24; ++row) x = std::max(x, length[std::size_t(row)]);
        for (int row = 20; row < 24; ++row) fillTo(row, x);
    }
    // Platforms on four heights with items above and ladders below.
    for (int height = 0; height < 4; ++height) {
        const int row = 6 + height * 4;
        for (std::size_t x = 2 + rng() % 8; x + 24 < width; x += 6 + rng() % 14) {
            fillTo(row, x);
            fillTo(row - 1, x);
            const std::uint8_t p = platforms[rng() % 4];
            const std::uint8_t times = std::uint8_t(1 + rng() % 3);
            if (rng() % 3 == 0) put(row - 1, items[rng() % 3]);
            for (int t = 0; t < times; ++t) put(row, p);
            if (rng() % 2)
                for (int r = row + 1; r < row + 4 && r < 20; ++r) {
                    fillTo(r, x + 1);
                    put(r, ladder);
                }
            x = length[std::size_t(row)];
        }
    }
    // Trees and pillars standing on the ground.
    for (std::size_t x = 4 + rng() % 10; x + 4 < width; x += 10 + rng() % 30) {
        if (length[19] > x || length[18] > x || length[17] > x) continue;
        if (rng() % 2) {
            fillTo(17, x);
            put(17, treeTop);
            for (int r = 18; r < 20; ++r) {
                fillTo(r, x);
                put(r, trunk);
            }
        } else
            for (int r = 16; r < 20; ++r) {
                fillTo(r, x);
                put(r, pillar);
            }
    }
    for (int row = 0; row < 24; ++row) fillTo(row, width);
    return level;
}

// The exports of a level as `vantorel-cli export --compress zx0` writes
// them: the sprites, the ribbons and the level rows each one stream; the
// map one stream per screen (a game unpacks the screen it shows), all of
// them decompressed in turn; and the tileset (9 bytes a tile), which the
// tool writes plain, packed here as one stream as a game short of memory
// would.
void AddExports(std::vector<Sample>& out, const std::string& name, const Level& level) {
    out.push_back(Make(name + " sprites", exportbytes::Sprites(level.ribbonSet.spriteSet)));
    out.push_back(Make(name + " ribbons", exportbytes::Ribbons(level.ribbonSet, level.ribbonSet.Count())));
    out.push_back(Make(name + " level", exportbytes::LevelRows(level)));
    const tiles::TileMap map = tiles::Build(level);
    Bytes tileset;
    for (const tiles::Tile& t : map.tiles) {
        tileset.insert(tileset.end(), t.rows.begin(), t.rows.end());
        tileset.push_back(t.attribute);
    }
    out.push_back(Make(name + " tiles", std::move(tileset)));
    Sample screens{name + " map", {}};
    for (std::size_t s = 0; s < tiles::ScreenCount(map, 32); ++s) screens.streams.push_back(Pack(tiles::ScreenBytes(map, s, {})));
    out.push_back(std::move(screens));
}

const std::vector<Sample>& Exports() {
    static const std::vector<Sample> exports = [] {
        std::vector<Sample> s;
        struct Rooms { int variant, rooms; };
        for (auto [variant, rooms] : {Rooms{10, 2}, Rooms{20, 3}, Rooms{30, 4}})
            AddExports(s, "rooms " + std::to_string(rooms), *RoomsLevel(variant, rooms));
        for (int screens : {6, 12, 24}) AddExports(s, "scroller " + std::to_string(screens), *ScrollerLevel(screens, screens));
        // VANTOREL_DZX0_EXPORTS=1 lists each export's size, raw and packed.
        if (std::getenv("VANTOREL_DZX0_EXPORTS"))
            for (const Sample& one : s) {
                std::size_t packed = 0;
                for (const Stream& st : one.streams) packed += st.packed.size();
                std::fprintf(stderr, "%-22s %2zu stream(s) %6zu bytes, packed %5zu\n", one.name.c_str(), one.streams.size(),
                             one.RawSize(), packed);
            }
        return s;
    }();
    return exports;
}

// T-states for `code` at 0 to turn each stream of `sample` in turn into its
// bytes at 0x4000 (a screen's own address), or 0 when one gives other bytes.
std::uint64_t TStates(std::span<const std::uint8_t> code, const Sample& sample) {
    std::uint64_t total = 0;
    for (const Stream& s : sample.streams) {
        Z80Machine m;
        m.Load(0, code);
        const auto streamAt = std::uint16_t(0xFFE0 - s.packed.size());
        m.Load(streamAt, s.packed);
        m.SetReg(regHL, streamAt);
        m.SetReg(regDE, 0x4000);
        if (!m.Call(0)) return 0;
        if (!std::equal(s.raw.begin(), s.raw.end(), m.memory.begin() + 0x4000)) return 0;
        total += m.TStates();
    }
    return total;
}

// LDIR moving the same number of bytes, from the same stream address.
std::uint64_t LdirTStates(const Sample& sample) {
    static const std::uint8_t kLdir[] = {0xED, 0xB0, 0xC9};  // ldir; ret
    std::uint64_t total = 0;
    for (const Stream& s : sample.streams) {
        Z80Machine m;
        m.Load(0, kLdir);
        m.Load(0x8000, s.raw);
        m.SetReg(regHL, 0x8000);
        m.SetReg(regDE, 0x4000);
        m.SetReg(regBC, std::uint16_t(s.raw.size()));
        if (!m.Call(0)) return 0;
        total += m.TStates();
    }
    return total;
}

void Report(benchmark::State& state, const std::vector<Sample>& samples, std::span<const std::uint8_t> code) {
    std::vector<double> ratios, perByte;
    for (auto _ : state) {
        ratios.clear();
        perByte.clear();
        for (const Sample& s : samples) {
            const std::uint64_t t = code.empty() ? LdirTStates(s) : TStates(code, s);
            const std::uint64_t base = LdirTStates(s);
            if (t == 0 || base == 0) {
                state.SkipWithError((s.name + ": the routine gave other bytes").c_str());
                return;
            }
            ratios.push_back(double(t) / double(base));
            perByte.push_back(double(t) / double(s.RawSize()));
            state.counters[s.name] = ratios.back();
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    state.counters["median"] = median(ratios);
    state.counters["min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["T/byte"] = median(perByte);
    if (!code.empty()) state.counters["bytes"] = double(code.size());
}

void Screens(benchmark::State& state, std::span<const std::uint8_t> code) { Report(state, Screens(), code); }
void Exports(benchmark::State& state, std::span<const std::uint8_t> code) { Report(state, Exports(), code); }
template <int kKind>
void Kind(benchmark::State& state, std::span<const std::uint8_t> code) {
    Report(state, Kinds()[kKind].screens, code);
}

// The packed sizes, for the record (ratio = packed / raw).
void Packed(benchmark::State& state, const std::vector<Sample>& (*samples)()) {
    for (auto _ : state) benchmark::DoNotOptimize(samples().data());
    for (const Sample& s : samples()) {
        std::size_t packed = 0;
        for (const Stream& st : s.streams) packed += st.packed.size();
        state.counters[s.name] = double(packed) / double(s.RawSize());
    }
}

const std::span<const std::uint8_t> kLdirBaseline;

#define DZX0_THREE(family)                                                                      \
    BENCHMARK_CAPTURE(family, Ldir, kLdirBaseline)->Unit(benchmark::kMillisecond)->Iterations(1); \
    BENCHMARK_CAPTURE(family, Small, z80::dzx0_small)->Unit(benchmark::kMillisecond)->Iterations(1); \
    BENCHMARK_CAPTURE(family, Fast, z80::dzx0_fast)->Unit(benchmark::kMillisecond)->Iterations(1)

void TitleScreens(benchmark::State& state, std::span<const std::uint8_t> code) { Kind<0>(state, code); }
void LoadingScreens(benchmark::State& state, std::span<const std::uint8_t> code) { Kind<1>(state, code); }
void Rooms(benchmark::State& state, std::span<const std::uint8_t> code) { Kind<2>(state, code); }

DZX0_THREE(TitleScreens);
DZX0_THREE(LoadingScreens);
DZX0_THREE(Rooms);
DZX0_THREE(Screens);
DZX0_THREE(Exports);
BENCHMARK_CAPTURE(Packed, Screens, &Screens)->Iterations(1);
BENCHMARK_CAPTURE(Packed, Exports, &Exports)->Iterations(1);

}  // namespace

// The text screens need fonts, which need a GUI application (offscreen).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
