/*
 * Common ground for the tool's commands: it sorts the command line into options and positional
 * words, fills in file names from a project, loads document parts, and writes an export or
 * compares it with the file on disk. Parse has to come first, and ApplyProject before the options
 * are read for loading, since it adds the project's files as if they had been given. CheckRoles
 * only compares names, so it protects a file just when it runs before the writing. Loading and
 * writing report through Status, while the checks and the error printers return an exit code.
 */
#include "cli/Cli.h"
#include "cli/CliCatalogue.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "model/DocumentParts.h"
#include "platform/FileIO.h"
#include "platform/SameFile.h"
#include "platform/SystemError.h"

namespace cli {

// Every element is sorted, the first included, so argv must start after the program's own name.
// Options are kept in given_ in the order they came, repeats too, under the name in their spec, so
// a lookup by that name also finds an alias. The first error stops the parse and leaves what was
// sorted before it.
Status Args::Parse(std::span<char* const> argv, std::span<const OptionSpec> options) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is a word, not an option, and after "--" so is everything else, dashes or
        // not.
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            positional.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name = arg;
        std::string_view inlineValue;
        bool hasInlineValue = false;
        // Only long options split at "=", and at the first one: "--set=a=b" gives the value "a=b",
        // and "--set=" an empty value that still counts as given. "-o=x" stays whole and is looked
        // up under that name.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInlineValue = true;
        }
        // Accepted for any command, without a place in its option list.
        if (name == kForce && !hasInlineValue) {
            given_.emplace_back(std::string(kForce), std::string());
            continue;
        }
        const auto spec = std::ranges::find_if(
            options, [&](const OptionSpec& o) { return o.name == name || (!o.alias.empty() && o.alias == name); });
        if (spec == options.end()) return Status::Fail(Text(VT_TEXT("cli", "неизвестный параметр «%1»"), std::string(arg)));
        std::string value;
        if (spec->takesValue) {
            if (hasInlineValue) {
                value = inlineValue;
            } else {
                if (i + 1 >= argv.size())
                    return Status::Fail(Text(VT_TEXT("cli", "после «%1» нужно значение"), std::string(name)));
                // The next argument is taken whatever it looks like: in "-o --check" the second
                // word becomes the file name and is not parsed as an option.
                value = argv[++i];
            }
        } else if (hasInlineValue) {
            return Status::Fail(Text(VT_TEXT("cli", "параметр «%1» не принимает значения"), std::string(name)));
        }
        given_.emplace_back(std::string(spec->name), std::move(value));
    }
    return Status::Ok();
}

bool Args::Has(std::string_view name) const {
    return std::ranges::any_of(given_, [&](const auto& g) { return g.first == name; });
}

// Searches from the back, so the last of several wins: "-o a -o b" gives b.
std::string Args::Value(std::string_view name, std::string_view fallback) const {
    for (auto it = given_.rbegin(); it != given_.rend(); ++it)
        if (it->first == name) return it->second;
    return std::string(fallback);
}

// Does nothing when the name was given, even with an empty value, so the command line wins over
// the project.
void Args::Default(std::string_view name, std::string value) {
    if (!Has(name)) given_.insert(given_.begin(), {std::string(name), std::move(value)});
}

// The part number i indexes the options and the project's files alike, so both must keep the same
// order. Paths are resolved against the project file. Without the project option nothing changes;
// a project that cannot be read ends here, before any default is set.
Status ApplyProject(Args& args) {
    if (!args.Has(kProjectOption.name)) return Status::Ok();
    args.projectFile = args.Value(kProjectOption.name);
    if (Status st = project::Read(args.projectFile, args.project); !st) return st;
    // The optional parts' files are each command's own to take from the
    // project (an import writes the objects' file only with --replace).
    for (std::size_t i = 0; i < project::kParts; ++i)
        if (!part::IsOptional(part::AtIndex(i)))
            args.Default(kDocumentFileOptions[i].name, project::Resolve(args.projectFile, args.project.files[i].path));
    return Status::Ok();
}

