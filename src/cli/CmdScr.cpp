// vantorel-cli scr: the Spectrum screen that 32 cells of the level make, as
// a .scr file (6912 bytes) that loading-screen tools and emulators read.

#include "cli/Cli.h"
#include "cli/CliCatalogue.h"
#include "model/GameSpriteScreen.h"
#include "model/LevelScreen.h"

namespace cli {

namespace {

// --draw takes its four numbers as one value, split in Run; --keep-colours is a bare switch and
// matters only together with --draw.
constexpr auto kOptions = WithDocumentFiles({kOutputOption, {"--cell", "", true},
                                             {"--draw", "", true}, {"--keep-colours", "", false}});

constexpr std::string_view kHelp = VT_MARK("cli",
    "Использование: vantorel-cli scr [--sprites НАБОР_СПРАЙТОВ] [--set НАБОР_ЛЕНТ] --level УРОВЕНЬ\n"
    "       [--cell X] [--gamesprites ФАЙЛ --draw N,K,X,Y [--keep-colours]] -o ВЫХОД.scr\n"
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
    "  --gamesprites ФАЙЛ --draw N,K,X,Y  поверх уровня — кадр K игрового спрайта\n"
    "              N (с нуля) из ФАЙЛА, левой верхней точкой в (X, Y), как его\n"
    "              рисует Спектрум: экран AND маска OR точки; знакоместа под ним\n"
    "              берут его цвет INK и BRIGHT (PAPER и FLASH остаются)\n"
    "  --keep-colours  атрибуты под спрайтом не меняются\n"
    "\n"
    "Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — входной файл\n"
    "не читается, 4 — файл не записывается.\n");

int Run(const Args& args) {
    constexpr std::string_view cmd = "scr";
    if (!args.positional.empty()) return UsageError(cmd, Fill(CliTr("cli", "лишний аргумент «%1»"), args.positional[0]));
    if (!args.Has("--level")) return UsageError(cmd, CliTr("cli", "нужен --level"));
    if (!args.Has("--output")) return UsageError(cmd, CliTr("cli", "нужен -o ВЫХОД.scr"));
    // Any number from 0 up to INT32_MAX is taken, so the cast to std::size_t below never meets a
    // negative value.
    int cell = 0;
    if (args.Has("--cell") && !ParseInt(args.Value("--cell"), 0, INT32_MAX, cell))
        return UsageError(cmd, Fill(CliTr("cli", "--cell — номер клетки с нуля, а не «%1»"), args.Value("--cell")));

    std::vector<FileRole> roles = DocumentRoles(args, args.Value("--output"));
    // The roles are checked before the document is loaded, and a nonzero result is returned as the
    // exit code.
    if (int rc = CheckRoles(cmd, roles)) return rc;
    Document doc(args);
    if (Status st = LoadGiven(doc, args); !st) return Fail(kInput, Shown(st));

    // Holds the finished level screen. The game sprite, if there is one, is drawn straight into
    // these bytes, so it has to come after the level.
    screen::Bytes scr = LevelScreen(*doc.level, std::size_t(cell));
    // --gamesprites alone may come from the project; --draw needs it.
    if (args.Has("--draw") && !args.Has("--gamesprites"))
        return UsageError(cmd, CliTr("cli", "--draw и --gamesprites даются вместе: какой спрайт и из какого файла"));
    if (args.Has("--draw")) {
        // Sprite, frame, x and y, in the order they are typed.
        int v[4] = {};
        std::string rest = args.Value("--draw");
        bool ok = true;
        // The first bad field ends the loop. Sprite and frame may be 0 to 255, while x and y run
        // from -64 to 256, so a corner may lie left of or above the screen.
        for (int i = 0; i < 4 && ok; ++i) {
            const std::size_t comma = rest.find(',');
            // A comma must follow each of the first three fields and none may follow the fourth.
            // "1,2,3" fails at i = 2, where the comma is missing; "1,2,3,4,5" fails at i = 3,
            // where there is one too many. For the last field comma is npos, and substr then takes
            // all the rest.
            if ((comma == std::string::npos) != (i == 3)) ok = false;
            else ok = ParseInt(rest.substr(0, comma), i < 2 ? 0 : -64, i < 2 ? 255 : 256, v[i]);
            if (comma != std::string::npos) rest = rest.substr(comma + 1);
        }
        if (!ok)
            return UsageError(cmd, Fill(CliTr("cli", "--draw «%1»: нужно N,K,X,Y — спрайт, кадр (с нуля) и точка его левого верхнего угла"), args.Value("--draw")));
        GameSpriteList list;
        if (Status st = gamesprites::LoadFromFile(args.Value("--gamesprites"), list); !st)
            return Fail(kInput, Shown(st));
        // The number has only been checked against the fixed range so far; here it meets the real
        // list. With 3 sprites, 2 is the last one accepted.
        if (std::size_t(v[0]) >= list.sprites.size())
            return UsageError(cmd, Fill(CliTr("cli", "в «%1» нет игрового спрайта %2: их %3"), args.Value("--gamesprites"),
                                        std::to_string(v[0]), std::to_string(list.sprites.size())));
        // A reference into list, which must therefore stay alive and unchanged until the drawing
        // is done.
        const GameSprite& sprite = list.sprites[std::size_t(v[0])];
        // A sprite with no frames refuses every K, 0 included, so DrawOnScreen is never asked for
        // a frame that is not there.
        if (std::size_t(v[1]) >= sprite.frames.size())
            return UsageError(cmd, Fill(CliTr("cli", "у игрового спрайта «%1» нет кадра %2: их %3"), sprite.name,
                                        std::to_string(v[1]), std::to_string(sprite.frames.size())));
        // The last argument is the opposite of the option: true means that the attributes under
        // the sprite are changed.
        gamesprites::DrawOnScreen(scr, sprite, v[1], v[2], v[3], !args.Has("--keep-colours"));
    }
    // The size is passed explicitly because a screen is full of zero bytes, and a plain C string
    // would end at the first of them. The view copies nothing, so scr must live until the write
    // returns.
    if (Status st = WriteOutput(args.Value("--output"), std::string_view(reinterpret_cast<const char*>(scr.data()), scr.size())); !st)
        return Fail(kOutput, Shown(st));
    return kOk;
}

}  // namespace

extern const Command kScrCommand{"scr", VT_MARK("cli", "экран Спектрума из 32 клеток уровня в файл .scr"), kHelp, kOptions, Run};

}  // namespace cli
