#include "ui/Recovery.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "model/DocumentParts.h"
#include "model/Project.h"
#include "model/RussianNumbers.h"
#include "platform/RecoveryStore.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/Document.h"
#include "ui/Edit.h"
#include "ui/ProjectActions.h"
#include <QPointer>

namespace {

constexpr int kDelayMs = 1000;

// The project the work belongs to, as its file's name (UTF-8); absent when none.
const char* const kProjectFile = "project.bin";

QString root;
// The window that started recovery: the parent of what it has to say later.
QPointer<QWidget> owner;
std::unique_ptr<RecoveryStore> store;
std::unique_ptr<QTimer> timer;
bool writeFailureShown = false;

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// Puts what the readable parts of the copy hold into the document; says
// which part failed, and which parts the copy does not hold.
unsigned RestoreFrom(const std::string& folder, const RecoveryStore::Copy& copy, QStringList& failures,
                     QStringList& missing) {
    unsigned restored = 0;
    auto fail = [&](const char* name, const Text& why) {
        failures << QStringLiteral("%1/%2: %3").arg(Q(folder), QString::fromLatin1(name), Shown(why));
    };
    // Absent from a whole copy: the part could not be written at that moment
    // (a set the file format cannot hold), not a failure of the copy.
    auto read = [&](const char* name, const char* what, bool optional, std::string& bytes) {
        const bool held = std::find(copy.parts.begin(), copy.parts.end(), name) != copy.parts.end();
        // An optional part is copied only while it holds something: absent,
        // it was empty.
        if (optional && !held) return false;
        if (!copy.damaged && !held) {
            missing << QCoreApplication::translate("parts", what);
            return false;
        }
        if (Status s = RecoveryStore::ReadPart(folder, name, bytes); !s) {
            fail(name, s.text());
            return false;
        }
        return true;
    };
    // The copies are the program's own: a level may name ribbons the set
    // lacks, as it did in the session that wrote them.
    std::string bytes;
    for (const DocumentPart& p : DocumentParts()) {
        if (!read(p.recoveryName, p.titleOf, part::IsOptional(p.part), bytes)) continue;
        if (p.part == part::kSprites && bytes.size() != SpriteSet::kFileSize) {
            fail(p.recoveryName, Text(VT_TEXT("Recovery", "длина %1, а не %2"), Text::Count(bytes.size(), nouns::kBytes),
                                      SpriteSet::kFileSize));
        } else if (Status loaded = p.loadBytes(level, bytes, OddFile::kAccept); !loaded) {
            fail(p.recoveryName, loaded.text());
        } else {
            restored |= p.part;
        }
    }
    return restored;
}

// Brings this editor's copy up to date; says once that it could not.
Status WriteCopy() {
    if (!store || !store->IsOpen()) return Status::Ok();
    if (timer) timer->stop();
    if (DocumentHistory().Unsaved() == 0) {
        store->RemoveCopy();
        return Status::Ok();
    }
    // All parts of one moment; a set the file format cannot hold right now is
    // left out rather than kept from an older state.
    std::vector<RecoveryStore::Part> parts;
    for (const DocumentPart& p : DocumentParts()) {
        if (p.isEmpty && p.isEmpty(level)) continue;
        std::string bytes;
        if (p.saveBytes(level, bytes)) parts.push_back({p.recoveryName, std::move(bytes)});
    }
    if (const QString project = ProjectForRecovery(); !project.isEmpty())
        parts.push_back({kProjectFile, project.toStdString()});
    const Status written = store->WriteCopy(parts);
    // Said once: a full disk would otherwise interrupt every edit.
    if (!written && !writeFailureShown) {
        writeFailureShown = true;
        Dialogs().ShowWarning(owner, QCoreApplication::translate("Recovery", "Не удалось записать копию для восстановления после сбоя: ") +
                                         Shown(written));
    }
    return written;
}

}  // namespace

void SetRecoveryRoot(const QString& folder) { root = folder; }

QString RecoveryFolder() { return store && store->IsOpen() ? Q(store->Folder()) : QString(); }

