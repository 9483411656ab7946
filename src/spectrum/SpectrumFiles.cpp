/*
 * Turns a built viewer image into a snapshot or tape and saves it. WritePreview picks the format
 * from the file name, has SnapshotBytes or TapeBytes build the bytes in memory, and writes the
 * file only when that has succeeded. Both builders call Init first: it opens libspectrum on first
 * use and points its error reports at lastError, and until it returns true the function pointers
 * in Lib() may be null. Memory handed to libspectrum comes from its own allocator and then belongs
 * to it; the finished buffer is copied out and freed.
 */
#include "spectrum/SpectrumFiles.h"

#include <libspectrum.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/DynamicLibrary.h"
#include "platform/FileIO.h"

namespace spectrum {

namespace {

// libspectrum is opened when the first snapshot or tape is written, not when
// the program starts: most sessions never write one, and the library with
// the sound libraries it brings would cost every start half a megabyte of
// memory and the loader's time. It stays open for the rest of the run.
struct Libspectrum {
    // decltype takes each type from libspectrum.h without referring to the function at link time,
    // while calls are still checked against the real signatures.
    decltype(&::libspectrum_free) free = nullptr;
    decltype(&::libspectrum_init) init = nullptr;
    decltype(&::libspectrum_snap_alloc) snap_alloc = nullptr;
    decltype(&::libspectrum_snap_free) snap_free = nullptr;
    decltype(&::libspectrum_snap_set_i) snap_set_i = nullptr;
    decltype(&::libspectrum_snap_set_iff1) snap_set_iff1 = nullptr;
    decltype(&::libspectrum_snap_set_iff2) snap_set_iff2 = nullptr;
    decltype(&::libspectrum_snap_set_im) snap_set_im = nullptr;
    decltype(&::libspectrum_snap_set_machine) snap_set_machine = nullptr;
    decltype(&::libspectrum_snap_set_out_ula) snap_set_out_ula = nullptr;
    decltype(&::libspectrum_snap_set_pages) snap_set_pages = nullptr;
    decltype(&::libspectrum_snap_set_pc) snap_set_pc = nullptr;
    decltype(&::libspectrum_snap_set_sp) snap_set_sp = nullptr;
    decltype(&::libspectrum_snap_write) snap_write = nullptr;
    decltype(&::libspectrum_tape_alloc) tape_alloc = nullptr;
    decltype(&::libspectrum_tape_append_block) tape_append_block = nullptr;
    decltype(&::libspectrum_tape_block_alloc) tape_block_alloc = nullptr;
    decltype(&::libspectrum_tape_block_set_data) tape_block_set_data = nullptr;
    decltype(&::libspectrum_tape_block_set_data_length) tape_block_set_data_length = nullptr;
    decltype(&::libspectrum_tape_block_set_pause) tape_block_set_pause = nullptr;
    decltype(&::libspectrum_tape_free) tape_free = nullptr;
    decltype(&::libspectrum_tape_write) tape_write = nullptr;
    decltype(&::libspectrum_malloc_n) malloc_n = nullptr;
    // Points at the library's variable that holds the error handler, not at a function; Init
    // stores KeepError through it.
    libspectrum_error_function_t* errorFunction = nullptr;
    bool loaded = false;
};

// Opens the library on the first call and keeps the outcome for the rest of the run, a failure
// included. The static is initialised once even when two threads come here together.
const Libspectrum& Lib() {
    static const Libspectrum lib = [] {
        Libspectrum l;
        void* library = OpenLibrary(VANTOREL_LIBSPECTRUM_SONAME);
        if (!library) return l;
        FindFunction(library, "libspectrum_free", l.free);
        FindFunction(library, "libspectrum_init", l.init);
        FindFunction(library, "libspectrum_snap_alloc", l.snap_alloc);
        FindFunction(library, "libspectrum_snap_free", l.snap_free);
        FindFunction(library, "libspectrum_snap_set_i", l.snap_set_i);
        FindFunction(library, "libspectrum_snap_set_iff1", l.snap_set_iff1);
        FindFunction(library, "libspectrum_snap_set_iff2", l.snap_set_iff2);
        FindFunction(library, "libspectrum_snap_set_im", l.snap_set_im);
        FindFunction(library, "libspectrum_snap_set_machine", l.snap_set_machine);
        FindFunction(library, "libspectrum_snap_set_out_ula", l.snap_set_out_ula);
        FindFunction(library, "libspectrum_snap_set_pages", l.snap_set_pages);
        FindFunction(library, "libspectrum_snap_set_pc", l.snap_set_pc);
        FindFunction(library, "libspectrum_snap_set_sp", l.snap_set_sp);
        FindFunction(library, "libspectrum_snap_write", l.snap_write);
        FindFunction(library, "libspectrum_tape_alloc", l.tape_alloc);
        FindFunction(library, "libspectrum_tape_append_block", l.tape_append_block);
        FindFunction(library, "libspectrum_tape_block_alloc", l.tape_block_alloc);
        FindFunction(library, "libspectrum_tape_block_set_data", l.tape_block_set_data);
        FindFunction(library, "libspectrum_tape_block_set_data_length", l.tape_block_set_data_length);
        FindFunction(library, "libspectrum_tape_block_set_pause", l.tape_block_set_pause);
        FindFunction(library, "libspectrum_tape_free", l.tape_free);
        FindFunction(library, "libspectrum_tape_write", l.tape_write);
        FindFunction(library, "libspectrum_malloc_n", l.malloc_n);
        FindFunction(library, "libspectrum_error_function", l.errorFunction);
        // One missing name makes the whole set unusable, so callers test a single flag and not
        // each pointer. A function added to the struct has to be added here too.
        l.loaded = l.free && l.init && l.snap_alloc && l.snap_free && l.snap_set_i && l.snap_set_iff1 && l.snap_set_iff2 && l.snap_set_im && l.snap_set_machine && l.snap_set_out_ula && l.snap_set_pages && l.snap_set_pc && l.snap_set_sp && l.snap_write && l.tape_alloc && l.tape_append_block && l.tape_block_alloc && l.tape_block_set_data && l.tape_block_set_data_length && l.tape_block_set_pause && l.tape_free && l.tape_write && l.malloc_n && l.errorFunction;
        return l;
    }();
    return lib;
}

// libspectrum reports through one global function; its last words become
// the failure's message instead of going to stderr.
thread_local std::string lastError;

// Formats the message into lastError, replacing an earlier one and cutting it at 255 bytes; the
// error code goes back unchanged.
libspectrum_error KeepError(libspectrum_error error, const char* format, va_list ap) {
    char buf[256];
    std::vsnprintf(buf, sizeof buf, format, ap);
    lastError = buf;
    return error;
}

// False when the library cannot be opened.
bool Init() {
    if (!Lib().loaded) return false;
    static std::once_flag once;
    // The handler goes in before init() so that whatever init() reports is kept as well.
    std::call_once(once, [] {
        *Lib().errorFunction = KeepError;
        Lib().init();
    });
    return true;
}

Status Unavailable() {
    return Status::Fail(Text(VT_TEXT("SpectrumFiles",
                                     "Снимки и ленты не записываются: не открывается библиотека "
                                     "libspectrum (%1)"),
                             VANTOREL_LIBSPECTRUM_SONAME));
}

// `pattern` has the place for libspectrum's own words.
Status Failed(TextKey pattern) { return Status::Fail(Text(pattern, lastError)); }

// unique_ptr calls these deleters only for a non-null pointer; freeing the snapshot or tape also
// frees the pages or blocks it was given.
struct SnapDeleter {
    void operator()(libspectrum_snap* s) const { Lib().snap_free(s); }
};
struct TapeDeleter {
    void operator()(libspectrum_tape* t) const { Lib().tape_free(t); }
};

// Takes over a buffer libspectrum allocated.
std::string TakeBuffer(libspectrum_byte* buffer, std::size_t length) {
    std::string out(reinterpret_cast<const char*>(buffer), length);
    Lib().free(buffer);
    return out;
}

// A standard ROM-loader block: flag, data, XOR checksum of both.
void AppendRomBlock(libspectrum_tape* tape, std::uint8_t flag, const std::vector<std::uint8_t>& data) {
    // Two bytes more than the data, for the flag in front and the checksum behind: flag 0xFF with
    // data 1, 2 becomes FF 01 02 FC, since FF xor 01 xor 02 is FC.
    const std::size_t n = data.size() + 2;
    // From libspectrum's allocator, because the block keeps this pointer and frees it along with
    // itself.
    libspectrum_byte* bytes = static_cast<libspectrum_byte*>(Lib().malloc_n(n, sizeof(libspectrum_byte)));
    bytes[0] = flag;
    std::uint8_t sum = flag;
    for (std::size_t i = 0; i < data.size(); ++i) {
        bytes[i + 1] = data[i];
        sum ^= data[i];
    }
    bytes[n - 1] = sum;
    libspectrum_tape_block* block = Lib().tape_block_alloc(LIBSPECTRUM_TAPE_BLOCK_ROM);
    Lib().tape_block_set_data_length(block, n);
    Lib().tape_block_set_data(block, bytes);
    Lib().tape_block_set_pause(block, 1000);
    // From here the tape owns the block.
    Lib().tape_append_block(tape, block);
}

// Low byte first, as the ROM expects: 0x8000 goes out as 00 80. v must fit in 16 bits; anything
// above is dropped.
void AppendWord(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t(v >> 8));
}

// The 17 bytes of a tape header: type, ten-letter name, length, parameters.
std::vector<std::uint8_t> Header(std::uint8_t type, const char* name, unsigned length, unsigned p1, unsigned p2) {
    std::vector<std::uint8_t> h{type};
    // A shorter name is padded with spaces and a longer one cut at ten, so "level" gets five
    // spaces.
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
    // 0x0E marks the hidden form: 0, the sign (0 for plus), low byte, high byte, 0. So 32767 is
    // stored as its digits, then 0E 00 00 FF 7F 00.
    line.push_back(0x0E);
    line.insert(line.end(), {0, 0, std::uint8_t(v & 0xFF), std::uint8_t(v >> 8), 0});
}

// 10 CLEAR origin-1: LOAD "" CODE : RANDOMIZE USR origin
std::vector<std::uint8_t> Loader(unsigned origin) {
    enum : std::uint8_t { kClear = 0xFD, kLoad = 0xEF, kCode = 0xAF, kRandomize = 0xF9, kUsr = 0xC0 };
    std::vector<std::uint8_t> body{kClear};
    // CLEAR puts the top of BASIC's memory just below the code, so that loading the block does not
    // overwrite BASIC's stack. An origin of 32768 gives CLEAR 32767.
    AppendNumber(body, origin - 1);
    body.insert(body.end(), {':', kLoad, '"', '"', kCode, ':', kRandomize, kUsr});
    AppendNumber(body, origin);
    body.push_back(0x0D);
    std::vector<std::uint8_t> program{0, 10};  // line number, high byte first
    // The length covers the tokens and the closing 0x0D, but not the four bytes before them. When
    // both numbers have five digits, the body is 1 + 11 + 8 + 11 + 1 = 32 bytes and the program
    // 36.
    AppendWord(program, unsigned(body.size()));
    program.insert(program.end(), body.begin(), body.end());
    return program;
}

}  // namespace

