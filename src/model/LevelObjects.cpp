/*
 * Checks the objects placed on a level against the project's object kinds, stores them in a binary
 * file, shifts them when the ribbons of a row change, and packs them screen by screen for export.
 * An object holds one value for each property of its kind, in the same order; CheckObject enforces
 * that pairing, and saving and export index by it. Loading matches kinds and properties by name,
 * so the order in a file may differ from the project's. Loading, parsing and export build their
 * result aside and hand it over only on success.
 */
#include "model/LevelObjects.h"

#include <algorithm>
#include <map>
#include <new>

#include "model/ByteIO.h"
#include "model/FileShape.h"
#include "platform/FileIO.h"

// Each value of a property takes the same number of bytes in the export, so records of one kind
// all have one size. A range of 0 to 255 or -128 to 127 takes one byte, 0 to 256 takes two. A
// point is one byte for x within its screen and one for y.
std::size_t PropertyDef::ExportBytes() const {
    switch (type) {
        case PropertyType::kNumber: return (min >= -128 && max <= 255) ? 1 : 2;
        case PropertyType::kFlag:
        case PropertyType::kChoice: return 1;
        case PropertyType::kPoint: return 2;
        // The declared length counts, not that of the text at hand, because Export pads shorter
        // texts with zeros.
        case PropertyType::kText: return length;
    }
    // Reached only by a type value outside the enum, which CheckProperty refuses.
    return 0;
}

// Compares names exactly and returns the first match. CheckKinds relies on that to notice a
// repeated name.
int ObjectKinds::Find(std::string_view name) const {
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].name == name) return int(i);
    return -1;
}

