#include <array>
#include <cstddef>
#include <memory>
#include <new>

#include "model/DocumentData.h"

#include "model/Attribute.h"
#include "model/ByteIO.h"
#include "model/Sprite.h"
#include "platform/FileIO.h"

std::string SpriteSet::SaveToBytes() const {
    std::array<std::uint8_t, kCount> attributes;
    attributes.fill(attribute::kDefault);
    return SaveToBytes(attributes);
}

std::string SpriteSet::SaveToBytes(const std::array<std::uint8_t, kCount>& attributes) const {
    std::string out;
    out.reserve(kFileSize);
    LeWriter w(out);
    for (const Sprite& s : sprites)
        for (std::uint8_t row : s.rows) w.Byte(row);
    for (std::uint8_t a : attributes) w.Byte(a);
    return out;
}

namespace {

// Accepted as it is, rows the data does not reach become 0 and bytes past the
// attribute section are never looked at. The stored attributes are not kept:
// the sheet shows every sprite in the default colours.
Status LoadSprites(SpriteSet& set, std::string_view bytes, OddFile odd, const std::string& fileName,
                   std::uint64_t fileSize) {
    if (odd == OddFile::kRefuse && fileSize != SpriteSet::kFileSize) {
        using namespace fileshape;
        return Status::Confirm(Text(VT_TEXT("SpriteSetFile", "%1 не похож на файл спрайтов: он всегда длиной %2.%3"),
                                    FileLabel(fileName, fileSize), ByteCount(SpriteSet::kFileSize),
                                    bytes.size() == fileSize ? OtherKindHint(bytes, part::kSprites) : Text()));
    }
    // Read beside the sprites and swapped in whole; a picture that runs out
    // of memory redrawing them has the old sprites swapped back.
    try {
        auto next = std::make_unique<DocumentData::SpriteRows>();
        LeReader r(bytes);
        for (auto& rows : *next)
            for (std::uint8_t& row : rows)
                if (!r.Byte(row)) row = 0;
        set.SwapSprites(*next);
    } catch (const std::bad_alloc&) {
        return Status::Fail(VT_TEXT("SpriteSetFile", "Спрайты не загружены: не хватает памяти. Документ не изменён"));
    }
    return Status::Ok();
}

}  // namespace

Status SpriteSet::LoadFromBytes(std::string_view bytes, OddFile odd) {
    return LoadSprites(*this, bytes, odd, {}, bytes.size());
}

Status SpriteSet::SaveToFile(const std::string& fileName) const { return WriteFileAtomic(fileName, SaveToBytes()); }

// A whole file of another kind is read, up to the size of the largest level
// or set file, so the question can say what it looks like.
Status SpriteSet::LoadFromFile(const std::string& fileName, OddFile odd) {
    std::string data;
    std::uint64_t size = 0;
    if (Status st = ReadFileBytes(fileName, data, fileshape::kMaxDocumentFileBytes, &size); !st) return st;
    return LoadSprites(*this, data, odd, fileName, size);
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
