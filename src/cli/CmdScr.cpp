// vantorel-cli scr: the Spectrum screen that 32 cells of the level make, as
// a .scr file (6912 bytes) that loading-screen tools and emulators read.

#include "cli/Cli.h"
#include "model/LevelScreen.h"

namespace cli {

namespace {

// The last field is true for an option that is followed by a value, as --cell is, and false for a
// plain switch.
constexpr auto kOptions = WithDocumentFiles({kOutputOption, {"--cell", "", true}});

constexpr std::string_view kHelp =
    "Использование: vantorel-cli scr [--sprites НАБОР_СПРАЙТОВ] [--set НАБОР_ЛЕНТ] --level УРОВЕНЬ\n"
    "       [--cell X] -o ВЫХОД.scr\n"
    "\n"
    "Экран Спектрума (6912 байт: 6144 байта точек в порядке строк машины, затем\n"
    "768 байт атрибутов), который дают 32 клетки уровня начиная с клетки X:\n"
    "строка уровня y — знакоместная строка y, ленты строки идут подряд, каждый\n"
    "элемент — 8×8 точек своего спрайта в своём атрибуте. Клетка без элемента —\n"
    "точки 0 и атрибут 0. Пустые ленты и номера несуществующих лент места не\n"
    "занимают.\n"
    "\n"
    "  -o, --output ВЫХОД.scr  файл экрана (- — стандартный вывод)\n"
    "  --cell X    первая клетка экрана, с нуля (по умолчанию 0)\n"
    "\n"
    "Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — входной файл\n"
    "не читается, 4 — файл не записывается.\n";

// What can be judged from the arguments is checked before the document is loaded, so a mistyped
// command line ends with the usage code before LoadGiven runs.
int Run(const Args& args) {
    constexpr std::string_view cmd = "scr";
    if (!args.positional.empty()) return UsageError(cmd, "лишний аргумент «" + args.positional[0] + "»");
    if (!args.Has("--level")) return UsageError(cmd, "нужен --level");
    if (!args.Has("--output")) return UsageError(cmd, "нужен -o ВЫХОД.scr");
    int cell = 0;
    // Without --cell the parser isn't called and the 0 above stands. The lower bound matters
    // later: the number is cast to std::size_t for LevelScreen, where a negative one would become
    // a huge index.
    if (args.Has("--cell") && !ParseInt(args.Value("--cell"), 0, INT32_MAX, cell))
        return UsageError(cmd, "--cell — номер клетки с нуля, а не «" + args.Value("--cell") + "»");

    if (int rc = CheckRoles(cmd, DocumentRoles(args, args.Value("--output")))) return rc;
    Document doc(args);
    if (Status st = LoadGiven(doc, args); !st) return Fail(kInput, st.message());

    const screen::Bytes scr = LevelScreen(*doc.level, std::size_t(cell));
    // The view covers the bytes of scr without copying them and carries their length, so zero
    // bytes, which fill empty cells, don't end the output early.
    if (Status st = WriteOutput(args.Value("--output"), std::string_view(reinterpret_cast<const char*>(scr.data()), scr.size())); !st)
        return Fail(kOutput, st.message());
    return kOk;
}

}  // namespace

// A const object at namespace scope has internal linkage by default; extern lets the table in
// Commands.cpp refer to this one.
extern const Command kScrCommand{"scr", "экран Спектрума из 32 клеток уровня в файл .scr", kHelp, kOptions, Run};

}  // namespace cli
