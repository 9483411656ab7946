#pragma once

#include "model/Changes.h"
#include "model/Level.h"
#include "view/BlockPicture.h"
#include "view/LevelPicture.h"
#include "view/RibbonsPicture.h"
#include "view/SheetPicture.h"

// Every picture of a document, drawn from it and following its notices:
// each change is drawn where it shows, the sheet first, the level last (it
// pastes the ribbons' small pictures). Made, it draws them all (the sheet
// when first asked for); a program that shows nothing makes none.
class DocumentPictures : public ChangeListener {
public:
    explicit DocumentPictures(Level& document);
    ~DocumentPictures();
    DocumentPictures(const DocumentPictures&) = delete;
    DocumentPictures& operator=(const DocumentPictures&) = delete;

    void Changed(const Change& change) override;

    SheetPicture sheet;
    RibbonsPicture ribbons;
    BlockPicture block;
    LevelPicture level;

private:
    Level& document_;
};
