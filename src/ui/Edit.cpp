#include "ui/Edit.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit5.h"
#include "ui/SpriteEditor.h"

Edit::Edit(unsigned parts) : parts_(parts) {}

Edit::~Edit() = default;

void Edit::Done() { done_ = true; }

void RefreshAllWindows() {
    RefreshSpritesWindow();  // ribbons, their pictures, the level and the sheet
    level.blockSet.Render();
    RefreshBlocksWindow();
    if (SpriteEditor) SpriteEditor->Reload();
}
