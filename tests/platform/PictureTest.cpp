#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "InChild.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"
#include "platform/RasterTruncation.h"

namespace fs = std::filesystem;

namespace {

// Text in metafiles goes through Qt's fonts, which want an application object.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QGuiApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "platform_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};
[[maybe_unused]] auto* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

std::string Fixture(const std::string& name) { return std::string(VANTOREL_TEST_DATA) + "/pictures/" + name; }

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fixtures' drawing: white, black bars at x 0..11, y 0..3 and x 14..16,
// y 8..16; the "alpha" ones are clear at x 0..8, y 8..16.
char Expected(int x, int y, bool alpha) {
    if (alpha && x < 8 && y >= 8) return ' ';
    return ((x < 11 && y < 3) || (x >= 14 && y >= 8)) ? '#' : '.';
}

char Classify(TColor c) {
    if (AlphaOf(c) == 0) return ' ';
    if (AlphaOf(c) != 255) return '?';
    return (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3 < 127 ? '#' : '.';
}

// A bitmap with content of its own, to show that a failed load leaves it be.
struct Untouched {
    TBitmap bitmap{3, 2};
    Untouched() {
        bitmap.Canvas().SetPixel(1, 1, MakeColor(1, 2, 3));
        bitmap.SetTransparent(true);
    }
    void Check() const {
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.Height(), 2);
        EXPECT_TRUE(bitmap.Transparent());
        EXPECT_EQ(bitmap.Canvas().Pixel(1, 1), MakeColor(1, 2, 3));
        EXPECT_EQ(bitmap.Canvas().Pixel(0, 0), clWhite);
    }
};

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("vantorel-picture-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string file = (path_ / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    fs::path path_;
};

std::string Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes.toStdString();
}

std::uint32_t Crc32(const std::string& s) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : s) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string Be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A PNG that announces its size and then ends: a reader must look at the
// size before it decodes anything.
std::string PngHeaderOnly(std::uint32_t w, std::uint32_t h, int depth = 8, int colourType = 2) {
    const std::string ihdr = "IHDR" + Be32(w) + Be32(h) + char(depth) + char(colourType) + std::string(3, '\0');
    const std::string idat = "IDAT";
    return "\x89PNG\r\n\x1A\n" + Be32(13) + ihdr + Be32(Crc32(ihdr)) + Be32(0) + idat + Be32(Crc32(idat));
}

// A zlib stream of `n` zero bytes (n > 0) in one block of fixed Huffman
// codes: a literal zero, then copies of 258 bytes from one byte back, 13 bits
// each. A photograph-sized PNG costs well under a megabyte this way and no
// time to make.
std::string ZlibOfZeros(std::uint64_t n) {
    std::string out = "\x78\x01";
    std::uint32_t bits = 0;
    int count = 0;
    auto put = [&](std::uint32_t value, int width) {  // least significant bit first
        bits |= value << count;
        count += width;
        for (; count >= 8; count -= 8, bits >>= 8) out += char(bits & 0xFF);
    };
    auto code = [&](std::uint32_t value, int width) {  // Huffman codes go most significant bit first
        for (int i = width - 1; i >= 0; --i) put((value >> i) & 1, 1);
    };
    const std::uint64_t total = n;
    put(1, 1);                     // the final block,
    put(1, 2);                     // with fixed codes
    code(0x30, 8);                 // literal 0
    for (--n; n >= 258; n -= 258) {
        code(0xC5, 8);             // length 258
        code(0, 5);                // distance 1
    }
    for (; n > 0; --n) code(0x30, 8);
    code(0, 7);                    // end of block
    if (count > 0) put(0, 8 - count);
    const std::uint32_t a = 1, b = std::uint32_t(total % 65521);  // Adler-32 of zeros
    return out + Be32((b << 16) | a);
}

std::string PngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    return Be32(std::uint32_t(data.size())) + body + Be32(Crc32(body));
}

