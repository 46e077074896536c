/*
 * Parses enhanced metafiles from memory in two separate passes. ReadEmf walks the records once,
 * checks their structure and fills an SEmfReadBack; PlayEmf calls it first, gives a null image if
 * it reports an error, and then walks the records again to paint them. The second walk repeats
 * none of the size checks, so it depends on the first having succeeded. Both take their offsets
 * from the start of the current record, whose first two words are its type and its length in
 * bytes.
 */
#pragma once

#include "imaging/tests/ImagingTestSupport.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

// A small reader of enhanced metafiles for the tests: it walks the records
// as the published layout gives them, checks what every well-formed file
// must hold (record sizes, the header's totals, the handle table) and
// gathers what the tests look at. Not for files from outside: it trusts
// the offsets it has checked against the record sizes and nothing more.
struct SEmfReadBack
{
    // Reading stops at the first error, so the fields below may be only partly filled when this is
    // set.
    QString error; // empty when the file is well formed
    QRect bounds;  // device pixels, inclusive
    QRect frame;   // hundredths of a millimetre, inclusive
    // Includes the header record itself, as does the list of types it is compared with.
    std::uint32_t recordsInHeader = 0;
    // Counts index 0, which no created object may use, so a file with no objects has 1 here.
    unsigned handlesInHeader = 0;
    QString description;
    std::vector<std::uint32_t> types; // every record's type, in order
    // Deleting an object does not lower this; it is a high-water mark for the whole file.
    unsigned highestHandle = 0;       // the highest object index created
    QStringList texts;                // the strings of the text records
    std::set<std::uint32_t> colours;  // of pens, brushes and text, 0x00bbggrr
    // Grows in step with escapements: entry n of both comes from the same font record.
    std::vector<std::int32_t> fontHeights;
    std::vector<std::int32_t> escapements;
    // Only 12-byte records without a case of their own in ReadEmf land here, so selections,
    // deletions and text colours do not.
    std::map<std::uint32_t, std::int32_t> ints; // last value of each one-number record
    // The extents are sizes kept as points, with the width in x and the height in y.
    QPoint windowOrigin, windowExtent, viewportExtent;

    int Count(std::uint32_t type) const
    {
        int n = 0;
        for (std::uint32_t t : types)
            n += t == type ? 1 : 0;
        return n;
    }
};

