#pragma once

class QWidget;
class TForm1;

// The level picture's context menu entries for engines and Tiled: the tile
// exports under «Сохранить код тайлами» and «Импорт карты Tiled…».
void AddTileCommands(TForm1* form);

// The import of a Tiled map as the screen import makes it: a file dialog,
// the import dialog, one undo step, every window refreshed, a summary shown.
void ImportTiledMap(QWidget* parent);
