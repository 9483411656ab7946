#include "platform/RecoveryStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>  // renameat2
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "platform/FileIO.h"
#include "platform/SystemError.h"

namespace {

constexpr const char* kLockName = "lock";
constexpr const char* kCopyName = "copy";
constexpr const char* kNewCopyName = "copy.new";
// A folder while it is made, and while it goes at a clean exit: its name
// behind one of these, where no editor looks for leftovers.
constexpr const char* kMakingPrefix = ".making-";
constexpr const char* kEndingPrefix = ".ending-";
// A folder left under one of them for this long is a leftover of a run that
// ended in the middle (making and ending take a moment).
constexpr long kStaleSeconds = 600;
constexpr std::size_t kMaxCopyFileBytes = 4096;
constexpr std::size_t kMaxPartBytes = std::size_t(64) << 20;

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "12-34": a folder's name as Open() makes it.
bool IsFolderName(std::string_view name) {
    // The split is at the first dash, so "12-34-5" is refused: "34-5" is not all digits.
    const std::size_t dash = name.find('-');
    return dash != std::string_view::npos && AllDigits(name.substr(0, dash)) && AllDigits(name.substr(dash + 1));
}

bool IsPartName(std::string_view name) {
    // Accepts "level.bin" but not a bare ".bin". Lower-case letters alone before the suffix also
    // keep out slashes and dots, so a part name cannot lead outside the folder, and digits, so it
    // cannot pass for a generation part.
    if (name.size() <= 4 || !name.ends_with(".bin")) return false;
    return std::all_of(name.begin(), name.end() - 4, [](char c) { return c >= 'a' && c <= 'z'; });
}

// "7-level.bin": a part of generation 7.
bool IsGenerationPart(std::string_view name) {
    const std::size_t dash = name.find('-');
    return dash != std::string_view::npos && AllDigits(name.substr(0, dash)) && IsPartName(name.substr(dash + 1));
}

// The names this class writes, and those earlier versions wrote (the parts
// under their own names and the temporary files beside them).
bool IsOwnFile(std::string_view name) {
    // The lock file is left out on purpose: Unlock() removes it last. Sixteen characters are the
    // ten of the prefix and six more.
    return name == kCopyName || name == kNewCopyName || IsPartName(name) || IsGenerationPart(name) ||
           (name.starts_with(".vantorel-") && name.size() == 16);
}

std::string GenerationFile(unsigned long long generation, const std::string& part) {
    return std::to_string(generation) + "-" + part;
}

// Returns a finished list, so callers can delete files while going through it. A folder that
// cannot be listed gives an empty list.
std::vector<std::string> Names(int dir) {
    std::vector<std::string> names;
    // closedir() closes the descriptor it was given, so it gets a duplicate and the caller's stays
    // open. The two share one read position, hence the rewind below: without it a second listing
    // would begin where the first one ended.
    const int copy = ::dup(dir);
    if (copy < 0) return names;
    DIR* d = ::fdopendir(copy);
    if (!d) {
        ::close(copy);
        return names;
    }
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(d);
    return names;
}


// Writes a whole file in the folder and syncs it; 0, or the error.
int WriteAt(int dir, const std::string& name, std::string_view bytes) {
    const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = 0;
    // EINVAL from fsync() means the file does not support syncing, which is not counted as a
    // failed write. The error is saved before close() can change errno.
    if (!WriteToFd(fd, bytes) || (::fsync(fd) != 0 && errno != EINVAL)) error = errno;
    // close() may report a delayed write error; an earlier error takes precedence.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Reads a regular file of the folder, never through a link.
Status ReadAt(int dir, const std::string& name, std::size_t maxBytes, std::string& out, const std::string& shown) {
    const auto cannot = [&shown](Text why) {
        return Status::Fail(
            Text(VT_TEXT("RecoveryStore", "Не удалось прочитать файл «%1»: %2"), shown, std::move(why)));
    };
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return cannot(errno == ELOOP ? Text(VT_TEXT("RecoveryStore", "это ссылка, а не файл"))
                                     : SystemErrorReason(errno));
    struct stat st {};
    std::string data;
    Status result = Status::Ok();
    if (::fstat(fd, &st) != 0) {
        result = cannot(SystemErrorReason(errno));
    } else if (!S_ISREG(st.st_mode)) {
        result = cannot(VT_TEXT("RecoveryStore", "это не обычный файл"));
    } else if (std::size_t(st.st_size) > maxBytes) {
        result = cannot(VT_TEXT("RecoveryStore", "файл слишком длинный для копии"));
    } else {
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result = cannot(SystemErrorReason(errno));
                break;
            }
            if (got == 0) break;
            data.append(chunk, std::size_t(got));
            if (data.size() > maxBytes) {
                result = cannot(VT_TEXT("RecoveryStore", "файл слишком длинный для копии"));
                break;
            }
        }
    }
    ::close(fd);
    if (result) out.swap(data);
    return result;
}

