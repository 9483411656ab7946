// Level file reader: any bytes either load, and then save back to bytes that
// load to the same rows, or fail and leave the document exactly as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzDocument.h"
#include "model/Level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Level level;
    ResetFuzzDocument(level);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const DocumentData before = level.Data();

    // A file the program would not write is first refused for confirmation,
    // with nothing changed, then loaded as the user who says yes gets it.
    Status st = level.LoadFromBytes(bytes);
    if (st.needsConfirmation()) {
        FUZZ_CHECK(level.Data() == before);
        st = level.LoadFromBytes(bytes, OddFile::kAccept);
    }
    if (!st.ok()) {
        FUZZ_CHECK(!st.message().empty());
        FUZZ_CHECK(level.Data() == before);
    } else {
        // Each stored word is one element or the row end: the saved file is
        // never longer than what was read.
        const std::string saved = level.SaveToBytes();
        FUZZ_CHECK(saved.size() <= size);
        const auto rowsLoaded = level.rows;
        // What was saved may still name ribbons the set lacks, as the file
        // read did, and then asks again; it loads once accepted.
        Status again = level.LoadFromBytes(saved);
        if (again.needsConfirmation()) again = level.LoadFromBytes(saved, OddFile::kAccept);
        FUZZ_CHECK(again.ok());
        FUZZ_CHECK(level.rows == rowsLoaded);
        FUZZ_CHECK(level.SaveToBytes() == saved);
        (void)level.CodeText();
    }
    // The level file changes the rows and nothing else.
    DocumentData after = level.Data();
    after.rows = before.rows;
    FUZZ_CHECK(after == before);
    return 0;
}
