// vantorel-cli preview: the level on a Spectrum. A 48K snapshot, or a tape
// with a BASIC loader, that runs our viewer with the document's data.

#include "cli/Cli.h"
#include "cli/CliCatalogue.h"
#include "spectrum/SpectrumFiles.h"
#include "spectrum/Viewer.h"

namespace cli {

namespace {

// The last field of an entry tells whether the option takes a value: --cell does, and is read
// below with Value.
constexpr auto kOptions = WithDocumentFiles({kOutputOption, {"--cell", "", true}});

constexpr std::string_view kHelp = VT_MARK("cli",
    "Использование: vantorel-cli preview [--sprites НАБОР_СПРАЙТОВ] [--set НАБОР_ЛЕНТ] --level УРОВЕНЬ\n"
    "       [--cell X] -o ВЫХОД.sna|ВЫХОД.z80|ВЫХОД.tap\n"
    "\n"
    "Уровень на Спектруме 48K: снимок (.sna или .z80) или лента (.tap: загрузчик\n"
    "на Бейсике, который загружает и запускает программу просмотра). Программа\n"
    "показывает 32 клетки уровня так же, как команда scr; клавиши O и P сдвигают\n"
    "экран на клетку влево и вправо (удержанная клавиша повторяется).\n"
    "Данные документа идут теми же байтами, что и экспорт кода. Документ, который\n"
    "не помещается в 48K рядом с программой, не записывается: сообщение говорит,\n"
    "на сколько байтов он больше.\n"
    "\n"
    "  -o, --output ФАЙЛ  снимок или лента; вид — по расширению\n"
    "  --cell X    первая клетка экрана, с нуля, до 65535 (по умолчанию 0)\n"
    "\n"
    "Коды выхода: 0 — готово, 2 — ошибка в командной строке, 3 — входной файл\n"
    "не читается, 4 — файл не записывается, 5 — документ не помещается в 48K.\n");

// Everything that can be judged from the command line alone is checked before a file is opened, so
// a mistyped option ends with a usage error without any reading or writing.
int Run(const Args& args) {
    constexpr std::string_view cmd = "preview";
    if (!args.positional.empty()) return UsageError(cmd, Fill(CliTr("cli", "лишний аргумент «%1»"), args.positional[0]));
    if (!args.Has("--level")) return UsageError(cmd, CliTr("cli", "нужен --level"));
    if (!args.Has("--output")) return UsageError(cmd, CliTr("cli", "нужен -o ВЫХОД.sna, ВЫХОД.z80 или ВЫХОД.tap"));
    // Left unset until KindOfFile succeeds; the failing path returns at once, so the later choice
    // between tape and snapshot never reads it unset.
    spectrum::FileKind kind;
    if (!spectrum::KindOfFile(args.Value("--output"), kind))
        return UsageError(cmd, Fill(CliTr("cli", "«%1»: нужен файл .sna, .z80 или .tap"), args.Value("--output")));
    int cell = 0;
    if (args.Has("--cell") && !ParseInt(args.Value("--cell"), 0, 65535, cell))
        return UsageError(cmd, Fill(CliTr("cli", "--cell — номер клетки от 0 до 65535, а не «%1»"), args.Value("--cell")));

    // A nonzero result is already the exit code and is passed on as it is.
    if (int rc = CheckRoles(cmd, DocumentRoles(args, args.Value("--output")))) return rc;
    Document doc(args);
    if (Status st = LoadGiven(doc, args); !st) return Fail(kInput, Shown(st));

    spectrum::ViewerImage image;
    // A document too big to sit beside the viewer ends here with kRefused, apart from kOutput, so
    // a script can tell "does not fit" from "could not be written".
    if (Status st = spectrum::BuildViewer(*doc.level, std::size_t(cell), image); !st)
        return Fail(kRefused, Shown(st));
    std::string bytes;
    // One status runs through both steps: when making the bytes fails, the write is skipped and
    // the first error is the one shown. Only the snapshot call needs the kind, to choose between
    // .sna and .z80.
    Status st = kind == spectrum::FileKind::kTap ? spectrum::TapeBytes(image, bytes)
                                                 : spectrum::SnapshotBytes(image, kind, bytes);
    if (st) st = WriteOutput(args.Value("--output"), bytes);
    if (!st) return Fail(kOutput, Shown(st));
    return kOk;
}

}  // namespace

// A const at namespace scope is private to its source file unless declared extern, so without the
// word no other file could link to the command.
extern const Command kPreviewCommand{"preview", VT_MARK("cli", "снимок или лента Спектрума, показывающие уровень"), kHelp, kOptions,
                                     Run};

}  // namespace cli
