/*
 * Turns the plain structs of TmxFile.h into Tiled's XML, one function for a tileset and one for a
 * map that refers to it by source name. Both stream through a QXmlStreamWriter into a local
 * QByteArray, and Finish hands the bytes back as a std::string, so no file is touched and no state
 * is kept between calls. Element order is call order: attributes must follow directly the element
 * they belong to, before any child or text is written.
 */
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include "platform/TmxFile.h"

namespace tmx {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Passes the byte count along with the pointer, so the copy doesn't depend on a terminating zero.
// The bytes are UTF-8, the writer's encoding for a QByteArray.
std::string Finish(const QByteArray& bytes) { return std::string(bytes.constData(), std::size_t(bytes.size())); }

}  // namespace

std::string WriteTileset(const TilesetOut& t) {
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
    // An empty element stays open for attributes until the next element or text is written, so it
    // takes no writeEndElement. An extra one here would close the tileset instead.
    w.writeEmptyElement(QStringLiteral("image"));
    w.writeAttribute(QStringLiteral("source"), Q(t.image));
    w.writeAttribute(QStringLiteral("width"), QString::number(t.imageWidth));
    w.writeAttribute(QStringLiteral("height"), QString::number(t.imageHeight));
    // The index in properties is the tile's id. Tiles without properties are left out, so ids may
    // skip: with entries only at 0 and 2, the elements carry ids 0 and 2.
    for (std::size_t id = 0; id < t.properties.size(); ++id) {
        if (t.properties[id].empty()) continue;
        w.writeStartElement(QStringLiteral("tile"));
        w.writeAttribute(QStringLiteral("id"), QString::number(id));
        w.writeStartElement(QStringLiteral("properties"));
        for (const Property& p : t.properties[id]) {
            w.writeEmptyElement(QStringLiteral("property"));
            w.writeAttribute(QStringLiteral("name"), Q(p.name));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("int"));
            w.writeAttribute(QStringLiteral("value"), QString::number(p.value));
        }
        // Closes properties, then tile; the property elements were empty ones and need no end.
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return Finish(bytes);
}

std::string WriteMap(const MapOut& m) {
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
    // The map has one layer, with id 1, and no objects, so the next free ids are 2 and 1.
    w.writeAttribute(QStringLiteral("nextlayerid"), QStringLiteral("2"));
    w.writeAttribute(QStringLiteral("nextobjectid"), QStringLiteral("1"));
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
    // Rows run top to bottom and gids must hold at least width * height entries. The index is
    // computed in size_t, so a large map doesn't overflow int.
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            csv += std::to_string(m.gids[std::size_t(y) * std::size_t(m.width) + std::size_t(x)]);
            // The comma also ends each row except the last, because the numbers form one list
            // across the line breaks. A 2 by 2 map of 1, 2, 3, 4 gives "1,2," and then "3,4".
            if (x + 1 < m.width || y + 1 < m.height) csv += ',';
        }
        csv += '\n';
    }
    w.writeCharacters(Q(csv));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return Finish(bytes);
}

}  // namespace tmx
