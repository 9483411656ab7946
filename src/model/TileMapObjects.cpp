/*
 * Converts placed objects and tile behaviours between the level's form and the text-valued
 * properties of a Tiled map. ObjectsToMap and ObjectsFromMap are the two directions for objects
 * and must agree on property names and value spelling. Behaviours go out one tile at a time, come
 * back as a table keyed by sprite and attribute, and can be written into the project text by
 * WithTileBehaviours. The two readers collect into local containers and assign their output only
 * on success, so a refused map changes nothing for the caller.
 */
#include "model/TileMapObjects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace tiles {

namespace {

std::string Dec(long long v) { return std::to_string(v); }

// The whole text must be consumed, so "12a" and "3.5" are refused. After a failure `out` may still
// hold the digits read so far, for example 3 from "3.5", so callers must not use it then.
bool WholeNumber(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, out);
    if (res.ec == std::errc() && res.ptr == end) return true;
    // Tiled writes a float property's whole value without a fraction; take
    // "3.0" as 3, nothing else.
    double d = 0;
    const auto real = std::from_chars(text.data(), end, d);
    // from_chars also accepts "inf" and "nan", hence the finite test. The 1e9 bound keeps the cast
    // below in range; it applies only to text that failed as a plain integer.
    if (real.ec != std::errc() || real.ptr != end || !std::isfinite(d) || d != std::floor(d) || std::abs(d) > 1e9)
        return false;
    out = (long long)d;
    return true;
}

// Returns the first property with exactly this name. The pointer leads into o.properties and is
// good only while that list stays unchanged.
const tmx::TypedProperty* Find(const tmx::MapObject& o, const std::string& name) {
    for (const tmx::TypedProperty& p : o.properties)
        if (p.name == name) return &p;
    return nullptr;
}

// "«enemy» (3), «coin» (1)": names with their counts, the first few.
std::string Listed(const std::map<std::string, std::size_t>& counts) {
    std::string out;
    std::size_t shown = 0;
    // The map iterates in name order, so the same counts give the same text. After eight names an
    // ellipsis stands for the rest.
    for (const auto& [name, n] : counts) {
        if (shown == 8) {
            out += ", …";
            break;
        }
        out += (shown++ ? ", «" : "«") + name + "» (" + Dec((long long)n) + ")";
    }
    return out;
}

}  // namespace

std::vector<tmx::MapObject> ObjectsToMap(const ObjectKinds& kinds, const LevelObjects& list) {
    std::vector<tmx::MapObject> out;
    out.reserve(list.objects.size());
    for (std::size_t i = 0; i < list.objects.size(); ++i) {
        const LevelObject& o = list.objects[i];
        // An object whose kind index has no definition is left out. Ids still follow the position
        // in the list, so dropping the object at index 1 leaves ids 1, 3, 4.
        if (o.kind >= kinds.kinds.size()) continue;
        const ObjectKind& kind = kinds.kinds[o.kind];
        tmx::MapObject m;
        m.id = (long long)i + 1;
        m.kind = kind.name;
        m.x = o.x;
        m.y = o.y;
        m.point = true;
        // Stops at the shorter list, so an object holding fewer values than its kind has
        // properties writes just those it has.
        for (std::size_t p = 0; p < kind.properties.size() && p < o.values.size(); ++p) {
            const PropertyDef& def = kind.properties[p];
            const PropertyValue& v = o.values[p];
            switch (def.type) {
                case PropertyType::kNumber: m.properties.push_back({def.name, "int", Dec(v.number)}); break;
                case PropertyType::kFlag: m.properties.push_back({def.name, "bool", v.number ? "true" : "false"}); break;
                case PropertyType::kText: m.properties.push_back({def.name, "string", v.text}); break;
                case PropertyType::kChoice:
                    // The choice goes out by name, which ObjectsFromMap looks for first. An index
                    // outside the list has no name and is written as its digits.
                    m.properties.push_back(
                        {def.name, "string", v.number >= 0 && std::size_t(v.number) < def.choices.size()
                                                 ? def.choices[std::size_t(v.number)]
                                                 : Dec(v.number)});
                    break;
                case PropertyType::kPoint:
                    // A point becomes two properties, "target.x" and "target.y" for one named
                    // "target". ObjectsFromMap looks for these same suffixes, so both sides have
                    // to change together.
                    m.properties.push_back({def.name + ".x", "int", Dec(v.number)});
                    m.properties.push_back({def.name + ".y", "int", Dec(v.y)});
                    break;
            }
        }
        out.push_back(std::move(m));
    }
    return out;
}

