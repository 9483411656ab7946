#include "platform/FileIO.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "platform/SystemError.h"

namespace {

QString Path(const std::string& fileName) { return QString::fromUtf8(fileName.data(), qsizetype(fileName.size())); }

std::string Reason(const QFileDevice& file) { return RussianSystemReason(file.errorString().toStdString()); }

}  // namespace

bool FileExists(const std::string& fileName) {
    const QFileInfo info(Path(fileName));
    return info.exists() && !info.isDir();
}

Status ReadFileBytes(const std::string& fileName, std::string& out, std::size_t maxBytes) {
    const QString path = Path(fileName);
    if (QFileInfo(path).isDir()) return Status::Fail("«" + fileName + "» — это папка, а не файл");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::Fail("Не удалось открыть файл «" + fileName + "»: " + Reason(file));
    std::string data;
    char chunk[65536];
    while (data.size() < maxBytes) {
        const qint64 want = qint64(std::min<std::size_t>(sizeof chunk, maxBytes - data.size()));
        const qint64 got = file.read(chunk, want);
        if (got < 0)
            return Status::Fail("Не удалось прочитать файл «" + fileName + "»: " + Reason(file));
        if (got == 0) break;
        data.append(chunk, std::size_t(got));
    }
    out.swap(data);
    return Status::Ok();
}

Status WriteFileAtomic(const std::string& fileName, std::string_view bytes) {
    QSaveFile file(Path(fileName));
    auto fail = [&](const QString& reason) {
        file.cancelWriting();
        return Status::Fail("Не удалось записать файл «" + fileName + "»: " + RussianSystemReason(reason.toStdString()));
    };
    if (QFileInfo(Path(fileName)).isDir()) return Status::Fail("«" + fileName + "» — это папка, а не файл");
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) return fail(file.errorString());
    // commit() renames even when the last buffered bytes could not be written
    // (a full disk), so the flush is checked on its own first.
    if (!file.flush()) return fail(file.errorString());
    if (!file.commit()) return Status::Fail("Не удалось записать файл «" + fileName + "»: " + Reason(file));
    return Status::Ok();
}
