// vantorel-cli stats: the byte budget of the exports and what in the
// document would break the game, for a person or (--json) for a script.

#include <cstdio>
#include <filesystem>

#include "cli/Cli.h"
#include "cli/CliCatalogue.h"
#include "cli/TileStats.h"
#include "model/DocumentStats.h"
#include "model/GameSpriteExport.h"
#include "model/BudgetFigures.h"
#include "model/LevelObjects.h"
#include "model/DocumentParts.h"
#include "model/Level.h"
#include "model/Project.h"
#include "codec/Zx0.h"
#include "model/Purge.h"

namespace cli {

namespace {

// --purge carries the folder as its value; the other three are bare switches.
constexpr auto kOptions = WithDocumentFiles({{"--json", "", false}, {"--strict", "", false}, {"--purge", "", true},
                                             {"--budget", "", false}});

constexpr std::string_view kHelp = VT_MARK("cli",
    "Использование: vantorel-cli stats [--sprites НАБОР_СПРАЙТОВ] [--set НАБОР_ЛЕНТ]\n"
    "       [--level УРОВЕНЬ] [--gamesprites ИГРОВЫЕ_СПРАЙТЫ] [--json] [--strict]\n"
    "       [--purge ПАПКА]\n"
    "\n"
    "Сводка по документу: сколько байт занимают данные каждого экспорта; какие\n"
    "спрайты, ленты и блоки не используются (по номерам, с нуля); самая длинная\n"
    "лента; длина уровня в экранах; сколько байт сберегают (или стоят) пары «лента,\n"
    "длина повтора». Затем всё, что сломает игру: лента со спрайтом за концом экспорта\n"
    "спрайтов, уровень с лентой, которой нет, спрайт 255 в ленте и лента 255 в\n"
    "уровне (их не отличить от метки конца), экспорт больше 64 КБ.\n"
    "Нужен хотя бы один файл; сведения, которым нужны другие файлы, пропускаются.\n"
    "\n"
    "  --gamesprites ФАЙЛ  сколько байт займут игровые спрайты в каждой раскладке\n"
    "            export gamesprites: без маски, с маской, со сдвигами на 2, 4 и 8\n"
    "            положений, в столбцах SP1\n"
    "  --json    то же в JSON (UTF-8) для скрипта\n"
    "  --objects ФАЙЛ  сколько объектов на уровне и на самом полном экране и\n"
    "            сколько байт займёт export objects; виды и пределы на экран — из\n"
    "            --project (с проектом, где есть [objects] file, — и без --objects);\n"
    "            экран сверх предела назван, а с --strict код выхода 1\n"
    "  --budget  байты каждого экспорта, названного в --project (и сжатые, где\n"
    "            проект сжимает), против памяти из его раздела [budget]; код\n"
    "            выхода 1, когда их больше\n"
    "  --strict  выйти с кодом 1, если найдено хоть что-то, что сломает игру\n"
    "  --purge ПАПКА  записать в ПАПКУ под теми же именами копии файлов без\n"
    "            неиспользуемого: без лент, которых нет ни в уровне, ни в блоках\n"
    "            (номера остальных сдвигаются, как при удалении), и с пустыми\n"
    "            спрайтами на месте тех, которых нет ни в одной ленте; нужны\n"
    "            --set и --level\n"
    "\n"
    "Коды выхода: 0 — готово, 1 — найдены ошибки (--strict), 2 — ошибка\n"
    "в командной строке, 3 — входной файл не читается, 4 — не пишется вывод.\n");

// Numbers must come in ascending order for the runs to be found. For 1, 2, 3, 5, 6, 9 the result
// is "1-3, 5, 6, 9"; an empty list gives a word instead of an empty string, so the report line
// never ends after its colon.
std::string List(const std::vector<int>& numbers) {
    if (numbers.empty()) return CliTr("cli", "нет");
    std::string out;
    // Runs as "a-b" so that 200 unused sprites stay one readable line.
    for (std::size_t i = 0; i < numbers.size();) {
        // After the inner loop j is the index of the last number in the run that starts at i; for
        // a lone number it stays equal to i.
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(numbers[i]);
        // A run of two is written with a comma, since "5-6" would be no shorter to read than "5,
        // 6"; the dash starts at three.
        if (j > i) out += (j == i + 1 ? ", " : "-") + std::to_string(numbers[j]);
        // Going on after the run's end means that no number is written twice.
        i = j + 1;
    }
    return out;
}

// Unlike List, this writes every number out, so a script need not take ranges apart. An empty list
// gives "[]".
std::string JsonList(const std::vector<int>& numbers) {
    std::string out = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) out += (i ? ", " : "") + std::to_string(numbers[i]);
    return out + "]";
}

// "5 байт" in the tool's language.
std::string Counted(unsigned long long n, const CountedNoun& noun) { return Shown(::Text::Count(n, noun)); }

// The text starts with a semicolon because it is joined to the end of an export's line. A
// compressed size of 0 stands for data that could not be compressed and is shown in words, not as
// 0 bytes.
std::string SizesText(std::size_t text, std::size_t zx0) {
    return Fill(CliTr("cli", "; текст DEFB %1, в ZX0 %2"), Counted(text, nouns::kBytes),
                zx0 ? Counted(zx0, nouns::kBytes) : CliTr("cli", "не сжимается"));
}

// Rows of ribbons that seldom repeat cost more as pairs than they save.
std::string PairsText(std::size_t unpacked, std::size_t packed) {
    // The sizes are unsigned, so they are compared first and the smaller is taken from the larger.
    // With 100 bytes unpacked and 120 as pairs, the second line reports 20 more; equal sizes fall
    // through to the last message.
    if (packed < unpacked) return Fill(CliTr("cli", "пары сберегают %1"), Counted(unpacked - packed, nouns::kBytes));
    if (packed > unpacked) return Fill(CliTr("cli", "пары стоят на %1 больше"), Counted(packed - unpacked, nouns::kBytes));
    return CliTr("cli", "пары ничего не сберегают");
}

// The human-readable report. Inside this namespace the function hides the global type of the same
// name, which is why that type is written ::Text here and in Counted. Lines about one file depend
// on that file's flag, and lines that compare two files need both flags.
std::string Text(const DocumentStats& s) {
    std::string t;
    auto line = [&](const std::string& l) { t += l + "\n"; };
    if (s.hasSprites) {
        line(Fill(CliTr("cli", "Экспорт спрайтов: %1 (%2)"), Counted(s.spriteBytes, nouns::kBytes),
                  Counted(s.spritesExported, nouns::kSprites)) +
             SizesText(s.spriteTextBytes, s.spriteZx0Bytes));
    }
    if (s.hasSet) {
        line(Fill(CliTr("cli", "Экспорт лент: %1 (%2)"), Counted(s.ribbonBytes, nouns::kBytes),
                  Counted(s.ribbonCount, nouns::kRibbons)) +
             SizesText(s.ribbonTextBytes, s.ribbonZx0Bytes));
    }
    if (s.hasLevel) {
        // The size without pairs is given next to the real one so that the saving or loss from
        // PairsText can be checked at a glance.
        line(Fill(CliTr("cli", "Экспорт уровня: %1; без пар было бы %2, %3"), Counted(s.levelBytes, nouns::kBytes),
                  std::to_string(s.levelUnpackedBytes), PairsText(s.levelUnpackedBytes, s.levelBytes)) +
             SizesText(s.levelTextBytes, s.levelZx0Bytes));
    }
    // Whether a sprite is used can be told only from the ribbons, so without a set this line is
    // left out instead of calling every sprite unused.
    if (s.hasSprites && s.hasSet) line(Fill(CliTr("cli", "Спрайты, которых нет ни в одной ленте: %1"), List(s.spritesUnused)));
    if (s.hasSet) {
        // A negative index means that there is no longest ribbon; the line is then dropped, where
        // Json writes null.
        if (s.longestRibbon >= 0)
            line(Fill(CliTr("cli", "Самая длинная лента: %1 (%2)"), std::to_string(s.longestRibbon),
                      Counted(s.longestRibbonLength, nouns::kSprites)));
        line(Fill(CliTr("cli", "Блоков: %1; пустые: %2"), std::to_string(s.blockCount), List(s.blocksEmpty)));
    }
    if (s.hasSet && s.hasLevel) {
        line(Fill(CliTr("cli", "Ленты, которых нет в уровне: %1"), List(s.ribbonsUnused)));
        line(Fill(CliTr("cli", "Блоки, ни одной ленты которых нет в уровне: %1"), List(s.blocksUnused)));
        line(Fill(CliTr("cli", "Длина уровня: %1, экранов: %2"), Counted(s.levelCells, nouns::kColumns),
                  std::to_string(s.levelScreens)));
    }
    // The good news is stated as well, so silence is never the sign of a sound document.
    if (s.problems.empty()) {
        line(CliTr("cli", "Ошибок, которые сломают игру, не найдено."));
    } else {
        line(CliTr("cli", "Сломает игру:"));
        for (const ::Text& p : s.problems) line("  " + Shown(p));
    }
    return t;
}

// The same figures as an object built by hand. Two things about its shape matter to others: it
// must begin with exactly "{\n", which Run cuts off to put more fields in front, and it must end
// with "problems", which is written whatever was loaded.
std::string Json(const DocumentStats& s) {
    std::string j = "{\n";
    // Every field ends with a comma. That is valid JSON only because "problems" follows them all,
    // so a new field has to be added before it.
    auto field = [&](const char* name, const std::string& value) {
        j += std::string("  ") + JsonText(name) + ": " + value + ",\n";
    };
    if (s.hasSprites) {
        field("sprite_bytes", std::to_string(s.spriteBytes));
        field("sprites_exported", std::to_string(s.spritesExported));
        field("sprite_text_bytes", std::to_string(s.spriteTextBytes));
        field("sprite_zx0_bytes", std::to_string(s.spriteZx0Bytes));
    }
    if (s.hasSet) {
        field("ribbon_bytes", std::to_string(s.ribbonBytes));
        field("ribbons", std::to_string(s.ribbonCount));
        field("ribbon_text_bytes", std::to_string(s.ribbonTextBytes));
        field("ribbon_zx0_bytes", std::to_string(s.ribbonZx0Bytes));
        field("blocks", std::to_string(s.blockCount));
        field("blocks_empty", JsonList(s.blocksEmpty));
        // null keeps a missing ribbon apart from ribbon 0, which is a real number.
        field("longest_ribbon", s.longestRibbon < 0 ? "null" : std::to_string(s.longestRibbon));
        field("longest_ribbon_length", std::to_string(s.longestRibbonLength));
    }
    if (s.hasLevel) {
        field("level_bytes", std::to_string(s.levelBytes));
        field("level_elements", std::to_string(s.levelElements));
        field("level_text_bytes", std::to_string(s.levelTextBytes));
        field("level_zx0_bytes", std::to_string(s.levelZx0Bytes));
        field("level_unpacked_bytes", std::to_string(s.levelUnpackedBytes));
        // Both sizes are made signed before the subtraction, since pairs may cost more than they
        // save: 100 unpacked and 120 packed must give -20, where unsigned arithmetic would wrap to
        // a huge number.
        field("level_pairs_save", std::to_string((long long)s.levelUnpackedBytes - (long long)s.levelBytes));
    }
    // Fields that need a file not given are absent, not zero or empty, so a script can tell "not
    // known" from "none".
    if (s.hasSprites && s.hasSet) field("sprites_unused", JsonList(s.spritesUnused));
    if (s.hasSet && s.hasLevel) {
        field("ribbons_unused", JsonList(s.ribbonsUnused));
        field("blocks_unused", JsonList(s.blocksUnused));
        field("level_cells", std::to_string(s.levelCells));
        field("level_screens", std::to_string(s.levelScreens));
    }
    j += "  \"problems\": [";
    // The separator goes before each item, so no comma is left after the last one.
    for (std::size_t i = 0; i < s.problems.size(); ++i) j += (i ? ",\n    " : "\n    ") + JsonText(Shown(s.problems[i]));
    // An empty list closes on the same line as its opening bracket; a filled one closes on a line
    // of its own.
    j += s.problems.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return j;
}

// The purged copies: the given files' names in `folder`.
int Purge(Document& doc, const Args& args, const std::string& folder, std::string& report) {
    // Receives what was taken out, for the counts in the closing message.
    UnusedParts done;
    // This changes the document in memory, and the copies are then saved from it. Run has computed
    // the statistics before the call, so they still describe the document as it was given.
    if (Status st = PurgeUnused(*doc.level, &done); !st) return Fail(kRefused, Shown(st));
    // The path ends in a made-up file name, so that the purge folder itself counts among the
    // folders leading to it.
    if (Status st = MakeOutputFolders(folder + "/-"); !st) return Fail(kOutput, Shown(st));
    // Only the file name is kept from the given path: with the folder "out", "data/forest.set"
    // becomes "out/forest.set". Run builds the same paths for its role check, so the two must be
    // changed together.
    const auto out = [&](std::string_view option) {
        return folder + "/" + std::filesystem::path(args.Value(option)).filename().string();
    };
    // Saving the set is the one save here that reports failure, and it is done before the first
    // write.
    std::string set;
    if (Status st = doc.level->SaveSetToBytes(set); !st) return Fail(kOutput, Shown(st));
    // All the bytes are made before any of them is written, so a document that cannot be saved
    // leaves no copies behind. Sprites are saved only when they were given, as --purge does not
    // require them.
    struct {
        std::string_view option;
        std::string bytes;
    } const files[] = {
        {"--sprites", args.Has("--sprites") ? doc.level->SaveSpritesToBytes() : std::string()},
        {"--set", set},
        {"--level", doc.level->SaveToBytes()},
    };
    for (const auto& f : files)
        if (args.Has(f.option))
            if (Status st = WriteOutput(out(f.option), f.bytes); !st) return Fail(kOutput, Shown(st));
    // In JSON the report is already a closed object, and a line of prose after it would make it
    // unreadable to a script.
    if (!args.Has("--json"))
        report += Fill(CliTr("cli", "Убрано: %1, %2; копии файлов в «%3»"), Counted(done.ribbons.size(), nouns::kRibbons),
                       Counted(done.sprites.size(), nouns::kSprites), folder) +
                  "\n";
    return kOk;
}

// The objects' part of the report: their count, the fullest screen, the
// export's bytes, and the first screen over a limit (`over`).
int ObjectFigures(const Args& args, bool json, std::string& figures, bool& over) {
    // A file named on the command line wins; otherwise the project's own path is used, resolved
    // against the project file. Run calls this only when one of the two exists and a project is
    // given.
    const std::string file = args.Has("--objects")
                                 ? args.Value("--objects")
                                 : project::Resolve(args.projectFile, args.project.files[project::kObjectsFile].path);
    const ObjectKinds& kinds = args.project.objectKinds;
    LevelObjects list;
    if (Status st = objects::LoadFromFile(file, kinds, list); !st) return Fail(kInput, Shown(st));
    // The number of screens is worked out once and handed to the grouping, the export and the
    // limit check, so that all three speak of the same screens.
    const std::size_t screens = objects::ScreensHeld(list);
    // Only a strictly larger count replaces the record, so the first of several equally full
    // screens is named: counts of 2, 5, 5 give screen 1 with 5. With no objects both stay 0.
    std::size_t fullest = 0, fullestScreen = 0;
    const auto by = objects::ByScreen(list, screens);
    for (std::size_t s = 0; s < by.size(); ++s)
        if (by[s].size() > fullest) fullest = by[s].size(), fullestScreen = s;
    std::string bytes;
    std::vector<std::size_t> ends;
    // An export that fails does not end the command. Its size becomes null in JSON, and in the
    // text the reason takes the place of the byte count.
    const Status exported = objects::Export(kinds, list, {args.project.objectsInCells, screens}, bytes, ends);
    // The status is kept because it carries the message about the screen over its limit; over only
    // tells the caller that there is one.
    const Status limits = objects::CheckLimits(kinds, list, screens);
    over = !limits.ok();
    if (json) {
        // "over_limit" holds either the message or null, so a script can test this one field.
        figures = "{\"objects\": " + std::to_string(list.objects.size()) + ", \"screens\": " + std::to_string(screens) +
                  ", \"fullest_screen\": " + std::to_string(fullestScreen) + ", \"fullest_count\": " +
                  std::to_string(fullest) + ", \"export_bytes\": " + (exported ? std::to_string(bytes.size()) : "null") +
                  ", \"over_limit\": " + (over ? JsonText(Shown(limits)) : std::string("null")) + "}";
        return kOk;
    }
    figures = Fill(CliTr("cli", "Объекты: %1 на %2 экранах, больше всего на экране %3: %4; export objects — %5"),
                   std::to_string(list.objects.size()), std::to_string(screens), std::to_string(fullestScreen),
                   std::to_string(fullest), exported ? Counted(bytes.size(), nouns::kBytes) : Shown(exported)) +
              "\n";
    if (over) figures += Fill(CliTr("cli", "Сверх предела: %1"), Shown(limits)) + "\n";
    return kOk;
}

// The budget's part of the report: each export the project names, its
// bytes as they go into the game (compressed where the project compresses),
// and what is left of the project's memory. `over` when nothing is left.
std::string BudgetFigures(const Args& args, const Level& level, bool json, bool& over) {
    const project::Project& p = args.project;
    // The editor shows the same figures, from the same function.
    LevelObjects list;
    // The tests run from left to right, so the file is loaded only when the project has an objects
    // export and names a file for it. If any test or the load fails, the exports are measured with
    // a null list.
    const bool haveObjects =
        p.objectsExport.present && !p.files[project::kObjectsFile].path.empty() &&
        objects::LoadFromFile(project::Resolve(args.projectFile, p.files[project::kObjectsFile].path), p.objectKinds, list).ok();
    const budget::Figures figures =
        budget::Measurer().Measure(budget::Exports(p, level, haveObjects ? &list : nullptr), p.budgetBytes);
    std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> rows;  // name, plain, in the game
    for (const budget::Row& r : figures.rows) rows.push_back({r.name, {r.plain, r.inGame}});
    const std::size_t total = figures.used;
    over = figures.Over();
    // Signed, because the exports may need more than there is: a memory of 1000 bytes with 1200
    // used gives -200.
    const long long left = (long long)p.budgetBytes - (long long)total;
    if (json) {
        std::string j = "{\"memory\": " + std::to_string(p.budgetBytes) + ", \"used\": " + std::to_string(total) +
                        ", \"left\": " + std::to_string(left) + ", \"exports\": {";
        for (std::size_t i = 0; i < rows.size(); ++i)
            j += (i ? ", " : "") + JsonText(rows[i].first) + ": {\"plain\": " + std::to_string(rows[i].second.first) +
                 ", \"in_game\": " + std::to_string(rows[i].second.second) + "}";
        return j + "}}";
    }
    // An exact fit takes the first form, with 0 bytes left. In the second form left is negative,
    // so it is negated before the cast to an unsigned size.
    std::string t = left >= 0 ? Fill(CliTr("cli", "Бюджет: %1 из %2, осталось %3"), Counted(total, nouns::kBytes),
                                     Counted(p.budgetBytes, nouns::kBytes), Counted(std::size_t(left), nouns::kBytes))
                              : Fill(CliTr("cli", "Бюджет: %1 из %2, больше на %3"), Counted(total, nouns::kBytes),
                                     Counted(p.budgetBytes, nouns::kBytes), Counted(std::size_t(-left), nouns::kBytes));
    t += "\n";
    for (const auto& [name, b] : rows) {
        t += "  " + name + ": " + Counted(b.first, nouns::kBytes);
        // The second size is shown only where it differs from the plain one; JSON gives both in
        // every case.
        if (b.second != b.first) t += Fill(CliTr("cli", ", сжато %1"), Counted(b.second, nouns::kBytes));
        t += "\n";
    }
    return t;
}

// The game sprites' part of the report: every layout's bytes.
std::string GameSpriteFigures(const GameSpriteList& list, bool json) {
    // The three preshifted entries belong, in index order, to 2, 4 and 8 shift positions. In JSON
    // the result is a bare object, and Run gives it its field name.
    const gamesprites::LayoutBytes b = gamesprites::Sizes(list);
    std::size_t frames = 0;
    for (const GameSprite& s : list.sprites) frames += s.frames.size();
    if (json) {
        return "{\"sprites\": " + std::to_string(list.sprites.size()) + ", \"frames\": " + std::to_string(frames) +
               ", \"plain_bytes\": " + std::to_string(b.plain) + ", \"masked_bytes\": " + std::to_string(b.masked) +
               ", \"shifted2_bytes\": " + std::to_string(b.preshifted[0]) + ", \"shifted4_bytes\": " +
               std::to_string(b.preshifted[1]) + ", \"shifted8_bytes\": " + std::to_string(b.preshifted[2]) +
               ", \"sp1_bytes\": " + std::to_string(b.sp1) + "}";
    }
    return Fill(CliTr("cli", "Игровые спрайты: %1, кадров %2; без маски %3, с маской %4, со сдвигами на 2, 4 и 8 "
                             "положений %5, %6 и %7, в столбцах SP1 %8"),
                std::to_string(list.sprites.size()), std::to_string(frames), Counted(b.plain, nouns::kBytes),
                Counted(b.masked, nouns::kBytes), std::to_string(b.preshifted[0]), std::to_string(b.preshifted[1]),
                Counted(b.preshifted[2], nouns::kBytes), Counted(b.sp1, nouns::kBytes)) +
           "\n";
}

// The parts of the report are gathered in separate strings and joined at the end. Game sprites and
// objects may be reported without a document, so each has its own early way out before the
// document files are demanded.
int Run(const Args& args) {
    constexpr std::string_view cmd = "stats";
    if (!args.positional.empty())
        return UsageError(cmd, Fill(CliTr("cli", "лишний аргумент «%1»: файлы даются через --sprites, --set, --level"),
                                    args.positional[0]));
    const bool json = args.Has("--json");
    // The game sprites' figures, alone or first: in JSON one more field of
    // the document's object.
    std::string figures;
    // An empty string afterwards means that no game sprites were asked for; the joining step at
    // the end relies on that.
    if (args.Has("--gamesprites")) {
        GameSpriteList list;
        if (Status st = gamesprites::LoadFromFile(args.Value("--gamesprites"), list); !st)
            return Fail(kInput, Shown(st));
        figures = GameSpriteFigures(list, json);
        if (!args.Has("--sprites") && !args.Has("--set") && !args.Has("--level")) {
            // This needs its own check because the early return below would skip the general one
            // for --purge.
            if (args.Has("--purge")) return UsageError(cmd, CliTr("cli", "для --purge нужны --set и --level: что не используется, видно по ним"));
            const std::string report = json ? "{\n  \"game_sprites\": " + figures + "\n}\n" : figures;
            if (Status st = WriteOutput("-", report); !st) return Fail(kOutput, Shown(st));
            return kOk;
        }
    }
    // A project without a memory size has a budget of 0, which is refused here, as there would be
    // nothing to measure against.
    if (args.Has("--budget") && (args.projectFile.empty() || !args.project.budgetBytes))
        return UsageError(cmd, CliTr("cli", "для --budget нужен --project с разделом [budget]: memory = БАЙТЫ или target = 48k"));
    std::string objectFigures;
    bool objectsOver = false;
    // A project that names an objects file turns this part on by itself, without --objects.
    if (args.Has("--objects") || !args.project.files[project::kObjectsFile].path.empty()) {
        // Without a project there are no kinds or limits to read the objects by, so the check
        // comes before ObjectFigures uses them.
        if (args.projectFile.empty())
            return UsageError(cmd, CliTr("cli", "для --objects нужен --project: виды объектов и их пределы названы в проекте"));
        // ObjectFigures has already shown its error, and its result is the exit code.
        if (int code = ObjectFigures(args, json, objectFigures, objectsOver); code != kOk) return code;
        if (!args.Has("--sprites") && !args.Has("--set") && !args.Has("--level") && figures.empty()) {
            const std::string report = json ? "{\n  \"objects\": " + objectFigures + "\n}\n" : objectFigures;
            if (Status st = WriteOutput("-", report); !st) return Fail(kOutput, Shown(st));
            // An overfull screen changes the exit code only with --strict; otherwise it is just
            // reported.
            return args.Has("--strict") && objectsOver ? kDiffers : kOk;
        }
    }
    const bool sprites = args.Has("--sprites"), set = args.Has("--set"), lvl = args.Has("--level");
    if (!sprites && !set && !lvl) return UsageError(cmd, CliTr("cli", "нужен хотя бы один файл: --sprites, --set или --level"));
    const bool purge = args.Has("--purge");
    if (purge && !(set && lvl)) return UsageError(cmd, CliTr("cli", "для --purge нужны --set и --level: что не используется, видно по ним"));
    if (purge) {
        // Each given file is listed twice, as something read and as the copy to be written. That
        // lets CheckRoles compare them before anything is touched: with --set a/x.set --purge a,
        // the input and its copy are the same path.
        std::vector<FileRole> roles;
        for (std::string_view option : {"--sprites", "--set", "--level"})
            if (args.Has(option)) {
                roles.push_back({option, args.Value(option), false});
                roles.push_back({"--purge", args.Value("--purge") + "/" +
                                                std::filesystem::path(args.Value(option)).filename().string(),
                                 true});
            }
        if (int code = CheckRoles(cmd, roles); code != kOk) return code;
    }
    Document doc(args);
    if (Status st = LoadGiven(doc, args); !st) return Fail(kInput, Shown(st));
    // Has to come before Purge, which removes the very parts that are counted here as unused.
    const DocumentStats stats = ComputeStats(*doc.level, sprites, set, lvl);
    std::string report = json ? Json(stats) : Text(stats);
    // The tile figures need both ribbons and level. They too are taken before the purge, and are
    // added while the report is still just the document's own.
    if (set && lvl) AddTileFigures(report, *doc.level, json);
    // Purge may add its closing line to the report, so the report is passed by reference and
    // written only later.
    if (purge)
        if (int code = Purge(doc, args, args.Value("--purge"), report); code != kOk) return code;
    bool budgetOver = false;
    // Measured after the purge, so with --purge the budget is that of the reduced document, while
    // the statistics above describe the one that was given.
    if (args.Has("--budget")) {
        const std::string b = BudgetFigures(args, *doc.level, json, budgetOver);
        // In JSON the first two characters, "{\n", are cut off and a new opening with one more
        // field is put in their place. The comma after the new field is always right, because at
        // least "problems" follows it. In the text the budget goes to the end.
        report = json ? "{\n  \"budget\": " + b + ",\n" + report.substr(2) : report + b;
    }
    // Each part is put in front of what is there, so the order of these steps sets the order of
    // the output: game sprites, objects, then the document, with the budget before the document's
    // fields in JSON and last in the text.
    if (!objectFigures.empty())
        report = json ? "{\n  \"objects\": " + objectFigures + ",\n" + report.substr(2) : objectFigures + report;
    if (!figures.empty()) report = json ? "{\n  \"game_sprites\": " + figures + ",\n" + report.substr(2) : figures + report;
    // The report is written before the exit code is chosen, so a run that ends with kDiffers still
    // shows why.
    if (Status st = WriteOutput("-", report); !st)
        return Fail(kOutput, Shown(st));
    // Going over the budget gives kDiffers even without --strict, since --budget itself asks for
    // that verdict.
    if (budgetOver) return kDiffers;
    // Problems in the document and overfull screens count only with --strict. A ribbon with a
    // missing sprite thus gives kOk in a plain run and kDiffers in a strict one.
    return args.Has("--strict") && (!stats.problems.empty() || objectsOver) ? kDiffers : kOk;
}

}  // namespace

extern const Command kStatsCommand{"stats", VT_MARK("cli", "сколько байт занимают экспорты и что сломает игру"), kHelp, kOptions, Run};

}  // namespace cli
