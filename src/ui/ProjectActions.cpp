#include "ui/ProjectActions.h"

#include <QCoreApplication>
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QUrl>
#include <array>
#include <memory>
#include <optional>

#include "model/DocumentParts.h"
#include "model/FileShape.h"
#include "model/Project.h"
#include "platform/FileIO.h"
#include "ui/BitmapView.h"
#include "ui/Budget.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/FileDialogs.h"
#include "ui/FileNames.h"
#include "ui/FormLook.h"
#include "ui/Document.h"
#include "ui/OpenWindows.h"
#include "ui/WindowList.h"

namespace {

QString ProjectFilter() { return QCoreApplication::translate("ProjectActions", "Проект Vantorel (*.vantorel)|*.vantorel"); }
const QString kRecentKey = QStringLiteral("projects/recent");

// The project open now. `named`: there is one (opened, saved or new), even
// while it has no file yet.
bool named = false;
QString projectFile;
project::Project current;
// The project's own settings were changed in the editor (tile behaviours):
// its file no longer holds them.
bool settingsChanged = false;

// File names as the system has them (ui/FileNames.h).
std::string Bytes(const QString& s) { return FileNameBytes(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

QString KindText(unsigned onePart) { return QCoreApplication::translate("parts", PartEntry(onePart).title); }

// One part's load into `into`, as the windows' own loads do it.
Status LoadPart(Level& into, std::size_t p, const std::string& fileName, OddFile odd) {
    return DocumentParts()[p].loadFile(into, fileName, odd);
}

// Loads the named parts (empty names are left out) into the document as one
// undo step, all of them or none. Each is tried first on a document of its
// own, with the odd-file question a single load asks; only when every one
// loads there is the document touched. With `project` (a project opening),
// its object kinds come with it, and the optional parts it names no file
// for are emptied: the document is the project's, nothing of the one before.
bool LoadParts(QWidget* parent, const std::array<QString, project::kParts>& names, const QString& what,
               const project::Project* project = nullptr) {
    auto staged = std::make_unique<Level>();
    const ObjectKinds& kinds = project ? project->objectKinds : level.Kinds();
    if (Status st = staged->SetObjects(kinds, {}); !st) return ShowFailure(parent, st, what), false;
    // The parts not loaded stay as they are: the trial sees them too (a
    // level is judged against the set it will be shown with).
    if (names[part::Index(part::kSprites)].isEmpty())
        if (Status st =
                staged->ribbonSet.spriteSet.LoadFromBytes(level.SaveSpritesToBytes(), OddFile::kAccept);
            !st)
            return ShowFailure(parent, st, what), false;
    if (names[part::Index(part::kSet)].isEmpty() && !names[part::Index(part::kLevel)].isEmpty()) {
        std::string set;
        Status st = level.SaveSetToBytes(set);
        if (st) st = staged->LoadSetFromBytes(set, OddFile::kAccept);
        if (!st) return ShowFailure(parent, st, what), false;
    }
    std::array<OddFile, project::kParts> odd{};
    for (std::size_t p = 0; p < project::kParts; ++p) {
        if (names[p].isEmpty()) continue;
        const std::string fileName = Bytes(names[p]);
        if (!LoadAsking(parent, what, [&](OddFile o) {
                odd[p] = o;
                return LoadPart(*staged, p, fileName, o);
            }))
            return false;
    }
    staged.reset();
    Status st = Status::Ok();
    unsigned emptied = 0;
    {
        Edit edit(part::kAll);
        if (project) {
            for (std::size_t p = 0; p < project::kParts; ++p)
                if (part::IsOptional(part::AtIndex(p)) && names[p].isEmpty()) emptied |= part::AtIndex(p);
            if (emptied & part::kGameSprites) st = level.SetGameSprites({});
            if (st) st = level.SetObjects(project->objectKinds, {});
        }
        for (std::size_t p = 0; p < project::kParts && st; ++p)
            if (!names[p].isEmpty()) st = LoadPart(level, p, Bytes(names[p]), odd[p]);
        edit.Done();
    }
    if (!st) {
        // The file changed since the trial, or memory ran out: back to where it was.
        UndoEdit();
        ShowFailure(parent, st, what);
        return false;
    }
    RedrawAndAnnounceDocument();
    for (std::size_t p = 0; p < project::kParts; ++p)
        if (!names[p].isEmpty() || (emptied & part::AtIndex(p))) NoteSaved(part::AtIndex(p), names[p]);
    return true;
}

void AddRecent(const QString& fileName) {
    // Stored as an absolute path, so the entry does not depend on the current folder. Removing it
    // before putting it in front moves a known project up: with A, B, C in the list, opening C
    // gives C, A, B.
    const QString full = QFileInfo(fileName).absoluteFilePath();
    QStringList list = RecentProjects();
    list.removeAll(full);
    list.prepend(full);
    while (list.size() > kMaxRecent) list.removeLast();
    QSettings().setValue(kRecentKey, list);
}

// The project's names for the files the parts have now; false (nothing
// made) when a part has no file.
bool ProjectNow(project::Project& out, const QString& forFile) {
    out = current;
    for (std::size_t p = 0; p < project::kParts; ++p) {
        const QString name = SavedFileName(part::AtIndex(p));
        if (name.isEmpty() && part::IsOptional(part::AtIndex(p))) {
            out.files[p] = {};  // an optional part without a file: not listed
            continue;
        }
        if (name.isEmpty()) return false;
        out.files[p].path = project::RelativeName(Bytes(forFile), Bytes(name));
    }
    return true;
}

// Whether the project file names other files than the parts have now.
bool ProjectFileStale() {
    if (named && settingsChanged) return true;
    // A new project without a file: the parts' own changes say whether there
    // is anything to keep.
    if (!named || projectFile.isEmpty()) return false;
    for (std::size_t p = 0; p < project::kParts; ++p) {
        const QString name = SavedFileName(part::AtIndex(p));
        if (part::IsOptional(part::AtIndex(p)) && name.isEmpty() && current.files[p].path.empty()) continue;
        if (name.isEmpty() || current.files[p].path.empty()) return true;
        const std::string resolved = project::Resolve(Bytes(projectFile), current.files[p].path);
        if (QFileInfo(Q(resolved)).absoluteFilePath() != QFileInfo(name).absoluteFilePath()) return true;
    }
    return false;
}

// Saves the changed parts and parts without a file, each where the user
// chose (its file or its save dialog), then the project file at `fileName`.
// An optional part that holds nothing and has no file stays without one.
bool SaveTo(QWidget* parent, const QString& fileName) {
    const unsigned unsaved = DocumentHistory().Unsaved();
    for (const DocumentPart& entry : DocumentParts()) {
        const bool noFile = SavedFileName(entry.part).isEmpty();
        if (noFile && entry.isEmpty && entry.isEmpty(level) && !(unsaved & entry.part)) continue;
        if (((unsaved & entry.part) || noFile) && !SavePart(entry.part, parent, fileName)) return false;
    }
    project::Project p;
    if (!ProjectNow(p, fileName)) return false;
    if (Status st = project::Write(Bytes(fileName), p); !st) {
        ShowFailure(parent, st, QCoreApplication::translate("ProjectActions", "Не удалось сохранить проект"));
        return false;
    }
    // What was written is what the project now holds.
    for (std::size_t i = 0; i < project::kParts; ++i) p.files[i].line = 0;
    current = p;
    settingsChanged = false;
    named = true;
    projectFile = QFileInfo(fileName).absoluteFilePath();
    AddRecent(fileName);
    UpdateProjectTitles();
    return true;
}

// Before the document is replaced: "Сохранить", "Не сохранять", "Отмена".
bool MaySetAside(QWidget* parent, const QString& question) {
    const unsigned changed = DocumentHistory().Unsaved();
    const bool stale = ProjectFileStale();
    if (changed == 0 && !stale) return true;
    QString what = changed ? PartNames(changed) : QString();
    if (stale) what += (what.isEmpty() ? QString() : QStringLiteral(", ")) + QCoreApplication::translate("ProjectActions", "файл проекта");
    const QString in = named ? QCoreApplication::translate("ProjectActions", " в проекте «%1»").arg(ProjectName()) : QString();
    const QString text = QCoreApplication::translate("ProjectActions", "Есть несохранённые изменения%1: %2. %3").arg(in, what, question);
    switch (Dialogs().AskSaveChanges(parent, text)) {
        case SaveAnswer::Discard:
            return true;
        case SaveAnswer::Cancel:
            return false;
        case SaveAnswer::Save:
            break;
    }
    if (named) return SaveProject(parent);
    for (const DocumentPart& entry : DocumentParts())
        if ((changed & entry.part) && !SavePart(entry.part, parent)) return false;
    return true;
}

// Lets a window take files dropped on it from outside. It is a child of the window it watches and
// so lives exactly as long.
class DropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The enter and move events both derive from QDropEvent, so one cast serves them.
        // Returning true keeps the event from the window's own handling; a drag without local
        // files is passed on untouched.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* e = static_cast<QDropEvent*>(event);
            if (LocalFiles(e->mimeData()).isEmpty()) return false;
            e->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            const QStringList files = LocalFiles(e->mimeData());
            if (files.isEmpty()) return false;
            e->acceptProposedAction();
            OpenFiles(qobject_cast<QWidget*>(watched), files);
            return true;
        }
        return false;
    }

private:
    static QStringList LocalFiles(const QMimeData* data) {
        QStringList files;
        if (!data || !data->hasUrls()) return files;
        // Links that are not local files are left out, so a mixed drop opens only the files.
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) files << url.toLocalFile();
        return files;
    }
};

}  // namespace

