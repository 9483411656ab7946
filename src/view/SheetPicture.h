#pragma once

#include "model/Changes.h"
#include "model/Sprite.h"
#include "platform/Bitmap.h"

// The 418 x 418 sheet that shows the 256 sprites three times enlarged in
// cells of 26 pixels, each in the default colours, and the outline of the
// selected one once a click has shown it. Nothing is drawn until the sheet
// is first asked for (a start whose sprites window stays closed spends
// neither the time nor the 700 KB); from then on every change draws what it
// touches, and the sheet always equals a fresh drawing.
class SheetPicture : public ChangeListener {
public:
    // With `follow`, listens to the sprites' notices itself; a picture that
    // belongs to DocumentPictures is told by it.
    explicit SheetPicture(const SpriteSet& sprites, ChangeNotices* follow = nullptr);
    ~SheetPicture();
    SheetPicture(const SheetPicture&) = delete;
    SheetPicture& operator=(const SheetPicture&) = delete;

    const TBitmap& Sheet() const;
    void Changed(const Change& change) override;

private:
    void DrawSheet() const;
    void DrawCell(int i) const;
    void DrawOutline(int i, TColor colour) const;

    const SpriteSet& sprites_;
    ChangeNotices* followed_;
    mutable TBitmap sheet_;
    mutable bool drawn_ = false;
};
