/*
 * Turns a list of sprites into one run of bytes, either in an order the caller chooses or in SP1's
 * fixed form. For a chosen order, CodeData has ImagesOf list a sprite's frames or shifted copies,
 * and Walk visits their bytes and calls back with each position; the callback decides how graphics
 * and mask are interleaved. SP1 output goes through Sp1Sprite instead. Sizes works out byte counts
 * by arithmetic alone, so a change to what is emitted has to be made there too.
 */
#include "model/GameSpriteExport.h"

#include <algorithm>

namespace gamesprites {

namespace {

// A name's position is the value of its Item, since ParseOrder casts the index it finds: "line" at
// 3 becomes Item::kLine. This list and the enum have to keep the same order.
constexpr std::string_view kItemNames[] = {"frame", "mask", "column", "line", "row"};

// One frame image as the exports read it: graphics and mask, `columns` bytes
// a line.
struct Image {
    // Both pointers borrow from a GameSpriteFrame, whose vectors must stay alive and unresized
    // while the Image is in use.
    const std::uint8_t* pixels;
    const std::uint8_t* mask;
    int columns;
    int height;
};

// Walks the five items in the layout's order and hands each (image, plane,
// column, line) to `emit`; `endLine` after each pass of the innermost item.
template <class Emit, class EndLine>
void Walk(const std::vector<Image>& images, const ExportLayout& layout, Emit emit, EndLine endLine) {
    if (images.empty()) return;
    // The first image's size stands for all of them: ImagesOf gives every image of a sprite the
    // same columns and height.
    const int rows = (images[0].height + 7) / 8;
    const bool table = layout.mask == MaskPlace::kTable;
    auto extent = [&](Item item) {
        switch (item) {
        case Item::kFrame: return int(images.size());
        // Without a table the mask item runs once, so its place in the order does not change the
        // sequence of bytes.
        case Item::kMask: return table ? 2 : 1;
        case Item::kColumn: return images[0].columns;
        case Item::kLine: return 8;
        case Item::kRow: return rows;
        }
        return 1;
    };
    std::array<int, 5> at{};  // the current index of each item, by Item
    auto go = [&](auto& self, int depth) -> void {
        if (depth == 5) {
            const int y = at[std::size_t(Item::kRow)] * 8 + at[std::size_t(Item::kLine)];
            const Image& img = images[std::size_t(at[std::size_t(Item::kFrame)])];
            if (y < img.height) emit(img, at[std::size_t(Item::kMask)], at[std::size_t(Item::kColumn)], y);
            return;
        }
        const Item item = layout.order[std::size_t(depth)];
        const int n = extent(item);
        for (int i = 0; i < n; ++i) {
            at[std::size_t(item)] = i;
            self(self, depth + 1);
        }
        if (depth == 4) endLine();
    };
    go(go, 0);
}

// The images of one sprite: its frames, or each frame's shifted copies.
void ImagesOf(const GameSprite& s, int shifts, std::vector<GameSpriteFrame>& keep, std::vector<Image>& out) {
    keep.clear();
    out.clear();
    if (shifts <= 1) {
        for (const GameSpriteFrame& f : s.frames) out.push_back({f.pixels.data(), f.mask.data(), s.Columns(), s.height});
        return;
    }
    keep.reserve(s.frames.size() * std::size_t(shifts));
    // Four shifts give copies moved by 0, 2, 4 and 6 pixels. The unmoved copy goes through Shifted
    // as well, so that all are equally wide.
    for (int f = 0; f < int(s.frames.size()); ++f)
        for (int k = 0; k < shifts; ++k) keep.push_back(Shifted(s, f, k * 8 / shifts));
    // Pointers into `keep` are taken once it is complete; they hold until the next call clears it.
    for (const GameSpriteFrame& f : keep) out.push_back({f.pixels.data(), f.mask.data(), s.Columns() + 1, s.height});
}

void Sp1Sprite(const GameSprite& s, ExportData& data) {
    const int rows = (s.height + 7) / 8;
    auto pair = [&](std::uint8_t mask, std::uint8_t graphics) {
        data.bytes.push_back(char(mask));
        data.bytes.push_back(char(graphics));
    };
    for (const GameSpriteFrame& f : s.frames) {
        for (int c = 0; c <= s.Columns(); ++c) {
            // A height of 20 rounds up to 24 lines, and 8 more make 32 pairs a column: 20 from the
            // frame and 12 blank.
            for (int y = 0; y < rows * 8 + 8; ++y) {
                if (c < s.Columns() && y < s.height) {
                    const std::size_t at = std::size_t(y * s.Columns() + c);
                    pair(f.mask[at], f.pixels[at]);
                } else {
                    pair(0xFF, 0x00);
                }
            }
            data.EndLine();
        }
    }
}

}  // namespace

bool IsOrder(const Order& order) {
    std::array<int, 5> seen{};
    for (Item i : order) {
        // The range test comes first because an Item can hold a number beyond the five and would
        // index outside `seen`. Five entries without a repeat must then be all five items.
        if (std::size_t(i) >= seen.size() || seen[std::size_t(i)]++) return false;
    }
    return true;
}

bool ParseOrder(std::string_view text, Order& out) {
    Order order{};
    std::size_t n = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        const auto* it = std::ranges::find(kItemNames, name);
        // The count is tested before the write below, so a sixth name is refused rather than
        // stored past the end. A trailing comma leaves an empty name, which matches nothing.
        if (it == std::end(kItemNames) || n == order.size()) return false;
        order[n++] = Item(it - std::begin(kItemNames));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (n != order.size() || !IsOrder(order)) return false;
    // `out` is written only here, so a refused text leaves the caller's order as it was.
    out = order;
    return true;
}

bool ParseMaskPlace(std::string_view text, MaskPlace& out) {
    if (text == "before") out = MaskPlace::kBefore;
    else if (text == "after") out = MaskPlace::kAfter;
    else if (text == "table") out = MaskPlace::kTable;
    else if (text == "none") out = MaskPlace::kNone;
    else return false;
    return true;
}

GameSpriteFrame Shifted(const GameSprite& s, int frame, int by) {
    const GameSpriteFrame& f = s.frames[std::size_t(frame)];
    const int cols = s.Columns();
    GameSpriteFrame out;
    out.pixels.assign(std::size_t(cols + 1) * std::size_t(s.height), 0);
    out.mask.assign(out.pixels.size(), 0xFF);
    for (int y = 0; y < s.height; ++y) {
        // A line as one wide number, shifted, then cut back into bytes.
        unsigned ink = 0, clear = 0xFF;  // the bits carried into the next byte
        // The extra pass at c == cols reads no frame byte; it only lets out the bits carried from
        // the last one.
        for (int c = 0; c <= cols; ++c) {
            const unsigned p = c < cols ? f.pixels[std::size_t(y * cols + c)] : 0;
            const unsigned m = c < cols ? f.mask[std::size_t(y * cols + c)] : 0xFF;
            const std::size_t at = std::size_t(y * (cols + 1) + c);
            // With one column and `by` 4, ink 0x81 becomes 0x08, 0x10 and mask 0x3C becomes 0xF3,
            // 0xCF: the carry starts as no ink and as background.
            out.pixels[at] = std::uint8_t(((ink << 8) | p) >> by);
            out.mask[at] = std::uint8_t(((clear << 8) | m) >> by);
            ink = p;
            clear = m;
        }
    }
    return out;
}

ExportData CodeData(const GameSpriteList& list, const ExportLayout& layout) {
    ExportData data;
    data.name = "gamesprites";
    if (layout.sp1) {
        // An empty list gives no bytes at all, not even the padding; Sizes follows the same rule.
        if (list.sprites.empty()) return data;
        for (int i = 0; i < kSp1TopPadding; ++i) {
            data.bytes.push_back(char(0xFF));
            data.bytes.push_back(char(0x00));
        }
        data.EndLine();
        for (const GameSprite& s : list.sprites) Sp1Sprite(s, data);
        return data;
    }
    std::vector<GameSpriteFrame> keep;
    std::vector<Image> images;
    for (const GameSprite& s : list.sprites) {
        ImagesOf(s, layout.shifts, keep, images);
        Walk(
            images, layout,
            [&](const Image& img, int plane, int column, int y) {
                // The image's own column count is used, since a shifted copy is wider than the
                // sprite.
                const std::size_t at = std::size_t(y * img.columns + column);
                switch (layout.mask) {
                case MaskPlace::kBefore:
                    data.bytes.push_back(char(img.mask[at]));
                    data.bytes.push_back(char(img.pixels[at]));
                    break;
                case MaskPlace::kAfter:
                    data.bytes.push_back(char(img.pixels[at]));
                    data.bytes.push_back(char(img.mask[at]));
                    break;
                case MaskPlace::kTable:
                    data.bytes.push_back(char(plane ? img.mask[at] : img.pixels[at]));
                    break;
                case MaskPlace::kNone:
                    data.bytes.push_back(char(img.pixels[at]));
                    break;
                }
            },
            [&] {
                if (data.lineEnds.empty() || data.lineEnds.back() != data.bytes.size()) data.EndLine();
            });
    }
    return data;
}

LayoutBytes Sizes(const GameSpriteList& list) {
    LayoutBytes b;
    for (const GameSprite& s : list.sprites) {
        const std::size_t frames = s.frames.size();
        const std::size_t h = std::size_t(s.height), cols = std::size_t(s.Columns());
        b.plain += frames * cols * h;
        b.masked += frames * cols * h * 2;
        const std::size_t shifts[] = {2, 4, 8};
        // One frame of 2 columns and 16 lines takes 32 bytes plain and 64 masked; 2 shifts take 2
        // * 3 * 16 * 2 = 192, and SP1 takes 3 * 24 * 2 = 144 before the padding.
        for (std::size_t i = 0; i < 3; ++i) b.preshifted[i] += frames * shifts[i] * (cols + 1) * h * 2;
        b.sp1 += frames * (cols + 1) * (std::size_t((s.height + 7) / 8) * 8 + 8) * 2;
    }
    if (!list.sprites.empty()) b.sp1 += kSp1TopPadding * 2;
    return b;
}

}  // namespace gamesprites
