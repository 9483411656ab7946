#include "ui/Edit.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/SpriteEditor.h"

Edit::Edit(unsigned parts) : parts_(parts) {}

Edit::~Edit() = default;

void Edit::Done() { done_ = true; }

void RefreshAllWindows() {
    level.RenderAll();
    RepaintAllWindows();
}

void RepaintAllWindows() {
    if (Form5) Form5->FillNames();
    RefreshSpritesWindow();
    RefreshRibbonsWindow();
    RefreshLevelWindow();
    RefreshBlocksWindow();
    if (Form4) Form4->UpdateTarget();
    if (SpriteEditor) SpriteEditor->Reload();
}
