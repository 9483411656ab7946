#include "model/Project.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "model/DocumentParts.h"
#include "platform/FileIO.h"
#include "platform/SameFile.h"
#include "platform/Utf8.h"

namespace project {

namespace {

namespace fs = std::filesystem;


// The result is a view into the same text, so it lives no longer than that text does. A carriage
// return is dropped at the end alone, which is how lines ending in CR LF read the same as those
// ending in LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The cast matters where char is signed: the bytes of a Cyrillic letter are above 0x7F, would
// compare as negative numbers and be taken for control characters.
bool HasControl(std::string_view s) {
    for (char ch : s)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return true;
    return false;
}

// "строка 12: …": a refusal with the project file's line it is about.
Text At(int line, Text what) { return Text(VT_TEXT("Project", "строка %1: %2"), line, std::move(what)); }

// A part whose name is empty is passed over, so an empty key, as in the line "= value", cannot
// match it.
std::optional<std::size_t> IndexOf(std::string_view (*names)(std::size_t), std::string_view name) {
    for (std::size_t i = 0; i < kParts; ++i)
        if (!names(i).empty() && names(i) == name) return i;
    return std::nullopt;
}

// What a section header names: [files] or [export KIND].
struct Section {
    enum { kNone, kFiles, kExport, kObjects, kKind, kObjectsExport, kBudget, kBehaviours, kTileBehaviours } what = kNone;
    // Two meanings by section: for kExport the index into Project::exports, for kKind the index
    // into the project's kinds. The other sections set it to 0 and do not read it.
    std::size_t part = 0;
};

// The key's place in `keys` serves as its slot in `seen` and as its case in the switch, so the
// three must stay in the same order: "label" is 2 in all of them. A new key also needs a larger
// `seen`, here and in Parse.
Status SetExportKey(ExportEntry& e, std::string_view key, std::string_view value, int line, std::array<bool, 6>& seen) {
    constexpr std::string_view keys[] = {"output", "syntax", "label", "numbers", "eol", "compress"};
    std::size_t k = 0;
    while (k < std::size(keys) && keys[k] != key) ++k;
    if (k == std::size(keys))
        return Status::Fail(At(
            line,
            Text(VT_TEXT(
                     "Project",
                     "неизвестный ключ «%1»; в разделе экспорта бывают output, syntax, label, numbers, eol и compress"),
                 key)));
    if (seen[k]) return Status::Fail(At(line, Text(VT_TEXT("Project", "ключ «%1» уже был в этом разделе"), key)));
    seen[k] = true;
    const std::string v(value);
    switch (k) {
        case 0:
            e.output = v;
            break;
        case 1:
            // This word is matched by hand before ParseSyntax is asked, and it is also what
            // FormatExport writes for a syntax that has no name.
            if (v == "window") {
                e.style.syntax = ExportSyntax::kWindow;
            } else if (!ParseSyntax(v, e.style.syntax)) {
                return Status::Fail(At(
                    line,
                    Text(VT_TEXT("Project",
                                 "неизвестный syntax «%1»; нужно window, pasmo, z80asm, sjasmplus, z88dk, c или bin"),
                         v)));
            }
            break;
        case 2:
            e.style.label = v;
            break;
        case 3:
            if (!ParseNumberBase(v, e.style.numbers))
                return Status::Fail(
                    At(line, Text(VT_TEXT("Project", "неизвестный numbers «%1»; нужно dec, hex или bin"), v)));
            break;
        case 4:
            if (!ParseLineEnd(v, e.style.lineEnd))
                return Status::Fail(At(line, Text(VT_TEXT("Project", "неизвестный eol «%1»; нужно crlf или lf"), v)));
            break;
        default:
            if (v == "zx0") {
                e.compress = true;
            } else if (v == "none") {
                e.compress = false;
            } else {
                return Status::Fail(
                    At(line, Text(VT_TEXT("Project", "compress знает только zx0 и none, а не «%1»"), v)));
            }
            break;
    }
    return Status::Ok();
}

// The whole value must be decimal digits worth 0 to 255. "12a" stops the parser before the end and
// is refused, as are "300", "-1" and an empty text; "007" is 7. `out` is written on success alone.
bool ByteValue(std::string_view v, std::uint8_t& out) {
    unsigned n = 0;
    const auto parsed = std::from_chars(v.data(), v.data() + v.size(), n);
    if (parsed.ec != std::errc() || parsed.ptr != v.data() + v.size() || n > 255) return false;
    out = std::uint8_t(n);
    return true;
}

// A line of [behaviours] (NAME = BYTE) or of [tile behaviours]
// (SPRITE ATTRIBUTE = NAME or BYTE).
Status SetBehaviourKey(Project& p, bool tile, std::string_view key, std::string_view value, int line) {
    if (!tile) {
        std::uint8_t v = 0;
        if (!ByteValue(value, v))
            return Status::Fail(
                At(line, Text(VT_TEXT("Project", "поведение «%1» = «%2»: нужно число от 0 до 255"), key, value)));
        // Names are compared byte for byte and kept in the order of their lines; Format writes
        // them back in that order.
        if (std::ranges::find(p.behaviourNames, key, &std::pair<std::string, std::uint8_t>::first) !=
            p.behaviourNames.end())
            return Status::Fail(At(line, Text(VT_TEXT("Project", "поведение «%1» уже было"), key)));
        p.behaviourNames.emplace_back(std::string(key), v);
        return Status::Ok();
    }
    // The split is at the first space, and what follows is trimmed: "3  71" gives sprite 3 and
    // attribute 71. A key with no space in it is refused.
    const std::size_t space = key.find(' ');
    std::uint8_t sprite = 0, attribute = 0;
    if (space == std::string_view::npos || !ByteValue(key.substr(0, space), sprite) ||
        !ByteValue(Trim(key.substr(space + 1)), attribute))
        return Status::Fail(
            At(line, Text(VT_TEXT("Project", "тайл «%1»: нужно СПРАЙТ АТРИБУТ, два числа от 0 до 255"), key)));
    std::uint8_t v = 0;
    // A name is looked up before the value is tried as a number, so a behaviour that is itself
    // named "5" wins over the number 5. The names known at this point are those from lines above,
    // which is why [behaviours] has to come first.
    const auto named = std::ranges::find(p.behaviourNames, value, &std::pair<std::string, std::uint8_t>::first);
    if (named != p.behaviourNames.end()) {
        v = named->second;
    } else if (!ByteValue(value, v)) {
        return Status::Fail(At(
            line, Text(VT_TEXT("Project",
                               "у тайла «%1» поведение «%2»: его нет в [behaviours] выше, и это не число от 0 до 255"),
                       key, value)));
    }
    // Sprite and attribute share one 16-bit key, the sprite in the high byte: 3 and 71 make 3 *
    // 256 + 71 = 839. emplace leaves an existing entry alone and reports it, so a second line for
    // a tile is refused and does not replace the first.
    if (!p.tileBehaviours.emplace(std::uint16_t(sprite * 256 + attribute), v).second)
        return Status::Fail(At(line, Text(VT_TEXT("Project", "у тайла «%1» поведение уже было"), key)));
    return Status::Ok();
}

// A line of [budget]: memory, or target and code.
Status SetBudgetKey(Project& p, std::string_view key, std::string_view value, int line,
                    std::vector<std::string>& seen) {
    if (std::ranges::find(seen, key) != seen.end())
        return Status::Fail(At(line, Text(VT_TEXT("Project", "ключ «%1» уже был в этом разделе"), key)));
    // The key is noted before it is known to be valid. That does no harm, since an unknown key
    // refuses the whole project further down.
    seen.emplace_back(key);
    if (key == "target") {
        if (value != "48k" && value != "128k")
            return Status::Fail(At(line, Text(VT_TEXT("Project", "target «%1»: нужно 48k или 128k"), value)));
        // This catches target after memory; the test below catches memory after target. Both are
        // needed because the two lines may come in either order.
        if (std::ranges::find(seen, "memory") != seen.end())
            return Status::Fail(At(line, VT_TEXT("Project", "в [budget] даётся memory или target, не оба")));
        p.budgetTarget = std::string(value);
        return Status::Ok();
    }
    if (key != "memory" && key != "code")
        return Status::Fail(At(
            line,
            Text(VT_TEXT("Project", "неизвестный ключ «%1»; в разделе [budget] бывают memory, target и code"), key)));
    if (key == "memory" && !p.budgetTarget.empty())
        return Status::Fail(At(line, VT_TEXT("Project", "в [budget] даётся memory или target, не оба")));
    // The type is unsigned, so a minus sign is refused by the parser itself. The limit is
    // inclusive: 1048576 passes and 1048577 does not.
    std::size_t n = 0;
    const auto parsed = std::from_chars(value.data(), value.data() + value.size(), n);
    if (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() || n > 1048576)
        return Status::Fail(At(line, Text(VT_TEXT("Project", "%1 «%2»: нужно число байт до 1048576"), key, value)));
    (key == "memory" ? p.budgetBytes : p.budgetCode) = n;
    return Status::Ok();
}

// A line of [objects] (kind == nullptr) or of [kind NAME].
Status SetObjectsKey(Project& p, ObjectKind* kind, std::string_view key, std::string_view value, int line,
                     std::vector<std::string>& seen) {
    if (std::ranges::find(seen, key) != seen.end())
        return Status::Fail(At(line, Text(VT_TEXT("Project", "ключ «%1» уже был в этом разделе"), key)));
    seen.emplace_back(key);
    if (key == "limit") {
        // A signed type lets "-5" parse, so the range test has to turn it away. 0 is accepted and
        // means no limit.
        int limit = -1;
        const auto parsed = std::from_chars(value.data(), value.data() + value.size(), limit);
        if (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() || limit < 0 || limit > 255)
            return Status::Fail(At(line, Text(VT_TEXT("Project", "limit «%1»: нужно число от 0 до 255"), value)));
        (kind ? kind->perScreenLimit : p.objectKinds.perScreenLimit) = limit;
        return Status::Ok();
    }
    // In a kind's section a key other than limit is the name of a property, so there is no unknown
    // key here; a bad definition is refused by ParseProperty, and the line is added to its
    // message. Properties are kept in the order of their lines, which is the order the export
    // gives them.
    if (kind) {
        PropertyDef def;
        if (Status st = objects::ParseProperty(key, value, def); !st) return Status::Fail(At(line, st.text()));
        kind->properties.push_back(std::move(def));
        return Status::Ok();
    }
    if (key == "file") {
        // A nonzero line marks the file as named already. The objects' file has one slot however
        // it is named, and this test keeps [objects] from replacing a name that was read earlier.
        if (p.files[kObjectsFile].line)
            return Status::Fail(At(line, Text(VT_TEXT("Project", "файл объектов уже назван (строка %1)"),
                                              std::to_string(p.files[kObjectsFile].line))));
        p.files[kObjectsFile] = {std::string(value), line};
    } else if (key == "unit") {
        if (value != "cell" && value != "pixel")
            return Status::Fail(At(line, Text(VT_TEXT("Project", "unit «%1»: нужно cell или pixel"), value)));
        p.objectsInCells = value == "cell";
    } else {
        return Status::Fail(
            At(line,
               Text(VT_TEXT("Project", "неизвестный ключ «%1»; в разделе [objects] бывают file, unit и limit"), key)));
    }
    return Status::Ok();
}

// Holds a file name to what survives a trip through the project's text. A line break in it would
// split the line, bytes that are not UTF-8 would make Parse refuse the line, and spaces at the
// ends would be trimmed off on reading. `what` is how the refusal names the entry.
Status CheckName(const std::string& what, const std::string& name) {
    if (name.empty()) return Status::Fail(Text(VT_TEXT("Project", "%1: пустое имя файла"), what));
    if (!ValidUtf8(name))
        return Status::Fail(Text(VT_TEXT("Project", "%1: имя файла не в UTF-8, проект его не сохранит"), what));
    if (HasControl(name))
        return Status::Fail(
            Text(VT_TEXT("Project",
                         "%1: в имени файла «%2» перевод строки или управляющий знак, проект такое имя не сохранит"),
                 what, name));
    // Trim takes characters from the ends alone, so an equal length means an unchanged name.
    if (Trim(name).size() != name.size())
        return Status::Fail(Text(
            VT_TEXT("Project", "%1: имя файла «%2» начинается или кончается пробелом, проект такое имя не сохранит"),
            what, name));
    return Status::Ok();
}

// Tests the settings of an export against each other, so it needs the finished entry. Parse passes
// the section's line; Check passes 0, and then the refusal goes out without one.
Status CheckExport(const ExportEntry& e, int line) {
    // The line is named when the project was read from a file.
    const auto where = [line](Text what) { return line > 0 ? At(line, std::move(what)) : what; };
    // The values are compared, not whether their lines were present: "numbers = dec" beside
    // "syntax = bin" passes, "numbers = hex" is refused.
    if (e.style.syntax == ExportSyntax::kBin &&
        (!e.style.label.empty() || e.style.numbers != NumberBase::kDec || e.style.lineEnd != LineEnd::kCrLf))
        return Status::Fail(
            where(VT_TEXT("Project", "syntax bin пишет сами байты: label, numbers и eol к нему неприменимы")));
    if (Status st = CheckStyle(e.style); !st) return Status::Fail(where(st.text()));
    return Status::Ok();
}

}  // namespace

std::string_view FileKey(std::size_t partIndex) { return DocumentParts()[partIndex].key; }
std::string_view ExportKind(std::size_t partIndex) { return DocumentParts()[partIndex].exportKind; }

// Everything is collected in a local Project that is moved to `out` in the last step, so a refusal
// at any line leaves `out` as it was.
Status Parse(std::string_view text, Project& out) {
    // The three bytes are the UTF-8 byte order mark that some editors put first. Left in, they
    // would hide the "[" or "#" of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.find('\0') != std::string_view::npos)
        return Status::Fail(
            VT_TEXT("Project", "в файле нулевые байты: это не текст проекта (файл повреждён или другого вида)"));
    Project p;
    Section section;
    bool filesSeen = false, objectsSeen = false;
    std::array<bool, 6> exportKeys{};
    // The keys already met in the current [objects], [kind] or [budget] section. One list serves
    // all three because each of their headers empties it; a new section that uses it must do the
    // same, or keys of the section before would count as repeated.
    std::vector<std::string> objectKeys;
    int line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        // On a last line without a line feed `end` is npos, and substr with npos as its length
        // takes the rest of the text.
        const std::string_view raw = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++line;
        // Checked line by line so that the refusal can name the line. It comes before comments are
        // skipped, so a comment has to be UTF-8 too.
        if (!ValidUtf8(raw))
            return Status::Fail(At(line, VT_TEXT("Project", "текст не в UTF-8 (файл повреждён или другого вида)")));
        const std::string_view s = Trim(raw);
        // A comment is a whole line. A "#" further along belongs to the value: "output = a#b"
        // names the file a#b.
        if (s.empty() || s.front() == '#' || s.front() == ';') continue;
        if (s.front() == '[') {
            // A lone "[" is refused here as well, since its last character is the bracket that
            // opens. Past this test the line has at least two characters, so size() - 2 below
            // cannot wrap.
            if (s.back() != ']')
                return Status::Fail(At(line, Text(VT_TEXT("Project", "раздел без закрывающей скобки: «%1»"), s)));
            const std::string_view name = Trim(s.substr(1, s.size() - 2));
            if (name == "files") {
                if (filesSeen) return Status::Fail(At(line, VT_TEXT("Project", "раздел [files] уже был")));
                filesSeen = true;
                section = {Section::kFiles, 0};
                continue;
            }
            if (name == "objects") {
                if (objectsSeen) return Status::Fail(At(line, VT_TEXT("Project", "раздел [objects] уже был")));
                objectsSeen = true;
                objectKeys = {};
                section = {Section::kObjects, 0};
                continue;
            }
            if (name.starts_with("kind ")) {
                ObjectKind kind;
                kind.name = std::string(Trim(name.substr(5)));
                if (p.objectKinds.Find(kind.name) >= 0)
                    return Status::Fail(At(line, Text(VT_TEXT("Project", "вид объектов «%1» уже был"), kind.name)));
                // The order of the headers is the order of the kinds, and so the number the export
                // gives each of them.
                p.objectKinds.kinds.push_back(std::move(kind));
                objectKeys = {};
                // An index is kept and not a pointer, because a later push_back may move the kinds
                // to new memory.
                section = {Section::kKind, p.objectKinds.kinds.size() - 1};
                continue;
            }
            // These headers may come again, and their lines then add to what is there; repeated
            // names and tiles are caught line by line in SetBehaviourKey.
            if (name == "behaviours" || name == "tile behaviours") {
                section = {name == "behaviours" ? Section::kBehaviours : Section::kTileBehaviours, 0};
                continue;
            }
            if (name == "budget") {
                if (p.budgetLine) return Status::Fail(At(line, VT_TEXT("Project", "раздел [budget] уже был")));
                p.budgetLine = line;
                objectKeys = {};
                section = {Section::kBudget, 0};
                continue;
            }
            // Has to stand before the test for "export " below, which would otherwise take this
            // header and look for "objects" among the parts' export kinds.
            if (name == "export objects") {
                if (p.objectsExport.present)
                    return Status::Fail(At(line, VT_TEXT("Project", "раздел [export objects] уже был")));
                p.objectsExport.present = true;
                p.objectsExport.line = line;
                exportKeys = {};
                section = {Section::kObjectsExport, 0};
                continue;
            }
            if (name.starts_with("export ")) {
                const auto part = IndexOf(&ExportKind, Trim(name.substr(7)));
                if (!part)
                    return Status::Fail(At(line, Text(VT_TEXT("Project",
                                                              "неизвестный раздел [%1]; экспорт бывает [export "
                                                              "sprites], [export ribbons] и [export level]"),
                                                      name)));
                if (p.exports[*part].present)
                    return Status::Fail(At(line, Text(VT_TEXT("Project", "раздел [%1] уже был"), name)));
                // The header alone makes the export present, and its line is kept because a
                // missing output is noticed only after the whole text is read and has no line of
                // its own.
                p.exports[*part].present = true;
                p.exports[*part].line = line;
                exportKeys = {};
                section = {Section::kExport, *part};
                continue;
            }
            return Status::Fail(
                At(line, Text(VT_TEXT("Project",
                                      "неизвестный раздел [%1]; бывают [files], [export sprites], [export ribbons], "
                                      "[export level], [objects], [kind ИМЯ] и [export objects]"),
                              name)));
        }
        // The line is split at its first "=", so a value may hold more of them: "output = a=b"
        // gives the value "a=b".
        const std::size_t eq = s.find('=');
        if (eq == std::string_view::npos)
            return Status::Fail(
                At(line, Text(VT_TEXT("Project",
                                      "непонятная строка «%1»: нужно ИМЯ = ЗНАЧЕНИЕ (файл повреждён или другого вида)"),
                              s)));
        const std::string_view key = Trim(s.substr(0, eq));
        const std::string_view value = Trim(s.substr(eq + 1));
        if (section.what == Section::kNone)
            return Status::Fail(
                At(line, Text(VT_TEXT("Project", "«%1» стоит до первого раздела; начните с [files]"), key)));
        // Refused for all sections at once, so the setters below never see an empty value.
        if (value.empty()) return Status::Fail(At(line, Text(VT_TEXT("Project", "у «%1» пустое значение"), key)));
        if (section.what == Section::kFiles) {
            const auto part = IndexOf(&FileKey, key);
            if (!part)
                return Status::Fail(At(line, Text(VT_TEXT("Project",
                                                          "неизвестный ключ «%1»; в разделе [files] бывают sprites, "
                                                          "set, level, gamesprites и objects"),
                                                  key)));
            // Lines count from 1, so 0 means not named yet. The line kept here is also what
            // SetObjectsKey and the later checks of the files report.
            if (p.files[*part].line)
                return Status::Fail(At(line, Text(VT_TEXT("Project", "ключ «%1» уже был в разделе [files]"), key)));
            p.files[*part] = {std::string(value), line};
            continue;
        }
        if (section.what == Section::kBehaviours || section.what == Section::kTileBehaviours) {
            if (Status st = SetBehaviourKey(p, section.what == Section::kTileBehaviours, key, value, line); !st)
                return st;
            continue;
        }
        if (section.what == Section::kBudget) {
            if (Status st = SetBudgetKey(p, key, value, line, objectKeys); !st) return st;
            continue;
        }
        if (section.what == Section::kObjects || section.what == Section::kKind) {
            // The pointer to the kind is taken afresh for each line and used within this call, so
            // growth of the vector between lines does not matter. A null pointer stands for
            // [objects].
            if (Status st = SetObjectsKey(p, section.what == Section::kKind ? &p.objectKinds.kinds[section.part]
                                                                            : nullptr,
                                          key, value, line, objectKeys);
                !st)
                return st;
            continue;
        }
        // The sections handled above have all gone on to the next line, so what is left is one of
        // the two kinds of export section.
        ExportEntry& entry = section.what == Section::kObjectsExport ? p.objectsExport : p.exports[section.part];
        if (Status st = SetExportKey(entry, key, value, line, exportKeys); !st) return st;
    }
    if (!filesSeen) return Status::Fail(VT_TEXT("Project", "нет раздела [files] с файлами sprites, set и level"));
    // A required part must have a name; an optional one may have none and then keeps an empty
    // path, which the code that walks the files has to allow for.
    for (std::size_t i = 0; i < kParts; ++i)
        if (p.files[i].path.empty() && !part::IsOptional(part::AtIndex(i)))
            return Status::Fail(Text(VT_TEXT("Project", "в разделе [files] нет строки «%1 = ФАЙЛ»"), FileKey(i)));
    // The exports are checked after the last line because the keys of a section come in any order:
    // "syntax = bin" may stand before or after a label that does not go with it.
    for (std::size_t i = 0; i < kParts; ++i) {
        const ExportEntry& e = p.exports[i];
        if (!e.present) continue;
        if (e.output.empty())
            return Status::Fail(At(
                e.line, Text(VT_TEXT("Project", "в разделе [export %1] нет строки «output = ФАЙЛ»"), ExportKind(i))));
        if (Status st = CheckExport(e, e.line); !st) return st;
    }
    if (p.objectsExport.present) {
        if (p.objectsExport.output.empty())
            return Status::Fail(
                At(p.objectsExport.line, VT_TEXT("Project", "в разделе [export objects] нет строки «output = ФАЙЛ»")));
        if (Status st = CheckExport(p.objectsExport, p.objectsExport.line); !st) return st;
    }
    // Kinds are checked whole, once their properties are all in. A refusal from here has no line
    // and relies on its own text to name the kind.
    if (Status st = objects::CheckKinds(p.objectKinds); !st) return Status::Fail(st.text());
    if (p.budgetLine) {
        if (p.budgetTarget.empty() && !p.budgetBytes)
            return Status::Fail(At(
                p.budgetLine,
                VT_TEXT("Project", "в разделе [budget] нужна строка «memory = БАЙТЫ» (больше 0) или «target = 48k»")));
        // Worked out here and not in SetBudgetKey, because the code line may follow the target
        // line. With memory the number stays as it was given.
        if (!p.budgetTarget.empty()) p.budgetBytes = budget::Available(p.budgetTarget, p.budgetCode);
    }
    out = std::move(p);
    return Status::Ok();
}

