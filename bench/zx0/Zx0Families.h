/*
 * Builds test inputs byte for byte from seeded generators, one function per family, each returning
 * exactly the n bytes asked for. The functions that append screens, words or routines run until
 * they have at least n bytes and then cut the tail, so a shorter input is a prefix of a longer one
 * of the same family. The helpers in detail draw whole screens, sharing one font and one word
 * list, and the prose family reads the same list. Values come from the raw output of std::mt19937
 * with a remainder, not from library distributions, whose results may differ between
 * implementations. The order and number of draws is therefore part of the data: one draw added,
 * dropped or moved changes the bytes that follow it.
 */
#pragma once

// Families of inputs for timing the ZX0 compressor, each made here from a
// fixed seed so that every run and every clone times the same bytes:
//   Screens     Spectrum screens of four kinds, one after another: a title
//               (frame, big letters, a dithered sky over flat ground), a room
//               built from 16x16 tiles, a page of text in an 8x8 font, and a
//               picture dithered by error diffusion; each with its attributes
//   Code        Z80-like machine code: instructions drawn from the frequencies
//               of real programs (loads, jumps, calls to a few dozen routines,
//               immediate values, IX/IY prefixes), routines that repeat with
//               small changes, and tables of words and bytes between them
//   Random      bytes at random
//   Text        English-like prose: words of a vocabulary by a Zipf law,
//               sentences, capitals, punctuation and line breaks
//   Sparse      mostly blank: a random byte every 1 to 96 bytes
//   TwoLetters  two byte values at random
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "codec/Screen.h"

