#include "model/ExportStyle.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "model/AsmText.h"

namespace {

struct Dialect {
    std::string_view name;
    std::string_view directive;  // before each line's numbers
    std::string_view hexPrefix;
    std::string_view commentOpen;
    std::string_view commentClose;
};

// Each assembler gets only forms its own manual shows; the window's form is
// also what pasmo and z80asm read.
constexpr Dialect kDialects[] = {
    {"", asmtext::kDefb, "$", "\t;", ""},             // kWindow
    {"pasmo", "\tDEFB\t", "$", "\t;", ""},            // kPasmo
    {"z80asm", "\tdefb\t", "0x", "\t;", ""},          // kZ80asm
    {"sjasmplus", "\tDB\t", "$", "\t;", ""},          // kSjasmplus
    {"z88dk", "\tdefb\t", "0x", "\t;", ""},           // kZ88dk
    {"c", "\t", "0x", "\t/* ", " */"},                // kC
    {"bin", "", "", "", ""},                          // kBin
};

const Dialect& DialectOf(ExportSyntax s) { return kDialects[static_cast<int>(s)]; }

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Names an assembler reads as something other than a label.
constexpr std::string_view kAsmReserved[] = {
    "a", "b", "c", "d", "e", "h", "l", "i", "r", "f", "af", "bc", "de", "hl", "ix", "iy", "sp", "ixh", "ixl",
    "iyh", "iyl", "xh", "xl", "yh", "yl", "nz", "z", "nc", "po", "pe", "p", "m",
    // instructions
    "adc", "add", "and", "bit", "call", "ccf", "cp", "cpd", "cpdr", "cpi", "cpir", "cpl", "daa", "dec", "di", "djnz",
    "ei", "ex", "exx", "halt", "im", "in", "inc", "ind", "indr", "ini", "inir", "jp", "jr", "ld", "ldd", "lddr",
    "ldi", "ldir", "neg", "nop", "or", "otdr", "otir", "out", "outd", "outi", "pop", "push", "res", "ret", "reti",
    "retn", "rl", "rla", "rlc", "rlca", "rld", "rr", "rra", "rrc", "rrca", "rrd", "rst", "sbc", "scf", "set", "sla",
    "sll", "sli", "sra", "srl", "sub", "xor",
    // directives and operators
    "org", "equ", "defb", "db", "defw", "dw", "defs", "ds", "defm", "dm", "defl", "end", "include", "incbin", "if",
    "else", "endif", "macro", "endm", "rept", "endr", "public", "extern", "section", "module", "align", "phase",
    "dephase", "proc", "endp", "local", "mod", "shl", "shr", "not", "high", "low", "nul", "seek", "binary",
    // pasmo's word operators and macro directives: "eq:" is no label to it
    "eq", "ne", "lt", "le", "gt", "ge", "defined", "irp", "exitm",
};

// C11's keywords, the spellings C23 made keywords of its own, and names a
// compiler or the program's start claims.
constexpr std::string_view kCReserved[] = {
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum", "extern",
    "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict", "return", "short", "signed",
    "sizeof", "static", "struct", "switch", "typedef", "union", "unsigned", "void", "volatile", "while",
    "_Alignas", "_Alignof", "_Atomic", "_Bool", "_Complex", "_Generic", "_Imaginary", "_Noreturn",
    "_Static_assert", "_Thread_local",
    "alignas", "alignof", "bool", "constexpr", "false", "nullptr", "static_assert", "thread_local", "true",
    "typeof", "typeof_unqual", "asm", "main",
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsIdentifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::ranges::all_of(s, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

class Writer {
public:
    Writer(std::string& out, const ExportStyle& style)
        : out_(out), style_(style), dialect_(DialectOf(style.syntax)),
          eol_(style.lineEnd == LineEnd::kCrLf ? std::string_view("\r\n") : std::string_view("\n")) {}

    void Eol() { out_ += eol_; }
    void Text(std::string_view s) { out_ += s; }

    void Number(unsigned v) {
        switch (style_.numbers) {
        case NumberBase::kDec:
            asmtext::AppendNumber(out_, v);
            break;
        case NumberBase::kHex:
            out_ += dialect_.hexPrefix;
            out_.push_back(kHexDigits[(v >> 4) & 15]);
            out_.push_back(kHexDigits[v & 15]);
            break;
        case NumberBase::kBin:
            out_.push_back('%');
            for (int bit = 7; bit >= 0; --bit) out_.push_back((v >> bit) & 1 ? '1' : '0');
            break;
        }
    }

    // One line's numbers, comma-separated, after the dialect's directive.
    void Line(std::string_view bytes, std::size_t index, bool numbered, bool trailingComma) {
        const std::size_t start = out_.size();
        out_ += dialect_.directive;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i > 0) out_.push_back(',');
            Number(static_cast<std::uint8_t>(bytes[i]));
        }
        if (trailingComma && !bytes.empty()) out_.push_back(',');
        const std::size_t numbersEnd = out_.size();
        if (numbered) {
            out_ += dialect_.commentOpen;
            asmtext::AppendNumber(out_, unsigned(index));
            out_ += dialect_.commentClose;
        }
        Eol();
        // z80asm 1.8 reads a line of exactly 300 bytes (its end included) as
        // one with the next line. The assembler profiles break such a line in
        // two before its last number; the window's form stays as it always was.
        constexpr std::size_t kZ80asmJoinedLength = 300;
        const bool profile = style_.syntax != ExportSyntax::kWindow && style_.syntax != ExportSyntax::kC;
        if (profile && out_.size() - start == kZ80asmJoinedLength) {
            const std::size_t comma = out_.rfind(',', numbersEnd);
            if (comma != std::string::npos && comma > start)
                out_.replace(comma, 1, std::string(eol_) + std::string(dialect_.directive));
        }
    }

    void Label(std::string_view name, std::size_t index) {
        out_ += name;
        out_.push_back('_');
        asmtext::AppendNumber(out_, unsigned(index));
    }

private:
    std::string& out_;
    const ExportStyle& style_;
    const Dialect& dialect_;
    std::string_view eol_;
};

std::string_view LineBytes(const ExportData& data, std::size_t i) {
    const std::size_t from = i == 0 ? 0 : data.lineEnds[i - 1];
    return std::string_view(data.bytes).substr(from, data.lineEnds[i] - from);
}

void FormatAssembler(const ExportData& data, const ExportStyle& style, std::string& out) {
    Writer w(out, style);
    std::string label = style.label;
    if (style.syntax == ExportSyntax::kZ88dk) {
        // C sees the data under the label's name; z88dk's C compilers prefix an underscore.
        label = "_" + (label.empty() ? data.name : label);
        w.Text("\tSECTION rodata_user");
        w.Eol();
        w.Text("\tPUBLIC ");
        w.Text(label);
        w.Eol();
        for (std::size_t i = 0; i < data.lineEnds.size(); ++i) {
            w.Text("\tPUBLIC ");
            w.Label(label, i);
            w.Eol();
        }
    }
    if (!label.empty()) {
        w.Text(label);
        w.Text(":");
        w.Eol();
    }
    for (std::size_t i = 0; i < data.lineEnds.size(); ++i) {
        if (!label.empty()) {
            w.Label(label, i);
            w.Text(":");
            w.Eol();
        }
        w.Line(LineBytes(data, i), i, data.numberLines, false);
    }
}

// The include guard: the label in capitals, as always, for a label without
// capitals of its own. A label with capitals keeps its letters as they are and
// gets a lower-case mark, so "Map", "MAP" and "map" have three guards and no
// guard of the first kind is ever made twice.
std::string HeaderGuard(const std::string& label) {
    const bool capitals = std::ranges::any_of(label, [](char c) { return c >= 'A' && c <= 'Z'; });
    if (capitals) return "VANTOREL_" + label + "_H_cased";
    std::string guard = "VANTOREL_" + label + "_H";
    for (char& c : guard) c = char(std::toupper(static_cast<unsigned char>(c)));
    return guard;
}

void FormatC(const ExportData& data, const ExportStyle& style, std::string& out) {
    Writer w(out, style);
    const std::string label = style.label.empty() ? data.name : style.label;
    const std::string guard = HeaderGuard(label);
    const std::string length = std::to_string(data.bytes.size());

    w.Text("#ifndef " + guard);
    w.Eol();
    w.Text("#define " + guard);
    w.Eol();
    w.Eol();
    w.Text("#define " + label + "_LEN " + length);
    w.Eol();
    // C has no empty arrays; an empty export still declares one byte and says its length is 0.
    w.Text("static const unsigned char " + label + "[" + (data.bytes.empty() ? "1" : length) + "] = {");
    w.Eol();
    if (data.bytes.empty()) {
        w.Text("\t0");
        w.Eol();
    }
    for (std::size_t i = 0; i < data.lineEnds.size(); ++i) {
        if (LineBytes(data, i).empty()) continue;  // nothing to write; its label still names its offset
        w.Line(LineBytes(data, i), i, data.numberLines, true);
    }
    w.Text("};");
    w.Eol();
    if (!data.lineEnds.empty()) w.Eol();
    // Each line's start, like the assemblers' per-line labels.
    for (std::size_t i = 0; i < data.lineEnds.size(); ++i) {
        const std::size_t from = i == 0 ? 0 : data.lineEnds[i - 1];
        w.Text("#define ");
        w.Label(label, i);
        w.Text(" (" + label + " + " + std::to_string(from) + ")");
        w.Eol();
    }
    w.Eol();
    w.Text("#endif");
    w.Eol();
}

}  // namespace