// The counterpart of Parse's closing checks for a project held in memory. An optional part without
// a name is passed over, while a required one without a name goes to CheckName and is refused
// there.
Status Check(const Project& project) {
    for (std::size_t i = 0; i < kParts; ++i)
        if (!project.files[i].path.empty() || !part::IsOptional(part::AtIndex(i)))
            if (Status st = CheckName(std::string(FileKey(i)), project.files[i].path); !st) return st;
    for (std::size_t i = 0; i < kParts; ++i) {
        const ExportEntry& e = project.exports[i];
        if (!e.present) continue;
        const std::string what = "[export " + std::string(ExportKind(i)) + "]";
        if (Status st = CheckName(what + " output", e.output); !st) return st;
        if (Status st = CheckExport(e, 0); !st) return Status::Fail(Joined("%1: %2", what, st.text()));
    }
    if (project.objectsExport.present) {
        if (Status st = CheckName("[export objects] output", project.objectsExport.output); !st) return st;
        if (Status st = CheckExport(project.objectsExport, 0); !st)
            return Status::Fail(Joined("[export objects]: %1", st.text()));
    }
    if (Status st = objects::CheckKinds(project.objectKinds); !st) return Status::Fail(st.text());
    return Status::Ok();
}

namespace {

// Writes a section with the keys SetExportKey reads. The file name goes in as it stands, with no
// quoting, which is why CheckName has to pass first.
std::string FormatExport(std::string_view kind, const ExportEntry& e) {
    std::string t = "\n[export " + std::string(kind) + "]\noutput = " + e.output + "\n";
    const std::string_view syntax = SyntaxName(e.style.syntax);
    t += "syntax = " + std::string(syntax.empty() ? "window" : syntax) + "\n";
    if (!e.style.label.empty()) t += "label = " + e.style.label + "\n";
    // For bin both lines are left out, as numbers and eol do not apply to it; reading the text
    // back leaves them at their defaults.
    if (e.style.syntax != ExportSyntax::kBin) {
        t += std::string("numbers = ") +
             (e.style.numbers == NumberBase::kHex   ? "hex"
              : e.style.numbers == NumberBase::kBin ? "bin"
                                                    : "dec") +
             "\n";
        t += std::string("eol = ") + (e.style.lineEnd == LineEnd::kLf ? "lf" : "crlf") + "\n";
    }
    t += std::string("compress = ") + (e.compress ? "zx0" : "none") + "\n";
    return t;
}

}  // namespace