// A w x h black PNG of 8-bit RGB, which Qt decodes at 32 bits a pixel.
std::string BlackPng(std::uint32_t w, std::uint32_t h) {
    const std::string ihdr = Be32(w) + Be32(h) + std::string("\x08\x02\x00\x00\x00", 5);
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", ihdr) + PngChunk("IDAT", ZlibOfZeros(std::uint64_t(h) * (1 + 3 * w))) +
           PngChunk("IEND", "");
}

// The same, 8-bit grey: Qt decodes it at one byte a pixel and converts it to
// four.
std::string GreyPng(std::uint32_t w, std::uint32_t h) {
    const std::string ihdr = Be32(w) + Be32(h) + std::string("\x08\x00\x00\x00\x00", 5);
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", ihdr) + PngChunk("IDAT", ZlibOfZeros(std::uint64_t(h) * (1 + w))) +
           PngChunk("IEND", "");
}

// The process's address space now, in bytes.
long long AddressSpace() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    statm >> pages;
    return pages * ::sysconf(_SC_PAGESIZE);
}

TEST(PictureTest, EveryFormatLoadsAtItsOwnSize) {
    struct Case {
        const char* file;
        bool alpha;
        bool exact;  // lossless and drawn on whole pixels
    };
    const Case cases[] = {
        {"bars.bmp", false, true},        {"bars.jpg", false, false},       {"bars.gif", false, true},
        {"bars.tiff", false, true},       {"bars.webp", false, true},       {"bars-alpha.png", true, true},
        {"bars-alpha.ico", true, true},   {"bars.wmf", false, true},
        // The EMF converter strokes outlines half a pixel wide; the pixels
        // a 16 -> 8 shrink samples are clean all the same.
        {"bars.emf", false, false},
        {"png-inside.bmp", true, true},  // the content decides, not the extension
        {"bars-rle8.bmp", false, true},   {"bars-rle4.bmp", false, true},
        // Starts as a cursor's directory would; the footer says TGA.
        {"bars.tga", false, true},
        // A camera's photo carries a thumbnail (8 x 8 black) inside its EXIF.
        {"bars-exif.jpg", false, false},  {"bars-progressive.jpg", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TBitmap b;
        const Status st = LoadPicture(Fixture(c.file), b);
        ASSERT_TRUE(st.ok()) << st.message();
        ASSERT_EQ(b.Width(), 16);
        ASSERT_EQ(b.Height(), 16);
        EXPECT_EQ(b.Transparent(), c.alpha);
        std::string want, got;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (!c.exact && (x % 2 || y % 2)) continue;
                want += Expected(x, y, c.alpha);
                got += Classify(b.Canvas().Pixel(x, y));
            }
            want += '\n';
            got += '\n';
        }
        EXPECT_EQ(got, want);
        if (c.exact) {
            EXPECT_EQ(b.Canvas().Pixel(0, 0), clBlack);
            EXPECT_EQ(b.Canvas().Pixel(11, 0), clWhite);
        }
    }
}

TEST(PictureTest, AlphaIsKeptUnpremultipliedAndOpaqueAlphaIsNotTransparent) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 100, 50, 128));
    image.setPixel(1, 0, qRgba(10, 20, 30, 255));
    TBitmap b;
    ASSERT_TRUE(LoadPictureFromData(Encode(image, "PNG"), b).ok());
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(b.Canvas().Pixel(0, 0), MakeColor(200, 100, 50, 128));
    EXPECT_EQ(b.Canvas().Pixel(1, 0), MakeColor(10, 20, 30));

    // An alpha channel with nothing see-through in it.
    image.setPixel(0, 0, qRgba(200, 100, 50, 255));
    TBitmap opaque;
    opaque.SetTransparent(true);
    ASSERT_TRUE(LoadPictureFromData(Encode(image, "PNG"), opaque).ok());
    EXPECT_FALSE(opaque.Transparent());
    EXPECT_EQ(opaque.Canvas().Pixel(0, 0), MakeColor(200, 100, 50));
}