// Unknown kinds, unknown properties and objects outside the level are counted and reported in
// notes, while a bad value of a known property refuses the whole map. Notes are added after the
// last possible refusal, so a failed call adds none.
Status ObjectsFromMap(const std::vector<tmx::MapObject>& in, int templates, const ObjectKinds& kinds,
                      LevelObjects& out, std::vector<Text>& notes) {
    LevelObjects list;
    std::map<std::string, std::size_t> unknownKinds, unknownProperties;
    std::size_t noKind = 0, outside = 0;
    for (const tmx::MapObject& o : in) {
        // An object without a kind is matched by its name instead; only when both are empty does
        // it count as having no kind.
        const std::string& kindName = o.kind.empty() ? o.name : o.kind;
        const int kindIndex = kindName.empty() ? -1 : kinds.Find(kindName);
        if (kindIndex < 0) {
            if (kindName.empty())
                ++noKind;
            else
                ++unknownKinds[kindName];
            continue;
        }
        const ObjectKind& kind = kinds.kinds[std::size_t(kindIndex)];
        // Rounding comes before the range test: -0.4 becomes 0 and is kept, -0.5 becomes -1 and
        // counts as outside. The test is made in long long, ahead of the narrowing to 32 bits.
        const long long x = std::llround(o.x), y = std::llround(o.y);
        if (x < 0 || x > LevelObject::kMaxX || y < 0 || y > LevelObject::kMaxY) {
            ++outside;
            continue;
        }
        // Tested after the skips above, so only objects that are really kept count towards the
        // limit.
        if (list.objects.size() == LevelObjects::kMaxObjects)
            return Status::Fail(Text(VT_TEXT("TileMapObjects", "В карте больше %1 объектов, чем держит уровень"),
                                     LevelObjects::kMaxObjects));
        // Properties the map does not mention keep the values set here. The loop below indexes
        // made.values by property, so there must be one value for each property of the kind.
        LevelObject made = objects::Make(kinds, std::uint8_t(kindIndex), std::int32_t(x), std::int32_t(y));
        const auto refuse = [&](const std::string& property, const std::string& value, const Text& want) {
            return Status::Fail(Text(VT_TEXT("TileMapObjects", "Объект %1 («%2») в точке (%3, %4): свойство «%5» = "
                                                               "«%6», а нужно %7"),
                                     o.id, kind.name, x, y, property, value, want));
        };
        // Collects the property names that were read; whatever is not in it at the end is reported
        // as unknown to the kind.
        std::set<std::string> used;
        // A drawn path can serve one point property: the first in the kind's order that has no
        // coordinates of its own.
        bool polylineUsed = false;
        for (std::size_t p = 0; p < kind.properties.size(); ++p) {
            const PropertyDef& def = kind.properties[p];
            PropertyValue& v = made.values[p];
            if (def.type == PropertyType::kPoint) {
                const tmx::TypedProperty* px = Find(o, def.name + ".x");
                const tmx::TypedProperty* py = Find(o, def.name + ".y");
                if (px || py) {
                    // Starting from the present values lets the map give one coordinate alone; the
                    // other stays as it was.
                    long long a = v.number, b = v.y;
                    if (px && !WholeNumber(px->value, a))
                        return refuse(px->name, px->value, VT_TEXT("TileMapObjects", "целое число"));
                    if (py && !WholeNumber(py->value, b))
                        return refuse(py->name, py->value, VT_TEXT("TileMapObjects", "целое число"));
                    // Clamps to one step past each edge, so a far-off point still lies outside the
                    // level but fits 32 bits: -500 becomes -1.
                    v.number = std::int32_t(std::clamp<long long>(a, -1, LevelObject::kMaxX + 1LL));
                    v.y = std::int32_t(std::clamp<long long>(b, -1, LevelObject::kMaxY + 1LL));
                    if (px) used.insert(px->name);
                    if (py) used.insert(py->name);
                } else if (!polylineUsed && !o.polyline.empty()) {
                    // The path drawn in Tiled: its last point.
                    polylineUsed = true;
                    // Path points are relative to the object, so its position is added before
                    // rounding: an object at 16 with a last point at 8.4 gives 24.4, stored as 24.
                    v.number = std::int32_t(std::clamp<long long>(std::llround(o.x + o.polyline.back().first), -1,
                                                                  LevelObject::kMaxX + 1LL));
                    v.y = std::int32_t(std::clamp<long long>(std::llround(o.y + o.polyline.back().second), -1,
                                                             LevelObject::kMaxY + 1LL));
                }
                continue;
            }
            const tmx::TypedProperty* given = Find(o, def.name);
            if (!given) continue;
            used.insert(def.name);
            long long n = 0;
            switch (def.type) {
                case PropertyType::kNumber:
                    // The range is tested on the long long, so a number too large for 32 bits is
                    // refused rather than cut.
                    if (!WholeNumber(given->value, n) || n < def.min || n > def.max)
                        return refuse(
                            def.name, given->value,
                            Text(VT_TEXT("TileMapObjects", "целое число от %1 до %2"), Dec(def.min), Dec(def.max)));
                    v.number = std::int32_t(n);
                    break;
                case PropertyType::kFlag:
                    if (given->value == "true" || given->value == "1")
                        v.number = 1;
                    else if (given->value == "false" || given->value == "0")
                        v.number = 0;
                    else
                        return refuse(def.name, given->value, VT_TEXT("TileMapObjects", "true или false"));
                    break;
                case PropertyType::kText:
                    // The limit is in bytes, not characters: a Cyrillic letter in UTF-8 uses two.
                    if (given->value.size() > def.length)
                        return refuse(def.name, given->value,
                                      Text(VT_TEXT("TileMapObjects", "не больше %1 байт"), Dec((long long)def.length)));
                    v.text = given->value;
                    break;
                case PropertyType::kChoice: {
                    // Names are tried before positions, so a choice that is itself called "2" wins
                    // over the choice at index 2. Digits naming no choice are taken as an index
                    // counted from 0.
                    const auto at = std::find(def.choices.begin(), def.choices.end(), given->value);
                    if (at != def.choices.end()) {
                        v.number = std::int32_t(at - def.choices.begin());
                    } else if (WholeNumber(given->value, n) && n >= 0 && std::size_t(n) < def.choices.size()) {
                        v.number = std::int32_t(n);
                    } else {
                        std::string names;
                        for (const std::string& c : def.choices) names += (names.empty() ? "" : ", ") + c;
                        return refuse(def.name, given->value, Text(VT_TEXT("TileMapObjects", "одно из: %1"), names));
                    }
                    break;
                }
                case PropertyType::kPoint: break;
            }
        }
        // The key includes the kind, so a property of the same name is counted separately for each
        // kind.
        for (const tmx::TypedProperty& p : o.properties)
            if (!used.contains(p.name)) ++unknownProperties[kind.name + "." + p.name];
        // Runs once all properties are in place, so the object is judged as a whole; a failure
        // refuses the map rather than skipping the object.
        if (Status st = objects::CheckObject(kinds, made); !st)
            return Status::Fail(Text(VT_TEXT("TileMapObjects", "Объект %1: %2"), o.id, st.text()));
        list.objects.push_back(std::move(made));
    }
    if (!unknownKinds.empty())
        notes.push_back(Text(VT_TEXT("TileMapObjects", "Оставлены объекты видов, которых нет в проекте: %1"),
                             Listed(unknownKinds)));
    if (noKind > 0)
        notes.push_back(Text(VT_TEXT("TileMapObjects", "Оставлены объекты без вида (type или class в Tiled): %1"),
                             noKind));
    if (!unknownProperties.empty())
        notes.push_back(Text(VT_TEXT("TileMapObjects", "Не прочитаны свойства, которых нет у вида: %1"),
                             Listed(unknownProperties)));
    if (outside > 0)
        notes.push_back(Text(VT_TEXT("TileMapObjects", "Оставлены объекты за краем уровня (192 линии): %1"), outside));
    if (templates > 0)
        notes.push_back(Text(VT_TEXT("TileMapObjects", "Оставлены объекты из шаблонов Tiled (template), они не "
                                                       "читаются: %1; отвяжите их от шаблона в Tiled"),
                             templates));
    out = std::move(list);
    return Status::Ok();
}

