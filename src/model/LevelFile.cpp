#include <utility>

#include "model/ByteIO.h"
#include "model/Level.h"
#include "platform/FileIO.h"

namespace {

constexpr std::uint16_t kEndOfRow = 256;

}  // namespace

std::string Level::SaveToBytes() const {
    std::size_t elements = 0;
    for (const auto& row : rows) elements += row.size();
    std::string out;
    out.reserve(2 * (elements + kRows));
    LeWriter w(out);
    for (const auto& row : rows) {
        for (std::uint8_t e : row) w.Word(e);
        w.Word(kEndOfRow);
    }
    return out;
}

// The whole file is read before any row changes, so a damaged file leaves the
// level as it was. Bytes after the 24th row are not looked at.
Status Level::LoadFromBytes(std::string_view bytes) {
    if (bytes.empty()) return Status::Fail("Файл уровня пуст");
    std::array<std::vector<std::uint8_t>, kRows> loaded;
    LeReader r(bytes);
    for (int row = 0; row < kRows; ++row) {
        auto& dest = loaded[std::size_t(row)];
        for (;;) {
            std::uint16_t word;
            if (!r.Word(word))
                return Status::Fail("Файл уровня обрывается в строке " + std::to_string(row + 1) + " из " +
                                    std::to_string(kRows));
            if (word == kEndOfRow) break;
            // Only the low byte names a ribbon; a stray high byte is dropped.
            dest.push_back(std::uint8_t(word & 0xFF));
        }
    }
    rows = std::move(loaded);
    Render();  // the cursor stays; a row now shorter than it is read as its end slot
    return Status::Ok();
}

Status Level::SaveToFile(const std::string& fileName) const { return WriteFileAtomic(fileName, SaveToBytes()); }

Status Level::LoadFromFile(const std::string& fileName) {
    std::string data;
    if (Status st = ReadFileBytes(fileName, data); !st) return st;
    return LoadFromBytes(data);
}

ExportData Level::CodeData() const {
    std::size_t elements = 0;
    for (const auto& row : rows) elements += row.size();
    ExportData data;
    data.name = "level";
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
