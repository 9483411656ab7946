/*
 * Translates Tiled's JSON maps and tilesets into TMX-style XML, and in the other direction builds
 * JSON maps and tilesets from plain structures. For reading, the bytes are parsed into a JSON
 * object, a Translator walks it and streams elements into a byte array, and that array reaches the
 * caller's string only if each step returned an OK Status. The Translator's methods share one XML
 * writer, so the order of calls is the order of the document: an element's attributes have to be
 * written before its children or text. For writing, the functions assemble a QJsonObject tree and
 * serialise it at the end.
 */
#include "platform/qt/TmxJson.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>
#include <cmath>

namespace tmx {

namespace {

// Limits the recursion of Layers. The map's own list is depth 0, so 32 groups inside one another
// pass and a 33rd fails, even if it is empty.
constexpr int kMaxDepth = 32;  // as the TMX reader's groups

std::string S(const QString& s) { return s.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A JSON number as the TMX file has it: a whole number without a fraction.
QString Number(double v) {
    // The isfinite test and the 1e15 bound come before the cast because converting NaN, infinity
    // or a value beyond long long is undefined. Below that bound a double holds whole numbers
    // exactly, so 32.0 gives "32".
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15) return QString::number((long long)v);
    // Seventeen significant digits are enough to read the same double back: 0.5 stays "0.5", while
    // 0.1 becomes "0.10000000000000001".
    return QString::number(v, 'g', 17);
}

// JSON into XML, one element at a time; `where` names the place for words.
class Translator {
public:
    // The writer keeps a pointer to `out`, so the byte array must outlive the Translator. Use one
    // Translator per document, since Map and TilesetFile each start a new one.
    explicit Translator(QByteArray& out) : w_(&out) {}

    // Stops at the first failure and leaves the elements opened so far unclosed, so the output is
    // usable only when the returned Status is OK.
    Status Map(const QJsonObject& m) {
        w_.writeStartDocument();
        w_.writeStartElement(QStringLiteral("map"));
        // A missing type is accepted. A type that is present but not a string reads as empty and
        // is refused like a wrong one.
        if (m.contains(QLatin1String("type")) && m.value(QLatin1String("type")).toString() != QLatin1String("map"))
            return Status::Fail(::Text(VT_TEXT("TmxJson", "Это не карта Tiled (JSON): её type — «%1»"),
                                       S(m.value(QLatin1String("type")).toString())));
        for (const char* key : {"version", "orientation", "renderorder"}) Text(m, key, key);
        // These have to come before the tilesets: once a child element is started, the writer can
        // no longer add attributes to the map element.
        for (const char* key : {"width", "height", "tilewidth", "tileheight"}) Attribute(m, key, key);
        if (m.value(QLatin1String("infinite")).toBool()) w_.writeAttribute(QStringLiteral("infinite"), QStringLiteral("1"));
        const QJsonValue sets = m.value(QLatin1String("tilesets"));
        // toArray() turns anything but a list into an empty one, so without this test a malformed
        // value would pass as a map with no tilesets. An absent key is allowed. The other lists
        // below are tested for the same reason.
        if (!sets.isUndefined() && !sets.isArray())
            return Status::Fail(VT_TEXT("TmxJson", "«tilesets» карты — не список"));
        for (const QJsonValue& t : sets.toArray()) {
            if (!t.isObject()) return Status::Fail(VT_TEXT("TmxJson", "Набор тайлов в «tilesets» — не объект JSON"));
            if (Status st = Tileset(t.toObject(), true); !st) return st;
        }
        if (Status st = Layers(m, 0); !st) return st;
        w_.writeEndElement();
        w_.writeEndDocument();
        return Status::Ok();
    }

