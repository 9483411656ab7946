// ZX0 reader: any bytes either decompress or are refused with a reason, never
// touching memory outside the stream and the output. What decompresses is a
// valid stream of its output, so our compressor, which finds the shortest,
// gives one no longer, and it decompresses back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzCheck.h"
#include "codec/Zx0.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Small outputs keep each run quick; the reader's checks do not depend on the limit.
    constexpr std::size_t kLimit = 1024;
    const std::span<const std::uint8_t> stream(data, size);
    std::vector<std::uint8_t> out;
    const Status st = zx0::Decompress(stream, out, kLimit);
    FUZZ_CHECK(out.size() <= kLimit);
    if (!st.ok()) {
        FUZZ_CHECK(!st.message().empty());
        return 0;
    }
    std::vector<std::uint8_t> again;
    FUZZ_CHECK(zx0::Compress(out, again).ok());
    FUZZ_CHECK(again.size() <= size);
    std::vector<std::uint8_t> back;
    FUZZ_CHECK(zx0::Decompress(again, back, kLimit).ok());
    FUZZ_CHECK(back == out);
    return 0;
}