std::string TimeText(const struct stat& st) {
    return QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec)
        .toString(QStringLiteral("dd.MM.yyyy HH:mm"))
        .toStdString();
}

// The folder by its path, never through a link at its own name.
int OpenFolder(const std::string& folder) {
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// What "copy" says: the generation and its parts.
struct Pointer {
    // Not present means the layout without a "copy" file; present but not valid means a damaged
    // one. The generation and parts can be relied on only when valid is set, as parsing may stop
    // halfway through the list.
    bool present = false;
    bool valid = false;
    unsigned long long generation = 0;
    std::vector<std::string> parts;
    struct stat st {};
};

Pointer ReadPointer(int dir) {
    Pointer p;
    if (::fstatat(dir, kCopyName, &p.st, AT_SYMLINK_NOFOLLOW) != 0) return p;
    p.present = true;
    std::string text;
    if (!ReadAt(dir, kCopyName, kMaxCopyFileBytes, text, kCopyName)) return p;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return p;  // cut short
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // The prefix "generation " is 11 characters long. At most 19 digits may follow, which fits in
    // 64 bits, so strtoull() cannot overflow.
    if (lines.empty() || !lines[0].starts_with("generation ") || !AllDigits(std::string_view(lines[0]).substr(11)) ||
        lines[0].size() > 11 + 19)
        return p;
    p.generation = std::strtoull(lines[0].c_str() + 11, nullptr, 10);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!IsPartName(lines[i])) return p;
        p.parts.push_back(lines[i]);
    }
    p.valid = true;
    return p;
}

// Removes the parts of every generation but `keep` (0: all of them) and the
// parts of earlier versions.
void RemoveOldParts(int dir, unsigned long long keep) {
    // The dash is part of the prefix: when generation 1 is kept, "12-level.bin" does not match
    // "1-" and is removed.
    const std::string prefix = keep ? std::to_string(keep) + "-" : std::string();
    for (const std::string& name : Names(dir)) {
        const bool old = IsPartName(name) || (IsGenerationPart(name) && (!keep || !name.starts_with(prefix)));
        if (old || name == kNewCopyName) ::unlinkat(dir, name.c_str(), 0);
    }
}

// Locks a folder: its lock file, the folder's own and not a link, held with
// flock() (which a Qt lock file's holder also holds). The lock file names
// the holder as Qt's lock files do. On a read-only file system nothing can
// be written, so the lock file found there is locked as it is, and a folder
// without one is locked itself: no live editor can be writing in either.
int LockFolder(int dir) {
    int fd = ::openat(dir, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    const bool readOnly = fd < 0 && errno == EROFS;
    if (readOnly) {
        fd = ::openat(dir, kLockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd);
                fd = -1;
            }
            return fd;
        }
    }
    if (fd < 0) return -1;
    struct stat st {}, now {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        // Another holder may have removed the file as it let go: the lock is
        // on the file now under the name, or on none.
        ::fstatat(dir, kLockName, &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_ino != st.st_ino ||
        now.st_dev != st.st_dev) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (readOnly) return fd;
    const std::string holder = std::to_string(QCoreApplication::applicationPid()) + "\n" +
                               QCoreApplication::applicationName().toStdString() + "\n" +
                               QSysInfo::machineHostName().toStdString() + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, holder.data(), holder.size(), 0);
    return fd;
}

}  // namespace

// If no standard location is found either, root_ stays empty and Open() reports it.
RecoveryStore::RecoveryStore(std::string root) : root_(std::move(root)) {
    if (root_.empty()) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!data.isEmpty()) root_ = QDir(data).filePath(QStringLiteral("recovery")).toStdString();
    }
}

