#include "ui/Forms.h"

#include "ui/Edit.h"
#include "ui/SpriteEditor.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/WindowPlaces.h"

void CreateForms() {
    Form1 = new TForm1;
    KeepWindowPlace(Form1, QStringLiteral("level"));
    Form2 = new TForm2;
    KeepWindowPlace(Form2, QStringLiteral("ribbons"));
    Form3 = new TForm3;
    KeepWindowPlace(Form3, QStringLiteral("sprites"));
    Form4 = new TForm4;
    KeepWindowPlace(Form4, QStringLiteral("colour"));
    Form5 = new TForm5;
    KeepWindowPlace(Form5, QStringLiteral("blocks"));
    // The level window is the main one: closing it asks about every part.
    AttachToHistory(Form1, part::kAll);
    AttachToHistory(Form2, part::kSet | part::kSprites);
    AttachToHistory(Form3, part::kSprites);
    AttachToHistory(Form4, part::kSet);
    AttachToHistory(Form5, part::kSet | part::kSprites);
}

void DestroyForms() {
    DestroySpriteEditor();
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}
