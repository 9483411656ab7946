#include <gtest/gtest.h>

#include <string>

#include "platform/Cp1251.h"

namespace {

TEST(Cp1251Test, KnownBytes) {
    std::string out;
    ASSERT_TRUE(Utf8ToCp1251("Блок", out));
    EXPECT_EQ(out, "\xC1\xEB\xEE\xEA");
    ASSERT_TRUE(Utf8ToCp1251("Ёё №1", out));
    EXPECT_EQ(out, "\xA8\xB8 \xB9\x31");
    EXPECT_EQ(Cp1251ToUtf8("\xC1\xEB\xEE\xEA"), "Блок");
    ASSERT_TRUE(Utf8ToCp1251("", out));
    EXPECT_EQ(out, "");
}

TEST(Cp1251Test, EveryCyrillicLetterRoundTrips) {
    std::string letters = "ЁёЎўЄєІіЇїЃѓЌќЋћЏџЉљЊњЂђ";
    for (char32_t c = U'А'; c <= U'я'; ++c) {
        // U+0410..U+044F are two-byte UTF-8 sequences.
        letters += char(0xC0 | (c >> 6));
        letters += char(0x80 | (c & 0x3F));
    }
    std::string bytes;
    ASSERT_TRUE(Utf8ToCp1251(letters, bytes));
    EXPECT_EQ(bytes.size(), 24u + 64u);  // one byte per letter
    EXPECT_EQ(Cp1251ToUtf8(bytes), letters);

    // And every byte the other way.
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98) all += char(b);  // 0x98 is the one unassigned code
    std::string back;
    ASSERT_TRUE(Utf8ToCp1251(Cp1251ToUtf8(all), back));
    EXPECT_EQ(back, all);
}

TEST(Cp1251Test, UnrepresentableCharactersAreRefusedAndListedOnce) {
    std::string out = "unchanged";
    std::string bad;
    EXPECT_FALSE(Utf8ToCp1251("Блок 😀 中 😀 ok 中", out, &bad));
    EXPECT_EQ(bad, "😀中");
    EXPECT_EQ(out, "unchanged");

    EXPECT_FALSE(Utf8ToCp1251("€ and ≠", out, &bad));  // € is in the code page, ≠ is not
    EXPECT_EQ(bad, "≠");
    EXPECT_FALSE(Utf8ToCp1251("中", out));  // the list is optional
    EXPECT_EQ(out, "unchanged");
}

TEST(Cp1251Test, NulDecodesButIsNeverEncoded) {
    // Plain ASCII is converted without the converter; NUL must still be
    // refused on the way in, as the converter refuses it.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Cp1251ToUtf8(withNul), withNul);
    std::string out = "unchanged";
    std::string bad;
    EXPECT_FALSE(Utf8ToCp1251(withNul, out, &bad));
    EXPECT_EQ(bad, std::string(1, '\0'));
    EXPECT_EQ(out, "unchanged");
    ASSERT_TRUE(Utf8ToCp1251("Level 1 (ok)", out));
    EXPECT_EQ(out, "Level 1 (ok)");
}

}  // namespace
