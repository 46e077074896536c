/*
 * Builds an enhanced metafile in memory: every drawing call appends one or more little-endian
 * records to a shared body, and the finished file is a header, that body and an end record. The
 * mapping must be recorded before anything is drawn, because record bounds are converted to device
 * pixels with the window and viewport it stores. Pens, brushes and fonts get a handle on creation,
 * take effect once selected, and free their handle for reuse when deleted. A body that outgrows
 * the limit sets a lasting flag, after which the finished file is empty.
 */
#include "imaging/EmfRecorder.h"

#include "imaging/ImageFileWriter.h"

#include <QImage>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The fixed fields Finish writes before the description, so it is also the offset at which that
// text begins.
constexpr std::uint32_t kEmfHeaderBytes = 108;
constexpr std::uint32_t kEmfSrcCopy = 0x00CC0020;
constexpr std::uint32_t kEmfRegionCopy = 5;

// Rounds up to a multiple of four, as metafile records must be: 5 gives 8, and 8 stays 8.
std::uint32_t EmfPadded(std::uint32_t bytes)
{
    return (bytes + 3) & ~3u;
}

// Tells whether every coordinate fits a signed 16-bit number, which lets a record use points of 4
// bytes instead of 8.
bool EmfFitsShort(const QPolygon& points)
{
    return std::all_of(points.begin(), points.end(), [](const QPoint& p) {
        return p.x() >= -32768 && p.x() <= 32767 && p.y() >= -32768 && p.y() <= 32767;
    });
}

QRect EmfBoundsOf(const std::vector<QPolygon>& polygons)
{
    QRect bounds;
    for (const QPolygon& polygon : polygons)
        bounds = bounds.isNull() ? polygon.boundingRect() : bounds.united(polygon.boundingRect());
    return bounds;
}

} // namespace

// Returns a 40-byte bitmap header followed by the pixels. The input must hold width * height * 3
// bytes in R, G, B order, top row first, with no padding between rows.
QByteArray Dib24(const std::uint8_t* rgb, int width, int height, int xDpi, int yDpi)
{
    CLittleEndianBytes dib;
    // Bitmap rows end on a 4-byte boundary: 5 pixels take 15 bytes and are stored in 16. The
    // resize below zeroes the padding.
    const std::uint32_t row = (std::uint32_t(width) * 3 + 3) & ~3u;
    dib.U32(40);
    dib.I32(width);
    dib.I32(height);
    dib.U16(1);  // planes
    dib.U16(24); // bits per pixel
    dib.U32(0);  // no compression
    dib.U32(row * std::uint32_t(height));
    dib.I32(CImageFileWriter::PixelsPerMetre(xDpi));
    dib.I32(CImageFileWriter::PixelsPerMetre(yDpi));
    dib.U32(0);
    dib.U32(0);
    QByteArray& bytes = dib.Bytes();
    const qsizetype start = bytes.size();
    bytes.resize(start + qsizetype(row) * height, '\0');
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first, so row 0 of the input lands in
        // the last row. The loop below also swaps red and blue, since the format wants B, G, R.
        char* out = bytes.data() + start + qsizetype(row) * (height - 1 - y);
        const std::uint8_t* in = rgb + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            out[x * 3] = static_cast<char>(in[x * 3 + 2]);
            out[x * 3 + 1] = static_cast<char>(in[x * 3 + 1]);
            out[x * 3 + 2] = static_cast<char>(in[x * 3]);
        }
    }
    return bytes;
}

// Adds no record. The sizes are kept until Finish writes them into the header, so they may be set
// at any time before that.
void CEmfRecorder::SetPicture(const QSize& pixels, const QSize& frameHundredthsMm,
                              const QSize& referencePixels, const QSize& referenceMm)
{
    m_pixels = pixels;
    m_frame = frameHundredthsMm;
    m_referencePixels = referencePixels;
    m_referenceMm = referenceMm;
}

