// vantorel-cli export tiles / export map: the level as a tileset and a map of
// tile numbers per screen, the form most Spectrum engines read.

#include "cli/Cli.h"
#include "cli/CliCatalogue.h"
#include "model/Level.h"
#include "model/TileMap.h"
#include "model/TileMapRaw.h"

namespace cli {

namespace {

// The last field is true for the options whose value is read with args.Value and false for those
// only tested with args.Has, such as --check and --behaviours. A new option needs an entry here as
// well as the code that reads it. WithDocumentFiles joins the entries to the options that name the
// document's files.
constexpr auto kTilesOptions = WithDocumentFiles({kOutputOption,
                                                  {"--syntax", "", true},
                                                  {"--label", "", true},
                                                  {"--numbers", "", true},
                                                  {"--eol", "", true},
                                                  {"--check", "", false},
                                                  {"--tiles-layout", "", true},
                                                  {"--behaviours", "", false}});

// The first six entries repeat those of kTilesOptions, because ReadStyle and Finish serve both
// commands: a style option added to one table belongs in the other too. --metatiles and --compress
// take a value although ReadMapOptions knows just one for each, so a second kind can be added
// without changing how the command line is split.
constexpr auto kMapOptions = WithDocumentFiles({kOutputOption,
                                                {"--syntax", "", true},
                                                {"--label", "", true},
                                                {"--numbers", "", true},
                                                {"--eol", "", true},
                                                {"--check", "", false},
                                                {"--screen-width", "", true},
                                                {"--order", "", true},
                                                {"--bytes", "", false},
                                                {"--metatiles", "", true},
                                                {"--compress", "", true},
                                                {"--raw", "", false},
                                                {"--screen", "", true}});

// Shared by TilesHelp and MapHelp, so a change of wording here shows in the help of both commands.
// VT_MARK leaves the text in its source language; HelpPiece translates it when the help is put
// together.
constexpr std::string_view kStyleHelp = VT_MARK("cli",
    "  -o, --output ВЫХОД  файл результата; пишется целиком или не пишется вовсе\n"
    "  --syntax ВИД        pasmo, z80asm, sjasmplus, z88dk, c или bin, как у export\n"
    "  --label ИМЯ         метка перед данными и ИМЯ_0, ИМЯ_1... перед каждой\n"
    "                      строкой; другие части — под ИМЯ_attr, ИМЯ_blocks, ИМЯ_data\n"
    "  --numbers dec|hex|bin, --eol crlf|lf  как у export\n"
    "  --check             ничего не писать: код 0, если ВЫХОД уже содержит ровно\n"
    "                      этот результат, иначе 1\n");

// Both layouts come to the same size, 9 bytes a tile: for 10 tiles, interleaved gives ten runs of
// 9, while tables gives 80 bytes of dots followed by 10 attributes.
constexpr std::string_view kTilesHelpHead = VT_MARK("cli",
    "Использование: vantorel-cli export tiles УРОВЕНЬ --sprites НАБОР_СПРАЙТОВ --set НАБОР_ЛЕНТ\n"
    "       [--tiles-layout interleaved|tables] [-o ВЫХОД] [ПАРАМЕТРЫ]\n"
    "       vantorel-cli export tiles --project ПРОЕКТ [ПАРАМЕТРЫ]\n"
    "\n"
    "Набор тайлов уровня для движка. Тайл — различная пара «спрайт, атрибут»,\n"
    "которую показывает уровень; тайл 0 — пустая клетка (точки 0, атрибут 0),\n"
    "остальные нумеруются в порядке первого появления, строка за строкой от левого\n"
    "края уровня. Номера те же, что у export map.\n"
    "\n"
    "  --tiles-layout interleaved  по 9 байт на тайл: 8 строк точек и атрибут\n"
    "                              (по умолчанию)\n"
    "  --tiles-layout tables       сначала 8 строк точек каждого тайла, потом\n"
    "                              атрибуты всех тайлов (метка ИМЯ_attr)\n"
    "  --behaviours                и байт поведения каждого тайла в том же порядке\n"
    "                              (метка ИМЯ_behaviours) из [tile behaviours]\n"
    "                              проекта; нужен --project\n");

// The ranges and defaults told here are enforced elsewhere, in ReadMapOptions and RunMap, and have
// to be changed together with them. As an example of the padding, a level 70 cells long with
// screens of 32 gives three screens, the last with 6 columns of level and 26 of tile 0.
constexpr std::string_view kMapHelpHead = VT_MARK("cli",
    "Использование: vantorel-cli export map УРОВЕНЬ --sprites НАБОР_СПРАЙТОВ --set НАБОР_ЛЕНТ\n"
    "       [--screen-width N] [--order rows|columns] [--bytes] [--metatiles 2x2]\n"
    "       [--compress zx0] [-o ВЫХОД] [ПАРАМЕТРЫ]\n"
    "       vantorel-cli export map --project ПРОЕКТ [ПАРАМЕТРЫ]\n"
    "\n"
    "Карта уровня для движка: экраны слева направо, как прокручивается уровень,\n"
    "на каждый экран строка номеров тайлов (см. export tiles). Последний экран\n"
    "дополнен тайлом 0. Номера — байты, пока тайлов не больше 256, иначе слова\n"
    "(младший байт первым).\n"
    "\n"
    "  --screen-width N   клеток в экране, 1..32 (по умолчанию 32), для движков\n"
    "                     с узким игровым полем\n"
    "  --order rows|columns  номера экрана строка за строкой (по умолчанию) или\n"
    "                     столбец за столбцом\n"
    "  --bytes            только байты: отказ с числом тайлов, если их больше 256\n"
    "  --metatiles 2x2    карта в блоках 16 × 16 точек: номера блоков на экран,\n"
    "                     затем таблица различных блоков ИМЯ_blocks (4 номера\n"
    "                     тайлов: левый верхний, правый верхний, левый нижний,\n"
    "                     правый нижний); блок 0 — четыре пустые клетки\n"
    "  --compress zx0     каждый экран сжат сам по себе: сначала таблица смещений\n"
    "                     (слово на экран, от начала первого сжатого экрана),\n"
    "                     затем сжатые экраны (метки ИМЯ_data_0, ИМЯ_data_1...);\n"
    "                     распаковщик — share/vantorel/z80/dzx0_small.asm\n"
    "                     или dzx0_fast.asm\n"
    "  --raw              весь уровень одной картой, как сырые карты движков:\n"
    "                     ширина — самая длинная строка, 24 строки, строка\n"
    "                     за строкой (то, что читает import --raw ШИРИНА[,2])\n"
    "  --screen ШxВ       с --raw: экраны по Ш × В клеток один за другим, каждый\n"
    "                     строка за строкой, экраны слева направо, потом вниз\n"
    "                     (ширина дополнена тайлом 0 до целого числа экранов,\n"
    "                     В делит 24); то, что читает import --map-width --screen\n");

// These numbers are the contract with scripts that call the tool. In this code a bad option ends
// in UsageError, a document that fails to load in kInput, a failed write in kOutput and a map that
// cannot be made in kRefused. The text opens with its own line break, which sets it apart from the
// style options before it.
constexpr std::string_view kExitHelp = VT_MARK("cli",
    "\n"
    "Коды выхода: 0 — готово, 1 — ВЫХОД устарел (--check), 2 — ошибка в командной\n"
    "строке, 3 — файл не читается, 4 — ВЫХОД не записывается, 5 — карта из уровня\n"
    "не получается (тайлов больше 256 при --bytes, сжатая карта длиннее 64 КБ).\n");

// Each piece in the tool's language (the environment's, read when the
// commands are made); main finds no whole help of these two to translate.
std::string HelpPiece(std::string_view piece) { return CliTr("cli", std::string(piece).c_str()); }

// The text is joined on the first call, which comes from the initializer of kExportTilesCommand,
// and then kept for the life of the program, so the returned reference stays valid. The pieces are
// constexpr and therefore ready even that early, before main runs.
const std::string& TilesHelp() {
    static const std::string text = HelpPiece(kTilesHelpHead) + "\n" + HelpPiece(kStyleHelp) + HelpPiece(kExitHelp);
    return text;
}

const std::string& MapHelp() {
    static const std::string text = HelpPiece(kMapHelpHead) + "\n" + HelpPiece(kStyleHelp) + HelpPiece(kExitHelp);
    return text;
}

// Matches the exact lower-case word. On anything else it returns false and leaves `out` as it was,
// so the caller's default survives and the caller words the error.
bool ParseTilesLayout(std::string_view text, tiles::TilesLayout& out) {
    if (text == "interleaved")
        out = tiles::TilesLayout::kInterleaved;
    else if (text == "tables")
        out = tiles::TilesLayout::kTables;
    else
        return false;
    return true;
}

// Fills `options` from the command line and returns 0, or reports the first bad value and returns
// the code of UsageError, which the caller passes on. An option that is not given leaves its field
// at the default of MapOptions. The values are checked before any file is read.
int ReadMapOptions(const Args& args, std::string_view cmd, tiles::MapOptions& options) {
    if (args.Has("--screen-width") && !ParseInt(args.Value("--screen-width"), 1, 32, options.screenWidth))
        return UsageError(cmd, Fill(CliTr("cli", "--screen-width — число клеток от 1 до 32, а не «%1»"), args.Value("--screen-width")));
    if (args.Has("--order")) {
        const std::string order = args.Value("--order");
        if (order == "rows")
            options.order = tiles::MapOrder::kRows;
        else if (order == "columns")
            options.order = tiles::MapOrder::kColumns;
        else
            return UsageError(cmd, Fill(CliTr("cli", "--order — rows или columns, а не «%1»"), order));
    }
    // Only recorded here: the number of tiles is not known until the level has been loaded and
    // built, so a level with too many is refused later, through kRefused in RunMap.
    options.bytesOnly = args.Has("--bytes");
    if (args.Has("--metatiles")) {
        if (args.Value("--metatiles") != "2x2")
            return UsageError(cmd, Fill(CliTr("cli", "--metatiles знает только 2x2, а не «%1»"), args.Value("--metatiles")));
        options.metatiles = true;
        // A block is two cells wide, so an odd screen would cut its last block in half: 31 cells
        // would make 15 and a half blocks. The test must come after --screen-width has been read,
        // since it looks at the final width, whether given or default.
        if (options.screenWidth % 2 != 0)
            return UsageError(
                cmd, Fill(CliTr("cli", "для --metatiles 2x2 нужна чётная --screen-width, а не %1"), std::to_string(options.screenWidth)));
    }
    if (args.Has("--compress")) {
        if (args.Value("--compress") != "zx0")
            return UsageError(cmd, Fill(CliTr("cli", "--compress знает только zx0, а не «%1»"), args.Value("--compress")));
        options.zx0 = true;
    }
    return 0;
}

// The style options as export reads them; 0 when they are fine.
int ReadStyle(const Args& args, std::string_view cmd, ExportStyle& style) {
    // Each parser writes straight into `style`, and an option not given keeps the default of
    // ExportStyle. Any failure returns at once, so a half-filled style is never used by the
    // callers.
    if (args.Has("--syntax") && !ParseSyntax(args.Value("--syntax"), style.syntax))
        return UsageError(cmd, Fill(CliTr("cli", "неизвестный --syntax «%1»; нужно pasmo, z80asm, sjasmplus, z88dk, c или bin"), args.Value("--syntax")));
    if (args.Has("--numbers") && !ParseNumberBase(args.Value("--numbers"), style.numbers))
        return UsageError(cmd, Fill(CliTr("cli", "неизвестный --numbers «%1»; нужно dec, hex или bin"), args.Value("--numbers")));
    if (args.Has("--eol") && !ParseLineEnd(args.Value("--eol"), style.lineEnd))
        return UsageError(cmd, Fill(CliTr("cli", "неизвестный --eol «%1»; нужно crlf или lf"), args.Value("--eol")));
    if (args.Has("--label")) {
        style.label = args.Value("--label");
        if (style.label.empty()) return UsageError(cmd, CliTr("cli", "пустая метка в --label"));
    }
    // Asks args and not `style`, because a style field cannot tell a value the user gave from a
    // default. Raw bytes have no labels, number bases or line ends, so giving one of these is
    // refused and not silently ignored.
    if (style.syntax == ExportSyntax::kBin && (args.Has("--label") || args.Has("--numbers") || args.Has("--eol")))
        return UsageError(cmd, CliTr("cli", "--syntax bin пишет сами байты: --label, --numbers и --eol к нему неприменимы"));
    // Comes last because it judges the style as a whole, after every field has its final value.
    if (Status st = CheckStyle(style); !st) return UsageError(cmd, Shown(st));
    return 0;
}

// Checks the arguments every tile export shares and loads the document.
int LoadLevelDocument(const Args& args, std::string_view cmd, Document& doc) {
    // The level's path may come from the argument, --level or the project, and TileExportLevel
    // settles which. It is found first so that a missing level is reported as a usage error before
    // any file is opened.
    const std::string level = TileExportLevel(args);
    if (level.empty()) return UsageError(cmd, CliTr("cli", "нужен один аргумент: файл уровня (или --level, или --project)"));
    if (!args.Has("--sprites") || !args.Has("--set"))
        return UsageError(cmd, CliTr("cli", "нужны --sprites и --set: тайлы рисуются из спрайтов лент уровня"));
    // The roles set the output beside the input files, to catch a command line that mixes them up.
    // With --check nothing is written, so the output has no role to test.
    if (!args.Has("--check"))
        if (int rc = CheckRoles(cmd, TileExportRoles(args, {args.Value("--output", "-")}))) return rc;
    // LoadGiven is told to leave the level out, and LoadLevel then reads it from the path settled
    // above. Both must succeed before the callers dereference doc.level.
    if (Status st = LoadGiven(doc, args, {.level = false}); !st) return Fail(kInput, Shown(st));
    if (Status st = LoadLevel(doc, level); !st) return Fail(kInput, Shown(st));
    return 0;
}

// The common end of both commands: formats the sections into one string in memory, then either
// compares it with the file or writes it. Formatting comes first, so a style that cannot express
// the sections fails before the output is touched.
int Finish(const Args& args, std::string_view cmd, const std::vector<tiles::Section>& sections,
           const ExportStyle& style, const std::string& baseName) {
    const bool check = args.Has("--check");
    const std::string output = args.Value("--output", "-");
    std::string bytes;
    if (Status st = tiles::FormatSections(sections, style, baseName, bytes); !st) return UsageError(cmd, Shown(st));
    // The last argument is true for every syntax but bin, telling CheckFile whether it compares
    // source text or plain bytes.
    if (check) return CheckFile(output, bytes, style.syntax != ExportSyntax::kBin);
    if (Status st = WriteOutput(output, bytes); !st) return Fail(kOutput, Shown(st));
    return kOk;
}

// Control runs from the options to the document, then to tiles::Build, which numbers the tiles,
// and on through the sections to Finish. RunMap builds its map from the level with the same
// function, which is what keeps the tile numbers of the two exports in step.
int RunTiles(const Args& args) {
    constexpr std::string_view cmd = "export tiles";
    ExportStyle style;
    if (int e = ReadStyle(args, cmd, style)) return e;
    tiles::TilesLayout layout = tiles::TilesLayout::kInterleaved;
    if (args.Has("--tiles-layout") && !ParseTilesLayout(args.Value("--tiles-layout"), layout))
        return UsageError(cmd, Fill(CliTr("cli", "--tiles-layout — interleaved или tables, а не «%1»"), args.Value("--tiles-layout")));
    // The output defaults to "-", which names no file to compare with, so --check without -o is
    // turned away here, before the document is loaded.
    if (args.Has("--check") && args.Value("--output", "-") == "-")
        return UsageError(cmd, CliTr("cli", "для --check нужен -o ВЫХОД: файл, который проверять"));
    Document doc(args);
    if (int e = LoadLevelDocument(args, cmd, doc)) return e;
    if (args.Has("--behaviours") && args.projectFile.empty())
        return UsageError(cmd, CliTr("cli", "для --behaviours нужен --project: поведения тайлов названы в проекте"));
    const tiles::TileMap map = tiles::Build(*doc.level);
    std::vector<tiles::Section> sections = tiles::TilesetSections(map, layout);
    // One byte for each tile, in the order of map.tiles, so an engine can index this table with
    // the same number as the dots and attributes.
    if (args.Has("--behaviours")) {
        tiles::Section b{"behaviours", {}};
        b.data.name = "behaviours";
        for (const tiles::Tile& t : map.tiles) {
            // The key packs the pair into 16 bits, sprite in the high byte and attribute in the
            // low one: sprite 3 with attribute 71 gives 3 * 256 + 71 = 839. A tile with a negative
            // sprite has no such key, so it skips the lookup. It gets behaviour 0, as does a pair
            // the project does not name.
            const auto found = t.sprite < 0 ? args.project.tileBehaviours.end()
                                            : args.project.tileBehaviours.find(std::uint16_t(t.sprite * 256 + t.attribute));
            b.data.bytes.push_back(char(found == args.project.tileBehaviours.end() ? 0 : found->second));
        }
        b.data.EndLine();
        sections.push_back(std::move(b));
    }
    return Finish(args, cmd, sections, style, "tiles");
}

// The row by row map of 24 rows made screens of `shape`'s size: each row
// padded with tile 0 to a whole number of screens, a line per screen row.
Status ScreensOfRawMap(ExportData& map, int bytes, tiles::RawShape shape) {
    // Relies on the map holding exactly 24 rows of equal length, and on `bytes` being the true
    // size of a cell, 1 or 2. The caller must also have a screen width above zero, since it is a
    // divisor below.
    const std::size_t rowBytes = map.bytes.size() / std::size_t(Level::kRows);
    const std::size_t width = rowBytes / std::size_t(bytes);
    shape.bytes = bytes;
    // Rounds the width up to whole screens. With 70 cells and screens of 32, (70 + 31) / 32 is 3,
    // so the width becomes 96; a width of 64 gives 95 / 32 = 2 and stays 64.
    shape.width = (long long)((width + std::size_t(shape.screenWide) - 1) / std::size_t(shape.screenWide)) * shape.screenWide;
    std::string padded;
    for (std::size_t row = 0; row < std::size_t(Level::kRows); ++row) {
        padded.append(map.bytes, row * rowBytes, rowBytes);
        // The padding is counted in bytes, not cells: going from 70 to 96 cells adds 26 bytes to a
        // row, or 52 when numbers are words. Zero bytes are tile 0 in either size. It must be
        // added row by row, because padding at the end alone would shift every later row.
        padded.append(std::size_t(shape.width) * std::size_t(bytes) - rowBytes, '\0');
    }
    std::string screens;
    if (Status st = tiles::ReorderRawMap(padded, shape, true, screens); !st) return st;
    map.bytes = std::move(screens);
    // The old line ends marked whole level rows, which no longer exist after the reordering. The
    // new ones fall after each row of a screen: with 32 byte cells they are 32, 64, 96 and so on
    // up to the end of the data.
    map.lineEnds.clear();
    const std::size_t run = std::size_t(shape.screenWide) * std::size_t(bytes);
    for (std::size_t end = run; end <= map.bytes.size(); end += run) map.lineEnds.push_back(end);
    return Status::Ok();
}

int RunMap(const Args& args) {
    constexpr std::string_view cmd = "export map";
    ExportStyle style;
    if (int e = ReadStyle(args, cmd, style)) return e;
    tiles::MapOptions options;
    if (int e = ReadMapOptions(args, cmd, options)) return e;
    if (args.Has("--check") && args.Value("--output", "-") == "-")
        return UsageError(cmd, CliTr("cli", "для --check нужен -o ВЫХОД: файл, который проверять"));
    // A raw map is the whole level in one piece, so the options that shape separate screens are
    // refused, not ignored. --bytes stays allowed, as RawMapSections takes it too.
    if (args.Has("--raw"))
        for (const char* option : {"--screen-width", "--order", "--metatiles", "--compress"})
            if (args.Has(option))
                return UsageError(cmd, Fill(CliTr("cli", "--raw пишет весь уровень одной картой: %1 к нему неприменим"), option));
    tiles::RawShape screen;
    if (args.Has("--screen")) {
        if (!args.Has("--raw")) return UsageError(cmd, CliTr("cli", "--screen бывает только у --raw: экраны сырой карты"));
        if (Status st = tiles::ParseRawScreen(args.Value("--screen"), screen); !st) return UsageError(cmd, Shown(st));
        // The screens must fill the 24 rows exactly, since only the width is padded. A height of 8
        // gives three screens down, while 16 would leave 8 rows over and is refused.
        if (Level::kRows % screen.screenHigh != 0)
            return UsageError(cmd, Fill(CliTr("cli", "в уровне 24 строки: высота экрана %1 их не делит"),
                                        std::to_string(screen.screenHigh)));
    }
    Document doc(args);
    if (int e = LoadLevelDocument(args, cmd, doc)) return e;
    std::vector<tiles::Section> sections;
    bool wide = false;
    // Only the raw path sets `wide`, which tells whether the numbers came out as words. It is
    // needed just below, where the rows are cut by bytes.
    Status made = args.Has("--raw") ? tiles::RawMapSections(tiles::Build(*doc.level), options.bytesOnly, sections, &wide)
                                          : tiles::MapSections(tiles::Build(*doc.level), options, sections);
    if (!made) return Fail(kRefused, Shown(made));
    // screenWide is above zero only once --screen has been parsed, and that requires --raw, so
    // sections[0] here is the raw map. The failure test above has to come first, as a failed build
    // may leave no section to index.
    if (screen.screenWide > 0) made = ScreensOfRawMap(sections[0].data, wide ? 2 : 1, screen);
    if (!made) return Fail(kRefused, Shown(made));
    return Finish(args, cmd, sections, style, "map");
}

}  // namespace

// A const at namespace scope is private to its source file by default; `extern` gives these two
// definitions external linkage, so that other files can refer to them.
extern const Command kExportTilesCommand{"export tiles", VT_MARK("cli", "набор тайлов уровня (пары «спрайт, атрибут») для движка"),
                                         TilesHelp(), kTilesOptions, RunTiles};
extern const Command kExportMapCommand{"export map", VT_MARK("cli", "карта уровня: номера тайлов по экранам, блоки 2 × 2, ZX0"),
                                       MapHelp(), kMapOptions, RunMap};

}  // namespace cli