TEST(PictureTest, LoadingReplacesAnEarlierPicture) {
    TBitmap b(40, 3);
    b.SetTransparent(true);
    ASSERT_TRUE(LoadPicture(Fixture("bars.bmp"), b).ok());
    EXPECT_EQ(b.Width(), 16);
    EXPECT_EQ(b.Height(), 16);
    EXPECT_FALSE(b.Transparent());
    EXPECT_EQ(b.Canvas().Pixel(15, 15), clBlack);
}

TEST(PictureTest, TruncatedFilesOfEveryFormatAreRefused) {
    const char* files[] = {"bars.bmp",       "bars.jpg",      "bars.gif",       "bars.tiff",
                           "bars.webp",      "bars-alpha.png", "bars-alpha.ico", "bars.wmf",
                           "bars.emf",       "bars-rle8.bmp", "bars-rle4.bmp",  "bars.tga",
                           "bars-exif.jpg",  "bars-progressive.jpg"};
    for (const char* file : files) {
        const std::string whole = Bytes(Fixture(file));
        // The last cut falls in the picture's own data, past everything in its
        // headers (such as the thumbnail of a photo).
        for (std::size_t keep : {whole.size() / 2, whole.size() * 3 / 4, whole.size() - whole.size() / 16}) {
            SCOPED_TRACE(std::string(file) + " cut to " + std::to_string(keep));
            Untouched u;
            const Status st = LoadPictureFromData(whole.substr(0, keep), u.bitmap);
            ASSERT_FALSE(st.ok());
            EXPECT_EQ(st.message().rfind("Файл рисунка повреждён", 0), 0u) << st.message();
            u.Check();
        }
    }
}

// A run-length BMP that lacks only its end-of-bitmap escape has every row:
// it loads as the whole file does.
TEST(PictureTest, RunLengthBmpWithoutItsEndMarkerLoadsWhenEveryRowIsThere) {
    for (const char* file : {"bars-rle8.bmp", "bars-rle4.bmp"}) {
        SCOPED_TRACE(file);
        const std::string whole = Bytes(Fixture(file));
        ASSERT_EQ(whole.substr(whole.size() - 2), std::string("\0\1", 2));
        TBitmap expected, cut;
        ASSERT_TRUE(LoadPictureFromData(whole, expected).ok());
        const Status st = LoadPictureFromData(whole.substr(0, whole.size() - 2), cut);
        ASSERT_TRUE(st.ok()) << st.message();
        EXPECT_TRUE(cut.SamePixels(expected));
        // Without the last row's end of line as well, the top row is missing.
        Untouched u;
        EXPECT_FALSE(LoadPictureFromData(whole.substr(0, whole.size() - 6), u.bitmap).ok());
    }
}

// Where a JPEG's markers may stand, and what only looks like one.
TEST(PictureTest, JpegEndsAtItsOwnEndOfImageMarker) {
    const std::string soi = "\xFF\xD8";
    const std::string eoi = "\xFF\xD9";
    const std::string sos = std::string("\xFF\xDA\x00\x08", 4) + std::string(6, '\x01');
    const std::string data = std::string("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xD7\x78", 10);  // stuffing, restarts
    auto app = [](char kind, const std::string& body) {
        const std::size_t n = body.size() + 2;
        return std::string("\xFF") + kind + char(n >> 8) + char(n & 0xFF) + body;
    };
    const std::string thumbnail = soi + sos + data + eoi;
    struct Case {
        const char* name;
        std::string bytes;
        bool truncated;
    };
    const Case cases[] = {
        {"whole", soi + app('\xE0', "JFIF") + sos + data + eoi, false},
        {"bytes after the end", soi + sos + data + eoi + "trailing", false},
        {"fill bytes before markers", soi + "\xFF\xFF" + sos + data + "\xFF\xFF\xFF" + eoi, false},
        {"two scans", soi + sos + data + sos + data + eoi, false},
        {"no end", soi + sos + data, true},
        {"cut in a scan header", soi + sos.substr(0, 6), true},
        {"cut in a segment's length", soi + "\xFF\xE1\x01", true},
        {"thumbnail, then cut", soi + app('\xE1', "Exif" + thumbnail) + sos + data, true},
        {"thumbnail, whole", soi + app('\xE1', "Exif" + thumbnail) + sos + data + eoi, false},
        {"marker bytes in a profile, then cut", soi + app('\xE2', sos + eoi) + sos + data, true},
        {"segment longer than the file", soi + std::string("\xFF\xE1\x10\x00", 4) + sos + data + eoi, true},
        {"end of image right after the start", soi + eoi, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RasterLooksTruncated(c.bytes), c.truncated);
    }
}

