// The set file's length the document keeps as it changes is the length the
// walk over every ribbon and block finds, after any run of edits, undos and
// loads.

#include <gtest/gtest.h>

#include <random>

#include "model/FileLimits.h"
#include "model/History.h"
#include "model/Level.h"

TEST(SetTally, KeepsTheWalksLengthThroughRandomEdits) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::size_t(random() % n); };
        Level level;
        History history(level);
        for (int step = 0; step < 600; ++step) {
            RibbonSet& rs = level.ribbonSet;
            BlockSet& bs = level.blockSet;
            const std::size_t choice = pick(12);
            history.Begin();
            rs.currentRibbon = std::uint32_t(pick(rs.Count() + 1));
            if (rs.HasCurrentRibbon()) rs.ribbons[rs.currentRibbon].cursor = std::uint32_t(pick(rs.ribbons[rs.currentRibbon].Size() + 1));
            switch (choice) {
                case 0:
                case 1:
                case 2: (void)level.AddSprite(); break;
                case 3: level.DeleteSprite(); break;
                case 4: (void)level.InsertRibbon(); break;
                case 5: (void)level.DeleteCurrentRibbon(); break;
                case 6: bs.AddBlock(); break;
                case 7: (void)bs.AddRibbon(); break;
                case 8:
                    bs.SelectBlock(std::uint32_t(pick(bs.blocks.size() + 1)));
                    bs.DeleteBlock();
                    break;
                case 9: (void)history.Undo(); break;
                case 10: (void)history.Redo(); break;
                default: {
                    // A whole set anew, as a load gives it.
                    DocumentData d = level.Data();
                    d.ribbons.Write().resize(pick(6));
                    level.SetData(d);
                }
            }
            history.Commit();
            ASSERT_EQ(filelimits::SetFileBytes(rs, bs), filelimits::SetFileBytesCounted(rs, bs)) << "step " << step;
        }
    }
}