namespace zx0families {

using Bytes = std::vector<std::uint8_t>;

namespace detail {

// An 8x8 glyph for each of 64 characters, made once from a seed: strokes on a
// 6x7 grid, like a hand-drawn Spectrum font.
inline const std::array<std::array<std::uint8_t, 8>, 64>& Font() {
    static const auto font = [] {
        std::array<std::array<std::uint8_t, 8>, 64> f{};
        std::mt19937 rng(77);
        // Glyph 0 stays blank because the loop starts at 1; Text uses it for the space.
        for (std::size_t c = 1; c < f.size(); ++c) {
            auto& g = f[c];
            const int strokes = 2 + int(rng() % 3);
            for (int s = 0; s < strokes; ++s) {
                if (rng() % 2) {  // a horizontal bar
                    // Bars start at 1 to 3 and are clipped at 6, so the outer rows and columns of
                    // a glyph stay empty and neighbouring letters do not touch. With x0 = 3 and a
                    // length draw of 2, x1 is 7 and the bar stops at 6.
                    const int y = 1 + int(rng() % 6), x0 = 1 + int(rng() % 3), x1 = x0 + 2 + int(rng() % 3);
                    for (int x = x0; x <= std::min(x1, 6); ++x) g[std::size_t(y)] |= std::uint8_t(0x80 >> x);
                } else {  // a vertical bar
                    const int x = 1 + int(rng() % 6), y0 = 1 + int(rng() % 3), y1 = y0 + 2 + int(rng() % 4);
                    for (int y = y0; y <= std::min(y1, 6); ++y) g[std::size_t(y)] |= std::uint8_t(0x80 >> x);
                }
            }
        }
        return f;
    }();
    return font;
}

// The order of the list matters: Page and the prose family raise a draw between 0 and 1 to the
// power 2.5 before scaling it to the list, which favours the front. A draw of 0.5 gives about
// 0.177, which over 142 words is index 25, so about half of all picks fall on the first 26 words.
// Adding or moving a word changes both inputs.
inline const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = [] {
        const char* list[] = {
            "the", "of", "and", "to", "a", "in", "is", "you", "that", "it", "he", "was", "for", "on", "are", "as",
            "with", "his", "they", "at", "be", "this", "have", "from", "or", "one", "had", "by", "word", "but", "not",
            "what", "all", "were", "we", "when", "your", "can", "said", "there", "use", "an", "each", "which", "she",
            "do", "how", "their", "if", "will", "up", "other", "about", "out", "many", "then", "them", "these", "so",
            "some", "her", "would", "make", "like", "him", "into", "time", "has", "look", "two", "more", "write",
            "go", "see", "number", "no", "way", "could", "people", "my", "than", "first", "water", "been", "call",
            "who", "oil", "its", "now", "find", "long", "down", "day", "did", "get", "come", "made", "may", "part",
            "castle", "key", "door", "room", "treasure", "dragon", "sword", "knight", "level", "score", "lives",
            "press", "fire", "start", "game", "over", "player", "enemy", "jump", "ladder", "platform", "screen",
            "north", "south", "east", "west", "cannot", "carry", "anything", "else", "dark", "passage", "leads",
            "ancient", "stone", "wall", "strange", "sound", "somewhere", "behind", "wooden", "chest", "gold",
        };
        return std::vector<std::string>(std::begin(list), std::end(list));
    }();
    return words;
}

// Changes one bit and keeps the other seven pixels of the byte. For x = 10 the column is 1 and the
// mask 0x80 >> 2 = 0x20. The coordinates are not checked, so callers must stay in range.
inline void Put(screen::Bytes& scr, int x, int y, bool on) {  // one pixel, x 0..255, y 0..191
    const std::size_t at = screen::PixelOffset(x / 8, y);
    const auto bit = std::uint8_t(0x80 >> (x % 8));
    scr[at] = on ? std::uint8_t(scr[at] | bit) : std::uint8_t(scr[at] & ~bit);
}

// Draws from the given cell to the right and drops what runs past the last column; the row is not
// checked.
inline void Text(screen::Bytes& scr, int column, int row, const std::string& s, std::uint8_t attr) {
    const auto& font = Font();
    for (std::size_t i = 0; i < s.size() && column + int(i) < screen::kColumns; ++i) {
        std::uint8_t g[8];
        // A character always gets the same glyph, so repeated words give repeated pixels. The
        // remainder keeps the index within 1 to 63: 'A' is 65, 65 % 63 = 2, glyph 3. Codes 63
        // apart share a glyph.
        const auto& src = font[std::size_t(s[i] == ' ' ? 0 : 1 + (unsigned(s[i]) % 63))];
        std::copy(src.begin(), src.end(), g);
        screen::PutCell(scr, column + int(i), row, g, attr);
    }
}

inline screen::Bytes Title(std::uint32_t seed) {
    std::mt19937 rng(seed);
    screen::Bytes scr{};
    // Thresholds 0 to 15, each once, so a level of L lights L dots of every 4x4 square.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int horizon = 96 + int(rng() % 48);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const int level = y < horizon ? 16 * y / horizon : (x / 16 + y / 8) % 3 == 0 ? 10 : 0;
            Put(scr, x, y, level > bayer[y % 4][x % 4]);
        }
    // The frame is drawn over the dither, which would otherwise overwrite it.
    for (int x = 0; x < 256; ++x) Put(scr, x, 0, true), Put(scr, x, 191, true);
    for (int y = 0; y < 192; ++y) Put(scr, 0, y, true), Put(scr, 255, y, true);
    // Big letters: the font at four times its size.
    const std::string name = "ZXGAME";
    // Each set glyph dot becomes a 4x4 square, with d % 4 as its column and d / 4 as its line.
    // Letters are 32 pixels wide at a step of 36, so six of them end at x = 235. Only set dots are
    // drawn, so the sky shows between the strokes.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto& g = Font()[1 + unsigned(name[i]) % 63];
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 8; ++gx)
                if (g[std::size_t(gy)] & (0x80 >> gx))
                    for (int d = 0; d < 16; ++d) Put(scr, 24 + int(i) * 36 + gx * 4 + d % 4, 16 + gy * 4 + d / 4, true);
    }
    // In the top twelve rows the paper colour steps up every three rows, from 0x45 to 0x5D. The
    // text below brings its own attributes, so it has to come after this loop.
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 32; ++c)
            scr[screen::AttributeOffset(c, r)] = std::uint8_t(r < 12 ? 0x45 + (r / 3) * 8 % 64 : r * 8 < horizon ? 0x0D : 0x21);
    Text(scr, 6, 20, "PRESS FIRE TO START", 0x47);
    Text(scr, 3, 22, "1984 " + std::to_string(seed % 1000) + " SOFTWARE LTD", 0x46);
    return scr;
}