    // Writes the tileset as the root element. Passing false to Tileset leaves out firstgid, which
    // has meaning only inside a map, and keeps a "source" key from ending the element early.
    Status TilesetFile(const QJsonObject& t) {
        w_.writeStartDocument();
        if (t.contains(QLatin1String("type")) && t.value(QLatin1String("type")).toString() != QLatin1String("tileset"))
            return Status::Fail(::Text(VT_TEXT("TmxJson", "Это не набор тайлов Tiled (JSON): его type — «%1»"),
                                       S(t.value(QLatin1String("type")).toString())));
        if (Status st = Tileset(t, false); !st) return st;
        w_.writeEndDocument();
        return Status::Ok();
    }

private:
    // A value written as an attribute: numbers as whole numbers where they
    // are, strings as they are, flags as 1 and 0; absent ones left out.
    void Attribute(const QJsonObject& o, const char* key, const char* name) {
        // An absent key gives an undefined value, which matches none of the branches; null, lists
        // and objects are dropped in the same way.
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isDouble())
            w_.writeAttribute(QLatin1String(name), Number(v.toDouble()));
        else if (v.isString())
            w_.writeAttribute(QLatin1String(name), v.toString());
        else if (v.isBool())
            w_.writeAttribute(QLatin1String(name), v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Copies strings only, so a number or flag under the key is left out. The name hides the
    // global Text inside this class, which is why messages are built with ::Text.
    void Text(const QJsonObject& o, const char* key, const char* name) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isString()) w_.writeAttribute(QLatin1String(name), v.toString());
    }
    // Only a literal false is written. A missing key, null or the number 0 compares unequal and
    // leaves the attribute out.
    void Visible(const QJsonObject& o) {
        if (o.value(QLatin1String("visible")) == QJsonValue(false))
            w_.writeAttribute(QStringLiteral("visible"), QStringLiteral("0"));
    }

