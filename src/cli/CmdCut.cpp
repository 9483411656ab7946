// vantorel-cli cut: a sprite sheet cut into the frames of a game sprite, its
// mask from the picture or from the outline, added to a game sprite file.

#include <cstdio>
#include <cstdlib>

#include "cli/Cli.h"
#include "cli/CliCatalogue.h"
#include "model/GameSpriteCut.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"

namespace cli {

namespace {

// The entries marked false are plain switches: Run asks only whether they were given.
constexpr OptionSpec kOptions[] = {
    kOutputOption,          {"--name", "", true},   {"--frame", "", true},      {"--count", "", true},
    {"--columns", "", false}, {"--offset", "", true}, {"--gap", "", true},      {"--mask", "", true},
    {"--background", "", true}, {"--dark-ink", "", false}, {"--ink", "", true}, {"--bright", "", false},
};

constexpr std::string_view kHelp = VT_MARK("cli",
    "Использование: vantorel-cli cut КАРТИНКА -o ИГРОВЫЕ_СПРАЙТЫ [--name ИМЯ]\n"
    "       [--frame ШxВ] [--count N] [--columns] [--offset X,Y] [--gap X,Y]\n"
    "       [--mask alpha|colour|right|left|below|outline] [--background RRGGBB]\n"
    "       [--dark-ink] [--ink 0..7] [--bright]\n"
    "\n"
    "Режет лист спрайтов на кадры одного игрового спрайта по сетке и добавляет\n"
    "его в конец файла игровых спрайтов (файла нет — он создаётся). Кадры идут\n"
    "по рядам слева направо (с --columns — по столбцам сверху вниз); ширина\n"
    "кадра, не кратная 8, дополняется фоном справа.\n"
    "\n"
    "  -o, --output ФАЙЛ  файл игровых спрайтов; пишется целиком или не пишется\n"
    "  --name ИМЯ      имя спрайта (по умолчанию sprite и его номер)\n"
    "  --frame ШxВ     размер кадра в точках, до 64x64 (по умолчанию 16x16)\n"
    "  --count N       сколько кадров (по умолчанию все целые, до 64)\n"
    "  --offset X,Y    где начинается первый кадр\n"
    "  --gap X,Y       промежуток между кадрами\n"
    "  --mask ОТКУДА   alpha — фон там, где картинка прозрачна (по умолчанию);\n"
    "                  colour — там, где цвет --background; right, left, below —\n"
    "                  из кадров маски справа, слева или под каждым кадром\n"
    "                  (светлое — фон, тёмное — спрайт); outline — по контуру:\n"
    "                  фон всюду снаружи фигуры, кроме точки вокруг неё\n"
    "  --background RRGGBB  цвет фона для --mask colour (по умолчанию 000000)\n"
    "  --dark-ink      чернила — тёмные точки (по умолчанию светлые)\n"
    "  --ink 0..7, --bright  цвет спрайта (по умолчанию 7, без яркости)\n"
    "\n"
    "Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — картинка или\n"
    "файл не читаются, 4 — файл не записывается, 5 — сетка не даёт кадров.\n");

constexpr std::string_view kCmd = "cut";

// "16x16", "3,4": two numbers 0..max around `sep`.
bool Pair(const std::string& text, char sep, int max, int& a, int& b) {
    // Splits at the first separator and wants text on both sides, so "16x" and "x16" fail. A
    // second separator lands in the right half and fails the digit test: "1x2x3" leaves "2x3".
    const std::size_t at = text.find(sep);
    if (at == std::string::npos || at == 0 || at + 1 == text.size()) return false;
    auto number = [max](const std::string& s, int& out) {
        // Four digits at most keep atoi far from overflow, and digits alone rule out signs and
        // spaces.
        if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::atoi(s.c_str());
        return out <= max;
    };
    // On failure a or b may already hold a new value, so callers must drop the grid when this
    // returns false, as Run does.
    return number(text.substr(0, at), a) && number(text.substr(at + 1), b);
}

// Works in a fixed order: all options are parsed, then the roles are checked, then the sprite file
// and the picture are read. The save comes only after the cut and the check succeed, so an earlier
// failure leaves the output file as it was.
int Run(const Args& args) {
    if (args.positional.size() != 1) return UsageError(kCmd, CliTr("cli", "нужна одна картинка"));
    // Standard output is refused because the output is also an input: its sprites are loaded and
    // saved again with the new one at the end.
    if (!args.Has("--output") || args.Value("--output") == "-")
        return UsageError(kCmd, CliTr("cli", "нужен -o ФАЙЛ: файл игровых спрайтов, в который добавить спрайт"));
    gamesprites::CutGrid grid;
    // Each option that is not given leaves the defaults of CutGrid in place. The limit of 64
    // applies to width and height separately.
    if (args.Has("--frame") && !Pair(args.Value("--frame"), 'x', 64, grid.frameWidth, grid.frameHeight))
        return UsageError(kCmd, Fill(CliTr("cli", "--frame «%1»: нужно ШxВ, например 16x16, до 64x64"), args.Value("--frame")));
    if (args.Has("--offset") && !Pair(args.Value("--offset"), ',', 9999, grid.offsetX, grid.offsetY))
        return UsageError(kCmd, Fill(CliTr("cli", "--offset «%1»: нужно X,Y"), args.Value("--offset")));
    if (args.Has("--gap") && !Pair(args.Value("--gap"), ',', 9999, grid.gapX, grid.gapY))
        return UsageError(kCmd, Fill(CliTr("cli", "--gap «%1»: нужно X,Y"), args.Value("--gap")));
    if (args.Has("--count")) {
        const std::string c = args.Value("--count");
        // The two-character limit comes before atoi, so the number is at most 99; "0" and "00"
        // then fail the lower bound.
        if (c.empty() || c.size() > 2 || c.find_first_not_of("0123456789") != std::string::npos || std::atoi(c.c_str()) < 1 ||
            std::atoi(c.c_str()) > GameSprite::kMaxFrames)
            return UsageError(kCmd, Fill(CliTr("cli", "--count «%1»: нужно от 1 до 64"), c));
        grid.count = std::atoi(c.c_str());
    }
    grid.byColumns = args.Has("--columns");
    grid.darkIsInk = args.Has("--dark-ink");
    if (args.Has("--mask")) {
        const std::string m = args.Value("--mask");
        using gamesprites::MaskFrom;
        const std::pair<const char*, MaskFrom> names[] = {{"alpha", MaskFrom::kAlpha},  {"colour", MaskFrom::kColour},
                                                          {"right", MaskFrom::kRight},  {"left", MaskFrom::kLeft},
                                                          {"below", MaskFrom::kBelow},  {"outline", MaskFrom::kOutline}};
        bool known = false;
        // The comma joins both assignments under the one if, so known becomes true only together
        // with a matching mask source.
        for (auto [name, value] : names)
            if (m == name) grid.mask = value, known = true;
        if (!known)
            return UsageError(kCmd, Fill(CliTr("cli", "неизвестный --mask «%1»; нужно alpha, colour, right, left, below или outline"), m));
    }
    if (args.Has("--background")) {
        const std::string b = args.Value("--background");
        // Exactly six hex digits are required because strtoul would otherwise take a sign or a
        // "0x" prefix, or stop early at a stray character. "FF8000" gives v = 0xFF8000, with red
        // in the top byte.
        if (b.size() != 6 || b.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return UsageError(kCmd, Fill(CliTr("cli", "--background «%1»: нужно RRGGBB, например FF00FF"), b));
        const unsigned long v = std::strtoul(b.c_str(), nullptr, 16);
        grid.background = MakeColor(int(v >> 16), int(v >> 8), int(v));
    }
    int ink = 7;
    if (args.Has("--ink")) {
        const std::string i = args.Value("--ink");
        // One character is allowed, so "07" is refused and subtracting '0' below gives the whole
        // value.
        if (i.size() != 1 || i[0] < '0' || i[0] > '7') return UsageError(kCmd, Fill(CliTr("cli", "--ink «%1»: нужно от 0 до 7"), i));
        ink = i[0] - '0';
    }
    const std::string output = args.Value("--output");
    // The output is marked as written although it is read too: that makes CheckRoles refuse a
    // picture that is the same file, which the save would otherwise replace.
    std::vector<FileRole> roles{{VT_MARK("cli", "КАРТИНКА"), args.positional[0], false}, {"-o", output, true}};
    if (int rc = CheckRoles(kCmd, roles)) return rc;

    GameSpriteList list;
    // A missing file leaves the list empty, and the save below creates it. A file that exists but
    // does not load ends the command here, so it is never replaced by a list holding just the new
    // sprite.
    if (FileExists(output))
        if (Status st = gamesprites::LoadFromFile(output, list); !st) return Fail(kInput, Shown(st));
    // One sprite is added per run, so a count below the limit is room enough. Testing it here
    // spares loading the picture for a full file.
    if (list.sprites.size() >= GameSpriteList::kMaxSprites)
        return Fail(kRefused, Fill(CliTr("cli", "в «%1» уже %2 игровых спрайтов, больше не бывает"), output,
                                   std::to_string(list.sprites.size())));
    TBitmap picture;
    if (Status st = LoadPicture(args.positional[0], picture); !st) return Fail(kInput, Shown(st));
    // The default number is the count before the new sprite is added: an empty file gets
    // "sprite0", one with three sprites gets "sprite3".
    const std::string name = args.Has("--name") ? args.Value("--name") : "sprite" + std::to_string(list.sprites.size());
    GameSprite sprite;
    Text said;
    // A failed cut exits with 5, since the picture was read but the grid did not yield a sprite.
    // The text put in said is kept back until the file is saved.
    if (Status st = gamesprites::CutFrames(picture, grid, name, sprite, &said); !st) return Fail(kRefused, Shown(st));
    sprite.ink = std::uint8_t(ink);
    sprite.bright = args.Has("--bright");
    // Runs after ink and brightness are set, so it sees the sprite as it will be stored. A refusal
    // counts as a usage error, exit 2, not as a refused picture.
    if (Status st = gamesprites::Check(sprite); !st) return UsageError(kCmd, Shown(st));
    list.sprites.push_back(std::move(sprite));
    // Writes the whole list back, the old sprites first and in their order, so their positions in
    // the file do not change.
    if (Status st = gamesprites::SaveToFile(output, list); !st) return Fail(kOutput, Shown(st));
    const std::string line = Shown(said) + "\n";
    // The file is already saved at this point: exit 4 from here means only the report was lost,
    // and running the command again would add the sprite a second time.
    if (Status st = WriteOutput("-", line); !st) return Fail(kOutput, Shown(st));
    return kOk;
}

}  // namespace

// A const object at namespace scope is local to its file by default; extern gives it the external
// linkage that the command table needs to refer to it.
extern const Command kCutCommand{"cut", VT_MARK("cli", "лист спрайтов — в кадры игрового спрайта с маской"), kHelp, kOptions, Run};

}  // namespace cli
