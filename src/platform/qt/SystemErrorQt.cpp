#include <QCoreApplication>
#include <QString>
#include <cstring>

#include "platform/SystemError.h"

namespace {

bool SameReason(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

std::string RussianSystemReason(const std::string& reason) {
    const QString text = QString::fromStdString(reason).trimmed();
    for (const SystemReason& r : SystemReasons()) {
        // The C library's own wording under the current locale, Qt's wording
        // in English and Qt's translated wording all name the same failure.
        if (SameReason(text, QLatin1String(r.english)) ||
            SameReason(text, QString::fromLocal8Bit(std::strerror(r.code))) ||
            SameReason(text, QCoreApplication::translate("QIODevice", r.english)))
            return r.russian;
    }
    return reason;
}
