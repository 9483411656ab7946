// The parts table: every row's functions belong to its part, and its names
// are the ones the project file, the command line and the folders use.

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

#include "model/DocumentParts.h"
#include "model/Level.h"
#include "model/Project.h"

namespace {

DocumentData SmallDocument() {
    DocumentData d;
    d.spriteRows.Write()[0] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    d.spriteRows.Write()[7][3] = 0xF0;
    Ribbon r;
    r.sprites = {{0, 0x47}, {7, 0x38}};
    d.ribbons = {r, Ribbon{}};
    Block b;
    b.ribbons = {1, 0};
    b.name = "top";
    d.blocks = {b};
    d.rows.Write()[0] = {0, 1, 0};
    d.rows.Write()[23] = {1};
    return d;
}

}  // namespace

// Saving each part through its row and loading the bytes, in the table's
// order, into a fresh document gives the same content; each file has its own
// part's shape.
TEST(DocumentParts, EachRowSavesAndLoadsItsOwnPart) {
    Level from;
    from.SetData(SmallDocument());
    Level to;
    for (const DocumentPart& p : DocumentParts()) {
        SCOPED_TRACE(p.key);
        std::string bytes;
        ASSERT_TRUE(p.saveBytes(from, bytes));
        EXPECT_TRUE(p.hasShape(bytes));
        const std::vector<unsigned> kinds = fileshape::KindsByShape(bytes);
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), p.part), kinds.end());
        ASSERT_TRUE(p.loadBytes(to, bytes, OddFile::kRefuse));
    }
    const DocumentData x = from.Data();
    const DocumentData y = to.Data();
    const std::vector<Ribbon>& ar = *x.ribbons;
    const std::vector<Ribbon>& br = *y.ribbons;
    const std::vector<Block>& ab = *x.blocks;
    const std::vector<Block>& bb = *y.blocks;
    EXPECT_TRUE(x.spriteRows == y.spriteRows);
    EXPECT_TRUE(x.rows == y.rows);
    ASSERT_EQ(ar.size(), br.size());
    for (std::size_t i = 0; i < ar.size(); ++i) EXPECT_TRUE(SameElements(ar[i].sprites, br[i].sprites));
    ASSERT_EQ(ab.size(), bb.size());
    EXPECT_EQ(ab[0].ribbons, bb[0].ribbons);
    EXPECT_EQ(ab[0].name, bb[0].name);
}

TEST(DocumentParts, RowsAreInIndexOrderWithDistinctNames) {
    std::set<std::string> keys, exports, recovery;
    for (std::size_t i = 0; i < part::kCount; ++i) {
        const DocumentPart& p = DocumentParts()[i];
        EXPECT_EQ(p.part, part::AtIndex(i));
        EXPECT_EQ(&PartEntry(p.part), &p);
        EXPECT_EQ(project::FileKey(i), p.key);
        EXPECT_EQ(project::ExportKind(i), p.exportKind);
        keys.insert(p.key);
        // An optional part's export is a command of its own, not the table's.
        EXPECT_EQ(part::IsOptional(p.part), std::string(p.exportKind).empty()) << p.key;
        EXPECT_EQ(part::IsOptional(p.part), p.isEmpty != nullptr) << p.key;
        if (!part::IsOptional(p.part)) exports.insert(p.exportKind);
        recovery.insert(p.recoveryName);
    }
    EXPECT_EQ(keys.size(), part::kCount);
    EXPECT_EQ(exports.size(), std::size_t(std::popcount(unsigned(part::kRequired))));
    EXPECT_EQ(recovery.size(), part::kCount);
    EXPECT_EQ(part::kAll, (1u << part::kCount) - 1);
}