void StartRecovery(QWidget* parent) {
    owner = parent;
    store = std::make_unique<RecoveryStore>(root.toStdString());
    // Without a folder of its own (a read-only disk) the editor works on
    // without copies, and still offers the work that earlier runs left.
    const Status opened = store->Open();
    if (!opened)
        Dialogs().ShowWarning(parent, QCoreApplication::translate("Recovery", "Копии для восстановления после сбоя сохраняться не будут: ") +
                                          Shown(opened));
    if (opened) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        timer->setInterval(kDelayMs);
        QObject::connect(timer.get(), &QTimer::timeout, [] { FlushRecovery(); });
    }

    bool restoredOne = false;
    for (const std::string& folder : store->TakeLeftovers()) {
        const RecoveryStore::Copy copy = RecoveryStore::Describe(folder);
        if (!copy.exists) {
            store->Discard(folder);  // a run that ended before its first change
            continue;
        }
        if (restoredOne) {
            store->Release(folder);
            continue;
        }
        const QString question =
            QCoreApplication::translate("Recovery", "Прошлый сеанс Vantorel завершился, не сохранив работу (последняя копия: %1). "
                           "Восстановить несохранённую работу?")
                .arg(Q(copy.saved));
        if (!Dialogs().AskYesNo(parent, question, QCoreApplication::translate("Recovery", "Восстановить"),
                                QCoreApplication::translate("Recovery", "Не восстанавливать"), true)) {
            store->Discard(folder);
            continue;
        }
        restoredOne = true;
        QStringList failures, missing;
        // The objects are read against the kinds of the project the work
        // belonged to.
        std::string project;
        const bool hasProject = std::find(copy.parts.begin(), copy.parts.end(), kProjectFile) != copy.parts.end() &&
                                RecoveryStore::ReadPart(folder, kProjectFile, project);
        if (project::Project p; hasProject && project::Read(project, p)) (void)level.SetObjects(p.objectKinds, {});
        const unsigned restored = RestoreFrom(folder, copy, failures, missing);
        RedrawAndAnnounceDocument();
        ResetDocumentHistory();
        QStringList untied;
        if (hasProject) untied = AdoptRecoveredProject(Q(project), restored);
        DocumentHistory().MarkUnsaved(restored);
        UpdateModifiedMarks();
        // The restored work is in this editor's copy before the old copy goes;
        // an old copy that could not be read in full, or not copied, stays.
        const bool copied = opened && bool(WriteCopy());
        QStringList notes;
        if (!opened)
            notes << QCoreApplication::translate("Recovery",
                                                 "Копия, из которой восстановлена работа, оставлена на месте: новую "
                                                 "копию записать некуда. Сохраните работу в файлы.");
        if (!failures.isEmpty())
            notes << QCoreApplication::translate("Recovery", "Не удалось прочитать файлы восстановления; они оставлены на месте:\n") +
                         failures.join(QLatin1Char('\n'));
        if (!missing.isEmpty())
            notes << QCoreApplication::translate("Recovery", "Восстановлено не всё: в копии нет %1.")
                         .arg(missing.join(QStringLiteral(", ")));
        unsigned expected = part::kRequired;
        for (const DocumentPart& p : DocumentParts())
            if (std::find(copy.parts.begin(), copy.parts.end(), p.recoveryName) != copy.parts.end()) expected |= p.part;
        if (const unsigned lost = expected & ~restored; lost && !untied.isEmpty()) {
            const bool one = untied.size() == 1;
            notes << (one ? QCoreApplication::translate(
                                "Recovery",
                                "Не восстановлен %1: в окне не то, что было в работе, и не то, что в файле "
                                "проекта. Файл %2 не тронут и с окном не связан; при сохранении проекта будет "
                                "спрошено, куда записать %1.")
                          : QCoreApplication::translate(
                                "Recovery",
                                "Не восстановлены %1: в окнах не то, что было в работе, и не то, что в файлах "
                                "проекта. Файлы %2 не тронуты и с окнами не связаны; при сохранении проекта "
                                "будет спрошено, куда их записать."))
                         .arg(PartNames(lost), untied.join(QStringLiteral(", ")));
        }
        if (!copy.olderParts.empty())
            notes << QCoreApplication::translate("Recovery", "Файлы копии записаны в разное время, часть из них старше остальных (%1): %2. "
                                    "Проверьте восстановленную работу, прежде чем сохранять.")
                         .arg(Q(copy.saved), Q(JoinNames(copy.olderParts)));
        if (failures.isEmpty() && copied)
            store->Discard(folder);
        else
            store->Release(folder);
        if (!notes.isEmpty()) Dialogs().ShowWarning(parent, notes.join(QStringLiteral("\n\n")));
    }
    if (!opened) store.reset();
}

void RecoveryNoteChange() {
    if (!store || !timer) return;
    if (!timer->isActive()) timer->start();
}

bool RecoveryWritePending() { return timer && timer->isActive(); }

void FlushRecovery() { (void)WriteCopy(); }

void EndRecovery() {
    timer.reset();
    if (store) store->Close();
    store.reset();
}