    // Opens a child element, so the owner's attributes must all be written before the call. An
    // absent list writes nothing, while an empty one writes an empty properties element.
    Status Properties(const QJsonObject& o) {
        const QJsonValue list = o.value(QLatin1String("properties"));
        if (list.isUndefined()) return Status::Ok();
        if (!list.isArray()) return Status::Fail(VT_TEXT("TmxJson", "«properties» — не список"));
        w_.writeStartElement(QStringLiteral("properties"));
        for (const QJsonValue& pv : list.toArray()) {
            if (!pv.isObject()) return Status::Fail(VT_TEXT("TmxJson", "свойство в «properties» — не объект JSON"));
            const QJsonObject p = pv.toObject();
            w_.writeStartElement(QStringLiteral("property"));
            Text(p, "name", "name");
            Text(p, "type", "type");
            const QJsonValue v = p.value(QLatin1String("value"));
            // Flags are spelled true and false here, unlike the 1 and 0 of Attribute. A value that
            // is null, a list or an object leaves the property with no value attribute.
            if (v.isBool())
                w_.writeAttribute(QStringLiteral("value"), v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            else if (v.isDouble())
                w_.writeAttribute(QStringLiteral("value"), Number(v.toDouble()));
            else if (v.isString())
                w_.writeAttribute(QStringLiteral("value"), v.toString());
            w_.writeEndElement();
        }
        w_.writeEndElement();
        return Status::Ok();
    }

    // Serves both a whole tileset and a single tile, and writes nothing if the key is absent. It
    // starts a child element, so it too must follow the owner's attributes.
    void Image(const QJsonObject& o) {
        if (!o.contains(QLatin1String("image"))) return;
        w_.writeStartElement(QStringLiteral("image"));
        Text(o, "image", "source");
        Attribute(o, "imagewidth", "width");
        Attribute(o, "imageheight", "height");
        const QString trans = o.value(QLatin1String("transparentcolor")).toString();
        // Drops the hash sign, so "#ff00ff" is written as "ff00ff". The copy is needed because
        // remove() changes the string in place and `trans` is const.
        if (!trans.isEmpty()) w_.writeAttribute(QStringLiteral("trans"), QString(trans).remove(QLatin1Char('#')));
        w_.writeEndElement();
    }

    // `inMap` tells a tileset listed in a map from one that is a document of its own; only the
    // former gets a firstgid or may be a reference to another file.
    Status Tileset(const QJsonObject& t, bool inMap) {
        w_.writeStartElement(QStringLiteral("tileset"));
        if (inMap) Attribute(t, "firstgid", "firstgid");
        // A reference consists of firstgid and source alone. Any other keys beside them are
        // ignored, and the referenced file is not opened here.
        if (inMap && t.contains(QLatin1String("source"))) {
            Text(t, "source", "source");
            w_.writeEndElement();
            return Status::Ok();
        }
        for (const char* key : {"name"}) Text(t, key, key);
        for (const char* key : {"tilewidth", "tileheight", "tilecount", "columns", "margin", "spacing"})
            Attribute(t, key, key);
        Image(t);
        const QJsonValue tiles = t.value(QLatin1String("tiles"));
        if (!tiles.isUndefined() && !tiles.isArray())
            return Status::Fail(VT_TEXT("TmxJson", "«tiles» набора — не список"));
        for (const QJsonValue& tv : tiles.toArray()) {
            if (!tv.isObject()) return Status::Fail(VT_TEXT("TmxJson", "тайл в «tiles» — не объект JSON"));
            const QJsonObject tile = tv.toObject();
            w_.writeStartElement(QStringLiteral("tile"));
            Attribute(tile, "id", "id");
            // Messages from Properties don't say whose properties failed, so the owner is put in
            // front here, as ObjectGroup does with its layer name.
            if (Status st = Properties(tile); !st)
                return Status::Fail(::Text(VT_TEXT("TmxJson", "тайл: %1"), st.text()));
            Image(tile);
            w_.writeEndElement();
        }
        w_.writeEndElement();
        return Status::Ok();
    }

    // `holder` is the map or a group, since both keep their children under "layers". Layers are
    // written in list order, and the depth is tested before anything is read from the holder.
    Status Layers(const QJsonObject& holder, int depth) {
        if (depth > kMaxDepth) return Status::Fail(VT_TEXT("TmxJson", "Группы слоёв вложены слишком глубоко"));
        const QJsonValue layers = holder.value(QLatin1String("layers"));
        if (!layers.isUndefined() && !layers.isArray()) return Status::Fail(VT_TEXT("TmxJson", "«layers» — не список"));
        for (const QJsonValue& lv : layers.toArray()) {
            if (!lv.isObject()) return Status::Fail(VT_TEXT("TmxJson", "Слой в «layers» — не объект JSON"));
            const QJsonObject l = lv.toObject();
            const QString type = l.value(QLatin1String("type")).toString();
            const std::string name = S(l.value(QLatin1String("name")).toString());
            Status st = Status::Ok();
            if (type == QLatin1String("tilelayer")) {
                st = TileLayer(l);
            } else if (type == QLatin1String("objectgroup")) {
                st = ObjectGroup(l);
            } else if (type == QLatin1String("group")) {
                w_.writeStartElement(QStringLiteral("group"));
                Text(l, "name", "name");
                Visible(l);
                // The group is closed before `st` is examined below. On failure that makes no
                // difference, because the whole output is dropped.
                st = Layers(l, depth + 1);
                w_.writeEndElement();
            } else if (type == QLatin1String("imagelayer")) {
                // Only the name is carried over; the layer's picture and placement are not
                // written.
                w_.writeStartElement(QStringLiteral("imagelayer"));
                Text(l, "name", "name");
                w_.writeEndElement();
            } else {
                // A missing type ends up here too, as an empty string. Failing keeps a layer from
                // vanishing silently from the result.
                return Status::Fail(::Text(VT_TEXT("TmxJson", "Слой «%1»: неизвестный вид слоя «%2»"), name, S(type)));
            }
            if (!st) return st;
        }
        return Status::Ok();
    }

    // A layer's or a chunk's tiles: a list of numbers becomes CSV, a string
    // stays the base64 it is.
    Status Data(const QJsonValue& data, const ::Text& where) {
        // The text is passed on without decoding. TileLayer has already written the encoding and
        // compression attributes that tell a reader how to take it.
        if (data.isString()) {
            w_.writeCharacters(data.toString());
            return Status::Ok();
        }
        if (!data.isArray())
            return Status::Fail(
                ::Text(VT_TEXT("TmxJson", "%1: «data» — не список номеров тайлов и не строка base64"), where));
        const QJsonArray list = data.toArray();
        QString csv;
        // Only a first estimate, three digits and a comma per tile; longer numbers make the string
        // grow.
        csv.reserve(list.size() * 4);
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QJsonValue v = list.at(i);
            // Accepts whole numbers from 0 to 4294967295, the full unsigned 32-bit range, so TMX
            // flip flags in the top bits get through. Values such as -1, 3.5 or the string "7" are
            // refused with their index.
            const double d = v.toDouble(-1);
            if (!v.isDouble() || d < 0 || d > 4294967295.0 || d != std::floor(d))
                return Status::Fail(
                    ::Text(VT_TEXT("TmxJson", "%1: элемент %2 «data» — не номер тайла"), where, std::to_string(i)));
            // The comma goes before each number but the first, so [1,0,3] becomes "1,0,3" with no
            // trailing comma.
            if (i) csv += QLatin1Char(',');
            csv += QString::number((unsigned long long)d);
        }
        w_.writeCharacters(csv);
        return Status::Ok();
    }

