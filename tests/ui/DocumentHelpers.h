#pragma once

#include <QByteArray>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/Level.h"
#include "ui/Unit1.h"

// Small builders and probes shared by the window tests. They edit the global
// document directly, the way a loaded file would leave it.

// Gives sprite `index` these pixel rows and shows it on the sheet.
inline void SetSpriteRows(int index, const std::array<std::uint8_t, 8>& rows) {
    level.ribbonSet.spriteSet.sprites[std::size_t(index)].rows = rows;
    level.ribbonSet.spriteSet.Select(index);
}

// Sprite `index` drawn with its left half in ink: a picture that shows ink
// and paper side by side in every cell.
inline void SetHalfInkSprite(int index) { SetSpriteRows(index, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}); }

// Replaces all ribbons; each inner list holds the elements of one ribbon.
inline void SetRibbons(std::initializer_list<std::vector<RibSprite>> ribbons) {
    std::vector<Ribbon> list;
    for (const auto& elements : ribbons) list.push_back(Ribbon{elements, 0});
    level.ribbonSet.ReplaceRibbons(std::move(list));
}

// One block of these ribbon rows, current, with nothing else in the set.
inline void SetOneBlock(std::vector<std::uint16_t> rows) {
    level.blockSet.blocks = {Block{std::move(rows), "B", 0}};
    level.blockSet.currentBlock = 0;
    pictures.block.Render();
}

inline TColor PixelAt(const TBitmap& b, int x, int y) { return b.Canvas().Pixel(x, y); }

// A copy of a picture's pixels, to compare with the picture later.
struct PictureCopy {
    int width = 0;
    int height = 0;
    PixelVector pixels;
    explicit PictureCopy(const TBitmap& b) : width(b.Width()), height(b.Height()), pixels(b.Pixels()) {}
    bool SameAs(const TBitmap& b) const { return width == b.Width() && height == b.Height() && pixels == b.Pixels(); }
};

inline QPoint ItemCentre(QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }

inline void ClickItem(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, ItemCentre(list, row));
}

inline void DoubleClickItem(QListWidget* list, int row) {
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, ItemCentre(list, row));
}

inline QStringList ItemTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
