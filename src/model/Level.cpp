#include "model/Level.h"

#include <algorithm>
#include <climits>

namespace {

int Px(long long v) { return int(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); }

// Start cell of slot `pos` in a row (the whole row's width at or past its end).
template <class WidthOf>
std::size_t StartCell(const std::vector<std::uint8_t>& row, std::size_t pos, WidthOf widthOf) {
    std::size_t cell = 0;
    const std::size_t n = std::min(pos, row.size());
    for (std::size_t i = 0; i < n; ++i) cell += widthOf(row[i]);
    return cell;
}

// A row element is one byte: raising an element 255 would wrap it.
bool RowsBlockInsert(const std::array<std::vector<std::uint8_t>, Level::kRows>& rows, std::int64_t index) {
    if (index < 0 || index > 255) return false;
    return std::ranges::any_of(rows, [](const auto& row) { return std::ranges::find(row, 255) != row.end(); });
}

constexpr std::string_view kLevelFull =
    "Лента не добавлена: уровень ссылается на ленту 255, а номер ленты в уровне не может быть больше 255";

}  // namespace

Level::Level() { blockSet.ribbonSet = &ribbonSet; }

std::size_t Level::ElementWidth(std::uint8_t element) const {
    return element < ribbonSet.ribbons.size() ? ribbonSet.ribbons[element].Size() : 0;
}

std::size_t Level::RowWidth(int row) const {
    if (row < 0 || row >= kRows) return 0;
    const auto& r = rows[std::size_t(row)];
    return StartCell(r, r.size(), [this](std::uint8_t e) { return ElementWidth(e); });
}

void Level::SizeBitmap() {
    std::size_t widest = 0;
    for (int r = 0; r < kRows; ++r) widest = std::max(widest, RowWidth(r));
    bitmap.SetSize(Px((long long)widest * kCell + 50), kRows * kCell);
}

void Level::DrawRow(int row) {
    long long x = 0;
    for (std::uint8_t e : rows[std::size_t(row)]) {
        if (e >= ribbonSet.ribbons.size()) continue;  // dangling: takes no room
        if (e < ribbonSet.ribbonBitmaps.size() && ribbonSet.ribbonBitmaps[e])
            bitmap.Canvas().Draw(Px(x), row * kCell, *ribbonSet.ribbonBitmaps[e]);
        x += (long long)ElementWidth(e) * kCell;
    }
}

void Level::DrawCursor() {
    if (cursorRow >= std::uint32_t(kRows)) return;
    const auto& row = rows[cursorRow];
    const std::size_t len = row.size();
    const std::size_t w = (len > 0 && cursorPos < len) ? ElementWidth(row[cursorPos]) : 1;
    const long long x0 =
        (long long)StartCell(row, cursorPos, [this](std::uint8_t e) { return ElementWidth(e); }) * kCell;
    const int y0 = int(cursorRow) * kCell;
    TCanvas& c = bitmap.Canvas();
    c.Brush.Style = TBrushStyle::bsClear;
    c.Pen.Color = clYellow;
    c.Rectangle(Px(x0), y0, Px(x0 + (long long)w * kCell), y0 + kCell);
}

void Level::Render() {
    SizeBitmap();
    TCanvas& c = bitmap.Canvas();
    c.Brush.SetColor(clBtnShadow);
    c.FillRect(c.ClipRect());
    for (int r = 0; r < kRows; ++r) DrawRow(r);
    // Screen boundaries, over the ribbons.
    c.Pen.Color = clBlack;
    for (long long x = kScreenWidth; x <= bitmap.Width(); x += kScreenWidth) {
        c.MoveTo(int(x), 0);
        c.LineTo(int(x), bitmap.Height());
    }
    DrawCursor();
}

void Level::SelectAt(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t row = y / kCell;
    const std::uint64_t col = x / kCell;
    if (row >= std::uint32_t(kRows)) return;
    cursorRow = row;
    cursorPos = 0;
    const auto& r = rows[row];
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (start <= col) cursorPos = std::uint32_t(i);
        start += ElementWidth(r[i]);
    }
    // The first cell behind the last ribbon still selects that ribbon; only
    // a point further right selects the end slot.
    if (start < col) cursorPos = std::uint32_t(r.size());
}

