#include "ui/FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStringList>

#include "platform/Picture.h"
#include "ui/Dialogs.h"

namespace {

QString FolderKey(FileKind kind) {
    switch (kind) {
        case FileKind::kLevel: return QStringLiteral("folders/level");
        case FileKind::kSet: return QStringLiteral("folders/set");
        case FileKind::kSprites: return QStringLiteral("folders/sprites");
        case FileKind::kPicture: return QStringLiteral("folders/pictures");
        case FileKind::kCode: return QStringLiteral("folders/code");
        case FileKind::kProject: return QStringLiteral("folders/projects");
    }
    return QStringLiteral("folders/other");
}

// One settings object for the folders, kept while the application runs:
// making one looks up where the settings live each time, which every file
// dialog paid twice. Settings objects of one process share what they hold,
// so the others see its changes at once.
QSettings& FolderSettings() {
    static QPointer<QSettings> settings;
    if (!settings) settings = new QSettings(QCoreApplication::instance());
    return *settings;
}

}  // namespace

QString RememberedFolder(FileKind kind) {
    const QString folder = FolderSettings().value(FolderKey(kind)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

// Written only when it changes: each write reaches the disk (the settings
// file is synced), and most files come from the folder of the last one.
void RememberFolderOf(FileKind kind, const QString& fileName) {
    QSettings& settings = FolderSettings();
    const QString folder = QFileInfo(fileName).absolutePath();
    if (settings.value(FolderKey(kind)).toString() != folder) settings.setValue(FolderKey(kind), folder);
}

QString ChooseFileToOpen(QWidget* parent, FileKind kind, const QString& title, const QString& filter) {
    const FileChoice choice = Dialogs().OpenFile(parent, filter, title, RememberedFolder(kind));
    if (!choice.accepted) return QString();
    RememberFolderOf(kind, choice.fileName);
    return choice.fileName;
}

QString ReplaceQuestion(const QString& fileName) {
    return QStringLiteral("Файл «%1» уже существует.\nЗаменить его?").arg(QFileInfo(fileName).fileName());
}

QString ChooseFileToSave(QWidget* parent, FileKind kind, const QString& title, const QString& filter,
                         int* filterIndex, const SaveNameRule& rule) {
    QString folder = RememberedFolder(kind);
    for (;;) {
        const FileChoice choice =
            Dialogs().SaveFile(parent, filter, filterIndex ? *filterIndex : 1, title, folder);
        if (!choice.accepted) return QString();
        if (filterIndex) *filterIndex = choice.filterIndex;
        RememberFolderOf(kind, choice.fileName);
        const QString name = rule ? rule(choice.fileName, choice.filterIndex) : choice.fileName;
        // A folder of that name is not "replaced": the save itself says why
        // it cannot write there.
        const QFileInfo target(name);
        if (!target.exists() || target.isDir() || Dialogs().AskYesNo(parent, ReplaceQuestion(name))) return name;
        folder = target.absolutePath();
    }
}

QString PictureFileFilter() {
    QStringList patterns;
    for (const std::string& p : PictureFilePatterns()) patterns << QString::fromStdString(p);
    const QString all = patterns.join(u';');
    QStringList entries{QStringLiteral("Все рисунки (%1)|%1").arg(all)};
    for (const QString& p : patterns) {
        const QString kind = p.mid(p.lastIndexOf(u'.') + 1).toUpper();
        entries << QStringLiteral("%1 (%2)|%2").arg(kind, p);
    }
    entries << QStringLiteral("Все файлы (*.*)|*.*");
    return entries.join(u'|');
}
