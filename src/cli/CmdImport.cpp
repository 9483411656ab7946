// vantorel-cli import: a whole picture or Spectrum screen into the editor's
// files as sprites, ribbons and level rows, the same import the sprites and
// level windows make.

#include <iostream>

#include "cli/Cli.h"
#include "model/ScreenImport.h"
#include "model/TileTmx.h"
#include "platform/FileIO.h"

namespace cli {

namespace {

constexpr auto kOptions =
    WithDocumentFiles({{"--make", "", true}, {"--inverse", "", false}, {"--no-inverse", "", false}, {"--cell", "", true}});

constexpr std::string_view kHelp =
    "Использование: vantorel-cli import КАРТИНКА --sprites НАБОР_СПРАЙТОВ --set НАБОР_ЛЕНТ\n"
    "       [--level УРОВЕНЬ] [--make sprites|ribbons|level] [--inverse | --no-inverse]\n"
    "       [--cell X]\n"
    "\n"
    "Картинка (PNG и всё, что читает редактор) или экран Spectrum (.scr, 6912 байт,\n"
    "или 7040 с заголовком +3DOS) целиком становится спрайтами, лентами и строками\n"
    "уровня — так же, как «Импорт экрана…» в окнах редактора. Стороны картинки —\n"
    "целые знакоместа 8 × 8. Повторяющиеся знакоместа берут один спрайт, узор,\n"
    "уже стоящий в наборе, берётся оттуда, новые узоры ложатся в свободные спрайты\n"
    "(пустые и ни в одной ленте) с меньших номеров; спрайт 255 не выдаётся (игра\n"
    "примет его за конец ленты). Набор лент нужен всегда: только по нему видно,\n"
    "какие пустые спрайты стоят в лентах.\n"
    "Карта Tiled (.tmx) из тайлов 8 × 8 читается как картинка из своих тайлов\n"
    "(пустая клетка — чёрная); из нескольких слоёв берётся первый видимый.\n"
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
    "(не хватает свободных спрайтов или номеров лент, нет границы ленты у --cell).\n";

// A file that is not there yet starts empty, as a new document does.
Status LoadIfThere(Status (*load)(Document&, const std::string&), Document& doc, const std::string& fileName) {
    if (!FileExists(fileName)) return Status::Ok();
    return load(doc, fileName);
}

int Run(const Args& args) {
    constexpr std::string_view cmd = "import";
    if (args.positional.size() != 1) return UsageError(cmd, "нужен один аргумент: файл картинки или экрана");
    const std::string& picture = args.positional[0];
    if (args.Has("--inverse") && args.Has("--no-inverse"))
        return UsageError(cmd, "--inverse и --no-inverse вместе не бывают");

    const std::string make = args.Value("--make", args.Has("--level") ? "level" : "ribbons");
    int cell = 0;
    if (args.Has("--cell") && !ParseInt(args.Value("--cell"), 0, 65535, cell))
        return UsageError(cmd, "--cell — номер клетки от 0 до 65535, а не «" + args.Value("--cell") + "»");
    ImportOptions options;
    if (make == "sprites") {
        options.output = ImportOutput::kSprites;
    } else if (make == "ribbons") {
        options.output = ImportOutput::kRibbons;
    } else if (make == "level") {
        options.output = ImportOutput::kLevel;
    } else {
        return UsageError(cmd, "--make — sprites, ribbons или level, а не «" + make + "»");
    }
    if (!args.Has("--sprites")) return UsageError(cmd, "нужен --sprites: файл набора спрайтов");
    if (!args.Has("--set"))
        return UsageError(cmd, options.output == ImportOutput::kSprites
                                   ? "для --make sprites нужен --set: файл набора лент. Новые узоры ложатся только в "
                                     "пустые спрайты, которых нет ни в одной ленте, а какие спрайты стоят в лентах, "
                                     "без набора лент не узнать (набор при этом не меняется)"
                                   : "для --make " + make + " нужен --set: файл набора лент");
    if (options.output == ImportOutput::kLevel && !args.Has("--level"))
        return UsageError(cmd, "для --make level нужен --level: файл уровня");
    if (args.Has("--cell")) {
        if (options.output != ImportOutput::kLevel) return UsageError(cmd, "--cell бывает только у --make level");
        options.column = std::size_t(cell);
    }

    const std::string spritesFile = args.Value("--sprites");
    const std::string setFile = args.Value("--set");
    const std::string levelFile = args.Value("--level");
    std::vector<FileRole> roles{{"КАРТИНКА", picture, false},
                                {"--sprites", spritesFile, true},
                                {"--set", setFile, options.output != ImportOutput::kSprites}};
    if (args.Has("--level")) roles.push_back({"--level", levelFile, options.output == ImportOutput::kLevel});
    if (int rc = CheckRoles(cmd, roles)) return rc;

    CellGrid grid;
    std::string note;
    std::vector<std::string> mapRead;
    if (Status st = tiles::IsTiledMap(picture) ? tiles::CellsFromTmx(picture, grid, note, &mapRead)
                                               : screen_import::CellsFromFile(picture, grid);
        !st)
        return Fail(kInput, st.message());
    // A Tiled map's tilesets and pictures are read too: none may be written.
    if (!mapRead.empty()) {
        for (const std::string& read : mapRead) roles.push_back({"файл, который читает карта,", read, false});
        if (int rc = CheckRoles(cmd, roles)) return rc;
    }
    options.shareInverse = args.Has("--inverse") || (!args.Has("--no-inverse") && !grid.fromScreen);

    // Sprites first: the ribbons are drawn from them when the set loads.
    // The set is read for every output: the sprites its ribbons use are not free.
    Document doc(args);
    if (Status st = LoadIfThere(&LoadSprites, doc, spritesFile); !st) return Fail(kInput, st.message());
    if (Status st = LoadIfThere(&LoadSet, doc, setFile); !st) return Fail(kInput, st.message());
    if (options.output == ImportOutput::kLevel)
        if (Status st = LoadIfThere(&LoadLevel, doc, levelFile); !st) return Fail(kInput, st.message());

    Level& level = *doc.level;
    ImportReport report;
    if (Status st = screen_import::Import(level, grid, options, report); !st) return Fail(kRefused, st.message());

    // Every file's bytes before any is written: a refusal leaves all three alone.
    std::vector<std::pair<std::string, std::string>> files{{spritesFile, doc.level->SaveSpritesToBytes()}};
    if (options.output != ImportOutput::kSprites) {
        std::string set;
        if (Status st = level.SaveSetToBytes(set); !st) return Fail(kOutput, setFile + ": " + st.message());
        files.emplace_back(setFile, std::move(set));
    }
    if (options.output == ImportOutput::kLevel) files.emplace_back(levelFile, level.SaveToBytes());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (Status st = WriteFileAtomic(files[i].first, files[i].second); !st) {
            std::string written;
            for (std::size_t j = 0; j < i; ++j) written += (j ? ", " : "") + files[j].first;
            return Fail(kOutput, st.message() + (i == 0 ? std::string("; ничего не записано")
                                                        : "; уже записаны: " + written));
        }
    }
    if (!note.empty()) std::cout << note << '\n';
    std::cout << screen_import::ReportText(report) << '\n';
    return kOk;
}

}  // namespace

extern const Command kImportCommand{"import", "картинка или экран .scr целиком в спрайты, ленты и строки уровня",
                                    kHelp, kOptions, Run};

}  // namespace cli
