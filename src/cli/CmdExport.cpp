// vantorel-cli export: the windows' "Сохранить код" without a window, in the
// dialect of the assembler or compiler that reads it.

#include <cstdio>

#include "cli/Cli.h"
#include "codec/Zx0.h"
#include "model/ExportStyle.h"
#include "platform/FileIO.h"

namespace cli {

namespace {

constexpr OptionSpec kOptions[] = {
    kOutputOption,          {"--syntax", "", true}, {"--label", "", true}, {"--numbers", "", true},
    {"--eol", "", true},    {"--check", "", false}, {"--compress", "", true},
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
// compressor could give another stream for the same bytes). --check then
// compares that line alone instead of compressing again.
constexpr std::string_view kCompressorVersion = "zx0 v2, optimal";

std::string SourceLine(const ExportData& plain, const ExportStyle& style) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a, each field closed by a byte no text has
    auto mix = [&h](std::string_view field) {
        for (const unsigned char c : field) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xFFu) * 1099511628211ull;
    };
    mix(kCompressorVersion);
    mix(SyntaxName(style.syntax));
    mix(style.label);
    mix(style.numbers == NumberBase::kDec ? "dec" : style.numbers == NumberBase::kHex ? "hex" : "bin");
    mix(style.lineEnd == LineEnd::kCrLf ? "crlf" : "lf");
    mix(plain.name);
    mix(plain.bytes);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    const bool c = style.syntax == ExportSyntax::kC;
    return std::string(c ? "/* " : "; ") + "vantorel-cli zx0 source " + hex + (c ? " */" : "") +
           (style.lineEnd == LineEnd::kCrLf ? "\r\n" : "\n");
}

// Whether `fileName` opens with exactly `line`.
bool OpensWith(const std::string& fileName, const std::string& line) {
    if (!FileExists(fileName)) return false;
    std::string head;
    return ReadFileBytes(fileName, head, line.size()).ok() && head == line;
}

constexpr std::string_view kHelp =
    "Использование: vantorel-cli export sprites|ribbons|level ФАЙЛ [-o ВЫХОД] [ПАРАМЕТРЫ]\n"
    "\n"
    "Данные для игры из файла редактора: sprites — из набора спрайтов (строки\n"
    "спрайтов до последнего непустого), ribbons — из набора лент и блоков (пары\n"
    "«спрайт, атрибут» каждой ленты и 255), level — из файла уровня (пары «лента,\n"
    "длина повтора» каждой строки и 255). Без параметров пишет ровно то же, что\n"
    "кнопка «Сохранить код» в окне. Без -o (или с -o -) пишет в стандартный вывод.\n"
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
    "  --compress zx0      данные сжаты в формате ZX0; метки ИМЯ_0, ИМЯ_1...\n"
    "                      тогда отмечают строки по 16 байт сжатого потока, а\n"
    "                      первая строка текста — комментарий с хешем исходных\n"
    "                      данных и параметров.\n"
    "                      Распаковщики для Z80 в share/vantorel/z80:\n"
    "                      dzx0_small.asm — 71 байт, на экранах (медиана)\n"
    "                      2,03 × LDIR (42,5 такта на байт);\n"
    "                      dzx0_fast.asm — 200 байт, 1,75 × LDIR (36,8 такта\n"
    "                      на байт), меняет свой код, работает только в ОЗУ\n"
    "  --check             ничего не писать: выйти с кодом 0, если ВЫХОД уже\n"
    "                      содержит ровно этот результат, иначе с кодом 1,\n"
    "                      назвав первую отличающуюся строку; сжатый текст с\n"
    "                      тем же хешем в первой строке не сжимается заново\n"
    "\n"
    "Коды выхода: 0 — готово, 1 — ВЫХОД устарел (--check), 2 — ошибка в командной\n"
    "строке, 3 — ФАЙЛ не читается, 4 — ВЫХОД не записывается.\n";

int Run(const Args& args) {
    constexpr std::string_view cmd = "export";
    if (args.positional.size() != 2)
        return UsageError(cmd, "нужны два аргумента: что выводить (sprites, ribbons или level) и файл");
    const std::string& kind = args.positional[0];
    const std::string& input = args.positional[1];
    if (kind != "sprites" && kind != "ribbons" && kind != "level")
        return UsageError(cmd, "«" + kind + "» — не вид данных; нужно sprites, ribbons или level");

    ExportStyle style;
    if (args.Has("--syntax") && !ParseSyntax(args.Value("--syntax"), style.syntax))
        return UsageError(cmd, "неизвестный --syntax «" + args.Value("--syntax") +
                                   "»; нужно pasmo, z80asm, sjasmplus, z88dk, c или bin");
    if (args.Has("--numbers") && !ParseNumberBase(args.Value("--numbers"), style.numbers))
        return UsageError(cmd, "неизвестный --numbers «" + args.Value("--numbers") + "»; нужно dec, hex или bin");
    if (args.Has("--eol") && !ParseLineEnd(args.Value("--eol"), style.lineEnd))
        return UsageError(cmd, "неизвестный --eol «" + args.Value("--eol") + "»; нужно crlf или lf");
    if (args.Has("--label")) {
        style.label = args.Value("--label");
        if (style.label.empty()) return UsageError(cmd, "пустая метка в --label");
    }
    if (style.syntax == ExportSyntax::kBin && (args.Has("--label") || args.Has("--numbers") || args.Has("--eol")))
        return UsageError(cmd, "--syntax bin пишет сами байты: --label, --numbers и --eol к нему неприменимы");
    if (Status st = CheckStyle(style); !st) return UsageError(cmd, st.message());
    if (args.Has("--compress") && args.Value("--compress") != "zx0")
        return UsageError(cmd, "--compress знает только zx0, а не «" + args.Value("--compress") + "»");
    const bool check = args.Has("--check");
    const std::string output = args.Value("--output", "-");
    if (check && output == "-") return UsageError(cmd, "для --check нужен -o ВЫХОД: файл, который проверять");

    if (int rc = CheckRoles(cmd, std::vector<FileRole>{{"ФАЙЛ", input, false}, {"-o", output, !check}})) return rc;
    Document doc(args);
    ExportData data;
    if (kind == "sprites") {
        if (Status st = LoadSprites(doc, input); !st) return Fail(kInput, st.message());
        data = doc.sprites().CodeData();
    } else if (kind == "ribbons") {
        if (Status st = LoadSet(doc, input); !st) return Fail(kInput, st.message());
        data = doc.level->ribbonSet.CodeData();
    } else {
        if (Status st = LoadLevel(doc, input); !st) return Fail(kInput, st.message());
        data = doc.level->CodeData();
    }
    std::string sourceLine;
    if (args.Has("--compress") && style.syntax != ExportSyntax::kBin) {
        sourceLine = SourceLine(data, style);
        if (check && OpensWith(output, sourceLine)) return kOk;
    }
    if (args.Has("--compress")) {
        std::vector<std::uint8_t> stream;
        const auto* raw = reinterpret_cast<const std::uint8_t*>(data.bytes.data());
        if (Status st = zx0::Compress(std::span(raw, data.bytes.size()), stream); !st)
            return Fail(kInput, st.message());
        data = Compressed(data, stream);
    }
    const std::string bytes = sourceLine + FormatExport(data, style);
    if (check) return CheckFile(output, bytes, style.syntax != ExportSyntax::kBin);
    if (Status st = WriteOutput(output, bytes); !st) return Fail(kOutput, st.message());
    return kOk;
}

}  // namespace

extern const Command kExportCommand{"export", "исходный текст данных (или байты) для ассемблера и C", kHelp,
                                    kOptions, Run};

}  // namespace cli