// Writes the text anew from the values: comments and the order of sections in a file read earlier
// are not kept. It checks nothing itself, so a project that has not passed Check may give a text
// that Parse refuses.
std::string Format(const Project& project) {
    std::string t = "# Vantorel project: names relative to this file's folder\n[files]\n";
    for (std::size_t i = 0; i < kParts; ++i)
        if (!project.files[i].path.empty() || !part::IsOptional(part::AtIndex(i)))
            t += std::string(FileKey(i)) + " = " + project.files[i].path + "\n";
    for (std::size_t i = 0; i < kParts; ++i)
        if (project.exports[i].present) t += FormatExport(ExportKind(i), project.exports[i]);
    // The section appears when the unit or the overall limit differs from the default. The
    // objects' file is not written here, since it already stands under [files] with the other
    // parts.
    if (project.objectsInCells || project.objectKinds.perScreenLimit) {
        t += "\n[objects]\n";
        t += std::string("unit = ") + (project.objectsInCells ? "cell" : "pixel") + "\n";
        if (project.objectKinds.perScreenLimit) t += "limit = " + std::to_string(project.objectKinds.perScreenLimit) + "\n";
    }
    for (const ObjectKind& k : project.objectKinds.kinds) {
        t += "\n[kind " + k.name + "]\n";
        if (k.perScreenLimit) t += "limit = " + std::to_string(k.perScreenLimit) + "\n";
        for (const PropertyDef& d : k.properties) t += d.name + " = " + objects::FormatProperty(d) + "\n";
    }
    if (project.objectsExport.present) t += FormatExport("objects", project.objectsExport);
    // Names go before the tiles because Parse resolves a tile's behaviour from the names above it.
    if (!project.behaviourNames.empty()) {
        t += "\n[behaviours]\n";
        for (const auto& [name, v] : project.behaviourNames) t += name + " = " + std::to_string(v) + "\n";
    }
    if (!project.tileBehaviours.empty()) {
        t += "\n[tile behaviours]\n";
        // The key is taken apart again: 839 gives 839 >> 8 = 3 and 839 & 0xFF = 71. The behaviour
        // is written as a number even if it was read as a name, so renumbering a name in the text
        // later does not change these lines.
        for (const auto& [tile, v] : project.tileBehaviours)
            t += std::to_string(tile >> 8) + " " + std::to_string(tile & 0xFF) + " = " + std::to_string(v) + "\n";
    }
    if (project.budgetLine || project.budgetBytes || !project.budgetTarget.empty()) {
        t += "\n[budget]\n";
        // With a target the number of bytes is left out, because Parse works it out again from
        // target and code. Writing memory as well would make the text one that Parse refuses.
        if (project.budgetTarget.empty()) {
            t += "memory = " + std::to_string(project.budgetBytes) + "\n";
        } else {
            t += "target = " + project.budgetTarget + "\ncode = " + std::to_string(project.budgetCode) + "\n";
        }
    }
    return t;
}

