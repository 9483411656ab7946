/*
 * Turns in-memory tileset and map descriptions into TMX-style XML text, returned as a std::string.
 * WriteTileset and WriteMap are the two entry points; each hands over to its JSON counterpart when
 * the `json` flag is set, and otherwise streams elements through a QXmlStreamWriter into a local
 * byte array. The helpers write into the caller's open element, so the order of calls is the order
 * of the output. Attributes have to follow their start tag directly, before any child or text is
 * written.
 */
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>
#include <algorithm>

#include "platform/TmxFile.h"
#include "platform/qt/TmxJson.h"

namespace tmx {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Finish(const QByteArray& bytes) { return std::string(bytes.constData(), std::size_t(bytes.size())); }

// Keeps up to 12 significant digits without trailing zeros, so 32.0 gives "32" and 0.5 gives
// "0.5". QString::number ignores the locale, so the decimal mark is a point and can't be confused
// with the comma inside polyline pairs.
QString Number(double v) { return QString::number(v, 'g', 12); }

// Properties with their types, inside a <properties> element of their own
// when `wrapped`; a string's type is left out, as Tiled leaves it.
void WriteProperties(QXmlStreamWriter& w, const std::vector<TypedProperty>& list, bool wrapped) {
    // Returning before the start tag keeps an empty <properties> element out of the output.
    if (list.empty()) return;
    if (wrapped) w.writeStartElement(QStringLiteral("properties"));
    for (const TypedProperty& p : list) {
        w.writeEmptyElement(QStringLiteral("property"));
        w.writeAttribute(QStringLiteral("name"), Q(p.name));
        if (p.type != "string") w.writeAttribute(QStringLiteral("type"), Q(p.type));
        w.writeAttribute(QStringLiteral("value"), Q(p.value));
    }
    if (wrapped) w.writeEndElement();
}

// Writes the object layer as a sibling of the tile layer. Its fixed id 2 follows the tile layer's
// id 1, and WriteMap's `nextlayerid` depends on both, so the three must change together.
void WriteObjects(QXmlStreamWriter& w, const MapOut& m) {
    w.writeStartElement(QStringLiteral("objectgroup"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("2"));
    w.writeAttribute(QStringLiteral("name"), Q(m.objectLayerName));
    for (const MapObject& o : m.objects) {
        w.writeStartElement(QStringLiteral("object"));
        w.writeAttribute(QStringLiteral("id"), QString::number(o.id));
        if (!o.name.empty()) w.writeAttribute(QStringLiteral("name"), Q(o.name));
        if (!o.kind.empty()) w.writeAttribute(QStringLiteral("type"), Q(o.kind));
        w.writeAttribute(QStringLiteral("x"), Number(o.x));
        w.writeAttribute(QStringLiteral("y"), Number(o.y));
        // A zero size is left out, so points and polylines without an extent carry no width or
        // height.
        if (o.width != 0) w.writeAttribute(QStringLiteral("width"), Number(o.width));
        if (o.height != 0) w.writeAttribute(QStringLiteral("height"), Number(o.height));
        WriteProperties(w, o.properties, true);
        if (o.point) w.writeEmptyElement(QStringLiteral("point"));
        if (!o.polyline.empty()) {
            QStringList points;
            // Pairs are joined by spaces: (0,0) and (16,8.5) become "0,0 16,8.5".
            for (const auto& [x, y] : o.polyline) points << Number(x) + QLatin1Char(',') + Number(y);
            w.writeEmptyElement(QStringLiteral("polyline"));
            w.writeAttribute(QStringLiteral("points"), points.join(QLatin1Char(' ')));
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

}  // namespace

std::string WriteTileset(const TilesetOut& t) {
    if (t.json) return WriteTilesetJson(t);
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("tileset"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.8"));
    w.writeAttribute(QStringLiteral("name"), Q(t.name));
    w.writeAttribute(QStringLiteral("tilewidth"), QString::number(t.tileWidth));
    w.writeAttribute(QStringLiteral("tileheight"), QString::number(t.tileHeight));
    w.writeAttribute(QStringLiteral("tilecount"), QString::number(t.tileCount));
    w.writeAttribute(QStringLiteral("columns"), QString::number(t.columns));
    w.writeEmptyElement(QStringLiteral("image"));
    w.writeAttribute(QStringLiteral("source"), Q(t.image));
    w.writeAttribute(QStringLiteral("width"), QString::number(t.imageWidth));
    w.writeAttribute(QStringLiteral("height"), QString::number(t.imageHeight));
    // The index is the tile id in both lists, which may differ in length. With 2 entries in
    // `properties` and 5 in `typed`, the loop runs to id 4 and each access needs its own bounds
    // check.
    for (std::size_t id = 0; id < std::max(t.properties.size(), t.typed.size()); ++id) {
        const bool none = id >= t.properties.size() || t.properties[id].empty();
        // Tiles with nothing in either list get no element, so the written ids can have gaps.
        if (none && (id >= t.typed.size() || t.typed[id].empty())) continue;
        w.writeStartElement(QStringLiteral("tile"));
        w.writeAttribute(QStringLiteral("id"), QString::number(id));
        w.writeStartElement(QStringLiteral("properties"));
        // When `none` is set, `t.properties[id]` isn't evaluated, which matters because `id` may
        // lie past its end.
        for (const Property& p : none ? std::vector<Property>{} : t.properties[id]) {
            w.writeEmptyElement(QStringLiteral("property"));
            w.writeAttribute(QStringLiteral("name"), Q(p.name));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("int"));
            w.writeAttribute(QStringLiteral("value"), QString::number(p.value));
        }
        // Unwrapped, because the <properties> element is already open and both kinds of property
        // share it.
        if (id < t.typed.size()) WriteProperties(w, t.typed[id], false);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return Finish(bytes);
}

std::string WriteMap(const MapOut& m) {
    if (m.json) return WriteMapJson(m);
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("map"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.8"));
    w.writeAttribute(QStringLiteral("orientation"), QStringLiteral("orthogonal"));
    w.writeAttribute(QStringLiteral("renderorder"), QStringLiteral("right-down"));
    w.writeAttribute(QStringLiteral("width"), QString::number(m.width));
    w.writeAttribute(QStringLiteral("height"), QString::number(m.height));
    w.writeAttribute(QStringLiteral("tilewidth"), QString::number(m.tileWidth));
    w.writeAttribute(QStringLiteral("tileheight"), QString::number(m.tileHeight));
    w.writeAttribute(QStringLiteral("infinite"), QStringLiteral("0"));
    long long nextObject = 1;
    // One above the highest object id in use: ids 4 and 9 give 10, and a map without objects gives
    // 1.
    for (const MapObject& o : m.objects) nextObject = std::max(nextObject, o.id + 1);
    // The tile layer takes id 1 and the object layer, written only when there are objects, takes
    // 2.
    w.writeAttribute(QStringLiteral("nextlayerid"), m.objects.empty() ? QStringLiteral("2") : QStringLiteral("3"));
    w.writeAttribute(QStringLiteral("nextobjectid"), QString::number(nextObject));
    w.writeEmptyElement(QStringLiteral("tileset"));
    w.writeAttribute(QStringLiteral("firstgid"), QString::number(m.firstGid));
    w.writeAttribute(QStringLiteral("source"), Q(m.tilesetSource));
    w.writeStartElement(QStringLiteral("layer"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("name"), Q(m.layerName));
    w.writeAttribute(QStringLiteral("width"), QString::number(m.width));
    w.writeAttribute(QStringLiteral("height"), QString::number(m.height));
    w.writeStartElement(QStringLiteral("data"));
    w.writeAttribute(QStringLiteral("encoding"), QStringLiteral("csv"));
    // One line of the CSV per map row, as Tiled writes it.
    std::string csv = "\n";
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            // `gids` is row-major and must hold at least width * height entries. Widening before
            // the multiplication keeps the index from overflowing int.
            csv += std::to_string(m.gids[std::size_t(y) * std::size_t(m.width) + std::size_t(x)]);
            // Every value but the last is followed by a comma, even at a row's end: a 2x2 map of 1
            // to 4 gives "1,2," and then "3,4".
            if (x + 1 < m.width || y + 1 < m.height) csv += ',';
        }
        csv += '\n';
    }
    w.writeCharacters(Q(csv));
    w.writeEndElement();
    // The layer has to be closed here, or the object group would be nested inside it.
    w.writeEndElement();
    if (!m.objects.empty()) WriteObjects(w, m);
    w.writeEndElement();
    w.writeEndDocument();
    return Finish(bytes);
}

}  // namespace tmx
