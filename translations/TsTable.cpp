// Reads a Qt translation catalogue (.ts) and writes its finished English
// translations as a C++ table for vantorel-cli, which links no Qt: each entry
// is a context, a Russian source and its English text (for a count, the forms
// for one and for the rest), in the byte order of context then source, so
// that the tool finds an entry by binary search.
//
//   vantorel_ts_table CATALOGUE.ts OUTPUT.cpp

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Entry {
    QByteArray context, source;
    std::vector<QByteArray> forms;  // one for a plain text, two for a count
};

// A C++ string literal of the UTF-8 bytes: printable ASCII as it is, the
// rest as octal escapes (which, unlike hex ones, end after three digits).
QByteArray Literal(const QByteArray& bytes) {
    QByteArray out = "\"";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7f && c != '?') {
            out += char(c);
        } else {
            char esc[5];
            std::snprintf(esc, sizeof esc, "\\%03o", c);
            out += esc;
        }
    }
    return out + '"';
}

bool Read(const QString& path, std::vector<Entry>& entries, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QByteArray context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText().toUtf8();
            continue;
        }
        if (xml.name() != QLatin1String("message")) continue;
        Entry e{context, {}, {}};
        bool finished = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("message")) break;
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("source")) {
                e.source = xml.readElementText().toUtf8();
            } else if (xml.name() == QLatin1String("translation")) {
                // Unfinished, vanished and obsolete translations are left out.
                finished = xml.attributes().value(QLatin1String("type")).isEmpty();
                QByteArray plain;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isEndElement() && xml.name() == QLatin1String("translation")) break;
                    if (xml.isCharacters()) plain += xml.text().toUtf8();
                    if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                        e.forms.push_back(xml.readElementText().toUtf8());
                }
                if (e.forms.empty()) e.forms.push_back(plain);
            } else {
                xml.skipCurrentElement();
            }
        }
        if (finished && !e.forms.empty() && !e.forms[0].isEmpty()) entries.push_back(std::move(e));
    }
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: vantorel_ts_table CATALOGUE.ts OUTPUT.cpp\n", stderr);
        return 2;
    }
    std::vector<Entry> entries;
    QString error;
    if (!Read(QString::fromLocal8Bit(argv[1]), entries, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.context != b.context ? a.context < b.context : a.source < b.source;
    });
    QByteArray out =
        "// Made by vantorel_ts_table from translations/vantorel_en.ts: do not edit.\n"
        "#include \"cli/CliCatalogue.h\"\n\nnamespace cli {\n\nconst CatalogueEntry kEnglishEntries[] = {\n";
    for (const Entry& e : entries) {
        out += "    {" + Literal(e.context) + ", " + Literal(e.source) + ", " + Literal(e.forms[0]) + ", " +
               (e.forms.size() > 1 ? Literal(e.forms[1]) : QByteArray("nullptr")) + "},\n";
    }
    if (entries.empty()) out += "    {\"\", \"\", \"\", nullptr},\n";
    out += "};\nconst std::size_t kEnglishEntryCount = " + QByteArray::number(qulonglong(entries.size())) +
           ";\n\n}  // namespace cli\n";
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
