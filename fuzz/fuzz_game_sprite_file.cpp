// Game sprite reader: any bytes are either refused, leaving the list as it
// was, or a list whose every sprite passes Check and that saves back to
// exactly the bytes it was read from; every export of it has the length the
// sizes say. The document's game sprites part, loaded through its row, does
// the same: a refusal leaves the whole document as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "model/DocumentParts.h"
#include "model/GameSprite.h"
#include "model/Level.h"
#include "model/GameSpriteExport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GameSpriteList list;
    list.sprites.push_back(GameSprite::Blank("keep", 16, 16, 2));
    const GameSpriteList before = list;
    const Status st = gamesprites::LoadFromBytes(bytes, list);
    static Level level;
    (void)level.SetGameSprites(before);
    const DocumentData was = level.Data();
    const Status inDocument = PartEntry(part::kGameSprites).loadBytes(level, bytes, OddFile::kRefuse);
    FUZZ_CHECK(inDocument.ok() == st.ok());
    FUZZ_CHECK(inDocument.ok() ? level.GameSprites() == list : level.Data() == was);
    if (!st.ok()) {
        FUZZ_CHECK(!st.message().empty());
        FUZZ_CHECK(list == before);
        return 0;
    }
    for (const GameSprite& s : list.sprites) FUZZ_CHECK(gamesprites::Check(s).ok());
    FUZZ_CHECK(gamesprites::SaveToBytes(list) == bytes);
    if (size < 20000) {
        const gamesprites::LayoutBytes sizes = gamesprites::Sizes(list);
        gamesprites::ExportLayout layout;
        layout.shifts = 8;
        FUZZ_CHECK(gamesprites::CodeData(list, layout).bytes.size() == sizes.preshifted[2]);
        layout.sp1 = true;
        FUZZ_CHECK(gamesprites::CodeData(list, layout).bytes.size() == sizes.sp1);
    }
    return 0;
}