// Besides writing the five mapping records, keeps the window and viewport for ToDevice; records
// drawn before this call would get bounds from the old mapping.
void CEmfRecorder::SetMapping(int mapMode, const QRect& window, const QSize& viewport)
{
    m_window = window;
    m_viewport = viewport;
    Int(SetMapMode, mapMode);
    Point(SetWindowOrgEx, window.topLeft());
    // The window extent goes ahead of the viewport extent because an isotropic mode adjusts the
    // viewport to the window already set.
    Point(SetWindowExtEx, QPoint(window.width(), window.height()));
    Point(SetViewportOrgEx, QPoint(0, 0));
    Point(SetViewportExtEx, QPoint(viewport.width(), viewport.height()));
}

// Maps logical corners to pixels for the bounds fields. With a window 14400 wide at left 0 and a
// viewport of 960, x = 160 gives 10.67 and so 10. Rounding is downwards, so -1 becomes -1 and not
// 0. The max avoids division by zero for an empty window.
QRect CEmfRecorder::ToDevice(const QRect& logical) const
{
    const double sx = double(m_viewport.width()) / std::max(1, m_window.width());
    const double sy = double(m_viewport.height()) / std::max(1, m_window.height());
    auto x = [&](int v) { return static_cast<int>(std::floor((v - m_window.left()) * sx)); };
    auto y = [&](int v) { return static_cast<int>(std::floor((v - m_window.top()) * sy)); };
    return QRect(QPoint(x(logical.left()), y(logical.top())),
                 QPoint(x(logical.right()), y(logical.bottom())));
}

// Starts a record. The size counts the whole record, including these 8 bytes of type and size, so
// the caller must append exactly size - 8 bytes afterwards or readers lose their place.
void CEmfRecorder::Begin(Type type, std::uint32_t size)
{
    // Past the limit nothing more is kept: the file is refused as a whole.
    if (m_overflowed || m_body.Bytes().size() + qint64(size) > m_limit) {
        // Never reset here, so one oversized record condemns the file. Later calls still append
        // their fields, but each Begin clears the body first, so memory holds no more than the
        // latest record.
        m_overflowed = true;
        m_body.Bytes().clear();
    }
    m_body.U32(type);
    m_body.U32(size);
    ++m_records;
}

// QRect's right and bottom are inclusive: a box 10 wide at left 0 is written as 0 and 9.
void CEmfRecorder::Rect(const QRect& r)
{
    m_body.I32(r.left());
    m_body.I32(r.top());
    m_body.I32(r.right());
    m_body.I32(r.bottom());
}

void CEmfRecorder::Int(Type type, std::int32_t value)
{
    Begin(type, 12);
    m_body.I32(value);
}

void CEmfRecorder::Point(Type type, const QPoint& p)
{
    Begin(type, 16);
    m_body.I32(p.x());
    m_body.I32(p.y());
}

void CEmfRecorder::Colour(Type type, std::uint32_t colorRef)
{
    Begin(type, 12);
    m_body.U32(colorRef);
}

void CEmfRecorder::NoParameters(Type type)
{
    Begin(type, 8);
}

// Hands out the lowest free handle. Numbering starts at 1 because 0 stands for the metafile
// itself. With 1 and 2 in use, deleting 1 makes the next object 1 again; the table never shrinks,
// so its size is the highest handle given out.
std::uint32_t CEmfRecorder::NewHandle()
{
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        if (!m_handles[i]) {
            m_handles[i] = true;
            return std::uint32_t(i + 1);
        }
    m_handles.push_back(true);
    return std::uint32_t(m_handles.size());
}

std::uint32_t CEmfRecorder::CreatePenObject(std::uint32_t style, std::int32_t width, std::uint32_t colorRef)
{
    const std::uint32_t handle = NewHandle();
    Begin(CreatePen, 28);
    m_body.U32(handle);
    m_body.U32(style);
    m_body.I32(width); // the width is a point whose y is unused
    m_body.I32(0);
    m_body.U32(colorRef);
    return handle;
}