    // Writes a layer element with one data element inside, holding either the tiles themselves or
    // a series of chunks.
    Status TileLayer(const QJsonObject& l) {
        const ::Text where(VT_TEXT("TmxJson", "Слой «%1»"), S(l.value(QLatin1String("name")).toString()));
        w_.writeStartElement(QStringLiteral("layer"));
        Text(l, "name", "name");
        Attribute(l, "width", "width");
        Attribute(l, "height", "height");
        Visible(l);
        w_.writeStartElement(QStringLiteral("data"));
        const QJsonValue data = l.value(QLatin1String("data")), chunks = l.value(QLatin1String("chunks"));
        // The encoding attribute belongs to the data element and must be written before any chunk,
        // so the form is decided up front, from the layer's data or its first chunk. A first chunk
        // that is not an object reads as empty here and is reported by the loop below.
        const bool text = data.isString() ||
                          (chunks.isArray() && !chunks.toArray().isEmpty() &&
                           chunks.toArray().first().toObject().value(QLatin1String("data")).isString());
        if (text) {
            // A layer that has text data but names no encoding is marked as base64.
            w_.writeAttribute(QStringLiteral("encoding"), l.value(QLatin1String("encoding")).toString(QStringLiteral("base64")));
            Text(l, "compression", "compression");
        } else {
            w_.writeAttribute(QStringLiteral("encoding"), QStringLiteral("csv"));
        }
        // Chunks take precedence: if the key is present, even with an empty list, the layer's own
        // data is not written.
        if (!chunks.isUndefined()) {
            if (!chunks.isArray()) return Status::Fail(::Text(VT_TEXT("TmxJson", "%1: «chunks» — не список"), where));
            for (const QJsonValue& cv : chunks.toArray()) {
                if (!cv.isObject())
                    return Status::Fail(::Text(VT_TEXT("TmxJson", "%1: кусок в «chunks» — не объект JSON"), where));
                const QJsonObject c = cv.toObject();
                w_.writeStartElement(QStringLiteral("chunk"));
                for (const char* key : {"x", "y", "width", "height"}) Attribute(c, key, key);
                if (Status st = Data(c.value(QLatin1String("data")), where); !st) return st;
                w_.writeEndElement();
            }
        } else if (!data.isUndefined()) {
            if (Status st = Data(data, where); !st) return st;
        }
        // Closes data, then the layer.
        w_.writeEndElement();
        w_.writeEndElement();
        return Status::Ok();
    }

