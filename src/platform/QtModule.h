#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/Status.h"
#include "platform/TmxFile.h"

// The platform's Qt side (pictures, PNG, Tiled's files, Windows-1251 beyond
// plain ASCII) as one module, libvantorel_qt.so. The editor and the tests
// link that side (vantorel_platform_qt) directly; vantorel-cli links Qt not
// at all, so that a start costs no more than the program's own code, and gets
// the same functions from the door library (platform/door), which opens the
// module on the first call that needs it and calls through the table below.
//
// The module and the program are built together from the same headers, so
// the table passes the program's own types.

struct QtFunctions {
    // sizeof(QtFunctions) in the build that made the module: a module left
    // from another build of the program is not called.
    std::size_t size = sizeof(QtFunctions);
    Status (*loadPicture)(const std::string& fileName, TBitmap& out);
    Status (*loadPictureFromData)(std::string_view data, TBitmap& out);
    Status (*loadPictureSampled)(const std::string& fileName, int w, int h, TBitmap& out);
    Status (*encodePng)(const TBitmap& bitmap, int scale, std::string& out);
    std::string (*writeTileset)(const tmx::TilesetOut& tileset);
    std::string (*writeMap)(const tmx::MapOut& map);
    Status (*readMap)(std::string_view xml, const tmx::FileLoader& load, const tmx::ReadOptions& options, TBitmap& out,
                      tmx::MapInfo& info);
    Status (*readMapFile)(const std::string& fileName, const tmx::ReadOptions& options, TBitmap& out,
                          tmx::MapInfo& info);
    std::string (*cp1251ToUtf8)(std::string_view cp1251);
    bool (*utf8ToCp1251)(std::string_view utf8, std::string& out, std::string* unrepresentable);
};

using QtFunctionsGetter = const QtFunctions* (*)();
inline constexpr const char kQtFunctionsSymbol[] = "vantorel_qt_functions";

// Thrown by the door's functions that have no Status to fail with (the
// conversions, the Tiled writers) when the module cannot be opened. The text
// says so in words and names the module.
class QtModuleMissing : public std::runtime_error {
public:
    explicit QtModuleMissing(Text words) : std::runtime_error(words.Russian()), words_(std::move(words)) {}
    // The same words, to be given in the user's language.
    const Text& text() const { return words_; }

private:
    Text words_;
};
