// vantorel-cli import: a whole picture or Spectrum screen into the editor's
// files as sprites, ribbons and level rows, the same import the sprites and
// level windows make.

#include <filesystem>
#include <iostream>

#include "cli/Cli.h"
#include "cli/CliCatalogue.h"
#include "model/CellPaint.h"
#include "model/Level.h"
#include "model/Parts.h"
#include "model/ScreenImport.h"
#include "model/LevelObjects.h"
#include "model/Project.h"
#include "model/RussianNumbers.h"
#include "model/TileMapObjects.h"
#include "model/TileMapRaw.h"
#include "model/TileMapReplace.h"
#include "model/TileTmx.h"
#include "platform/FileIO.h"

namespace cli {

namespace {

// Turns one input, be it a picture, a Spectrum screen, a Tiled map or a raw map of tile numbers,
// into sprites, ribbons and level rows. Run rejects bad option combinations first, reads the input
// into a CellGrid, loads the existing files into one Document, and then changes its level by an
// ordinary import or by a replacement. With --each-band it hands over early to EachBand, which
// repeats the read and the import for each band against one shared Document. Both turn their
// results into bytes in memory before WriteInTurn touches the disk, so a refusal before that point
// leaves the files as they were.
constexpr auto kOptions =
    WithDocumentFiles({{"--make", "", true},
                       {"--inverse", "", false},
                       {"--no-inverse", "", false},
                       {"--cell", "", true},
                       {"--layer", "", true},
                       {"--flatten", "", false},
                       {"--rows", "", true},
                       {"--each-band", "", true},
                       {"--replace", "", false},
                       {"--raw", "", true},
                       {"--map-width", "", true},
                       {"--screen", "", true},
                       {"--word", "", false},
                       {"--tileset", "", true},
                       {"--tile-size", "", true}});

// The limits told here are enforced by hand in Run and EachBand, so a changed rule has to be
// changed in both places. The 64 dot ceiling of --tile-size, for instance, stands in this text, in
// the ParseInt call and in the error message. A new option also needs its row in kOptions, where
// true in the third field marks an option that takes a value.
constexpr std::string_view kHelp = VT_MARK("cli",
    "Использование: vantorel-cli import КАРТИНКА --sprites НАБОР_СПРАЙТОВ --set НАБОР_ЛЕНТ\n"
    "       [--level УРОВЕНЬ] [--make sprites|ribbons|level] [--inverse | --no-inverse]\n"
    "       [--cell X] [--layer ИМЯ|N | --flatten] [--rows С | --each-band ПАПКА]\n"
    "       vantorel-cli import КАРТА.bin --map-width ШИРИНА [--screen ШxВ] [--word]\n"
    "       --tileset ТАЙЛЫ [--tile-size N] [--rows С] --sprites ... --set ... [--level ...]\n"
    "\n"
    "Картинка (PNG и всё, что читает редактор) или экран Spectrum (.scr, 6912 байт,\n"
    "или 7040 с заголовком +3DOS) целиком становится спрайтами, лентами и строками\n"
    "уровня — так же, как «Импорт экрана…» в окнах редактора. Стороны картинки —\n"
    "целые знакоместа 8 × 8. Повторяющиеся знакоместа берут один спрайт, узор,\n"
    "уже стоящий в наборе, берётся оттуда, новые узоры ложатся в свободные спрайты\n"
    "(пустые и ни в одной ленте) с меньших номеров; спрайт 255 не выдаётся (игра\n"
    "примет его за конец ленты). Набор лент нужен всегда: только по нему видно,\n"
    "какие пустые спрайты стоят в лентах.\n"
    "Карта Tiled (.tmx, или JSON: .tmj, .json с наборами .tsj) читается как\n"
    "картинка из своих тайлов (пустая клетка —\n"
    "чёрная): тайлы со сторонами, кратными 8 (8 × 8, 16 × 16, 8 × 16…), режутся\n"
    "на знакоместа; у бесконечной карты берётся прямоугольник, который покрывают\n"
    "её куски; слои картинок пропускаются, слои объектов — тоже, кроме --replace\n"
    "с объектами проекта (итог говорит об этом).\n"
    "Из нескольких слоёв тайлов берётся первый видимый, если не сказано иначе:\n"
    "  --layer ИМЯ|N   слой тайлов по имени или номеру (с 0, в порядке файла)\n"
    "  --flatten       все видимые слои тайлов: клетка берёт тайл самого верхнего\n"
    "                  непустого\n"
    "  --rows С        полоса в 24 строки знакомест карты со строки С (с 0); что\n"
    "                  ниже края карты — пустые клетки. Нужна для --make level,\n"
    "                  когда карта не в 24 строки\n"
    "  --replace       карта становится уровнем (нужен --level): клетки, которые\n"
    "                  изменились, перерезаются на ленты, остальные остаются; тайл,\n"
    "                  свойства которого (sprite, attribute) называют пару из лент\n"
    "                  документа, — ровно эта пара; узоры других ищутся среди\n"
    "                  спрайтов, новые ложатся в свободные; пустые клетки в конце\n"
    "                  строки карты — конец строки уровня\n"
    "                  С --project, где есть [objects] (или с --objects ФАЙЛ),\n"
    "                  слои объектов карты становятся объектами уровня в том\n"
    "                  файле: вид — type (или class у Tiled 1.9) по видам проекта,\n"
    "                  свойства по именам (точка — ИМЯ.x и ИМЯ.y или конец ломаной);\n"
    "                  неизвестные виды и свойства пропускаются, итог их называет.\n"
    "                  Свойство тайла behaviour становится [tile behaviours]\n"
    "                  проекта (остальные строки проекта не меняются)\n"
    "  --raw ШИРИНА[,БАЙТЫ]  КАРТИНКА — сырая карта движка: номера тайлов строка\n"
    "                  за строкой, ШИРИНА тайлов в строке, байт на тайл (или 2:\n"
    "                  слово, младший байт первым); нужен --tileset\n"
    "  --map-width ШИРИНА  КАРТИНКА — сырая карта движка шириной ШИРИНА тайлов\n"
    "                  (высота — по размеру файла); то же, что --raw ШИРИНА\n"
    "  --screen ШxВ    у сырой карты: в файле экраны по Ш × В тайлов один за\n"
    "                  другим, каждый строка за строкой, экраны слева направо,\n"
    "                  потом вниз (ШИРИНА / Ш экранов в ряду); без него карта\n"
    "                  строка за строкой\n"
    "  --word          у сырой карты: слово на тайл (младший байт первым), как ,2\n"
    "  --tileset ФАЙЛ  картинка тайлов сырой карты, слева направо, сверху вниз\n"
    "                  с номера 0\n"
    "  --tile-size N   сторона тайла сырой карты в точках: 8 (по умолчанию), 16,\n"
    "                  24… до 64; тайл режется на знакоместа\n"
    "  --each-band ПАПКА  каждая полоса в 24 строки (0, 24, 48…) — свой файл\n"
    "                  уровня ПАПКА/ИМЯ_КАРТЫ_N.lvl; спрайты и ленты общие\n"
    "                  (нужны --sprites и --set, --level не нужен)\n"
    "\n"
    "  --make sprites  только спрайты (нужны --sprites и --set; набор лент\n"
    "                  читается, но не меняется)\n"
    "  --make ribbons  ещё по ленте на каждую строку знакомест в конец набора лент\n"
    "                  (нужны --sprites и --set)\n"
    "  --make level    ещё каждая строка уровня получает свою ленту; картинка\n"
    "                  высотой 192 точки (нужны все три файла; лента 255 в уровень\n"
    "                  не ставится — это метка конца строки). Картинка встаёт\n"
    "                  целиком в конец самой длинной строки; строки короче\n"
    "                  дополняются пустой лентой нужной ширины (чёрные пустые\n"
    "                  знакоместа; одна лента на каждую ширину, уже имеющаяся\n"
    "                  в наборе берётся оттуда)\n"
    "  --cell X        для level: картинка встаёт с клетки X каждой строки, а то,\n"
    "                  что было дальше, сдвигается вправо; в каждой строке на\n"
    "                  клетке X должна начинаться лента или кончаться строка\n"
    "  Без --make: level, если дан --level, иначе ribbons.\n"
    "  --inverse, --no-inverse  узор и его обращение делят один спрайт (чернила и\n"
    "                  бумага меняются местами) или нет; по умолчанию да для\n"
    "                  картинок и нет для .scr\n"
    "\n"
    "Файлы, которых ещё нет, начинаются пустыми. Изменённые файлы пишутся целиком\n"
    "или никак (сначала все готовятся, потом записываются); остальные не трогаются.\n"
    "Один и тот же файл в двух ролях (картинка и набор, набор спрайтов и набор\n"
    "лент, в том числе через ссылку) отвергается до всякой записи.\n"
    "Итог импорта и знакоместа с конфликтом атрибутов — в стандартный вывод.\n"
    "\n"
    "Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — картинка или файл\n"
    "не читается, 4 — файл не записывается, 5 — картинка не помещается в документ\n"
    "(не хватает свободных спрайтов или номеров лент, нет границы ленты у --cell).\n");

// A file that is not there yet starts empty, as a new document does.
Status LoadIfThere(Status (*load)(Document&, const std::string&), Document& doc, const std::string& fileName) {
    // A missing file counts as success and leaves the document as it was constructed, so the first
    // import can create its own sprite set, ribbon set and level. A file that exists but fails to
    // load is still an error.
    if (!FileExists(fileName)) return Status::Ok();
    return load(doc, fileName);
}

// The reader's note with what the command line can do about it.
std::string NoteWithHint(const tmx::MapInfo& info) {
    // The reader's words are looked at as written, whatever the language.
    if (info.note.Russian().find("слоёв тайлов; взят первый видимый") == std::string::npos) return Shown(info.note);
    // The hint is added when the reader had several tile layers and picked one itself, because
    // that is the choice --layer and --flatten can change. Other notes pass through as they are.
    // The test searches for a Russian phrase, so rewording that phrase in the reader would
    // silently drop the hint.
    return Fill(CliTr("cli", "%1 (другой слой: --layer ИМЯ|N, все видимые: --flatten)"), Shown(info.note));
}

// Every band of 24 cell rows into a level file of its own; the sprites and
// ribbons grow across the bands and are shared by all the levels.
// Writes each (name, bytes) in turn; a failed write names the files already
// written before it, so the user knows what changed.
int WriteInTurn(const std::vector<std::pair<std::string, std::string>>& files) {
    // Atomicity holds for one file at a time, not for the list: when the third write fails, the
    // first two stay on disk with their new contents. The order of the list therefore decides what
    // the user is left with.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (Status st = WriteFileAtomic(files[i].first, files[i].second); !st) {
            std::string written;
            // With three files written before the failure this builds "a, b, c": the separator
            // goes in front of each name but the first.
            for (std::size_t j = 0; j < i; ++j) written += (j ? ", " : "") + files[j].first;
            // A failure at index 0 means that nothing changed, which deserves its own wording
            // instead of an empty list of written files.
            return Fail(kOutput, i == 0 ? Fill(CliTr("cli", "%1; ничего не записано"), Shown(st))
                                        : Fill(CliTr("cli", "%1; уже записаны: %2"), Shown(st), written));
        }
    }
    return kOk;
}

