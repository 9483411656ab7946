#include "platform/FileIO.h"

#include "platform/Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/SystemError.h"

// Plain POSIX calls rather than Qt's file classes: a load must see what kind
// of file it opens before it reads (a FIFO without a writer would block, a
// device never ends), and a save must keep the old file's mode and owner and
// fall back to writing in place where no temporary file may be made.

namespace {

// In Russian for the common reasons, whatever language the C library speaks.
Text ReasonText(int error) { return SystemErrorReason(error); }

// "канал (FIFO)", "устройство", ... for the messages about special files.
TextKey KindName(mode_t mode) {
    if (S_ISDIR(mode)) return VT_TEXT("FileIO", "папка");
    if (S_ISFIFO(mode)) return VT_TEXT("FileIO", "канал (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return VT_TEXT("FileIO", "устройство");
    if (S_ISSOCK(mode)) return VT_TEXT("FileIO", "сокет");
    return VT_TEXT("FileIO", "не обычный файл");
}

// `loading`: the refusal of a load, else of a save.
Status NotRegular(const std::string& fileName, mode_t mode, bool loading) {
    if (S_ISDIR(mode)) return Status::Fail(Text(VT_TEXT("FileIO", "«%1» — это папка, а не файл"), fileName));
    if (loading)
        return Status::Fail(Text(VT_TEXT("FileIO", "«%1» — %2, а загрузить можно только обычный файл"), fileName,
                                 Text(KindName(mode))));
    return Status::Fail(
        Text(VT_TEXT("FileIO", "«%1» — %2, а сохранить можно только обычный файл"), fileName, Text(KindName(mode))));
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int Close() {
        if (fd_ < 0) return 0;
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

// Puts `bytes` over the start of the open file and cuts it to their length.
// `touched` gets how far from the start the file may differ from before
// when this fails (a write past a size limit stops part-way).
bool Overwrite(int fd, std::string_view bytes, std::size_t oldSize, std::size_t& touched) {
    touched = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        rest.remove_prefix(std::size_t(n));
        touched += std::size_t(n);
    }
    if (::ftruncate(fd, off_t(bytes.size())) != 0) return false;
    touched = std::max(touched, oldSize);  // the cut-off end is gone too
    return ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync
}

// Puts the old bytes back over the part of the file a failed Overwrite
// changed. Only that part is written, so a file larger than a size limit
// set after it was made is restored too.
bool PutBack(int fd, const std::string& old, std::size_t touched) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    if (!WriteToFd(fd, std::string_view(old).substr(0, std::min(touched, old.size())))) return false;
    if (::ftruncate(fd, off_t(old.size())) != 0) return false;
    return ::fsync(fd) == 0 || errno == EINVAL;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Where the bytes go: the file a link points to, so the link stays a link.
std::string FinalTarget(const std::string& fileName) {
    struct stat link {};
    if (::lstat(fileName.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return fileName;
    char resolved[PATH_MAX];
    if (::realpath(fileName.c_str(), resolved) != nullptr) return resolved;
    return fileName;  // a link to nothing: the save replaces the link
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The folder forbids new files but the file itself may be written: write it
// in place, and put the old bytes back if that fails half-way.
Status WriteInPlace(const std::string& fileName, const std::string& target, std::string_view bytes) {
    Fd fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось записать файл «%1»: %2"), fileName, ReasonText(errno)));
    std::string old;
    if (Status read = ReadFileBytes(target, old); !read) return read;
    std::size_t touched = 0;
    if (Overwrite(fd.get(), bytes, old.size(), touched)) {
        if (fd.Close() != 0) return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось записать файл «%1»: %2"), fileName, ReasonText(errno)));
        return Status::Ok();
    }
    const int error = errno;
    if (PutBack(fd.get(), old, touched))
        return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось записать файл «%1»: %2. Прежнее содержимое файла восстановлено"), fileName, ReasonText(error)));
    return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось записать файл «%1»: %2. Прежнее содержимое файла восстановить не удалось"), fileName, ReasonText(error)));
}

}  // namespace

bool WriteToFd(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

void LetWritesPastSizeLimitFail() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool FileExists(const std::string& fileName) {
    struct stat st {};
    return ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

namespace {

Status ReadRegularFile(const std::string& fileName, std::string& out, std::size_t maxBytes, std::uint64_t* fileSize) {
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось открыть файл «%1»: %2"), fileName, ReasonText(errno)));
    if (!S_ISREG(st.st_mode)) return NotRegular(fileName, st.st_mode, true);
    // Non-blocking, so that a file swapped for a FIFO after the check above
    // cannot hang the program on open.
    Fd fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось открыть файл «%1»: %2"), fileName, ReasonText(errno)));
    if (::fstat(fd.get(), &st) != 0) return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось открыть файл «%1»: %2"), fileName, ReasonText(errno)));
    if (!S_ISREG(st.st_mode)) return NotRegular(fileName, st.st_mode, true);
    if (fileSize) *fileSize = std::uint64_t(st.st_size);

    try {
        std::string data;
        data.reserve(std::min<std::uint64_t>(std::uint64_t(st.st_size), maxBytes));
        char chunk[65536];
        while (data.size() < maxBytes) {
            const std::size_t want = std::min<std::size_t>(sizeof chunk, maxBytes - data.size());
            const ssize_t got = ::read(fd.get(), chunk, want);
            if (got < 0) {
                if (errno == EINTR) continue;
                return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось прочитать файл «%1»: %2"), fileName, ReasonText(errno)));
            }
            if (got == 0) break;
            data.append(chunk, std::size_t(got));
        }
        out.swap(data);
    } catch (const std::bad_alloc&) {
        return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось прочитать файл «%1»: не хватает памяти"), fileName));
    }
    return Status::Ok();
}

}  // namespace

Status ReadFileBytes(const std::string& fileName, std::string& out, std::size_t maxBytes, std::uint64_t* fileSize) {
    try {
        return ReadRegularFile(fileName, out, maxBytes, fileSize);
    } catch (const std::bad_alloc&) {
        return Status::Fail(VT_TEXT("FileIO", "Файл не прочитан: не хватает памяти"));
    }
}

Status WriteFileAtomic(const std::string& fileName, std::string_view bytes) {
    const std::string target = FinalTarget(fileName);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось записать файл «%1»: %2"), fileName, ReasonText(errno)));
    if (exists && !S_ISREG(old.st_mode)) return NotRegular(fileName, old.st_mode, false);
    // The rename below would replace a read-only file, which a plain write
    // would not: refuse as that write would.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось записать файл «%1»: %2"), fileName, ReasonText(errno)));

    std::string temp = Folder(target) + "/.vantorel-XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM)) return WriteInPlace(fileName, target, bytes);
        return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось записать файл «%1»: %2"), fileName, ReasonText(error)));
    }
    auto fail = [&](int error) {
        ::unlink(temp.c_str());
        return Status::Fail(Text(VT_TEXT("FileIO", "Не удалось записать файл «%1»: %2"), fileName, ReasonText(error)));
    };
    if (exists) {
        // Owner and group only where the process may give them away; the
        // mode after the owner, since changing the owner can clear set-id bits.
        (void)::fchown(fd.get(), old.st_uid, old.st_gid);
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail(errno);
    } else if (::fchmod(fd.get(), NewFileMode()) != 0) {
        return fail(errno);
    }
    if (!WriteToFd(fd.get(), bytes)) return fail(errno);
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return fail(errno);
    if (fd.Close() != 0) return fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
    return Status::Ok();
}
