/*
 * Decodes a Tiled map, given as XML or as JSON first translated to XML, into a picture of the
 * Spectrum's cells plus a record of its layers, objects and tile properties. One Reader walks the
 * document once, storing tilesets, layers and objects in its fields. It then picks the layers to
 * draw, settles the map's rectangle, merges those layers into one grid of tile numbers and paints
 * a band of cell rows from it. The picture goes to the caller's bitmap, to a callback in strips,
 * or as a grid for the caller to draw. Failures travel back as a Status, with outer calls adding
 * the place.
 */
#include <zlib.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/FileIO.h"
#include "platform/Picture.h"
#include "platform/TmxFile.h"
#include "platform/qt/TmxJson.h"

namespace tmx {

namespace {

constexpr int kCell = 8;          // the Spectrum's cell: tiles are cut into these
constexpr int kMaxTileSide = 256;  // 32 cells
constexpr std::int32_t kNoSprite = MapInfo::kNoSprite;
constexpr std::size_t kMaxTilesets = 256;
// Holds chunk positions to about 16.7 million either way, so sums such as x + w and differences
// between far chunks stay far inside a long long.
constexpr long long kMaxChunkCoordinate = 1LL << 24;
// All tile layers of a map together, in tiles: bounds what a map of many
// layers or chunks may make the reader hold.
constexpr long long kMaxLayerTiles = 4 * kMaxCells;

std::string S(const QString& s) { return s.toStdString(); }
std::string N(long long n) { return std::to_string(n); }

// A tileset as the layer needs it: pictures by local tile id.
struct Tileset {
    // The map-wide number of this set's tile 0. A layer's number minus firstGid is the local id
    // that keys `images`, `pairs` and `behaviours`: with firstGid 101, tile 105 of the map is
    // local id 4.
    std::uint32_t firstGid = 0;
    std::string name;
    int tileWidth = kCell, tileHeight = kCell;
    // One picture cut into tiles...
    std::shared_ptr<TBitmap> image;
    // `columns` and `count` are worked out by TilesetBody from the picture's size, not read from
    // the file's own attributes. A set with `image` is refused when `count` is 0, so Picture does
    // not divide by a zero `columns`.
    int margin = 0, spacing = 0, columns = 0, count = 0;
    // ...or one picture per tile.
    std::map<std::uint32_t, std::shared_ptr<TBitmap>> images;
    // The sprite << 8 | attribute a tile's properties name, and the
    // behaviour property of such a tile.
    std::map<std::uint32_t, std::int32_t> pairs;
    // Filled only together with an entry in `pairs` for the same id, and Reader::Read depends on
    // that when it calls pairs.at(id).
    std::map<std::uint32_t, std::string> behaviours;

