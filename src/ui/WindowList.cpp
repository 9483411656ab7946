/*
 * Pairs each global form pointer, read afresh at every call, with the fixed key of its window.
 */
#include "ui/WindowList.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

std::array<NamedWindow, 5> AllWindows() {
    return {NamedWindow{Form1, "level"}, NamedWindow{Form2, "ribbons"}, NamedWindow{Form3, "sprites"},
            NamedWindow{Form4, "colour"}, NamedWindow{Form5, "blocks"}};
}
