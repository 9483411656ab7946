#include <gtest/gtest.h>

#include <cstdlib>

#include "FileTestSupport.h"
#include "model/ExportStyle.h"
#include "model/Level.h"

using namespace filetest;

namespace {

std::vector<std::uint8_t> Repeat(std::uint8_t v, std::size_t n) { return std::vector<std::uint8_t>(n, v); }

std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The bytes a game reads from the level export: per row (index, count) pairs
// of at most 255, then 255.
std::string LevelBytes(const Level& level) {
    std::string out;
    for (const auto& row : level.rows) {
        // There is no step in the loop header because i jumps to j at the end of the body. j
        // always gets past i, since row[i] equals itself, so the loop ends and no pair has a count
        // of 0. A run of 300 fives becomes 5,255 and then 5,45.
        for (std::size_t i = 0; i < row.size();) {
            std::size_t j = i;
            while (j < row.size() && row[j] == row[i] && j - i < 255) ++j;
            out.push_back(char(row[i]));
            out.push_back(char(j - i));
            i = j;
        }
        // An empty row is just this marker. The marker has the same value as index 255, so the
        // bytes alone cannot tell the two apart.
        out.push_back('\xFF');
    }
    return out;
}

}  // namespace

TEST(LevelCode, WritesTheWorkedExamplesByteForByte) {
    DrawnLevel level;
    ExpectGolden("level_code_empty.asm", level.CodeText());
    // The rows cover a short run followed by a single, an empty row left between filled ones, a
    // run that needs two pairs (300 = 255 + 45), and {1, 2, 1}, where equal values that are not
    // neighbours must stay separate pairs.
    level.rows[0] = {3, 3, 3, 7};
    level.rows[2] = Repeat(5, 300);
    level.rows[3] = {1, 2, 1};
    level.rows[4] = {12};
    ExpectGolden("level_code_example.asm", level.CodeText());

    TempDir dir;
    ASSERT_TRUE(level.SaveCode(dir.File("level.txt")));
    EXPECT_EQ(ReadAll(dir.File("level.txt")), Golden("level_code_example.asm"));
}

TEST(LevelCode, SplitsRunsAtMost255Long) {
    struct Case {
        std::vector<std::uint8_t> row;
        const char* line;
    };
    // The lengths sit on both sides of the limit: 255 fits one pair, 256 needs a second with count
    // 1, and 510 gives two full pairs with no empty third. The last row uses 255 as an index, so
    // its final 255,255,255,1,255 reads as 255 times 255, once 255, then the marker.
    const Case cases[] = {
        {Repeat(9, 255), "\tDEFB\t9,255,255\r\n"},
        {Repeat(9, 256), "\tDEFB\t9,255,9,1,255\r\n"},
        {Repeat(0, 510), "\tDEFB\t0,255,0,255,255\r\n"},
        {Repeat(0, 511), "\tDEFB\t0,255,0,255,0,1,255\r\n"},
        {Concat({Repeat(255, 2), {0}, Repeat(255, 256)}), "\tDEFB\t255,2,0,1,255,255,255,1,255\r\n"},
    };
    for (const Case& c : cases) {
        DrawnLevel level;
        level.rows[6] = c.row;
        const std::string text = level.CodeText();
        const std::string empty = "\tDEFB\t255\r\n";
        std::string want;
        // The other 23 rows must come out as a lone marker, which shows that a long row does not
        // spill into its neighbours.
        for (int r = 0; r < 24; ++r) want += r == 6 ? std::string(c.line) : empty;
        EXPECT_EQ(text, want) << c.line;
    }
}

TEST(LevelCode, AssemblesToTheRowPairs) {
    DrawnLevel level;
    for (int v = 0; v < 255; ++v) level.rows[0].push_back(std::uint8_t(v));  // every index but the marker
    // 700 sevens split into 255 + 255 + 190. The single 8 keeps the later 256 sevens from joining
    // them, so those start again with a full pair and a pair of count 1.
    level.rows[1] = Concat({Repeat(7, 700), Repeat(8, 1), Repeat(7, 256)});
    level.rows[12] = Repeat(0, 255);
    // Values 0 to 179, five of each, make 180 pairs and a marker: 361 bytes from one row.
    for (int i = 0; i < 900; ++i) level.rows[23].push_back(std::uint8_t(i / 5));
    EXPECT_EQ(Assemble(level.CodeText()), LevelBytes(level));
}

