#pragma once

#include <string>
#include <string_view>

#include "platform/Status.h"
#include "spectrum/Viewer.h"

// Files a Spectrum emulator loads, written through libspectrum.
namespace spectrum {

enum class FileKind { kSna, kZ80, kTap };

// .sna, .z80 or .tap by the file name's extension (any case); false for
// anything else.
bool KindOfFile(std::string_view fileName, FileKind& kind);

// A 48K snapshot that starts the viewer (.sna or .z80).
Status SnapshotBytes(const ViewerImage& image, FileKind kind, std::string& out);

// A tape: a BASIC loader (autostart) that makes room, loads the code block
// and starts it, then the code block (the viewer and the document's data).
Status TapeBytes(const ViewerImage& image, std::string& out);

// Snapshot or tape by the extension, written atomically; any other
// extension is refused with words.
Status WritePreview(const ViewerImage& image, const std::string& fileName);

}  // namespace spectrum
