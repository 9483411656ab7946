#include "ui/Recovery.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "model/RussianNumbers.h"
#include "platform/RecoveryStore.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/Unit1.h"

namespace {

constexpr int kDelayMs = 1000;

const char* const kSpritesFile = "sprites.bin";
const char* const kSetFile = "set.bin";
const char* const kLevelFile = "level.bin";

QString root;
std::unique_ptr<RecoveryStore> store;
std::unique_ptr<QTimer> timer;
bool writeFailureShown = false;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Puts what the readable files hold into the document; says which part of
// which file failed.
unsigned RestoreFrom(const std::string& folder, QStringList& failures) {
    unsigned restored = 0;
    auto fail = [&](const char* name, const std::string& why) {
        failures << QStringLiteral("%1/%2: %3").arg(Q(folder), QString::fromLatin1(name), Q(why));
    };
    std::string bytes;
    if (Status s = RecoveryStore::Read(folder, kSpritesFile, bytes); !s) {
        fail(kSpritesFile, s.message());
    } else if (bytes.size() != SpriteSet::kFileSize) {
        fail(kSpritesFile, "длина " + CountOf(bytes.size(), nouns::kBytes) + ", а не " +
                               std::to_string(SpriteSet::kFileSize));
    } else if (Status loaded = level.ribbonSet.spriteSet.LoadFromBytes(bytes); !loaded) {
        fail(kSpritesFile, loaded.message());
    } else {
        restored |= part::kSprites;
    }
    if (Status s = RecoveryStore::Read(folder, kSetFile, bytes); !s) {
        fail(kSetFile, s.message());
    } else if (Status loaded = level.LoadSetFromBytes(bytes, OddFile::kAccept); !loaded) {
        fail(kSetFile, loaded.message());
    } else {
        restored |= part::kSet;
    }
    // The copies are the program's own: a level may name ribbons the set
    // lacks, as it did in the session that wrote them.
    if (Status s = RecoveryStore::Read(folder, kLevelFile, bytes); !s) {
        fail(kLevelFile, s.message());
    } else if (Status loaded = level.LoadFromBytes(bytes, OddFile::kAccept); !loaded) {
        fail(kLevelFile, loaded.message());
    } else {
        restored |= part::kLevel;
    }
    return restored;
}

}  // namespace

void SetRecoveryRoot(const QString& folder) { root = folder; }

QString RecoveryFolder() { return store && store->IsOpen() ? Q(store->Folder()) : QString(); }

void StartRecovery(QWidget* parent) {
    store = std::make_unique<RecoveryStore>(root.toStdString());
    if (Status s = store->Open(); !s) {
        // The editor works on without copies.
        Dialogs().ShowWarning(parent, QStringLiteral("Копии для восстановления после сбоя сохраняться не будут: ") +
                                          Q(s.message()));
        store.reset();
        return;
    }
    timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setInterval(kDelayMs);
    QObject::connect(timer.get(), &QTimer::timeout, [] { FlushRecovery(); });

    bool restoredOne = false;
    for (const std::string& folder : store->TakeLeftovers()) {
        if (RecoveryStore::Files(folder).empty()) {
            store->Discard(folder);  // a run that ended before its first change
            continue;
        }
        if (restoredOne) {
            store->Release(folder);
            continue;
        }
        const QString question =
            QStringLiteral("Прошлый сеанс Vantorel завершился, не сохранив работу (последняя копия: %1). "
                           "Восстановить несохранённую работу?")
                .arg(Q(RecoveryStore::SavedText(folder)));
        if (!Dialogs().AskYesNo(parent, question, QStringLiteral("Восстановить"),
                                QStringLiteral("Не восстанавливать"), true)) {
            store->Discard(folder);
            continue;
        }
        restoredOne = true;
        QStringList failures;
        const unsigned restored = RestoreFrom(folder, failures);
        RefreshAllWindows();
        ResetDocumentHistory();
        DocumentHistory().MarkUnsaved(restored);
        UpdateModifiedMarks();
        if (failures.isEmpty()) {
            store->Discard(folder);
        } else {
            Dialogs().ShowWarning(parent, QStringLiteral("Не удалось прочитать файлы восстановления; они оставлены "
                                                         "на месте:\n") +
                                              failures.join(QLatin1Char('\n')));
            store->Release(folder);
        }
        FlushRecovery();
    }
}

void RecoveryNoteChange() {
    if (!store || !timer) return;
    if (!timer->isActive()) timer->start();
}

bool RecoveryWritePending() { return timer && timer->isActive(); }

void FlushRecovery() {
    if (!store) return;
    if (timer) timer->stop();
    if (DocumentHistory().Unsaved() == 0) {
        store->RemoveFiles();
        return;
    }
    // Each file is whole or absent; a set the file format cannot hold right
    // now is left out rather than kept from an older state.
    std::string set;
    Status written = store->Write(kSpritesFile, level.ribbonSet.spriteSet.SaveToBytes());
    if (level.SaveSetToBytes(set)) {
        if (Status s = store->Write(kSetFile, set); !s && written) written = s;
    } else {
        store->Remove(kSetFile);
    }
    if (Status s = store->Write(kLevelFile, level.SaveToBytes()); !s && written) written = s;
    // Said once: a full disk would otherwise interrupt every edit.
    if (!written && !writeFailureShown) {
        writeFailureShown = true;
        Dialogs().ShowWarning(Form1, QStringLiteral("Не удалось записать копию для восстановления после сбоя: ") +
                                         Q(written.message()));
    }
}

void EndRecovery() {
    timer.reset();
    if (store) store->Close();
    store.reset();
}