namespace objects {

namespace {

// The signed and the unsigned 16-bit ranges joined together, since a number is saved as a single
// 16-bit word.
constexpr std::int32_t kLowest = -32768;
constexpr std::int32_t kHighest = 65535;
// Every kind and property at their largest, every object with the longest
// values.
constexpr std::size_t kMaxFileBytes =
    6 + ObjectKinds::kMaxKinds * (2 + PropertyDef::kMaxName + ObjectKind::kMaxProperties * (2 + PropertyDef::kMaxName)) +
    2 + LevelObjects::kMaxObjects * (4 + ObjectKind::kMaxProperties * (1 + PropertyDef::kMaxText));

// Length is counted in bytes, not letters. The cast to unsigned matters where char is signed:
// bytes of 0x80 and above, as in UTF-8 Cyrillic, would be negative there and be refused as control
// characters.
bool NameIsSound(std::string_view name) {
    if (name.empty() || name.size() > PropertyDef::kMaxName) return false;
    return std::ranges::none_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

Status BadName(TextKey what, std::string_view name) {
    return Status::Fail(Text(VT_TEXT("LevelObjects",
                                     "Имя %1 «%2» не годится: нужно от 1 до %3 байт без "
                                     "управляющих знаков"),
                             Text(what), std::string(name), PropertyDef::kMaxName));
}

// Looks only at the fields that the type uses, so a flag or a point needs no more than a sound
// name. Repeated names are left to CheckKinds, which sees the other properties of the kind.
Status CheckProperty(const ObjectKind& kind, const PropertyDef& p) {
    if (!NameIsSound(p.name)) return BadName(VT_TEXT("LevelObjects", "свойства"), p.name);
    switch (p.type) {
        case PropertyType::kNumber:
            if (p.min > p.max || p.min < kLowest || p.max > kHighest)
                return Status::Fail(Text(VT_TEXT("LevelObjects", "Вид «%1», свойство «%2»: диапазон %3…%4 — нужно "
                                                                 "от -32768 до 65535, начало не больше конца"),
                                         kind.name, p.name, p.min, p.max));
            break;
        case PropertyType::kText:
            if (p.length < 1 || p.length > PropertyDef::kMaxText)
                return Status::Fail(Text(VT_TEXT("LevelObjects", "Вид «%1», свойство «%2»: длина текста %3 — нужно "
                                                                 "от 1 до %4 байт"),
                                         kind.name, p.name, p.length, PropertyDef::kMaxText));
            break;
        case PropertyType::kChoice:
            if (p.choices.empty() || p.choices.size() > PropertyDef::kMaxChoices)
                return Status::Fail(Text(VT_TEXT("LevelObjects", "Вид «%1», свойство «%2»: вариантов %3 — нужно от "
                                                                 "1 до %4"),
                                         kind.name, p.name, p.choices.size(), PropertyDef::kMaxChoices));
            for (const std::string& c : p.choices)
                if (!NameIsSound(c)) return BadName(VT_TEXT("LevelObjects", "варианта"), c);
            break;
        case PropertyType::kFlag:
        case PropertyType::kPoint: break;
        // An enum can hold a number that names no type. Refusing it here lets the later switches
        // assume a known type.
        default:
            return Status::Fail(Text(VT_TEXT("LevelObjects", "Вид «%1», свойство «%2»: неизвестный тип %3"), kind.name,
                                     p.name, int(p.type)));
    }
    return Status::Ok();
}

// Fields that the type does not use must be zero or empty, because SaveToBytes does not write them
// and they would be lost without notice. A number of 5 in the range 0 to 10 is refused if its y is
// 1.
bool ValueFits(const PropertyDef& p, const PropertyValue& v) {
    switch (p.type) {
        case PropertyType::kNumber: return v.number >= p.min && v.number <= p.max && v.y == 0 && v.text.empty();
        case PropertyType::kFlag: return (v.number == 0 || v.number == 1) && v.y == 0 && v.text.empty();
        case PropertyType::kChoice:
            return v.number >= 0 && std::size_t(v.number) < p.choices.size() && v.y == 0 && v.text.empty();
        case PropertyType::kPoint:
            return v.number >= 0 && v.number <= LevelObject::kMaxX && v.y >= 0 && v.y <= LevelObject::kMaxY &&
                   v.text.empty();
        case PropertyType::kText:
            // A zero byte inside the text is refused because Export fills the unused tail with
            // zeros, and the two could not be told apart.
            return v.number == 0 && v.y == 0 && v.text.size() <= p.length &&
                   std::ranges::none_of(v.text, [](char c) { return c == '\0'; });
    }
    return false;
}

// Gives a value that passes ValueFits when the property is sound and x, y lie within the level's
// bounds. Flags and choices start at 0 and texts start empty.
PropertyValue DefaultValue(const PropertyDef& p, std::int32_t x, std::int32_t y) {
    PropertyValue v;
    // Zero is preferred, and the lower end is used when the range misses it: -10 to 10 gives 0, 5
    // to 10 gives 5.
    if (p.type == PropertyType::kNumber) v.number = (p.min <= 0 && p.max >= 0) ? 0 : p.min;
    // A point starts at the object's own position, so a new object has it on the same screen, as
    // Export requires.
    if (p.type == PropertyType::kPoint) {
        v.number = x;
        v.y = y;
    }
    return v;
}

// Each caller returns this before the loaded list replaces the old one, which is why the message
// can say that the document is unchanged.
Status Refused(Text why) {
    return Status::Fail(Text(VT_TEXT("LevelObjects", "Объекты не загружены: %1. Документ не изменён"), std::move(why)));
}

// A kind as the file describes it, with properties in file order. The byte beside each name is the
// raw type, which later decides how many bytes each value takes.
struct FileKind {
    std::string name;
    std::vector<std::pair<std::string, std::uint8_t>> properties;
};

}  // namespace

// Checks the kinds by themselves, without any objects. Once it passes, names are unique and every
// property has a known type, and loading and saving both call it first for that reason.
Status CheckKinds(const ObjectKinds& kinds) {
    if (kinds.kinds.size() > ObjectKinds::kMaxKinds)
        return Status::Fail(Text(VT_TEXT("LevelObjects", "Видов объектов %1, а их бывает не больше %2"),
                                 kinds.kinds.size(), ObjectKinds::kMaxKinds));
    // Zero is accepted and means no limit: CheckLimits compares only when the number is above
    // zero.
    if (kinds.perScreenLimit < 0 || kinds.perScreenLimit > 255)
        return Status::Fail(Text(VT_TEXT("LevelObjects", "Предел объектов на экране %1 — нужно от 0 до 255"),
                                 kinds.perScreenLimit));
    for (std::size_t k = 0; k < kinds.kinds.size(); ++k) {
        const ObjectKind& kind = kinds.kinds[k];
        if (!NameIsSound(kind.name)) return BadName(VT_TEXT("LevelObjects", "вида"), kind.name);
        // Find stops at the first match, so a repeated name yields an index below its own: for the
        // names a, b, a the third kind finds 0 instead of 2.
        if (kinds.Find(kind.name) != int(k))
            return Status::Fail(Text(VT_TEXT("LevelObjects", "Вид объектов «%1» назван дважды"), kind.name));
        if (kind.perScreenLimit < 0 || kind.perScreenLimit > 255)
            return Status::Fail(Text(VT_TEXT("LevelObjects", "Вид «%1»: предел на экране %2 — нужно от 0 до 255"),
                                     kind.name, kind.perScreenLimit));
        if (kind.properties.size() > ObjectKind::kMaxProperties)
            return Status::Fail(Text(VT_TEXT("LevelObjects", "Вид «%1»: свойств %2, а их бывает не больше %3"),
                                     kind.name, kind.properties.size(), ObjectKind::kMaxProperties));
        for (std::size_t i = 0; i < kind.properties.size(); ++i) {
            const PropertyDef& p = kind.properties[i];
            if (Status st = CheckProperty(kind, p); !st) return st;
            // Each property is compared with those before it, which covers every pair once.
            for (std::size_t j = 0; j < i; ++j)
                if (kind.properties[j].name == p.name)
                    return Status::Fail(Text(VT_TEXT("LevelObjects", "Вид «%1»: свойство «%2» названо дважды"),
                                             kind.name, p.name));
        }
    }
    return Status::Ok();
}

// The order of checks matters: the kind index is tested before it is used, and the number of
// values before they are paired with properties. The kinds themselves are taken as given, so
// CheckKinds has to be run separately.
Status CheckObject(const ObjectKinds& kinds, const LevelObject& o) {
    if (o.kind >= kinds.kinds.size())
        return Status::Fail(Text(VT_TEXT("LevelObjects", "Объект вида %1, а видов в проекте %2"), int(o.kind),
                                 kinds.kinds.size()));
    const ObjectKind& kind = kinds.kinds[o.kind];
    if (o.x < 0 || o.x > LevelObject::kMaxX || o.y < 0 || o.y > LevelObject::kMaxY)
        return Status::Fail(Text(VT_TEXT("LevelObjects", "Объект «%1» в точке (%2, %3): нужно x от 0 до %4, y от 0 "
                                                         "до %5"),
                                 kind.name, o.x, o.y, LevelObject::kMaxX, LevelObject::kMaxY));
    if (o.values.size() != kind.properties.size())
        return Status::Fail(Text(VT_TEXT("LevelObjects", "Объект «%1»: значений %2, а свойств у вида %3"), kind.name,
                                 o.values.size(), kind.properties.size()));
    for (std::size_t i = 0; i < o.values.size(); ++i)
        if (!ValueFits(kind.properties[i], o.values[i]))
            return Status::Fail(Text(VT_TEXT("LevelObjects", "Объект «%1» в точке (%2, %3): значение свойства «%4» "
                                                             "вне его диапазона"),
                                     kind.name, o.x, o.y, kind.properties[i].name));
    return Status::Ok();
}

// A kind number outside the list is no error here: the object simply gets no values, and
// CheckObject refuses it later.
LevelObject Make(const ObjectKinds& kinds, std::uint8_t kind, std::int32_t x, std::int32_t y) {
    LevelObject o;
    o.kind = kind;
    o.x = x;
    o.y = y;
    if (kind < kinds.kinds.size())
        for (const PropertyDef& p : kinds.kinds[kind].properties) o.values.push_back(DefaultValue(p, x, y));
    return o;
}

// Does no checking of its own: counts and lengths are narrowed to bytes, and kinds and values are
// indexed directly. Callers must pass only what CheckKinds and CheckObject accept and no more than
// kMaxObjects objects, as SaveToFile makes sure.
std::string SaveToBytes(const ObjectKinds& kinds, const LevelObjects& list) {
    std::string out;
    LeWriter w(out);
    w.Bytes(kSignature);
    w.Byte(kVersion);
    w.Byte(std::uint8_t(kinds.kinds.size()));
    for (const ObjectKind& k : kinds.kinds) {
        w.Byte(std::uint8_t(k.name.size()));
        w.Bytes(k.name);
        w.Byte(std::uint8_t(k.properties.size()));
        for (const PropertyDef& p : k.properties) {
            w.Byte(std::uint8_t(p.name.size()));
            w.Bytes(p.name);
            // Only the name and type of a property are written. Ranges, text lengths and choice
            // names stay with the project, and loading applies the project's current ones.
            w.Byte(std::uint8_t(p.type));
        }
    }
    w.Word(std::uint16_t(list.objects.size()));
    for (const LevelObject& o : list.objects) {
        w.Byte(o.kind);
        w.Word(std::uint16_t(o.x));
        w.Byte(std::uint8_t(o.y));
        const ObjectKind& k = kinds.kinds[o.kind];
        for (std::size_t i = 0; i < k.properties.size(); ++i) {
            const PropertyValue& v = o.values[i];
            switch (k.properties[i].type) {
                // The cast keeps the low 16 bits, so -2 is written as 0xFFFE. Loading needs the
                // property's range to turn it back.
                case PropertyType::kNumber: w.Word(std::uint16_t(v.number)); break;
                case PropertyType::kFlag:
                case PropertyType::kChoice: w.Byte(std::uint8_t(v.number)); break;
                case PropertyType::kPoint:
                    w.Word(std::uint16_t(v.number));
                    w.Byte(std::uint8_t(v.y));
                    break;
                case PropertyType::kText:
                    // Unlike in the export, a text here has a length byte and no padding: two
                    // characters of one byte each take three bytes.
                    w.Byte(std::uint8_t(v.text.size()));
                    w.Bytes(v.text);
                    break;
            }
        }
    }
    return out;
}

Status LoadFromBytes(std::string_view bytes, const ObjectKinds& kinds, LevelObjects& out) {
    using fileshape::ByteCount;
    // Input shorter than the signature gives a shorter view, which cannot be equal to it, so no
    // separate length test is needed.
    if (bytes.substr(0, kSignature.size()) != kSignature)
        return Status::Fail(Text(VT_TEXT("LevelObjects", "Это не файл объектов: он начинается не с «%1». Документ не "
                                                         "изменён"),
                                 std::string(kSignature)));
    // Lookup by name is clear only when the project's names are unique, so the kinds are checked
    // before anything is matched to them.
    if (Status st = CheckKinds(kinds); !st) return Refused(st.text());
    LeReader r(bytes.substr(kSignature.size()));
    std::uint8_t version = 0, kindCount = 0;
    if (!r.Byte(version) || !r.Byte(kindCount))
        return Refused(VT_TEXT("LevelObjects", "файл оборван в заголовке"));
    if (version != kVersion)
        return Refused(Text(VT_TEXT("LevelObjects", "файл версии %1, а эта программа читает версию %2"), version,
                            kVersion));
    // Reads a length byte and then that many bytes, and serves text values as well as names. On
    // false the position may already have passed the length byte, so callers have to give up at
    // once.
    auto readName = [&](std::string& name) {
        std::uint8_t length = 0;
        if (!r.Byte(length) || r.Remaining() < length) return false;
        name.assign(r.Ahead().substr(0, length));
        r.Skip(length);
        return true;
    };
    try {
        // The file's kinds, and where each of its properties goes in the
        // project's kind (-1: nowhere).
        std::vector<FileKind> fileKinds(kindCount);
        // These lists are indexed by the file's kind number. If the file's kind 0 is the project's
        // kind 3, kindIndex[0] is 3 and slot[0] lists positions among that kind's properties.
        std::vector<int> kindIndex(kindCount);
        std::vector<std::vector<int>> slot(kindCount);
        for (std::size_t k = 0; k < kindCount; ++k) {
            FileKind& fk = fileKinds[k];
            std::uint8_t propertyCount = 0;
            if (!readName(fk.name) || !r.Byte(propertyCount))
                return Refused(Text(VT_TEXT("LevelObjects", "файл оборван на виде %1"), k));
            kindIndex[k] = kinds.Find(fk.name);
            // Must come before the cast below, where -1 would turn into a huge index.
            if (kindIndex[k] < 0)
                return Refused(Text(VT_TEXT("LevelObjects", "в файле вид «%1», а в проекте такого нет"), fk.name));
            const ObjectKind& pk = kinds.kinds[std::size_t(kindIndex[k])];
            for (std::size_t i = 0; i < propertyCount; ++i) {
                std::string name;
                std::uint8_t type = 0;
                if (!readName(name) || !r.Byte(type))
                    return Refused(Text(VT_TEXT("LevelObjects", "файл оборван на свойствах вида «%1»"), fk.name));
                // Matching by name allows another order: if the project has speed, color and the
                // file has color, speed, the slots become 1, 0. A property that only the project
                // has is no error and gets its default value.
                const auto found = std::ranges::find(pk.properties, name, &PropertyDef::name);
                if (found == pk.properties.end())
                    return Refused(Text(VT_TEXT("LevelObjects", "у вида «%1» в файле свойство «%2», а в проекте "
                                                                "такого нет"),
                                        fk.name, name));
                // Values are decoded by this type, and no conversion between types is attempted.
                if (std::uint8_t(found->type) != type)
                    return Refused(Text(VT_TEXT("LevelObjects", "у вида «%1» свойство «%2» в файле другого типа, "
                                                                "чем в проекте"),
                                        fk.name, name));
                const int to = int(found - pk.properties.begin());
                // Two entries for one property would write to the same slot, and the later value
                // would silently replace the earlier.
                if (std::ranges::find(slot[k], to) != slot[k].end())
                    return Refused(Text(VT_TEXT("LevelObjects", "у вида «%1» свойство «%2» в файле дважды"), fk.name,
                                        name));
                fk.properties.emplace_back(std::move(name), type);
                slot[k].push_back(to);
            }
        }
        std::uint16_t count = 0;
        if (!r.Word(count)) return Refused(VT_TEXT("LevelObjects", "файл оборван перед объектами"));
        // Tested before the reserve, so the count in the file cannot ask for more room than the
        // limit allows.
        if (count > LevelObjects::kMaxObjects)
            return Refused(Text(VT_TEXT("LevelObjects", "в файле %1 объектов, а их бывает не больше %2"), count,
                                LevelObjects::kMaxObjects));
        LevelObjects next;
        next.objects.reserve(count);
        for (std::size_t n = 0; n < count; ++n) {
            std::uint8_t k = 0, y = 0;
            std::uint16_t x = 0;
            if (!r.Byte(k) || !r.Word(x) || !r.Byte(y))
                return Refused(Text(VT_TEXT("LevelObjects", "файл оборван на объекте %1"), n));
            // This is the file's kind number, so it is held against the file's own count before it
            // indexes the lists above.
            if (k >= kindCount)
                return Refused(Text(VT_TEXT("LevelObjects", "объект %1 вида %2, а видов в файле %3"), n, int(k),
                                    int(kindCount)));
            // Make fills in every value with its default, in project order. The loop then
            // overwrites the slots that the file knows, and the others keep their defaults.
            LevelObject o = Make(kinds, std::uint8_t(kindIndex[k]), x, y);
            for (std::size_t i = 0; i < fileKinds[k].properties.size(); ++i) {
                PropertyValue v;
                std::uint8_t b = 0;
                std::uint16_t w = 0;
                bool read = false;
                // The byte is a known type by now, since it equals that of a project property that
                // passed CheckKinds.
                switch (PropertyType(fileKinds[k].properties[i].second)) {
                    case PropertyType::kNumber:
                        read = r.Word(w);
                        // The range decides how the 16 bits read: as signed
                        // where the range goes below zero.
                        v.number = w;
                        // In a range of -10 to 10 the word 0xFFFE is 65534 - 65536 = -2; in a
                        // range of 0 to 65535 it stays 65534.
                        if (o.kind < kinds.kinds.size() &&
                            kinds.kinds[o.kind].properties[std::size_t(slot[k][i])].min < 0 && w >= 0x8000)
                            v.number = std::int32_t(w) - 0x10000;
                        break;
                    case PropertyType::kFlag:
                    case PropertyType::kChoice:
                        read = r.Byte(b);
                        v.number = b;
                        break;
                    case PropertyType::kPoint:
                        read = r.Word(w) && r.Byte(b);
                        v.number = w;
                        v.y = b;
                        break;
                    case PropertyType::kText: read = readName(v.text); break;
                    default: break;
                }
                if (!read) return Refused(Text(VT_TEXT("LevelObjects", "файл оборван на объекте %1"), n));
                o.values[std::size_t(slot[k][i])] = std::move(v);
            }
            // The file holds no ranges, so values are held against the project's present ones. A
            // 50 saved under 0 to 100 refuses the whole file once the range has become 0 to 20.
            if (Status st = CheckObject(kinds, o); !st)
                return Refused(Text(VT_TEXT("LevelObjects", "объект %1: %2"), n, st.text()));
            next.objects.push_back(std::move(o));
        }
        // Leftover bytes mean that the count and the content disagree, so the file is refused even
        // though each object was read.
        if (!r.AtEnd())
            return Refused(Text(VT_TEXT("LevelObjects", "после последнего объекта в файле ещё %1"),
                                ByteCount(r.Remaining())));
        // The first and only write to the caller's list, after the last check.
        out = std::move(next);
    } catch (const std::bad_alloc&) {
        return Refused(VT_TEXT("LevelObjects", "не хватает памяти"));
    }
    return Status::Ok();
}

Status LoadFromFile(const std::string& fileName, const ObjectKinds& kinds, LevelObjects& out) {
    std::string data;
    std::uint64_t size = 0;
    // Asking for one byte beyond the limit lets the next test see that a file is too long, instead
    // of parsing a cut-off part of it.
    if (Status st = ReadFileBytes(fileName, data, kMaxFileBytes + 1, &size); !st) return st;
    if (std::max<std::uint64_t>(size, data.size()) > kMaxFileBytes)
        return Status::Fail(fileshape::TooLargeText(fileName, std::max<std::uint64_t>(size, data.size()),
                                                    VT_TEXT("LevelObjects", "файл объектов")));
    return LoadFromBytes(data, kinds, out);
}

// Everything is checked before the first byte is produced, because SaveToBytes narrows and indexes
// without looking. One bad object therefore stops the whole save.
Status SaveToFile(const std::string& fileName, const ObjectKinds& kinds, const LevelObjects& list) {
    if (Status st = CheckKinds(kinds); !st) return st;
    if (list.objects.size() > LevelObjects::kMaxObjects)
        return Status::Fail(Text(VT_TEXT("LevelObjects", "Объектов %1, а в файл входит не больше %2"),
                                 list.objects.size(), LevelObjects::kMaxObjects));
    for (const LevelObject& o : list.objects)
        if (Status st = CheckObject(kinds, o); !st) return st;
    return WriteFileAtomic(fileName, SaveToBytes(kinds, list));
}

// Maps a cell of the old row to the new one through kept, which gives each old entry its place in
// the new row or -1. Take before 4, 6, 2, kept 0, -1, 1 and after 4, 2. Cell 11 is the second cell
// of the last entry and becomes 4 + 1 = 5. Cell 5 lay in the removed entry and becomes 4, where
// the next kept entry starts. Cell 14 was 2 past the end and becomes 6 + 2 = 8.
std::int64_t CellAfter(const RowChange& c, std::int64_t cell) {
    // Where each entry of `after` starts.
    std::vector<std::int64_t> start(c.after.size() + 1, 0);
    // The extra last element is the new row's total width, which the returns below use as its end.
    for (std::size_t i = 0; i < c.after.size(); ++i) start[i + 1] = start[i] + c.after[i];
    std::int64_t from = 0;
    for (std::size_t i = 0; i < c.before.size(); ++i) {
        const std::int64_t width = c.before[i];
        // An entry of width zero covers no cell and is passed over.
        if (cell < from + width) {
            const std::int32_t to = i < c.kept.size() ? c.kept[i] : -1;
            if (to >= 0 && std::size_t(to) < c.after.size()) return start[std::size_t(to)] + (cell - from);
            // Its ribbon went: the start of the first kept entry behind it.
            for (std::size_t j = i + 1; j < c.before.size(); ++j) {
                const std::int32_t next = j < c.kept.size() ? c.kept[j] : -1;
                if (next >= 0 && std::size_t(next) < c.after.size()) return start[std::size_t(next)];
            }
            // Nothing behind the removed entry was kept, so the cell lands on the new end of the
            // row.
            return start.back();
        }
        from += width;
    }
    // Past the row's end: the same distance from the end.
    return start.back() + (cell - from);
}

// Moves objects sideways to stay with their ribbons; y does not change. It works on positions from
// before the change, so applying the same changes twice would shift things twice.
void Follow(LevelObjects& list, const ObjectKinds& kinds, const std::vector<RowChange>& changes) {
    auto move = [&](std::int32_t& x, std::int32_t y) {
        for (const RowChange& c : changes) {
            // Rows are 8 pixels high, so y from 16 to 23 belongs to row 2. The first change for a
            // row is the one applied.
            if (std::size_t(y / 8) != c.row) continue;
            const std::int64_t cell = CellAfter(c, x / 8);
            // The pixel offset inside the cell is kept: x = 43 is cell 5 with 3 left over, and if
            // that cell becomes 4, x becomes 35. The clamp keeps the result within the bounds that
            // CheckObject demands.
            x = std::int32_t(std::clamp<std::int64_t>(cell * 8 + x % 8, 0, LevelObject::kMaxX));
            return;
        }
    };
    for (LevelObject& o : list.objects) {
        move(o.x, o.y);
        if (o.kind >= kinds.kinds.size()) continue;
        const ObjectKind& k = kinds.kinds[o.kind];
        // A point is moved by the row of its own y, which may differ from the object's row.
        // Testing both sizes allows for an object whose values do not match its kind.
        for (std::size_t i = 0; i < k.properties.size() && i < o.values.size(); ++i)
            if (k.properties[i].type == PropertyType::kPoint) move(o.values[i].number, o.values[i].y);
    }
}

// Describes the deletion of one ribbon in the form that Follow takes. It needs the rows as they
// were before the deletion, since it searches them for the index. With widths 4 for ribbon 2 and 6
// for ribbon 5, deleting 5 from the row 2, 5, 2 gives before 4, 6, 4, kept 0, -1, 1 and after 4,
// 4.
std::vector<RowChange> RibbonDeletedChanges(const std::vector<std::vector<std::uint8_t>>& rows,
                                            const std::vector<std::uint32_t>& widths, std::uint8_t index) {
    std::vector<RowChange> changes;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A row without the ribbon gets no change, and Follow leaves the objects on it alone.
        if (std::ranges::find(rows[r], index) == rows[r].end()) continue;
        RowChange c;
        c.row = r;
        for (std::uint8_t e : rows[r]) {
            // An index beyond the known widths counts as zero wide, so it takes up no cells in
            // either row.
            const std::uint32_t w = e < widths.size() ? widths[e] : 0;
            c.before.push_back(w);
            if (e == index) {
                c.kept.push_back(-1);
            } else {
                // The size of after, taken before the push, is the index that the entry is about
                // to get.
                c.kept.push_back(std::int32_t(c.after.size()));
                c.after.push_back(w);
            }
        }
        changes.push_back(std::move(c));
    }
    return changes;
}

// Groups list indices by screen, keeping list order within each. Screens are 256 pixels wide, so x
// = 300 is on screen 1. Objects beyond the given number of screens are left out, and callers that
// need them all must pass at least ScreensHeld.
std::vector<std::vector<std::size_t>> ByScreen(const LevelObjects& list, std::size_t screens) {
    std::vector<std::vector<std::size_t>> by(screens);
    for (std::size_t i = 0; i < list.objects.size(); ++i) {
        const std::size_t s = std::size_t(list.objects[i].x) / 256;
        if (s < screens) by[s].push_back(i);
    }
    return by;
}

// Stops at the first screen over a limit, testing the total for all kinds before the single kinds.
// Objects beyond the given screens are not counted.
Status CheckLimits(const ObjectKinds& kinds, const LevelObjects& list, std::size_t screens) {
    const auto by = ByScreen(list, screens);
    for (std::size_t s = 0; s < by.size(); ++s) {
        if (kinds.perScreenLimit > 0 && by[s].size() > std::size_t(kinds.perScreenLimit))
            return Status::Fail(Text(VT_TEXT("LevelObjects", "На экране %1 объектов %2, а можно не больше %3"), s,
                                     by[s].size(), kinds.perScreenLimit));
        // The map is ordered by kind number, so when several kinds are over their limits the
        // lowest is reported.
        std::map<std::uint8_t, std::size_t> perKind;
        for (std::size_t i : by[s]) ++perKind[list.objects[i].kind];
        for (const auto& [kind, n] : perKind)
            if (kind < kinds.kinds.size() && kinds.kinds[kind].perScreenLimit > 0 &&
                n > std::size_t(kinds.kinds[kind].perScreenLimit))
                return Status::Fail(Text(VT_TEXT("LevelObjects", "На экране %1 объектов вида «%2» %3, а можно не "
                                                                 "больше %4"),
                                         s, kinds.kinds[kind].name, n, kinds.kinds[kind].perScreenLimit));
    }
    return Status::Ok();
}

}  // namespace objects

