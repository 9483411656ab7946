#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/Utf8.h"

namespace {

// The failures a user of an editor meets: no access, a wrong path, a full or
// read-only disk, a name too long.
const SystemReason kReasons[] = {
    {EACCES, "Permission denied", "доступ запрещён"},
    {EPERM, "Operation not permitted", "операция не разрешена"},
    {ENOENT, "No such file or directory", "нет такого файла или папки"},
    {ENOTDIR, "Not a directory", "часть пути — не папка"},
    {EISDIR, "Is a directory", "это папка"},
    {ENOSPC, "No space left on device", "на диске нет места"},
    {EDQUOT, "Disk quota exceeded", "превышена квота диска"},
    {EROFS, "Read-only file system", "файловая система только для чтения"},
    {ENAMETOOLONG, "File name too long", "слишком длинное имя файла"},
    {EFBIG, "File too large", "файл превысил предел размера, заданный для программы (ulimit -f)"},
    {EMFILE, "Too many open files", "открыто слишком много файлов"},
    {ENFILE, "Too many open files in system", "в системе открыто слишком много файлов"},
    {EIO, "Input/output error", "ошибка ввода-вывода"},
    {ELOOP, "Too many levels of symbolic links", "слишком много символических ссылок подряд"},
    {EBUSY, "Device or resource busy", "устройство или ресурс занят"},
    {ETXTBSY, "Text file busy", "файл занят"},
    {EEXIST, "File exists", "файл уже существует"},
    {ENXIO, "No such device or address", "нет такого устройства"},
    {ENODEV, "No such device", "нет такого устройства"},
    {EXDEV, "Invalid cross-device link", "нельзя переместить файл на другой диск"},
    {ENOMEM, "Cannot allocate memory", "не хватает памяти"},
    {EBADF, "Bad file descriptor", "файл не открыт"},
    {EPIPE, "Broken pipe", "читающая сторона канала закрыта"},
};

// The system's text as UTF-8, which is how the program takes the locale's
// text: a byte outside any well-formed sequence becomes U+FFFD.
std::string LocaleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = Utf8SequenceLength(text);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
        }
    }
    return out;
}

}  // namespace

std::span<const SystemReason> SystemReasons() { return kReasons; }

std::string SystemErrorText(int errorCode) {
    for (const SystemReason& r : kReasons)
        if (r.code == errorCode) return r.russian;
    return LocaleText(std::strerror(errorCode));
}
