/*
 * Turns errno values into words for the user. Both lookups search one constant table from the top
 * and, for a code not listed there, fall back to strerror, whose text is first made well-formed
 * UTF-8. They differ in the result: one gives a finished string, the other a Text that keeps the
 * table entry's key.
 */
#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/Text.h"
#include "platform/Utf8.h"

namespace {

// The failures a user of an editor meets: no access, a wrong path, a full or
// read-only disk, a name too long.
const SystemReason kReasons[] = {
    {EACCES, "Permission denied", VT_MARK("SystemError", "доступ запрещён")},
    {EPERM, "Operation not permitted", VT_MARK("SystemError", "операция не разрешена")},
    {ENOENT, "No such file or directory", VT_MARK("SystemError", "нет такого файла или папки")},
    {ENOTDIR, "Not a directory", VT_MARK("SystemError", "часть пути — не папка")},
    {EISDIR, "Is a directory", VT_MARK("SystemError", "это папка")},
    {ENOSPC, "No space left on device", VT_MARK("SystemError", "на диске нет места")},
    {EDQUOT, "Disk quota exceeded", VT_MARK("SystemError", "превышена квота диска")},
    {EROFS, "Read-only file system", VT_MARK("SystemError", "файловая система только для чтения")},
    {ENAMETOOLONG, "File name too long", VT_MARK("SystemError", "слишком длинное имя файла")},
    {EFBIG, "File too large", VT_MARK("SystemError", "файл превысил предел размера, заданный для программы (ulimit -f)")},
    {EMFILE, "Too many open files", VT_MARK("SystemError", "открыто слишком много файлов")},
    {ENFILE, "Too many open files in system", VT_MARK("SystemError", "в системе открыто слишком много файлов")},
    {EIO, "Input/output error", VT_MARK("SystemError", "ошибка ввода-вывода")},
    {ELOOP, "Too many levels of symbolic links", VT_MARK("SystemError", "слишком много символических ссылок подряд")},
    {EBUSY, "Device or resource busy", VT_MARK("SystemError", "устройство или ресурс занят")},
    {ETXTBSY, "Text file busy", VT_MARK("SystemError", "файл занят")},
    {EEXIST, "File exists", VT_MARK("SystemError", "файл уже существует")},
    {ENXIO, "No such device or address", VT_MARK("SystemError", "нет такого устройства")},
    {ENODEV, "No such device", VT_MARK("SystemError", "нет такого устройства")},
    {EXDEV, "Invalid cross-device link", VT_MARK("SystemError", "нельзя переместить файл на другой диск")},
    {ENOMEM, "Cannot allocate memory", VT_MARK("SystemError", "не хватает памяти")},
    {EBADF, "Bad file descriptor", VT_MARK("SystemError", "файл не открыт")},
    {EPIPE, "Broken pipe", VT_MARK("SystemError", "читающая сторона канала закрыта")},
};

// The system's text as UTF-8, which is how the program takes the locale's
// text: a byte outside any well-formed sequence becomes U+FFFD.
std::string LocaleText(std::string_view text) {
    std::string out;
    // Well-formed text keeps its size; each replaced byte grows from one to three, so the string
    // may still outgrow this.
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t n = Utf8SequenceLength(text);
        // Zero means no well-formed sequence starts here. Only one byte is then dropped, so a good
        // sequence right after it is still found: "a", 0xFF, "b" comes out as five bytes. Either
        // branch shortens the text, which ends the loop.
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

// The span views the static table without copying it, so it stays valid as long as the program
// runs.
std::span<const SystemReason> SystemReasons() { return kReasons; }

// A listed code gives the Russian words whatever the locale; the fallback follows the locale's
// language. The result is a copy, so a later strerror call cannot change it.
std::string SystemErrorText(int errorCode) {
    for (const SystemReason& r : kReasons)
        if (r.code == errorCode) return r.russian;
    return LocaleText(std::strerror(errorCode));
}

// The key's context must stay the one the table entries are marked with. The fallback has no key
// and carries just the system's words.
Text SystemErrorReason(int errorCode) {
    for (const SystemReason& r : kReasons)
        if (r.code == errorCode) return Text(TextKey{"SystemError", r.russian});
    return Text(LocaleText(std::strerror(errorCode)));
}
