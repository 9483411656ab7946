/*
 * Reads and writes the rows of a level as 16-bit words, one word per ribbon index, with a
 * terminator word closing each row. Both ways of loading end in LoadLevel, which parses into fresh
 * rows, compares them with the ribbon set already in the level, and swaps them in as its last
 * step. A file that parses but looks out of place can come back as a Confirm status, and loading
 * again with another OddFile value takes it as it is. The same rows can also be packed as run
 * lengths for export as code.
 */
#include <algorithm>
#include <new>
#include <utility>

#include "model/ByteIO.h"
#include "model/FileLimits.h"
#include "model/Level.h"
#include "platform/FileIO.h"

namespace {

// Indices are bytes, 0 to 255, so 256 is the first word value that cannot be mistaken for one.
constexpr std::uint16_t kEndOfRow = 256;

}  // namespace

std::string Level::SaveToBytes() const {
    std::size_t elements = 0;
    for (const auto& row : rows) elements += row.size();
    std::string out;
    // One word for each element and one terminator for each row: 10 elements in 24 rows make 2 *
    // 34 = 68 bytes.
    out.reserve(2 * (elements + kRows));
    LeWriter w(out);
    for (const auto& row : rows) {
        for (std::uint8_t e : row) w.Word(e);
        w.Word(kEndOfRow);
    }
    return out;
}

namespace {

// The whole file is read into new rows beside the old ones, which are swapped
// in only at the end, so a damaged file or a failed allocation leaves the
// document as it was.
Status LoadLevel(Level& level, std::string_view bytes, OddFile odd, const std::string& fileName) {
    // Without this test an empty file would be reported as cut short in row 1.
    if (bytes.empty()) return Status::Fail(VT_TEXT("LevelFile", "Файл уровня пуст"));
    try {
        DocumentData::Rows loaded;
        LeReader r(bytes);
        std::size_t elements = 0;
        unsigned highest = 0;
        for (int row = 0; row < Level::kRows; ++row) {
            auto& dest = loaded[std::size_t(row)];
            for (;;) {
                std::uint16_t word;
                if (!r.Word(word))
                    return Status::Fail(Text(VT_TEXT("LevelFile", "Файл уровня обрывается в строке %1 из %2"), row + 1, Level::kRows));
                // The whole word is compared before its high byte is dropped: 0x0100 ends the row,
                // while 0x0105 is kept as index 5.
                if (word == kEndOfRow) break;
                // Only the low byte names a ribbon; a stray high byte is dropped.
                dest.push_back(std::uint8_t(word & 0xFF));
                highest = std::max(highest, unsigned(word & 0xFF));
                ++elements;
            }
        }
        // With any other OddFile value neither leftover bytes nor dangling indices are looked at,
        // and the rows go in as parsed.
        if (odd == OddFile::kRefuse) {
            using namespace fileshape;
            // With no ribbons loaded yet every index dangles: a level is
            // often loaded before its set, and that is no reason to ask.
            const std::size_t ribbons = level.ribbonSet.Count();
            Text dangling;
            // Indices count from 0, so with 3 ribbons an index of 3 already dangles.
            if (ribbons > 0 && elements > 0 && highest >= ribbons)
                dangling =
                    ribbons == 1
                        ? Text(VT_TEXT("LevelFile", "уровень ссылается на ленту %1, а в наборе только лента 0"),
                               highest)
                        : Text(VT_TEXT("LevelFile", "уровень ссылается на ленту %1, а в наборе только ленты 0–%2"),
                               highest, ribbons - 1);
            const Text label = FileLabel(fileName, bytes.size());
            // The three returns cover leftover bytes alone, leftover bytes with dangling indices,
            // and dangling indices alone, so one question names everything that was found.
            if (!r.AtEnd() && dangling.empty())
                return Status::Confirm(Text(VT_TEXT("LevelFile",
                                                    "%1 не похож на файл уровня: 24 строки уровня занимают "
                                                    "только первые %2 (элементов: %3), а после них ещё %4 не "
                                                    "прочитаны.%5"),
                                            label, ByteCount(r.Offset()), elements, ByteCount(r.Remaining()),
                                            OtherKindHint(bytes, part::kLevel)));
            if (!r.AtEnd())
                return Status::Confirm(Text(VT_TEXT("LevelFile",
                                                    "%1 не похож на файл уровня: 24 строки уровня занимают "
                                                    "только первые %2 (элементов: %3), а после них ещё %4 не "
                                                    "прочитаны; кроме того, %5.%6"),
                                            label, ByteCount(r.Offset()), elements, ByteCount(r.Remaining()), dangling,
                                            OtherKindHint(bytes, part::kLevel)));
            if (!dangling.empty())
                return Status::Confirm(
                    Text(VT_TEXT("LevelFile", "%1 — уровень для другого набора лент: %2."), label, dangling));
        }
        // Only the rows of this temporary are filled, so the swap has to be limited to the level
        // part.
        DocumentData next;
        next.rows = std::move(loaded);
        level.SwapParts(next, part::kLevel);
    } catch (const std::bad_alloc&) {
        return Status::Fail(VT_TEXT("LevelFile", "Уровень не загружен: не хватает памяти. Документ не изменён"));
    }
    return Status::Ok();
}

}  // namespace