// From "/games/a.vantorel" the name "../art/x" becomes "/art/x" when /games is a plain folder.
// When it is a link to /disk/work/games, the same name becomes "/disk/work/art/x". An absolute
// path does not use the project's folder but has its dots resolved too.
std::string Resolve(const std::string& projectFile, const std::string& path) {
    const fs::path p = fs::path(path);
    const fs::path joined = p.is_absolute() ? p : fs::path(projectFile).parent_path() / p;
    // As the system opens it: ".." after a link is the folder that holds
    // where the link leads, not the one that holds the link. Where nothing
    // on the way is a link, that is the name with "." and ".." taken out.
    fs::path out;
    for (const fs::path& part : joined) {
        if (part.empty() || part == ".") continue;
        if (part != "..") {
            out /= part;
            continue;
        }
        // With nothing left to step back over, the ".." is kept, so a relative path that starts
        // with several of them keeps them all.
        if (out.empty() || out.filename() == "..") {
            out /= part;
            continue;
        }
        if (out == out.root_path()) continue;  // "/.." is "/"
        std::error_code e;
        // The link test is made at each ".." on the path built so far, since a link matters only
        // when it is stepped out of. If the link leads nowhere, canonical reports an error and the
        // step falls back to the name's parent.
        if (fs::is_symlink(fs::symlink_status(out, e))) {
            const fs::path target = fs::canonical(out, e);
            if (!e) {
                out = target.parent_path();
                continue;
            }
        }
        out = out.parent_path();
    }
    return out.string();
}

