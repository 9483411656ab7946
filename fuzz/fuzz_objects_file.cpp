// Objects reader: any bytes, read against a game's kinds, are either refused
// with words, leaving the objects as they were, or objects that each fit
// their kind and save back to bytes that read to the same objects. The
// document's objects part, loaded through its row, does the same: a refusal
// leaves the whole document as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "model/DocumentParts.h"
#include "model/Level.h"
#include "model/LevelObjects.h"

namespace {

ObjectKinds Kinds() {
    ObjectKinds k;
    PropertyDef speed{"speed", PropertyType::kNumber, 1, 7, 8, {}};
    PropertyDef delta{"delta", PropertyType::kNumber, -100, 1000, 8, {}};
    PropertyDef end{"end", PropertyType::kPoint, 0, 0, 8, {}};
    PropertyDef dir{"dir", PropertyType::kChoice, 0, 0, 8, {"left", "right"}};
    PropertyDef door{"door", PropertyType::kText, 0, 0, 8, {}};
    PropertyDef hidden{"hidden", PropertyType::kFlag, 0, 0, 8, {}};
    k.kinds.push_back({"enemy", {speed, delta, end, dir}, 0});
    k.kinds.push_back({"key", {door, hidden}, 0});
    k.kinds.push_back({"exit", {}, 0});
    return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ObjectKinds kinds = Kinds();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LevelObjects list;
    list.objects.push_back(objects::Make(kinds, 2, 10, 20));
    const LevelObjects before = list;
    const Status st = objects::LoadFromBytes(bytes, kinds, list);
    static Level level;
    (void)level.SetObjects(kinds, before);
    const DocumentData was = level.Data();
    const Status inDocument = PartEntry(part::kObjects).loadBytes(level, bytes, OddFile::kRefuse);
    FUZZ_CHECK(inDocument.ok() == st.ok());
    FUZZ_CHECK(inDocument.ok() ? level.Objects() == list : level.Data() == was);
    if (!st.ok()) {
        FUZZ_CHECK(!st.message().empty());
        FUZZ_CHECK(list == before);
        return 0;
    }
    for (const LevelObject& o : list.objects) FUZZ_CHECK(objects::CheckObject(kinds, o).ok());
    LevelObjects again;
    FUZZ_CHECK(objects::LoadFromBytes(objects::SaveToBytes(kinds, list), kinds, again).ok());
    FUZZ_CHECK(again == list);
    return 0;
}
