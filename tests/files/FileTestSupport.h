#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "DrawnLevel.h"
#include "model/Level.h"

namespace filetest {

// Compares bytes with tests/data/golden/<name>. On a mismatch the actual bytes
// are written beside it as <name>.actual and the test fails saying where the
// two first differ.
void ExpectGolden(const std::string& name, std::string_view actual);
std::string Golden(const std::string& name);

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, std::string_view bytes);

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs body in a child process as the unprivileged user 65534 when we are
// root, in this process otherwise. body returns "" on success, else what went
// wrong; so does RunUnprivileged (a crash of the child included).
std::string RunUnprivileged(const std::function<std::string()>& body);
// Runs body in a child process (same user); same result convention.
std::string RunInChild(const std::function<std::string()>& body);

// Assembles text with pasmo (ORG 0, binary output) and returns the bytes;
// fails the test when pasmo is missing or rejects the text.
std::string Assemble(std::string_view asmText);

// Everything a load may change, for "nothing changed" checks: the document
// value and the pictures that must follow it.
struct DocState {
    DocumentData data;
    std::size_t ribbonBitmaps = 0;
    std::vector<TColor> sheet;

    friend bool operator==(const DocState&, const DocState&) = default;
};
DocState Snapshot(const DrawnLevel& level);
// Names the parts that differ; "" when none.
std::string Diff(const DocState& a, const DocState& b);

// A level whose every part holds something recognisable.
void FillSampleDocument(Level& level);

// Windows-1251 bytes of UTF-8 text (the test's own literals are representable).
std::string Cp1251(std::string_view utf8);

}  // namespace filetest
