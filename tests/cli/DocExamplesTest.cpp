// The README's and the manual page's command lines, run as they are shown,
// and the manual page against what each command's --help lists.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliRun.h"

using namespace clitest;
namespace fs = std::filesystem;

namespace {

const std::string kSource = VANTOREL_SOURCE_DIR;

struct Example {
    int line = 0;  // in its document, counted from 1
    std::string command;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Lines of the fenced blocks marked as shell (```sh, ```shell, ```bash,
// ```console), a line ending in a backslash joined with the next.
std::vector<Example> ReadmeExamples(const std::string& text) {
    static const std::set<std::string> kShell{"sh", "shell", "bash", "console"};
    std::vector<Example> out;
    bool inShell = false, inBlock = false, continued = false;
    int n = 0;
    for (const std::string& line : Lines(text)) {
        ++n;
        if (line.starts_with("```")) {
            if (inBlock) {
                inBlock = inShell = continued = false;
            } else {
                inBlock = true;
                inShell = kShell.contains(line.substr(3));
            }
            continue;
        }
        if (!inShell) continue;
        std::string l = line;
        if (l.starts_with("$ ")) l.erase(0, 2);
        if (continued)
            out.back().command += "\n" + l;
        else if (l.find_first_not_of(" \t") != std::string::npos)
            out.push_back({n, l});
        continued = !l.empty() && l.back() == '\\';
    }
    return out;
}

std::string Unescape(const std::string& roff) {
    std::string s;
    for (std::size_t i = 0; i < roff.size(); ++i) {
        if (roff[i] != '\\' || i + 1 == roff.size()) {
            s += roff[i];
            continue;
        }
        const char c = roff[++i];
        if (c == '-' || c == '\\' || c == '.' || c == '\'') {
            s += c;
        } else if (c == 'e') {
            s += '\\';
        } else if (c == '(' && i + 2 < roff.size()) {
            const std::string name = roff.substr(i + 1, 2);
            s += name == "em" ? "—" : name == "mu" ? "×" : name == "dq" ? "\"" : "";
            i += 2;
        } else if (c == '&') {
        } else {
            s += '\\';
            s += c;
        }
    }
    return s;
}

// The manual's examples: the .nf ... .fi lines of its EXAMPLES section.
std::vector<Example> ManExamples(const std::string& text) {
    std::vector<Example> out;
    bool inSection = false, inFill = false;
    int n = 0;
    for (const std::string& line : Lines(text)) {
        ++n;
        if (line.starts_with(".SH")) {
            inSection = line.find("ПРИМЕРЫ") != std::string::npos || line.find("EXAMPLES") != std::string::npos;
            continue;
        }
        if (!inSection) continue;
        if (line.starts_with(".nf")) inFill = true;
        else if (line.starts_with(".fi")) inFill = false;
        else if (inFill && !line.starts_with(".") && !line.empty()) out.push_back({n, Unescape(line)});
    }
    return out;
}

std::string FirstWord(const std::string& command) {
    std::istringstream in(command);
    std::string w;
    in >> w;
    return w;
}

// What the test runs: the tool itself and make (a game's build). The rest
// (the set-up and test scripts that install packages and open windows, the
// emulator, the build of this tree) is left out and named in the output.
bool Runs(const std::string& command) {
    const std::string w = FirstWord(command);
    return w == "vantorel-cli" || w == "make";
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A folder with the example game's files (its document and sources), where
// every command of one document runs in turn, as a reader would type them.
void RunAll(const std::string& document, const std::vector<Example>& examples, std::size_t atLeast) {
    TempDir dir;
    for (const auto& entry : fs::directory_iterator(kSource + "/examples/game"))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir.path() + "/" + entry.path().filename().string());
    const std::string bin = fs::path(VANTOREL_CLI).parent_path().string();
    const std::string log = dir.File(".example.log");
    std::size_t ran = 0;
    for (const Example& e : examples) {
        if (!Runs(e.command)) {
            std::cout << "[ skipped  ] " << document << ":" << e.line << ": " << e.command << "\n";
            continue;
        }
        ++ran;
        const std::string shell = "cd " + Quote(dir.path()) +
                                  " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH=" +
                                  Quote(bin + ":" + std::getenv("PATH")) + " VCLI=" + Quote(VANTOREL_CLI) +
                                  " Z80DIR=" + Quote(kSource + "/src/z80") + " sh -e -c " + Quote(e.command) +
                                  " </dev/null >" + Quote(log) + " 2>&1";
        const int status = std::system(shell.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << document << ":" << e.line << ": " << e.command << "\n" << ReadAll(log);
    }
    // A change of the document's layout must not leave the test running nothing.
    EXPECT_GE(ran, atLeast) << document;
}

TEST(DocExamples, EveryCommandLineOfTheReadmeRuns) {
    const auto examples = ReadmeExamples(ReadAll(kSource + "/README.md"));
    RunAll("README.md", examples, 10);
}

// The manual in English and in Russian (man -L ru).
const char* const kManPages[] = {"man/vantorel-cli.1", "man/ru/vantorel-cli.1"};

TEST(DocExamples, EveryExampleOfTheManualPageRuns) {
    for (const char* page : kManPages) {
        const auto examples = ManExamples(ReadAll(kSource + "/" + page));
        RunAll(page, examples, 10);
    }
}

// The extraction itself, on a small document of each kind.
TEST(DocExamples, ExtractionFindsShellBlocksAndManExamples) {
    const std::string readme =
        "text\n```sh\nvantorel-cli a \\\n  --b   # note\n\n$ make c\n```\n```\nvantorel-cli usage [X]\n```\n"
        "```asm\n ld a,1\n```\n";
    const auto r = ReadmeExamples(readme);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].line, 3);
    EXPECT_EQ(r[0].command, "vantorel-cli a \\\n  --b   # note");
    EXPECT_EQ(r[1].command, "make c");
    const std::string man = ".SH КОМАНДЫ\n.nf\nvantorel\\-cli no\n.fi\n.SH ПРИМЕРЫ\n.nf\nvantorel\\-cli x \\-\\-y || "
                            "echo \\(em\n.fi\n.SH СМ. ТАКЖЕ\n";
    const auto m = ManExamples(man);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].command, "vantorel-cli x --y || echo —");
    EXPECT_FALSE(Runs("scripts/run.sh"));
    EXPECT_FALSE(Runs("fuse /tmp/x.sna"));
}

