// vantorel-cli export: the default form is the windows' export byte for byte,
// and every other form, read by the tool it is meant for, gives back exactly
// the same bytes.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <algorithm>

#include <gtest/gtest.h>

#include "CliRun.h"
#include "model/ExportStyle.h"
#include "model/Level.h"

using namespace clitest;

namespace {

struct Input {
    std::string kind;  // sprites, ribbons, level
    std::string path;
};

// The golden documents, the road test's document and a few random ones.
class Inputs {
public:
    Inputs() {
        for (const char* f : {"golden/sprite_set_example.bin", "golden/sprite_set_new.bin", "road/road.spr"})
            list.push_back({"sprites", TestData(f)});
        for (const char* f : {"golden/set_example.bin", "golden/set_empty.bin", "road/road.set"})
            list.push_back({"ribbons", TestData(f)});
        for (const char* f : {"golden/level_example.bin", "golden/level_empty.bin", "road/road.lvl"})
            list.push_back({"level", TestData(f)});
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const std::string sub = dir.File(std::to_string(seed));
            std::filesystem::create_directory(sub);
            Level level;
            RandomDocument(level, seed);
            SaveDocument(level, sub);
            list.push_back({"sprites", sub + "/doc.spr"});
            list.push_back({"ribbons", sub + "/doc.set"});
            list.push_back({"level", sub + "/doc.lvl"});
        }
    }
    TempDir dir;
    std::vector<Input> list;
};

const Inputs& AllInputs() {
    static const Inputs inputs;
    return inputs;
}

// What the window would export for the file, through the window's own calls.
ExportData WindowData(const Input& in, std::string* windowText = nullptr) {
    Level level;
    ExportData data;
    if (in.kind == "sprites") {
        EXPECT_TRUE(level.ribbonSet.spriteSet.LoadFromFile(in.path));
        data = level.ribbonSet.spriteSet.CodeData();
        if (windowText) *windowText = level.ribbonSet.spriteSet.CodeText();
    } else if (in.kind == "ribbons") {
        EXPECT_TRUE(level.LoadSetFromFile(in.path));
        data = level.ribbonSet.CodeData();
        if (windowText) *windowText = level.ribbonSet.CodeText();
    } else {
        EXPECT_TRUE(level.LoadFromFile(in.path));
        data = level.CodeData();
        if (windowText) *windowText = level.CodeText();
    }
    return data;
}

std::string Shell(const std::string& cmd, const std::string& log) {
    const int rc = std::system((cmd + " >'" + log + "' 2>&1").c_str());
    return rc == 0 ? "" : "exit " + std::to_string(rc) + ": " + cmd + "\n" + ReadAll(log);
}

// Assembles each source with the assembler (pasmo or z80asm) and returns the
// bytes of all of them in order.
std::string AssembleAll(const std::string& assembler, const std::vector<std::string>& sources) {
    TempDir dir;
    std::string bytes;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string src = dir.File("s" + std::to_string(i) + ".asm");
        const std::string bin = dir.File("s" + std::to_string(i) + ".bin");
        WriteAll(src, sources[i]);
        const std::string cmd = assembler == "pasmo" ? "pasmo --bin '" + src + "' '" + bin + "'"
                                                     : "z80asm -o '" + bin + "' '" + src + "'";
        const std::string failed = Shell(cmd, dir.File("log"));
        if (!failed.empty()) {
            ADD_FAILURE() << assembler << " rejected source " << src << ": " << failed;
            return bytes;
        }
        bytes += ReadAll(bin);
    }
    return bytes;
}

// z88dk's own directives, which pasmo and z80asm do not know; what is left
// is plain labels and defb lines. Also checks that every label is PUBLIC.
std::string WithoutZ88dkDirectives(const std::string& text) {
    std::set<std::string> labels, published;
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        const std::string raw = text.substr(at, end - at);  // with its own line end
        at = end;
        std::string line = raw.substr(0, raw.find_first_of("\r\n"));
        if (line.starts_with("\tPUBLIC ")) {
            published.insert(line.substr(8));
            continue;
        }
        if (line == "\tSECTION rodata_user") continue;
        if (line.ends_with(':')) labels.insert(line.substr(0, line.size() - 1));
        out += raw;
    }
    EXPECT_EQ(labels, published);
    EXPECT_FALSE(labels.empty());
    return out;
}

