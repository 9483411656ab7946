// Picture import: any bytes in any format (raster or metafile) either give a
// picture that a sprite can be made from, or fail with a reason and leave the
// target bitmap untouched.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzCheck.h"
#include "model/Sprite.h"
#include "platform/Picture.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Metafiles draw text, and fonts need a GUI application.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Sprite sprite;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    TBitmap picture(3, 2);
    picture.Canvas().SetPixel(1, 1, MakeColor(12, 34, 56));
    const PixelVector before = picture.Pixels();

    const Status st = LoadPictureFromData(bytes, picture);
    if (!st.ok()) {
        FUZZ_CHECK(!st.message().empty());
        FUZZ_CHECK(picture.Width() == 3 && picture.Height() == 2);
        FUZZ_CHECK(picture.Pixels() == before);
        return 0;
    }
    FUZZ_CHECK(picture.Width() > 0 && picture.Height() > 0);
    FUZZ_CHECK(picture.Pixels().size() == std::size_t(picture.Width()) * std::size_t(picture.Height()));
    FUZZ_CHECK(sprite.LoadFromPicture(picture).ok());
    return 0;
}