    // Objects are written in list order. For each one the attributes come first, then properties,
    // then the shape elements, as the writer requires.
    Status ObjectGroup(const QJsonObject& l) {
        const ::Text where(VT_TEXT("TmxJson", "Слой объектов «%1»"), S(l.value(QLatin1String("name")).toString()));
        w_.writeStartElement(QStringLiteral("objectgroup"));
        Text(l, "name", "name");
        Attribute(l, "offsetx", "offsetx");
        Attribute(l, "offsety", "offsety");
        Visible(l);
        const QJsonValue list = l.value(QLatin1String("objects"));
        if (!list.isUndefined() && !list.isArray())
            return Status::Fail(::Text(VT_TEXT("TmxJson", "%1: «objects» — не список"), where));
        for (const QJsonValue& ov : list.toArray()) {
            if (!ov.isObject()) return Status::Fail(::Text(VT_TEXT("TmxJson", "%1: объект — не объект JSON"), where));
            const QJsonObject o = ov.toObject();
            w_.writeStartElement(QStringLiteral("object"));
            for (const char* key : {"id", "gid", "x", "y", "width", "height"}) Attribute(o, key, key);
            for (const char* key : {"name", "type", "class", "template"}) Text(o, key, key);
            if (Status st = Properties(o); !st) return Status::Fail(::Joined("%1: %2", where, st.text()));
            // Shapes are flags in JSON but empty child elements in XML; a missing flag reads as
            // false.
            if (o.value(QLatin1String("point")).toBool()) w_.writeEmptyElement(QStringLiteral("point"));
            if (o.value(QLatin1String("ellipse")).toBool()) w_.writeEmptyElement(QStringLiteral("ellipse"));
            const QJsonValue line = o.value(QLatin1String("polyline"));
            if (line.isArray()) {
                QStringList points;
                // Each point becomes "x,y" and the points are joined by spaces, so (0,0) and
                // (16,0.5) give "0,0 16,0.5". A coordinate that is missing or not a number turns
                // into NaN, which Number prints as "nan" instead of passing it off as 0.
                for (const QJsonValue& pv : line.toArray())
                    points << Number(pv.toObject().value(QLatin1String("x")).toDouble(NAN)) + QLatin1Char(',') +
                                  Number(pv.toObject().value(QLatin1String("y")).toDouble(NAN));
                w_.writeEmptyElement(QStringLiteral("polyline"));
                // After writeEmptyElement the writer still takes attributes for that element until
                // something else is written, so this must follow directly.
                w_.writeAttribute(QStringLiteral("points"), points.join(QLatin1Char(' ')));
            }
            w_.writeEndElement();
        }
        w_.writeEndElement();
        return Status::Ok();
    }

    QXmlStreamWriter w_;
};

// Wraps the caller's bytes without copying them, so they must stay valid during the call. `out` is
// set only on success, and `what` names the expected content in the message.
Status Parse(std::string_view json, TextKey what, QJsonObject& out) {
    QJsonParseError error{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), qsizetype(json.size())), &error);
    if (error.error != QJsonParseError::NoError)
        return Status::Fail(::Text(VT_TEXT("TmxJson", "Ошибка JSON у байта %1: %2"), std::to_string(error.offset),
                                   S(error.errorString())));
    // Valid JSON can also have a list at the top, such as "[]"; that parses without error and is
    // refused here.
    if (!doc.isObject())
        return Status::Fail(::Text(VT_TEXT("TmxJson", "Это не %1: в файле не объект JSON"), ::Text(what)));
    out = doc.object();
    return Status::Ok();
}

// Property values arrive as text and `type` selects the JSON kind: "12" of type int becomes the
// number 12. Text that doesn't parse as a number becomes 0, a bool is true only for exactly
// "true", and other types stay strings.
QJsonArray PropertiesJson(const std::vector<TypedProperty>& list) {
    QJsonArray out;
    for (const TypedProperty& p : list) {
        QJsonObject o{{QStringLiteral("name"), Q(p.name)}, {QStringLiteral("type"), Q(p.type)}};
        if (p.type == "int")
            o.insert(QStringLiteral("value"), QString::fromStdString(p.value).toLongLong());
        else if (p.type == "bool")
            o.insert(QStringLiteral("value"), p.value == "true");
        else if (p.type == "float")
            o.insert(QStringLiteral("value"), QString::fromStdString(p.value).toDouble());
        else
            o.insert(QStringLiteral("value"), Q(p.value));
        out.append(o);
    }
    return out;
}

