#pragma once

#include <string>
#include <vector>

#include "files/FileTestSupport.h"
#include "model/Level.h"

namespace clitest {

// The file tests' folder and file helpers, which every command test uses.
using filetest::ReadAll;
using filetest::TempDir;
using filetest::WriteAll;

// A file under tests/data, by its path there ("road/road.spr").
std::string TestData(const std::string& relative);

struct CliResult {
    int exitCode = -1;  // -1: did not exit normally
    std::string out;
    std::string err;
};

// Runs vantorel-cli with `args` and no display at all: DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed from its environment, and
// stdin is empty. As root, `unprivileged` runs it as user 65534 so that file
// permissions hold.
// The tool speaks `language` ("ru", "en"), whatever the machine's locale.
CliResult RunCli(const std::vector<std::string>& args, bool unprivileged = false, const char* language = "ru");
// In a child about to start the tool: its language from the environment.
void SpeakLanguage(const char* language);

// A document with something in every part, drawn from `seed`: sprites up to
// a random last non-empty one, ribbons with sprite 255 and attribute 255
// among them, blocks, level rows with long runs and ribbon 255.
void RandomDocument(Level& level, unsigned seed);

// Writes the document's three files into `dir` as doc.spr, doc.set, doc.lvl.
void SaveDocument(const Level& level, const std::string& dir);

}  // namespace clitest