// Works on the names alone and follows no links. For "/games/a.vantorel" the file "/games/art/x"
// gives "art/x" and "/art/x" gives "../art/x".
std::string RelativeName(const std::string& projectFile, const std::string& fileName) {
    std::error_code e;
    const fs::path folder = fs::absolute(fs::path(projectFile), e).parent_path();
    const fs::path file = fs::absolute(fs::path(fileName), e).lexically_normal();
    if (e) return fileName;
    const fs::path rel = file.lexically_relative(folder.lexically_normal());
    // The relative path is empty when none exists, as between two drives, and then the absolute
    // name is stored. generic_string writes "/" between folders on Windows too.
    if (rel.empty()) return file.generic_string();
    return rel.generic_string();
}

std::string DisplayName(const std::string& projectFile) {
    std::string name = fs::path(projectFile).filename().string();
    // 9 is the length of ".vantorel". A file named just that keeps its name, as cutting it would
    // leave nothing to show.
    if (name.size() > 9 && name.ends_with(".vantorel")) name.resize(name.size() - 9);
    return name;
}

Status Read(const std::string& projectFile, Project& out) {
    std::string text;
    std::uint64_t size = 0;
    // One byte more than the limit is asked for. The size is tested before parsing, so a file over
    // the limit is refused as too large and not for whatever Parse would make of its text.
    if (Status st = ReadFileBytes(projectFile, text, kMaxProjectBytes + 1, &size); !st) return st;
    if (size > kMaxProjectBytes)
        return Status::Fail(Text(VT_TEXT("Project", "Проект «%1» (%2 байт) слишком велик: это не файл проекта"),
                                 projectFile, std::to_string(size)));
    if (Status st = Parse(text, out); !st)
        return Status::Fail(Text(VT_TEXT("Project", "Проект «%1», %2"), projectFile, st.text()));
    return Status::Ok();
}