inline screen::Bytes Room(std::uint32_t seed) {
    std::mt19937 rng(seed);
    screen::Bytes scr{};
    struct Tile {
        std::uint8_t pattern[4][8];
        std::uint8_t attr;
    };
    // The elements start zeroed, and tile 0 is left that way as the empty background.
    std::vector<Tile> tiles(10);
    for (std::size_t t = 1; t < tiles.size(); ++t) {
        // Tiles 3, 6 and 9 are bricks, 1, 4 and 7 ladders, and 2, 5 and 8 noise. The four cells of
        // a brick or ladder tile are identical, so those tiles repeat within themselves as well as
        // across the room.
        for (auto& cell : tiles[t].pattern)
            for (int i = 0; i < 8; ++i)  // bricks, ladders, grass: regular with some noise
                cell[i] = std::uint8_t(t % 3 == 0 ? (i % 4 == 3 ? 0xFF : i < 4 ? 0x80 : 0x08)
                                       : t % 3 == 1 ? (i % 2 ? 0x81 : 0xFF) : rng());
        // The range 1 to 127 keeps the top bit, flashing, clear.
        tiles[t].attr = std::uint8_t(1 + rng() % 0x7F);
    }
    tiles[0].attr = 0x00;
    for (int ty = 0; ty < 11; ++ty)
        for (int tx = 0; tx < 16; ++tx) {
            // Walls and floor use one tile per room, chosen by the seed. Rows 2, 5 and 8 hold
            // platforms with gaps, columns 3 and 10 ladders, and about one in 23 of the remaining
            // places an object. The order of the tests decides how many draws are used: the
            // platform test draws even in a ladder column, so putting the column test first would
            // change the rest of the room.
            int t = 0;
            if (ty == 10 || tx == 0 || tx == 15) t = 1 + int(seed % 3);
            else if ((ty % 3 == 2) && (rng() % 4 != 0) && tx % 7 != 3) t = 4 + int(rng() % 2);
            else if (tx % 7 == 3) t = 6;
            else if (rng() % 23 == 0) t = 7 + int(rng() % 3);
            // A tile covers two by two cells, with q running left to right and then down. The map
            // fills rows 0 to 21, which leaves row 23 free for the status line.
            for (int q = 0; q < 4; ++q)
                screen::PutCell(scr, tx * 2 + q % 2, ty * 2 + q / 2, tiles[std::size_t(t)].pattern[q], tiles[std::size_t(t)].attr);
        }
    Text(scr, 1, 23, "SCORE 00" + std::to_string(seed % 97 * 10) + "  LIVES 3  ROOM " + std::to_string(seed % 40), 0x46);
    return scr;
}

inline screen::Bytes Page(std::uint32_t seed) {
    std::mt19937 rng(seed);
    screen::Bytes scr{};
    const auto& words = Words();
    for (int row = 1; row < 23; ++row) {
        std::string line;
        while (true) {
            // The smallest function of the draw keeps the index on the last word at most. A word
            // that does not fit ends the line and is dropped, not carried to the next one.
            const std::string w = words[std::size_t(std::min<double>(words.size() - 1, std::pow(rng() % 10000 / 10000.0, 2.5) * double(words.size())))];
            // Counting the space after the word keeps a line within 30 characters, so from column
            // 1 it ends at column 30 or earlier.
            if (line.size() + w.size() + 1 > 30) break;
            line += w + " ";
        }
        for (char& ch : line) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        Text(scr, 1, row, line, row == 1 ? 0x42 : 0x07);
    }
    return scr;
}