    // Pixel (x, y) of tile `id`, or nullptr for a tile the tileset lacks.
    const TBitmap* Picture(std::uint32_t id, int& left, int& top) const {
        // The single image takes precedence over separate pictures. With margin 1, spacing 1, 8 x
        // 8 tiles and 3 columns, id 4 is column 1 of row 1, so left and top are both 1 + 1 * (8 +
        // 1) = 10. When the id is out of range, left and top are not written.
        if (image) {
            if (id >= std::uint32_t(count)) return nullptr;
            left = margin + int(id % std::uint32_t(columns)) * (tileWidth + spacing);
            top = margin + int(id / std::uint32_t(columns)) * (tileHeight + spacing);
            return image.get();
        }
        const auto it = images.find(id);
        left = top = 0;
        return it == images.end() ? nullptr : it->second.get();
    }
};

// A tile layer as read: a rectangle of tiles at (left, top) of the map;
// an infinite map's layer covers the rectangle of its chunks.
struct TileLayer {
    std::string name;
    bool visible = true;
    // A width of 0 marks a layer without a rectangle of its own: one passed over in a finite map,
    // or an infinite map's layer without chunks. Bounds ignores such layers.
    long long left = 0, top = 0, width = 0, height = 0;
    // Stays empty for a layer that Wanted turned down, even when the width is set from its chunks.
    // Only layers for which Wanted said yes may have their gids indexed.
    std::vector<std::uint32_t> gids;  // width x height, row by row
};

// The folder part of a name as a map gives it ("" or ending in '/').
std::string FolderOf(const std::string& name) {
    // The slash is kept, so the result can be put straight before a file name: "maps/a.tmx" gives
    // "maps/", and "a.tmx" gives an empty string.
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// A name beginning with '/' is absolute and ignores the folder. This function hides the global
// Joined inside the namespace, which is why the calls that build messages are written ::Joined.
std::string Joined(const std::string& folder, const std::string& name) {
    return !name.empty() && name[0] == '/' ? name : folder + name;
}

// Holds the state of one reading and is used for one map only: counters and lists are never reset,
// and Read moves the objects out at its end.
class Reader {
public:
    Reader(const FileLoader& load, const ReadOptions& options) : load_(load), options_(options) {}

    Status Read(std::string_view xml, TBitmap& out, MapInfo& info) {
        // fromRawData does not copy, so the caller's bytes must stay alive and unchanged until
        // Read returns.
        QXmlStreamReader r(QByteArray::fromRawData(xml.data(), qsizetype(xml.size())));
        if (Status st = ToRoot(r, "map", VT_TEXT("TmxRead", "карта Tiled (TMX)")); !st) return st;
        // Has to come before the children: tilesets are compared with the map's tile size, and
        // layers need `infinite_` and, in a finite map, the width and height.
        if (Status st = MapAttributes(r); !st) return st;
        if (Status st = Children(r, 0); !st) return st;
        if (layers_.empty())
            return Status::Fail(VT_TEXT(
                "TmxRead", "В карте нет слоя тайлов: нарисуйте карту в слое тайлов (Tile Layer), а не объектами"));
        std::vector<const TileLayer*> drawn;
        // Choose fills `drawn` with pointers into `layers_`, so nothing may be added to that
        // vector from here on. Tile numbers are looked up only in Draw, after all tilesets are
        // known, so a tileset may follow the layers in the file.
        if (Status st = Choose(drawn); !st) return st;
        if (Status st = Bounds(); !st) return st;
        // Results gather in a local record and are moved to `info` as the last step, so a failed
        // read leaves the caller's `info` as it was.
        MapInfo found;
        for (const TileLayer& l : layers_) found.tileLayers.push_back(l.name);
        found.layer = options_.flatten ? std::string() : drawn.front()->name;
        // Turns tiles into cells. The division is exact because TileSizeFits accepts only sides
        // that are multiples of 8: 20 tiles of 16 pixels make 20 * 16 / 8 = 40 cell columns.
        found.cellColumns = width_ * tileWidth_ / kCell;
        found.cellRows = height_ * tileHeight_ / kCell;
        // For an infinite map this is the first tile column its chunks cover, which may be
        // negative; for a finite map it stays 0.
        found.originX = left_;
        found.originY = top_;
        found.tileWidth = int(tileWidth_);
        found.tileHeight = int(tileHeight_);
        found.objectLayers = objectLayers_;
        found.imageLayers = imageLayers_;
        // The note only with the picture: a map that fails to draw says nothing else.
        if (Status st = Draw(drawn, found, out); !st) return st;
        // Objects in the band's pixels.
        const double left = double(left_ * tileWidth_), top = double(top_ * tileHeight_ + options_.firstRow * kCell);
        // Moves positions so that (0, 0) is the top left of the band. An infinite map starting at
        // tile row -16, with 8-pixel tiles and firstRow 24, gives top = -128 + 192 = 64, so an
        // object at y 100 ends at 36. Polyline points need no change, as they are stored apart
        // from the object's position.
        for (MapObject& o : objects_) {
            o.x -= left;
            o.y -= top;
        }
        found.objects = std::move(objects_);
        // Translates a tile id into the sprite and attribute value that callers see. Two tiles
        // naming the same pair both add an entry, so duplicates are possible here.
        for (const Tileset& t : tilesets_)
            for (const auto& [id, value] : t.behaviours) found.behaviours.emplace_back(t.pairs.at(id), value);
        found.templateObjects = templateObjects_;
        Text note;
        // Object layers count as ignored only if the caller did not ask for objects; the full
        // number is still in found.objectLayers.
        const int objectLayers = options_.takeObjects ? 0 : objectLayers_;
        if (objectLayers > 0 && imageLayers_ > 0)
            note = Text(VT_TEXT("TmxRead",
                                "Оставлены без внимания слои объектов: %1, слои картинок: %2 (на уровень "
                                "переносятся только тайлы)"),
                        N(objectLayers), N(imageLayers_));
        else if (objectLayers > 0)
            note = Text(
                VT_TEXT("TmxRead", "Оставлены без внимания слои объектов: %1 (на уровень переносятся только тайлы)"),
                N(objectLayers));
        else if (imageLayers_ > 0)
            note = Text(
                VT_TEXT("TmxRead", "Оставлены без внимания слои картинок: %1 (на уровень переносятся только тайлы)"),
                N(imageLayers_));
        // Tells the user that a layer was picked for them. It is left out when they named a layer,
        // when layers are flattened, or when there was only one to take.
        if (!options_.flatten && options_.layer.empty() && layers_.size() > 1) {
            const Text layers(VT_TEXT("TmxRead", "В карте %1 слоёв тайлов; взят первый видимый — «%2»"),
                              N(static_cast<long long>(layers_.size())), drawn.front()->name);
            note = note.empty() ? layers : ::Joined("%1. %2", note, layers);
        }
        found.note = std::move(note);
        info = std::move(found);
        return Status::Ok();
    }

private:
    static Status XmlError(const QXmlStreamReader& r) {
        return Status::Fail(
            Text(VT_TEXT("TmxRead", "Ошибка XML в строке %1: %2"), std::to_string(r.lineNumber()), S(r.errorString())));
    }

    // Up to the root element, refusing entity declarations on the way.
    static Status ToRoot(QXmlStreamReader& r, const char* root, TextKey what) {
        // Stops at the first start element, leaving the reader on it so that the caller can still
        // read the root's attributes. It serves both the map and external tileset files.
        while (!r.atEnd()) {
            r.readNext();
            // The DTD token comes before the root element, so a document that declares entities or
            // notations is turned away before any content is read. A plain DOCTYPE without
            // declarations passes.
            if (r.tokenType() == QXmlStreamReader::DTD &&
                (!r.entityDeclarations().isEmpty() || !r.notationDeclarations().isEmpty()))
                return Status::Fail(VT_TEXT("TmxRead", "В файле объявлены сущности XML; такие файлы не читаются"));
            if (r.isStartElement()) {
                if (r.name() != QLatin1String(root))
                    return Status::Fail(Text(VT_TEXT("TmxRead", "Это не %1: корневой элемент «%2»"), Text(what),
                                             S(r.name().toString())));
                return Status::Ok();
            }
        }
        return r.hasError() ? XmlError(r) : Status::Fail(Text(VT_TEXT("TmxRead", "Файл пуст: это не %1"), Text(what)));
    }

    // Separates a missing value from a broken one: an absent or empty attribute gives `fallback`
    // and true, while text that is not a whole number gives false. Callers pass -1 where the
    // attribute is required and then reject it with their range check.
    static bool Int(const QXmlStreamReader& r, const char* name, long long& out, long long fallback) {
        const auto v = r.attributes().value(QLatin1String(name));
        if (v.isEmpty()) {
            out = fallback;
            return true;
        }
        bool ok = false;
        out = v.toLongLong(&ok);
        return ok;
    }

    static Status BadNumber(const char* attribute) {
        return Status::Fail(Text(VT_TEXT("TmxRead", "Атрибут «%1» — не число"), attribute));
    }

    // Tiles are cut into the Spectrum's 8 x 8 cells: their sides must be whole cells.
    static Status TileSizeFits(long long w, long long h, const Text& whose) {
        // This test comes first so that a missing size, which arrives as -1, gets its own message
        // rather than the one about multiples of 8.
        if (w < 1 || h < 1)
            return Status::Fail(Text(VT_TEXT("TmxRead",
                                             "У %1 не указан размер тайлов (tilewidth и tileheight); задайте в Tiled "
                                             "размер, кратный 8 точкам (8, 16, 24…)"),
                                     whose));
        if (w % kCell != 0 || h % kCell != 0 || w > kMaxTileSide || h > kMaxTileSide)
            return Status::Fail(Text(VT_TEXT("TmxRead",
                                             "Тайлы %1 %2 × %3 точек; читаются тайлы со сторонами, кратными 8 (8, 16, "
                                             "24… до %4): выберите в Tiled такой размер тайлов"),
                                     whose, N(w), N(h), N(kMaxTileSide)));
        return Status::Ok();
    }

    Status MapAttributes(QXmlStreamReader& r) {
        const auto a = r.attributes();
        const QString orientation = a.value(QLatin1String("orientation")).toString();
        if (!orientation.isEmpty() && orientation != QLatin1String("orthogonal"))
            return Status::Fail(Text(
                VT_TEXT(
                    "TmxRead",
                    "Карта «%1» не прямоугольная: читаются только orthogonal (в Tiled: Карта → Свойства → Ориентация)"),
                S(orientation)));
        infinite_ = a.value(QLatin1String("infinite")) == QLatin1String("1");
        if (!Int(r, "tilewidth", tileWidth_, -1) || !Int(r, "tileheight", tileHeight_, -1))
            return BadNumber("tilewidth");
        if (Status st = TileSizeFits(tileWidth_, tileHeight_, VT_TEXT("TmxRead", "карты")); !st) return st;
        // Width and height stay 0 from here until Bounds sets them, so code that runs while an
        // infinite map's layers are being read must not use them.
        if (infinite_) return Status::Ok();  // the chunks give the size
        if (!Int(r, "width", width_, -1) || !Int(r, "height", height_, -1)) return BadNumber("width");
        if (width_ < 1 || height_ < 1) return Status::Fail(VT_TEXT("TmxRead", "У карты нет размера (width, height)"));
        return SizeFits(width_, height_);
    }

    Status SizeFits(long long w, long long h) const {
        // The sides are compared before the products are formed. Because || stops at the first
        // true test, w * tileWidth_ and w * h are computed only for sides within kMaxSide and huge
        // numbers from the file cannot overflow them.
        if (w > kMaxSide || h > kMaxSide || w * tileWidth_ / kCell > kMaxSide || w * h > kMaxCells)
            return Status::Fail(Text(
                VT_TEXT("TmxRead",
                        "Карта %1 × %2 тайлов больше любого уровня (24 строки по 65535 клеток): разрежьте её в Tiled"),
                N(w), N(h)));
        return Status::Ok();
    }

    // The children of the current element; layers inside groups count.
    Status Children(QXmlStreamReader& r, int depth, bool hidden = false) {
        // Children calls itself for each nested group, so the limit also bounds the call stack.
        // The map element is depth 0, which leaves room for 32 levels of groups.
        if (depth > 32) return Status::Fail(VT_TEXT("TmxRead", "Группы слоёв вложены слишком глубоко"));
        while (r.readNextStartElement()) {
            const auto name = r.name();
            Status st = Status::Ok();
            // Each branch must consume its element up to the end tag, as readNextStartElement
            // would otherwise carry on inside it. A tileset is accepted only directly under the
            // map; elsewhere it falls through to the last branch and is skipped.
            if (name == QLatin1String("tileset") && depth == 0) {
                st = TilesetElement(r);
            } else if (name == QLatin1String("layer")) {
                st = Layer(r, hidden);
            } else if (name == QLatin1String("group")) {
                // Being hidden is inherited: a layer that is visible itself still counts as hidden
                // when any group around it is switched off.
                st = Children(r, depth + 1, hidden || r.attributes().value(QLatin1String("visible")) == QLatin1String("0"));
            } else if (name == QLatin1String("objectgroup")) {
                ++objectLayers_;
                st = ObjectGroup(r);
            } else {
                if (name == QLatin1String("imagelayer")) ++imageLayers_;
                r.skipCurrentElement();
            }
            if (!st) return st;
        }
        return r.hasError() ? XmlError(r) : Status::Ok();
    }

    // A missing attribute is 0. Infinities, NaN and magnitudes of 1e9 or more are refused, so
    // later arithmetic on positions works with finite, moderate numbers.
    static bool Real(const QXmlStreamReader& r, const char* name, double& out) {
        const auto v = r.attributes().value(QLatin1String(name));
        out = 0;
        if (v.isEmpty()) return true;
        bool ok = false;
        out = v.toDouble(&ok);
        return ok && std::isfinite(out) && std::abs(out) < 1e9;
    }

    // <properties>: each property's name, type and value (an attribute, or
    // the element's text for a string of several lines).
    Status Properties(QXmlStreamReader& r, std::vector<TypedProperty>& out) {
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("property")) {
                r.skipCurrentElement();
                continue;
            }
            // Checked before the new property is added, so exactly kMaxProperties are allowed and
            // the next one fails the whole map.
            if (out.size() == kMaxProperties)
                return Status::Fail(
                    Text(VT_TEXT("TmxRead", "больше %1 свойств у одного объекта или тайла"), N(kMaxProperties)));
            TypedProperty p;
            const auto a = r.attributes();
            p.name = S(a.value(QLatin1String("name")).toString());
            if (a.hasAttribute(QLatin1String("type"))) p.type = S(a.value(QLatin1String("type")).toString());
            // The test is for the attribute being there, not for it having text: value="" is a
            // real empty value and must not send the code looking for element text.
            if (a.hasAttribute(QLatin1String("value"))) {
                p.value = S(a.value(QLatin1String("value")).toString());
                // Either branch leaves the reader at the end of the property element, which the
                // loop needs to find the next one. A class property is kept with its name and type
                // but with an empty value.
                r.skipCurrentElement();
            } else if (p.type == "class") {
                r.skipCurrentElement();  // a class's members: not a value of ours
            } else {
                p.value = S(r.readElementText(QXmlStreamReader::SkipChildElements));
            }
            out.push_back(std::move(p));
        }
        return r.hasError() ? XmlError(r) : Status::Ok();
    }