inline SEmfReadBack ReadEmf(const QByteArray& b)
{
    SEmfReadBack r;
    // The cast brings back the sign of a stored word: 0xFFFFFF38 becomes -200.
    auto i32 = [&b](qsizetype at) { return static_cast<std::int32_t>(U32At(b, at)); };
    // Building a QRect from two corner points makes it inclusive, so corners (0, 0) and (575, 287)
    // give a width of 576.
    auto rect = [&](qsizetype at) {
        return QRect(QPoint(i32(at), i32(at + 4)), QPoint(i32(at + 8), i32(at + 12)));
    };
    // The explicit length keeps nulls inside the string, which a description needs because its
    // parts are separated by them.
    auto utf16 = [&b](qsizetype at, std::uint32_t chars) {
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + at), qsizetype(chars));
    };
    // The minimum of 128 bytes also covers the fixed header fields read below, the last of which
    // ends at byte 68. Without a header none of them would mean anything, hence the immediate
    // return.
    if (b.size() < 108 + 20 || U32At(b, 0) != 1 || U32At(b, 40) != 0x464D4520u) {
        r.error = QStringLiteral("no header");
        return r;
    }
    r.bounds = rect(8);
    r.frame = rect(24);
    r.recordsInHeader = U32At(b, 52);
    r.handlesInHeader = U16At(b, 56);
    if (U32At(b, 48) != std::uint32_t(b.size()))
        r.error = QStringLiteral("the header's size is not the file's");
    const std::uint32_t descriptionChars = U32At(b, 60);
    if (descriptionChars > 0)
        r.description = utf16(U32At(b, 64), descriptionChars);
    // Holds the object indexes in use at this point of the walk. Creation adds one, deletion
    // removes it, and the set must be empty at the end.
    std::set<std::uint32_t> live;
    qsizetype at = 0;
    while (at < b.size() && r.error.isEmpty()) {
        if (at + 8 > b.size()) {
            r.error = QStringLiteral("a record runs past the end");
            break;
        }
        const std::uint32_t type = U32At(b, at);
        const std::uint32_t size = U32At(b, at + 4);
        // A size below 8 could not hold the type and size words, and a size of 0 would keep the
        // walk on the same record for ever. The last test keeps the whole record inside the
        // buffer.
        if (size < 8 || size % 4 != 0 || at + qsizetype(size) > b.size()) {
            r.error = QStringLiteral("record %1 at %2 has size %3").arg(type).arg(at).arg(size);
            break;
        }
        r.types.push_back(type);
        // Index 0 is reserved for the metafile itself. A freed index may be created again, but one
        // still in use may not.
        auto create = [&](std::uint32_t handle) {
            if (handle == 0 || live.count(handle) != 0)
                r.error = QStringLiteral("object %1 made while in use").arg(handle);
            live.insert(handle);
            r.highestHandle = std::max(r.highestHandle, handle);
        };
        switch (type) {
        case 38: // pen
            create(U32At(b, at + 8));
            r.colours.insert(U32At(b, at + 24));
            break;
        case 39: // brush
            create(U32At(b, at + 8));
            r.colours.insert(U32At(b, at + 16));
            break;
        case 82: // font
            create(U32At(b, at + 8));
            r.fontHeights.push_back(i32(at + 12));
            r.escapements.push_back(i32(at + 20));
            break;
        case 37: { // select
            const std::uint32_t handle = U32At(b, at + 8);
            // The high bit marks a stock object, which exists without being created; any other
            // handle must be live at this moment.
            if ((handle & 0x80000000u) == 0 && live.count(handle) == 0)
                r.error = QStringLiteral("object %1 selected but not made").arg(handle);
            break;
        }
        case 40: { // delete
            const std::uint32_t handle = U32At(b, at + 8);
            if (live.erase(handle) == 0)
                r.error = QStringLiteral("object %1 deleted but not made").arg(handle);
            break;
        }
        case 24: // text colour
            r.colours.insert(U32At(b, at + 8));
            break;
        case 84: { // text
            const std::uint32_t chars = U32At(b, at + 44);
            const std::uint32_t offset = U32At(b, at + 48);
            const std::uint32_t advances = U32At(b, at + 72);
            // Both offsets count from the start of the record. Characters take 2 bytes and
            // advances 4, so a string of 13 needs 26 and 52 bytes.
            if (offset + chars * 2 > size || advances + chars * 4 > size)
                r.error = QStringLiteral("text record's string or advances outside it");
            else
                r.texts << utf16(at + offset, chars);
            break;
        }
        case 10:
            r.windowOrigin = QPoint(i32(at + 8), i32(at + 12));
            break;
        case 9:
            r.windowExtent = QPoint(i32(at + 8), i32(at + 12));
            break;
        case 11:
            r.viewportExtent = QPoint(i32(at + 8), i32(at + 12));
            break;
        default:
            if (size == 12)
                r.ints[type] = i32(at + 8);
        }
        at += size;
    }
    // Keeps the first error: the closing checks would otherwise replace it with one that merely
    // follows from the early stop.
    if (!r.error.isEmpty())
        return r;
    // These totals can be judged only after a complete walk. If the highest index created was 4,
    // the header must count 5 handles, and deleting objects along the way does not change that.
    if (r.types.empty() || r.types.back() != 14)
        r.error = QStringLiteral("the last record is not the end");
    else if (r.recordsInHeader != r.types.size())
        r.error = QStringLiteral("the header counts %1 records, the file has %2")
                      .arg(r.recordsInHeader)
                      .arg(r.types.size());
    else if (r.handlesInHeader != r.highestHandle + 1)
        r.error = QStringLiteral("the header counts %1 handles, the file uses %2")
                      .arg(r.handlesInHeader)
                      .arg(r.highestHandle + 1);
    else if (!live.empty())
        r.error = QStringLiteral("%1 objects left undeleted").arg(live.size());
    return r;
}

