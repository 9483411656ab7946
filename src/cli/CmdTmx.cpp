// vantorel-cli export tmx: the level as a Tiled map with its tileset.

#include "cli/Cli.h"
#include "cli/CliCatalogue.h"
#include "model/LevelObjects.h"
#include "model/Project.h"
#include "model/TileTmx.h"
#include "platform/FileIO.h"

namespace cli {

namespace {

constexpr auto kOptions = WithDocumentFiles({kOutputOption});

constexpr std::string_view kHelp = VT_MARK("cli",
    "Использование: vantorel-cli export tmx УРОВЕНЬ --sprites НАБОР_СПРАЙТОВ --set НАБОР_ЛЕНТ\n"
    "       -o КАРТА.tmx\n"
    "       vantorel-cli export tmx --project ПРОЕКТ -o КАРТА.tmx\n"
    "\n"
    "Карта для Tiled: КАРТА.tmx (один слой CSV тайлов 8 × 8, 24 строки, ширина —\n"
    "самая длинная строка уровня), рядом набор тайлов КАРТА.tsx и его картинка\n"
    "КАРТА.png. Тайлы — те же, что у export tiles (тайл 0 — пустая клетка), в\n"
    "цветах окна уровня; у каждого свойства sprite (номер спрайта) и attribute.\n"
    "Каждый файл пишется целиком или не пишется вовсе; карта — последней.\n"
    "vantorel-cli render level --plain рисует ту же картинку, что Tiled по карте.\n"
    "С --project, где есть [objects] (или с --objects ФАЙЛ), объекты уровня — слой\n"
    "объектов «objects» после слоя тайлов: точки, вид — type, свойства с типами\n"
    "Tiled (int, bool, string; выбор — строкой, точка — двумя int ИМЯ.x и ИМЯ.y).\n"
    "Поведения тайлов проекта ([tile behaviours]) — свойство тайла behaviour (int).\n"
    "КАРТА.tmj (или .json) — карта в формате JSON Tiled, набор тайлов — КАРТА.tsj.\n"
    "\n"
    "Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — файл не читается,\n"
    "4 — карта не записывается.\n");

int Run(const Args& args) {
    constexpr std::string_view cmd = "export tmx";
    const std::string level = TileExportLevel(args);
    if (level.empty()) return UsageError(cmd, CliTr("cli", "нужен один аргумент: файл уровня (или --level, или --project)"));
    // With --project alone these can still be present: main calls ApplyProject before Run, and the
    // usage text allows a project in place of both options.
    if (!args.Has("--sprites") || !args.Has("--set"))
        return UsageError(cmd, CliTr("cli", "нужны --sprites и --set: тайлы рисуются из спрайтов лент уровня"));
    const std::string output = args.Value("--output");
    // A dash, which stands for standard output elsewhere in the tool, is refused here because the
    // names of the two neighbouring files are derived from the map's path.
    if (output.empty() || output == "-") return UsageError(cmd, CliTr("cli", "нужен -o КАРТА.tmx: рядом с ней пишутся .tsx и .png"));
    // The tileset and its picture are written beside the map, under its name.
    tiles::TmxFiles files;
    if (Status st = tiles::TmxFilesFor(output, files); !st) return UsageError(cmd, Shown(st));
    std::vector<FileRole> roles = TileExportRoles(args, {output});
    // The user names only the map, so the two derived paths are added by hand; otherwise
    // CheckRoles would not see them. Both carry "-o", the option they come from.
    roles.push_back({VT_MARK("cli", "набор тайлов рядом с -o"), files.tileset, true, "-o"});
    roles.push_back({VT_MARK("cli", "картинка набора тайлов рядом с -o"), files.picture, true, "-o"});
    // The objects: --objects, or the file the project names for them.
    std::string objectsFile = args.Value("--objects");
    if (args.Has("--objects") && args.projectFile.empty())
        return UsageError(cmd, CliTr("cli", "для --objects нужен --project: виды объектов и их свойства даёт проект"));
    // An --objects path given on the command line wins, and the project's own entry is used only
    // when that value is empty. Resolve gets the project file's path along with the entry.
    if (objectsFile.empty() && !args.project.files[project::kObjectsFile].path.empty())
        objectsFile = project::Resolve(args.projectFile, args.project.files[project::kObjectsFile].path);
    if (!objectsFile.empty()) roles.push_back({"--objects", objectsFile, false});
    // Runs once every path is in the list and before the first file is read or written, so a bad
    // combination stops the command with nothing touched. A nonzero result is already the exit
    // code.
    if (int rc = CheckRoles(cmd, roles)) return rc;
    Document doc(args);
    // The level is left out here because the next step loads it from the path TileExportLevel
    // chose.
    if (Status st = LoadGiven(doc, args, {.level = false}); !st) return Fail(kInput, Shown(st));
    if (Status st = LoadLevel(doc, level); !st) return Fail(kInput, Shown(st));
    LevelObjects objects;
    tiles::TmxExtra extra;
    if (!objectsFile.empty()) {
        // A project's objects file not made yet holds no objects.
        if (args.Has("--objects") || FileExists(objectsFile))
            if (Status st = objects::LoadFromFile(objectsFile, args.project.objectKinds, objects); !st)
                return Fail(kInput, Shown(st));
        // TmxExtra keeps pointers, not copies, so objects and args must outlive the ExportTmx
        // call. They are set even when the objects file was skipped, so the exporter then gets an
        // empty list.
        extra.kinds = &args.project.objectKinds;
        extra.objects = &objects;
    }
    if (!args.project.tileBehaviours.empty()) extra.behaviours = &args.project.tileBehaviours;
    // Failures from here on exit with kOutput, whereas the loads above exit with kInput.
    if (Status st = tiles::ExportTmx(*doc.level, output, extra); !st) return Fail(kOutput, Shown(st));
    return kOk;
}

}  // namespace

// A const object at namespace scope has internal linkage by default; extern lets the table in
// Commands.cpp refer to this one.
extern const Command kExportTmxCommand{"export tmx", VT_MARK("cli", "карта Tiled (TMX) с набором тайлов TSX и картинкой PNG"), kHelp,
                                       kOptions, Run};

}  // namespace cli
