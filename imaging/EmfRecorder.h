#pragma once

#include "imaging/ImageBytes.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class QImage;
class QPolygon;

// Builds an enhanced metafile record by record, as the published EMF
// layout gives them: the header (written last, when the record count, the
// size and the handles used are known), state records, object records and
// drawing records, then the end record.
//
// Coordinates are logical units; the mapping set with SetMapping turns them
// into device pixels (isotropic: a window of 14,400 by 7,200 units on a
// viewport of 960 by 480 pixels draws a 10-by-5-inch chart in twips at
// 96 dpi). Objects live in a handle table whose index 0 is reserved; a
// deleted object's index is used again, so a picture that changes pens a
// thousand times still needs only a few handles. Polylines and polygons take
// the 16-bit records while every point fits, else the 32-bit ones.
class CEmfRecorder
{
public:
    // Record types of the layout.
    enum Type : std::uint32_t {
        Header = 1,
        Polygon = 3,
        Polyline = 4,
        PolyPolygon = 8,
        SetWindowExtEx = 9,
        SetWindowOrgEx = 10,
        SetViewportExtEx = 11,
        SetViewportOrgEx = 12,
        Eof = 14,
        SetMapMode = 17,
        SetBkMode = 18,
        SetPolyFillMode = 19,
        SetTextAlign = 22,
        SetTextColor = 24,
        SetBkColor = 25,
        MoveToEx = 27,
        IntersectClipRect = 30,
        SaveDc = 33,
        RestoreDc = 34,
        SelectObject = 37,
        CreatePen = 38,
        CreateBrushIndirect = 39,
        DeleteObject = 40,
        Ellipse = 42,
        Rectangle = 43,
        LineTo = 54,
        ExtSelectClipRgn = 75,
        StretchDiBits = 81,
        ExtCreateFontIndirectW = 82,
        ExtTextOutW = 84,
        Polygon16 = 86,
        Polyline16 = 87,
        PolyPolygon16 = 91,
    };
    // Stock objects are selected by these indexes without being created.
    static constexpr std::uint32_t kStockWhiteBrush = 0x80000000u;
    static constexpr std::uint32_t kStockNullBrush = 0x80000005u;
    static constexpr std::uint32_t kStockBlackPen = 0x80000007u;
    static constexpr std::uint32_t kStockNullPen = 0x80000008u;
    static constexpr int kIsotropic = 7;
    static constexpr int kTransparent = 1, kOpaque = 2;
    static constexpr int kAlternate = 1, kWinding = 2;
    static constexpr int kTextBaseline = 24;

    // The logical font of a font record (the fixed part of a LOGFONTW).
    struct SFont
    {
        std::int32_t height = 0; // negative: the character height
        std::int32_t width = 0;
        std::int32_t escapement = 0; // tenths of a degree, counter-clockwise
        std::int32_t weight = 400;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        QString face;
        bool operator==(const SFont&) const = default;
    };

    // The picture's extent in device pixels (the header's bounds), its frame
    // in hundredths of a millimetre, and the reference device's size in
    // pixels and millimetres.
    void SetPicture(const QSize& pixels, const QSize& frameHundredthsMm, const QSize& referencePixels,
                    const QSize& referenceMm);
    // Application and title separated by '\n'; none when empty.
    void SetDescription(const QString& description) { m_description = description; }
    // Writes the mapping records and remembers the mapping for the bounds
    // of the drawing records.
    void SetMapping(int mapMode, const QRect& window, const QSize& viewport);

    void Int(Type type, std::int32_t value);
    void Point(Type type, const QPoint& p);
    void Colour(Type type, std::uint32_t colorRef);
    void NoParameters(Type type);

    // Object records; each returns the handle index it filled.
    std::uint32_t CreatePenObject(std::uint32_t style, std::int32_t width, std::uint32_t colorRef);
    std::uint32_t CreateBrushObject(std::uint32_t style, std::uint32_t colorRef, std::uint32_t hatch);
    std::uint32_t CreateFontObject(const SFont& font);
    void Select(std::uint32_t handle);
    void Delete(std::uint32_t handle);

    // Drawing records, logical units.
    void Poly(const QPolygon& points, bool polygon);
    void PolyPolygonRecord(const std::vector<QPolygon>& polygons);
    void Box(Type type, const QRect& box); // Rectangle or Ellipse: corners included
    void ClipRect(const QRect& logical);
    void ResetClip();
    // Text from its baseline's left end, with each character's advance.
    void Text(const QPoint& reference, const QString& text, const std::vector<std::int32_t>& advances,
              const QRect& logicalBounds, float xScale, float yScale);
    // A picture stretched onto a logical rectangle, as a 24-bit bitmap.
    void Image(const QRect& destination, const QImage& image);
    // The same from packed RGB pixels, rows top down, at a resolution.
    void Image(const QRect& destination, const std::uint8_t* rgb, int width, int height, int xDpi, int yDpi);

    // The whole file: header, the records so far, the end record; empty
    // when the records outgrew the limit.
    QByteArray Finish() const;
    // The most bytes the records may take (an EMF counts its size in 32
    // bits; a drawing past the limit is refused, not cut short).
    void SetLimit(qint64 bytes) { m_limit = bytes; }
    bool Overflowed() const { return m_overflowed; }
    int RecordCount() const { return m_records + 2; }
    int HandlesUsed() const { return static_cast<int>(m_handles.size()) + 1; }

    // Device pixels of a logical rectangle under the current mapping.
    QRect ToDevice(const QRect& logical) const;

private:
    void Begin(Type type, std::uint32_t size);
    void Rect(const QRect& r);
    // Points as 16-bit pairs when `small`, else as 32-bit ones.
    void Points(const QPolygon& points, bool small);
    std::uint32_t NewHandle();

    CLittleEndianBytes m_body;
    int m_records = 0;
    std::vector<bool> m_handles; // index 1.. : in use
    QString m_description;
    QSize m_pixels{1, 1};
    QSize m_frame{1, 1};
    QSize m_referencePixels{1024, 768};
    QSize m_referenceMm{320, 240};
    QRect m_window{0, 0, 1, 1};
    QSize m_viewport{1, 1};
    qint64 m_limit = 0x7FFF0000;
    bool m_overflowed = false;
};

// A 24-bit bottom-up device-independent bitmap (information header, then
// the rows) of RGB pixels, rows top down; resolution in dots per inch.
QByteArray Dib24(const std::uint8_t* rgb, int width, int height, int xDpi, int yDpi);