// Returns the code it was given, so a caller can print and leave in one statement.
int Fail(Exit code, std::string_view message) {
    // Whole, a zero byte of a shown line included.
    std::string line = "vantorel-cli: " + std::string(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return code;
}

int UsageError(std::string_view command, std::string_view message) {
    std::string text(message);
    text += "\n" + CliTr("cli", "Справка:") + " vantorel-cli ";
    if (!command.empty()) text += std::string(command) + " ";
    text += "--help";
    return Fail(kUsage, text);
}

// The whole text must be a number: "12x" stops at the x and is refused, as are an empty text, a
// leading space or plus, and a value too large for int. Both bounds are allowed, and out keeps its
// old value on refusal.
bool ParseInt(std::string_view text, int min, int max, int& out) {
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

namespace {

// The loaders' messages already name the file where they come from the
// file system; those about the contents do not.
Status Named(Status st, const std::string& fileName) {
    if (st || st.message().find(fileName) != std::string::npos) return st;
    return Status::Fail(Text(VT_TEXT("cli", "«%1»: %2"), fileName, st.text()));
}

// A file of a shape the editor never writes would make the editor ask; a
// build cannot answer, so it stops unless --force says to read it anyway.
Status Odd(Status st) {
    if (!st.needsConfirmation()) return st;
    return Status::Fail(Text(VT_TEXT("cli", "%1 Если это тот самый файл, добавьте %2."), st.text(), std::string(kForce)));
}

}  // namespace

// The tool shows nothing: the document has no pictures unless a command
// asks for one (render).
Document::Document(const Args& args) : odd(args.Has(kForce) ? OddFile::kAccept : OddFile::kRefuse) {}

// Odd goes inside because it has to see the loader's own status; Named builds a new failure from
// the text alone.
Status LoadPart(Document& doc, unsigned onePart, const std::string& fileName) {
    return Named(Odd(PartEntry(onePart).loadFile(*doc.level, fileName, doc.odd)), fileName);
}

Status LoadSprites(Document& doc, const std::string& fileName) { return LoadPart(doc, part::kSprites, fileName); }

Status LoadSet(Document& doc, const std::string& fileName) { return LoadPart(doc, part::kSet, fileName); }

Status LoadLevel(Document& doc, const std::string& fileName) { return LoadPart(doc, part::kLevel, fileName); }

// The order is that of the table, not of the command line. A wanted part whose option is missing
// is skipped without an error, so a command that needs it must check for itself. After a failure
// the parts loaded earlier stay in the document.
Status LoadGiven(Document& doc, const Args& args, FilesToRead wanted) {
    // Sprites first: the ribbon pictures are drawn from them when the set loads.
    const struct {
        bool wanted;
        std::string_view option;
        Status (*load)(Document&, const std::string&);
    } files[] = {
        {wanted.sprites, "--sprites", &LoadSprites},
        {wanted.set, "--set", &LoadSet},
        {wanted.level, "--level", &LoadLevel},
    };
    for (const auto& f : files)
        if (f.wanted && args.Has(f.option))
            if (Status st = f.load(doc, args.Value(f.option)); !st) return st;
    return Status::Ok();
}

namespace {

// One line as the message shows it: no line end, long lines cut.
std::string_view Bare(std::string_view line) {
    // The order matters: "a\r\n" loses its LF first, and only then does the CR stand at the end.
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

// The limit counts bytes: a line of 250 shows its first 100, followed by the full length.
std::string Shown(std::string_view line) {
    line = Bare(line);
    if (line.size() <= 100) return "«" + std::string(line) + "»";
    // Unqualified, the name would stop at this function's own scope, so cli:: is needed to reach
    // the one that takes a Text.
    return "«" + std::string(line.substr(0, 100)) + "…» (" + cli::Shown(Text::Count(line.size(), nouns::kBytes)) + ")";
}

// Keeps the line's LF, so that a difference in line ends can still be seen. from may equal the
// size, giving an empty line, but not exceed it, or substr throws.
std::string_view LineAt(std::string_view s, std::size_t from) {
    const std::size_t end = s.find('\n', from);
    return s.substr(from, end == std::string_view::npos ? std::string_view::npos : end + 1 - from);
}

}  // namespace

// Hands the bytes from offset from, at most most of them, to take in pieces of up to 64 KiB. A
// piece is valid only during the call, as the next read reuses the buffer. Stopping because take
// returned false, or because the file ended early, is still success.
Status ReadFileFrom(const std::string& fileName, std::uint64_t from, std::uint64_t most,
                    const std::function<bool(std::string_view)>& take) {
    // ReadFileBytes says what is wrong with a file that is not a regular one.
    std::string none;
    if (Status st = ReadFileBytes(fileName, none, 0); !st) return st;
    // O_NONBLOCK keeps the open from waiting for a writer should the name have become a pipe since
    // the check above.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Status::Fail(Text(VT_TEXT("cli", "Не удалось прочитать файл «%1»: %2"), fileName, SystemErrorReason(errno)));
    std::vector<char> buffer(std::size_t(1) << 16);
    Status result = Status::Ok();
    // The end is held at the largest number instead of wrapping: from 10 with most UINT64_MAX
    // would otherwise end at 9 and read nothing.
    for (std::uint64_t at = from, end = most > UINT64_MAX - from ? UINT64_MAX : from + most; at < end;) {
        const std::size_t want = std::size_t(std::min<std::uint64_t>(buffer.size(), end - at));
        const ssize_t got = ::pread(fd, buffer.data(), want, off_t(at));
        // An interrupted read moved nothing, and at has not changed, so the same request is simply
        // repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result = Status::Fail(Text(VT_TEXT("cli", "Не удалось прочитать файл «%1»: %2"), fileName, SystemErrorReason(errno)));
            // Leaves the loop rather than the function, so that the descriptor is closed.
            break;
        }
        if (got == 0 || !take(std::string_view(buffer.data(), std::size_t(got)))) break;
        at += std::uint64_t(got);
    }
    ::close(fd);
    return result;
}

int CheckFile(const std::string& fileName, std::string_view expected, bool text) {
    // A folder is let through here so that the read below names the real trouble, instead of a
    // claim that nothing is there.
    if (!FileExists(fileName) && !std::filesystem::is_directory(fileName))
        return Fail(kDiffers, Fill(CliTr("cli", "«%1» устарел: такого файла нет"), fileName));
    // The file is read as a stream against the export, never whole and never
    // past the export's length: a longer file is stale from there on.
    std::string none;
    std::uint64_t size = 0;
    if (Status st = ReadFileBytes(fileName, none, 0, &size); !st) return Fail(kOutput, Shown(st));
    std::size_t at = 0;
    bool differs = false;
    if (Status st = ReadFileFrom(fileName, 0, std::min<std::uint64_t>(size, expected.size()),
                                 [&](std::string_view piece) {
                                     // at counts the bytes matched so far, across pieces. If the
                                     // export is "abcdef" and the file "abXdef", two bytes match,
                                     // at becomes 2 and the reading stops.
                                     const auto [e, a] = std::ranges::mismatch(expected.substr(at, piece.size()), piece);
                                     const std::size_t same = std::size_t(a - piece.begin());
                                     at += same;
                                     differs = same < piece.size();
                                     return !differs;
                                 });
        !st)
        return Fail(kOutput, Shown(st));
    // The sizes are needed as well: a file that holds the first 3 bytes of a 5-byte export matches
    // throughout, and at is then 3, the place where it ends.
    if (!differs && size == expected.size()) return kOk;
    if (!text)
        return Fail(kDiffers, Fill(CliTr("cli", "«%1» устарел: байты различаются начиная со смещения %2 (в файле %3, нужно %4)"),
                                   fileName, std::to_string(at), Shown(Text::Count(size, nouns::kBytes)),
                                   std::to_string(expected.size())));
    // Everything before at is equal in both, so a line start found in the export is also the
    // file's. For "ab\ncd" and at 4, the last LF before it is at 2, so the line starts at 3 and is
    // number 2.
    const std::size_t lineStart = expected.substr(0, at).rfind('\n') == std::string_view::npos
                                      ? 0
                                      : expected.substr(0, at).rfind('\n') + 1;
    const std::size_t lineNo = std::size_t(std::ranges::count(expected.substr(0, lineStart), '\n')) + 1;
    // The file's line there, as far as a message shows it.
    std::string actualLine;
    constexpr std::size_t kShownLineBytes = 4096;
    // The comparison kept none of its pieces, so the line is read again from its start.
    if (Status st = ReadFileFrom(fileName, lineStart, kShownLineBytes,
                                 [&](std::string_view piece) {
                                     actualLine.append(piece);
                                     return actualLine.size() < kShownLineBytes;
                                 });
        !st)
        return Fail(kOutput, Shown(st));
    const std::string_view actual = LineAt(actualLine, 0);
    std::string message = Fill(CliTr("cli", "«%1» устарел: отличается строка %2"), fileName, std::to_string(lineNo));
    message += lineStart < size ? CliTr("cli", "\n  в файле: ") + Shown(actual) : CliTr("cli", "\n  в файле её нет: он короче");
    message += lineStart < expected.size() ? CliTr("cli", "\n  нужно:   ") + Shown(LineAt(expected, lineStart))
                                           : CliTr("cli", "\n  а её быть не должно: файл длиннее");
    // With the line ends taken off, the two shown lines would look the same, so the message has to
    // say where they differ.
    if (lineStart < size && lineStart < expected.size() && Bare(actual) == Bare(LineAt(expected, lineStart)))
        message += CliTr("cli", "\n  (разные концы строк: CR LF и LF)");
    return Fail(kDiffers, message);
}

// Takes each pair once and reports the first clash. Two reads of one file are no clash, and an
// empty name or "-" is not compared, as it names no file. Returns kOk when all is well.
int CheckRoles(std::string_view command, std::span<const FileRole> files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            const FileRole& a = files[i];
            const FileRole& b = files[j];
            if (!a.written && !b.written) continue;
            if (a.fileName.empty() || b.fileName.empty() || a.fileName == "-" || b.fileName == "-") continue;
            if (!SameFile(a.fileName, b.fileName)) continue;
            // The written one is named first: that is the one to change.
            const FileRole& out = a.written ? a : b;
            const FileRole& other = a.written ? b : a;
            const std::string what = other.written ? CliTr("cli", "оба записываются, и одна запись затёрла бы другую")
                                                   : CliTr("cli", "запись затёрла бы то, что читается");
            const std::string_view change = out.changeWith.empty() ? out.role : out.changeWith;
            // A role is an option ("-o") or a word marked where it is named.
            const auto role = [](std::string_view r) { return CliTr("cli", std::string(r).c_str()); };
            return UsageError(command, Fill(CliTr("cli", "%1 «%2» и %3 «%4» — один и тот же файл: %5. Ничего не "
                                                         "записано; укажите для %6 другой файл"),
                                            role(out.role), out.fileName, role(other.role), other.fileName, what,
                                            role(change)));
        }
    }
    return kOk;
}

