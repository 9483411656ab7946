#pragma once

#include <utility>

#include "model/DocumentData.h"
#include "model/Level.h"
#include "model/Sprite.h"
#include "view/DocumentPictures.h"
#include "view/SheetPicture.h"

// A document with its pictures beside it, for tests that look at what is
// drawn or compare the pictures with a fresh drawing of the same document.
struct DrawnLevel : Level {
    DocumentPictures pictures{*this};

    DrawnLevel() = default;
    explicit DrawnLevel(DocumentData data) { SetData(std::move(data)); }
};

// A sprite set with its sheet, which follows its changes.
struct DrawnSprites : SpriteSet {
    SheetPicture sheet{*this, &notices};
    const TBitmap& Sheet() const { return sheet.Sheet(); }
};
