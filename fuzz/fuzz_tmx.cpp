// Tiled map reader: any bytes as a map, with a tileset and a tileset picture
// at hand, either give a picture of whole 8 x 8 cells no larger than a level
// that the screen import can cut, or fail with a reason and leave the target
// bitmap and the note untouched; the objects it reads either become objects
// that fit their kinds or are refused with words.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "model/Project.h"
#include "model/ScreenImport.h"
#include "model/TileTmx.h"
#include "model/TileMapObjects.h"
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
    // The import's cells, cut tile by tile without drawing, are the band's picture's.
    {
        CellGrid byPicture, byTiles;
        tmx::MapInfo tileInfo;
        FUZZ_CHECK(screen_import::CellsFromPicture(band, byPicture).ok());
        FUZZ_CHECK(tiles::CellsFromMap(xml, load, options, byTiles, tileInfo).ok());
        FUZZ_CHECK(byTiles.columns == byPicture.columns && byTiles.rows == byPicture.rows);
        FUZZ_CHECK(byTiles.cells == byPicture.cells && byTiles.clashCount == byPicture.clashCount);
        FUZZ_CHECK(byTiles.firstClashes.size() == byPicture.firstClashes.size());
        for (std::size_t i = 0; i < byPicture.firstClashes.size(); ++i)
            FUZZ_CHECK(byTiles.firstClashes[i].row == byPicture.firstClashes[i].row &&
                       byTiles.firstClashes[i].column == byPicture.firstClashes[i].column);
    }

    // The objects as the level's, by a project's kinds: each one taken fits
    // its kind, or the whole map is refused with words.
    FUZZ_CHECK(info.objects.size() <= tmx::kMaxObjects);
    static const ObjectKinds kinds = [] {
        project::Project p;
        const Status st = project::Parse("[files]\nsprites = a\nset = b\nlevel = c\n[kind enemy]\nspeed = number 1 7\n"
                                         "end = point\ndir = choice left right\nboss = flag\n[kind key]\ndoor = text 3\n",
                                         p);
        if (!st.ok()) std::abort();
        return p.objectKinds;
    }();
    LevelObjects list;
    std::vector<Text> notes;
    const Status took = tiles::ObjectsFromMap(info.objects, info.templateObjects, kinds, list, notes);
    if (!took.ok()) {
        FUZZ_CHECK(!took.message().empty() && list.objects.empty());
        return 0;
    }
    FUZZ_CHECK(list.objects.size() <= info.objects.size());
    for (const LevelObject& o : list.objects) FUZZ_CHECK(objects::CheckObject(kinds, o).ok());
    std::map<std::uint16_t, std::uint8_t> behaviours;
    const Status read = tiles::BehavioursFromMap(info.behaviours, {{"solid", 1}}, behaviours);
    FUZZ_CHECK(read.ok() || !read.message().empty());
    return 0;
}