// Only what follows the last dot counts, so "a.b.TAP" is a tape and "level." is refused. On false,
// kind keeps its old value.
bool KindOfFile(std::string_view fileName, FileKind& kind) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string ext(fileName.substr(dot + 1));
    // tolower is undefined for most negative values, which a plain char can hold for non-ASCII
    // bytes; hence the unsigned char.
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

// Sets up a 48K machine as if it were about to run the viewer's first instruction, then has
// libspectrum encode it. out changes only on success. Any kind but kZ80 gives a .sna; WritePreview
// sends kTap to TapeBytes instead.
Status SnapshotBytes(const ViewerImage& image, FileKind kind, std::string& out) {
    if (!Init()) return Unavailable();
    const std::vector<std::uint8_t> ram = Memory48(image);
    std::unique_ptr<libspectrum_snap, SnapDeleter> snap(Lib().snap_alloc());
    Lib().snap_set_machine(snap.get(), LIBSPECTRUM_MACHINE_48);
    // The 48K's RAM is pages 5, 2 and 0 of the 128K's numbering.
    const int pages[3] = {5, 2, 0};
    // The buffer starts at address 0x4000, so page 5 takes 0x4000-0x7FFF, page 2 takes
    // 0x8000-0xBFFF and page 0 takes 0xC000-0xFFFF. Each page is its own allocation because the
    // snapshot takes it over.
    for (int i = 0; i < 3; ++i) {
        libspectrum_byte* page = static_cast<libspectrum_byte*>(Lib().malloc_n(0x4000, sizeof(libspectrum_byte)));
        std::copy_n(ram.begin() + i * 0x4000, 0x4000, page);
        Lib().snap_set_pages(snap.get(), pages[i], page);
    }
    Lib().snap_set_pc(snap.get(), image.origin);
    // A .sna keeps PC on the stack: two bytes below SP that the viewer does
    // not use (it sets its own stack first).
    Lib().snap_set_sp(snap.get(), 0xFFFE);
    // I = 0x3F and interrupt mode 1 are what the 48K ROM sets; both flip-flops at 0 keep maskable
    // interrupts off until the program enables them.
    Lib().snap_set_i(snap.get(), 0x3F);
    Lib().snap_set_im(snap.get(), 1);
    Lib().snap_set_iff1(snap.get(), 0);
    Lib().snap_set_iff2(snap.get(), 0);
    Lib().snap_set_out_ula(snap.get(), 0);

    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    int flags = 0;
    // Cleared so that a failure without a report does not show the words of an earlier one.
    lastError.clear();
    const auto id = kind == FileKind::kZ80 ? LIBSPECTRUM_ID_SNAPSHOT_Z80 : LIBSPECTRUM_ID_SNAPSHOT_SNA;
    if (Lib().snap_write(&buffer, &length, &flags, snap.get(), id, nullptr, 0) != LIBSPECTRUM_ERROR_NONE)
        return Failed(VT_TEXT("SpectrumFiles", "Не удалось записать снимок (libspectrum: %1)"));
    out = TakeBuffer(buffer, length);
    return Status::Ok();
}

