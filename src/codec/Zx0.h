#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Status.h"

// ZX0, the compression format most Spectrum games decompress with today
// (version 2, forward): a stream of literal runs, copies from the last offset
// and copies from a new offset, their lengths in interlaced Elias-gamma codes,
// closed by an end marker. Any standard Z80 decompressor reads what Compress
// writes; our own are src/z80/dzx0_small.asm and src/z80/dzx0_fast.asm.
namespace zx0 {

// Offsets reach back at most this far: the offset's high part must stay below
// the end marker's code.
inline constexpr std::size_t kMaxOffset = 32640;
// The Spectrum's whole address space: nothing larger can be decompressed on it.
inline constexpr std::size_t kMaxInput = 65536;

// The shortest ZX0 stream of `data`: no other stream the format allows that
// decompresses to the same bytes is shorter. Empty data gives an empty stream
// (the format has no block of zero bytes, so there is nothing to call a
// decompressor on). Refused, with `out` untouched, above kMaxInput bytes.
Status Compress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);

// Convenience for callers that already keep to kMaxInput (throws
// std::length_error past it).
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);

// Decompresses a whole stream into `out` (replaced), producing at most `limit`
// bytes. A damaged or truncated stream is refused with the reason; nothing is
// read past the stream or written past the output. Bytes after the end marker
// are ignored, as the Z80 routines ignore them. An empty stream is empty data.
Status Decompress(std::span<const std::uint8_t> stream, std::vector<std::uint8_t>& out,
                  std::size_t limit = kMaxInput);

}  // namespace zx0
