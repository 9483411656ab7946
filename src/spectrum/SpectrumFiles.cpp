#include "spectrum/SpectrumFiles.h"

#include <libspectrum.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/FileIO.h"

namespace spectrum {

namespace {

// libspectrum reports through one global function; its last words become
// the failure's message instead of going to stderr.
thread_local std::string lastError;

libspectrum_error KeepError(libspectrum_error error, const char* format, va_list ap) {
    char buf[256];
    std::vsnprintf(buf, sizeof buf, format, ap);
    lastError = buf;
    return error;
}

void Init() {
    static std::once_flag once;
    std::call_once(once, [] {
        libspectrum_error_function = KeepError;
        libspectrum_init();
    });
}

Status Failed(const char* what) {
    return Status::Fail(std::string("Не удалось записать ") + what + " (libspectrum: " + lastError + ")");
}

struct SnapDeleter {
    void operator()(libspectrum_snap* s) const { libspectrum_snap_free(s); }
};
struct TapeDeleter {
    void operator()(libspectrum_tape* t) const { libspectrum_tape_free(t); }
};

// Takes over a buffer libspectrum allocated.
std::string TakeBuffer(libspectrum_byte* buffer, std::size_t length) {
    std::string out(reinterpret_cast<const char*>(buffer), length);
    libspectrum_free(buffer);
    return out;
}

// A standard ROM-loader block: flag, data, XOR checksum of both.
void AppendRomBlock(libspectrum_tape* tape, std::uint8_t flag, const std::vector<std::uint8_t>& data) {
    const std::size_t n = data.size() + 2;
    libspectrum_byte* bytes = libspectrum_new(libspectrum_byte, n);
    bytes[0] = flag;
    std::uint8_t sum = flag;
    for (std::size_t i = 0; i < data.size(); ++i) {
        bytes[i + 1] = data[i];
        sum ^= data[i];
    }
    bytes[n - 1] = sum;
    libspectrum_tape_block* block = libspectrum_tape_block_alloc(LIBSPECTRUM_TAPE_BLOCK_ROM);
    libspectrum_tape_block_set_data_length(block, n);
    libspectrum_tape_block_set_data(block, bytes);
    libspectrum_tape_block_set_pause(block, 1000);
    libspectrum_tape_append_block(tape, block);
}

void AppendWord(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t(v >> 8));
}

// The 17 bytes of a tape header: type, ten-letter name, length, parameters.
std::vector<std::uint8_t> Header(std::uint8_t type, const char* name, unsigned length, unsigned p1, unsigned p2) {
    std::vector<std::uint8_t> h{type};
    for (int i = 0; i < 10; ++i) h.push_back(std::uint8_t(*name ? *name++ : ' '));
    AppendWord(h, length);
    AppendWord(h, p1);
    AppendWord(h, p2);
    return h;
}

// A number in a BASIC line: its digits, then the hidden five-byte small
// integer form the ROM reads instead.
void AppendNumber(std::vector<std::uint8_t>& line, unsigned v) {
    for (char c : std::to_string(v)) line.push_back(std::uint8_t(c));
    line.push_back(0x0E);
    line.insert(line.end(), {0, 0, std::uint8_t(v & 0xFF), std::uint8_t(v >> 8), 0});
}

// 10 CLEAR origin-1: LOAD "" CODE : RANDOMIZE USR origin
std::vector<std::uint8_t> Loader(unsigned origin) {
    enum : std::uint8_t { kClear = 0xFD, kLoad = 0xEF, kCode = 0xAF, kRandomize = 0xF9, kUsr = 0xC0 };
    std::vector<std::uint8_t> body{kClear};
    AppendNumber(body, origin - 1);
    body.insert(body.end(), {':', kLoad, '"', '"', kCode, ':', kRandomize, kUsr});
    AppendNumber(body, origin);
    body.push_back(0x0D);
    std::vector<std::uint8_t> program{0, 10};  // line number, high byte first
    AppendWord(program, unsigned(body.size()));
    program.insert(program.end(), body.begin(), body.end());
    return program;
}

}  // namespace