// Takes the layer choice from Run in reading and overwrites its row window on each pass. Run calls
// it before its own checks of --make, --sprites and --set, so those checks are made here again
// with the wording that fits bands.
int EachBand(const Args& args, const std::string& map, tmx::ReadOptions reading) {
    constexpr std::string_view cmd = "import";
    // Naming level outright is accepted since it is what the bands make anyway; sprites or ribbons
    // would leave no level files to write.
    if (args.Has("--make") && args.Value("--make") != "level")
        return UsageError(cmd, CliTr("cli", "--each-band делает уровни: --make у него только level"));
    if (args.Has("--level")) return UsageError(cmd, CliTr("cli", "у --each-band уровни свои, по файлу на полосу: --level не нужен"));
    if (args.Has("--cell")) return UsageError(cmd, CliTr("cli", "--cell не бывает у --each-band: каждая полоса — новый уровень"));
    if (!args.Has("--sprites")) return UsageError(cmd, CliTr("cli", "нужен --sprites: файл набора спрайтов"));
    if (!args.Has("--set")) return UsageError(cmd, CliTr("cli", "для --each-band нужен --set: файл набора лент"));
    const std::string folder = args.Value("--each-band");
    const std::string spritesFile = args.Value("--sprites"), setFile = args.Value("--set");
    // The flag in each role says whether the command will write that file. The map is input, while
    // the sprite and ribbon sets are both read and rewritten.
    std::vector<FileRole> roles{{VT_MARK("cli", "КАРТИНКА"), map, false}, {"--sprites", spritesFile, true}, {"--set", setFile, true}};
    if (int rc = CheckRoles(cmd, roles)) return rc;
    std::error_code ec;
    // The folder is checked before the map is read, so a mistyped name is reported without doing
    // the whole import first. It is not created here.
    if (!std::filesystem::is_directory(folder, ec)) return Fail(kOutput, Fill(CliTr("cli", "Папки «%1» нет: создайте её для файлов уровней"), folder));
    std::string stem = map.substr(map.rfind('/') == std::string::npos ? 0 : map.rfind('/') + 1);
    stem = stem.substr(0, stem.size() - 4);

    Document doc(args);
    if (Status st = LoadIfThere(&LoadSprites, doc, spritesFile); !st) return Fail(kInput, Shown(st));
    if (Status st = LoadIfThere(&LoadSet, doc, setFile); !st) return Fail(kInput, Shown(st));
    // One Level serves all the bands. Its sprites and ribbons carry over from pass to pass, which
    // lets a later band reuse patterns that an earlier one placed.
    Level& level = *doc.level;
    std::vector<std::pair<std::string, std::string>> levels;
    std::string note;
    // The height of the map is unknown until it has been read once. Starting from 1 lets the first
    // pass run, and that pass then sets the real bound from info.cellRows. A map of 60 cell rows
    // gives passes at 0, 24 and 48, so three bands.
    long long rows = 1;
    for (long long from = 0; from < rows; from += Level::kRows) {
        reading.firstRow = from;
        reading.rows = Level::kRows;
        CellGrid grid;
        tmx::MapInfo info;
        std::vector<std::string> mapRead;
        if (Status st = tiles::CellsFromTmx(map, reading, grid, info, &mapRead); !st) return Fail(kInput, Shown(st));
        // The files the map depends on become known with the first read, so the roles are checked
        // again then. Doing it in later passes would append the same names over and over.
        if (from == 0) {
            // The map's tilesets and pictures are read too: none may be written.
            for (const std::string& read : mapRead) roles.push_back({VT_MARK("cli", "файл, который читает карта,"), read, false});
            if (int rc = CheckRoles(cmd, roles)) return rc;
        }
        // This is the height of the whole map, not of the band just read; with the band's height
        // the loop would stop after the first pass.
        rows = info.cellRows;
        // Each pass overwrites the note, so the user sees it once at the end and not once per
        // band.
        note = NoteWithHint(info);
        ImportOptions options;
        options.output = ImportOutput::kLevel;
        // Sharing is on unless --no-inverse is given, since a Tiled map is never a .scr screen.
        // Run has already refused both options together.
        options.shareInverse = args.Has("--inverse") || !args.Has("--no-inverse");
        // Only the rows are emptied between bands. Without this the import would add each band to
        // the end of the previous one, and the second level file would hold two bands.
        for (auto& row : level.rows) row.clear();
        level.Replaced(part::kLevel);
        ImportReport report;
        // A band that does not fit ends the command with nothing written, even when earlier bands
        // succeeded, because their levels exist only as bytes in memory. The message gives the
        // first cell row of the band that failed.
        if (Status st = screen_import::Import(level, grid, options, report); !st)
            return Fail(kRefused, Fill(CliTr("cli", "полоса со строки %1: %2"), std::to_string(from), Shown(st)));
        // Files are numbered by band, not by row: from = 48 gives 48 / 24 = 2, hence the suffix
        // _2. The bytes must be taken now, since the next pass clears the rows they come from.
        levels.emplace_back(folder + "/" + stem + "_" + std::to_string(from / Level::kRows) + ".lvl",
                            level.SaveToBytes());
    }
    // The shared sets are saved after the last band so that they hold the patterns and ribbons of
    // every level. They stand first in the list, so a level file is not written unless the sets it
    // relies on were written before it.
    std::vector<std::pair<std::string, std::string>> files{{spritesFile, level.SaveSpritesToBytes()}};
    std::string set;
    if (Status st = level.SaveSetToBytes(set); !st) return Fail(kOutput, setFile + ": " + Shown(st));
    files.emplace_back(setFile, std::move(set));
    for (auto& l : levels) files.push_back(std::move(l));
    if (int failed = WriteInTurn(files); failed != kOk) return failed;
    if (!note.empty()) std::cout << note << '\n';
    // The list holds the two shared sets plus one file per band. For three bands its size is 5, so
    // the count is 5 - 2 = 3 and the last suffix is 5 - 3 = 2.
    std::cout << Fill(CliTr("cli", "Полос: %1; уровни — %2/%3_0.lvl … _%4.lvl"), std::to_string(files.size() - 2), folder,
                      stem, std::to_string(files.size() - 3))
              << '\n';
    return kOk;
}