inline screen::Bytes Picture(std::uint32_t seed) {
    std::mt19937 rng(seed);
    screen::Bytes scr{};
    // A smooth landscape of a few hills and a sun, dithered by error diffusion.
    double hill[4][3];
    // Height 20 to 79, centre 0 to 255 and width 30 to 79, drawn in that order.
    for (auto& h : hill) h[0] = 20 + rng() % 60, h[1] = rng() % 256, h[2] = 30 + rng() % 50;
    // Two rows of carried error used in turn, each with a spare element at both ends, so that x -
    // 1 at the left edge and x + 1 at the right edge stay inside the buffer.
    std::vector<double> err(258 * 2, 0.0);
    for (int y = 0; y < 192; ++y) {
        double* now = &err[std::size_t(y % 2) * 258 + 1];
        double* next = &err[std::size_t((y + 1) % 2) * 258 + 1];
        // This half still holds the errors of the line above, already used; without clearing, they
        // would be added again.
        std::fill(next - 1, next + 257, 0.0);
        for (int x = 0; x < 256; ++x) {
            double ground = 192;
            for (const auto& h : hill) ground = std::min(ground, 150 - h[0] * std::exp(-((x - h[1]) * (x - h[1])) / (2 * h[2] * h[2])));
            const double sun = std::hypot(x - 200.0, y - 40.0);
            double v = y < ground ? 0.25 + 0.5 * y / 192.0 + (sun < 20 ? 0.4 : 0) : 0.15 + 0.1 * std::sin(x * 0.3 + y * 0.2);
            // Clamping after the carried error is added keeps the new error within half a step
            // either way, so errors cannot pile up in flat areas.
            v = std::clamp(v + now[x], 0.0, 1.0);
            const bool on = v > 0.5;
            Put(scr, x, y, on);
            const double e = v - (on ? 1.0 : 0.0);
            // Floyd-Steinberg weights, which add up to 16/16, so the error is passed on whole
            // except at the edges. A value of 0.4 leaves the dot off and sends 0.175 to the right,
            // 0.075, 0.125 and 0.025 to the line below.
            now[x + 1] += e * 7 / 16, next[x - 1] += e * 3 / 16, next[x] += e * 5 / 16, next[x + 1] += e / 16;
        }
    }
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 32; ++c) scr[screen::AttributeOffset(c, r)] = std::uint8_t(r < 14 ? 0x29 : 0x20 + (c / 8) % 2);
    return scr;
}

}  // namespace detail

inline Bytes Screens(std::size_t n) {
    Bytes v;
    // The counter picks the kind and also seeds it, so later screens of the same kind differ from
    // earlier ones.
    for (std::uint32_t i = 0; v.size() < n; ++i) {
        screen::Bytes s;
        switch (i % 4) {
            case 0: s = detail::Title(i + 1); break;
            case 1: s = detail::Room(i + 1); break;
            case 2: s = detail::Page(i + 1); break;
            default: s = detail::Picture(i + 1); break;
        }
        v.insert(v.end(), s.begin(), s.end());
    }
    v.resize(n);
    return v;
}

