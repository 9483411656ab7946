#include "platform/Process.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

std::string FindProgram(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const QString path = QStandardPaths::findExecutable(QString::fromStdString(name));
        if (!path.isEmpty()) return path.toStdString();
    }
    return {};
}

Status StartProgramDetached(const std::string& program, const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    if (!QProcess::startDetached(QString::fromStdString(program), list))
        return Status::Fail("Не удалось запустить " + program);
    return Status::Ok();
}

std::string TempFilePath(const std::string& name) {
    return QDir::temp().filePath(QString::fromStdString(name)).toStdString();
}
