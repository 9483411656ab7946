// vantorel-cli export: the windows' "Сохранить код" without a window, in the
// dialect of the assembler or compiler that reads it.

#include <malloc.h>

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "cli/Cli.h"
#include "cli/CliCatalogue.h"
#include "codec/Zx0.h"
#include "model/DocumentParts.h"
#include "model/ExportStyle.h"
#include "model/GameSpriteExport.h"
#include "model/LevelObjects.h"
#include "model/Project.h"
#include "platform/FileIO.h"

namespace cli {

namespace {

constexpr OptionSpec kOptions[] = {
    kOutputOption,          {"--syntax", "", true}, {"--label", "", true}, {"--numbers", "", true},
    {"--eol", "", true},    {"--check", "", false}, {"--compress", "", true}, kProjectOption,
    {"--order", "", true},  {"--mask", "", true},   {"--shifts", "", true},   {"--layout", "", true},
    {"--screens", "", true},
};

// The compressed stream has no items of its own: it goes out in lines of
// this many bytes, and NAME_0, NAME_1... mark those lines.
constexpr std::size_t kCompressedLine = 16;

ExportData Compressed(const ExportData& data, std::vector<std::uint8_t>& stream) {
    ExportData out;
    out.name = data.name;
    out.bytes.assign(stream.begin(), stream.end());
    for (std::size_t i = kCompressedLine; i < out.bytes.size(); i += kCompressedLine) out.lineEnds.push_back(i);
    if (!out.bytes.empty()) out.lineEnds.push_back(out.bytes.size());
    return out;
}

// A compressed export's text opens with a comment naming what it was made
// from: a hash of the plain bytes, their name and every option that shapes
// the text, and of this compressor's version (change it whenever the
// compressor could give another stream for the same bytes); then the length
// of the text below the line and a hash of that text. --check then need not
// compress again: the first line says the text would be the same, and the
// length and the hash say the text below it is that text.
//     ; vantorel-cli zx0 source 0123456789abcdef text 1234 fedcba9876543210
// (Exports of older versions end the line after the source hash; they are
// compared in full, and are stale on their first line.)
constexpr std::string_view kCompressorVersion = "zx0 v2, optimal";

// FNV-1a, 64 bits.
class Fnv {
public:
    void Add(std::string_view bytes) {
        for (const unsigned char c : bytes) h_ = (h_ ^ c) * 1099511628211ull;
    }
    // Each field closed by a byte no text has.
    void Field(std::string_view field) {
        Add(field);
        h_ = (h_ ^ 0xFFu) * 1099511628211ull;
    }
    std::string Hex() const {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h_));
        return hex;
    }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

std::string SourceHash(const ExportData& plain, const ExportStyle& style) {
    Fnv h;
    h.Field(kCompressorVersion);
    h.Field(SyntaxName(style.syntax));
    h.Field(style.label);
    h.Field(style.numbers == NumberBase::kDec ? "dec" : style.numbers == NumberBase::kHex ? "hex" : "bin");
    h.Field(style.lineEnd == LineEnd::kCrLf ? "crlf" : "lf");
    h.Field(plain.name);
    h.Field(plain.bytes);
    return h.Hex();
}

// The line up to and with "text " (what --check looks for first), and its end.
std::string SourceLineStart(const std::string& sourceHash, const ExportStyle& style) {
    return std::string(style.syntax == ExportSyntax::kC ? "/* " : "; ") + "vantorel-cli zx0 source " + sourceHash +
           " text ";
}
std::string SourceLineEnd(const ExportStyle& style) {
    return std::string(style.syntax == ExportSyntax::kC ? " */" : "") + (style.lineEnd == LineEnd::kCrLf ? "\r\n" : "\n");
}

std::string SourceLine(const std::string& sourceHash, const ExportStyle& style, std::string_view text) {
    Fnv h;
    h.Add(text);
    return SourceLineStart(sourceHash, style) + std::to_string(text.size()) + " " + h.Hex() + SourceLineEnd(style);
}

// Whether the file opens with the source line for `sourceHash` and the text
// below it has the length and the hash that line gives. Reads the file as a
// stream.
bool VouchedFor(const std::string& fileName, const std::string& sourceHash, const ExportStyle& style) {
    if (!FileExists(fileName)) return false;
    const std::string start = SourceLineStart(sourceHash, style), end = SourceLineEnd(style);
    std::string head;
    std::uint64_t size = 0;
    if (!ReadFileBytes(fileName, head, start.size() + 64 + end.size(), &size) || !head.starts_with(start)) return false;
    const std::size_t close = head.find(end, start.size());
    if (close == std::string::npos) return false;
    const std::string fields = head.substr(start.size(), close - start.size());  // "LENGTH HASH"
    const std::size_t space = fields.find(' ');
    if (space == std::string::npos || fields.size() - space - 1 != 16) return false;
    std::uint64_t length = 0;
    const auto parsed = std::from_chars(fields.data(), fields.data() + space, length);
    if (parsed.ec != std::errc() || parsed.ptr != fields.data() + space) return false;
    const std::uint64_t lineBytes = close + end.size();
    if (size < lineBytes || size - lineBytes != length) return false;
    Fnv h;
    if (!ReadFileFrom(fileName, lineBytes, length, [&h](std::string_view piece) {
            h.Add(piece);
            return true;
        }))
        return false;
    return h.Hex() == fields.substr(space + 1);
}

constexpr std::string_view kHelp = VT_MARK("cli",
    "Использование: vantorel-cli export sprites|ribbons|level ФАЙЛ [-o ВЫХОД] [ПАРАМЕТРЫ]\n"
    "       vantorel-cli export sprites|ribbons|level --project ПРОЕКТ [ПАРАМЕТРЫ]\n"
    "       vantorel-cli export all --project ПРОЕКТ [--check]\n"
    "       vantorel-cli export gamesprites ФАЙЛ [-o ВЫХОД] [--layout sp1] [--order ПОРЯДОК]\n"
    "                   [--mask before|after|table|none] [--shifts 1|2|4|8] [ПАРАМЕТРЫ]\n"
    "       vantorel-cli export objects [ФАЙЛ] --project ПРОЕКТ [--screens N] [ПАРАМЕТРЫ]\n"
    "\n"
    "Данные для игры из файла редактора: sprites — из набора спрайтов (строки\n"
    "спрайтов до последнего непустого), ribbons — из набора лент и блоков (пары\n"
    "«спрайт, атрибут» каждой ленты и 255), level — из файла уровня (пары «лента,\n"
    "длина повтора» каждой строки и 255). Без параметров пишет ровно то же, что\n"
    "кнопка «Сохранить код» в окне. Без -o (или с -o -) пишет в стандартный вывод.\n"
    "gamesprites — из файла игровых спрайтов: спрайт за спрайтом, в порядке файла.\n"
    "objects — из файла объектов (по умолчанию [objects] file проекта) с видами\n"
    "объектов проекта: таблица 16-битных смещений экранов от её начала, затем на\n"
    "каждом экране число объектов и их записи: вид, x и y на экране (точки или\n"
    "знакоместа, [objects] unit) и свойства вида в порядке проекта.\n"
    "\n"
    "  -o, --output ВЫХОД  файл результата; пишется целиком или не пишется вовсе\n"
    "  --syntax ВИД        pasmo, z80asm, sjasmplus — исходный текст для этого\n"
    "                      ассемблера; z88dk — SECTION rodata_user и PUBLIC _метка;\n"
    "                      c — заголовок C с массивом const unsigned char и длиной;\n"
    "                      bin — сами байты, для INCBIN\n"
    "  --label ИМЯ         метка перед данными и ИМЯ_0, ИМЯ_1... перед каждым\n"
    "                      спрайтом, лентой или строкой уровня\n"
    "  --numbers dec|hex|bin  запись чисел (по умолчанию dec)\n"
    "  --eol crlf|lf       концы строк (по умолчанию crlf, как в окне)\n"
    "  --project ПРОЕКТ    файл проекта .vantorel: ФАЙЛ (если не дан) — файл\n"
    "                      проекта для этого вида данных, а ВЫХОД, --syntax,\n"
    "                      --label, --numbers, --eol и --compress — из раздела\n"
    "                      [export ВИД] проекта; параметры в командной строке\n"
    "                      важнее. all пишет все экспорты, названные в проекте,\n"
    "                      каждый целиком или никак; неудавшийся назван, код\n"
    "                      выхода тогда не 0, остальные всё равно пишутся\n"
    "  --compress zx0|none данные сжаты в формате ZX0 (none — без сжатия); метки\n"
    "                      ИМЯ_0, ИМЯ_1... тогда отмечают строки по 16 байт\n"
    "                      сжатого потока, а первая строка текста — комментарий\n"
    "                      с хешем исходных данных и параметров.\n"
    "                      Распаковщики для Z80 в share/vantorel/z80:\n"
    "                      dzx0_small.asm — 72 байта, на экранах (медиана)\n"
    "                      2,37 × LDIR (49,7 такта на байт), меняет и IX;\n"
    "                      dzx0_fast.asm — 200 байт, 1,87 × LDIR (39,2 такта\n"
    "                      на байт), меняет свой код, работает только в ОЗУ\n"
    "  --order ПОРЯДОК     для gamesprites: frame, mask, column, line и row через\n"
    "                      запятую, от внешнего к внутреннему — кадр, таблица маски\n"
    "                      (при --mask table), столбец байтов, строка внутри\n"
    "                      знакоместа, ряд знакомест; по умолчанию\n"
    "                      frame,mask,row,line,column — строка за строкой\n"
    "  --mask МЕСТО        before — байт маски перед каждым байтом графики (по\n"
    "                      умолчанию), after — после него, table — маска отдельной\n"
    "                      таблицей (её место в --order), none — без маски\n"
    "  --shifts N          1, 2, 4 или 8 копий каждого кадра, сдвинутых вправо на\n"
    "                      8/N точки каждая и на столбец шире (маска заполнена 1\n"
    "                      там, где сдвиг её вдвинул); копии кадра идут подряд\n"
    "  --layout sp1        столбцы маскированных спрайтов z88dk SP1: пары «маска,\n"
    "                      графика» сверху вниз, столбец за столбцом, 8 пустых строк\n"
    "                      после каждого столбца, пустой столбец справа и 7 пустых\n"
    "                      строк перед первым; --order, --mask и --shifts тогда\n"
    "                      не даются\n"
    "  --screens N         для objects: экранов в таблице не меньше N (по умолчанию\n"
    "                      столько, сколько нужно объектам)\n"
    "  --check             ничего не писать: выйти с кодом 0, если ВЫХОД уже\n"
    "                      содержит ровно этот результат, иначе с кодом 1,\n"
    "                      назвав первую отличающуюся строку; сжатый текст с\n"
    "                      тем же хешем в первой строке не сжимается заново\n"
    "\n"
    "Коды выхода: 0 — готово, 1 — ВЫХОД устарел (--check), 2 — ошибка в командной\n"
    "строке, 3 — ФАЙЛ не читается, 4 — ВЫХОД не записывается.\n");

constexpr std::string_view kCmd = "export";
// The option naming a part's file.
std::string_view InputOption(std::size_t partIndex) { return kDocumentFileOptions[partIndex].name; }

// One export: its data, its style and where it goes.
struct Job {
    std::size_t part = 0;  // part::Index
    std::string input;
    std::string output;
    ExportStyle style;
    bool compress = false;
    bool outputFromProject = false;  // its folders are made when missing
    gamesprites::ExportLayout layout;  // game sprites only
    std::size_t screens = 0;           // objects only
};

// The game sprites have no place in the project's list of exports.
constexpr std::size_t kGameSpritesJob = project::kParts;
// Nor have the objects: their section is [export objects].
constexpr std::size_t kObjectsJob = project::kParts + 1;

// The style and the compression: the project's section for the kind (when
// there is one), then every option the command line gives.
int MakeJob(const Args& args, std::size_t part, Job& job) {
    job.part = part;
    const project::ExportEntry* fromProject =
        args.projectFile.empty()                                 ? nullptr
        : part == kObjectsJob                                    ? (args.project.objectsExport.present ? &args.project.objectsExport : nullptr)
        : part >= project::kParts || !args.project.exports[part].present ? nullptr
                                                                 : &args.project.exports[part];
    if (fromProject) {
        job.style = fromProject->style;
        job.compress = fromProject->compress;
    }
    if (args.Has("--syntax")) {
        ExportSyntax syntax{};
        if (!ParseSyntax(args.Value("--syntax"), syntax))
            return UsageError(kCmd, Fill(CliTr("cli", "неизвестный --syntax «%1»; нужно pasmo, z80asm, sjasmplus, z88dk, c или bin"), args.Value("--syntax")));
        // Another reader: the project's dress for the old one does not carry over.
        if (syntax != job.style.syntax) {
            job.style = ExportStyle();
            job.style.syntax = syntax;
        }
    }
    if (args.Has("--numbers") && !ParseNumberBase(args.Value("--numbers"), job.style.numbers))
        return UsageError(kCmd, Fill(CliTr("cli", "неизвестный --numbers «%1»; нужно dec, hex или bin"), args.Value("--numbers")));
    if (args.Has("--eol") && !ParseLineEnd(args.Value("--eol"), job.style.lineEnd))
        return UsageError(kCmd, Fill(CliTr("cli", "неизвестный --eol «%1»; нужно crlf или lf"), args.Value("--eol")));
    if (args.Has("--label")) {
        job.style.label = args.Value("--label");
        if (job.style.label.empty()) return UsageError(kCmd, CliTr("cli", "пустая метка в --label"));
    }
    if (job.style.syntax == ExportSyntax::kBin && (args.Has("--label") || args.Has("--numbers") || args.Has("--eol")))
        return UsageError(kCmd, CliTr("cli", "--syntax bin пишет сами байты: --label, --numbers и --eol к нему неприменимы"));
    if (Status st = CheckStyle(job.style); !st) return UsageError(kCmd, Shown(st));
    if (args.Has("--compress")) {
        const std::string c = args.Value("--compress");
        if (c != "zx0" && c != "none") return UsageError(kCmd, Fill(CliTr("cli", "--compress знает только zx0 и none, а не «%1»"), c));
        job.compress = c == "zx0";
    }
    job.outputFromProject = fromProject && !args.Has("--output");
    // "-" is the standard output in a project too, wherever the project is,
    // as after -o (a file of that name is "./-").
    const std::string projectOutput = !fromProject             ? "-"
                                      : fromProject->output == "-" ? std::string("-")
                                                                   : project::Resolve(args.projectFile, fromProject->output);
    job.output = args.Value("--output", projectOutput);
    return kOk;
}

// The game sprites' byte order from --layout, --order, --mask and --shifts.
int MakeLayout(const Args& args, gamesprites::ExportLayout& layout) {
    if (args.Has("--layout")) {
        if (args.Value("--layout") != "sp1")
            return UsageError(kCmd, Fill(CliTr("cli", "--layout знает только sp1, а не «%1»"), args.Value("--layout")));
        if (args.Has("--order") || args.Has("--mask") || args.Has("--shifts"))
            return UsageError(kCmd, CliTr("cli", "у --layout sp1 свой порядок: --order, --mask и --shifts к нему неприменимы"));
        layout.sp1 = true;
    }
    if (args.Has("--order") && !gamesprites::ParseOrder(args.Value("--order"), layout.order))
        return UsageError(kCmd, Fill(CliTr("cli", "--order «%1»: нужны frame, mask, column, line и row, каждое по разу, через запятую"), args.Value("--order")));
    if (args.Has("--mask") && !gamesprites::ParseMaskPlace(args.Value("--mask"), layout.mask))
        return UsageError(kCmd, Fill(CliTr("cli", "неизвестный --mask «%1»; нужно before, after, table или none"), args.Value("--mask")));
    if (args.Has("--shifts")) {
        const std::string v = args.Value("--shifts");
        if (v != "1" && v != "2" && v != "4" && v != "8")
            return UsageError(kCmd, Fill(CliTr("cli", "--shifts «%1»: нужно 1, 2, 4 или 8"), v));
        layout.shifts = v[0] - '0';
    }
    return kOk;
}

// Loads the job's file and writes (or checks) its export; `what` begins
// every message when there are several exports.
int RunJob(const Args& args, const Job& job, const std::string& what, bool check) {
    auto fail = [&](Exit code, const std::string& message) { return Fail(code, what + message); };
    ExportData data;
    if (job.part == kGameSpritesJob) {
        GameSpriteList list;
        if (Status st = gamesprites::LoadFromFile(job.input, list); !st) return fail(kInput, Shown(st));
        data = gamesprites::CodeData(list, job.layout);
    } else if (job.part == kObjectsJob) {
        LevelObjects list;
        if (Status st = objects::LoadFromFile(job.input, args.project.objectKinds, list); !st)
            return fail(kInput, Shown(st));
        objects::ExportLayout layout{args.project.objectsInCells, job.screens};
        data.name = "objects";
        if (Status st = objects::Export(args.project.objectKinds, list, layout, data.bytes, data.lineEnds); !st)
            return fail(kInput, Shown(st));
    } else {
        Document doc(args);
        const unsigned onePart = part::AtIndex(job.part);
        if (Status st = LoadPart(doc, onePart, job.input); !st) return fail(kInput, Shown(st));
        data = PartEntry(onePart).codeData(*doc.level);
        // From here on only the export's bytes are needed: the document goes,
        // its memory back to the system, before its text is made, which for a
        // large set is the most memory.
        doc.level.reset();
        malloc_trim(0);
    }
    std::string sourceHash;
    if (job.compress && job.style.syntax != ExportSyntax::kBin) {
        sourceHash = SourceHash(data, job.style);
        if (check && VouchedFor(job.output, sourceHash, job.style)) return kOk;
    }
    if (job.compress) {
        std::vector<std::uint8_t> stream;
        const auto* raw = reinterpret_cast<const std::uint8_t*>(data.bytes.data());
        if (Status st = zx0::Compress(std::span(raw, data.bytes.size()), stream); !st)
            return fail(kInput, Shown(st));
        data = Compressed(data, stream);
    }
    std::string bytes = FormatExport(data, job.style);
    if (!sourceHash.empty()) bytes = SourceLine(sourceHash, job.style, bytes) + bytes;
    if (check) {
        const int rc = CheckFile(job.output, bytes, job.style.syntax != ExportSyntax::kBin);
        if (rc != kOk && !what.empty()) Fail(Exit(rc), Fill(CliTr("cli", "%1не совпадает"), what));
        return rc;
    }
    if (job.outputFromProject)
        if (Status st = MakeOutputFolders(job.output); !st) return fail(kOutput, Shown(st));
    if (Status st = WriteOutput(job.output, bytes); !st) return fail(kOutput, Shown(st));
    return kOk;
}

// The project and all three of its files, as read: no export may write over
// any of them, whichever it reads itself.
void AddProjectRoles(const Args& args, std::vector<FileRole>& roles) {
    roles.push_back({"--project", args.projectFile, false});
    for (std::size_t i = 0; i < project::kParts; ++i)
        if (args.Has(InputOption(i))) roles.push_back({InputOption(i), args.Value(InputOption(i)), false});
}

// export all: every export the project names, each written atomically; one
// that fails is named, the others are still written.
int RunAll(const Args& args) {
    if (args.projectFile.empty()) return UsageError(kCmd, CliTr("cli", "export all берёт экспорты из проекта: нужен --project"));
    if (args.positional.size() != 1) return UsageError(kCmd, CliTr("cli", "после all файлы не даются: их называет проект"));
    if (args.Has("--output")) return UsageError(kCmd, CliTr("cli", "у export all свои выходные файлы в проекте; -o не нужен"));
    const bool check = args.Has("--check");
    std::vector<Job> jobs;
    std::vector<FileRole> roles;
    AddProjectRoles(args, roles);
    for (std::size_t part = 0; part < project::kParts; ++part) {
        if (!args.project.exports[part].present) continue;
        Job job;
        if (int rc = MakeJob(args, part, job)) return rc;
        job.input = args.Value(InputOption(part));
        jobs.push_back(std::move(job));
    }
    if (jobs.empty())
        return UsageError(kCmd, Fill(CliTr("cli", "в проекте «%1» нет ни одного раздела [export sprites], [export ribbons] или [export level]"), args.projectFile));
    for (const Job& job : jobs) {
        if (check && job.output == "-")
            return UsageError(kCmd, Fill(CliTr("cli", "для --check у экспорта %1 нужен файл: в проекте «%2» у него output = -"),
                                         project::ExportKind(job.part), args.projectFile));
        roles.push_back({"output", job.output, !check});
    }
    if (int rc = CheckRoles(kCmd, roles)) return rc;
    int result = kOk;
    for (const Job& job : jobs) {
        const std::string what = Fill(CliTr("cli", "экспорт %1 («%2»): "), project::ExportKind(job.part), job.output);
        if (int rc = RunJob(args, job, what, check); rc != kOk && result == kOk) result = rc;
    }
    return result;
}

int Run(const Args& args) {
    if (!args.positional.empty() && args.positional[0] == "all") return RunAll(args);
    const bool fromProject = !args.projectFile.empty();
    if (args.positional.size() != 2 && !(fromProject && args.positional.size() == 1))
        return UsageError(kCmd, fromProject ? CliTr("cli", "нужен вид данных (sprites, ribbons, level или all) и, если не из "
                                                           "проекта, файл")
                                            : CliTr("cli", "нужны два аргумента: что выводить (sprites, ribbons или level) и файл"));
    const std::string& kind = args.positional[0];
    std::size_t part = 0;
    while (part < project::kParts && project::ExportKind(part) != kind) ++part;
    if (part == project::kParts && kind == "objects") part = kObjectsJob;
    if (part == project::kParts && kind != "gamesprites")
        return UsageError(kCmd, Fill(CliTr("cli", "«%1» — не вид данных; нужно sprites, ribbons, level, gamesprites или objects"), kind));
    if (part != kObjectsJob && args.Has("--screens")) return UsageError(kCmd, CliTr("cli", "--screens — только для objects"));
    if (part == kObjectsJob && !fromProject)
        return UsageError(kCmd, CliTr("cli", "для objects нужен --project: виды объектов и их свойства названы в проекте"));
    if (part == kObjectsJob && args.positional.size() == 1 && args.project.files[project::kObjectsFile].path.empty())
        return UsageError(kCmd, Fill(CliTr("cli", "нужен файл объектов: в проекте «%1» нет [objects] file"), args.projectFile));
    const bool layoutGiven = args.Has("--order") || args.Has("--mask") || args.Has("--shifts") || args.Has("--layout");
    if (part != kGameSpritesJob && layoutGiven)
        return UsageError(kCmd, CliTr("cli", "--order, --mask, --shifts и --layout — только для gamesprites"));
    if (part == project::kParts && args.positional.size() != 2)
        return UsageError(kCmd, CliTr("cli", "для gamesprites нужен файл игровых спрайтов"));

    Job job;
    if (int rc = MakeJob(args, part, job)) return rc;
    if (part == kGameSpritesJob)
        if (int rc = MakeLayout(args, job.layout)) return rc;
    if (part == kObjectsJob && args.Has("--screens")) {
        const std::string v = args.Value("--screens");
        unsigned long screens = 0;
        const auto parsed = std::from_chars(v.data(), v.data() + v.size(), screens);
        if (parsed.ec != std::errc() || parsed.ptr != v.data() + v.size() || screens > 8192)
            return UsageError(kCmd, Fill(CliTr("cli", "--screens «%1»: нужно число от 0 до 8192"), v));
        job.screens = screens;
    }
    job.input = args.positional.size() == 2 ? args.positional[1]
                : part == kObjectsJob      ? project::Resolve(args.projectFile, args.project.files[project::kObjectsFile].path)
                                           : args.Value(InputOption(part));
    const bool check = args.Has("--check");
    if (check && job.output == "-") return UsageError(kCmd, CliTr("cli", "для --check нужен -o ВЫХОД: файл, который проверять"));

    std::vector<FileRole> roles{{VT_MARK("cli", "ФАЙЛ"), job.input, false}, {"-o", job.output, !check}};
    if (fromProject) AddProjectRoles(args, roles);
    if (int rc = CheckRoles(kCmd, roles)) return rc;
    return RunJob(args, job, "", check);
}

}  // namespace

extern const Command kExportCommand{"export", VT_MARK("cli", "исходный текст данных (или байты) для ассемблера и C"), kHelp,
                                    kOptions, Run};

}  // namespace cli