// Finds a file that cannot be read before any part is loaded from it, and stops at the first. Only
// the status of the zero-byte read is used. The paths are resolved as in CheckDistinctFiles, so
// both look at the same files.
Status CheckFiles(const std::string& projectFile, const Project& project) {
    for (std::size_t i = 0; i < kParts; ++i) {
        const FileEntry& f = project.files[i];
        if (f.path.empty()) continue;  // an optional part without a file
        const std::string name = Resolve(projectFile, f.path);
        std::string none;
        if (Status st = ReadFileBytes(name, none, 0); !st) {
            const Text what = Joined("%1 = %2: %3", FileKey(i), f.path, st.text());
            return Status::Fail(
                Text(VT_TEXT("Project", "Проект «%1», %2"), projectFile, f.line > 0 ? At(f.line, what) : what));
        }
    }
    return CheckDistinctFiles(projectFile, project);
}

Status CheckDistinctFiles(const std::string& projectFile, const Project& project) {
    // Names an entry the way the project writes it, "set = NAME", with its line when it was read
    // from a file.
    auto entry = [&](std::size_t i) {
        const FileEntry& f = project.files[i];
        const Text named = Joined("%1 = %2", FileKey(i), f.path);
        return f.line > 0 ? At(f.line, named) : named;
    };
    // Pairs are compared once, with j after i. Empty paths are left out because Resolve would turn
    // them into the project's own folder, and two optional parts without files would then look
    // like one file.
    for (std::size_t i = 0; i < kParts; ++i)
        for (std::size_t j = i + 1; j < kParts; ++j)
            if (!project.files[i].path.empty() && !project.files[j].path.empty() && SameFile(Resolve(projectFile, project.files[i].path), Resolve(projectFile, project.files[j].path)))
                return Status::Fail(Text(VT_TEXT("Project", "Проект «%1»: %2 и %3 — один и тот же файл, а у "
                                                            "каждой части свой: сохранение одной затёрло бы другую"),
                                         projectFile, entry(i), entry(j)));
    return Status::Ok();
}

Status Write(const std::string& projectFile, const Project& project) {
    // Check comes before the file is touched, so a project that could not be read back does not
    // replace the one on disk.
    if (Status st = Check(project); !st)
        return Status::Fail(Text(VT_TEXT("Project", "Проект «%1» не сохранён: %2"), projectFile, st.text()));
    return WriteFileAtomic(projectFile, Format(project));
}

}  // namespace project

namespace project::budget {

// A target other than "128k" counts as 48k: 65536 - 23296 = 42240 bytes, so 10000 bytes of code
// leave 32240. For "128k" five times 16384 are added, 124160 in all. Code that fills or exceeds
// the whole gives 0, since the unsigned subtraction would otherwise wrap to a huge number.
std::size_t Available(std::string_view target, std::size_t code) {
    const std::size_t free48 = 65536 - 23296;
    const std::size_t all = target == "128k" ? free48 + 5 * 16384 : free48;
    return code >= all ? 0 : all - code;
}

}  // namespace project::budget