QString ProjectFile() { return projectFile; }

const project::Project& ProjectSettings() { return current; }

Status SetTileBehaviour(std::uint16_t tile, std::uint8_t value) {
    if (!named)
        return Status::Fail(Text(VT_TEXT("ProjectActions", "Поведение плиток хранит проект: откройте или создайте "
                                                           "проект («Проект» в меню уровня)")));
    const auto it = current.tileBehaviours.find(tile);
    const std::uint8_t was = it == current.tileBehaviours.end() ? 0 : it->second;
    if (was == value) return Status::Ok();
    if (value) current.tileBehaviours[tile] = value;
    else current.tileBehaviours.erase(tile);
    settingsChanged = true;
    UpdateModifiedMarks();
    return Status::Ok();
}

QString ProjectName() {
    if (!named) return QString();
    if (projectFile.isEmpty()) return QCoreApplication::translate("ProjectActions", "Новый проект");
    return Q(project::DisplayName(Bytes(projectFile)));
}

void UpdateProjectTitles() {
    BudgetWatch::Instance().Refresh();  // the project's exports or budget may be others now
    const QString name = ProjectName();
    for (const NamedWindow& named : AllWindows()) {
        QWidget* const w = named.window;
        if (!w) continue;
        QVariant base = w->property("vantorelBaseTitle");
        if (!base.isValid()) {
            base = w->windowTitle();
            w->setProperty("vantorelBaseTitle", base);
        }
        QString title = base.toString();
        const bool marked = title.endsWith(QStringLiteral("[*]"));
        if (marked) title.chop(3);
        // The project's name only where the title bar has room for it: a
        // narrow window keeps its own name whole.
        if (!name.isEmpty() && TitleHasRoom(w, title + QStringLiteral(" — ") + name)) title += QStringLiteral(" — ") + name;
        w->setWindowTitle(marked ? title + QStringLiteral("[*]") : title);
    }
}

