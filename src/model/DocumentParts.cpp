#include "model/DocumentParts.h"

#include "model/Level.h"

namespace {

// Each part's file functions, in the table's shape.
namespace sprites {
Status LoadBytes(Level& level, std::string_view bytes, OddFile odd) {
    return level.ribbonSet.spriteSet.LoadFromBytes(bytes, odd);
}
Status LoadFile(Level& level, const std::string& fileName, OddFile odd) {
    return level.ribbonSet.spriteSet.LoadFromFile(fileName, odd);
}
Status SaveBytes(const Level& level, std::string& out) {
    out = level.SaveSpritesToBytes();
    return Status::Ok();
}
Status SaveFile(const Level& level, const std::string& fileName) { return level.SaveSpritesToFile(fileName); }
ExportData Code(const Level& level) { return level.ribbonSet.spriteSet.CodeData(); }
}  // namespace sprites

namespace set {
Status LoadBytes(Level& level, std::string_view bytes, OddFile odd) { return level.LoadSetFromBytes(bytes, odd); }
Status LoadFile(Level& level, const std::string& fileName, OddFile odd) { return level.LoadSetFromFile(fileName, odd); }
Status SaveBytes(const Level& level, std::string& out) { return level.SaveSetToBytes(out); }
Status SaveFile(const Level& level, const std::string& fileName) { return level.SaveSetToFile(fileName); }
ExportData Code(const Level& level) { return level.ribbonSet.CodeData(); }
}  // namespace set

namespace rows {
Status LoadBytes(Level& level, std::string_view bytes, OddFile odd) { return level.LoadFromBytes(bytes, odd); }
Status LoadFile(Level& level, const std::string& fileName, OddFile odd) { return level.LoadFromFile(fileName, odd); }
Status SaveBytes(const Level& level, std::string& out) {
    out = level.SaveToBytes();
    return Status::Ok();
}
Status SaveFile(const Level& level, const std::string& fileName) { return level.SaveToFile(fileName); }
ExportData Code(const Level& level) { return level.CodeData(); }
}  // namespace rows

constexpr std::array<DocumentPart, part::kCount> kParts{{
    {part::kSprites, "sprites", "sprites", "набор спрайтов", "набора спрайтов", "файл спрайтов",
     "Сохранить набор спрайтов", "Загрузить набор спрайтов", "sprites.bin", &fileshape::HasSpritesShape,
     &sprites::LoadBytes, &sprites::LoadFile, &sprites::SaveBytes, &sprites::SaveFile, &sprites::Code},
    {part::kSet, "set", "ribbons", "набор лент и блоков", "набора лент и блоков", "файл набора лент и блоков",
     "Сохранить набор лент и блоков", "Загрузить набор лент и блоков", "set.bin", &fileshape::HasSetShape,
     &set::LoadBytes, &set::LoadFile, &set::SaveBytes, &set::SaveFile, &set::Code},
    {part::kLevel, "level", "level", "уровень", "уровня", "файл уровня", "Сохранить уровень", "Загрузить уровень",
     "level.bin", &fileshape::HasLevelShape, &rows::LoadBytes, &rows::LoadFile, &rows::SaveBytes, &rows::SaveFile,
     &rows::Code},
}};

constexpr bool InIndexOrder() {
    for (std::size_t i = 0; i < part::kCount; ++i)
        if (kParts[i].part != part::AtIndex(i)) return false;
    return true;
}
static_assert(InIndexOrder());

}  // namespace

const std::array<DocumentPart, part::kCount>& DocumentParts() { return kParts; }

const DocumentPart& PartEntry(unsigned onePart) {
    const std::size_t i = part::Index(onePart);
    return kParts[i < kParts.size() ? i : kParts.size() - 1];
}