namespace objects {

namespace {

// Runs of blanks count as one separator, and blanks at either end give no empty words. The results
// are views into the argument, so its text must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

// Takes decimal digits with an optional minus and nothing else, so a plus sign or a lone minus
// fails. The cap of 7 characters includes the sign and keeps the value at 9999999 or below, so the
// sum cannot overflow 32 bits. The output is written only on success.
bool Integer(std::string_view s, std::int32_t& out) {
    if (s.empty() || s.size() > 7) return false;
    bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    if (s.empty()) return false;
    std::int32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = negative ? -v : v;
    return true;
}

}  // namespace

// Checks only the form of the description. Limits are left to CheckProperty, so "number 10 5"
// parses here and is refused there.
Status ParseProperty(std::string_view name, std::string_view value, PropertyDef& out) {
    const std::vector<std::string_view> w = Words(value);
    PropertyDef p;
    p.name = std::string(name);
    const std::string_view type = w.empty() ? std::string_view() : w[0];
    auto bad = [&](TextKey form) {
        return Status::Fail(Text(VT_TEXT("LevelObjects", "свойство «%1» = «%2»: нужно %3"), std::string(name),
                                 std::string(value), Text(form)));
    };
    if (type == "number") {
        // This branch does not set the type, so a number relies on the type that a new PropertyDef
        // starts with.
        if (w.size() != 3 || !Integer(w[1], p.min) || !Integer(w[2], p.max))
            return bad(VT_TEXT("LevelObjects", "number НАИМЕНЬШЕЕ НАИБОЛЬШЕЕ"));
    } else if (type == "flag" || type == "point") {
        if (w.size() != 1) return bad(VT_TEXT("LevelObjects", "flag или point без значений после них"));
        p.type = type == "flag" ? PropertyType::kFlag : PropertyType::kPoint;
    } else if (type == "text") {
        std::int32_t length = 0;
        // A negative length has to be stopped here, because the cast below would turn it into a
        // huge one.
        if (w.size() != 2 || !Integer(w[1], length) || length < 0)
            return bad(VT_TEXT("LevelObjects", "text ДЛИНА (в байтах)"));
        p.type = PropertyType::kText;
        p.length = std::size_t(length);
    } else if (type == "choice") {
        if (w.size() < 2) return bad(VT_TEXT("LevelObjects", "choice и варианты через пробел"));
        p.type = PropertyType::kChoice;
        // Each word is one choice, and its place gives the stored value: in "choice red blue" red
        // is 0 and blue is 1.
        for (std::size_t i = 1; i < w.size(); ++i) p.choices.emplace_back(w[i]);
    } else {
        return bad(VT_TEXT("LevelObjects", "number, flag, text, point или choice"));
    }
    out = std::move(p);
    return Status::Ok();
}

// Writes the form that ParseProperty reads, without the name. The two agree as long as no choice
// contains a space or a tab, since parsing splits there.
std::string FormatProperty(const PropertyDef& p) {
    switch (p.type) {
        case PropertyType::kNumber: return "number " + std::to_string(p.min) + " " + std::to_string(p.max);
        case PropertyType::kFlag: return "flag";
        case PropertyType::kPoint: return "point";
        case PropertyType::kText: return "text " + std::to_string(p.length);
        case PropertyType::kChoice: {
            std::string s = "choice";
            for (const std::string& c : p.choices) s += " " + c;
            return s;
        }
    }
    return {};
}

// The number of screens needed to reach the rightmost object: x = 255 gives 1, x = 256 gives 2,
// and an empty list gives 0.
std::size_t ScreensHeld(const LevelObjects& list) {
    std::size_t screens = 0;
    for (const LevelObject& o : list.objects) screens = std::max(screens, std::size_t(o.x) / 256 + 1);
    return screens;
}

// The result starts with a table of 16-bit offsets, low byte first, one per screen and counted
// from the start of the data. Each screen follows as a count byte and its records: kind, x within
// the screen, y, then the property values in the kind's order. The line ends mark the end of the
// table and of each screen.
Status Export(const ObjectKinds& kinds, const LevelObjects& list, const ExportLayout& layout, std::string& bytes,
              std::vector<std::size_t>& lineEnds) {
    // The layout may ask for more screens than are in use, but never for fewer, or ByScreen would
    // drop the objects beyond them.
    const std::size_t screens = std::max(layout.screens, ScreensHeld(list));
    const int unit = layout.cells ? 8 : 1;
    const auto by = ByScreen(list, screens);
    // Room for the table is taken first and filled in as each screen's start becomes known. With 3
    // screens the first one starts at offset 6.
    std::string out(screens * 2, '\0');
    std::vector<std::size_t> ends;
    if (screens) ends.push_back(out.size());
    for (std::size_t s = 0; s < screens; ++s) {
        // Only the start of a screen has to fit in 16 bits, so the last screen may run past that
        // point. An empty screen still has a count byte and needs an offset.
        if (out.size() > 0xFFFF)
            return Status::Fail(Text(VT_TEXT("LevelObjects", "Экспорт объектов длиннее 65535 байт: экран %1 не "
                                                             "достать по 16-битному смещению"),
                                     s));
        out[s * 2] = char(out.size() & 0xFF);
        out[s * 2 + 1] = char(out.size() >> 8);
        if (by[s].size() > 255)
            return Status::Fail(Text(VT_TEXT("LevelObjects", "На экране %1 объектов %2, а в байт счёта входит не "
                                                             "больше 255"),
                                     s, by[s].size()));
        out.push_back(char(by[s].size()));
        const std::int32_t left = std::int32_t(s) * 256;
        for (std::size_t i : by[s]) {
            const LevelObject& o = list.objects[i];
            // Has to come before the lookups below, which index by the object's kind and pair its
            // values with properties.
            if (Status st = CheckObject(kinds, o); !st) return st;
            const ObjectKind& k = kinds.kinds[o.kind];
            out.push_back(char(o.kind));
            // Subtracting the screen's left edge leaves 0 to 255, which fits a byte. An object at
            // x = 300 on screen 1 gives 44, or 44 / 8 = 5 when the layout counts in cells.
            out.push_back(char((o.x - left) / unit));
            out.push_back(char(o.y / unit));
            for (std::size_t n = 0; n < k.properties.size(); ++n) {
                const PropertyDef& p = k.properties[n];
                const PropertyValue& v = o.values[n];
                switch (p.type) {
                    case PropertyType::kNumber:
                        out.push_back(char(v.number & 0xFF));
                        // The width follows from the property's range, not from the value, so a
                        // reader can find the next field without looking at this one.
                        if (p.ExportBytes() == 2) out.push_back(char((v.number >> 8) & 0xFF));
                        break;
                    case PropertyType::kFlag:
                    case PropertyType::kChoice: out.push_back(char(v.number)); break;
                    case PropertyType::kPoint:
                        // The point's x is stored relative to the object's screen in one byte, so
                        // it must lie on the same screen: 256 to 511 for screen 1.
                        if (v.number < left || v.number >= left + 256)
                            return Status::Fail(Text(VT_TEXT("LevelObjects", "Объект «%1» в точке (%2, %3): точка "
                                                                             "«%4» (%5, %6) не на его экране %7"),
                                                     k.name, o.x, o.y, p.name, v.number, v.y, s));
                        out.push_back(char((v.number - left) / unit));
                        out.push_back(char(v.y / unit));
                        break;
                    case PropertyType::kText:
                        out += v.text;
                        // CheckObject has already held the text to the declared length, so this
                        // subtraction cannot wrap.
                        out.append(p.length - v.text.size(), '\0');
                        break;
                }
            }
        }
        ends.push_back(out.size());
    }
    // Both outputs are replaced together at the end, so a refused export leaves the caller's old
    // data in place.
    bytes = std::move(out);
    lineEnds = std::move(ends);
    return Status::Ok();
}

}  // namespace objects