// Lets go of the locks but leaves the copies in place: a program that ends without Close() leaves
// its copy for a later TakeLeftovers().
RecoveryStore::~RecoveryStore() {
    Unlock(own_);
    for (auto& [folder, held] : taken_) Unlock(held);
    if (rootFd_ >= 0) ::close(rootFd_);
}

// The lock file is unlinked while the lock is still held; after close() another process could have
// locked it, and its file would be the one removed.
void RecoveryStore::Unlock(Held& held) {
    if (held.lock >= 0) {
        ::unlinkat(held.dir, kLockName, 0);  // still ours: nobody else could lock it
        ::close(held.lock);
    }
    if (held.dir >= 0) ::close(held.dir);
    // Drops the closed descriptor numbers, which the system may hand out again for other files.
    held = Held{};
}

Status RecoveryStore::OpenRoot() {
    if (rootFd_ >= 0) return Status::Ok();
    if (root_.empty()) return Status::Fail(VT_TEXT("RecoveryStore", "Не найдена папка для данных программы"));
    std::error_code made;
    std::filesystem::create_directories(root_, made);
    rootFd_ = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd_ >= 0) return Status::Ok();
    // A root that could not be made says why it could not, not that it is missing.
    if (errno == ENOENT && made)
        return Status::Fail(
            Text(VT_TEXT("RecoveryStore", "Не удалось создать папку %1: %2"), root_, SystemErrorReason(made.value())));
    return Status::Fail(
        Text(VT_TEXT("RecoveryStore", "Не удалось открыть папку %1: %2"), root_, SystemErrorReason(errno)));
}

bool RecoveryStore::IsOpen() const { return own_.lock >= 0; }