inline Bytes Code(std::size_t n) {
    std::mt19937 rng(1982);
    // (opcode bytes, operand bytes) of the instructions most programs are made of.
    struct Op {
        std::vector<std::uint8_t> bytes;
        int operands;
        int weight;
    };
    const std::vector<Op> ops = {
        {{0x3E}, 1, 10}, {{0x21}, 2, 9}, {{0x11}, 2, 6}, {{0x01}, 2, 5}, {{0x7E}, 0, 8}, {{0x77}, 0, 6},
        {{0x23}, 0, 8},  {{0x13}, 0, 4}, {{0x2B}, 0, 2}, {{0x3C}, 0, 3}, {{0x3D}, 0, 3}, {{0x05}, 0, 2},
        {{0x10}, 1, 5},  {{0x20}, 1, 6}, {{0x28}, 1, 6}, {{0x18}, 1, 5}, {{0x38}, 1, 2}, {{0x30}, 1, 2},
        {{0xC9}, 0, 6},  {{0xC5}, 0, 3}, {{0xC1}, 0, 3}, {{0xE5}, 0, 3}, {{0xE1}, 0, 3}, {{0xD5}, 0, 2},
        {{0xD1}, 0, 2},  {{0xFE}, 1, 7}, {{0xE6}, 1, 4}, {{0xB7}, 0, 3}, {{0xAF}, 0, 4}, {{0x32}, 2, 5},
        {{0x3A}, 2, 6},  {{0x2A}, 2, 3}, {{0x22}, 2, 3}, {{0x47}, 0, 3}, {{0x78}, 0, 3}, {{0x4F}, 0, 2},
        {{0x79}, 0, 2},  {{0x19}, 0, 3}, {{0x09}, 0, 2}, {{0xEB}, 0, 3}, {{0xDD, 0x7E}, 1, 3},
        {{0xDD, 0x77}, 1, 3}, {{0xFD, 0x36}, 2, 1}, {{0xDD, 0x21}, 2, 1}, {{0xCB, 0x3F}, 0, 2},
        {{0xCB, 0x27}, 0, 2}, {{0xED, 0xB0}, 0, 2}, {{0x0F}, 0, 2}, {{0x07}, 0, 2}, {{0xD3, 0xFE}, 0, 1},
    };
    int total = 0;
    for (const Op& o : ops) total += o.weight;
    // Call targets lie between 0x8000 and 0xDFFF. They and the 24 operand values below are drawn
    // once, so calls and operands recur throughout the output.
    std::vector<std::uint16_t> routines(40);
    for (auto& r : routines) r = std::uint16_t(0x8000 + rng() % 0x6000);
    std::vector<std::uint8_t> vars(24);
    for (auto& b : vars) b = std::uint8_t(rng());
    // Makes 8 to 47 instructions and a closing return (0xC9). It draws from the generator passed
    // in, so each call moves the caller's sequence on.
    auto routine = [&](std::mt19937& r) {
        Bytes out;
        const int length = 8 + int(r() % 40);
        for (int i = 0; i < length; ++i) {
            if (r() % 9 == 0) {  // a call to one of the routines
                // The product of two draws favours low indices, so a few routines get most of the
                // calls: 20 and 10 give 20 * 10 / 40 = 5. The order in which the two draws are
                // evaluated does not matter, as the product is the same.
                const std::uint16_t to = routines[std::size_t(std::min<unsigned>(39, r() % 40 * (r() % 40) / 40))];
                // The address goes low byte first, as the Z80 stores it: 0x8123 becomes 23 81.
                out.insert(out.end(), {0xCD, std::uint8_t(to), std::uint8_t(to >> 8)});
                continue;
            }
            // A weighted choice: the pick is reduced by each weight until it falls inside one. A
            // pick of 12 passes the first entry (10) and lands in the second with 2 left. Since
            // the pick is below the total, the walk ends inside the table.
            int pick = int(r() % unsigned(total));
            std::size_t k = 0;
            while (pick >= ops[k].weight) pick -= ops[k++].weight;
            out.insert(out.end(), ops[k].bytes.begin(), ops[k].bytes.end());
            // The second of two operand bytes is the high byte of a word and stays within 0x5B to
            // 0x9A, like addresses in RAM. Of the other operands, two in three come from the
            // shared values and the rest are random.
            for (int b = 0; b < ops[k].operands; ++b)
                out.push_back(ops[k].operands == 2 && b == 1 ? std::uint8_t(0x5B + r() % 0x40) : r() % 3 ? vars[r() % vars.size()] : std::uint8_t(r()));
        }
        out.push_back(0xC9);
        return out;
    };
    Bytes v;
    std::vector<Bytes> made;
    while (v.size() < n) {
        const unsigned what = rng() % 10;
        Bytes part;
        // The first part is a routine whatever the draw, so the branch below has something to
        // copy.
        if (what < 6 || made.empty()) {
            part = routine(rng);
            made.push_back(part);
        } else if (what < 8) {  // an earlier routine again, a few bytes changed
            // A copy, so the changes do not reach the stored routine, and changed versions are not
            // stored themselves.
            part = made[rng() % made.size()];
            // The bound is drawn anew at each test, here and in the two loops below. One to three
            // bytes change, and moving the bound out of the loop would change the data.
            for (int i = 0; i < 1 + int(rng() % 3); ++i) part[rng() % part.size()] = std::uint8_t(rng());
        } else if (what == 8) {  // a table of addresses
            for (int i = 0; i < 4 + int(rng() % 12); ++i) {
                // One of 64 addresses 32 bytes apart, 0x9000 to 0x97E0, so the high bytes of a
                // table take only eight values.
                const std::uint16_t a = std::uint16_t(0x9000 + 32 * (rng() % 64));
                part.push_back(std::uint8_t(a)), part.push_back(std::uint8_t(a >> 8));
            }
        } else {  // bytes of graphics or messages
            for (int i = 0; i < 8 + int(rng() % 40); ++i) part.push_back(std::uint8_t(rng() % 4 ? rng() % 64 + 32 : rng()));
        }
        v.insert(v.end(), part.begin(), part.end());
    }
    v.resize(n);
    return v;
}

