// The module that holds the platform's Qt side; see platform/QtModule.h.
#include "platform/QtModule.h"

#include "platform/Cp1251.h"
#include "platform/Picture.h"
#include "platform/PngFile.h"

extern "C" __attribute__((visibility("default"))) const QtFunctions* vantorel_qt_functions() {
    static const QtFunctions functions{
        .size = sizeof(QtFunctions),
        .loadPicture = &LoadPicture,
        .loadPictureFromData = &LoadPictureFromData,
        .loadPictureSampled = &LoadPictureSampled,
        .encodePng = &EncodePng,
        .writeTileset = &tmx::WriteTileset,
        .writeMap = &tmx::WriteMap,
        .readMap = &tmx::ReadMap,
        .readMapFile = &tmx::ReadMapFile,
        .cp1251ToUtf8 = &Cp1251ToUtf8,
        .utf8ToCp1251 = &Utf8ToCp1251,
    };
    return &functions;
}

// The function has the type the program looks it up as.
[[maybe_unused]] static constexpr QtFunctionsGetter kSameType = &vantorel_qt_functions;