void Level::AddRibbon() {
    if (!ribbonSet.HasCurrentRibbon() || ribbonSet.currentRibbon > 255) return;
    if (cursorRow >= std::uint32_t(kRows)) return;
    auto& row = rows[cursorRow];
    const std::size_t p = std::min<std::size_t>(cursorPos, row.size());
    row.insert(row.begin() + std::ptrdiff_t(p), std::uint8_t(ribbonSet.currentRibbon));
    cursorPos = std::uint32_t(p + 1);
    Render();
}

void Level::DeleteRibbon() {
    if (cursorRow >= std::uint32_t(kRows)) return;
    auto& row = rows[cursorRow];
    if (row.empty()) return;
    if (cursorPos >= row.size()) cursorPos = std::uint32_t(row.size() - 1);
    row.erase(row.begin() + std::ptrdiff_t(cursorPos));
    Render();
}

void Level::AddBlock() {
    if (!blockSet.HasCurrentBlock()) return;
    if (cursorRow >= std::uint32_t(kRows)) return;
    const std::uint32_t r0 = cursorRow;
    const std::uint32_t p0 = cursorPos;
    const std::uint64_t probe =
        std::uint64_t(StartCell(rows[r0], p0, [this](std::uint8_t e) { return ElementWidth(e); })) * kCell + kCell;
    const std::uint32_t probeX = std::uint32_t(std::min<std::uint64_t>(probe, UINT32_MAX));
    const auto& entries = blockSet.blocks[blockSet.currentBlock].ribbons;
    for (std::size_t k = 0; k < entries.size() && r0 + k < std::size_t(kRows); ++k) {
        SelectAt(probeX, std::uint32_t((r0 + k) * kCell));
        if (entries[k] > 255) continue;  // a level row cannot name it
        auto& row = rows[r0 + k];
        const std::size_t at = std::min<std::size_t>(cursorPos, row.size());
        row.insert(row.begin() + std::ptrdiff_t(at), std::uint8_t(entries[k]));
    }
    cursorRow = r0;
    cursorPos = p0 == UINT32_MAX ? p0 : p0 + 1;
    Render();
}

Status Level::CanAddRibbon() const {
    if (!ribbonSet.HasCurrentRibbon()) return Status::Fail("Лента не добавлена: выберите ленту в окне «Ленты»");
    if (ribbonSet.currentRibbon > 255)
        return Status::Fail("Лента не добавлена: выбрана лента " + std::to_string(ribbonSet.currentRibbon) +
                            ", а строка уровня может назвать только ленты от 0 до 255");
    return Status::Ok();
}

Status Level::CanAddBlock() const {
    if (!blockSet.HasCurrentBlock()) return Status::Fail("Блок не добавлен: выберите блок в окне «Блоки»");
    const auto& entries = blockSet.blocks[blockSet.currentBlock].ribbons;
    if (entries.empty()) return Status::Fail("Блок не добавлен: в блоке нет лент");
    const std::size_t room = cursorRow < std::uint32_t(kRows) ? std::size_t(kRows) - cursorRow : 0;
    if (entries.size() > room)
        return Status::Fail("Блок не добавлен: он не помещается между строкой курсора и низом уровня (строк в блоке: " +
                            std::to_string(entries.size()) + ", места: " + std::to_string(room) + ")");
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (entries[k] > 255)
            return Status::Fail("Блок не добавлен: в его строке " + std::to_string(k) + " лента " +
                                std::to_string(entries[k]) +
                                ", а строка уровня может назвать только ленты от 0 до 255");
    return Status::Ok();
}

Status Level::CanInsertRibbon(std::uint32_t index) const {
    if (ribbonSet.Count() >= RibbonSet::kMaxRibbons)
        return Status::Fail("Лента не добавлена: в наборе уже 65535 лент, больше набор не вмещает");
    if (RowsBlockInsert(rows, index)) return Status::Fail(std::string(kLevelFull));
    return blockSet.CanInsertRibbon(std::int32_t(std::min<std::uint32_t>(index, INT32_MAX)));
}

Status Level::RibbonInserted(std::int32_t index) {
    if (RowsBlockInsert(rows, index)) return Status::Fail(std::string(kLevelFull));
    if (index >= 0) {
        for (auto& row : rows)
            for (std::uint8_t& e : row)
                if (e >= index) ++e;
    }
    Render();
    return Status::Ok();
}

void Level::RibbonDeleted(std::int32_t index) {
    if (index >= 0) {
        for (auto& row : rows) {
            for (std::size_t i = row.size(); i-- > 0;) {
                if (row[i] == index)
                    row.erase(row.begin() + std::ptrdiff_t(i));
                else if (row[i] > index)
                    --row[i];
            }
        }
    }
    Render();
}