std::vector<FileRole> DocumentRoles(const Args& args, const std::string& output) {
    std::vector<FileRole> roles;
    for (const OptionSpec& o : kDocumentFileOptions)
        if (args.Has(o.name)) roles.push_back({o.name, args.Value(o.name), false});
    roles.push_back({"-o", output, true});
    return roles;
}

// A second positional word is the level and wins over --level. Empty means that no level was
// named.
std::string TileExportLevel(const Args& args) {
    if (args.positional.size() == 2) return args.positional[1];
    if (args.positional.size() == 1 && args.Has("--level")) return args.Value("--level");
    return {};
}

// A positional level is listed beside --level, not instead of it. Its role is only marked for
// translation here; CheckRoles translates it when it builds the message.
std::vector<FileRole> TileExportRoles(const Args& args, const std::vector<std::string>& outputs) {
    std::vector<FileRole> roles;
    for (const OptionSpec& o : kDocumentFileOptions)
        if (args.Has(o.name)) roles.push_back({o.name, args.Value(o.name), false});
    if (args.positional.size() == 2) roles.push_back({VT_MARK("cli", "УРОВЕНЬ"), args.positional[1], false});
    for (const std::string& out : outputs) roles.push_back({"-o", out, true});
    return roles;
}

Status MakeOutputFolders(const std::string& fileName) {
    namespace fs = std::filesystem;
    if (fileName == "-") return Status::Ok();
    const fs::path folder = fs::path(fileName).parent_path();
    // A bare file name has no parent part and goes into the current folder, so there is nothing to
    // create.
    if (folder.empty()) return Status::Ok();
    std::error_code e;
    if (fs::is_directory(folder, e)) return Status::Ok();
    fs::create_directories(folder, e);
    // The test of e comes first so that an error from the creation is not overwritten by the
    // second look. If there was no error and still no folder, something else holds the name, and
    // the message says so.
    if (!e && fs::is_directory(folder, e)) return Status::Ok();
    return Status::Fail(Text(VT_TEXT("cli", "не удалось создать папку «%1» для «%2»: %3"), folder.string(), fileName,
                             e ? SystemErrorReason(e.value()) : Text(VT_TEXT("cli", "на её месте не папка"))));
}

std::string StandardOutputFailure(int error) {
    if (error == EBADF) return CliTr("cli", "не удалось записать в стандартный вывод: стандартный вывод закрыт");
    if (error > 0)
        return Fill(CliTr("cli", "не удалось записать в стандартный вывод: %1"), Shown(SystemErrorReason(error)));
    return CliTr("cli", "не удалось записать в стандартный вывод");
}

// A named file goes through WriteFileAtomic, and "-" means standard output.
Status WriteOutput(const std::string& fileName, std::string_view bytes) {
    if (fileName != "-") return WriteFileAtomic(fileName, bytes);
    // Cleared so that a failure which sets no errno is not explained by an older one;
    // StandardOutputFailure then gives no reason.
    errno = 0;
    // The flush belongs to the check: a short output may sit in the buffer, and a full disk or
    // closed pipe shows up only when it is pushed out.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        return Status::Fail(StandardOutputFailure(errno));
    return Status::Ok();
}

}  // namespace cli
