// Sprite set reader: any bytes are a sprite set once the user accepts a file
// of another length. The rows are the file's first
// 2048 bytes (zeros where it is shorter), the saved file is always 2304 bytes,
// and saving what was loaded then loading it changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "model/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SpriteSet set;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string old = set.SaveToBytes();
    const Status refused = set.LoadFromBytes(bytes);
    FUZZ_CHECK(refused.ok() == (size == SpriteSet::kFileSize));
    if (!refused.ok()) {
        FUZZ_CHECK(refused.needsConfirmation());
        FUZZ_CHECK(set.SaveToBytes() == old);
        FUZZ_CHECK(set.LoadFromBytes(bytes, OddFile::kAccept).ok());
    }
    for (std::size_t i = 0; i < 256 * 8; ++i) {
        const std::uint8_t expected = i < size ? data[i] : 0;
        FUZZ_CHECK(set.sprites[i / 8].rows[i % 8] == expected);
    }
    const std::string saved = set.SaveToBytes();
    FUZZ_CHECK(saved.size() == SpriteSet::kFileSize);

    FUZZ_CHECK(set.LoadFromBytes(saved).ok());
    FUZZ_CHECK(set.SaveToBytes() == saved);
    const std::string code = set.CodeText();
    FUZZ_CHECK(!code.empty());
    return 0;
}
