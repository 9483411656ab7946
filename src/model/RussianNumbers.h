#pragma once

#include <string>
#include <string_view>

// A noun after a number takes one of three forms in Russian: the form for
// one (1, 21, 101 лента), for two to four (2, 23, 104 ленты) and for the rest
// (0, 5, 11–14, 111 лент). Every message that counts something goes through
// here, so the rule lives in one place.
struct CountedNoun {
    std::string_view one;
    std::string_view few;
    std::string_view many;
};

namespace nouns {
inline constexpr CountedNoun kBytes{"байт", "байта", "байт"};
inline constexpr CountedNoun kRibbons{"лента", "ленты", "лент"};
inline constexpr CountedNoun kCells{"знакоместо", "знакоместа", "знакомест"};
// The level's columns as the tool counts them.
inline constexpr CountedNoun kColumns{"клетка", "клетки", "клеток"};
// "в 1 знакоместе", "в 5 знакоместах"
inline constexpr CountedNoun kCellsIn{"знакоместе", "знакоместах", "знакоместах"};
inline constexpr CountedNoun kSprites{"спрайт", "спрайта", "спрайтов"};
inline constexpr CountedNoun kRows{"строка", "строки", "строк"};
inline constexpr CountedNoun kBlocks{"блок", "блока", "блоков"};
inline constexpr CountedNoun kPoints{"точка", "точки", "точек"};
inline constexpr CountedNoun kElements{"элемент", "элемента", "элементов"};
inline constexpr CountedNoun kFiles{"файл", "файла", "файлов"};
inline constexpr CountedNoun kLines{"линия", "линии", "линий"};
}  // namespace nouns

// The form of `noun` that goes with `n`.
constexpr std::string_view NounFor(unsigned long long n, const CountedNoun& noun) {
    const unsigned long long tens = n % 100;
    const unsigned long long last = n % 10;
    if (tens >= 11 && tens <= 14) return noun.many;
    if (last == 1) return noun.one;
    if (last >= 2 && last <= 4) return noun.few;
    return noun.many;
}

// "1 лента", "2 ленты", "5 лент".
inline std::string CountOf(unsigned long long n, const CountedNoun& noun) {
    std::string text = std::to_string(n);
    text += ' ';
    text += NounFor(n, noun);
    return text;
}
