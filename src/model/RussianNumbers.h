#pragma once

#include <string>
#include <string_view>

#include "platform/Text.h"

// A noun after a number takes one of three forms in Russian (CountedNoun in
// platform/Text.h). Every message that counts something goes through here,
// so the rule lives in one place; each noun's VT_COUNT key gives its English.
namespace nouns {
inline constexpr CountedNoun kBytes{"байт", "байта", "байт", VT_COUNT("nouns", "%n байт")};
inline constexpr CountedNoun kRibbons{"лента", "ленты", "лент", VT_COUNT("nouns", "%n лент")};
inline constexpr CountedNoun kCells{"знакоместо", "знакоместа", "знакомест", VT_COUNT("nouns", "%n знакомест")};
// The level's columns as the tool counts them.
inline constexpr CountedNoun kColumns{"клетка", "клетки", "клеток", VT_COUNT("nouns", "%n клеток")};
// "в 1 знакоместе", "в 5 знакоместах"
inline constexpr CountedNoun kCellsIn{"знакоместе", "знакоместах", "знакоместах",
                                      VT_COUNT("nouns", "%n знакоместах")};
inline constexpr CountedNoun kSprites{"спрайт", "спрайта", "спрайтов", VT_COUNT("nouns", "%n спрайтов")};
inline constexpr CountedNoun kRows{"строка", "строки", "строк", VT_COUNT("nouns", "%n строк")};
inline constexpr CountedNoun kBlocks{"блок", "блока", "блоков", VT_COUNT("nouns", "%n блоков")};
inline constexpr CountedNoun kPoints{"точка", "точки", "точек", VT_COUNT("nouns", "%n точек")};
inline constexpr CountedNoun kElements{"элемент", "элемента", "элементов", VT_COUNT("nouns", "%n элементов")};
inline constexpr CountedNoun kFiles{"файл", "файла", "файлов", VT_COUNT("nouns", "%n файлов")};
inline constexpr CountedNoun kLines{"линия", "линии", "линий", VT_COUNT("nouns", "%n линий")};
inline constexpr CountedNoun kTiles{"тайл", "тайла", "тайлов", VT_COUNT("nouns", "%n тайлов")};
inline constexpr CountedNoun kFrames{"кадр", "кадра", "кадров", VT_COUNT("nouns", "%n кадров")};
}  // namespace nouns

// "1 лента", "2 ленты", "5 лент".
inline std::string CountOf(unsigned long long n, const CountedNoun& noun) {
    std::string text = std::to_string(n);
    text += ' ';
    text += NounFor(n, noun);
    return text;
}
