#pragma once

#include <QSize>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "model/CellPaint.h"

class Level;
class QListWidget;
class QMenu;
class QWidget;
class QPainter;

// Tile behaviours in «Карта»: each tile (a sprite in an attribute) has a
// behaviour byte from the project's [behaviours] names (solid, deadly,
// ladder…), set from the palette's context menu and kept in the project's
// [tile behaviours]; the map can show them over the cells.
namespace map_behaviours {

// The tile's byte in the open project; 0 when it has none.
std::uint8_t Of(cell_paint::Cell tile);
// The project's name for the value, or the number itself.
QString NameOf(std::uint8_t value);

// The palette's context menu «Поведение плитки»: «Нет» and each named value,
// the tile's own checked (MakeMenu). `tileAt` gives the tile of a palette row;
// `changed` runs after a tile got another behaviour (or a refusal was shown).
void AttachMenu(QListWidget* palette, std::function<std::optional<cell_paint::Cell>(int row)> tileAt,
                std::function<void()> changed);

// The menu for one tile: a submenu whose actions carry their value as data.
QMenu* MakeMenu(QWidget* parent, cell_paint::Cell tile);
// Gives the tile that value in the project; a refusal is shown over `parent`.
bool Set(QWidget* parent, cell_paint::Cell tile, std::uint8_t value);

// Tints each cell in view that has a behaviour, in its value's colour with
// the name's first letter (from 2×). `firstColumn` and `topPx` say what the
// canvas's top left shows; `zoom` is canvas pixels per Spectrum pixel.
void Paint(QPainter& p, const Level& level, std::size_t firstColumn, int topPx, int zoom, QSize canvas);

}  // namespace map_behaviours
