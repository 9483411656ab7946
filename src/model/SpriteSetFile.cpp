#include <cstddef>

#include "model/ByteIO.h"
#include "model/Sprite.h"
#include "platform/FileIO.h"

std::string SpriteSet::SaveToBytes() const {
    std::string out;
    out.reserve(kFileSize);
    LeWriter w(out);
    for (const Sprite& s : sprites)
        for (std::uint8_t row : s.rows) w.Byte(row);
    for (const Sprite& s : sprites) w.Byte(s.attribute);
    return out;
}

// Any bytes are a sprite set: rows the data does not reach become 0, and
// bytes past the attribute section are never looked at.
void SpriteSet::LoadFromBytes(std::string_view bytes) {
    LeReader r(bytes);
    for (Sprite& s : sprites)
        for (std::uint8_t& row : s.rows)
            if (!r.Byte(row)) row = 0;
    for (int i = 0; i < kCount; ++i) {
        // The stored attribute is read but does not last: the sheet shows every
        // sprite in the default colours.
        std::uint8_t attr;
        if (r.Byte(attr)) sprites[i].attribute = attr;
        Select(i);
    }
}

Status SpriteSet::SaveToFile(const std::string& fileName) const { return WriteFileAtomic(fileName, SaveToBytes()); }

Status SpriteSet::LoadFromFile(const std::string& fileName) {
    std::string data;
    if (Status st = ReadFileBytes(fileName, data, kFileSize); !st) return st;
    LoadFromBytes(data);
    return Status::Ok();
}

ExportData SpriteSet::CodeData() const {
    // Sprites up to the last non-empty one; an all-empty set still gives sprite 0.
    int last = kCount - 1;
    while (last > 0 && sprites[last].IsEmpty()) --last;

    ExportData data;
    data.name = "sprites";
    data.numberLines = true;
    data.bytes.reserve(std::size_t(last + 1) * 8);
    data.lineEnds.reserve(std::size_t(last + 1));
    for (int n = 0; n <= last; ++n) {
        for (std::uint8_t row : sprites[n].rows) data.bytes.push_back(char(row));
        data.EndLine();
    }
    return data;
}

std::string SpriteSet::CodeText() const { return FormatExport(CodeData()); }

Status SpriteSet::SaveCode(const std::string& fileName) const { return WriteFileAtomic(fileName, CodeText()); }