// Plays the records this program writes onto a picture of the file's
// pixel size (or onto `size`), so that a test can compare a metafile with
// the same drawing made straight into a bitmap. Pens, brushes, fonts, text,
// lines, shapes, rectangle clips and stretched bitmaps; other records are
// passed over.
inline QImage PlayEmf(const QByteArray& b, QSize size = {})
{
    const SEmfReadBack header = ReadEmf(b);
    if (!header.error.isEmpty())
        return QImage();
    // An empty size means the file's own pixel size, taken from the viewport extent.
    if (size.isEmpty())
        size = QSize(header.viewportExtent.x(), header.viewportExtent.y());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Window and viewport together map drawing units to pixels: 8640 units on 576 pixels put 15 on
    // each. Another target size rescales the whole drawing without changes to the record
    // coordinates.
    painter.setWindow(QRect(header.windowOrigin, QSize(header.windowExtent.x(), header.windowExtent.y())));
    painter.setViewport(QRect(QPoint(0, 0), size));
    auto i32 = [&b](qsizetype at) { return static_cast<std::int32_t>(U32At(b, at)); };
    auto colour = [&b](qsizetype at) { return QColor(quint8(b[at]), quint8(b[at + 1]), quint8(b[at + 2])); };
    auto box = [&](qsizetype at) {
        return QRect(QPoint(i32(at), i32(at + 4)), QPoint(i32(at + 8), i32(at + 12)));
    };
    std::map<std::uint32_t, QPen> pens;
    std::map<std::uint32_t, QBrush> brushes;
    std::map<std::uint32_t, QFont> fonts;
    // Pen, brush and text colour are held here, apart from the painter, and start as a metafile's
    // defaults: a thin black pen, a white brush and black text.
    QPen pen(Qt::black, 0);
    QBrush brush(Qt::white);
    QColor textColour(Qt::black);
    QPoint current;
    // Small points are two signed 16-bit values in 4 bytes, the others two 32-bit values in 8. The
    // qint16 cast matters for negative coordinates: 0xFF9C must give -100, not 65436.
    auto points = [&](qsizetype at, std::uint32_t count, bool small) {
        QPolygon polygon;
        for (std::uint32_t i = 0; i < count; ++i)
            polygon << (small ? QPoint(qint16(U16At(b, at + i * 4)), qint16(U16At(b, at + i * 4 + 2)))
                              : QPoint(i32(at + i * 8), i32(at + i * 8 + 4)));
        return polygon;
    };
    // Starts at the second record by skipping the header's own length.
    qsizetype at = U32At(b, 4);
    while (at + 8 <= b.size()) {
        const std::uint32_t type = U32At(b, at);
        // Inside the loop this is the record's length in bytes and hides the picture size passed
        // in.
        const std::uint32_t size = U32At(b, at + 4);
        if (type == 38 || type == 39 || type == 82 || type == 40) {
            // A handle names one object at a time.
            const std::uint32_t handle = U32At(b, at + 8);
            // All three maps are cleared because selection searches pens first. If index 2 went
            // from a pen to a brush, a leftover pen would be selected in its place.
            pens.erase(handle);
            brushes.erase(handle);
            fonts.erase(handle);
        }
        switch (type) {
        case 38: {
            const int style = i32(at + 12);
            // Width 0 is Qt's cosmetic pen, one pixel wide at any scale; negative widths are
            // brought up to it.
            QPen made(colour(at + 24), std::max(0, i32(at + 16)));
            made.setStyle(style == 5   ? Qt::NoPen
                          : style == 1 ? Qt::DashLine
                          : style == 2 ? Qt::DotLine
                                       : Qt::SolidLine);
            pens[U32At(b, at + 8)] = made;
            break;
        }
        case 39:
            brushes[U32At(b, at + 8)] = i32(at + 12) == 1 ? QBrush(Qt::NoBrush) : QBrush(colour(at + 16));
            break;
        case 82: {
            // The name is read up to its null and held to 31 characters, as its field has room for
            // 32 with the null.
            QFont font(
                QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + at + 40)).left(31));
            // The sign only tells which kind of height is meant, so -200 becomes a size of 200 in
            // window units.
            font.setPixelSize(std::max(1, std::abs(i32(at + 12))));
            font.setWeight(QFont::Weight(std::clamp(i32(at + 28), 1, 1000)));
            font.setItalic(b[at + 32] != 0);
            fonts[U32At(b, at + 8)] = font;
            break;
        }
        // Stock handles are tested before the maps. The selected pen or brush is copied, so
        // deleting its handle later leaves the current one unchanged.
        case 37: {
            const std::uint32_t handle = U32At(b, at + 8);
            if (handle == 0x80000005u)
                brush = Qt::NoBrush;
            else if (handle == 0x80000000u)
                brush = QBrush(Qt::white);
            else if (handle == 0x80000008u)
                pen = Qt::NoPen;
            else if (handle == 0x80000007u)
                pen = QPen(Qt::black, 0);
            else if (pens.count(handle))
                pen = pens[handle];
            else if (brushes.count(handle))
                brush = brushes[handle];
            else if (fonts.count(handle))
                painter.setFont(fonts[handle]);
            break;
        }
        case 24:
            textColour = colour(at + 8);
            break;
        case 27:
            current = QPoint(i32(at + 8), i32(at + 12));
            break;
        case 54: {
            const QPoint to(i32(at + 8), i32(at + 12));
            // The pen is set again for each drawing record because the text case leaves the text
            // colour on the painter.
            painter.setPen(pen);
            painter.drawLine(current, to);
            // The end point becomes the current position, so successive line records join up.
            current = to;
            break;
        }
        case 43:
        case 42:
            painter.setPen(pen);
            painter.setBrush(brush);
            if (type == 43)
                painter.drawRect(box(at + 8));
            else
                painter.drawEllipse(box(at + 8));
            break;
        case 3:
        case 4:
        case 86:
        case 87: {
            const QPolygon polygon = points(at + 28, U32At(b, at + 24), type >= 86);
            painter.setPen(pen);
            painter.setBrush(brush);
            if (type == 3 || type == 86)
                painter.drawPolygon(polygon);
            else
                painter.drawPolyline(polygon);
            break;
        }
        case 8:
        case 91: {
            const std::uint32_t polygons = U32At(b, at + 24);
            QPainterPath path;
            // The point counts of the polygons come first, then all their points in one run. With
            // two polygons the points start at byte 40; if the first has 3 small points, the
            // second starts at 52.
            qsizetype next = at + 32 + 4 * qsizetype(polygons);
            for (std::uint32_t i = 0; i < polygons; ++i) {
                const std::uint32_t count = U32At(b, at + 32 + 4 * i);
                path.addPolygon(points(next, count, type == 91));
                path.closeSubpath();
                next += qsizetype(count) * (type == 91 ? 4 : 8);
            }
            painter.setPen(pen);
            painter.setBrush(brush);
            // One path for all the outlines lets an inner one cut a hole under the path's default
            // odd-even fill; separate polygons would paint over each other.
            painter.drawPath(path);
            break;
        }
        case 84: {
            const QString text = QString::fromUtf16(
                reinterpret_cast<const char16_t*>(b.constData() + at + U32At(b, at + 48)), U32At(b, at + 44));
            painter.setPen(textColour);
            painter.drawText(QPoint(i32(at + 36), i32(at + 40)), text);
            break;
        }
        case 30:
            // Replaces the earlier clip instead of intersecting with it, and turns clipping on.
            painter.setClipRect(box(at + 8));
            break;
        case 75:
            painter.setClipping(false);
            break;
        case 81: {
            // The record stores the target as an origin and a size, not as two corners like the
            // shapes above.
            const QRect target(QPoint(i32(at + 24), i32(at + 28)), QSize(i32(at + 72), i32(at + 76)));
            QByteArray bmp("BM");
            const std::uint32_t bitsSize = U32At(b, at + 60);
            // The bitmap is wrapped as a BMP file in memory so that Qt can decode it: 14 bytes of
            // file header, 40 of bitmap header, then the pixels. They start at 54, which leaves no
            // room for a colour table. An 8 x 8 picture at 3 bytes a pixel has 192 bytes of pixels
            // and a total of 246.
            const std::uint32_t total = 14 + 40 + bitsSize;
            // Writes each value lowest byte first, as the BMP header requires.
            for (std::uint32_t v : {total, 0u, 54u})
                for (int k = 0; k < 4; ++k)
                    bmp.append(char((v >> (8 * k)) & 0xFF));
            bmp.append(b.mid(at + U32At(b, at + 48), 40));
            bmp.append(b.mid(at + U32At(b, at + 56), bitsSize));
            painter.drawImage(target, QImage::fromData(bmp, "BMP"));
            break;
        }
        default:
            break;
        }
        at += size;
    }
    // The painter must let go of the image before it is handed back.
    painter.end();
    return image;
}