// The message promises 64 million pixels; Qt's own allocation limit once
// refused pictures of more than about 33 million at 32 bits a pixel, and
// half that at 64 bits. A PNG that ends after its header makes Qt allocate
// the whole image and then fail on the missing data, in no time: damaged,
// not too large, means the allocation went through.
TEST(PictureTest, PicturesUpToTheLimitInTheMessageAreDecoded) {
    struct Case {
        std::uint32_t w, h;
        int depth, colourType;
        const char* start;
    };
    const Case cases[] = {
        {6000, 5600, 8, 2, "Файл рисунка повреждён"},    // 33.6 million, 134 MB as RGB32
        {8000, 7999, 16, 6, "Файл рисунка повреждён"},   // just under the limit, 512 MB as RGBA64
        {8000, 8001, 8, 2, "Рисунок слишком большой: 8000 × 8001 точек, можно не больше 64 миллионов точек"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " at " + std::to_string(c.depth) + " bits");
        Untouched u;
        const Status st = LoadPictureFromData(PngHeaderOnly(c.w, c.h, c.depth, c.colourType), u.bitmap);
        ASSERT_FALSE(st.ok());
        EXPECT_EQ(st.message().rfind(c.start, 0), 0u) << st.message();
        u.Check();
    }
}

// One such picture read for real, as a sprite reads it (the decoding alone
// takes most of a second).
TEST(PictureTest, PictureOfThirtyFourMillionPixelsLoads) {
    TempDir dir;
    const std::string file = dir.Write("large.png", BlackPng(6000, 5600));
    TBitmap b;
    const Status st = LoadPictureSampled(file, 8, 8, b);
    ASSERT_TRUE(st.ok()) << st.message();
    ASSERT_EQ(b.Width(), 8);
    EXPECT_EQ(b.Canvas().Pixel(7, 7), clBlack);
}

TEST(PictureTest, FailuresNameTheFileAndTheReason) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::string start;  // of the message, before the file name
    };
    const Case cases[] = {
        {"empty.bmp", "", "Файл рисунка пуст: «"},
        {"notes.txt", "just some text, no picture\n", "Неизвестный формат рисунка: «"},
        {"garbage.xyz", std::string(300, '\x07'), "Неизвестный формат рисунка: «"},
        {"text.png", "not a png at all", "Файл рисунка повреждён: «"},  // the extension promised a picture
        {"cut.png", Bytes(Fixture("bars-alpha.png")).substr(0, 60), "Файл рисунка повреждён: «"},
        {"huge.png", PngHeaderOnly(20000, 20000), "Рисунок слишком большой: «"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.Write(c.name, c.bytes);
        Untouched u;
        const Status st = LoadPicture(file, u.bitmap);
        ASSERT_FALSE(st.ok());
        EXPECT_EQ(st.message().rfind(c.start + file + "»", 0), 0u) << st.message();
        u.Check();
    }

    Untouched u;
    const Status missing = LoadPicture(Fixture("no-such-picture.bmp"), u.bitmap);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.message().rfind("Не удалось открыть файл «", 0), 0u) << missing.message();
    const Status folder = LoadPicture(std::string(VANTOREL_TEST_DATA), u.bitmap);
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.message().find("папка"), std::string::npos) << folder.message();
    u.Check();
}