void ForgetProject() {
    named = false;
    projectFile.clear();
    current = project::Project();
    settingsChanged = false;
    UpdateProjectTitles();
}

QStringList RecentProjects() { return QSettings().value(kRecentKey).toStringList(); }

bool NewProject(QWidget* parent) {
    if (!MaySetAside(parent, QCoreApplication::translate("ProjectActions", "Сохранить их перед новым проектом?"))) return false;
    const Level fresh;
    std::string set;
    if (Status st = fresh.SaveSetToBytes(set); !st) return ShowFailure(parent, st), false;
    Status st = Status::Ok();
    {
        Edit edit(part::kAll);
        st = level.ribbonSet.spriteSet.LoadFromBytes(fresh.SaveSpritesToBytes(), OddFile::kAccept);
        if (st) st = level.LoadSetFromBytes(set, OddFile::kAccept);
        if (st) st = level.LoadFromBytes(fresh.SaveToBytes(), OddFile::kAccept);
        if (st) st = level.SetGameSprites({});
        if (st) st = level.SetObjects({}, {});
        edit.Done();
    }
    if (!st) {
        UndoEdit();
        ShowFailure(parent, st, QCoreApplication::translate("ProjectActions", "Не удалось начать новый проект"));
        return false;
    }
    RedrawAndAnnounceDocument();
    // The new document has no files yet: saving asks where each goes.
    const unsigned changed = DocumentHistory().Unsaved();
    NoteSaved(part::kAll, QString());
    DocumentHistory().MarkUnsaved(changed);
    UpdateModifiedMarks();
    named = true;
    projectFile.clear();
    current = project::Project();
    settingsChanged = false;
    UpdateProjectTitles();
    return true;
}