bool ParseSyntax(std::string_view name, ExportSyntax& out) {
    for (int i = 1; i < int(std::size(kDialects)); ++i) {
        if (kDialects[i].name == name) {
            out = static_cast<ExportSyntax>(i);
            return true;
        }
    }
    return false;
}

std::string_view SyntaxName(ExportSyntax syntax) { return DialectOf(syntax).name; }

bool ParseNumberBase(std::string_view name, NumberBase& out) {
    if (name == "dec") out = NumberBase::kDec;
    else if (name == "hex") out = NumberBase::kHex;
    else if (name == "bin") out = NumberBase::kBin;
    else return false;
    return true;
}

bool ParseLineEnd(std::string_view name, LineEnd& out) {
    if (name == "crlf") out = LineEnd::kCrLf;
    else if (name == "lf") out = LineEnd::kLf;
    else return false;
    return true;
}

Status CheckStyle(const ExportStyle& style) {
    if (style.syntax == ExportSyntax::kC && style.numbers == NumberBase::kBin)
        return Status::Fail(VT_TEXT("ExportStyle", "В языке C нет двоичной записи чисел: выберите десятичную или шестнадцатеричную"));
    if (style.label.empty()) return Status::Ok();
    const std::string& label = style.label;
    if (!IsIdentifier(label))
        return Status::Fail(Text(VT_TEXT("ExportStyle", "Метка «%1» не годится: она должна начинаться с латинской буквы или «_» "
                                                 "и состоять из латинских букв, цифр и «_»"),
                                 label));
    if (label.size() > 64) return Status::Fail(Text(VT_TEXT("ExportStyle", "Метка «%1» длиннее 64 знаков"), label));
    const std::string lower = Lower(label);
    const bool c = style.syntax == ExportSyntax::kC || style.syntax == ExportSyntax::kZ88dk;
    if (c && std::ranges::find(kCReserved, std::string_view(label)) != std::end(kCReserved))
        return Status::Fail(Text(VT_TEXT("ExportStyle", "Метка «%1» — слово языка C, именем массива она быть не может"), label));
    // The array and its macros live at file scope, where C keeps every name
    // that starts with "_" for the compiler and its library.
    if (c && label[0] == '_')
        return Status::Fail(Text(VT_TEXT("ExportStyle", "Метка «%1» начинается с «_»: в языке C такие имена оставлены компилятору, "
                                                 "начните её с латинской буквы"),
                                 label));
    // z88dk's labels start with an underscore, so no name of its assembler clashes.
    if (style.syntax != ExportSyntax::kC && style.syntax != ExportSyntax::kZ88dk &&
        std::ranges::find(kAsmReserved, std::string_view(lower)) != std::end(kAsmReserved))
        return Status::Fail(Text(VT_TEXT("ExportStyle", "Метка «%1» совпадает с регистром, командой или директивой ассемблера"), label));
    return Status::Ok();
}

std::string FormatExport(const ExportData& data, const ExportStyle& style) {
    if (style.syntax == ExportSyntax::kBin) return data.bytes;
    std::string out;
    // Room for the longest numbers and a label per line; one allocation in the common case.
    const std::size_t perByte = style.numbers == NumberBase::kBin ? 10 : 4;
    out.reserve(data.bytes.size() * perByte + data.lineEnds.size() * (16 + 2 * style.label.size()) + 256);
    if (style.syntax == ExportSyntax::kC)
        FormatC(data, style, out);
    else
        FormatAssembler(data, style, out);
    return out;
}