std::vector<tmx::TypedProperty> BehaviourProperty(const std::map<std::uint16_t, std::uint8_t>& behaviours,
                                                  int sprite, std::uint8_t attribute) {
    // The empty cell has sprite -1 and no pair to look up. Behaviour 0 also gives no property, the
    // same result as a pair that is not listed.
    if (sprite < 0) return {};
    const auto it = behaviours.find(std::uint16_t(sprite << 8 | attribute));
    if (it == behaviours.end() || it->second == 0) return {};
    return {{"behaviour", "int", Dec(it->second)}};
}

Status BehavioursFromMap(const std::vector<std::pair<std::int32_t, std::string>>& in,
                         const std::vector<std::pair<std::string, std::uint8_t>>& names,
                         std::map<std::uint16_t, std::uint8_t>& out) {
    std::map<std::uint16_t, std::uint8_t> read;
    for (const auto& [pair, value] : in) {
        // A negative pair stands for no sprite and attribute, so its value is passed over without
        // being read.
        if (pair < 0) continue;
        long long n = -1;
        if (!WholeNumber(value, n) || n < 0 || n > 255) {
            // A failed parse can leave a partial number behind, and 300 parses but is out of
            // range. Resetting to -1 means that only a matching name can still make the value
            // valid.
            n = -1;
            for (const auto& [name, byte] : names)
                if (name == value) n = byte;
        }
        if (n < 0)
            return Status::Fail(Text(VT_TEXT("TileMapObjects", "Поведение тайла (спрайт %1, атрибут %2) «%3» — не "
                                                               "число от 0 до 255 и не имя из [behaviours] проекта"),
                                     pair >> 8, pair & 0xFF, value));
        // Several tiles may share one pair. Repeating the same behaviour is fine, but the table
        // holds one value per pair, so differing ones are refused.
        const auto [at, added] = read.emplace(std::uint16_t(pair), std::uint8_t(n));
        if (!added && at->second != n)
            return Status::Fail(Text(VT_TEXT("TileMapObjects", "У тайлов пары (спрайт %1, атрибут %2) разные "
                                                               "поведения: %3 и %4"),
                                     pair >> 8, pair & 0xFF, int(at->second), n));
    }
    out = std::move(read);
    return Status::Ok();
}