TEST(RibbonCode, WritesTheWorkedExampleByteForByte) {
    DrawnLevel level;
    // Without ribbons the text is empty, with not even a marker.
    EXPECT_EQ(level.ribbonSet.CodeText(), "");
    std::vector<Ribbon> ribbons(3);
    ribbons[0].sprites = {{3, 56}, {4, 71}};
    ribbons[2].sprites = {{0, 120}};
    level.ribbonSet.ReplaceRibbons(ribbons);
    ExpectGolden("ribbon_code_example.asm", level.ribbonSet.CodeText());

    TempDir dir;
    const std::string path = dir.File("ribbons.txt");
    WriteAll(path, std::string(500, 'x'));  // the export replaces an older, longer one
    ASSERT_TRUE(level.ribbonSet.SaveCode(path));
    EXPECT_EQ(ReadAll(path), Golden("ribbon_code_example.asm"));

    Ribbon top;
    // Index and attribute may both equal the marker; they are written as they are, without an
    // escape, so the line holds three times 255.
    top.sprites = {{255, 255}};
    level.ribbonSet.ReplaceRibbons({top});
    EXPECT_EQ(level.ribbonSet.CodeText(), "\tDEFB\t255,255,255\r\n");
}

TEST(RibbonCode, AssemblesToIndexAttributePairsAndMarkers) {
    DrawnLevel level;
    std::vector<Ribbon> ribbons(3);
    std::string want;
    for (int v = 0; v < 256; ++v) {
        // The XOR gives each index a different attribute and never its own value, so swapped or
        // shifted bytes show up. Both columns run through all 256 values.
        ribbons[0].sprites.push_back({std::uint8_t(v), std::uint8_t(v ^ 0xA5)});
        want += char(v);
        want += char(v ^ 0xA5);
    }
    want += '\xFF';
    want += '\xFF';  // the empty ribbon
    // Equal neighbours would be tempting to pack, but ribbons have no counts: 500 sprites must
    // give exactly 1000 bytes before the marker.
    for (int i = 0; i < 500; ++i) {
        ribbons[2].sprites.push_back({std::uint8_t(i % 7), std::uint8_t(i % 2 ? 0xFF : 0x00)});
        want += char(i % 7);
        want += char(i % 2 ? 0xFF : 0x00);
    }
    want += '\xFF';
    level.ribbonSet.ReplaceRibbons(ribbons);
    EXPECT_EQ(Assemble(level.ribbonSet.CodeText()), want);
}

// ---- Labels of the assembler and C forms ----

namespace {

// Three bytes over two lines, the smallest data that still has a line break inside it. The C
// header test relies on the first byte being 1 and the length being 3.
ExportData SmallExport() {
    ExportData data;
    data.name = "rows";
    data.bytes = "\x01\x02";
    data.EndLine();
    data.bytes += "\x03";
    data.EndLine();
    return data;
}

// Whether pasmo assembles the text into exactly `bytes`.
bool PasmoGives(const std::string& text, const std::string& bytes) {
    // A fresh directory per call means that out.bin can only come from this run. A false result
    // covers both a refusal by pasmo and wrong bytes, so a caller expecting false needs a matching
    // case that gives true.
    TempDir dir;
    WriteAll(dir.File("in.asm"), "\tORG 0\n" + text);
    const std::string cmd = "pasmo --bin '" + dir.File("in.asm") + "' '" + dir.File("out.bin") + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 && ReadAll(dir.File("out.bin")) == bytes;
}

}  // namespace

