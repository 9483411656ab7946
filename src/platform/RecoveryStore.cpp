/*
 * Keeps recovery files in one locked folder per running editor and lets a later run claim the
 * folders that dead runs left behind. Open has to succeed before Write, Remove or Close do
 * anything useful, and these act on folder_ alone. Ownership rests on held QLockFile objects: one
 * for this run's folder, and a map of those that TakeLeftovers won, which Discard and Release look
 * up by folder path.
 */
#include "platform/RecoveryStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>
#include <map>

#include "platform/FileIO.h"

namespace {

const QString kLockName = QStringLiteral("lock");

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The lock comes back unheld; each caller must still win it with tryLock.
std::unique_ptr<QLockFile> MakeLock(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLockName));
    // Only a dead holder makes a lock stale, however old it is: an editor
    // may run for days.
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

struct RecoveryStore::Locks {
    std::unique_ptr<QLockFile> own;
    std::map<std::string, std::unique_ptr<QLockFile>> taken;
};

RecoveryStore::RecoveryStore(std::string root) : root_(std::move(root)), locks_(std::make_unique<Locks>()) {
    if (root_.empty()) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!data.isEmpty()) root_ = QDir(data).filePath(QStringLiteral("recovery")).toStdString();
    }
}

RecoveryStore::~RecoveryStore() = default;

bool RecoveryStore::IsOpen() const { return locks_->own != nullptr; }

Status RecoveryStore::Open() {
    if (IsOpen()) return Status::Ok();
    if (root_.empty()) return Status::Fail("Не найдена папка для данных программы");
    // Padding to 15 digits makes name order equal time order, which TakeLeftovers needs for its
    // sorting: 1700000000000 becomes 001700000000000. The process id separates editors started in
    // the same millisecond.
    const QString name = QStringLiteral("%1-%2")
                             .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                             .arg(QCoreApplication::applicationPid());
    const QString folder = QDir(Q(root_)).filePath(name);
    if (!QDir().mkpath(folder)) return Status::Fail("Не удалось создать папку " + folder.toStdString());
    auto lock = MakeLock(folder);
    if (!lock->tryLock(0)) return Status::Fail("Не удалось занять папку " + folder.toStdString());
    // Members change only once the lock is won, so a failed Open leaves the store closed and can
    // be repeated.
    folder_ = folder.toStdString();
    locks_->own = std::move(lock);
    return Status::Ok();
}

Status RecoveryStore::Write(const std::string& name, std::string_view bytes) {
    if (!IsOpen()) return Status::Fail("Папка восстановления не открыта");
    return WriteFileAtomic(QDir(Q(folder_)).filePath(Q(name)).toStdString(), bytes);
}

void RecoveryStore::Remove(const std::string& name) {
    if (IsOpen()) QDir(Q(folder_)).remove(Q(name));
}

void RecoveryStore::RemoveFiles() {
    if (!IsOpen()) return;
    for (const std::string& name : Files(folder_)) QDir(Q(folder_)).remove(Q(name));
}

void RecoveryStore::Close() {
    if (!IsOpen()) return;
    RemoveFiles();
    // Unlocking deletes the lock file, and rmdir removes only an empty folder, so the lock has to
    // go first.
    locks_->own->unlock();
    locks_->own.reset();
    QDir().rmdir(Q(folder_));
    folder_.clear();
}

std::vector<std::string> RecoveryStore::TakeLeftovers() {
    std::vector<std::string> result;
    if (root_.empty()) return result;
    QDir root(Q(root_));
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString& name : names) {
        const std::string folder = root.filePath(name).toStdString();
        // Both paths are built by filePath from root_, so plain string comparison works. A
        // repeated call returns just the newly locked folders.
        if (folder == folder_ || locks_->taken.count(folder)) continue;
        auto lock = MakeLock(Q(folder));
        if (!lock->tryLock(0)) continue;  // a running editor's, or unreadable
        locks_->taken[folder] = std::move(lock);
        result.push_back(folder);
    }
    return result;
}

// Leaves out "lock" and names starting with "lock.", so callers that delete what it returns keep
// the lock file: "lock.tmp" is skipped, "locked.bin" is listed. Hidden files are listed too.
std::vector<std::string> RecoveryStore::Files(const std::string& folder) {
    std::vector<std::string> files;
    const QStringList names = QDir(Q(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names)
        if (name != kLockName && !name.startsWith(kLockName + QLatin1Char('.'))) files.push_back(name.toStdString());
    return files;
}

Status RecoveryStore::Read(const std::string& folder, const std::string& name, std::string& out) {
    return ReadFileBytes(QDir(Q(folder)).filePath(Q(name)).toStdString(), out);
}

// A folder this store has not taken is ignored. The files go while the lock is still held, so no
// other editor can claim a half-emptied folder.
void RecoveryStore::Discard(const std::string& folder) {
    auto it = locks_->taken.find(folder);
    if (it == locks_->taken.end()) return;
    QDir dir(Q(folder));
    for (const std::string& name : Files(folder)) dir.remove(Q(name));
    it->second->unlock();
    locks_->taken.erase(it);
    // Only an empty folder goes: an editor that took it meanwhile keeps it.
    QDir().rmdir(Q(folder));
}

// Erasing the entry destroys the QLockFile, whose destructor unlocks. An unknown folder changes
// nothing.
void RecoveryStore::Release(const std::string& folder) { locks_->taken.erase(folder); }

// Uses the latest modification time among the listed files; with none, the result is empty.
std::string RecoveryStore::SavedText(const std::string& folder) {
    QDateTime newest;
    for (const std::string& name : Files(folder)) {
        const QDateTime t = QFileInfo(QDir(Q(folder)).filePath(Q(name))).lastModified();
        if (!newest.isValid() || t > newest) newest = t;
    }
    return newest.isValid() ? newest.toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString() : std::string();
}