// Replaces the assignments under [tile behaviours] and copies the other lines through, so comments
// and the remaining sections survive.
std::string WithTileBehaviours(std::string_view text, const std::vector<std::pair<std::string, std::uint8_t>>& names,
                               const std::map<std::uint16_t, std::uint8_t>& behaviours) {
    std::string lines;
    for (const auto& [tile, v] : behaviours) {
        if (v == 0) continue;
        std::string value = Dec(v);
        int named = 0;
        for (const auto& [name, byte] : names)
            if (byte == v) ++named, value = name;
        // A name is used only when exactly one has this byte. With two names for 5 there is no
        // telling which was meant, so the digit is written.
        if (named != 1) value = Dec(v);
        lines += Dec(tile >> 8) + " " + Dec(tile & 0xFF) + " = " + value + "\n";
    }
    const auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
        return s;
    };
    std::string out;
    bool inside = false, placed = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // The slice keeps its newline, so copied lines retain their own line ends; the last line
        // may have none.
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(at, end - at);
        // The newline is cut first so that trim can reach a '\r' before it, which lets headers
        // match in CRLF text as well.
        const std::string_view t = trim(line.substr(0, line.size() - (line.ends_with('\n') ? 1 : 0)));
        at = end;
        if (t.starts_with('[')) {
            inside = t == "[tile behaviours]";
            out += line;
            // A header on the last line may lack a newline, and without this the first new entry
            // would be joined to it.
            if (!out.ends_with('\n')) out += '\n';
            // New entries go in once, right under the first such header. A repeated section still
            // loses its old assignments but receives none.
            if (inside && !placed) out += lines, placed = true;
            continue;
        }
        // Only assignments are dropped; blank lines, '#' and ';' comments and lines without '='
        // stay in the section.
        if (inside && !t.empty() && !t.starts_with('#') && !t.starts_with(';') && t.find('=') != std::string_view::npos)
            continue;
        out += line;
    }
    // Text without the section gets one at the end, after a blank line, but only if there is an
    // entry to write.
    if (!placed && !lines.empty()) {
        if (!out.empty() && !out.ends_with('\n')) out += '\n';
        out += "\n[tile behaviours]\n" + lines;
    }
    return out;
}

}  // namespace tiles