constexpr ExportSyntax kAssemblers[] = {ExportSyntax::kWindow, ExportSyntax::kPasmo, ExportSyntax::kZ80asm,
                                        ExportSyntax::kSjasmplus, ExportSyntax::kZ88dk};
constexpr NumberBase kBases[] = {NumberBase::kDec, NumberBase::kHex, NumberBase::kBin};

}  // namespace

TEST(CliExport, WithoutOptionsWritesTheWindowsExport) {
    TempDir out;
    for (const Input& in : AllInputs().list) {
        SCOPED_TRACE(in.kind + " " + in.path);
        std::string window;
        WindowData(in, &window);
        const CliResult toStdout = RunCli({"export", in.kind, in.path});
        EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err;
        EXPECT_EQ(toStdout.out, window);
        EXPECT_EQ(toStdout.err, "");
        if (in.path.ends_with(".bin")) continue;  // a file per kind is enough
        const std::string file = out.File(in.kind + ".asm");
        filetest::WriteAll(file, std::string(100000, 'x'));  // an older, longer export is replaced
        const CliResult toFile = RunCli({"export", in.kind, in.path, "-o", file});
        EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
        EXPECT_EQ(toFile.out, "");
        EXPECT_EQ(ReadAll(file), window);
    }
    // And the window's export of the worked example is the golden file.
    EXPECT_EQ(RunCli({"export", "sprites", TestData("golden/sprite_set_example.bin")}).out,
              filetest::Golden("sprite_code_example.asm"));
}

// The tool prints what the model formats; the model's forms are then checked
// against the assemblers and the compiler below, in a few batched runs.
TEST(CliExport, EachSyntaxIsTheModelsFormOfTheSameBytes) {
    const auto& inputs = AllInputs().list;
    int n = 0;
    for (std::string_view name : {"pasmo", "z80asm", "sjasmplus", "z88dk", "c", "bin", "bin", "bin"}) {
        const Input& in = inputs[9 + n++ % 3];  // a random document, each kind in turn
        const ExportData data = WindowData(in);
        {
            SCOPED_TRACE(in.kind + " --syntax " + std::string(name));
            ExportStyle style;
            ASSERT_TRUE(ParseSyntax(name, style.syntax));
            std::vector<std::string> args = {"export", in.kind, in.path, "--syntax", std::string(name)};
            if (name != "bin") {
                style.label = "gfx";
                style.numbers = NumberBase::kHex;
                style.lineEnd = LineEnd::kLf;
                args.insert(args.end(), {"--label", "gfx", "--numbers", "hex", "--eol", "lf"});
            }
            const CliResult r = RunCli(args);
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.out, FormatExport(data, style));
            if (name == "bin") {
                EXPECT_EQ(r.out, data.bytes);
            }
        }
    }
}

// Lines whose numbers take exactly `width` characters in decimal, for every
// width that makes some form's line 300 bytes long: z80asm 1.8 joins a line
// of exactly 300 bytes with the next one.
ExportData LinesOf300Bytes() {
    ExportData data;
    data.name = "wide";
    for (std::size_t width = 290; width <= 296; ++width) {
        const std::size_t count = (width + 4) / 4;  // three-digit numbers and commas
        std::size_t shorter = 4 * count - 1 - width;
        for (std::size_t i = 0; i < count; ++i) data.bytes.push_back(char(shorter > 0 && shorter-- ? 10 : 100));
        data.EndLine();
    }
    return data;
}

