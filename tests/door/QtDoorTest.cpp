#include <gtest/gtest.h>

#include <string>

#include "platform/Cp1251.h"
#include "platform/Picture.h"
#include "platform/PngFile.h"
#include "platform/QtModule.h"
#include "platform/TmxFile.h"

// This program's door leads to no module: one path names a folder that is not
// there, the other a picture, which the loader refuses as a library.

namespace {

bool Mentions(const std::string& text, const std::string& words) { return text.find(words) != std::string::npos; }

// The words say what failed, name the module, and give the loader's reason.
void ExpectModuleNamed(const std::string& message, const std::string& what) {
    EXPECT_TRUE(Mentions(message, what)) << message;
    EXPECT_TRUE(Mentions(message, "не открывается модуль libvantorel_qt.so")) << message;
    EXPECT_TRUE(Mentions(message, "tiles.png")) << message;
}

TEST(QtDoor, CallsWithStatusFailWithWordsAndLeaveTheirOutputAlone) {
    TBitmap picture(3, 2);
    std::string bytes = "kept", note = "kept";

    const Status load = LoadPicture("/some/where/pic.png", picture);
    ASSERT_FALSE(load.ok());
    ExpectModuleNamed(load.message(), "Рисунок «/some/where/pic.png» не читается");
    ASSERT_FALSE(LoadPictureFromData("\x89PNG", picture).ok());
    ASSERT_FALSE(LoadPictureSampled("pic.png", 8, 8, picture).ok());

    const Status png = EncodePng(picture, 1, bytes);
    ASSERT_FALSE(png.ok());
    ExpectModuleNamed(png.message(), "Не удалось закодировать PNG");

    const Status map = tmx::ReadMapPictureFile("level.tmx", picture, note);
    ASSERT_FALSE(map.ok());
    ExpectModuleNamed(map.message(), "Карта Tiled «level.tmx» не читается");
    const auto loadNothing = [](const std::string&, std::string&) { return Status::Ok(); };
    ASSERT_FALSE(tmx::ReadMapPicture("<map/>", loadNothing, picture, note).ok());

    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(note, "kept");
}

TEST(QtDoor, CallsWithoutStatusThrowTheWords) {
    try {
        (void)tmx::WriteMap(tmx::MapOut{});
        FAIL() << "no exception";
    } catch (const QtModuleMissing& e) {
        ExpectModuleNamed(e.what(), "Не удалось записать карту Tiled");
    }
    EXPECT_THROW((void)tmx::WriteTileset(tmx::TilesetOut{}), QtModuleMissing);
}

TEST(QtDoor, PlainAsciiNeedsNoModule) {
    const std::string everyAscii = [] {
        std::string s;
        for (int c = 1; c < 0x80; ++c) s += char(c);
        return s;
    }();
    EXPECT_EQ(Cp1251ToUtf8(everyAscii), everyAscii);
    EXPECT_EQ(Cp1251ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));  // as the converter decodes it
    std::string out;
    ASSERT_TRUE(Utf8ToCp1251(everyAscii, out));
    EXPECT_EQ(out, everyAscii);
}

TEST(QtDoor, AnythingBeyondAsciiNeedsTheModule) {
    try {
        (void)Cp1251ToUtf8("\xC1\xEB\xEE\xEA");
        FAIL() << "no exception";
    } catch (const QtModuleMissing& e) {
        ExpectModuleNamed(e.what(), "Windows-1251");
    }
    std::string out = "kept";
    EXPECT_THROW((void)Utf8ToCp1251("Блок", out), QtModuleMissing);
    // NUL is ASCII but refused by the converter: it is not passed as plain text.
    EXPECT_THROW((void)Utf8ToCp1251(std::string("a\0b", 3), out), QtModuleMissing);
    EXPECT_EQ(out, "kept");
}

}  // namespace
