#pragma once

// The pieces every vantorel-cli command shares: its exit codes, its options,
// how it reads the editor's files and how it writes its output. A command is
// one file (Cmd*.cpp) that defines a Command and one row in Commands.cpp.

#include <array>
#include <cstdint>
#include <functional>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Level.h"
#include "model/Project.h"
#include "model/RussianNumbers.h"
#include "platform/Status.h"

namespace cli {

// What a build script can tell apart.
enum Exit : int {
    kOk = 0,
    kDiffers = 1,  // --check found a stale file; --strict found problems
    kUsage = 2,
    kInput = 3,
    kOutput = 4,
    // The input was read, but the document cannot take or hold what was
    // asked: a picture needs more free sprites or ribbon numbers than there
    // are, the document does not fit beside the 48K viewer, a map's tiles do
    // not fit in bytes.
    kRefused = 5,
};

// Accepted by every command: read files of a shape the editor would ask
// about (bytes after the data, a level naming ribbons the set lacks, a sprite
// set of another length) instead of refusing them.
inline constexpr std::string_view kForce = "--force";

struct OptionSpec {
    std::string_view name;   // "--syntax"
    std::string_view alias;  // "-o", or empty
    bool takesValue;
};

// The output file, for the commands that write one.
inline constexpr OptionSpec kOutputOption{"--output", "-o", true};

// A project file: stands for the three files below (those not given
// explicitly) and, for export, for the project's export settings.
inline constexpr OptionSpec kProjectOption{"--project", "", true};

// The editor's files, named the same way by every command that reads them
// (LoadGiven below reads the three every document has; the game sprites and
// objects are read by the commands that use them), and the project that may
// name them; the files' options in the order of part::Index.
inline constexpr OptionSpec kDocumentFileOptions[] = {
    {"--sprites", "", true},
    {"--set", "", true},
    {"--level", "", true},
    {"--gamesprites", "", true},
    {"--objects", "", true},
    kProjectOption,
};
static_assert(std::size(kDocumentFileOptions) == part::kCount + 1);

// A command's option table: the document's files, then its own options.
template <std::size_t N>
constexpr std::array<OptionSpec, std::size(kDocumentFileOptions) + N> WithDocumentFiles(const OptionSpec (&own)[N]) {
    std::array<OptionSpec, std::size(kDocumentFileOptions) + N> all{};
    std::size_t i = 0;
    for (const OptionSpec& o : kDocumentFileOptions) all[i++] = o;
    for (const OptionSpec& o : own) all[i++] = o;
    return all;
}

// The command line after the command's name, checked against its options.
class Args {
public:
    // Fails (with words) on an unknown option or a missing value.
    Status Parse(std::span<char* const> argv, std::span<const OptionSpec> options);

    bool Has(std::string_view name) const;
    // The last value given for the option; `fallback` when it was not given.
    std::string Value(std::string_view name, std::string_view fallback = {}) const;

    // Gives the option a value unless the command line gave it one.
    void Default(std::string_view name, std::string value);

    std::vector<std::string> positional;

    // Filled by ApplyProject when --project was given.
    std::string projectFile;
    project::Project project;

private:
    std::vector<std::pair<std::string, std::string>> given_;
};

struct Command {
    std::string_view name;
    std::string_view summary;  // one line in the tool's help
    std::string_view help;     // the command's --help, in full
    std::span<const OptionSpec> options;
    int (*run)(const Args& args);
};

// Every command, in the order the help lists them.
std::span<const Command* const> Commands();

// Reads the project --project names (when given) and gives --sprites, --set
// and --level the files it names, resolved from its folder, where the
// command line did not name them itself. Fails with the project's reason.
Status ApplyProject(Args& args);

// "vantorel-cli: message" on stderr; returns code, for `return Fail(...)`.
int Fail(Exit code, std::string_view message);
// A usage error also points at the command's help.
int UsageError(std::string_view command, std::string_view message);

// Parses a whole number in [min, max]; false on anything else.
bool ParseInt(std::string_view text, int min, int max, int& out);

// The document the commands read. The loads name the file and give the
// loader's reason when it refuses.
struct Document {
    explicit Document(const Args& args);
    std::unique_ptr<Level> level = std::make_unique<Level>();
    OddFile odd = OddFile::kRefuse;
    SpriteSet& sprites() { return level->ribbonSet.spriteSet; }
};
// One part (part::) of the document from its file.
Status LoadPart(Document& doc, unsigned onePart, const std::string& fileName);
Status LoadSprites(Document& doc, const std::string& fileName);
Status LoadSet(Document& doc, const std::string& fileName);
Status LoadLevel(Document& doc, const std::string& fileName);

// Which of the document's files a command wants read when they are given.
struct FilesToRead {
    bool sprites = true;
    bool set = true;
    bool level = true;
};
// Loads those of the wanted files that --sprites, --set and --level name, in
// that order; stops at the first that fails.
Status LoadGiven(Document& doc, const Args& args, FilesToRead wanted = {});

// Reads at most `most` bytes of the file from byte `from` on, a piece at a
// time, giving each to `take` until it returns false; only a regular file
// is read. Fails with the reason.
Status ReadFileFrom(const std::string& fileName, std::uint64_t from, std::uint64_t most,
                    const std::function<bool(std::string_view)>& take);

// --check: 0 when the file holds exactly `expected`, else 1 (a missing file
// included) with the first differing line (text) or byte named on stderr;
// 4 when the file is there but cannot be read.
int CheckFile(const std::string& fileName, std::string_view expected, bool text);

// A file a command names, under the option (or argument) that names it.
struct FileRole {
    std::string_view role;  // "-o", "--sprites", "ФАЙЛ"
    std::string fileName;
    bool written = false;   // the command writes it (it may read it too)
    // For a file written beside an output under its name: the option that
    // names it ("-o"), which the message asks to change.
    std::string_view changeWith = {};
};
// Refuses, before anything is read or written, a written file that is the
// same file as any other named one: the same spelling, another spelling of
// it, or a link to it (same device and inode). A file not there yet is
// compared by its full path as the system resolves it, a link that points
// at nothing yet by the name it points at. "-" (stdout) and files only read
// are never compared with each other. Every command that writes a file
// (its outputs and the files an output writes beside itself) calls this
// before it reads anything. Returns kOk, or kUsage with both roles named
// on stderr.
int CheckRoles(std::string_view command, std::span<const FileRole> files);
// The document's files that --sprites, --set and --level name, as read, and
// `output` (-o) as written: the roles of a command that reads the document
// and writes one file.
std::vector<FileRole> DocumentRoles(const Args& args, const std::string& output);

// The level a tile export reads: its argument after the two command words,
// or else the --level that the command line or the project gives; empty
// when there is neither (or more than one argument).
std::string TileExportLevel(const Args& args);

// The roles of a tile export: the document's files and its level argument
// as read, every file in `outputs` as written.
std::vector<FileRole> TileExportRoles(const Args& args, const std::vector<std::string>& outputs);

// Makes the folders the output file's name leads through, as a build does
// for the outputs a project names. Fails with the folder and the reason.
Status MakeOutputFolders(const std::string& fileName);

// "не удалось записать в стандартный вывод" with the reason for `error`
// (an errno value; 0 or less when it is not known).
std::string StandardOutputFailure(int error);

// Writes bytes to the file atomically, or to stdout when the name is "-".
Status WriteOutput(const std::string& fileName, std::string_view bytes);

}  // namespace cli