// QJsonObject keeps its keys sorted, so the order in which callers insert them doesn't show in the
// text.
std::string Finish(const QJsonObject& o) {
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Indented);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace

// Looks only at the first character that is not whitespace and checks nothing after it. Empty or
// blank input gives false, and so does a list starting with '['.
bool LooksLikeJson(std::string_view bytes) {
    for (char c : bytes) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        return c == '{';
    }
    return false;
}

// `xml` keeps its old content on failure, because it is assigned only after the whole map has been
// translated.
Status JsonMapToXml(std::string_view json, std::string& xml) {
    QJsonObject map;
    if (Status st = Parse(json, VT_TEXT("TmxJson", "карта Tiled (JSON)"), map); !st) return st;
    QByteArray out;
    Translator t(out);
    if (Status st = t.Map(map); !st) return st;
    xml.assign(out.constData(), std::size_t(out.size()));
    return Status::Ok();
}

// Same path as JsonMapToXml with a tileset as the root, and the same promise that `xml` is
// untouched on failure.
Status JsonTilesetToXml(std::string_view json, std::string& xml) {
    QJsonObject set;
    if (Status st = Parse(json, VT_TEXT("TmxJson", "набор тайлов Tiled (JSON)"), set); !st) return st;
    QByteArray out;
    Translator t(out);
    if (Status st = t.TilesetFile(set); !st) return st;
    xml.assign(out.constData(), std::size_t(out.size()));
    return Status::Ok();
}

// Describes a tileset cut from a single image, with margin and spacing fixed at 0. Counts and
// sizes are taken from `t` as they are, without comparing them with one another.
std::string WriteTilesetJson(const TilesetOut& t) {
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("tileset")},
                  {QStringLiteral("version"), QStringLiteral("1.8")},
                  {QStringLiteral("name"), Q(t.name)},
                  {QStringLiteral("tilewidth"), t.tileWidth},
                  {QStringLiteral("tileheight"), t.tileHeight},
                  {QStringLiteral("tilecount"), t.tileCount},
                  {QStringLiteral("columns"), t.columns},
                  {QStringLiteral("margin"), 0},
                  {QStringLiteral("spacing"), 0},
                  {QStringLiteral("image"), Q(t.image)},
                  {QStringLiteral("imagewidth"), t.imageWidth},
                  {QStringLiteral("imageheight"), t.imageHeight}};
    QJsonArray tiles;
    // Both lists are indexed by tile id and may differ in length, so the loop runs to the longer
    // one: with 3 and 5 entries it covers ids 0 to 4, and each list is tested before it is
    // indexed.
    for (std::size_t id = 0; id < std::max(t.properties.size(), t.typed.size()); ++id) {
        std::vector<TypedProperty> all;
        // Plain properties are whole numbers, so they are turned into typed ones of type int to
        // share PropertiesJson. They come before the typed ones, and equal names are not merged.
        if (id < t.properties.size())
            for (const Property& p : t.properties[id]) all.push_back({p.name, "int", std::to_string(p.value)});
        if (id < t.typed.size()) all.insert(all.end(), t.typed[id].begin(), t.typed[id].end());
        // Tiles without properties are skipped, so a position in the "tiles" list is not the
        // tile's id; that is why the id is written out.
        if (all.empty()) continue;
        tiles.append(QJsonObject{{QStringLiteral("id"), qint64(id)}, {QStringLiteral("properties"), PropertiesJson(all)}});
    }
    if (!tiles.isEmpty()) o.insert(QStringLiteral("tiles"), tiles);
    return Finish(o);
}