std::uint32_t CEmfRecorder::CreateBrushObject(std::uint32_t style, std::uint32_t colorRef,
                                              std::uint32_t hatch)
{
    const std::uint32_t handle = NewHandle();
    Begin(CreateBrushIndirect, 24);
    m_body.U32(handle);
    m_body.U32(style);
    m_body.U32(colorRef);
    m_body.U32(hatch);
    return handle;
}

std::uint32_t CEmfRecorder::CreateFontObject(const SFont& font)
{
    // The logical font in the room of the panose form (320 bytes): readers
    // take its first 92 bytes as the plain logical font either way.
    const std::uint32_t handle = NewHandle();
    Begin(ExtCreateFontIndirectW, 8 + 4 + 320);
    m_body.U32(handle);
    m_body.I32(font.height);
    m_body.I32(font.width);
    m_body.I32(font.escapement);
    m_body.I32(font.escapement); // orientation follows the escapement
    m_body.I32(font.weight);
    m_body.U8(font.italic ? 1 : 0);
    m_body.U8(font.underline ? 1 : 0);
    m_body.U8(font.strikeOut ? 1 : 0);
    m_body.U8(1); // default character set
    m_body.U8(0); // output precision
    m_body.U8(0); // clipping precision
    m_body.U8(0); // quality
    m_body.U8(0); // pitch and family
    // At most 31 characters, so that the 32-character field always ends in a zero; the rest is
    // filled with zeros.
    const QString face = font.face.left(31);
    for (int i = 0; i < 32; ++i)
        m_body.U16(i < face.size() ? face[i].unicode() : 0);
    // The fields so far take 92 bytes: five numbers, eight single bytes and 64 bytes of face name.
    for (int i = 92; i < 320; ++i)
        m_body.U8(0);
    return handle;
}

void CEmfRecorder::Select(std::uint32_t handle)
{
    Begin(SelectObject, 12);
    m_body.U32(handle);
}

// Frees the slot for the next created object, so the caller must not select this handle again. A
// handle outside the table is still recorded but touches no slot.
void CEmfRecorder::Delete(std::uint32_t handle)
{
    Begin(DeleteObject, 12);
    m_body.U32(handle);
    if (handle >= 1 && handle <= m_handles.size())
        m_handles[handle - 1] = false;
}

void CEmfRecorder::Poly(const QPolygon& points, bool polygon)
{
    if (points.isEmpty())
        return;
    // One wide coordinate switches the whole record to 32-bit points. The fixed part is 28 bytes
    // (type, size, bounds, count), so three short points make 28 + 12 = 40.
    const bool small = EmfFitsShort(points);
    const Type type = polygon ? (small ? Polygon16 : Polygon) : (small ? Polyline16 : Polyline);
    const std::uint32_t pointBytes = small ? 4 : 8;
    const std::uint32_t count = std::uint32_t(points.size());
    Begin(type, 28 + count * pointBytes);
    Rect(ToDevice(points.boundingRect()));
    m_body.U32(count);
    Points(points, small);
}

void CEmfRecorder::Points(const QPolygon& points, bool small)
{
    for (const QPoint& p : points) {
        if (small) {
            // The cast keeps the two's complement bits: -5 is written as 0xFFFB and read back as
            // -5.
            m_body.U16(static_cast<std::uint16_t>(p.x()));
            m_body.U16(static_cast<std::uint16_t>(p.y()));
        } else {
            m_body.I32(p.x());
            m_body.I32(p.y());
        }
    }
}

