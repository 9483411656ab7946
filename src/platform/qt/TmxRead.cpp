#include <zlib.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

#include "platform/FileIO.h"
#include "platform/Picture.h"
#include "platform/TmxFile.h"

namespace tmx {

namespace {

constexpr int kTile = 8;
constexpr std::size_t kMaxTilesets = 256;

std::string S(const QString& s) { return s.toStdString(); }

// A tileset as the layer needs it: pictures by local tile id.
struct Tileset {
    std::uint32_t firstGid = 0;
    std::string name;
    // One picture cut into tiles...
    std::shared_ptr<TBitmap> image;
    int margin = 0, spacing = 0, columns = 0, count = 0;
    // ...or one picture per tile.
    std::map<std::uint32_t, std::shared_ptr<TBitmap>> images;

    // Pixel (x, y) of tile `id`, or nullptr for a tile the tileset lacks.
    const TBitmap* Picture(std::uint32_t id, int& left, int& top) const {
        if (image) {
            if (id >= std::uint32_t(count)) return nullptr;
            left = margin + int(id % std::uint32_t(columns)) * (kTile + spacing);
            top = margin + int(id / std::uint32_t(columns)) * (kTile + spacing);
            return image.get();
        }
        const auto it = images.find(id);
        left = top = 0;
        return it == images.end() ? nullptr : it->second.get();
    }
};

// The folder part of a name as a map gives it ("" or ending in '/').
std::string FolderOf(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string Joined(const std::string& folder, const std::string& name) {
    return !name.empty() && name[0] == '/' ? name : folder + name;
}

class Reader {
public:
    Reader(const FileLoader& load) : load_(load) {}

    Status Read(std::string_view xml, TBitmap& out, std::string& note) {
        QXmlStreamReader r(QByteArray::fromRawData(xml.data(), qsizetype(xml.size())));
        if (Status st = ToRoot(r, "map", "карта Tiled (TMX)"); !st) return st;
        if (Status st = MapAttributes(r); !st) return st;
        if (Status st = Children(r, 0); !st) return st;
        if (!laidOut_) return Status::Fail("В карте нет слоя тайлов");
        // The note only with the picture: a map that fails to draw says nothing else.
        if (Status st = Draw(out); !st) return st;
        if (layers_ > 1)
            note = "В карте " + std::to_string(layers_) + " слоёв тайлов; взят первый видимый — «" + layerName_ + "»";
        return Status::Ok();
    }

private:
    static Status XmlError(const QXmlStreamReader& r) {
        return Status::Fail("Ошибка XML в строке " + std::to_string(r.lineNumber()) + ": " + S(r.errorString()));
    }

    // Up to the root element, refusing entity declarations on the way.
    static Status ToRoot(QXmlStreamReader& r, const char* root, const char* what) {
        while (!r.atEnd()) {
            r.readNext();
            if (r.tokenType() == QXmlStreamReader::DTD &&
                (!r.entityDeclarations().isEmpty() || !r.notationDeclarations().isEmpty()))
                return Status::Fail("В файле объявлены сущности XML; такие файлы не читаются");
            if (r.isStartElement()) {
                if (r.name() != QLatin1String(root))
                    return Status::Fail(std::string("Это не ") + what + ": корневой элемент «" +
                                        S(r.name().toString()) + "»");
                return Status::Ok();
            }
        }
        return r.hasError() ? XmlError(r) : Status::Fail(std::string("Файл пуст: это не ") + what);
    }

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
        return Status::Fail(std::string("Атрибут «") + attribute + "» — не число");
    }

    Status MapAttributes(QXmlStreamReader& r) {
        const auto a = r.attributes();
        const QString orientation = a.value(QLatin1String("orientation")).toString();
        if (!orientation.isEmpty() && orientation != QLatin1String("orthogonal"))
            return Status::Fail("Карта «" + S(orientation) + "» не прямоугольная: читаются только orthogonal");
        if (a.value(QLatin1String("infinite")) == QLatin1String("1"))
            return Status::Fail("Бесконечные карты Tiled не читаются: сохраните карту с конечным размером");
        long long tw, th;
        if (!Int(r, "tilewidth", tw, -1) || !Int(r, "tileheight", th, -1)) return BadNumber("tilewidth");
        if (tw < 1 || th < 1)
            return Status::Fail("У карты не указан размер тайлов (tilewidth и tileheight); читаются только тайлы 8 × 8");
        if (tw != kTile || th != kTile)
            return Status::Fail("Тайлы карты " + std::to_string(tw) + " × " + std::to_string(th) +
                                " точек; читаются только тайлы 8 × 8");
        if (!Int(r, "width", width_, -1) || !Int(r, "height", height_, -1)) return BadNumber("width");
        if (width_ < 1 || height_ < 1) return Status::Fail("У карты нет размера (width, height)");
        if (width_ > kMaxSide || height_ > kMaxSide || width_ * height_ > kMaxCells)
            return Status::Fail("Карта " + std::to_string(width_) + " × " + std::to_string(height_) +
                                " клеток больше любого уровня (24 строки по 65535 клеток)");
        return Status::Ok();
    }

    // The children of the current element; layers inside groups count.
    Status Children(QXmlStreamReader& r, int depth) {
        if (depth > 32) return Status::Fail("Группы слоёв вложены слишком глубоко");
        while (r.readNextStartElement()) {
            const auto name = r.name();
            Status st = Status::Ok();
            if (name == QLatin1String("tileset") && depth == 0) {
                st = TilesetElement(r);
            } else if (name == QLatin1String("layer")) {
                st = Layer(r);
            } else if (name == QLatin1String("group")) {
                st = Children(r, depth + 1);
            } else {
                r.skipCurrentElement();
            }
            if (!st) return st;
        }
        return r.hasError() ? XmlError(r) : Status::Ok();
    }

    // <tileset> in a map: embedded, or naming an external TSX file.
    Status TilesetElement(QXmlStreamReader& r) {
        long long first;
        if (!Int(r, "firstgid", first, -1) || first < 1 || first > 0x0FFFFFFF)
            return Status::Fail("У набора тайлов нет верного firstgid");
        if (tilesets_.size() == kMaxTilesets)
            return Status::Fail("В карте больше " + std::to_string(kMaxTilesets) + " наборов тайлов");
        Tileset t;
        t.firstGid = std::uint32_t(first);
        const QString source = r.attributes().value(QLatin1String("source")).toString();
        if (source.isEmpty()) {
            if (Status st = TilesetBody(r, t, ""); !st) return st;
        } else {
            r.skipCurrentElement();
            const std::string file = S(source);
            std::string bytes;
            if (Status st = Load(file, bytes); !st) return st;
            QXmlStreamReader tsx(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
            if (Status st = ToRoot(tsx, "tileset", "набор тайлов Tiled (TSX)"); !st)
                return Status::Fail("«" + file + "»: " + st.message());
            if (Status st = TilesetBody(tsx, t, FolderOf(file)); !st)
                return Status::Fail("«" + file + "»: " + st.message());
        }
        tilesets_.push_back(std::move(t));
        std::sort(tilesets_.begin(), tilesets_.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
        return Status::Ok();
    }

    Status LoadImage(QXmlStreamReader& r, const std::string& folder, std::shared_ptr<TBitmap>& out) {
        const QString source = r.attributes().value(QLatin1String("source")).toString();
        const QString trans = r.attributes().value(QLatin1String("trans")).toString();
        r.skipCurrentElement();
        if (source.isEmpty()) return Status::Fail("Картинки внутри набора тайлов не читаются: нужна картинка-файл");
        const std::string file = Joined(folder, S(source));
        std::string bytes;
        if (Status st = Load(file, bytes); !st) return st;
        auto picture = std::make_shared<TBitmap>();
        if (Status st = LoadPictureFromData(bytes, *picture); !st)
            return Status::Fail("«" + file + "»: " + st.message());
        loadedPixels_ += (long long)picture->Width() * picture->Height();
        if (loadedPixels_ > TBitmap::kMaxPixels)
            return Status::Fail("Картинки наборов тайлов вместе больше " + std::to_string(TBitmap::kMaxPixels) +
                                " точек");
        if (!trans.isEmpty()) {
            // The colour Tiled shows as transparent.
            bool ok = false;
            const unsigned rgb = QString(trans).remove(QLatin1Char('#')).toUInt(&ok, 16);
            if (!ok) return Status::Fail("Цвет прозрачности «" + S(trans) + "» не читается");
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
        if (tw < 1 || th < 1)
            return Status::Fail("У набора тайлов «" + t.name +
                                "» не указан размер тайлов (tilewidth и tileheight); читаются только тайлы 8 × 8");
        if (tw != kTile || th != kTile)
            return Status::Fail("Тайлы набора «" + t.name + "» " + std::to_string(tw) + " × " + std::to_string(th) +
                                " точек; читаются только тайлы 8 × 8");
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
                        if (picture->Width() != kTile || picture->Height() != kTile)
                            return Status::Fail("Картинка тайла " + std::to_string(id) + " — " +
                                                std::to_string(picture->Width()) + " × " +
                                                std::to_string(picture->Height()) + " точек, а не 8 × 8");
                        t.images[std::uint32_t(id)] = std::move(picture);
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
            const int w = t.image->Width() - 2 * t.margin + t.spacing, h = t.image->Height() - 2 * t.margin + t.spacing;
            t.columns = std::max(0, w / (kTile + t.spacing));
            t.count = t.columns * std::max(0, h / (kTile + t.spacing));
            if (t.count == 0) return Status::Fail("В картинке набора «" + t.name + "» нет ни одного тайла 8 × 8");
        }
        return Status::Ok();
    }

    Status Layer(QXmlStreamReader& r) {
        ++layers_;
        const bool visible = r.attributes().value(QLatin1String("visible")) != QLatin1String("0");
        if (laidOut_ || !visible) {
            r.skipCurrentElement();
            return Status::Ok();
        }
        layerName_ = S(r.attributes().value(QLatin1String("name")).toString());
        long long w, h;
        if (!Int(r, "width", w, width_) || !Int(r, "height", h, height_)) return BadNumber("width");
        if (w != width_ || h != height_) return Status::Fail("Слой «" + layerName_ + "» другого размера, чем карта");
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("data")) {
                r.skipCurrentElement();
                continue;
            }
            if (Status st = Data(r); !st) return Status::Fail("Слой «" + layerName_ + "»: " + st.message());
            laidOut_ = true;
        }
        if (r.hasError()) return XmlError(r);
        if (!laidOut_) return Status::Fail("В слое «" + layerName_ + "» нет данных");
        return Status::Ok();
    }

    std::size_t Cells() const { return std::size_t(width_) * std::size_t(height_); }

    Status Data(QXmlStreamReader& r) {
        const QString encoding = r.attributes().value(QLatin1String("encoding")).toString();
        const QString compression = r.attributes().value(QLatin1String("compression")).toString();
        gids_.clear();
        gids_.reserve(Cells());
        if (encoding.isEmpty()) {
            // Tile elements, one per cell.
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("chunk"))
                    return Status::Fail("куски (chunk) бывают только у бесконечных карт");
                if (r.name() == QLatin1String("tile")) {
                    if (gids_.size() == Cells()) return Status::Fail("тайлов больше, чем клеток в карте");
                    long long gid;
                    if (!Int(r, "gid", gid, 0) || gid < 0 || gid > 0xFFFFFFFFLL) return BadNumber("gid");
                    gids_.push_back(std::uint32_t(gid));
                }
                r.skipCurrentElement();
            }
            if (r.hasError()) return XmlError(r);
            return Counted();
        }
        const QString text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (r.hasError()) return XmlError(r);
        if (encoding == QLatin1String("csv")) {
            if (!compression.isEmpty()) return Status::Fail("у CSV не бывает сжатия «" + S(compression) + "»");
            const std::string csv = S(text);
            const char* p = csv.data();
            const char* const end = p + csv.size();
            while (true) {
                while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
                if (p == end) break;
                std::uint32_t gid = 0;
                const auto res = std::from_chars(p, end, gid);
                if (res.ec != std::errc())
                    return Status::Fail("в CSV не число: «" +
                                        std::string(p, std::min<std::size_t>(12, std::size_t(end - p))) + "»");
                if (gids_.size() == Cells()) return Status::Fail("в CSV больше номеров, чем клеток в карте");
                gids_.push_back(gid);
                p = res.ptr;
                while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
                if (p < end && *p == ',') ++p;
            }
            return Counted();
        }
        if (encoding != QLatin1String("base64")) return Status::Fail("неизвестная запись данных «" + S(encoding) + "»");
        // Other tools than Tiled wrap the text in lines.
        QByteArray packed = text.toLatin1();
        packed.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
        const auto decoded = QByteArray::fromBase64Encoding(packed, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return Status::Fail("данные base64 повреждены");
        const QByteArray& raw = *decoded;
        const std::size_t want = Cells() * 4;
        std::string bytes;
        if (compression.isEmpty()) {
            bytes.assign(raw.constData(), std::size_t(raw.size()));
        } else if (compression == QLatin1String("zlib") || compression == QLatin1String("gzip")) {
            if (Status st = Inflate(raw, compression == QLatin1String("gzip"), want, bytes); !st) return st;
        } else if (compression == QLatin1String("zstd")) {
            return Status::Fail("сжатие zstd не читается: сохраните карту со сжатием zlib, gzip или в CSV");
        } else {
            return Status::Fail("неизвестное сжатие «" + S(compression) + "»");
        }
        if (bytes.size() != want)
            return Status::Fail("в данных " + std::to_string(bytes.size()) + " байт, а карта объявляет " +
                                std::to_string(want));
        for (std::size_t i = 0; i < want; i += 4)
            gids_.push_back(std::uint32_t(std::uint8_t(bytes[i])) | std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 |
                            std::uint32_t(std::uint8_t(bytes[i + 2])) << 16 |
                            std::uint32_t(std::uint8_t(bytes[i + 3])) << 24);
        return Status::Ok();
    }

