/*
 * Asks for the names of files to open or save, and remembers the last folder under a separate
 * settings key for each kind or part. The public choosers pick the key, title, filter and name
 * rule; OpenIn and SaveIn do the asking through Dialogs(). SaveIn applies the name rule before it
 * looks for existing files, so the replace question is about the final names. An empty string
 * means the user cancelled. The chosen file itself is neither read nor written here.
 */
#include "ui/FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStringList>

#include "model/DocumentParts.h"
#include "platform/Picture.h"
#include "ui/Dialogs.h"
#include "ui/FormLook.h"

namespace {

// Where the settings keep the folder of a kind, or of a part: "folders/" and
// the part's key.
QString FolderKey(unsigned onePart) { return QStringLiteral("folders/") + QString::fromUtf8(PartEntry(onePart).key); }

QString FolderKey(FileKind kind) {
    switch (kind) {
        case FileKind::kPicture: return QStringLiteral("folders/pictures");
        case FileKind::kCode: return QStringLiteral("folders/code");
        case FileKind::kProject: return QStringLiteral("folders/projects");
    }
    // Reached only by a value outside the enumerators; it still gets a usable key.
    return QStringLiteral("folders/other");
}

// One settings object for the folders, kept while the application runs:
// making one looks up where the settings live each time, which every file
// dialog paid twice. Settings objects of one process share what they hold,
// so the others see its changes at once.
QSettings& FolderSettings() {
    // The application object owns the settings and deletes them with itself. QPointer then turns
    // null, so a later application in the same process gets a new object rather than a dangling
    // one.
    static QPointer<QSettings> settings;
    if (!settings) settings = new QSettings(QCoreApplication::instance());
    return *settings;
}

QString RememberedFolderAt(const QString& key) {
    const QString folder = FolderSettings().value(key).toString();
    // A folder since deleted or unmounted is treated as none, which leaves the starting place to
    // the platform.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

// Written only when it changes: each write reaches the disk (the settings
// file is synced), and most files come from the folder of the last one.
void RememberFolderAt(const QString& key, const QString& fileName) {
    QSettings& settings = FolderSettings();
    const QString folder = QFileInfo(fileName).absolutePath();
    if (settings.value(key).toString() != folder) settings.setValue(key, folder);
}

QString OpenIn(QWidget* parent, const QString& key, const QString& title, const QString& filter) {
    const FileChoice choice = Dialogs().OpenFile(parent, filter, title, RememberedFolderAt(key));
    // A cancelled dialog leaves the remembered folder untouched.
    if (!choice.accepted) return QString();
    RememberFolderAt(key, choice.fileName);
    return choice.fileName;
}

// Runs the save dialog until the user cancels or settles on names that are new or may be replaced.
// `filterIndex` may be null: each round then opens on the first filter. `rule` and `writes` may be
// empty too.
QString SaveIn(QWidget* parent, const QString& key, const QString& title, const QString& filter, int* filterIndex,
               const SaveNameRule& rule, const SaveWrites& writes = nullptr, const QString& proposed = QString()) {
    // The dialog opens on the proposed file, or in the folder last used.
    QString folder = proposed.isEmpty() ? RememberedFolderAt(key) : proposed;
    for (;;) {
        const FileChoice choice =
            Dialogs().SaveFile(parent, filter, filterIndex ? *filterIndex : 1, title, folder);
        if (!choice.accepted) return QString();
        // Stored before the checks below, so the dialog comes back on the filter just picked.
        if (filterIndex) *filterIndex = choice.filterIndex;
        RememberFolderAt(key, choice.fileName);
        // From here on `name` is what counts: with the ".txt" rule, typing "a" checks for "a.txt".
        const QString name = rule ? rule(choice.fileName, choice.filterIndex) : choice.fileName;
        // If the loop goes round again, the dialog reopens in the folder just chosen, no longer on
        // the proposed file.
        folder = QFileInfo(name).absolutePath();
        // Without `writes`, the chosen name is the only file checked for replacement.
        QStringList files{name};
        if (writes) {
            // A name that `writes` refuses is reported and the dialog shown again, so the user can
            // pick another without starting over.
            if (Status st = writes(name, files); !st) {
                ShowFailure(parent, st);
                continue;
            }
        }
        // A folder of that name is not "replaced": the save itself says why
        // it cannot write there.
        QStringList replaced;
        for (const QString& file : files)
            if (const QFileInfo target(file); target.exists() && !target.isDir()) replaced << file;
        // Answering "Нет" goes round the loop again; it does not cancel the save.
        if (replaced.isEmpty() || Dialogs().AskYesNo(parent, ReplaceQuestion(replaced))) return name;
    }
}

}  // namespace

QString RememberedFolder(FileKind kind) { return RememberedFolderAt(FolderKey(kind)); }

void RememberFolderOf(FileKind kind, const QString& fileName) { RememberFolderAt(FolderKey(kind), fileName); }

QString ChooseFileToOpen(QWidget* parent, FileKind kind, const QString& title, const QString& filter) {
    return OpenIn(parent, FolderKey(kind), title, filter);
}

QString ChooseFileToSave(QWidget* parent, FileKind kind, const QString& title, const QString& filter,
                         int* filterIndex, const SaveNameRule& rule) {
    return SaveIn(parent, FolderKey(kind), title, filter, filterIndex, rule);
}

QString ChooseFilesToSave(QWidget* parent, FileKind kind, const QString& title, const QString& filter,
                          const SaveWrites& writes) {
    // Neither a filter index nor a name rule: the name is passed to `writes` exactly as typed.
    return SaveIn(parent, FolderKey(kind), title, filter, nullptr, nullptr, writes);
}

QString ChoosePartToOpen(QWidget* parent, unsigned onePart) {
    return OpenIn(parent, FolderKey(onePart), QCoreApplication::translate("parts", PartEntry(onePart).loadTitle), QString());
}

QString ChoosePartToSave(QWidget* parent, unsigned onePart) {
    return SaveIn(parent, FolderKey(onePart), QCoreApplication::translate("parts", PartEntry(onePart).saveTitle), QString(), nullptr,
                  nullptr);
}

namespace {

// Each part's files as the project names them.
struct PartFiles {
    unsigned part;
    const char* extension;
    const char* filter;
};
const PartFiles kPartFiles[] = {
    {part::kSprites, ".spr", QT_TRANSLATE_NOOP("FileDialogs", "Набор спрайтов (*.spr)")},
    {part::kSet, ".set", QT_TRANSLATE_NOOP("FileDialogs", "Набор лент и блоков (*.set)")},
    {part::kLevel, ".lvl", QT_TRANSLATE_NOOP("FileDialogs", "Уровень (*.lvl)")},
};

}  // namespace

QString ChoosePartToSave(QWidget* parent, unsigned onePart, const QString& projectFile) {
    const PartFiles* files = nullptr;
    for (const PartFiles& f : kPartFiles)
        if (f.part == onePart) files = &f;
    // A part outside the table, or no project, falls back to the plain dialog, which proposes no
    // name and has no filter.
    if (!files || projectFile.isEmpty()) return ChoosePartToSave(parent, onePart);
    const QString extension = QString::fromLatin1(files->extension);
    const QFileInfo project(projectFile);
    // completeBaseName drops only the last suffix, so a project "game.v2.x" proposes "game.v2.spr"
    // for the sprites, in the project's own folder.
    const QString proposed = project.absoluteDir().filePath(project.completeBaseName() + extension);
    const QString filter = QCoreApplication::translate("FileDialogs", files->filter) + u'|' + u'*' + extension +
                           u'|' + QCoreApplication::translate("FileDialogs", "Все файлы (*)") + QStringLiteral("|*");
    int filterIndex = 1;
    // The extension is added only under the part's own filter: "hero" becomes "hero.spr" with
    // index 1 and stays "hero" with "Все файлы". The comparison is case-sensitive, so "hero.SPR"
    // becomes "hero.SPR.spr". The lambda holds its own copy of `extension`.
    const SaveNameRule rule = [extension](const QString& typed, int index) {
        return index == 1 && !typed.endsWith(extension) ? typed + extension : typed;
    };
    // `proposed` takes the place of the remembered folder as the starting point, but the folder
    // finally chosen is still remembered for this part.
    return SaveIn(parent, FolderKey(onePart), QString::fromUtf8(PartEntry(onePart).saveTitle), filter, &filterIndex,
                  rule, nullptr, proposed);
}

QString ReplaceQuestion(const QString& fileName) {
    return QCoreApplication::translate("FileDialogs", "Файл «%1» уже существует.\nЗаменить его?").arg(QFileInfo(fileName).fileName());
}

QString ReplaceQuestion(const QStringList& fileNames) {
    // The text below needs at least two names: takeLast() removes one and the others are joined
    // before " и ".
    if (fileNames.size() == 1) return ReplaceQuestion(fileNames[0]);
    QStringList shown;
    for (const QString& f : fileNames) shown << QStringLiteral("«%1»").arg(QFileInfo(f).fileName());
    const QString last = shown.takeLast();
    // Both values go in with one arg() call, so a file name that itself contains "%2" is not
    // filled in by a second pass.
    return QCoreApplication::translate("FileDialogs", "Файлы %1 и %2 уже существуют.\nЗаменить их?")
        .arg(shown.join(QStringLiteral(", ")), last);
}

QString PictureFileFilter() {
    QStringList patterns;
    for (const std::string& p : PictureFilePatterns()) patterns << QString::fromStdString(p);
    const QString all = patterns.join(u';');
    // arg() fills both places marked %1. The parentheses therefore hold exactly the pattern list,
    // which is what QtFilters in Dialogs.cpp looks for when it swaps semicolons for spaces.
    QStringList entries{QCoreApplication::translate("FileDialogs", "Все рисунки (%1)|%1").arg(all)};
    for (const QString& p : patterns) {
        // The text after the last dot, in capitals: "*.png" gives "PNG (*.png)|*.png".
        const QString kind = p.mid(p.lastIndexOf(u'.') + 1).toUpper();
        entries << QStringLiteral("%1 (%2)|%2").arg(kind, p);
    }
    entries << QCoreApplication::translate("FileDialogs", "Все файлы (*.*)|*.*");
    // Each entry already holds its own name and pattern, so joining with the same bar keeps the
    // pairs in step.
    return entries.join(u'|');
}