// Writes several polygons as one shape, so that they are filled together and inner ones can form
// holes. Polygons of fewer than two points are dropped before anything is counted, and nothing is
// recorded if none remain.
void CEmfRecorder::PolyPolygonRecord(const std::vector<QPolygon>& polygons)
{
    std::vector<QPolygon> kept;
    for (const QPolygon& polygon : polygons)
        if (polygon.size() >= 2)
            kept.push_back(polygon);
    if (kept.empty())
        return;
    const bool small = std::all_of(kept.begin(), kept.end(), EmfFitsShort);
    std::uint32_t count = 0;
    for (const QPolygon& polygon : kept)
        count += std::uint32_t(polygon.size());
    // Two polygons of 3 and 4 short points take 32 + 8 + 28 = 68 bytes. All the polygon sizes come
    // first, then all the points in the same order.
    const std::uint32_t size = 32 + 4 * std::uint32_t(kept.size()) + count * (small ? 4 : 8);
    Begin(small ? PolyPolygon16 : PolyPolygon, size);
    Rect(ToDevice(EmfBoundsOf(kept)));
    m_body.U32(std::uint32_t(kept.size()));
    m_body.U32(count);
    for (const QPolygon& polygon : kept)
        m_body.U32(std::uint32_t(polygon.size()));
    for (const QPolygon& polygon : kept)
        Points(polygon, small);
}

void CEmfRecorder::Box(Type type, const QRect& box)
{
    Begin(type, 24);
    Rect(box);
}

// Resets first because an intersection can only shrink the current clip; without that, a second
// rectangle would be cut by the first instead of replacing it.
void CEmfRecorder::ClipRect(const QRect& logical)
{
    ResetClip();
    Begin(IntersectClipRect, 24);
    Rect(logical);
}

void CEmfRecorder::ResetClip()
{
    // A copy of no region: back to the whole picture.
    Begin(ExtSelectClipRgn, 16);
    m_body.U32(0);
    m_body.U32(kEmfRegionCopy);
}

void CEmfRecorder::Text(const QPoint& reference, const QString& text,
                        const std::vector<std::int32_t>& advances, const QRect& logicalBounds, float xScale,
                        float yScale)
{
    const std::uint32_t chars = std::uint32_t(text.size());
    const std::uint32_t stringOffset = 76;
    // Offsets count from the start of the record. Three characters take 6 bytes, padded to 8, so
    // the advances begin at 84 and the record is 96 bytes long.
    const std::uint32_t advancesOffset = stringOffset + EmfPadded(chars * 2);
    Begin(ExtTextOutW, advancesOffset + chars * 4);
    Rect(ToDevice(logicalBounds));
    m_body.U32(1); // compatible graphics mode
    auto floatBits = [](float value) {
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    m_body.U32(floatBits(xScale));
    m_body.U32(floatBits(yScale));
    m_body.I32(reference.x());
    m_body.I32(reference.y());
    m_body.U32(chars);
    m_body.U32(stringOffset);
    m_body.U32(0); // no options: no clipping or opaque rectangle
    Rect(QRect(QPoint(0, 0), QPoint(-1, -1)));
    m_body.U32(advancesOffset);
    for (QChar c : text)
        m_body.U16(c.unicode());
    if (chars % 2 == 1)
        m_body.U16(0);
    // One advance per character is required, so missing ones are written as 0 and surplus ones are
    // ignored.
    for (std::uint32_t i = 0; i < chars; ++i)
        m_body.I32(i < advances.size() ? advances[i] : 0);
}

void CEmfRecorder::Image(const QRect& destination, const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull() || destination.isEmpty())
        return;
    // QImage pads its scan lines to 4 bytes while Dib24 expects none, so rows are copied one at a
    // time: 5 pixels copy 15 bytes out of a 16-byte line.
    std::vector<std::uint8_t> packed(std::size_t(rgb.width()) * std::size_t(rgb.height()) * 3);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(&packed[std::size_t(y) * std::size_t(rgb.width()) * 3], rgb.constScanLine(y),
                    std::size_t(rgb.width()) * 3);
    Image(destination, packed.data(), rgb.width(), rgb.height(), 96, 96);
}