bool KindOfFile(std::string_view fileName, FileKind& kind) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string ext(fileName.substr(dot + 1));
    std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "sna")
        kind = FileKind::kSna;
    else if (ext == "z80")
        kind = FileKind::kZ80;
    else if (ext == "tap")
        kind = FileKind::kTap;
    else
        return false;
    return true;
}

Status SnapshotBytes(const ViewerImage& image, FileKind kind, std::string& out) {
    Init();
    const std::vector<std::uint8_t> ram = Memory48(image);
    std::unique_ptr<libspectrum_snap, SnapDeleter> snap(libspectrum_snap_alloc());
    libspectrum_snap_set_machine(snap.get(), LIBSPECTRUM_MACHINE_48);
    // The 48K's RAM is pages 5, 2 and 0 of the 128K's numbering.
    const int pages[3] = {5, 2, 0};
    for (int i = 0; i < 3; ++i) {
        libspectrum_byte* page = libspectrum_new(libspectrum_byte, 0x4000);
        std::copy_n(ram.begin() + i * 0x4000, 0x4000, page);
        libspectrum_snap_set_pages(snap.get(), pages[i], page);
    }
    libspectrum_snap_set_pc(snap.get(), image.origin);
    // A .sna keeps PC on the stack: two bytes below SP that the viewer does
    // not use (it sets its own stack first).
    libspectrum_snap_set_sp(snap.get(), 0xFFFE);
    libspectrum_snap_set_i(snap.get(), 0x3F);
    libspectrum_snap_set_im(snap.get(), 1);
    libspectrum_snap_set_iff1(snap.get(), 0);
    libspectrum_snap_set_iff2(snap.get(), 0);
    libspectrum_snap_set_out_ula(snap.get(), 0);

    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    int flags = 0;
    lastError.clear();
    const auto id = kind == FileKind::kZ80 ? LIBSPECTRUM_ID_SNAPSHOT_Z80 : LIBSPECTRUM_ID_SNAPSHOT_SNA;
    if (libspectrum_snap_write(&buffer, &length, &flags, snap.get(), id, nullptr, 0) != LIBSPECTRUM_ERROR_NONE)
        return Failed("снимок");
    out = TakeBuffer(buffer, length);
    return Status::Ok();
}

Status TapeBytes(const ViewerImage& image, std::string& out) {
    Init();
    std::unique_ptr<libspectrum_tape, TapeDeleter> tape(libspectrum_tape_alloc());
    const std::vector<std::uint8_t> loader = Loader(image.origin);
    const unsigned loaderBytes = unsigned(loader.size());
    AppendRomBlock(tape.get(), 0x00, Header(0, "Vantorel", loaderBytes, 10, loaderBytes));
    AppendRomBlock(tape.get(), 0xFF, loader);
    AppendRomBlock(tape.get(), 0x00, Header(3, "level", unsigned(image.code.size()), image.origin, 32768));
    AppendRomBlock(tape.get(), 0xFF, image.code);

    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    lastError.clear();
    if (libspectrum_tape_write(&buffer, &length, tape.get(), LIBSPECTRUM_ID_TAPE_TAP) != LIBSPECTRUM_ERROR_NONE)
        return Failed("ленту");
    out = TakeBuffer(buffer, length);
    return Status::Ok();
}

Status WritePreview(const ViewerImage& image, const std::string& fileName) {
    FileKind kind;
    if (!KindOfFile(fileName, kind))
        return Status::Fail("Не знаю, как записать \"" + fileName + "\": нужен снимок .sna или .z80 либо лента .tap");
    std::string bytes;
    Status s = kind == FileKind::kTap ? TapeBytes(image, bytes) : SnapshotBytes(image, kind, bytes);
    if (!s) return s;
    return WriteFileAtomic(fileName, bytes);
}

}  // namespace spectrum
