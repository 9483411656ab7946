#include <gtest/gtest.h>

#include <string>

#include "platform/PngFile.h"

namespace {

// PNG holds at most 1000000 pixels a side: a wider or taller picture is
// refused with that number, and one at the limit is written.
TEST(PngFile, SidesPastTheWritersLimitAreRefusedWithTheLimit) {
    struct Case {
        int w, h, scale;
        bool ok;
    };
    const Case cases[] = {
        {1'000'000, 1, 1, true},
        {1'000'001, 1, 1, false},
        {1, 62'501, 16, false},  // 1000016 rows once enlarged
        {62'501, 1, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " at " + std::to_string(c.scale));
        const TBitmap bitmap(c.w, c.h);
        std::string png = "old";
        const Status st = EncodePng(bitmap, c.scale, png);
        EXPECT_EQ(st.ok(), c.ok) << st.message();
        if (c.ok) {
            EXPECT_EQ(png.substr(1, 3), "PNG");
            continue;
        }
        EXPECT_NE(st.message().find("не больше 1000000 точек в ширину и в высоту"), std::string::npos) << st.message();
        EXPECT_EQ(png, "old");
    }
}

}  // namespace