// The bitmap keeps its own pixel size and the reader stretches it to the destination; the
// resolution goes only into the bitmap header. A 2 by 2 picture has 8-byte rows, a 56-byte bitmap
// and a 136-byte record.
void CEmfRecorder::Image(const QRect& destination, const std::uint8_t* rgb, int width, int height, int xDpi,
                         int yDpi)
{
    const QByteArray dib = Dib24(rgb, width, height, xDpi, yDpi);
    Begin(StretchDiBits, 80 + std::uint32_t(dib.size()));
    Rect(ToDevice(destination));
    m_body.I32(destination.left());
    m_body.I32(destination.top());
    m_body.I32(0); // source
    m_body.I32(0);
    m_body.I32(width);
    m_body.I32(height);
    m_body.U32(80); // bitmap header offset and size, bits offset and size
    m_body.U32(40);
    m_body.U32(120);
    m_body.U32(std::uint32_t(dib.size()) - 40);
    m_body.U32(0); // RGB colours
    m_body.U32(kEmfSrcCopy);
    m_body.I32(destination.width());
    m_body.I32(destination.height());
    m_body.Append(dib);
}

// Assembles the file at the end, since the header needs the final size, record count and handle
// count. It changes no state.
QByteArray CEmfRecorder::Finish() const
{
    if (m_overflowed)
        return QByteArray();
    // The description: application and title, each ended by a zero, and a
    // final zero.
    QString text;
    if (!m_description.isEmpty()) {
        text = m_description;
        text.replace(QLatin1Char('\n'), QChar(0));
        text += QChar(0);
        text += QChar(0);
    }
    // "App\nTitle" becomes 11 characters with its zeros, 22 bytes padded to 24, giving a header of
    // 132 bytes.
    const std::uint32_t headerSize = kEmfHeaderBytes + EmfPadded(std::uint32_t(text.size()) * 2);
    // The last 20 bytes are the end record written below.
    const std::uint32_t total = headerSize + std::uint32_t(m_body.Bytes().size()) + 20;
    CLittleEndianBytes emf;
    emf.U32(Header);
    emf.U32(headerSize);
    emf.I32(0); // bounds, device pixels, inclusive
    emf.I32(0);
    emf.I32(m_pixels.width() - 1);
    emf.I32(m_pixels.height() - 1);
    emf.I32(0); // frame, hundredths of a millimetre, inclusive
    emf.I32(0);
    emf.I32(m_frame.width() - 1);
    emf.I32(m_frame.height() - 1);
    emf.U32(0x464D4520); // " EMF"
    emf.U32(0x00010000);
    emf.U32(total);
    emf.U32(std::uint32_t(RecordCount()));
    // The field has 16 bits, so the count is capped rather than left to wrap.
    emf.U16(static_cast<unsigned>(std::min(HandlesUsed(), 0xFFFF)));
    emf.U16(0);
    emf.U32(std::uint32_t(text.size()));
    emf.U32(text.isEmpty() ? 0 : kEmfHeaderBytes);
    emf.U32(0); // palette entries
    emf.I32(m_referencePixels.width());
    emf.I32(m_referencePixels.height());
    emf.I32(m_referenceMm.width());
    emf.I32(m_referenceMm.height());
    emf.U32(0); // no pixel format
    emf.U32(0);
    emf.U32(0); // not OpenGL
    // The same reference size in micrometres, for readers that want finer precision than whole
    // millimetres.
    emf.I32(m_referenceMm.width() * 1000);
    emf.I32(m_referenceMm.height() * 1000);
    for (QChar c : text)
        emf.U16(c.unicode());
    while (emf.Bytes().size() < qsizetype(headerSize))
        emf.Bytes().append('\0');
    emf.Append(m_body.Bytes());
    emf.U32(Eof);
    emf.U32(20);
    emf.U32(0); // no palette
    emf.U32(16);
    // The end record repeats its size as its last field, so a reader can find its start from the
    // end of the file.
    emf.U32(20);
    return emf.Bytes();
}
