#include "platform/Process.h"

#include <QDir>
#include <QStandardPaths>

std::string FindProgram(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const QString path = QStandardPaths::findExecutable(QString::fromStdString(name));
        if (!path.isEmpty()) return path.toStdString();
    }
    return {};
}

std::string TempFilePath(const std::string& name) {
    return QDir::temp().filePath(QString::fromStdString(name)).toStdString();
}
