#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/SameFile.h"

namespace fs = std::filesystem;

// Every way two names can lead to one file, and names that only look alike.
// Names with nothing behind them yet count by the file a write would make,
// through links that point nowhere yet.
TEST(SameFile, NamesOfOneFileAndOfTwo) {
    const fs::path dir = fs::temp_directory_path() / ("vantorel-samefile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub" / "inner");
    std::ofstream(dir / "a.bin") << "a";
    std::ofstream(dir / "b.bin") << "b";
    fs::create_hard_link(dir / "a.bin", dir / "hard.bin");
    fs::create_symlink("a.bin", dir / "soft.bin");
    fs::create_symlink("new.bin", dir / "dangling.bin");
    fs::create_symlink("sub", dir / "subLink");
    fs::create_symlink("sub/inner", dir / "deep");
    const std::string d = dir.string();
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {d + "/a.bin", d + "/a.bin", true},
        {d + "/a.bin", d + "/sub/../a.bin", true},
        {d + "/a.bin", d + "/hard.bin", true},
        {d + "/a.bin", d + "/soft.bin", true},
        {d + "/a.bin", d + "/b.bin", false},
        {d + "/dangling.bin", d + "/new.bin", true},      // neither there yet
        {d + "/subLink/x.bin", d + "/sub/x.bin", true},   // a linked folder
        // ".." after a link is the parent of where the link leads, as the
        // system takes it, not of the link.
        {d + "/deep/../new.bin", d + "/sub/new.bin", true},
        {d + "/deep/../new.bin", d + "/new.bin", false},
        {d + "/new.bin", d + "/other.bin", false},
        {d + "/a.bin", d + "/new.bin", false},
        // Folders not there yet, as a build makes them for its outputs.
        {d + "/build/x.bin", d + "/build/./x.bin", true},
        {d + "/subLink/build/x.bin", d + "/sub/build/x.bin", true},
        {d + "/build/x.bin", d + "/build/y.bin", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " / " << c.b;
    fs::remove_all(dir);
}