    // <objectgroup>: its objects, positions moved by the layer's offset.
    Status ObjectGroup(QXmlStreamReader& r) {
        const std::string layer = S(r.attributes().value(QLatin1String("name")).toString());
        double dx, dy;
        if (!Real(r, "offsetx", dx) || !Real(r, "offsety", dy)) return BadNumber("offsetx");
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("object")) {
                r.skipCurrentElement();
                continue;
            }
            // The inner message is wrapped with the layer's name here, while Object and Properties
            // add the object's number, so the user reads a path down to the fault.
            if (Status st = Object(r, layer, dx, dy); !st)
                return Status::Fail(Text(VT_TEXT("TmxRead", "Слой объектов «%1»: %2"), layer, st.text()));
        }
        return r.hasError() ? XmlError(r) : Status::Ok();
    }

    Status Object(QXmlStreamReader& r, const std::string& layer, double dx, double dy) {
        const auto a = r.attributes();
        // An object made from a template is counted but not read, since its missing attributes
        // live in another file. It returns before the limit test, so it does not use up a place in
        // kMaxObjects.
        if (a.hasAttribute(QLatin1String("template"))) {
            ++templateObjects_;
            r.skipCurrentElement();
            return Status::Ok();
        }
        if (objects_.size() == kMaxObjects)
            return Status::Fail(Text(VT_TEXT("TmxRead", "объектов в карте больше %1"), N(kMaxObjects)));
        MapObject o;
        o.layer = layer;
        long long id;
        if (!Int(r, "id", id, 0)) return BadNumber("id");
        o.id = id;
        o.name = S(a.value(QLatin1String("name")).toString());
        // Tiled 1.9 wrote the kind as `class`; before and since, as `type`.
        o.kind = S(a.value(QLatin1String(a.hasAttribute(QLatin1String("type")) ? "type" : "class")).toString());
        if (!Real(r, "x", o.x) || !Real(r, "y", o.y) || !Real(r, "width", o.width) || !Real(r, "height", o.height))
            return Status::Fail(Text(VT_TEXT("TmxRead", "у объекта %1 положение или размер — не число"), N(id)));
        // A tile object stands on its bottom left.
        if (a.hasAttribute(QLatin1String("gid"))) o.y -= o.height;
        // The layer's offset is added after the correction for tile objects. One with y 32, height
        // 16 and a layer offset of 4 has its top at 32 - 16 + 4 = 20.
        o.x += dx;
        o.y += dy;
        while (r.readNextStartElement()) {
            const auto name = r.name();
            if (name == QLatin1String("properties")) {
                if (Status st = Properties(r, o.properties); !st)
                    return Status::Fail(Text(VT_TEXT("TmxRead", "объект %1: %2"), N(id), st.text()));
            } else if (name == QLatin1String("point")) {
                o.point = true;
                r.skipCurrentElement();
            } else if (name == QLatin1String("polyline")) {
                // The attribute is copied out before skipCurrentElement, because the reader's
                // attributes belong to the element it stands on.
                const QString points = r.attributes().value(QLatin1String("points")).toString();
                r.skipCurrentElement();
                for (const QString& pair : points.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    if (o.polyline.size() == kMaxPolylinePoints)
                        return Status::Fail(Text(VT_TEXT("TmxRead", "у ломаной объекта %1 больше %2 точек"), N(id),
                                                 N(kMaxPolylinePoints)));
                    const auto xy = pair.split(QLatin1Char(','));
                    bool okx = false, oky = false;
                    // A pair must split into exactly two parts. "8" or "1,2,3" leaves okx and oky
                    // false, so it is refused by the same test as text that is not a number.
                    const double px = xy.size() == 2 ? xy[0].toDouble(&okx) : 0, py = xy.size() == 2 ? xy[1].toDouble(&oky) : 0;
                    if (!okx || !oky || !std::isfinite(px) || !std::isfinite(py) || std::abs(px) > 1e9 || std::abs(py) > 1e9)
                        return Status::Fail(
                            Text(VT_TEXT("TmxRead", "точка ломаной объекта %1 «%2» не читается"), N(id), S(pair)));
                    // Points are stored as written, relative to the object, so neither the layer
                    // offset nor the band's shift is applied to them.
                    o.polyline.emplace_back(px, py);
                }
            } else {
                r.skipCurrentElement();
            }
        }
        if (r.hasError()) return XmlError(r);
        objects_.push_back(std::move(o));
        return Status::Ok();
    }

    // <tileset> in a map: embedded, or naming an external TSX file.
    Status TilesetElement(QXmlStreamReader& r) {
        // firstgid has to be at least 1 because tile number 0 means an empty cell. The upper bound
        // keeps tile numbers below the top four bits, where TMX puts its flip and rotation flags.
        long long first;
        if (!Int(r, "firstgid", first, -1) || first < 1 || first > 0x0FFFFFFF)
            return Status::Fail(VT_TEXT("TmxRead", "У набора тайлов нет верного firstgid"));
        if (tilesets_.size() == kMaxTilesets)
            return Status::Fail(
                Text(VT_TEXT("TmxRead", "В карте больше %1 наборов тайлов"), std::to_string(kMaxTilesets)));
        Tileset t;
        t.firstGid = std::uint32_t(first);
        const QString source = r.attributes().value(QLatin1String("source")).toString();
        if (source.isEmpty()) {
            // An embedded set names its pictures relative to the map, so its folder is empty. An
            // external one names them relative to itself: "sets/a.tsx" with the image "img/b.png"
            // asks the loader for "sets/img/b.png".
            if (Status st = TilesetBody(r, t, ""); !st) return st;
        } else {
            r.skipCurrentElement();
            const std::string file = S(source);
            std::string bytes;
            if (Status st = Load(file, bytes); !st) return st;
            // The format is told from the content and not from the file's extension, so a map in
            // XML may use a JSON tileset and the other way round.
            if (LooksLikeJson(bytes)) {
                std::string xml;
                if (Status st = JsonTilesetToXml(bytes, xml); !st)
                    return Status::Fail(::Joined("«%1»: %2", file, st.text()));
                bytes = std::move(xml);
            }
            // The reader only borrows `bytes`. That is why the translated XML is moved into the
            // same string, which outlives both the reader and the call to TilesetBody.
            QXmlStreamReader tsx(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
            if (Status st = ToRoot(tsx, "tileset", VT_TEXT("TmxRead", "набор тайлов Tiled (TSX)")); !st)
                return Status::Fail(::Joined("«%1»: %2", file, st.text()));
            if (Status st = TilesetBody(tsx, t, FolderOf(file)); !st)
                return Status::Fail(::Joined("«%1»: %2", file, st.text()));
        }
        tilesets_.push_back(std::move(t));
        // SetOf walks the list in order and keeps the last set that starts at or below a number,
        // so the order by firstGid must hold whatever order the file lists the sets in.
        std::sort(tilesets_.begin(), tilesets_.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
        return Status::Ok();
    }

    // Loads a picture that a tileset names and turns its `trans` colour into transparent pixels.
    // `out` is assigned only at the end, so on failure it keeps its former value.
    Status LoadImage(QXmlStreamReader& r, const std::string& folder, std::shared_ptr<TBitmap>& out) {
        const QString source = r.attributes().value(QLatin1String("source")).toString();
        const QString trans = r.attributes().value(QLatin1String("trans")).toString();
        // Both attributes are already copied, since this call moves the reader past the element.
        // An image element without a source, such as one with embedded data, is refused just
        // below.
        r.skipCurrentElement();
        if (source.isEmpty())
            return Status::Fail(VT_TEXT("TmxRead", "Картинки внутри набора тайлов не читаются: нужна картинка-файл"));
        const std::string file = Joined(folder, S(source));
        std::string bytes;
        if (Status st = Load(file, bytes); !st) return st;
        auto picture = std::make_shared<TBitmap>();
        if (Status st = LoadPictureFromData(bytes, *picture); !st)
            return Status::Fail(::Joined("«%1»: %2", file, st.text()));
        // The total runs over all pictures of the map, so many pictures that each pass alone may
        // still be refused together. The cast makes the multiplication 64-bit.
        loadedPixels_ += (long long)picture->Width() * picture->Height();
        if (loadedPixels_ > TBitmap::kMaxPixels)
            return Status::Fail(Text(VT_TEXT("TmxRead", "Картинки наборов тайлов вместе больше %1 точек"),
                                     std::to_string(TBitmap::kMaxPixels)));
        if (!trans.isEmpty()) {
            // The colour Tiled shows as transparent.
            bool ok = false;
            // The colour is accepted with or without '#': "#FF00FF" and "FF00FF" both give red
            // 255, green 0, blue 255.
            const unsigned rgb = QString(trans).remove(QLatin1Char('#')).toUInt(&ok, 16);
            if (!ok) return Status::Fail(Text(VT_TEXT("TmxRead", "Цвет прозрачности «%1» не читается"), S(trans)));
            // Masking with 0x00FFFFFF leaves alpha out of the comparison, so a pixel matches on
            // its colour alone. Matches become 0, the same value DrawColumns uses for empty cells.
            for (int y = 0; y < picture->Height(); ++y)
                for (TColor* p = picture->ScanLine(y); p < picture->ScanLine(y) + picture->Width(); ++p)
                    if ((*p & 0x00FFFFFFu) == MakeColor(int(rgb >> 16) & 255, int(rgb >> 8) & 255, int(rgb) & 255, 0))
                        *p = 0;
            picture->SetTransparent(true);
        }
        out = std::move(picture);
        return Status::Ok();
    }

    Status TilesetBody(QXmlStreamReader& r, Tileset& t, const std::string& folder) {
        t.name = S(r.attributes().value(QLatin1String("name")).toString());
        long long tw, th, margin, spacing;
        if (!Int(r, "tilewidth", tw, -1) || !Int(r, "tileheight", th, -1)) return BadNumber("tilewidth");
        if (Status st = TileSizeFits(tw, th, Text(VT_TEXT("TmxRead", "набора «%1»"), t.name)); !st) return st;
        // The grid is drawn with the map's one tile size. A set with another size would make
        // DrawColumns and DrawOne take the wrong pixels, so the sizes must be equal.
        if (tw != tileWidth_ || th != tileHeight_)
            return Status::Fail(Text(VT_TEXT("TmxRead",
                                             "Тайлы набора «%1» %2 × %3 точек, а тайлы карты %4 × %5: дайте в Tiled "
                                             "набору и карте один размер тайлов"),
                                     t.name, N(tw), N(th), N(tileWidth_), N(tileHeight_)));
        t.tileWidth = int(tw);
        t.tileHeight = int(th);
        // Upper limits on both values keep the int arithmetic for the columns and rows small;
        // neither may be negative.
        if (!Int(r, "margin", margin, 0) || !Int(r, "spacing", spacing, 0) || margin < 0 || spacing < 0 ||
            margin > 4096 || spacing > 4096)
            return BadNumber("margin");
        t.margin = int(margin);
        t.spacing = int(spacing);
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("image")) {
                if (Status st = LoadImage(r, folder, t.image); !st) return st;
            } else if (r.name() == QLatin1String("tile")) {
                long long id;
                if (!Int(r, "id", id, -1) || id < 0 || id > 0x0FFFFFFF) return BadNumber("id");
                while (r.readNextStartElement()) {
                    if (r.name() == QLatin1String("image")) {
                        std::shared_ptr<TBitmap> picture;
                        if (Status st = LoadImage(r, folder, picture); !st) return st;
                        // Picture returns (0, 0) as the corner for separate pictures and the
                        // drawing code reads a full tile from there, so the size must match
                        // exactly.
                        if (picture->Width() != tw || picture->Height() != th)
                            return Status::Fail(
                                Text(VT_TEXT("TmxRead", "Картинка тайла %1 — %2 × %3 точек, а не %4 × %5"),
                                     std::to_string(id), std::to_string(picture->Width()),
                                     std::to_string(picture->Height()), N(tw), N(th)));
                        t.images[std::uint32_t(id)] = std::move(picture);
                    } else if (r.name() == QLatin1String("properties")) {
                        // Our own export names each tile's sprite and attribute,
                        // and its behaviour where the project gives it one.
                        std::vector<TypedProperty> list;
                        if (Status st = Properties(r, list); !st)
                            return Status::Fail(Text(VT_TEXT("TmxRead", "тайл %1: %2"), N(id), st.text()));
                        // The value -1 stands for a property that was not given or was not a
                        // number from 0 to 255. If a name is repeated, its last usable value
                        // counts.
                        long long sprite = -1, attribute = -1;
                        const std::string* behaviour = nullptr;
                        for (const TypedProperty& p : list) {
                            long long v = -1;
                            const auto res = std::from_chars(p.value.data(), p.value.data() + p.value.size(), v);
                            // The whole text has to be a number: "71" passes, while "71x" fails as
                            // from_chars stops before the end, and "300" fails on the range. An
                            // empty value fails as well.
                            const bool byte = res.ec == std::errc() && res.ptr == p.value.data() + p.value.size() &&
                                              v >= 0 && v < 256;
                            if (p.name == "sprite" && byte) sprite = v;
                            if (p.name == "attribute" && byte) attribute = v;
                            if (p.name == "behaviour") behaviour = &p.value;
                        }
                        // Sprite 3 with attribute 71 is stored as 3 << 8 | 71 = 839. An attribute
                        // without a usable sprite means a tile without a sprite, and a sprite
                        // without an attribute records nothing. The behaviour is kept only with a
                        // full pair.
                        if (sprite >= 0 && attribute >= 0) {
                            t.pairs[std::uint32_t(id)] = std::int32_t(sprite << 8 | attribute);
                            if (behaviour) t.behaviours[std::uint32_t(id)] = *behaviour;
                        } else if (attribute >= 0) {
                            t.pairs[std::uint32_t(id)] = kNoSprite;
                        }
                    } else {
                        r.skipCurrentElement();
                    }
                }
            } else {
                r.skipCurrentElement();
            }
        }
        if (r.hasError()) return XmlError(r);
        if (t.image) {
            // One spacing is added back because the last tile has no gap after it. A picture 28
            // wide with margin 1, spacing 1 and 8-pixel tiles gives 28 - 2 + 1 = 27, and 27 / 9 =
            // 3 columns.
            const int w = t.image->Width() - 2 * t.margin + t.spacing, h = t.image->Height() - 2 * t.margin + t.spacing;
            // A picture smaller than its margins gives a negative width, which max turns into 0
            // columns; the zero count is then refused below.
            t.columns = std::max(0, w / (t.tileWidth + t.spacing));
            t.count = t.columns * std::max(0, h / (t.tileHeight + t.spacing));
            if (t.count == 0)
                return Status::Fail(Text(VT_TEXT("TmxRead", "В картинке набора «%1» нет ни одного тайла %2 × %3"),
                                         t.name, N(tw), N(th)));
        }
        return Status::Ok();
    }

    Status Layer(QXmlStreamReader& r, bool hidden) {
        TileLayer layer;
        layer.name = S(r.attributes().value(QLatin1String("name")).toString());
        layer.visible = !hidden && r.attributes().value(QLatin1String("visible")) != QLatin1String("0");
        // The place this layer will take in `layers_`, and the number a user may give to choose
        // it. Passed-over layers are stored too, so that this numbering and the list in error
        // messages agree.
        const std::size_t index = layers_.size();
        // Only the layers that may be drawn are kept whole.
        if (!Wanted(layer, index)) {
            // Not drawn, but an infinite map's chunks still make its rectangle.
            if (Status st = ChunkRectangle(r, layer); !st)
                return Status::Fail(Text(VT_TEXT("TmxRead", "Слой «%1»: %2"), layer.name, st.text()));
            layers_.push_back(std::move(layer));
            return Status::Ok();
        }
        if (!infinite_) {
            long long w, h;
            // A layer without its own size takes the map's. A different size is refused rather
            // than cropped, since Draw places tiles by the map's width.
            if (!Int(r, "width", w, width_) || !Int(r, "height", h, height_)) return BadNumber("width");
            if (w != width_ || h != height_)
                return Status::Fail(Text(
                    VT_TEXT(
                        "TmxRead",
                        "Слой «%1» другого размера, чем карта: подгоните в Tiled размер карты (Карта → Размер карты)"),
                    layer.name));
            layer.width = width_;
            layer.height = height_;
        }
        bool read = false;
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("data")) {
                r.skipCurrentElement();
                continue;
            }
            // A finite layer must supply exactly width * height tiles; an infinite one gets its
            // size from its chunks. Both replace the stored tiles, so with several data elements
            // the last one counts.
            const Status st = infinite_ ? Chunks(r, layer) : Data(r, layer.width * layer.height, layer.gids);
            if (!st) return Status::Fail(Text(VT_TEXT("TmxRead", "Слой «%1»: %2"), layer.name, st.text()));
            read = true;
        }
        if (r.hasError()) return XmlError(r);
        if (!read) return Status::Fail(Text(VT_TEXT("TmxRead", "В слое «%1» нет данных"), layer.name));
        layers_.push_back(std::move(layer));
        return Status::Ok();
    }

    // Whether a layer may be drawn: the one asked for, or any visible one.
    bool Wanted(const TileLayer& layer, std::size_t index) const {
        // Must say yes to whatever Choose may later pick, as tiles are stored only for wanted
        // layers. A request such as "2" keeps both a layer named "2" and the layer at index 2,
        // because it is not known yet whether the name will turn up.
        if (!options_.layer.empty() && !options_.flatten)
            return layer.name == options_.layer || options_.layer == N(static_cast<long long>(index));
        if (options_.flatten) return layer.visible;
        // By default only the first visible layer is wanted: once a visible one is in the list,
        // the rest are skipped, which saves decoding and holding them.
        return layer.visible && std::none_of(layers_.begin(), layers_.end(), [](const TileLayer& l) { return l.visible; });
    }

    // A layer skipped, only the rectangle of an infinite map's chunks kept.
    Status ChunkRectangle(QXmlStreamReader& r, TileLayer& layer) {
        if (!infinite_) {
            r.skipCurrentElement();
            return Status::Ok();
        }
        long long left = 0, top = 0, right = 0, bottom = 0;
        bool any = false;
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("data")) {
                r.skipCurrentElement();
                continue;
            }
            while (r.readNextStartElement()) {
                long long x, y, w, h;
                const bool chunk = r.name() == QLatin1String("chunk");
                // These limits match those in Chunks. The numbers are read only for chunk
                // elements, and the `chunk` test stands first so that x, y, w and h are not looked
                // at for other elements.
                if (chunk && (!Int(r, "x", x, 0) || !Int(r, "y", y, 0) || !Int(r, "width", w, -1) ||
                              !Int(r, "height", h, -1) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide ||
                              std::abs(x) > kMaxChunkCoordinate || std::abs(y) > kMaxChunkCoordinate))
                    return BadNumber("chunk");
                r.skipCurrentElement();
                if (!chunk) continue;
                // The first chunk sets the rectangle outright. Starting from zeros would drag the
                // origin into it: chunks from x = 32 to 64 must give a width of 32, not 64.
                if (!any) left = x, top = y, right = x + w, bottom = y + h;
                any = true;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + w);
                bottom = std::max(bottom, y + h);
            }
        }
        if (r.hasError()) return XmlError(r);
        layer.left = left;
        layer.top = top;
        layer.width = right - left;
        layer.height = bottom - top;
        return Status::Ok();
    }

    // An infinite map's <data>: chunks placed where they say, the layer
    // covering all of them.
    Status Chunks(QXmlStreamReader& r, TileLayer& layer) {
        // Encoding and compression stand on the data element, not on its chunks, so they are read
        // before moving inward and passed to Cells for each chunk.
        const QString encoding = r.attributes().value(QLatin1String("encoding")).toString();
        const QString compression = r.attributes().value(QLatin1String("compression")).toString();
        struct Chunk {
            long long x, y, w, h;
            std::vector<std::uint32_t> gids;
        };
        std::vector<Chunk> chunks;
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("chunk")) {
                r.skipCurrentElement();
                continue;
            }
            Chunk c;
            if (!Int(r, "x", c.x, 0) || !Int(r, "y", c.y, 0) || !Int(r, "width", c.w, -1) ||
                !Int(r, "height", c.h, -1))
                return BadNumber("chunk");
            if (c.w < 1 || c.h < 1 || c.w > kMaxSide || c.h > kMaxSide || std::abs(c.x) > kMaxChunkCoordinate ||
                std::abs(c.y) > kMaxChunkCoordinate)
                return Status::Fail(Text(VT_TEXT("TmxRead", "кусок (chunk) %1 × %2 в %3, %4 не читается"), N(c.w),
                                         N(c.h), N(c.x), N(c.y)));
            // The chunk's declared size is added to the map's running total before its tiles are
            // decoded, so the limit takes effect before memory is reserved for them.
            readTiles_ += c.w * c.h;
            if (readTiles_ > kMaxLayerTiles)
                return Status::Fail(
                    Text(VT_TEXT("TmxRead",
                                 "в слоях карты больше %1 тайлов: разрежьте карту в Tiled или уберите лишние слои"),
                         N(kMaxLayerTiles)));
            if (Status st = Cells(r, encoding, compression, std::size_t(c.w * c.h), c.gids); !st)
                return Status::Fail(Text(VT_TEXT("TmxRead", "кусок в %1, %2: %3"), N(c.x), N(c.y), st.text()));
            chunks.push_back(std::move(c));
        }
        if (r.hasError()) return XmlError(r);
        // An empty layer of an infinite map is allowed. Its width stays 0, and the map is refused
        // only if Bounds finds no chunk in any layer.
        if (chunks.empty()) return Status::Ok();
        long long left = chunks[0].x, top = chunks[0].y, right = left, bottom = top;
        for (const Chunk& c : chunks) {
            left = std::min(left, c.x);
            top = std::min(top, c.y);
            right = std::max(right, c.x + c.w);
            bottom = std::max(bottom, c.y + c.h);
        }
        // Has to come before the assign below. Two small chunks far apart pass the tile total, yet
        // their common rectangle may be enormous.
        if (Status st = SizeFits(right - left, bottom - top); !st) return st;
        layer.left = left;
        layer.top = top;
        layer.width = right - left;
        layer.height = bottom - top;
        layer.gids.assign(std::size_t(layer.width * layer.height), 0);
        // Copies each chunk row by row into the layer. If the layer starts at x = -16 and is 48
        // wide, a chunk at x = 16 begins 32 places into its rows. Places without a chunk stay 0,
        // and where chunks overlap the later one wins.
        for (const Chunk& c : chunks)
            for (long long y = 0; y < c.h; ++y)
                std::copy_n(c.gids.begin() + y * c.w, c.w,
                            layer.gids.begin() + (c.y - top + y) * layer.width + (c.x - left));
        return Status::Ok();
    }

    Status Data(QXmlStreamReader& r, long long cells, std::vector<std::uint32_t>& gids) {
        // Every finite layer that is decoded adds to the same total, which matters when many
        // visible layers are flattened.
        readTiles_ += cells;
        if (readTiles_ > kMaxLayerTiles)
            return Status::Fail(Text(
                VT_TEXT("TmxRead", "в слоях карты больше %1 тайлов: разрежьте карту в Tiled или уберите лишние слои"),
                N(kMaxLayerTiles)));
        const QString encoding = r.attributes().value(QLatin1String("encoding")).toString();
        const QString compression = r.attributes().value(QLatin1String("compression")).toString();
        return Cells(r, encoding, compression, std::size_t(cells), gids);
    }

    // The tiles of a <data> or <chunk> element, exactly `count` of them.
    Status Cells(QXmlStreamReader& r, const QString& encoding, const QString& compression, std::size_t count,
                 std::vector<std::uint32_t>& gids) {
        // Decodes one block in any of the accepted forms: tile elements, CSV, or base64 with
        // optional zlib or gzip. Success means `gids` holds exactly `count` numbers, and Chunks
        // and Draw rely on that to index it.
        gids.clear();
        gids.reserve(count);
        if (encoding.isEmpty()) {
            // Tile elements, one per cell.
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("chunk"))
                    return Status::Fail(VT_TEXT("TmxRead", "куски (chunk) бывают только у бесконечных карт"));
                if (r.name() == QLatin1String("tile")) {
                    // Stops at the first surplus tile, so the list does not grow beyond the space
                    // reserved for it. Too few tiles are caught by Counted.
                    if (gids.size() == count)
                        return Status::Fail(VT_TEXT("TmxRead", "тайлов больше, чем клеток в карте"));
                    long long gid;
                    // A tile element without a gid is an empty cell. The full 32-bit range is
                    // allowed because the flip flags share the number with the tile.
                    if (!Int(r, "gid", gid, 0) || gid < 0 || gid > 0xFFFFFFFFLL) return BadNumber("gid");
                    gids.push_back(std::uint32_t(gid));
                }
                r.skipCurrentElement();
            }
            if (r.hasError()) return XmlError(r);
            return Counted(gids, count);
        }
        const QString text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r.hasError()) {
            // In a finite map, an unexpected element inside encoded data is reported as a stray
            // chunk, which tells the user more than the parser's general error would.
            if (!infinite_ && r.error() == QXmlStreamReader::UnexpectedElementError)
                return Status::Fail(VT_TEXT("TmxRead", "куски (chunk) бывают только у бесконечных карт"));
            return XmlError(r);
        }
        if (encoding == QLatin1String("csv")) {
            if (!compression.isEmpty())
                return Status::Fail(Text(VT_TEXT("TmxRead", "у CSV не бывает сжатия «%1»"), S(compression)));
            const std::string csv = S(text);
            const char* p = csv.data();
            const char* const end = p + csv.size();
            // Reads a number, then blanks, then at most one comma. A comma after the last number
            // is therefore accepted, as are numbers parted only by blanks, while two commas in a
            // row fail because the second is not a number.
            while (true) {
                while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
                if (p == end) break;
                std::uint32_t gid = 0;
                const auto res = std::from_chars(p, end, gid);
                if (res.ec != std::errc())
                    return Status::Fail(Text(VT_TEXT("TmxRead", "в CSV не число: «%1»"), p,
                                             std::min<std::size_t>(12, std::size_t(end - p))));
                if (gids.size() == count)
                    return Status::Fail(VT_TEXT("TmxRead", "в CSV больше номеров, чем клеток в карте"));
                gids.push_back(gid);
                p = res.ptr;
                while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
                if (p < end && *p == ',') ++p;
            }
            return Counted(gids, count);
        }
        if (encoding != QLatin1String("base64"))
            return Status::Fail(Text(
                VT_TEXT("TmxRead", "неизвестная запись данных «%1»: сохраните карту в CSV или base64"), S(encoding)));
        // Other tools than Tiled wrap the text in lines.
        QByteArray packed = text.toLatin1();
        // The blanks must go first: with AbortOnBase64DecodingErrors the decoder refuses
        // characters outside the base64 alphabet instead of passing over them.
        packed.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
        const auto decoded = QByteArray::fromBase64Encoding(packed, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return Status::Fail(VT_TEXT("TmxRead", "данные base64 повреждены"));
        const QByteArray& raw = *decoded;
        // A tile takes 4 bytes, so a layer of 32 x 24 tiles needs 768 * 4 = 3072 bytes. Inflate
        // uses this as its ceiling, and the size test below requires it exactly.
        const std::size_t want = count * 4;
        std::string bytes;
        if (compression.isEmpty()) {
            bytes.assign(raw.constData(), std::size_t(raw.size()));
        } else if (compression == QLatin1String("zlib") || compression == QLatin1String("gzip")) {
            if (Status st = Inflate(raw, compression == QLatin1String("gzip"), want, bytes); !st) return st;
        } else if (compression == QLatin1String("zstd")) {
            return Status::Fail(
                VT_TEXT("TmxRead", "сжатие zstd не читается: сохраните карту со сжатием zlib, gzip или в CSV"));
        } else {
            return Status::Fail(
                Text(VT_TEXT("TmxRead", "неизвестное сжатие «%1»: сохраните карту со сжатием zlib, gzip или в CSV"),
                     S(compression)));
        }
        if (bytes.size() != want)
            return Status::Fail(Text(VT_TEXT("TmxRead", "в данных %1 байт, а карта объявляет %2"),
                                     std::to_string(bytes.size()), std::to_string(want)));
        // Numbers are stored with the lowest byte first: bytes 01 00 00 80 make 0x80000001. The
        // cast to uint8_t is needed where char is signed, since 0x80 would otherwise spread ones
        // through the upper bits.
        for (std::size_t i = 0; i < want; i += 4)
            gids.push_back(std::uint32_t(std::uint8_t(bytes[i])) | std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                           std::uint32_t(std::uint8_t(bytes[i + 2])) << 16 |
                           std::uint32_t(std::uint8_t(bytes[i + 3])) << 24);
        return Status::Ok();
    }

    static Status Counted(const std::vector<std::uint32_t>& gids, std::size_t count) {
        if (gids.size() != count)
            return Status::Fail(Text(VT_TEXT("TmxRead", "тайлов %1, а клеток в карте %2"), std::to_string(gids.size()),
                                     std::to_string(count)));
        return Status::Ok();
    }

    // Inflates into at most `want` bytes; a stream that would give more is refused.
    static Status Inflate(const QByteArray& in, bool gzip, std::size_t want, std::string& out) {
        z_stream z{};
        // Adding 16 to the window bits makes zlib expect a gzip header instead of its own. The
        // zeroed z_stream selects zlib's default memory functions.
        if (inflateInit2(&z, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK)
            return Status::Fail(VT_TEXT("TmxRead", "zlib не запустился"));
        // The output is sized once from what the map declares and never grows, so the stream
        // itself cannot decide how much memory is used.
        out.assign(want, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(want);
        int rc = inflate(&z, Z_FINISH);
        // Taken before next_out and avail_out are pointed at the extra byte, after which they no
        // longer describe `out`.
        const std::size_t got = want - z.avail_out;
        // A full buffer does not yet prove the stream is too long, as its end marker and checksum
        // may still be unread. The second call offers one spare byte: if it gets filled, there was
        // more data, and if it stays free, `rc` says whether the stream ended properly.
        if (rc != Z_STREAM_END && z.avail_out == 0) {
            // Full: anything more the stream holds is past the declared size.
            unsigned char extra;
            z.next_out = &extra;
            z.avail_out = 1;
            rc = inflate(&z, Z_FINISH);
            if (z.avail_out == 0) {
                inflateEnd(&z);
                return Status::Fail(Text(
                    VT_TEXT("TmxRead", "сжатые данные распаковываются больше, чем на %1 байт, которые объявляет карта"),
                    std::to_string(want)));
            }
        }
        inflateEnd(&z);
        if (rc != Z_STREAM_END) return Status::Fail(VT_TEXT("TmxRead", "сжатые данные повреждены или обрезаны"));
        // A stream that ends early is cut to its real length here, and Cells then reports the two
        // sizes.
        out.resize(got);
        return Status::Ok();
    }

    // The layers drawn, bottom first.
    Status Choose(std::vector<const TileLayer*>& drawn) const {
        // Lists the layers as "0 «Ground», 1 «Walls»" for the error messages, showing both forms
        // in which a layer can be requested.
        std::string names;
        for (std::size_t i = 0; i < layers_.size(); ++i)
            names += (i ? ", " : "") + N(static_cast<long long>(i)) + " «" + layers_[i].name + "»";
        if (options_.flatten) {
            // File order is kept, and in TMX that runs from the bottom layer up. Draw counts on it
            // when it lets later layers cover earlier ones.
            for (const TileLayer& l : layers_)
                if (l.visible) drawn.push_back(&l);
            if (drawn.empty())
                return Status::Fail(
                    Text(VT_TEXT("TmxRead", "В карте нет видимых слоёв тайлов: выберите слой по имени или номеру (%1)"),
                         names));
            return Status::Ok();
        }
        if (!options_.layer.empty()) {
            // Names are tried across all layers before numbers, so a layer named "1" is found
            // before the layer at index 1. Where names repeat, the first layer wins.
            for (const TileLayer& l : layers_)
                if (l.name == options_.layer) return drawn.push_back(&l), Status::Ok();
            for (std::size_t i = 0; i < layers_.size(); ++i)
                if (options_.layer == N(static_cast<long long>(i))) return drawn.push_back(&layers_[i]), Status::Ok();
            return Status::Fail(
                Text(VT_TEXT("TmxRead", "В карте нет слоя тайлов «%1»; её слои тайлов: %2"), options_.layer, names));
        }
        for (const TileLayer& l : layers_)
            if (l.visible) return drawn.push_back(&l), Status::Ok();
        return Status::Fail(
            Text(VT_TEXT("TmxRead", "Все слои тайлов карты скрыты: выберите слой по имени или номеру (%1)"), names));
    }

    // An infinite map's rectangle: what the chunks of its tile layers cover.
    Status Bounds() {
        if (!infinite_) return Status::Ok();
        bool any = false;
        long long left = 0, top = 0, right = 0, bottom = 0;
        // Takes in all layers, not only the drawn ones, so the origin stays the same whichever
        // layer is chosen. It also guarantees that each drawn layer lies inside the grid Draw
        // builds.
        for (const TileLayer& l : layers_) {
            if (l.width == 0) continue;
            if (!any) left = l.left, top = l.top, right = l.left + l.width, bottom = l.top + l.height;
            any = true;
            left = std::min(left, l.left);
            top = std::min(top, l.top);
            right = std::max(right, l.left + l.width);
            bottom = std::max(bottom, l.top + l.height);
        }
        if (!any)
            return Status::Fail(
                VT_TEXT("TmxRead", "В бесконечной карте нет ни одного куска тайлов: нарисуйте что-нибудь в слое"));
        if (Status st = SizeFits(right - left, bottom - top); !st) return st;
        left_ = left;
        top_ = top;
        width_ = right - left;
        height_ = bottom - top;
        return Status::Ok();
    }

    // Returns the last set whose first number is not above `gid`, or nullptr if there is none.
    // With sets starting at 1 and 101, tile 100 belongs to the first and 101 to the second. Flags
    // must be removed first, as they would make the number huge.
    const Tileset* SetOf(std::uint32_t gid) const {
        const Tileset* set = nullptr;
        for (const Tileset& t : tilesets_)
            if (t.firstGid <= gid) set = &t;
        return set;
    }

    // The band of cell rows asked for; every tile of the drawn layers is
    // checked before `out` is touched.
    Status Draw(const std::vector<const TileLayer*>& drawn, MapInfo& info, TBitmap& out) {
        // The map's tiles: the topmost non-empty one of the drawn layers.
        std::vector<std::uint32_t> grid(std::size_t(width_ * height_), 0);
        for (const TileLayer* l : drawn)
            for (long long y = 0; y < l->height; ++y)
                for (long long x = 0; x < l->width; ++x) {
                    const std::uint32_t gid = l->gids[std::size_t(y * l->width + x)];
                    // A number with flags but no tile counts as empty and does not cover the layer
                    // below. The grid keeps the flags of the tile that wins, and its empty cells
                    // are exactly 0.
                    if ((gid & ~kFlagBits) != 0)
                        grid[std::size_t((l->top - top_ + y) * width_ + (l->left - left_ + x))] = gid;
                }
        // Covers the whole merged grid, including rows outside the band, so a map is accepted or
        // refused whatever band is asked for. The lookups later in the drawing rely on it and do
        // not test for a missing set or picture.
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const std::uint32_t gid = grid[i] & ~kFlagBits;
            if (gid == 0) continue;
            const Tileset* set = SetOf(gid);
            int sx, sy;
            if (!set || !set->Picture(gid - set->firstGid, sx, sy))
                return Status::Fail(
                    Text(VT_TEXT("TmxRead", "Клетка %1, %2 называет тайл %3, которого нет ни в одном наборе"),
                         std::to_string(left_ + static_cast<long long>(i % std::size_t(width_))),
                         std::to_string(top_ + static_cast<long long>(i / std::size_t(width_))), std::to_string(gid)));
            // Turning across the diagonal swaps the pixel's x and y. In a 16 x 8 tile, x = 15
            // would become row 15 of an 8-row tile and read past it.
            if ((grid[i] & kFlipDiagonal) && tileWidth_ != tileHeight_)
                return Status::Fail(Text(
                    VT_TEXT("TmxRead",
                            "Тайл %1 повёрнут, а тайлы карты не квадратные: поверните их в Tiled только отражениями"),
                    N(gid)));
        }
        const long long first = options_.firstRow;
        if (first < 0 || first >= info.cellRows)
            return Status::Fail(Text(
                VT_TEXT(
                    "TmxRead",
                    "Полоса с клеточной строки %1 за краем карты: в ней %2 строк клеток, выберите начало от 0 до %3"),
                N(first), N(info.cellRows), N(info.cellRows - 1)));
        // A negative count means everything from firstRow to the bottom. A larger one than the map
        // has is allowed, and the rows beyond its edge come out transparent.
        const long long rows = options_.rows < 0 ? info.cellRows - first : options_.rows;
        if (info.cellColumns * rows > kMaxCells)
            return Status::Fail(Text(
                VT_TEXT("TmxRead", "Карта %1 × %2 клеток больше любого уровня: выберите полосу в 24 строки клеток"),
                N(info.cellColumns), N(rows)));
        const int width = int(info.cellColumns) * kCell, lines = int(rows) * kCell;
        // The pairs the tiles' properties name, for 8 x 8 tiles drawn as they are.
        info.cellPairs.clear();
        if (tileWidth_ == kCell && tileHeight_ == kCell) {
            bool any = false;
            for (const Tileset& t : tilesets_) any = any || !t.pairs.empty();
            if (any) {
                // One entry per cell of the band. The value -1 remains for tiles whose set names
                // no pair, for flipped tiles, whose picture no longer matches the named sprite,
                // and for rows past the map's end.
                info.cellPairs.assign(std::size_t(info.cellColumns * rows), -1);
                // Tile and cell coordinates are the same here because the tiles are 8 x 8, so a
                // cell row can index the grid directly.
                for (long long y = 0; y < rows && first + y < height_; ++y)
                    for (long long x = 0; x < width_; ++x) {
                        const std::uint32_t raw = grid[std::size_t((first + y) * width_ + x)];
                        if (raw == 0) info.cellPairs[std::size_t(y * width_ + x)] = kNoSprite;
                        if (raw == 0 || (raw & kFlagBits) != 0) continue;
                        const Tileset* set = SetOf(raw);
                        const auto it = set->pairs.find(raw - set->firstGid);
                        if (it != set->pairs.end()) info.cellPairs[std::size_t(y * width_ + x)] = it->second;
                    }
            }
        }
        // The caller draws the tiles itself and `out` is left alone. A strips callback takes
        // precedence if both are set.
        if (options_.tiles && !options_.strips) {
            TileBand band;
            band.width = width_;
            band.height = height_;
            band.tileWidth = int(tileWidth_);
            band.tileHeight = int(tileHeight_);
            band.firstRow = first;
            band.rows = rows;
            // Points to the whole map's grid, not just the band, and to a local variable: the band
            // and its draw function may be used only during the callback.
            band.gids = &grid;
            band.draw = [this](std::uint32_t raw, TBitmap& to) { DrawOne(raw, to); };
            return options_.tiles(band);
        }
        if (!options_.strips) {
            out.Reallocate(width, lines);
            out.SetTransparent(true);
            DrawColumns(grid, first, 0, width, out);
            return Status::Ok();
        }
        // A strip of columns at a time, into one picture used again: the
        // whole band is never held.
        const long long step = std::max(1, options_.stripCells) * kCell;
        TBitmap strip;
        for (long long left = 0; left < width; left += step) {
            const int w = int(std::min<long long>(step, width - left));
            // The bitmap is allocated for the first strip and again only if the last one is
            // narrower. A band 640 pixels wide in steps of 256 gives strips of 256, 256 and 128.
            // Old pixels do not show through, since DrawColumns clears each line first.
            if (strip.Width() != w) strip.Reallocate(w, lines);
            strip.SetTransparent(true);
            DrawColumns(grid, first, left, w, strip);
            // The callback also gets the strip's first cell column. It must use the picture before
            // returning, because the next strip overwrites it, and an error from it ends the
            // drawing.
            if (Status st = options_.strips(strip, left / kCell); !st) return st;
        }
        return Status::Ok();
    }

    // One tile as DrawColumns places it, alone.
    void DrawOne(std::uint32_t raw, TBitmap& to) const {
        const int tw = int(tileWidth_), th = int(tileHeight_);
        if (to.Width() != tw || to.Height() != th) to.Reallocate(tw, th);
        to.SetTransparent(true);
        const std::uint32_t gid = raw & ~kFlagBits;
        // Unlike DrawColumns, this takes numbers from the caller's side, so an empty or unknown
        // tile is met with a fully transparent picture instead of being ruled out beforehand.
        const Tileset* set = gid == 0 ? nullptr : SetOf(gid);
        int sx = 0, sy = 0;
        const TBitmap* tile = set ? set->Picture(gid - set->firstGid, sx, sy) : nullptr;
        for (int v0 = 0; v0 < th; ++v0) {
            TColor* line = to.ScanLine(v0);
            if (!tile) {
                std::fill_n(line, tw, TColor(0));
                continue;
            }
            for (int x = 0; x < tw; ++x) {
                int u = (raw & kFlipHorizontal) ? tw - 1 - x : x;
                int v = (raw & kFlipVertical) ? th - 1 - v0 : v0;
                if (raw & kFlipDiagonal) std::swap(u, v);
                line[x] = tile->ScanLine(sy + v)[sx + u];
            }
        }
    }

    // Pixel columns [left, left + w) of the band from cell row `first` into `to`.
    void DrawColumns(const std::vector<std::uint32_t>& grid, long long first, long long left, int w, TBitmap& to) const {
        const int tw = int(tileWidth_), th = int(tileHeight_);
        for (int line = 0; line < to.Height(); ++line) {
            TColor* row = to.ScanLine(line);
            std::fill_n(row, w, TColor(0));
            const long long y = first * kCell + line;
            const long long ty = y / th;
            if (ty >= height_) continue;
            const int v0 = int(y % th);
            // Starts with the tile that contains `left`, which may begin before the strip, and
            // stops at the map's edge or the strip's end.
            for (long long tx = left / tw; tx < width_ && tx * tw < left + w; ++tx) {
                const std::uint32_t raw = grid[std::size_t(ty * width_ + tx)];
                const std::uint32_t gid = raw & ~kFlagBits;
                if (gid == 0) continue;
                const Tileset* set = SetOf(gid);
                int sx = 0, sy = 0;
                const TBitmap* tile = set->Picture(gid - set->firstGid, sx, sy);
                // The part of the tile inside the columns.
                const int from = int(std::max<long long>(0, left - tx * tw));
                // `from` and `upTo` cut the tile to the strip. For a strip starting at pixel 24
                // and 16-pixel tiles, tile 1 starts at 16, so only its columns 8 to 15 are drawn.
                const int upTo = int(std::min<long long>(tw, left + w - tx * tw));
                TColor* cell = row + (tx * tw - left);
                // Tiles without flags are copied a whole run at a time; only flipped ones need the
                // source of each pixel worked out.
                if ((raw & kFlagBits) == 0) {
                    std::copy(tile->ScanLine(sy + v0) + sx + from, tile->ScanLine(sy + v0) + sx + upTo, cell + from);
                    continue;
                }
                for (int x = from; x < upTo; ++x) {
                    // Tiled flips the diagonal first, then across and down;
                    // undone in the opposite order.
                    int u = (raw & kFlipHorizontal) ? tw - 1 - x : x;
                    // In an 8 x 8 tile with the horizontal flag, target x 0 takes source column 7.
                    // With the diagonal flag as well, u and v are swapped afterwards, so target
                    // (0, 2) has u = 7, v = 2 and reads column 2 of row 7.
                    int v = (raw & kFlipVertical) ? th - 1 - v0 : v0;
                    if (raw & kFlipDiagonal) std::swap(u, v);
                    cell[x] = tile->ScanLine(sy + v)[sx + u];
                }
            }
        }
    }

    // Every file a map names goes through here: all of them together may
    // not pass the limits of one map file and of one picture.
    Status Load(const std::string& name, std::string& bytes) {
        if (Status st = load_(name, bytes); !st) return st;
        // Added up over tileset files and pictures alike, and a file named twice counts twice
        // because nothing is cached.
        loadedBytes_ += bytes.size();
        if (loadedBytes_ > kMaxFileBytes)
            return Status::Fail(Text(VT_TEXT("TmxRead", "Набор тайлов и картинки карты вместе больше %1 МБ"),
                                     std::to_string(kMaxFileBytes >> 20)));
        return Status::Ok();
    }

    // Both are references, so the loader and the options must outlive the reader. ReadMap and
    // ReadMapFile ensure this by keeping them alive through the call.
    const FileLoader& load_;
    const ReadOptions& options_;
    std::size_t loadedBytes_ = 0;
    long long loadedPixels_ = 0;
    // Counts the tiles of decoded layers only; skipped layers add nothing to it.
    long long readTiles_ = 0;
    bool infinite_ = false;
    long long tileWidth_ = kCell, tileHeight_ = kCell;
    long long left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // in tiles
    std::vector<Tileset> tilesets_;
    // In file order, with layers inside groups at the place where they were met. The position is
    // the layer's number for the user.
    std::vector<TileLayer> layers_;
    int objectLayers_ = 0, imageLayers_ = 0;
    std::vector<MapObject> objects_;
    // Objects passed over because they come from a template. The number goes to the caller, since
    // they are absent from the list of objects.
    int templateObjects_ = 0;
};

}  // namespace