bool OpenProject(QWidget* parent, const QString& fileName) {
    const QString what = QCoreApplication::translate("ProjectActions", "Не удалось открыть проект");
    const std::string file = Bytes(fileName);
    project::Project p;
    Status st = project::Read(file, p);
    if (st) st = project::CheckFiles(file, p);
    if (!st) return ShowFailure(parent, st, what), false;
    if (!MaySetAside(parent, QCoreApplication::translate("ProjectActions", "Сохранить их перед тем, как открыть проект?"))) return false;
    std::array<QString, project::kParts> names;
    for (std::size_t i = 0; i < project::kParts; ++i)
        if (!p.files[i].path.empty()) names[i] = FileNameText(project::Resolve(file, p.files[i].path));
    if (!LoadParts(parent, names, what, &p)) return false;
    named = true;
    projectFile = QFileInfo(fileName).absoluteFilePath();
    current = p;
    settingsChanged = false;
    AddRecent(fileName);
    UpdateProjectTitles();
    return true;
}

bool OpenProjectAsking(QWidget* parent) {
    const QString name = ChooseFileToOpen(parent, FileKind::kProject, QCoreApplication::translate("ProjectActions", "Открыть проект"), ProjectFilter());
    return !name.isEmpty() && OpenProject(parent, name);
}

bool SaveProject(QWidget* parent) {
    if (projectFile.isEmpty()) return SaveProjectAs(parent);
    return SaveTo(parent, projectFile);
}

bool SaveProjectAs(QWidget* parent) {
    const SaveNameRule rule = [](const QString& typed, int) {
        return typed.endsWith(QStringLiteral(".vantorel")) ? typed : typed + QStringLiteral(".vantorel");
    };
    const QString name =
        ChooseFileToSave(parent, FileKind::kProject, QCoreApplication::translate("ProjectActions", "Сохранить проект"), ProjectFilter(), nullptr, rule);
    return !name.isEmpty() && SaveTo(parent, name);
}

void OpenFiles(QWidget* parent, const QStringList& files) {
    if (files.isEmpty()) return;
    const QString what = QCoreApplication::translate("ProjectActions", "Не удалось открыть файлы");
    if (files.size() == 1 && files[0].endsWith(QStringLiteral(".vantorel"))) {
        OpenProject(parent, files[0]);
        return;
    }
    std::array<QString, project::kParts> names;
    for (const QString& name : files) {
        std::string bytes;
        if (Status st = ReadFileBytes(Bytes(name), bytes, fileshape::kMaxDocumentFileBytes); !st)
            return ShowFailure(parent, st, what);
        // A project among other files: a project opens alone.
        project::Project asProject;
        if (name.endsWith(QStringLiteral(".vantorel")) || project::Parse(bytes, asProject).ok()) {
            if (files.size() == 1) {
                OpenProject(parent, name);
                return;
            }
            Dialogs().ShowWarning(parent, QCoreApplication::translate("ProjectActions", "%1: «%2» — файл проекта; проект открывается один, без "
                                                         "других файлов.")
                                              .arg(what, name));
            return;
        }
        std::vector<unsigned> kinds = fileshape::KindsByShape(bytes);
        if (kinds.empty()) {
            Dialogs().ShowWarning(
                parent, QCoreApplication::translate("ProjectActions",
                                                    "%1: «%2» (%3) не похож ни на набор спрайтов, ни на набор "
                                                    "лент и блоков, ни на уровень, ни на игровые спрайты, ни "
                                                    "на объекты уровня.")
                            .arg(what, name, Shown(fileshape::ByteCount(bytes.size()))));
            return;
        }
        std::optional<unsigned> chosen;
        if (kinds.size() == 1) {
            chosen = kinds[0];
        } else {
            QStringList texts;
            for (unsigned k : kinds) texts << KindText(k);
            for (std::size_t i = 0; i < kinds.size() && !chosen; ++i) {
                const QString question = QCoreApplication::translate("ProjectActions", "Файл «%1» по виду может быть: %2. Открыть его как %3?")
                                             .arg(name, texts.join(QStringLiteral(", ")), KindText(kinds[i]));
                if (Dialogs().AskYesNo(parent, question, QCoreApplication::translate("ProjectActions", "Да"), QCoreApplication::translate("ProjectActions", "Нет"), false))
                    chosen = kinds[i];
            }
            if (!chosen) return;  // every kind declined: nothing opened
        }
        const std::size_t p = part::Index(*chosen);
        if (!names[p].isEmpty()) {
            Dialogs().ShowWarning(parent, QCoreApplication::translate("ProjectActions", "%1: «%2» и «%3» — оба %4; откройте один.")
                                              .arg(what, names[p], name, KindText(*chosen)));
            return;
        }
        names[p] = name;
    }
    // Unsaved work of the parts these files replace is asked about first, as
    // each window's own load asks.
    unsigned replaced = 0;
    for (std::size_t p = 0; p < project::kParts; ++p)
        if (!names[p].isEmpty()) replaced |= part::AtIndex(p);
    if (!MayReplaceParts(replaced, parent)) return;
    LoadParts(parent, names, what);
}

