// Tiled map reader: any bytes as a map, with a tileset and a tileset picture
// at hand, either give a picture of whole 8 x 8 cells no larger than a level
// that the screen import can cut, or fail with a reason and leave the target
// bitmap and the note untouched.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "model/ScreenImport.h"
#include "platform/PngFile.h"
#include "platform/TmxFile.h"

namespace {

std::string g_png;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    // Four tiles in two colours and a transparent corner.
    TBitmap sheet(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) sheet.ScanLine(y)[x] = (x ^ y) & 1 ? MakeColor(192, 0, 0) : MakeColor(0, 0, 255);
    if (!EncodePng(sheet, 1, g_png).ok()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const tmx::FileLoader load = [](const std::string& name, std::string& bytes) {
        if (name.ends_with(".tsx")) {
            bytes = "<tileset tilewidth='8' tileheight='8'><image source='t.png'/></tileset>";
        } else if (name.ends_with(".png")) {
            bytes = g_png;
        } else {
            return Status::Fail("нет файла «" + name + "»");
        }
        return Status::Ok();
    };
    TBitmap picture(3, 2);
    std::string note = "before";
    const Status st = tmx::ReadMapPicture(xml, load, picture, note);
    if (!st.ok()) {
        FUZZ_CHECK(!st.message().empty());
        FUZZ_CHECK(picture.Width() == 3 && picture.Height() == 2);
        FUZZ_CHECK(note == "before");
        return 0;
    }
    FUZZ_CHECK(picture.Width() % 8 == 0 && picture.Height() % 8 == 0);
    FUZZ_CHECK((long long)(picture.Width() / 8) * (picture.Height() / 8) <= tmx::kMaxCells);
    CellGrid grid;
    FUZZ_CHECK(screen_import::CellsFromPicture(picture, grid).ok());

    // A layer, the visible ones flattened, and a band of 24 cell rows, as the
    // last byte chooses: a band is 24 rows or a refusal that leaves the picture.
    const std::uint8_t choice = data[size - 1];
    tmx::ReadOptions options;
    options.flatten = (choice & 1) != 0;
    if (choice & 2) options.layer = std::to_string((choice >> 2) & 3);
    options.firstRow = (choice >> 4) * 8;
    options.rows = 24;
    TBitmap band(3, 2);
    tmx::MapInfo info;
    const Status again = tmx::ReadMap(xml, load, options, band, info);
    if (!again.ok()) {
        FUZZ_CHECK(!again.message().empty());
        FUZZ_CHECK(band.Width() == 3 && band.Height() == 2);
        return 0;
    }
    FUZZ_CHECK(band.Height() == 24 * 8 && band.Width() == picture.Width());
    FUZZ_CHECK(info.cellPairs.empty() || info.cellPairs.size() == std::size_t(band.Width() / 8) * 24);
    return 0;
}