inline Bytes Random(std::size_t n) {
    std::mt19937 rng(5);
    Bytes v(n);
    // Keeps the low eight bits of each draw; any repeats for the compressor to find are chance
    // ones.
    for (auto& b : v) b = std::uint8_t(rng());
    return v;
}

inline Bytes Text(std::size_t n) {
    std::mt19937 rng(7);
    const auto& words = detail::Words();
    Bytes v;
    bool capital = true;
    int column = 0;
    while (v.size() < n) {
        std::string w = words[std::size_t(std::min<double>(words.size() - 1, std::pow(rng() % 10000 / 10000.0, 2.5) * double(words.size())))];
        if (capital) w[0] = char(std::toupper(static_cast<unsigned char>(w[0])));
        capital = false;
        // One word in nine ends a sentence, two thirds of them with a full stop, and sets the flag
        // that capitalises the next word. A comma is considered only when the sentence goes on.
        if (rng() % 9 == 0) w += rng() % 3 ? "." : rng() % 2 ? "?" : "!", capital = true;
        else if (rng() % 7 == 0) w += ",";
        // The separator goes before the word, once its length is known. At column 0 there is none,
        // so neither the text nor a paragraph starts with a space.
        if (column + int(w.size()) > 72) v.push_back('\n'), column = 0;
        else if (column > 0) v.push_back(' '), ++column;
        v.insert(v.end(), w.begin(), w.end());
        column += int(w.size());
        // The flag is still set only if this word ended a sentence, so paragraphs break just
        // there, after about one sentence in six.
        if (capital && rng() % 6 == 0) v.push_back('\n'), v.push_back('\n'), column = 0;
    }
    v.resize(n);
    return v;
}

inline Bytes Sparse(std::size_t n) {
    std::mt19937 rng(10);
    Bytes v(n, 0);
    // Values run from 1 to 255, so a placed byte always differs from the zero background.
    for (std::size_t i = rng() % 64; i < v.size(); i += 1 + rng() % 96) v[i] = std::uint8_t(1 + rng() % 255);
    return v;
}

inline Bytes TwoLetters(std::size_t n) {
    std::mt19937 rng(3);
    Bytes v(n);
    // The lowest bit of each draw, so the two values are 0 and 1.
    for (auto& b : v) b = std::uint8_t(rng() & 1);
    return v;
}

}  // namespace zx0families
