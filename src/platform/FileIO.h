#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Status.h"

// File names are UTF-8 throughout the program.

// Called once at start. A write past the file-size limit (ulimit -f) then
// fails with EFBIG, and is reported like a full disk, instead of the system
// ending the program with SIGXFSZ half-way through a file.
void LetWritesPastSizeLimitFail();

bool FileExists(const std::string& fileName);

// Reads at most maxBytes bytes from the start of the file; `fileSize`, when
// given, gets the whole file's length. Only regular files are read (a link to
// one is fine): a FIFO, a device or a folder is refused with a reason and
// never opened for long. A file that cannot be opened or read (missing, no
// permission) gives the reason.
Status ReadFileBytes(const std::string& fileName, std::string& out, std::size_t maxBytes = std::size_t(-1),
                     std::uint64_t* fileSize = nullptr);

// Writes the whole content or nothing: a temporary file beside the target is
// written, synced and renamed over it, so a failed write leaves the old file
// whole. The new file keeps the old one's mode and, where the process may,
// its owner and group; a link keeps pointing at it. Where the folder allows
// no new file but the file itself is writable, the file is written in place,
// and the old bytes are put back if that write fails. Only regular files are
// written: a FIFO or a device is refused. A failure carries the operating
// system's reason.
Status WriteFileAtomic(const std::string& fileName, std::string_view bytes);

// Writes all of `bytes` to an open descriptor, going on after short writes
// and interrupted calls; false, with errno set, when a write fails.
bool WriteToFd(int fd, std::string_view bytes);
