// Ribbon-and-block set reader: any bytes either load, and then save back to
// bytes that load to the same set, or fail and leave the document exactly as
// it was. After a load the document's pictures still draw, whatever the rows
// and blocks now name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzDocument.h"
#include "model/Level.h"
#include "view/DocumentPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Level level;
    ResetFuzzDocument(level);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const DocumentData before = level.Data();
    const std::uint32_t currentRibbon = level.ribbonSet.currentRibbon;
    const std::uint32_t currentBlock = level.blockSet.currentBlock;

    // A file the program would not write is first refused for confirmation,
    // with nothing changed, then loaded as the user who says yes gets it.
    Status st = level.LoadSetFromBytes(bytes);
    if (st.needsConfirmation()) {
        FUZZ_CHECK(level.Data() == before);
        st = level.LoadSetFromBytes(bytes, OddFile::kAccept);
    }
    if (!st.ok()) {
        FUZZ_CHECK(!st.message().empty());
        FUZZ_CHECK(level.Data() == before);
        return 0;
    }

    FUZZ_CHECK(level.ribbonSet.currentRibbon == currentRibbon);
    FUZZ_CHECK(level.blockSet.currentBlock == currentBlock);
    // The set file changes the ribbons and blocks, nothing else.
    {
        DocumentData after = level.Data();
        after.ribbons = before.ribbons;
        after.blocks = before.blocks;
        FUZZ_CHECK(after == before);
    }
    // Whatever was read can be written, and reads back the same.
    std::string saved;
    FUZZ_CHECK(level.SaveSetToBytes(saved).ok());
    FUZZ_CHECK(saved.size() <= size);
    const auto ribbons = level.ribbonSet.ribbons;
    const auto blocks = level.blockSet.blocks;
    FUZZ_CHECK(level.LoadSetFromBytes(saved).ok());
    FUZZ_CHECK(level.blockSet.blocks == blocks);
    FUZZ_CHECK(level.ribbonSet.ribbons.size() == ribbons.size());
    for (std::size_t i = 0; i < ribbons.size(); ++i)
        FUZZ_CHECK(level.ribbonSet.ribbons[i].sprites == ribbons[i].sprites);
    std::string again;
    FUZZ_CHECK(level.SaveSetToBytes(again).ok());
    FUZZ_CHECK(again == saved);

    // Rows and blocks may now name ribbons that are gone.
    {
        const DocumentPictures pictures(level);
    }
    (void)level.ribbonSet.CodeText();
    (void)level.CodeText();
    return 0;
}