TEST(CliExport, EveryAssemblerFormAssemblesToTheExportedBytes) {
    std::vector<ExportData> all;
    for (const Input& in : AllInputs().list) all.push_back(WindowData(in));
    all.push_back(LinesOf300Bytes());

    // One chunk per input and form, the number base, line end and labels
    // rotating; chunks are packed into sources of under 60 KB of data (the
    // Z80's 64 KB address space). The window's form is the one pasmo has always
    // read; only the assembler profiles avoid z80asm's 300-byte lines.
    struct Batch {
        std::vector<std::string> sources{1};
        std::string expected;
        std::size_t inSource = 0;
        void Add(const std::string& text, const std::string& bytes) {
            if (inSource + bytes.size() > 60000) {
                sources.emplace_back();
                inSource = 0;
            }
            sources.back() += text;
            inSource += bytes.size();
            expected += bytes;
        }
    };
    Batch pasmo, z80asm;
    int chunk = 0;
    for (const ExportData& data : all) {
        for (ExportSyntax syntax : kAssemblers) {
            ExportStyle style;
            style.syntax = syntax;
            style.numbers = kBases[chunk % 3];
            style.lineEnd = (chunk / 3) % 2 ? LineEnd::kLf : LineEnd::kCrLf;
            if (&data == &all.back()) style.numbers = NumberBase::kDec;
            if (chunk % 2 == 0 || syntax == ExportSyntax::kZ88dk) style.label = "d" + std::to_string(chunk);
            ++chunk;
            ASSERT_TRUE(CheckStyle(style));
            std::string text = FormatExport(data, style);
            if (syntax == ExportSyntax::kZ88dk) text = WithoutZ88dkDirectives(text);
            pasmo.Add(text, data.bytes);
            if (syntax != ExportSyntax::kWindow) z80asm.Add(text, data.bytes);
        }
    }
    for (auto [assembler, batch] : {std::pair{"pasmo", &pasmo}, std::pair{"z80asm", &z80asm}}) {
        SCOPED_TRACE(assembler);
        const std::string got = AssembleAll(assembler, batch->sources);
        EXPECT_EQ(got.size(), batch->expected.size());
        EXPECT_TRUE(got == batch->expected) << "assembled bytes differ from the export's";
    }
}

TEST(CliExport, CHeadersCompileAndHoldTheBytes) {
    TempDir dir;
    std::string program = "#include <stdio.h>\n";
    std::string body;
    std::string expected;
    int n = 0;
    Level emptySet;  // no ribbons: an export of 0 bytes
    std::vector<ExportData> all = {emptySet.ribbonSet.CodeData()};
    for (const Input& in : AllInputs().list) all.push_back(WindowData(in));
    for (const ExportData& data : all) {
        ExportStyle style;
        style.syntax = ExportSyntax::kC;
        style.numbers = n % 2 ? NumberBase::kHex : NumberBase::kDec;
        style.lineEnd = n % 3 ? LineEnd::kLf : LineEnd::kCrLf;
        style.label = n == 1 ? "" : "a" + std::to_string(n);  // one keeps the default name
        const std::string label = style.label.empty() ? data.name : style.label;
        ++n;
        ASSERT_TRUE(CheckStyle(style));
        const std::string header = dir.File(label + ".h");
        WriteAll(header, FormatExport(data, style));
        // Included twice: the guard must hold.
        program += "#include \"" + header + "\"\n#include \"" + header + "\"\n";
        body += "  dump(\"" + label + "\", " + label + ", " + label + "_LEN, sizeof " + label + ");\n";
        expected += label + " " + std::to_string(data.bytes.size()) + ":";
        for (unsigned char b : data.bytes) expected += " " + std::to_string(b);
        expected += "\n";
        for (std::size_t i = 0; i < data.lineEnds.size(); ++i) {
            body += "  printf(\" %d\", (int)(" + label + "_" + std::to_string(i) + " - " + label + "));\n";
            expected += " " + std::to_string(i == 0 ? 0 : data.lineEnds[i - 1]);
        }
        body += "  printf(\"\\n\");\n";
        expected += "\n";
    }
    program +=
        "static void dump(const char* name, const unsigned char* a, unsigned len, unsigned size) {\n"
        "  unsigned i;\n"
        "  if (size < len || (len > 0 && size != len)) printf(\"bad size %u\\n\", size);\n"
        "  printf(\"%s %u:\", name, len);\n"
        "  for (i = 0; i < len; ++i) printf(\" %u\", a[i]);\n"
        "  printf(\"\\n\");\n"
        "}\n"
        "int main(void) {\n" + body + "  return 0;\n}\n";
    WriteAll(dir.File("main.c"), program);
    const std::string failed = Shell("cc -std=c99 -Wall -Wextra -pedantic -Werror -o '" + dir.File("main") + "' '" +
                                         dir.File("main.c") + "'",
                                     dir.File("log"));
    ASSERT_EQ(failed, "");
    ASSERT_EQ(Shell("'" + dir.File("main") + "'", dir.File("printed")), "");
    EXPECT_TRUE(ReadAll(dir.File("printed")) == expected) << "the arrays do not hold the exported bytes";
}