    Status Counted() const {
        if (gids_.size() != Cells())
            return Status::Fail("тайлов " + std::to_string(gids_.size()) + ", а клеток в карте " +
                                std::to_string(Cells()));
        return Status::Ok();
    }

    // Inflates into at most `want` bytes; a stream that would give more is refused.
    static Status Inflate(const QByteArray& in, bool gzip, std::size_t want, std::string& out) {
        z_stream z{};
        if (inflateInit2(&z, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) return Status::Fail("zlib не запустился");
        out.assign(want, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = uInt(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(want);
        int rc = inflate(&z, Z_FINISH);
        const std::size_t got = want - z.avail_out;
        if (rc != Z_STREAM_END && z.avail_out == 0) {
            // Full: anything more the stream holds is past the declared size.
            unsigned char extra;
            z.next_out = &extra;
            z.avail_out = 1;
            rc = inflate(&z, Z_FINISH);
            if (z.avail_out == 0) {
                inflateEnd(&z);
                return Status::Fail("сжатые данные распаковываются больше, чем на " + std::to_string(want) +
                                    " байт, которые объявляет карта");
            }
        }
        inflateEnd(&z);
        if (rc != Z_STREAM_END) return Status::Fail("сжатые данные повреждены или обрезаны");
        out.resize(got);
        return Status::Ok();
    }

    const Tileset* SetOf(std::uint32_t gid) const {
        const Tileset* set = nullptr;
        for (const Tileset& t : tilesets_)
            if (t.firstGid <= gid) set = &t;
        return set;
    }

    // Every cell's tile is checked before `out` is touched.
    Status Draw(TBitmap& out) {
        for (std::size_t i = 0; i < gids_.size(); ++i) {
            const std::uint32_t gid = gids_[i] & ~kFlagBits;
            if (gid == 0) continue;
            const Tileset* set = SetOf(gid);
            int sx, sy;
            if (!set || !set->Picture(gid - set->firstGid, sx, sy))
                return Status::Fail("Клетка " + std::to_string(i % std::size_t(width_)) + ", " +
                                    std::to_string(i / std::size_t(width_)) + " называет тайл " + std::to_string(gid) +
                                    ", которого нет ни в одном наборе");
        }
        out.Reallocate(int(width_) * kTile, int(height_) * kTile);
        out.SetTransparent(true);
        for (long long cy = 0; cy < height_; ++cy)
            for (long long cx = 0; cx < width_; ++cx) {
                const std::uint32_t raw = gids_[std::size_t(cy * width_ + cx)];
                const std::uint32_t gid = raw & ~kFlagBits;
                const int left = int(cx) * kTile, top = int(cy) * kTile;
                if (gid == 0) {
                    for (int y = 0; y < kTile; ++y) std::fill_n(out.ScanLine(top + y) + left, kTile, TColor(0));
                    continue;
                }
                const Tileset* set = SetOf(gid);
                int sx = 0, sy = 0;
                const TBitmap* tile = set->Picture(gid - set->firstGid, sx, sy);
                for (int y = 0; y < kTile; ++y)
                    for (int x = 0; x < kTile; ++x) {
                        // Tiled flips the diagonal first, then across and down;
                        // undone in the opposite order.
                        int u = (raw & kFlipHorizontal) ? kTile - 1 - x : x;
                        int v = (raw & kFlipVertical) ? kTile - 1 - y : y;
                        if (raw & kFlipDiagonal) std::swap(u, v);
                        out.ScanLine(top + y)[left + x] = tile->ScanLine(sy + v)[sx + u];
                    }
            }
        return Status::Ok();
    }

    // Every file a map names goes through here: all of them together may
    // not pass the limits of one map file and of one picture.
    Status Load(const std::string& name, std::string& bytes) {
        if (Status st = load_(name, bytes); !st) return st;
        loadedBytes_ += bytes.size();
        if (loadedBytes_ > kMaxFileBytes)
            return Status::Fail("Набор тайлов и картинки карты вместе больше " + std::to_string(kMaxFileBytes >> 20) +
                                " МБ");
        return Status::Ok();
    }

    const FileLoader& load_;
    std::size_t loadedBytes_ = 0;
    long long loadedPixels_ = 0;
    long long width_ = 0, height_ = 0;
    std::vector<Tileset> tilesets_;
    std::vector<std::uint32_t> gids_;
    int layers_ = 0;
    bool laidOut_ = false;
    std::string layerName_;
};

}  // namespace

Status ReadMapPicture(std::string_view xml, const FileLoader& load, TBitmap& out, std::string& note) {
    Reader reader(load);
    return reader.Read(xml, out, note);
}

Status ReadMapPictureFile(const std::string& fileName, TBitmap& out, std::string& note) {
    std::string xml;
    std::uint64_t size = 0;
    if (Status st = ReadFileBytes(fileName, xml, kMaxFileBytes, &size); !st) return st;
    if (size > kMaxFileBytes)
        return Status::Fail("«" + fileName + "»: файл карты больше " + std::to_string(kMaxFileBytes >> 20) + " МБ");
    const std::string folder = FolderOf(fileName);
    const FileLoader load = [&](const std::string& name, std::string& bytes) {
        const std::string path = Joined(folder, name);
        std::uint64_t n = 0;
        if (Status st = ReadFileBytes(path, bytes, kMaxFileBytes, &n); !st) return st;
        if (n > kMaxFileBytes)
            return Status::Fail("«" + path + "» больше " + std::to_string(kMaxFileBytes >> 20) + " МБ");
        return Status::Ok();
    };
    if (Status st = ReadMapPicture(xml, load, out, note); !st)
        return Status::Fail("«" + fileName + "»: " + st.message());
    return Status::Ok();
}

}  // namespace tmx
