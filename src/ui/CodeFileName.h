#pragma once

#include <QString>

class QWidget;

// The filter of every "Сохранить код" dialog.
QString CodeExportFilter();

// The part of the name from its last dot after the last path separator, dot
// included; empty when there is none.
QString ExtractFileExt(const QString& fileName);

// With the text-file filter (index 2), ".txt" is appended unless the
// extension is exactly ".txt" (case-sensitive).
QString CodeExportFileName(const QString& fileName, int filterIndex);

// The save dialog of a "Сохранить код" button: it opens on the filter chosen
// last and gives the name with the ".txt" rule applied, or an empty string
// when the user cancels. The replace question is about that final name.
class CodeExportDialog {
public:
    QString Execute(QWidget* parent, const QString& title);

private:
    int filterIndex_ = 1;
};