void AttachProjectActions(QWidget* window, QWidget* picture) {
    auto* menu = new QMenu(window);
    auto add = [&](const QString& text, const QKeySequence& key, auto handler) {
        auto* action = new QAction(text, window);
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WindowShortcut);
            // On the window as well, so that the key works while the menu is closed.
            window->addAction(action);
        }
        QObject::connect(action, &QAction::triggered, window, [window, handler] { handler(window); });
        menu->addAction(action);
        return action;
    };
    add(QCoreApplication::translate("ProjectActions", "Новый проект"), QKeySequence(Qt::CTRL | Qt::Key_N), [](QWidget* w) { NewProject(w); });
    add(QCoreApplication::translate("ProjectActions", "Открыть проект…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
        [](QWidget* w) { OpenProjectAsking(w); });
    add(QCoreApplication::translate("ProjectActions", "Сохранить проект"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [](QWidget* w) { SaveProject(w); });
    add(QCoreApplication::translate("ProjectActions", "Сохранить проект как…"), QKeySequence(), [](QWidget* w) { SaveProjectAs(w); });
    QMenu* recent = menu->addMenu(QCoreApplication::translate("ProjectActions", "Недавние проекты"));
    QObject::connect(menu, &QMenu::aboutToShow, recent, [recent, window] {
        recent->clear();
        const QStringList list = RecentProjects();
        recent->setEnabled(!list.isEmpty());
        for (const QString& file : list)
            QObject::connect(recent->addAction(file), &QAction::triggered, window,
                             [window, file] { OpenProject(window, file); });
    });
    recent->setEnabled(!RecentProjects().isEmpty());
    auto* entry = new QAction(QCoreApplication::translate("ProjectActions", "Проект"), picture);
    entry->setMenu(menu);
    picture->addAction(entry);
    AcceptDroppedFiles(window);
}

void AcceptDroppedFiles(QWidget* window) {
    if (!window) return;
    window->setAcceptDrops(true);
    window->installEventFilter(new DropFilter(window));
}

bool MayEndSession(QWidget* parent) {
    if (!MaySetAside(parent, QCoreApplication::translate("ProjectActions", "Сохранить их перед выходом?"))) return false;
    // The windows as they stand now; their closing as the program ends
    // changes the list no more.
    NoteOpenWindows();
    TrackOpenWindows(false);
    return true;
}

void ReopenWindows() {
    const QStringList open = QSettings().value(OpenWindowsKey()).toStringList();
    const auto windows = AllWindows();
    for (std::size_t i = 1; i < windows.size(); ++i)
        if (windows[i].window && open.contains(QString::fromLatin1(windows[i].key))) windows[i].window->show();
    ReopenSpriteEditor(open);
    ReopenGameSpriteWindow(open);
    if (QWidget* main = windows[0].window) main->activateWindow();
}

QString ProjectForRecovery() { return named ? projectFile : QString(); }

QStringList AdoptRecoveredProject(const QString& fileName, unsigned restored) {
    QStringList untied;
    project::Project p;
    if (fileName.isEmpty() || !project::Read(Bytes(fileName), p)) return untied;
    named = true;
    projectFile = fileName;
    current = p;
    settingsChanged = false;
    // Only the parts that came back belong to the project's files; a part
    // that did not stays without a file, so no save puts it in the file.
    for (std::size_t i = 0; i < project::kParts; ++i) {
        if (p.files[i].path.empty()) continue;  // an optional part the project has no file for
        const QString file = FileNameText(project::Resolve(Bytes(fileName), p.files[i].path));
        if (restored & part::AtIndex(i))
            NoteSaved(part::AtIndex(i), file);
        else
            untied << file;
    }
    UpdateProjectTitles();
    return untied;
}
