#pragma once

class QWidget;

// The level picture's context menu entries for engines and Tiled: the tile
// exports under «Сохранить код тайлами» and «Импорт карты Tiled…», put on
// `picture`; the windows they open belong to `window`.
void AddTileCommands(QWidget* window, QWidget* picture);

// A Tiled map made the level in place (tiles::ReplaceLevel): a file dialog,
// the layer and band where the map has a choice, the question about an
// unsaved level, one undo step, a summary shown.
void ImportTiledMap(QWidget* parent);

// An engine's raw map made the level in place: the map file, its tileset
// picture, its shape and band (RawMapDialog), the question about an unsaved
// level, one undo step, a summary shown.
void ImportRawMap(QWidget* parent);
