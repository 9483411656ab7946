/*
 * Decides the name a code export is saved under, from the name typed and the filter picked.
 */
#include "ui/CodeFileName.h"

#include <QCoreApplication>
#include <algorithm>

#include "ui/FileDialogs.h"

QString CodeExportFilter() {
    return QCoreApplication::translate("CodeFileName", "Все файлы (*.*)|*.*|Текстовый файл (*.txt)|*.txt");
}

QString ExtractFileExt(const QString& fileName) {
    qsizetype start = fileName.lastIndexOf(QLatin1Char('/')) + 1;
#ifdef Q_OS_WIN
    start = std::max(start, fileName.lastIndexOf(QLatin1Char('\\')) + 1);
    start = std::max(start, fileName.lastIndexOf(QLatin1Char(':')) + 1);
#endif
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder's name lies before `start`: "a.b/code" gives an empty string,
    // "a.b/code.asm" gives ".asm".
    return dot >= start ? fileName.mid(dot) : QString();
}

QString CodeExportFileName(const QString& fileName, int filterIndex) {
    // So "code.asm" becomes "code.asm.txt", and "CODE.TXT" becomes "CODE.TXT.txt".
    if (filterIndex == 2 && ExtractFileExt(fileName) != QStringLiteral(".txt"))
        return fileName + QStringLiteral(".txt");
    return fileName;
}

QString CodeExportDialog::Execute(QWidget* parent, const QString& title) {
    return ChooseFileToSave(parent, FileKind::kCode, title, CodeExportFilter(), &filterIndex_, CodeExportFileName);
}