// Produces one tile layer with id 1 and, if there are objects, an object layer with id 2. The gids
// go out in the given order and are not counted, so the caller has to supply width × height of
// them.
std::string WriteMapJson(const MapOut& m) {
    QJsonArray data;
    // The wider signed type keeps ids above 2147483647 positive, which a plain int could not.
    for (std::uint32_t gid : m.gids) data.append(qint64(gid));
    QJsonArray layers{QJsonObject{{QStringLiteral("id"), 1},
                                  {QStringLiteral("name"), Q(m.layerName)},
                                  {QStringLiteral("type"), QStringLiteral("tilelayer")},
                                  {QStringLiteral("width"), m.width},
                                  {QStringLiteral("height"), m.height},
                                  {QStringLiteral("x"), 0},
                                  {QStringLiteral("y"), 0},
                                  {QStringLiteral("opacity"), 1},
                                  {QStringLiteral("visible"), true},
                                  {QStringLiteral("data"), data}}};
    // Ends up one above the highest object id, and at least 1: ids 4, 9 and 2 give 10, and a map
    // without objects gives 1.
    long long nextObject = 1;
    if (!m.objects.empty()) {
        QJsonArray objects;
        for (const MapObject& ob : m.objects) {
            nextObject = std::max(nextObject, ob.id + 1);
            QJsonObject o{{QStringLiteral("id"), qint64(ob.id)}, {QStringLiteral("name"), Q(ob.name)},
                          {QStringLiteral("type"), Q(ob.kind)}, {QStringLiteral("x"), ob.x},
                          {QStringLiteral("y"), ob.y},          {QStringLiteral("width"), ob.width},
                          {QStringLiteral("height"), ob.height}, {QStringLiteral("rotation"), 0},
                          {QStringLiteral("visible"), true}};
            // Point, properties and polyline are optional keys, present only when the object has
            // them.
            if (ob.point) o.insert(QStringLiteral("point"), true);
            if (!ob.properties.empty()) o.insert(QStringLiteral("properties"), PropertiesJson(ob.properties));
            if (!ob.polyline.empty()) {
                QJsonArray points;
                for (const auto& [x, y] : ob.polyline) points.append(QJsonObject{{QStringLiteral("x"), x}, {QStringLiteral("y"), y}});
                o.insert(QStringLiteral("polyline"), points);
            }
            objects.append(o);
        }
        // Appended after the tile layer. Its id 2 has to agree with nextlayerid below, which is 3
        // with this layer and 2 without it.
        layers.append(QJsonObject{{QStringLiteral("id"), 2},
                                  {QStringLiteral("name"), Q(m.objectLayerName)},
                                  {QStringLiteral("type"), QStringLiteral("objectgroup")},
                                  {QStringLiteral("draworder"), QStringLiteral("topdown")},
                                  {QStringLiteral("x"), 0},
                                  {QStringLiteral("y"), 0},
                                  {QStringLiteral("opacity"), 1},
                                  {QStringLiteral("visible"), true},
                                  {QStringLiteral("objects"), objects}});
    }
    // The tileset is written as a reference, firstgid plus source, so its details must be
    // available at `tilesetSource`. The gids in the layer count from `firstGid`, so the two must
    // match.
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("map")},
                  {QStringLiteral("version"), QStringLiteral("1.8")},
                  {QStringLiteral("orientation"), QStringLiteral("orthogonal")},
                  {QStringLiteral("renderorder"), QStringLiteral("right-down")},
                  {QStringLiteral("width"), m.width},
                  {QStringLiteral("height"), m.height},
                  {QStringLiteral("tilewidth"), m.tileWidth},
                  {QStringLiteral("tileheight"), m.tileHeight},
                  {QStringLiteral("infinite"), false},
                  {QStringLiteral("compressionlevel"), -1},
                  {QStringLiteral("nextlayerid"), m.objects.empty() ? 2 : 3},
                  {QStringLiteral("nextobjectid"), qint64(nextObject)},
                  {QStringLiteral("tilesets"), QJsonArray{QJsonObject{{QStringLiteral("firstgid"), qint64(m.firstGid)},
                                                                      {QStringLiteral("source"), Q(m.tilesetSource)}}}},
                  {QStringLiteral("layers"), layers}};
    return Finish(o);
}

}  // namespace tmx
