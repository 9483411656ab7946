#pragma once

#include <QString>

// The filter of every "Сохранить код" dialog.
QString CodeExportFilter();

// The part of the name from its last dot after the last path separator, dot
// included; empty when there is none.
QString ExtractFileExt(const QString& fileName);

// With the text-file filter (index 2), ".txt" is appended unless the
// extension is exactly ".txt" (case-sensitive).
QString CodeExportFileName(const QString& fileName, int filterIndex);
