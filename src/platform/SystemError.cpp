#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QString>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

struct Reason {
    int code;
    const char* english;  // glibc's and Qt's wording
    const char16_t* russian;
};

// The failures a user of an editor meets: no access, a wrong path, a full or
// read-only disk, a name too long.
const Reason kReasons[] = {
    {EACCES, "Permission denied", u"доступ запрещён"},
    {EPERM, "Operation not permitted", u"операция не разрешена"},
    {ENOENT, "No such file or directory", u"нет такого файла или папки"},
    {ENOTDIR, "Not a directory", u"часть пути — не папка"},
    {EISDIR, "Is a directory", u"это папка"},
    {ENOSPC, "No space left on device", u"на диске нет места"},
    {EDQUOT, "Disk quota exceeded", u"превышена квота диска"},
    {EROFS, "Read-only file system", u"файловая система только для чтения"},
    {ENAMETOOLONG, "File name too long", u"слишком длинное имя файла"},
    {EFBIG, "File too large", u"файл превысил предел размера, заданный для программы (ulimit -f)"},
    {EMFILE, "Too many open files", u"открыто слишком много файлов"},
    {ENFILE, "Too many open files in system", u"в системе открыто слишком много файлов"},
    {EIO, "Input/output error", u"ошибка ввода-вывода"},
    {ELOOP, "Too many levels of symbolic links", u"слишком много символических ссылок подряд"},
    {EBUSY, "Device or resource busy", u"устройство или ресурс занят"},
    {ETXTBSY, "Text file busy", u"файл занят"},
    {EEXIST, "File exists", u"файл уже существует"},
    {ENXIO, "No such device or address", u"нет такого устройства"},
    {ENODEV, "No such device", u"нет такого устройства"},
    {EXDEV, "Invalid cross-device link", u"нельзя переместить файл на другой диск"},
    {ENOMEM, "Cannot allocate memory", u"не хватает памяти"},
};

QString Russian(const Reason& r) { return QString::fromUtf16(r.russian); }

bool SameReason(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

std::string SystemErrorText(int errorCode) {
    for (const Reason& r : kReasons)
        if (r.code == errorCode) return Russian(r).toStdString();
    return QString::fromLocal8Bit(std::strerror(errorCode)).toStdString();
}

std::string RussianSystemReason(const std::string& reason) {
    const QString text = QString::fromStdString(reason).trimmed();
    for (const Reason& r : kReasons) {
        // The C library's own wording under the current locale, Qt's wording
        // in English and Qt's translated wording all name the same failure.
        if (SameReason(text, QLatin1String(r.english)) ||
            SameReason(text, QString::fromLocal8Bit(std::strerror(r.code))) ||
            SameReason(text, QCoreApplication::translate("QIODevice", r.english)))
            return Russian(r).toStdString();
    }
    return reason;
}
