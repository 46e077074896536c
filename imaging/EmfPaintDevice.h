#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class CEmfPaintEngine;

// A paint device that records what a QPainter draws as enhanced-metafile
// records: lines, polygons, rectangles, ellipses and paths as vector
// records with their pens and brushes, text as text records in its font,
// pictures as stretched bitmaps.
//
// The painter draws in logical units with (0, 0) at the top-left corner of
// `window`, the part of the logical plane the picture shows (a chart of
// 14,400 by 7,200 twips); the records keep the window's own coordinates.
// `pixels` is the picture's size on its reference device (the screen),
// `unitsPerInch` the logical units in an inch (1440 for twips; fonts given
// in points are sized by it). The file maps the window onto the pixels
// isotropically, so a reader scales the drawing, never a bitmap of it.
//
// In black and white, lines and text of any colour but white are recorded
// black and fills white unless they are dark (then black), so a chart
// drawn for a black-and-white printer stays black and white however its
// painter was set.
class CEmfPaintDevice : public QPaintDevice
{
public:
    CEmfPaintDevice(const QRect& window, const QSize& pixels, int unitsPerInch);
    ~CEmfPaintDevice() override;

    // Application and title separated by '\n'.
    void SetDescription(const QString& description);
    void SetBlackAndWhite(bool on);
    // The frame of the header, hundredths of a millimetre (by default the
    // window's size at `unitsPerInch`).
    void SetFrame(const QSize& hundredthsMm);

    QPaintEngine* paintEngine() const override;

    // The most bytes the file may take (about 2 GB unless set lower).
    void SetLimit(qint64 bytes) { m_limit = bytes; }

    // The finished file, once the painter has ended; empty before, and when
    // the drawing outgrew the limit.
    QByteArray Bytes() const;
    // Writes the finished file; an ImgErr number (ImgErr::TooLarge for a
    // drawing past the limit, with no file).
    int Save(const QString& path) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class CEmfPaintEngine;

    QRect m_window;
    QSize m_pixels;
    int m_unitsPerInch;
    QSize m_frame;
    QString m_description;
    bool m_blackAndWhite = false;
    QByteArray m_bytes;
    qint64 m_limit = 0x7FFF0000;
    bool m_tooLarge = false;
    std::unique_ptr<CEmfPaintEngine> m_engine;
};
