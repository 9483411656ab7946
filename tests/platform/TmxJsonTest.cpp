// Tiled's JSON maps (.tmj, tilesets .tsj) read as their TMX twins: the same
// picture, layers, objects and note, and the same refusals; what only JSON
// can get wrong is refused with the place named; our JSON export reads back.

#include <gtest/gtest.h>

#include <string>

#include "platform/FileIO.h"
#include "platform/TmxFile.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(VANTOREL_TEST_DATA) + "/tmx/" + name; }

std::string ReadAllForTest(const std::string& stem, const char* ext) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(Fixture(stem + ext), bytes));
    return bytes;
}

tmx::FileLoader Loader() {
    return [](const std::string& name, std::string& bytes) { return ReadFileBytes(Fixture(name), bytes); };
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.Width(), b.ScanLine(y))) return false;
    return true;
}

// Each JSON fixture is its TMX twin written as Tiled writes JSON, its
// tilesets the .tsj twins: read with the same options, everything agrees.
TEST(TmxJson, EveryJsonMapReadsAsItsTmxTwin) {
    struct Case {
        const char* stem;
        tmx::ReadOptions options;
    };
    tmx::ReadOptions flat;
    flat.flatten = true;
    tmx::ReadOptions front;
    front.layer = "front";
    tmx::ReadOptions band;
    band.firstRow = 8;
    band.rows = 24;
    band.takeObjects = true;
    const Case cases[] = {{"csv", {}},        {"zlib", {}},          {"chunks-zlib", {}}, {"chunks-csv", {}},
                          {"layers", {}},     {"layers", flat},      {"layers", front},   {"embedded", {}},
                          {"objects", {}},    {"objects", band}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        TBitmap fromTmx, fromJson;
        tmx::MapInfo tmxInfo, jsonInfo;
        ASSERT_TRUE(tmx::ReadMapFile(Fixture(std::string(c.stem) + ".tmx"), c.options, fromTmx, tmxInfo));
        const Status st = tmx::ReadMapFile(Fixture(std::string(c.stem) + ".tmj"), c.options, fromJson, jsonInfo);
        ASSERT_TRUE(st) << st.message();
        EXPECT_TRUE(SamePixels(fromTmx, fromJson));
        EXPECT_EQ(jsonInfo.tileLayers, tmxInfo.tileLayers);
        EXPECT_EQ(jsonInfo.layer, tmxInfo.layer);
        EXPECT_EQ(jsonInfo.cellColumns, tmxInfo.cellColumns);
        EXPECT_EQ(jsonInfo.cellRows, tmxInfo.cellRows);
        EXPECT_EQ(jsonInfo.objectLayers, tmxInfo.objectLayers);
        EXPECT_EQ(jsonInfo.objects, tmxInfo.objects);
        EXPECT_EQ(jsonInfo.templateObjects, tmxInfo.templateObjects);
        EXPECT_EQ(jsonInfo.note.Russian(), tmxInfo.note.Russian());
    }
    // The objects were read, not only counted.
    TBitmap picture;
    tmx::MapInfo info;
    ASSERT_TRUE(tmx::ReadMapFile(Fixture("objects.tmj"), {}, picture, info));
    ASSERT_EQ(info.objects.size(), 7u);
    EXPECT_EQ(info.objects[0].kind, "enemy");
    EXPECT_EQ(info.objects[1].polyline.size(), 3u);
    EXPECT_EQ(info.templateObjects, 1);
}

// The refusals of the TMX reader hold for JSON word for word; what is
// wrong only in JSON names its place.
TEST(TmxJson, RefusalsHoldAndBrokenJsonIsNamed) {
    for (const char* stem : {"zstd", "isometric", "unknown-tile", "huge", "tiles16"}) {
        SCOPED_TRACE(stem);
        TBitmap a(3, 2), b(3, 2);
        tmx::MapInfo ia, ib;
        const Status fromTmx = tmx::ReadMap(ReadAllForTest(stem, ".tmx"), Loader(), {}, a, ia);
        const Status fromJson = tmx::ReadMap(ReadAllForTest(stem, ".tmj"), Loader(), {}, b, ib);
        ASSERT_FALSE(fromTmx.ok());
        ASSERT_FALSE(fromJson.ok());
        // The same words; only the tileset's name is the twin's.
        std::string said = fromJson.message();
        if (const std::size_t at = said.find(".tsj"); at != std::string::npos) said.replace(at, 4, ".tsx");
        EXPECT_EQ(said, fromTmx.message());
        EXPECT_EQ(b.Width(), 3);
    }
    const std::string csv = ReadAllForTest("csv", ".tmj");
    struct Case {
        std::string json, says;
    };
    std::string notNumber = csv;
    notNumber.replace(notNumber.find("\"data\": [1"), 10, "\"data\": [\"one\"");
    std::string fraction = csv;
    fraction.replace(fraction.find("\"data\": [1"), 10, "\"data\": [1.5");
    std::string width = csv;
    width.replace(width.find("\"tilewidth\": 8"), 14, "\"tilewidth\": 8.5");
    const Case cases[] = {
        {"{\"type\": \"map\", \"layers\": [", "Ошибка JSON у байта"},
        {"{\"type\": \"tileset\"}", "Это не карта Tiled (JSON)"},
        {"{\"layers\": 7}", "«layers» — не список"},
        {"{\"layers\": [{\"type\": \"hexlayer\", \"name\": \"h\"}]}", "неизвестный вид слоя «hexlayer»"},
        {notNumber, "элемент 0 «data» — не номер тайла"},
        {fraction, "элемент 0 «data» — не номер тайла"},
        {width, "Атрибут «tilewidth» — не число"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        TBitmap b(3, 2);
        tmx::MapInfo info;
        const Status st = tmx::ReadMap(c.json, Loader(), {}, b, info);
        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.message().find(c.says), std::string::npos) << st.message();
    }
}

}  // namespace
