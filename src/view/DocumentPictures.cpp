#include "view/DocumentPictures.h"

DocumentPictures::DocumentPictures(Level& document)
    : sheet(document.ribbonSet.spriteSet),
      ribbons(document.ribbonSet, {}, true),
      block(document.blockSet, document.ribbonSet),
      level(document, ribbons),
      document_(document) {
    document_.notices.Listen(this);
}

DocumentPictures::~DocumentPictures() { document_.notices.Leave(this); }

void DocumentPictures::Changed(const Change& change) {
    sheet.Changed(change);
    ribbons.Changed(change);
    block.Changed(change);
    level.Changed(change);
}
