#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <set>

#include "platform/Cp1251.h"

std::string Cp1251ToUtf8(std::string_view cp1251) {
    if (std::string plain; AsciiCp1251ToUtf8(cp1251, plain)) return plain;
    QStringDecoder decoder("windows-1251");
    const QString text = decoder(QByteArrayView(cp1251.data(), qsizetype(cp1251.size())));
    return text.toStdString();
}

bool Utf8ToCp1251(std::string_view utf8, std::string& out, std::string* unrepresentable) {
    if (std::string plain; AsciiUtf8ToCp1251(utf8, plain)) {
        out.swap(plain);
        return true;
    }
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::string result;
    std::string bad;
    std::set<uint> seen;
    // Encode one code point at a time: a character is representable when it
    // survives the round trip. A fresh encoder each time, since a codec that
    // has met an error keeps reporting it.
    for (uint cp : text.toUcs4()) {
        const char32_t c = char32_t(cp);
        const QString one = QString::fromUcs4(&c, 1);
        QStringEncoder encoder("windows-1251");
        QStringDecoder decoder("windows-1251");
        const QByteArray bytes = encoder(one);
        if (encoder.hasError() || QString(decoder(bytes)) != one || bytes.contains('\0')) {
            if (seen.insert(cp).second) bad += one.toStdString();
            continue;
        }
        result.append(bytes.constData(), std::size_t(bytes.size()));
    }
    if (!bad.empty()) {
        if (unrepresentable) *unrepresentable = bad;
        return false;
    }
    out.swap(result);
    return true;
}