TEST(PictureTest, OversizedPicturesAreRefusedBeforeDecoding) {
    Untouched u;
    const Status png = LoadPictureFromData(PngHeaderOnly(20000, 20000), u.bitmap);
    ASSERT_FALSE(png.ok());
    EXPECT_EQ(png.message(), "Рисунок слишком большой: 20000 × 20000 точек, можно не больше 64 миллионов точек");

    // A top-down BMP (negative height) is counted by the rows it has: this
    // run-length one would decode 80 million pixels.
    std::string bmp = Bytes(Fixture("bars-rle8.bmp"));
    const std::int32_t height = -5'000'000;
    for (int i = 0; i < 4; ++i) bmp[22 + std::size_t(i)] = char(std::uint32_t(height) >> (8 * i));
    const Status topDown = LoadPictureFromData(bmp, u.bitmap);
    ASSERT_FALSE(topDown.ok());
    EXPECT_EQ(topDown.message(), "Рисунок слишком большой: 16 × 5000000 точек, можно не больше 64 миллионов точек");

    // A placeable metafile whose frame is 32000 units at one unit per inch.
    std::string wmf = Bytes(Fixture("bars.wmf"));
    auto put16 = [&](std::size_t at, int v) {
        wmf[at] = char(v & 0xFF);
        wmf[at + 1] = char((v >> 8) & 0xFF);
    };
    put16(10, 32000);
    put16(12, 32000);
    put16(14, 1);
    const Status meta = LoadPictureFromData(wmf, u.bitmap);
    ASSERT_FALSE(meta.ok());
    EXPECT_EQ(meta.message().rfind("Рисунок слишком большой: 3072000 × 3072000 точек", 0), 0u) << meta.message();

    // The same picture at a sane size still loads: the limit is on pixels.
    put16(10, 160);
    put16(12, 16);
    put16(14, 960);
    TBitmap ok;
    ASSERT_TRUE(LoadPictureFromData(wmf, ok).ok());
    EXPECT_EQ(ok.Width(), 16);
    EXPECT_EQ(ok.Height(), 2);
    u.Check();
}

