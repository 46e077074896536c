#include "imaging/EmfRecorder.h"
#include "imaging/ImageBytes.h"
#include "imaging/ImageFileWriter.h"

#include <algorithm>
#include <cmath>

// Windows metafiles (placeable WMF and enhanced EMF) that hold a picture
// as one stretched device-independent bitmap, laid out as the published
// metafile formats describe them.

namespace {

std::uint32_t DibRowBytes(int width)
{
    return (std::uint32_t(width) * 3 + 3) & ~3u;
}

constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr qint64 kMaxMetafileBytes = 0x7FFFFFF0;

} // namespace

int WriteWmfRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height, int xDpi)
{
    if (width < 1 || height < 1)
        return ImgErr::NoImage;
    if (width > kMaxWmfSide || height > kMaxWmfSide ||
        qint64(DibRowBytes(width)) * height + 200 > kMaxMetafileBytes)
        return ImgErr::TooLarge;
    const QByteArray dib = Dib24(rgb.data(), width, height, xDpi, xDpi);
    CLittleEndianBytes body;
    // Header: a memory metafile of version 3.0; sizes in 16-bit words.
    const std::uint32_t stretchWords = 3 + 2 + 1 + 8 + std::uint32_t(dib.size() / 2);
    const std::uint32_t totalWords = 9 + 5 + 5 + stretchWords + 3;
    body.U16(1);
    body.U16(9);
    body.U16(0x0300);
    body.U32(totalWords);
    body.U16(0); // objects
    body.U32(stretchWords);
    body.U16(0);
    // Window origin and extent (parameters y before x).
    body.U32(5);
    body.U16(0x020B);
    body.U16(0);
    body.U16(0);
    body.U32(5);
    body.U16(0x020C);
    body.U16(static_cast<unsigned>(height));
    body.U16(static_cast<unsigned>(width));
    // The picture: a stretched bitmap filling the window.
    body.U32(stretchWords);
    body.U16(0x0F43);
    body.U32(kSrcCopy);
    body.U16(0); // colours are RGB values
    body.U16(static_cast<unsigned>(height));
    body.U16(static_cast<unsigned>(width));
    body.U16(0);
    body.U16(0);
    body.U16(static_cast<unsigned>(height));
    body.U16(static_cast<unsigned>(width));
    body.U16(0);
    body.U16(0);
    body.Append(dib);
    body.U32(3); // end of file
    body.U16(0);
    // The placeable header gives the size in inches and a checksum of its words.
    CLittleEndianBytes head;
    head.U32(0x9AC6CDD7);
    head.U16(0);
    head.U16(0);
    head.U16(0);
    head.U16(static_cast<unsigned>(width));
    head.U16(static_cast<unsigned>(height));
    head.U16(static_cast<unsigned>(std::clamp(xDpi, 1, 65535)));
    head.U32(0);
    unsigned checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= std::uint8_t(head.Bytes()[i]) | (std::uint8_t(head.Bytes()[i + 1]) << 8);
    head.U16(checksum);
    head.Append(body.Bytes());
    return SaveImageBytes(path, head.Bytes());
}

int WriteEmfRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height, int xDpi,
                int yDpi, const QString& description)
{
    if (width < 1 || height < 1)
        return ImgErr::NoImage;
    if (qint64(DibRowBytes(width)) * height + 400 + description.size() * 2 > kMaxMetafileBytes)
        return ImgErr::TooLarge;
    xDpi = std::max(xDpi, 1);
    yDpi = std::max(yDpi, 1);
    // A reference device of 320 x 240 mm at the picture's resolution; the
    // picture is one stretched bitmap in device pixels.
    CEmfRecorder emf;
    emf.SetPicture(QSize(width, height),
                   QSize(static_cast<int>(std::lround(width * 2540.0 / xDpi)),
                         static_cast<int>(std::lround(height * 2540.0 / yDpi))),
                   QSize(static_cast<int>(std::lround(320 / 25.4 * xDpi)),
                         static_cast<int>(std::lround(240 / 25.4 * yDpi))),
                   QSize(320, 240));
    emf.SetDescription(description);
    emf.Image(QRect(0, 0, width, height), rgb.data(), width, height, xDpi, yDpi);
    return SaveImageBytes(path, emf.Finish());
}