// Lays out four blocks in the order the ROM asks for them: LOAD "" takes the first header and the
// BASIC program, whose own LOAD "" CODE then takes the second header and the code.
Status TapeBytes(const ViewerImage& image, std::string& out) {
    if (!Init()) return Unavailable();
    std::unique_ptr<libspectrum_tape, TapeDeleter> tape(Lib().tape_alloc());
    const std::vector<std::uint8_t> loader = Loader(image.origin);
    const unsigned loaderBytes = unsigned(loader.size());
    AppendRomBlock(tape.get(), 0x00, Header(0, "Vantorel", loaderBytes, 10, loaderBytes));
    AppendRomBlock(tape.get(), 0xFF, loader);
    // Type 3 is a block of bytes, with its load address as the first parameter. The length is that
    // of the code alone, without the flag and checksum AppendRomBlock adds.
    AppendRomBlock(tape.get(), 0x00, Header(3, "level", unsigned(image.code.size()), image.origin, 32768));
    AppendRomBlock(tape.get(), 0xFF, image.code);

    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    lastError.clear();
    if (Lib().tape_write(&buffer, &length, tape.get(), LIBSPECTRUM_ID_TAPE_TAP) != LIBSPECTRUM_ERROR_NONE)
        return Failed(VT_TEXT("SpectrumFiles", "Не удалось записать ленту (libspectrum: %1)"));
    out = TakeBuffer(buffer, length);
    return Status::Ok();
}

Status WritePreview(const ViewerImage& image, const std::string& fileName) {
    FileKind kind;
    if (!KindOfFile(fileName, kind))
        return Status::Fail(Text(VT_TEXT("SpectrumFiles",
                                         "Не знаю, как записать \"%1\": нужен снимок .sna или .z80 "
                                         "либо лента .tap"),
                                 fileName));
    std::string bytes;
    Status s = kind == FileKind::kTap ? TapeBytes(image, bytes) : SnapshotBytes(image, kind, bytes);
    // A failed build returns before the disk is touched, so an existing file stays as it was.
    if (!s) return s;
    return WriteFileAtomic(fileName, bytes);
}

}  // namespace spectrum
