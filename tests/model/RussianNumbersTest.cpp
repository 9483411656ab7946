/*
 * Checks that a count is joined to the right form of a Russian noun, with number and noun compared
 * as one string, both for plain counts and for the form used after a preposition.
 */
#include <gtest/gtest.h>

#include "model/RussianNumbers.h"

namespace {

TEST(RussianNumbers, OneFewManyByTheLastDigitsWithElevenToFourteenAsMany) {
    struct Case {
        // The type has to hold the largest case, 2^64 - 5. That number ends in 11, so it takes the
        // many form, and a narrower or signed parameter would change its digits.
        unsigned long long n;
        const char* ribbons;
        const char* bytes;
        const char* cells;
    };
    const Case cases[] = {
        {0, "0 лент", "0 байт", "0 знакомест"},
        {1, "1 лента", "1 байт", "1 знакоместо"},
        {2, "2 ленты", "2 байта", "2 знакоместа"},
        {4, "4 ленты", "4 байта", "4 знакоместа"},
        {5, "5 лент", "5 байт", "5 знакомест"},
        {11, "11 лент", "11 байт", "11 знакомест"},
        {12, "12 лент", "12 байт", "12 знакомест"},
        {14, "14 лент", "14 байт", "14 знакомест"},
        {21, "21 лента", "21 байт", "21 знакоместо"},
        {22, "22 ленты", "22 байта", "22 знакоместа"},
        {32, "32 ленты", "32 байта", "32 знакоместа"},
        {100, "100 лент", "100 байт", "100 знакомест"},
        {101, "101 лента", "101 байт", "101 знакоместо"},
        {111, "111 лент", "111 байт", "111 знакомест"},
        {112, "112 лент", "112 байт", "112 знакомест"},
        {2304, "2304 ленты", "2304 байта", "2304 знакоместа"},
        {6912, "6912 лент", "6912 байт", "6912 знакомест"},
        {18446744073709551611ull, "18446744073709551611 лент", "18446744073709551611 байт",
         "18446744073709551611 знакомест"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountOf(c.n, nouns::kRibbons), c.ribbons);
        EXPECT_EQ(CountOf(c.n, nouns::kBytes), c.bytes);
        EXPECT_EQ(CountOf(c.n, nouns::kCells), c.cells);
    }
    // The compiler evaluates this one, so NounFor must stay constexpr.
    static_assert(NounFor(3, nouns::kSprites) == "спрайта");
    // 13 falls among the teens and takes the many form, while 31 goes by its last digit and takes
    // the singular.
    EXPECT_EQ(CountOf(13, nouns::kCellsIn), "13 знакоместах");
    EXPECT_EQ(CountOf(31, nouns::kCellsIn), "31 знакоместе");
}

}  // namespace
