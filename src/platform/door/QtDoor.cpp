// The platform's Qt side for a program that does not link Qt: each function
// of the boundary (platform/QtModule.h) opens the module on first need and
// calls its function. When the module cannot be opened, the call fails with
// words that name it; plain ASCII text is converted without it.

#include <string>

#include "platform/Cp1251.h"
#include "platform/DynamicLibrary.h"
#include "platform/Picture.h"
#include "platform/PngFile.h"
#include "platform/QtModule.h"
#include "platform/TmxFile.h"

namespace {

// Holds the outcome of the one attempt to open the module: either functions is set and failure
// stays empty, or functions is null and failure has the words that Missing and ThrowMissing
// append.
struct Module {
    const QtFunctions* functions = nullptr;
    Text failure;  // why not, when functions is null
};

// The lambda runs once, on the first call, and the static keeps its result, failure included: a
// module that could not be opened is not tried again while the program runs. Threads that arrive
// during that first call wait for it to finish.
const Module& TheModule() {
    static const Module module = [] {
        Module m;
        Text reason;  // the loader's words, or what the module lacks
        const auto get = reinterpret_cast<QtFunctionsGetter>(FindModuleFunction(
            VANTOREL_QT_MODULE_FROM_PROGRAM, VANTOREL_QT_MODULE_BUILT, kQtFunctionsSymbol, &reason));
        const QtFunctions* table = get ? get() : nullptr;
        // The table is accepted only when the size it records equals the size compiled here. With
        // a longer or shorter QtFunctions the two sides would disagree about the layout, and a
        // call could go through the wrong pointer.
        if (table && table->size == sizeof(QtFunctions)) {
            m.functions = table;
            return m;
        }
        // A table that gets this far had the wrong size, so that is told first. The loader's words
        // come next, and the bare message is left for a failure that gave no reason.
        if (table)
            m.failure = Text(VT_TEXT("QtDoor", "не открывается модуль %1 (модуль от другой сборки программы)"),
                             VANTOREL_QT_MODULE_NAME);
        else if (!reason.empty())
            m.failure = Text(VT_TEXT("QtDoor", "не открывается модуль %1 (%2)"), VANTOREL_QT_MODULE_NAME, reason);
        else
            m.failure = Text(VT_TEXT("QtDoor", "не открывается модуль %1"), VANTOREL_QT_MODULE_NAME);
        return m;
    }();
    return module;
}

const QtFunctions* Functions() { return TheModule().functions; }

// Meaningful only after Functions() has returned null: with the module open, failure is empty and
// nothing would follow the colon.
Status Missing(Text what) { return Status::Fail(Joined("%1: %2", std::move(what), TheModule().failure)); }

// For functions whose return type has no room for a message. Being noreturn, it lets them end with
// this call and no return statement.
[[noreturn]] void ThrowMissing(Text what) {
    throw QtModuleMissing(Joined("%1: %2", std::move(what), TheModule().failure));
}

// "Рисунок «name» не читается", or without the name when there is none.
Text Unreadable(TextKey named, TextKey unnamed, const std::string& fileName) {
    return fileName.empty() ? Text(unnamed) : Text(named, fileName);
}

}  // namespace

Status LoadPicture(const std::string& fileName, TBitmap& out) {
    // Without the module, out is not touched and the caller's bitmap keeps its contents.
    if (const QtFunctions* f = Functions()) return f->loadPicture(fileName, out);
    return Missing(
        Unreadable(VT_TEXT("QtDoor", "Рисунок «%1» не читается"), VT_TEXT("QtDoor", "Рисунок не читается"), fileName));
}

Status LoadPictureFromData(std::string_view data, TBitmap& out) {
    if (const QtFunctions* f = Functions()) return f->loadPictureFromData(data, out);
    return Missing(VT_TEXT("QtDoor", "Рисунок не читается"));
}

Status LoadPictureSampled(const std::string& fileName, int w, int h, TBitmap& out) {
    if (const QtFunctions* f = Functions()) return f->loadPictureSampled(fileName, w, h, out);
    return Missing(
        Unreadable(VT_TEXT("QtDoor", "Рисунок «%1» не читается"), VT_TEXT("QtDoor", "Рисунок не читается"), fileName));
}

Status EncodePng(const TBitmap& bitmap, int scale, std::string& out) {
    if (const QtFunctions* f = Functions()) return f->encodePng(bitmap, scale, out);
    return Missing(VT_TEXT("QtDoor", "Не удалось закодировать PNG"));
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
    if (std::string plain; AsciiCp1251ToUtf8(cp1251, plain)) return plain;
    if (const QtFunctions* f = Functions()) return f->cp1251ToUtf8(cp1251);
    ThrowMissing(VT_TEXT("QtDoor", "Текст в кодировке Windows-1251 не переводится"));
}

// A missing module is thrown, not returned as false, so a caller cannot mistake it for text that
// has characters outside Windows-1251.
bool Utf8ToCp1251(std::string_view utf8, std::string& out, std::string* unrepresentable) {
    if (std::string plain; AsciiUtf8ToCp1251(utf8, plain)) {
        // On this path out is replaced only once the whole text has been converted, and
        // unrepresentable is left as it was.
        out.swap(plain);
        return true;
    }
    if (const QtFunctions* f = Functions()) return f->utf8ToCp1251(utf8, out, unrepresentable);
    ThrowMissing(VT_TEXT("QtDoor", "Текст не переводится в кодировку Windows-1251"));
}

namespace tmx {

std::string WriteTileset(const TilesetOut& tileset) {
    // Without the module this throws, since an empty string could be taken for a finished tileset.
    if (const QtFunctions* f = Functions()) return f->writeTileset(tileset);
    ThrowMissing(VT_TEXT("QtDoor", "Не удалось записать набор плиток Tiled"));
}

std::string WriteMap(const MapOut& map) {
    if (const QtFunctions* f = Functions()) return f->writeMap(map);
    ThrowMissing(VT_TEXT("QtDoor", "Не удалось записать карту Tiled"));
}

Status ReadMap(std::string_view xml, const FileLoader& load, const ReadOptions& options, TBitmap& out,
               MapInfo& info) {
    // Reading returns a Status, so here a missing module is an ordinary failure, with out and info
    // left unchanged.
    if (const QtFunctions* f = Functions()) return f->readMap(xml, load, options, out, info);
    return Missing(VT_TEXT("QtDoor", "Карта Tiled не читается"));
}

Status ReadMapFile(const std::string& fileName, const ReadOptions& options, TBitmap& out, MapInfo& info) {
    if (const QtFunctions* f = Functions()) return f->readMapFile(fileName, options, out, info);
    return Missing(Unreadable(VT_TEXT("QtDoor", "Карта Tiled «%1» не читается"),
                              VT_TEXT("QtDoor", "Карта Tiled не читается"), fileName));
}

}  // namespace tmx