// Several words appear under two syntaxes, because a refusal depends on the syntax: "eq" is a
// directive for pasmo but a fine C name, and "_Bool" is the reverse. "_Bool" also starts with an
// underscore, yet the message must speak of the C keyword.
TEST(ExportLabels, RefusesWhatTheSyntaxCannotTakeAsALabel) {
    const struct {
        ExportSyntax syntax;
        const char* label;
        const char* why;  // a word of the refusal; nullptr: accepted
    } cases[] = {
        {ExportSyntax::kPasmo, "eq", "директивой"},        {ExportSyntax::kPasmo, "GE", "директивой"},
        {ExportSyntax::kWindow, "Defined", "директивой"},  {ExportSyntax::kSjasmplus, "exitm", "директивой"},
        {ExportSyntax::kPasmo, "eqx", nullptr},            {ExportSyntax::kPasmo, "_Bool", nullptr},
        {ExportSyntax::kC, "_Bool", "слово языка C"},      {ExportSyntax::kC, "_Atomic", "слово языка C"},
        {ExportSyntax::kC, "_Generic", "слово языка C"},   {ExportSyntax::kC, "_Noreturn", "слово языка C"},
        {ExportSyntax::kC, "_Complex", "слово языка C"},   {ExportSyntax::kC, "_Thread_local", "слово языка C"},
        {ExportSyntax::kC, "alignas", "слово языка C"},    {ExportSyntax::kZ88dk, "_Static_assert", "слово языка C"},
        {ExportSyntax::kC, "_tiles", "начинается с «_»"},  {ExportSyntax::kZ88dk, "__x", "начинается с «_»"},
        {ExportSyntax::kC, "Bool", nullptr},               {ExportSyntax::kC, "eq", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SyntaxName(c.syntax)) + " " + c.label);
        ExportStyle style;
        style.syntax = c.syntax;
        style.label = c.label;
        const Status status = CheckStyle(style);
        if (!c.why) {
            EXPECT_TRUE(status) << status.message();
            continue;
        }
        ASSERT_FALSE(status);
        EXPECT_NE(status.message().find(c.label), std::string::npos) << status.message();
        EXPECT_NE(status.message().find(c.why), std::string::npos) << status.message();
    }
}

// pasmo itself is the judge: every word refused for its syntax is one it
// does not take as a label, and a label next to it assembles.
TEST(ExportLabels, PasmoRejectsTheWordsRefusedForIt) {
    const ExportData data = SmallExport();
    for (const char* word : {"eq", "ne", "lt", "le", "gt", "ge", "defined", "irp", "exitm", "NE", "Exitm"}) {
        SCOPED_TRACE(word);
        ExportStyle style;
        style.syntax = ExportSyntax::kPasmo;
        style.label = word;
        EXPECT_FALSE(CheckStyle(style));
        EXPECT_FALSE(PasmoGives(FormatExport(data, style), data.bytes));
        // With a digit added, as in "eq1", the same data must assemble. This proves that the
        // failure above came from the word and not from the rest of the text or from pasmo being
        // absent.
        style.label = std::string(word) + "1";
        EXPECT_TRUE(CheckStyle(style));
        EXPECT_TRUE(PasmoGives(FormatExport(data, style), data.bytes));
    }
}

// Labels that differ only in capitals get headers that can all be included
// together; a label without capitals keeps the guard it always had.
TEST(ExportLabels, CHeaderGuardsTellCapitalsApart) {
    TempDir dir;
    const ExportData data = SmallExport();
    std::string program;
    std::string uses;
    // All headers go into one program. If two shared a guard, the second would be skipped by the
    // preprocessor and its array would be undeclared, so the compile would fail.
    for (const char* label : {"map", "Map", "MAP", "mAp", "map_H_cased"}) {
        ExportStyle style;
        style.syntax = ExportSyntax::kC;
        style.label = label;
        ASSERT_TRUE(CheckStyle(style));
        const std::string header = dir.File(std::string(label) + ".h");
        WriteAll(header, FormatExport(data, style));
        program += "#include \"" + header + "\"\n";
        uses += std::string(" + ") + label + "[0] + " + label + "_LEN";
    }
    ExportStyle lower;
    lower.syntax = ExportSyntax::kC;
    lower.label = "map";
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(FormatExport(data, lower).rfind("#ifndef VANTOREL_MAP_H\r\n#define VANTOREL_MAP_H\r\n", 0), 0u);
    // Each of the five labels adds its first byte and its length, 1 + 3, which makes 20. The sum
    // is taken before the comparison, so main returns 0 only when the total is right.
    program += "int main(void) { return 0" + uses + " != 20; }\n";
    WriteAll(dir.File("main.c"), program);
    // The program runs only if it compiled without a warning, so one exit status covers both the
    // compile and the sum.
    const std::string cmd = "cc -std=c11 -Wall -Werror -pedantic -o '" + dir.File("main") + "' '" + dir.File("main.c") +
                            "' >'" + dir.File("log") + "' 2>&1 && '" + dir.File("main") + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir.File("log"));
}