// Every command --help lists, each of its options and each kind of output
// file it names, is in the manual page, and every command is in the README.
void CoveredBy(const std::string& man);

TEST(DocExamples, TheManualPageCoversEveryCommandAndOption) {
    for (const char* page : kManPages) {
        SCOPED_TRACE(page);
        CoveredBy(Unescape(ReadAll(kSource + "/" + page)));
    }
}

void CoveredBy(const std::string& man) {
    const std::string readme = ReadAll(kSource + "/README.md");
    const CliResult top = RunCli({"--help"});
    ASSERT_EQ(top.exitCode, 0);
    std::vector<std::string> commands;
    bool listing = false;
    for (const std::string& line : Lines(top.out)) {
        if (line.starts_with("Команды:")) {
            listing = true;
            continue;
        }
        if (listing && line.starts_with("  ")) commands.push_back(FirstWord(line));
        else if (listing) listing = false;
    }
    ASSERT_GE(commands.size(), 6u) << top.out;
    const std::regex option("--[a-z][a-z0-9-]*");
    const std::regex extension("\\.(sna|z80|tap|scr|png|asm|tmx|vantorel)\\b");
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        EXPECT_NE(man.find("vantorel-cli " + command), std::string::npos) << "synopsis";
        EXPECT_NE(readme.find("vantorel-cli " + command), std::string::npos) << "README";
        const CliResult help = RunCli({command, "--help"});
        ASSERT_EQ(help.exitCode, 0);
        std::set<std::string> named;
        for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option); it != std::sregex_iterator(); ++it)
            named.insert(it->str());
        for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), extension); it != std::sregex_iterator();
             ++it)
            named.insert(it->str());
        for (const std::string& name : named) EXPECT_NE(man.find(name), std::string::npos) << name << " is not in the manual";
    }
}

}  // namespace