// The steps run from cheap to costly: option checks, roles, reading the input, loading the
// documents, changing the level, making bytes, writing. Each step may return with its own exit
// code, and keeping the writing last is what makes those early returns harmless to the user's
// files.
int Run(const Args& args) {
    constexpr std::string_view cmd = "import";
    if (args.positional.size() != 1) return UsageError(cmd, CliTr("cli", "нужен один аргумент: файл картинки или экрана"));
    const std::string& picture = args.positional[0];
    if (args.Has("--inverse") && args.Has("--no-inverse"))
        return UsageError(cmd, CliTr("cli", "--inverse и --no-inverse вместе не бывают"));
    const bool raw = args.Has("--raw") || args.Has("--map-width");
    // The raw options win over recognition of the file, so a raw map is not taken for a Tiled one
    // whatever it is called.
    const bool tiled = !raw && tiles::IsTiledMap(picture);
    tiles::RawShape shape;
    if (raw) {
        if (args.Has("--raw") && args.Has("--map-width"))
            return UsageError(cmd, CliTr("cli", "--raw и --map-width вместе не бывают: оба называют ширину карты"));
        const std::string width = args.Has("--raw") ? args.Value("--raw") : args.Value("--map-width");
        if (Status st = tiles::ParseRawShape(width, shape); !st) return UsageError(cmd, Shown(st));
        if (args.Has("--word")) {
            // A comma in the width means the user named the bytes per tile. "32,2" with --word
            // agrees and passes, while "32,1" with --word contradicts itself and is refused.
            // Looking for the comma tells a stated byte count from the default one.
            if (width.find(',') != std::string::npos && shape.bytes != 2)
                return UsageError(cmd, CliTr("cli", "--word и байт на тайл вместе не бывают"));
            shape.bytes = 2;
        }
        if (args.Has("--screen"))
            if (Status st = tiles::ParseRawScreen(args.Value("--screen"), shape); !st) return UsageError(cmd, Shown(st));
        if (!args.Has("--tileset"))
            return UsageError(cmd, CliTr("cli", "для сырой карты нужен --tileset: картинка тайлов, номера которых в карте"));
        if (args.Has("--tile-size")) {
            int size = 0;
            // The range alone is not enough because tiles are cut into 8 × 8 cells: 12 lies within
            // 8 to 64 but fails the remainder test, and 72 fails the range.
            if (!ParseInt(args.Value("--tile-size"), 8, 64, size) || size % 8 != 0)
                return UsageError(cmd, Fill(CliTr("cli", "--tile-size — сторона тайла в точках: 8, 16, 24… до 64, а не «%1»"),
                                            args.Value("--tile-size")));
            shape.tileSize = size;
        }
        for (const char* option : {"--layer", "--flatten", "--objects", "--each-band"})
            if (args.Has(option)) return UsageError(cmd, Fill(CliTr("cli", "%1 не бывает у сырой карты (--raw, --map-width)"), option));
    } else {
        // These options describe how raw tile numbers are laid out and drawn, so with any other
        // input they are refused instead of being silently ignored.
        for (const char* option : {"--tileset", "--tile-size", "--screen", "--word"})
            if (args.Has(option)) return UsageError(cmd, Fill(CliTr("cli", "%1 бывает только у сырой карты (--raw, --map-width)"), option));
    }
    // An ordinary picture or screen gets none of these options. A raw map keeps --rows and
    // --replace. The names are compared as string_view because == on two const char* would compare
    // addresses, not text.
    for (const char* option : {"--layer", "--flatten", "--rows", "--each-band", "--replace", "--objects"})
        if (args.Has(option) && !tiled && !(raw && (std::string_view(option) == "--rows" || std::string_view(option) == "--replace")))
            return UsageError(cmd, Fill(CliTr("cli", "%1 бывает только у карты Tiled (.tmx, .tmj, .json)"), option));
    if (args.Has("--layer") && args.Has("--flatten"))
        return UsageError(cmd, CliTr("cli", "--layer и --flatten вместе не бывают: один слой или все видимые"));
    if (args.Has("--rows") && args.Has("--each-band"))
        return UsageError(cmd, CliTr("cli", "--rows и --each-band вместе не бывают: одна полоса или все"));
    tmx::ReadOptions reading;
    reading.layer = args.Value("--layer");
    reading.flatten = args.Has("--flatten");
    // Giving --rows fixes the window at the height of one level, so --rows 10 asks for cell rows
    // 10 to 33. Without it the window stays at the defaults of ReadOptions.
    if (args.Has("--rows")) {
        int from = 0;
        if (!ParseInt(args.Value("--rows"), 0, int(tmx::kMaxSide), from))
            return UsageError(cmd, Fill(CliTr("cli", "--rows — номер строки знакомест карты от 0, а не «%1»"), args.Value("--rows")));
        reading.firstRow = from;
        reading.rows = Level::kRows;
    }
    if (args.Has("--each-band")) {
        if (args.Has("--replace")) return UsageError(cmd, CliTr("cli", "--replace и --each-band вместе не бывают"));
        return EachBand(args, picture, reading);
    }
    // These checks ensure that --replace ends up with the level output: --level must be present,
    // which makes level the default for --make, and any other value is refused. The later steps
    // rely on this to load the level and to write all three files.
    if (args.Has("--replace")) {
        if (!args.Has("--level")) return UsageError(cmd, CliTr("cli", "для --replace нужен --level: уровень, которым станет карта"));
        if (args.Has("--cell")) return UsageError(cmd, CliTr("cli", "--cell не бывает у --replace: карта становится уровнем целиком"));
        if (args.Has("--make") && args.Value("--make") != "level")
            return UsageError(cmd, CliTr("cli", "--replace меняет уровень: --make у него только level"));
    }
    if (args.Has("--objects") && !args.Has("--replace"))
        return UsageError(cmd, CliTr("cli", "--objects бывает только у --replace: объекты карты становятся объектами уровня, которым она становится"));
    if (args.Has("--objects") && args.projectFile.empty())
        return UsageError(cmd, CliTr("cli", "для --objects нужен --project: виды объектов и их свойства даёт проект"));
    // The map's objects become the level's when the project keeps objects.
    std::string objectsFile = args.Value("--objects");
    // An explicit --objects takes precedence. Otherwise a replacement uses the objects file named
    // in the project, with its path resolved against the project file. From here on a non-empty
    // objectsFile is the sign that objects are to be read and saved.
    if (objectsFile.empty() && args.Has("--replace") && !args.project.files[project::kObjectsFile].path.empty())
        objectsFile = project::Resolve(args.projectFile, args.project.files[project::kObjectsFile].path);
    reading.takeObjects = !objectsFile.empty();

    // The default follows the files given: with --level the import goes as far as level rows,
    // without it the import stops at ribbons.
    const std::string make = args.Value("--make", args.Has("--level") ? "level" : "ribbons");
    int cell = 0;
    if (args.Has("--cell") && !ParseInt(args.Value("--cell"), 0, 65535, cell))
        return UsageError(cmd, Fill(CliTr("cli", "--cell — номер клетки от 0 до 65535, а не «%1»"), args.Value("--cell")));
    ImportOptions options;
    if (make == "sprites") {
        options.output = ImportOutput::kSprites;
    } else if (make == "ribbons") {
        options.output = ImportOutput::kRibbons;
    } else if (make == "level") {
        options.output = ImportOutput::kLevel;
    } else {
        return UsageError(cmd, Fill(CliTr("cli", "--make — sprites, ribbons или level, а не «%1»"), make));
    }
    if (!args.Has("--sprites")) return UsageError(cmd, CliTr("cli", "нужен --sprites: файл набора спрайтов"));
    if (!args.Has("--set"))
        return UsageError(cmd, options.output == ImportOutput::kSprites
                                   ? CliTr("cli", "для --make sprites нужен --set: файл набора лент. Новые узоры ложатся только в "
                                                  "пустые спрайты, которых нет ни в одной ленте, а какие спрайты стоят в лентах, "
                                                  "без набора лент не узнать (набор при этом не меняется)")
                                   : Fill(CliTr("cli", "для --make %1 нужен --set: файл набора лент"), make));
    // This catches an explicit --make level without --level; the default value of --make cannot
    // lead here.
    if (options.output == ImportOutput::kLevel && !args.Has("--level"))
        return UsageError(cmd, CliTr("cli", "для --make level нужен --level: файл уровня"));
    // The column is set only when the option was given, because --cell 0 has a meaning of its own:
    // it puts the picture in front of each row, whereas leaving the option out puts it at the end.
    if (args.Has("--cell")) {
        if (options.output != ImportOutput::kLevel) return UsageError(cmd, CliTr("cli", "--cell бывает только у --make level"));
        options.column = std::size_t(cell);
    }

    const std::string spritesFile = args.Value("--sprites");
    const std::string setFile = args.Value("--set");
    const std::string levelFile = args.Value("--level");
    // The set is required even for sprites, but then it is only read, so its write flag depends on
    // the output. The level's flag below does the same: with --make ribbons a given --level file
    // is listed but not written.
    std::vector<FileRole> roles{{VT_MARK("cli", "КАРТИНКА"), picture, false},
                                {"--sprites", spritesFile, true},
                                {"--set", setFile, options.output != ImportOutput::kSprites}};
    if (args.Has("--level")) roles.push_back({"--level", levelFile, options.output == ImportOutput::kLevel});
    if (raw) roles.push_back({"--tileset", args.Value("--tileset"), false});
    if (!objectsFile.empty()) roles.push_back({"--objects", objectsFile, true});
    // A replacement can rewrite the project with the tile behaviours of the map, so the project
    // has to count as a written file before it is known whether the map brings any.
    if (tiled && args.Has("--replace") && !args.projectFile.empty())
        roles.push_back({"--project", args.projectFile, true});
    // This first check covers the files named by options and the project, and it comes before any
    // of the input is read. The Tiled branch checks again once it knows which further files the
    // map pulled in.
    if (int rc = CheckRoles(cmd, roles)) return rc;

    CellGrid grid;
    std::string note;
    std::vector<std::string> mapRead;
    // Only the Tiled branch fills these lists. For raw maps and pictures they stay empty, and the
    // replacement then gets no pairs dictated by tile properties.
    std::vector<std::int32_t> pairs;
    std::vector<tmx::MapObject> mapObjects;
    int templateObjects = 0;
    std::vector<std::pair<std::int32_t, std::string>> behaviours;
    if (tiled) {
        tmx::MapInfo info;
        if (Status st = tiles::CellsFromTmx(picture, reading, grid, info, &mapRead); !st)
            return Fail(kInput, Shown(st));
        // A Tiled map's tilesets and pictures are read too: none may be written.
        for (const std::string& read : mapRead) roles.push_back({VT_MARK("cli", "файл, который читает карта,"), read, false});
        if (int rc = CheckRoles(cmd, roles)) return rc;
        note = NoteWithHint(info);
        pairs = std::move(info.cellPairs);
        mapObjects = std::move(info.objects);
        templateObjects = info.templateObjects;
        behaviours = std::move(info.behaviours);
        // A level takes exactly 24 cell rows, so the import is refused before the documents are
        // loaded. The advice depends on the map: one of 60 rows is offered bands starting from 0
        // to 60 - 24 = 36, while one of 20 rows is told that --rows 0 pads it.
        if (options.output == ImportOutput::kLevel && grid.rows != Level::kRows)
            return Fail(kRefused,
                        info.cellRows > Level::kRows
                            ? Fill(CliTr("cli", "Карта высотой %1 строк знакомест, а в уровне их 24: выберите полосу "
                                                "--rows С (от 0 до %2) или все полосы --each-band ПАПКА"),
                                   std::to_string(info.cellRows), std::to_string(info.cellRows - Level::kRows))
                            : Fill(CliTr("cli", "Карта высотой %1 строк знакомест, а в уровне их 24: --rows 0 дополнит "
                                                "её снизу пустыми клетками"),
                                   std::to_string(info.cellRows)));
    } else if (raw) {
        tiles::RawInfo info;
        if (Status st = tiles::CellsFromRaw(picture, args.Value("--tileset"), shape, reading.firstRow, reading.rows, grid, info); !st)
            return Fail(kInput, Shown(st));
        // The upper limit is held at 0 for short maps: 16 rows would otherwise be reported as a
        // range from 0 to -8.
        if (options.output == ImportOutput::kLevel && grid.rows != Level::kRows)
            return Fail(kRefused, Fill(CliTr("cli", "Сырая карта высотой %1 строк знакомест, а в уровне их 24: выберите полосу --rows С (от 0 до %2)"),
                                       std::to_string(info.cellRows), std::to_string(std::max<long long>(0, info.cellRows - Level::kRows))));
    } else if (Status st = screen_import::CellsFromFile(picture, grid); !st) {
        return Fail(kInput, Shown(st));
    }
    // Without either option the source decides: sharing is off for a .scr screen and on for
    // everything else. This has to wait until the grid is read, since the grid knows whether it
    // came from a screen.
    options.shareInverse = args.Has("--inverse") || (!args.Has("--no-inverse") && !grid.fromScreen);

    // Sprites first: the ribbons are drawn from them when the set loads.
    // The set is read for every output: the sprites its ribbons use are not free.
    Document doc(args);
    if (Status st = LoadIfThere(&LoadSprites, doc, spritesFile); !st) return Fail(kInput, Shown(st));
    if (Status st = LoadIfThere(&LoadSet, doc, setFile); !st) return Fail(kInput, Shown(st));
    // The level is read only when it will be changed, so a damaged level file does not stop an
    // import that makes just sprites or ribbons.
    if (options.output == ImportOutput::kLevel)
        if (Status st = LoadIfThere(&LoadLevel, doc, levelFile); !st) return Fail(kInput, Shown(st));

    Level& level = *doc.level;
    ImportReport report;
    std::string replaced;
    // A replacement and an import exclude each other, and each fills its own report. The text in
    // replaced is left empty by an ordinary import, and the end of the function uses that to
    // choose which report to print.
    if (args.Has("--replace")) {
        tiles::ReplaceReport made;
        if (Status st = tiles::ReplaceLevel(level, grid, pairs, made); !st) return Fail(kRefused, Shown(st));
        replaced = Shown(tiles::ReplaceReportText(made));
    } else if (Status st = screen_import::Import(level, grid, options, report); !st) {
        return Fail(kRefused, Shown(st));
    }

    // The objects and the tile behaviours the map brings, before anything is written.
    std::vector<Text> notes;
    std::string objectsBytes, projectText;
    if (!objectsFile.empty()) {
        LevelObjects list;
        // The kinds of objects come from the project, which is why --objects demands --project.
        // The list starts empty, so the saved file holds what the map brings and not a merge with
        // the old objects.
        if (Status st = tiles::ObjectsFromMap(mapObjects, templateObjects, args.project.objectKinds, list, notes); !st)
            return Fail(kInput, Shown(st));
        objectsBytes = objects::SaveToBytes(args.project.objectKinds, list);
        notes.push_back(Text(VT_TEXT("cli", "Объектов уровня: %1 (в «%2»)"), list.objects.size(), objectsFile));
    }
    if (args.Has("--replace") && !behaviours.empty()) {
        std::map<std::uint16_t, std::uint8_t> read;
        if (Status st = tiles::BehavioursFromMap(behaviours, args.project.behaviourNames, read); !st)
            return Fail(kInput, Shown(st));
        // Tiles with no property keep what the project gives them.
        std::map<std::uint16_t, std::uint8_t> merged = args.project.tileBehaviours;
        // The map wins where both name a tile. If the project has 5 = 1 and 7 = 2 and the map says
        // 7 = 3, the result is 5 = 1 and 7 = 3.
        for (const auto& [tile, v] : read) merged[tile] = v;
        // Without a project there is nowhere to keep the behaviours, but the level itself can
        // still be made, so this is a note and not an error.
        if (args.projectFile.empty()) {
            notes.push_back(Text(VT_TEXT("cli", "Поведения тайлов из карты не сохранены: нужен --project")));
        } else if (merged != args.project.tileBehaviours) {
            std::string text;
            if (Status st = ReadFileBytes(args.projectFile, text, project::kMaxProjectBytes); !st)
                return Fail(kInput, Shown(st));
            // The new section is worked into the text of the file as it stands on disk, not into a
            // fresh dump of the parsed project, so that its other lines survive.
            projectText = tiles::WithTileBehaviours(text, args.project.behaviourNames, merged);
            project::Project check;
            // The edited text is parsed again and must give exactly the merged table. This catches
            // both text that no longer parses and text that parses to other values, before the
            // user's project is overwritten.
            if (Status st = project::Parse(projectText, check); !st || check.tileBehaviours != merged)
                return Fail(kOutput, Fill(CliTr("cli", "Поведения тайлов не вписываются в проект «%1»: %2"),
                                          args.projectFile,
                                          st ? CliTr("cli", "раздел, прочитанный заново, не совпадает с картой") : Shown(st)));
            // The count is that of the merged table, so it includes tiles the project already had
            // and not just those named by the map.
            notes.push_back(Text(VT_TEXT("cli", "Поведения тайлов из карты записаны в [tile behaviours] проекта: %1"),
                                 Text::Count(merged.size(), nouns::kTiles)));
        }
    }

    // Every file's bytes before any is written: a refusal leaves all three alone.
    std::vector<std::pair<std::string, std::string>> files{{spritesFile, doc.level->SaveSpritesToBytes()}};
    if (options.output != ImportOutput::kSprites) {
        std::string set;
        if (Status st = level.SaveSetToBytes(set); !st) return Fail(kOutput, setFile + ": " + Shown(st));
        files.emplace_back(setFile, std::move(set));
    }
    // With any other output the level file is not in the list, so it stays untouched even if
    // --level was given.
    if (options.output == ImportOutput::kLevel) files.emplace_back(levelFile, level.SaveToBytes());
    if (!objectsFile.empty()) files.emplace_back(objectsFile, std::move(objectsBytes));
    if (!projectText.empty()) files.emplace_back(args.projectFile, std::move(projectText));
    if (int failed = WriteInTurn(files); failed != kOk) return failed;
    // Notes and the report are printed after all the writes have succeeded, so standard output
    // does not announce an import that was not saved.
    if (!note.empty()) std::cout << note << '\n';
    for (const Text& t : notes) std::cout << Shown(t) << '\n';
    std::cout << (replaced.empty() ? Shown(screen_import::ReportText(report)) : replaced) << '\n';
    return kOk;
}

}  // namespace

// A const object at namespace scope has internal linkage by default, so extern is needed for other
// sources to reach this definition. It is also the way to Run and kHelp, which the unnamed
// namespace hides.
extern const Command kImportCommand{"import", VT_MARK("cli", "картинка или экран .scr целиком в спрайты, ленты и строки уровня"),
                                    kHelp, kOptions, Run};

}  // namespace cli