Status ReadMap(std::string_view xml, const FileLoader& load, const ReadOptions& options, TBitmap& out,
               MapInfo& info) {
    Reader reader(load, options);
    if (LooksLikeJson(xml)) {
        // Must live until Read has finished, because the XML reader works directly on this string.
        std::string translated;
        if (Status st = JsonMapToXml(xml, translated); !st) return st;
        return reader.Read(translated, out, info);
    }
    return reader.Read(xml, out, info);
}

// Reads a map from disk, resolving the files it names against the map's own folder, and puts the
// map's name before any error from reading its content.
Status ReadMapFile(const std::string& fileName, const ReadOptions& options, TBitmap& out, MapInfo& info) {
    std::string xml;
    std::uint64_t size = 0;
    if (Status st = ReadFileBytes(fileName, xml, kMaxFileBytes, &size); !st) return st;
    if (size > kMaxFileBytes)
        return Status::Fail(
            Text(VT_TEXT("TmxRead", "«%1»: файл карты больше %2 МБ"), fileName, std::to_string(kMaxFileBytes >> 20)));
    const std::string folder = FolderOf(fileName);
    // The size limit here is for one file; Reader::Load adds the limit for all of them together.
    // Capturing by reference is enough because the loader is used only during the ReadMap call
    // below.
    const FileLoader load = [&](const std::string& name, std::string& bytes) {
        const std::string path = Joined(folder, name);
        std::uint64_t n = 0;
        if (Status st = ReadFileBytes(path, bytes, kMaxFileBytes, &n); !st) return st;
        if (n > kMaxFileBytes)
            return Status::Fail(
                Text(VT_TEXT("TmxRead", "«%1» больше %2 МБ"), path, std::to_string(kMaxFileBytes >> 20)));
        return Status::Ok();
    };
    if (Status st = ReadMap(xml, load, options, out, info); !st)
        return Status::Fail(::Joined("«%1»: %2", fileName, st.text()));
    return Status::Ok();
}

}  // namespace tmx