// Hand-damaged metafiles: each must be refused, none may crash or hang.
TEST(PictureTest, DamagedMetafilesAreRefused) {
    const std::string wmf = Bytes(Fixture("bars.wmf"));
    const std::string emf = Bytes(Fixture("bars.emf"));
    auto with = [](std::string bytes, std::size_t at, std::initializer_list<unsigned char> patch) {
        for (unsigned char b : patch) bytes[at++] = char(b);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::size_t firstWmfRecord = 22 + 18;
    const Case cases[] = {
        {"wmf: record of size zero", with(wmf, firstWmfRecord, {0, 0, 0, 0})},
        {"wmf: record past the end", with(wmf, firstWmfRecord, {0xFF, 0xFF, 0, 0})},
        {"wmf: record of huge size", with(wmf, firstWmfRecord, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"wmf: no end record", wmf.substr(0, wmf.size() - 6)},
        {"wmf: zero units per inch", with(wmf, 14, {0, 0})},
        {"wmf: empty frame", with(wmf, 10, {0, 0, 0, 0})},
        {"wmf: header only", wmf.substr(0, firstWmfRecord)},
        {"emf: header size too small", with(emf, 4, {8, 0, 0, 0})},
        {"emf: record past the end", with(emf, 108 + 4, {0xF0, 0xFF, 0xFF, 0xFF})},
        {"emf: record size not a multiple of four", with(emf, 108 + 4, {13, 0, 0, 0})},
        {"emf: second header", with(emf, 108, {1, 0, 0, 0})},
        {"emf: no end record", emf.substr(0, emf.size() - 20)},
        {"emf: empty bounds", with(emf, 16, {0, 0, 0, 0, 0, 0, 0, 0})},
        {"emf: handle count beyond 16 bits", with(emf, 56, {0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Untouched u;
        const Status st = LoadPictureFromData(c.bytes, u.bitmap);
        ASSERT_FALSE(st.ok());
        EXPECT_EQ(st.message().rfind("Файл рисунка повреждён", 0), 0u) << st.message();
        u.Check();
    }
}

// The WMF header's claim of its largest record sized the player's buffer: a
// claim of 4 G words asked for 8 GB. Run in a child with a small address
// space, where such an allocation fails, so that the old fault shows as a
// failed load. (AddressSanitizer needs its address space: no limit there.)
TEST(PictureTest, WmfClaimingAHugeLargestRecordLoadsInLittleMemory) {
    std::string wmf = Bytes(Fixture("bars.wmf"));
    const std::size_t maxRecordAt = 22 + 12;
    for (int i = 0; i < 4; ++i) wmf[maxRecordAt + std::size_t(i)] = char(0xFF);
    TBitmap expected;
    ASSERT_TRUE(LoadPicture(Fixture("bars.wmf"), expected).ok());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        setrlimit(RLIMIT_AS, &limit);
#endif
        TBitmap b;
        const Status st = LoadPictureFromData(wmf, b);
        _exit(st.ok() && b.SamePixels(expected) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the doctored WMF did not load like the original";
}

// Memory running out says so, whether the reader found none for the
// picture (128 MB at 32 bits a pixel) or the conversion of one it read (grey,
// 32 MB read, 128 MB converted): never "damaged", never an empty picture.
// Run in a child with 64 MB more address space than it uses.
TEST(PictureTest, RunningOutOfMemorySaysSo) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs its address space";
#endif
    const std::string colour = BlackPng(8000, 4000), grey = GreyPng(8000, 4000);
    TBitmap whole;
    ASSERT_TRUE(LoadPictureFromData(GreyPng(64, 8), whole).ok());  // the kind of file reads
    const std::string problem = InChild([&]() -> std::string {
        const rlim_t room = rlim_t(AddressSpace()) + (rlim_t(64) << 20);
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return "no address space limit";
        std::string problems;
        for (const std::string* png : {&colour, &grey}) {
            Untouched u;
            const Status st = LoadPictureFromData(*png, u.bitmap);
            if (st.message() != "Не хватает памяти для рисунка")
                problems += (png == &grey ? "grey: " : "colour: ") + (st ? "loaded" : st.message()) + "\n";
            if (u.bitmap.Width() != 3) problems += "the bitmap changed\n";
        }
        return problems;
    });
    EXPECT_EQ(problem, "");
}

// Inputs that once broke the loader: each loads or is refused with a reason.
TEST(PictureTest, FuzzRegressionsLoadOrAreRefused) {
    const fs::path dir = fs::path(VANTOREL_TEST_DATA) / "regressions" / "fuzz_picture";
    if (!fs::exists(dir)) GTEST_SKIP() << "no regression inputs";
    for (const auto& entry : fs::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().string());
        TBitmap b;
        const Status st = LoadPicture(entry.path().string(), b);
        if (!st.ok()) {
            EXPECT_FALSE(st.message().empty());
        }
    }
}

// Text reaches libwmf's SVG writer as a printf format and as raw markup; the
// fixture's text is "%s%n%s<&>\"\\" and a Cyrillic letter.
TEST(PictureTest, MetafileTextWithFormatAndMarkupCharactersIsHarmless) {
    TBitmap b;
    const Status st = LoadPicture(Fixture("bars-text.wmf"), b);
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(b.Width(), 16);
    EXPECT_EQ(b.Canvas().Pixel(0, 0), clBlack);  // the rest of the picture is still drawn
    EXPECT_EQ(b.Canvas().Pixel(15, 15), clBlack);
}

TEST(PictureTest, PatternsCoverEveryReadableFormat) {
    const std::vector<std::string> patterns = PictureFilePatterns();
    for (const char* p : {"*.bmp", "*.jpg", "*.jpeg", "*.ico", "*.png", "*.gif", "*.tif", "*.tiff", "*.webp", "*.wmf",
                          "*.emf"})
        EXPECT_NE(std::find(patterns.begin(), patterns.end(), p), patterns.end()) << p;
    EXPECT_TRUE(std::is_sorted(patterns.begin(), patterns.end()));
    EXPECT_EQ(std::adjacent_find(patterns.begin(), patterns.end()), patterns.end());
    for (const std::string& p : patterns) EXPECT_EQ(p.rfind("*.", 0), 0u) << p;
}

}  // namespace
