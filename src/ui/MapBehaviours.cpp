/*
 * Keeps a behaviour byte per tile in the project settings, lets the palette's context menu change
 * it and tints the map by it. AttachMenu builds a menu for the clicked row through MakeMenu and
 * hands the chosen value to Set; Paint reads the bytes back through Of for the cells in view. The
 * project settings are the shared state, and 0 stands for no behaviour throughout.
 */
#include "ui/MapBehaviours.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <memory>

#include "model/Level.h"
#include "model/Project.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/ProjectActions.h"
#include "view/ObjectMarkers.h"

namespace map_behaviours {

namespace {

QColor ColourOf(std::uint8_t value) {
    const TColor c = markers::KindColour(value);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c), 110);
}

}  // namespace

// The key packs the sprite index above the attribute byte, as Set does: sprite 3 with attribute
// 0x47 gives 0x0347.
std::uint8_t Of(cell_paint::Cell tile) {
    const auto& all = ProjectSettings().tileBehaviours;
    const auto it = all.find(std::uint16_t(tile.spriteIndex << 8 | tile.attribute));
    return it == all.end() ? 0 : it->second;
}

QString NameOf(std::uint8_t value) {
    // When several names share a value, the first one met wins.
    for (const auto& [name, v] : ProjectSettings().behaviourNames)
        if (v == value) return QString::fromStdString(name);
    return QString::number(value);
}

QMenu* MakeMenu(QWidget* parent, cell_paint::Cell tile) {
    auto* menu = new QMenu(parent);
    QMenu* sub = menu->addMenu(QCoreApplication::translate("MapBehaviours", "Поведение плитки"));
    auto* group = new QActionGroup(sub);
    const std::uint8_t now = Of(tile);
    auto add = [&](const QString& text, std::uint8_t value) {
        QAction* a = sub->addAction(text);
        a->setCheckable(true);
        a->setChecked(value == now);
        a->setData(int(value));
        group->addAction(a);
    };
    add(QCoreApplication::translate("MapBehaviours", "Нет"), 0);
    // A name for 0 is left out, since «Нет» already stands for it.
    for (const auto& [name, value] : ProjectSettings().behaviourNames)
        if (value) add(QString::fromStdString(name) + QStringLiteral(" (%1)").arg(value), value);
    // The hint carries no data, which AttachMenu takes as no choice.
    if (ProjectSettings().behaviourNames.empty())
        sub->addAction(QCoreApplication::translate("MapBehaviours", "Значения задаёт проект: раздел [behaviours]"))
            ->setEnabled(false);
    return menu;
}

bool Set(QWidget* parent, cell_paint::Cell tile, std::uint8_t value) {
    const Status st = SetTileBehaviour(std::uint16_t(tile.spriteIndex << 8 | tile.attribute), value);
    if (!st) Dialogs().ShowWarning(parent, Shown(st));
    return st.ok();
}

void AttachMenu(QListWidget* palette, std::function<std::optional<cell_paint::Cell>(int row)> tileAt,
                std::function<void()> changed) {
    palette->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(palette, &QWidget::customContextMenuRequested, palette, [=](const QPoint& at) {
        QListWidgetItem* item = palette->itemAt(at);
        if (!item) return;
        const std::optional<cell_paint::Cell> tile = tileAt(palette->row(item));
        if (!tile) return;
        // The palette is the menu's parent, but this pointer deletes the menu when the handler
        // ends, so menus don't pile up. `chosen` belongs to the menu and must be read before that.
        std::unique_ptr<QMenu> menu(MakeMenu(palette, *tile));
        QAction* chosen = menu->exec(palette->viewport()->mapToGlobal(at));
        if (!chosen || !chosen->data().isValid()) return;
        Set(palette->window(), *tile, std::uint8_t(chosen->data().toInt()));
        changed();
    });
}

void Paint(QPainter& p, const Level& level, std::size_t firstColumn, int topPx, int zoom, QSize canvas) {
    if (ProjectSettings().tileBehaviours.empty()) return;
    const int side = 8 * zoom;
    // One more than fits, for a cell cut by the right edge: 250 pixels at zoom 2 give 250 / 16 + 1
    // = 16 columns.
    const std::size_t columns = std::size_t(canvas.width() / side + 1);
    // The first row may be cut by the top edge: with side 16 and topPx 20 it is row 1, drawn at y
    // = -4.
    for (int row = std::max(0, topPx / side); row < Level::kRows && row * side - topPx < canvas.height(); ++row) {
        const std::vector<cell_paint::Cell> cells = cell_paint::CellsAt(level, row, firstColumn, columns);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::uint8_t value = Of(cells[c]);
            if (!value) continue;
            const QRect box(int(c) * side, row * side - topPx, side, side);
            p.fillRect(box, ColourOf(value));
            if (zoom >= 2) {
                p.setPen(Qt::black);
                p.drawText(box, Qt::AlignCenter, NameOf(value).left(1));
            }
        }
    }
}

}  // namespace map_behaviours