// There is no file name here, so the label in a question is built from an empty one and the byte
// count.
Status Level::LoadFromBytes(std::string_view bytes, OddFile odd) { return LoadLevel(*this, bytes, odd, {}); }

Status Level::SaveToFile(const std::string& fileName) const {
    // A file longer than any reader takes would not load again.
    if (Status st = filelimits::CheckLevelFile(filelimits::LevelFileBytes(*this), VT_TEXT("LevelFile", "Уровень не сохранён")); !st)
        return st;
    return WriteFileAtomic(fileName, SaveToBytes());
}

Status Level::LoadFromFile(const std::string& fileName, OddFile odd) {
    std::string data;
    std::uint64_t size = 0;
    // One byte more than the limit is asked for. A read capped at the limit itself would make a
    // longer file look like one that just fits.
    if (Status st = ReadFileBytes(fileName, data, filelimits::kMaxFileBytes + 1, &size); !st) return st;
    if (std::max<std::uint64_t>(size, data.size()) > filelimits::kMaxFileBytes)
        return Status::Fail(fileshape::TooLargeText(fileName, std::max<std::uint64_t>(size, data.size()),
                                                    VT_TEXT("LevelFile", "файл уровня")));
    return LoadLevel(*this, data, odd, fileName);
}

// Empty rows still give their closing byte and line end, so the export has one line for each row.
ExportData Level::CodeData() const {
    std::size_t elements = 0;
    for (const auto& row : rows) elements += row.size();
    ExportData data;
    data.name = "level";
    // An upper bound: at worst no two neighbours are equal and each element costs a whole pair,
    // plus one closing byte per row.
    data.bytes.reserve(elements * 2 + kRows);
    data.lineEnds.reserve(kRows);
    for (const auto& row : rows) {
        // Runs of equal indices as (index, length) pairs, no pair longer than 255.
        std::size_t i = 0;
        while (i < row.size()) {
            const std::uint8_t v = row[i];
            std::size_t n = 1;
            while (i + n < row.size() && row[i + n] == v) ++n;
            i += n;
            // A run of 600 goes out as lengths 255, 255 and 90. The test is for more than 255, so
            // a run of exactly 255 skips the loop and the last pair never has length zero.
            for (; n > 255; n -= 255) {
                data.bytes.push_back(char(v));
                data.bytes.push_back('\xFF');
            }
            data.bytes.push_back(char(v));
            data.bytes.push_back(char(n));
        }
        data.bytes.push_back('\xFF');
        data.EndLine();
    }
    return data;
}

std::string Level::CodeText() const { return FormatExport(CodeData()); }

Status Level::SaveCode(const std::string& fileName) const { return WriteFileAtomic(fileName, CodeText()); }

// The result depends on the ribbons as well as on the sprites, because the attributes are derived
// from the ribbon list.
std::string Level::SaveSpritesToBytes() const {
    return ribbonSet.spriteSet.SaveToBytes(
        SpriteFileAttributes(ribbonSet.ribbons));
}

Status Level::SaveSpritesToFile(const std::string& fileName) const {
    return WriteFileAtomic(fileName, SaveSpritesToBytes());
}
