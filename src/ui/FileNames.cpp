/*
 * Decodes file names by copying valid UTF-8 runs whole and turning every other byte into one lone
 * low surrogate, then undoes this to get the bytes back. The two command-line readers share one
 * rule for where the options end. Arguments taken as files go through the same decoding, so a name
 * given there in another encoding keeps its bytes as well.
 */
#include "ui/FileNames.h"

#include <cstring>

#include "platform/Utf8.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + the byte, for bytes 0x80 to 0xFF

bool IsEscape(char16_t c) { return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF; }

}  // namespace

QString FileNameText(std::string_view bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    // Start of the valid run not yet copied; flush appends it before each escape and once more at
    // the end.
    std::size_t validFrom = 0;
    auto flush = [&](std::size_t end) {
        if (end > validFrom) text += QString::fromUtf8(bytes.data() + validFrom, qsizetype(end - validFrom));
    };
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = Utf8SequenceLength(bytes.substr(at));
        if (n > 0) {
            at += n;
            continue;
        }
        flush(at);
        // A stray byte 0xE9 becomes U+DCE9; FileNameBytes subtracts the same base and gets 0xE9
        // back.
        text += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[at])));
        validFrom = ++at;
    }
    flush(bytes.size());
    return text;
}

std::string FileNameBytes(const QString& fileName) {
    std::string bytes;
    bytes.reserve(std::size_t(fileName.size()));
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart) bytes += fileName.mid(runStart, end - runStart).toStdString();
    };
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const char16_t c = fileName[i].unicode();
        // A lone low surrogate: one escaped byte. One after a high surrogate
        // is half of a character beyond U+FFFF.
        if (!IsEscape(c) || (i > 0 && fileName[i - 1].isHighSurrogate())) continue;
        flush(i);
        bytes += char(c - kEscapeBase);
        runStart = i + 1;
    }
    flush(fileName.size());
    return bytes;
}

namespace {
const char* const kNewInstance = "--new-instance";
}  // namespace

bool NewInstanceAsked(int argc, char** argv) {
    // Stops at the first "--", so a file called --new-instance after it is not taken for the
    // option.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (std::strcmp(argv[i], kNewInstance) == 0) return true;
    return false;
}

QStringList CommandLineFiles(int argc, char** argv) {
    QStringList files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        if (!optionsEnded && std::strcmp(argv[i], "--") == 0) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && std::strcmp(argv[i], kNewInstance) == 0) continue;
        files << FileNameText(argv[i]);
    }
    return files;
}