Status RecoveryStore::Open() {
    if (IsOpen()) return Status::Ok();
    if (Status root = OpenRoot(); !root) return root;
    // The folder is made and locked under a name no other editor takes, and
    // only then given its own: a folder under a copy's name is locked from
    // its first moment, so a leftover is never one still being made. Two
    // stores of one process started within a millisecond take the next one.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    Held held;
    std::string folder;
    int error = 0;
    for (int attempt = 0; attempt < 100 && held.lock < 0; ++attempt) {
        const std::string name = QStringLiteral("%1-%2")
                                     .arg(now + attempt, 15, 10, QLatin1Char('0'))
                                     .arg(QCoreApplication::applicationPid())
                                     .toStdString();
        folder = root_ + "/" + name;
        const std::string making = kMakingPrefix + name;
        if (::mkdirat(rootFd_, making.c_str(), 0700) != 0) {
            error = errno;
            if (error == EEXIST) continue;
            return Status::Fail(
                Text(VT_TEXT("RecoveryStore", "Не удалось создать папку в %1: %2"), root_, SystemErrorReason(errno)));
        }
        held.name = name;
        held.dir = ::openat(rootFd_, making.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        error = errno;
        if (held.dir >= 0) {
            held.lock = LockFolder(held.dir);
            error = errno;
        }
        if (held.lock >= 0 && ::renameat2(rootFd_, making.c_str(), rootFd_, name.c_str(), RENAME_NOREPLACE) != 0) {
            error = errno;
            ::close(held.lock);
            held.lock = -1;
        }
        if (held.lock < 0) {
            if (held.dir >= 0) {
                ::unlinkat(held.dir, kLockName, 0);
                ::close(held.dir);
            }
            held = Held{};
            ::unlinkat(rootFd_, making.c_str(), AT_REMOVEDIR);
            if (error != EEXIST && error != ENOTEMPTY) break;
        }
    }
    if (held.lock < 0)
        return Status::Fail(
            Text(VT_TEXT("RecoveryStore", "Не удалось занять папку %1: %2"), folder, SystemErrorReason(error)));
    own_ = held;
    folder_ = folder;
    generation_ = 0;
    return Status::Ok();
}

Status RecoveryStore::WriteCopy(const std::vector<Part>& parts) {
    if (!IsOpen()) return Status::Fail(VT_TEXT("RecoveryStore", "Папка восстановления не открыта"));
    const unsigned long long generation = generation_ + 1;
    std::vector<std::string> written;
    std::string pointer = "generation " + std::to_string(generation) + "\n";
    auto fail = [&](const std::string& name, int error) {
        for (const std::string& w : written) ::unlinkat(own_.dir, w.c_str(), 0);
        ::unlinkat(own_.dir, kNewCopyName, 0);
        return Status::Fail(Text(VT_TEXT("RecoveryStore", "Не удалось записать файл «%1/%2»: %3"), folder_, name,
                                 SystemErrorReason(error)));
    };
    for (const Part& part : parts) {
        if (!IsPartName(part.name)) return fail(part.name, EINVAL);
        const std::string name = GenerationFile(generation, part.name);
        written.push_back(name);
        if (const int error = WriteAt(own_.dir, name, part.bytes)) return fail(name, error);
        pointer += part.name + "\n";
    }
    // The switch: before it the previous copy is whole, after it this one.
    if (const int error = WriteAt(own_.dir, kNewCopyName, pointer)) return fail(kNewCopyName, error);
    if (::renameat(own_.dir, kNewCopyName, own_.dir, kCopyName) != 0) return fail(kCopyName, errno);
    ::fsync(own_.dir);
    generation_ = generation;
    RemoveOldParts(own_.dir, generation);
    return Status::Ok();
}

// The pointer goes before the parts, so an interruption cannot leave it naming deleted files.
// Generation parts without a pointer do not count as a copy in Describe().
void RecoveryStore::RemoveCopy() {
    if (!IsOpen()) return;
    ::unlinkat(own_.dir, kCopyName, 0);
    RemoveOldParts(own_.dir, 0);
}

void RecoveryStore::Close() {
    if (!IsOpen()) return;
    RemoveCopy();
    // Out of the copies' names while still locked: no other editor takes the
    // folder between the unlock and its removal.
    const std::string ending = kEndingPrefix + own_.name;
    const bool moved = ::renameat(rootFd_, own_.name.c_str(), rootFd_, ending.c_str()) == 0;
    const std::string name = moved ? ending : own_.name;
    Unlock(own_);
    ::unlinkat(rootFd_, name.c_str(), AT_REMOVEDIR);
    folder_.clear();
}

void RecoveryStore::RemoveStale(const std::string& name) {
    struct stat st {}, opened {};
    if (::fstatat(rootFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid() || st.st_mtim.tv_sec + kStaleSeconds > ::time(nullptr))
        return;
    Held held;
    held.name = name;
    held.dir = ::openat(rootFd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (held.dir < 0) return;
    if (::fstat(held.dir, &opened) == 0 && opened.st_ino == st.st_ino && opened.st_dev == st.st_dev &&
        (held.lock = LockFolder(held.dir)) >= 0) {
        for (const std::string& file : Names(held.dir))
            if (IsOwnFile(file)) ::unlinkat(held.dir, file.c_str(), 0);
    }
    Unlock(held);
    ::unlinkat(rootFd_, name.c_str(), AT_REMOVEDIR);  // only when empty
}

std::vector<std::string> RecoveryStore::TakeLeftovers() {
    std::vector<std::string> result;
    if (!OpenRoot()) return result;
    std::vector<std::string> names = Names(rootFd_);
    std::sort(names.rbegin(), names.rend());
    for (const std::string& name : names) {
        const std::string folder = root_ + "/" + name;
        for (const std::string_view prefix : {kMakingPrefix, kEndingPrefix})
            if (name.starts_with(prefix) && IsFolderName(std::string_view(name).substr(prefix.size())))
                RemoveStale(name);
        if (!IsFolderName(name) || name == own_.name || taken_.count(folder)) continue;
        // A real folder of this user, the same one when opened.
        struct stat st {}, opened {};
        if (::fstatat(rootFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        Held held;
        held.name = name;
        held.dir = ::openat(rootFd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (held.dir < 0) continue;
        if (::fstat(held.dir, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev ||
            (held.lock = LockFolder(held.dir)) < 0) {  // a running editor's, or unreadable
            ::close(held.dir);
            continue;
        }
        // Its editor may have moved it out of the copies' names to remove it
        // and let go of it since: then it is not a leftover, and the lock
        // file just made there must not keep it from going.
        struct stat still {};
        if (::fstatat(rootFd_, name.c_str(), &still, AT_SYMLINK_NOFOLLOW) != 0 || still.st_ino != st.st_ino ||
            still.st_dev != st.st_dev) {
            Unlock(held);
            ::unlinkat(rootFd_, (kEndingPrefix + name).c_str(), AT_REMOVEDIR);
            continue;
        }
        taken_[folder] = held;
        result.push_back(folder);
    }
    return result;
}

void RecoveryStore::Discard(const std::string& folder) {
    auto it = taken_.find(folder);
    if (it == taken_.end()) return;
    Held& held = it->second;
    ::unlinkat(held.dir, kCopyName, 0);  // first: what is left is no copy any more
    for (const std::string& name : Names(held.dir))
        if (IsOwnFile(name)) ::unlinkat(held.dir, name.c_str(), 0);
    // Out of the copies' names before the lock goes, as at a clean exit.
    const std::string own = held.name;
    const std::string ending = kEndingPrefix + own;
    const bool moved = ::renameat(rootFd_, own.c_str(), rootFd_, ending.c_str()) == 0;
    Unlock(held);
    taken_.erase(it);
    // Only an empty folder goes: anything else found in it stays, under its
    // own name again.
    if (::unlinkat(rootFd_, (moved ? ending : own).c_str(), AT_REMOVEDIR) != 0 && moved)
        ::renameat2(rootFd_, ending.c_str(), rootFd_, own.c_str(), RENAME_NOREPLACE);
}

// The files stay, so a later TakeLeftovers(), here or in another process, can take the folder
// again.
void RecoveryStore::Release(const std::string& folder) {
    auto it = taken_.find(folder);
    if (it == taken_.end()) return;
    Unlock(it->second);
    taken_.erase(it);
}

// A folder that cannot be opened gives the same answer as one without a copy. Part files
// themselves are not checked when a pointer exists.
RecoveryStore::Copy RecoveryStore::Describe(const std::string& folder) {
    Copy copy;
    const int dir = OpenFolder(folder);
    if (dir < 0) return copy;
    const Pointer pointer = ReadPointer(dir);
    if (pointer.present) {
        copy.exists = true;
        copy.damaged = !pointer.valid;
        copy.parts = pointer.parts;
        copy.saved = TimeText(pointer.st);
    } else {
        // A copy of an earlier version: the parts under their own names,
        // each written on its own.
        std::vector<std::pair<std::string, struct stat>> found;
        for (const std::string& name : Names(dir)) {
            struct stat st {};
            if (IsPartName(name) && ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                found.emplace_back(name, st);
        }
        // The folder listing has no fixed order; sorting gives the same list each time.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // Points into found, which must not change from here on.
        const struct stat* newest = nullptr;
        for (const auto& [name, st] : found)
            if (!newest || st.st_mtim.tv_sec > newest->st_mtim.tv_sec) newest = &st;
        // With the newest part at second 100, one from second 98 still counts as the same write
        // (98 + 2 is not below 100), while one from second 97 is listed as older.
        for (const auto& [name, st] : found) {
            copy.parts.push_back(name);
            // The parts of one write are written within a second.
            if (st.st_mtim.tv_sec + 2 < newest->st_mtim.tv_sec)
                copy.olderParts.push_back(name + " (" + TimeText(st) + ")");
        }
        copy.exists = !found.empty();
        if (newest) copy.saved = TimeText(*newest);
    }
    ::close(dir);
    return copy;
}

Status RecoveryStore::ReadPart(const std::string& folder, const std::string& name, std::string& out) {
    const int dir = OpenFolder(folder);
    if (dir < 0)
        return Status::Fail(
            Text(VT_TEXT("RecoveryStore", "Не удалось открыть папку «%1»: %2"), folder, SystemErrorReason(errno)));
    const Pointer pointer = ReadPointer(dir);
    Status result = Status::Ok();
    if (!IsPartName(name)) {
        result = Status::Fail(Text(VT_TEXT("RecoveryStore", "«%1» — не часть копии"), name));
    } else if (pointer.present && !pointer.valid) {
        result = Status::Fail(Text(VT_TEXT("RecoveryStore", "Файл «%1/%2» повреждён"), folder, kCopyName));
    } else if (pointer.present && std::find(pointer.parts.begin(), pointer.parts.end(), name) == pointer.parts.end()) {
        result = Status::Fail(Text(VT_TEXT("RecoveryStore", "В копии нет файла «%1»"), name));
    } else {
        const std::string file = pointer.present ? GenerationFile(pointer.generation, name) : name;
        result = ReadAt(dir, file, kMaxPartBytes, out, folder + "/" + file);
    }
    ::close(dir);
    return result;
}
