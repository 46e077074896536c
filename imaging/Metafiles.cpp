#include "imaging/ImageBytes.h"
#include "imaging/ImageFileWriter.h"

#include <algorithm>
#include <cmath>

// Windows metafiles (placeable WMF and enhanced EMF) that hold the picture
// as one stretched device-independent bitmap, laid out as the published
// metafile formats describe them.

namespace {

std::uint32_t DibRowBytes(int width)
{
    return (std::uint32_t(width) * 3 + 3) & ~3u;
}

// A 24-bit bottom-up bitmap: the 40-byte information header, then the rows.
QByteArray Dib(const std::vector<std::uint8_t>& rgb, int width, int height, int xDpi, int yDpi)
{
    CLittleEndianBytes dib;
    const std::uint32_t row = DibRowBytes(width);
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
        char* out = bytes.data() + start + qsizetype(row) * (height - 1 - y);
        const std::uint8_t* in = &rgb[std::size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            out[x * 3] = static_cast<char>(in[x * 3 + 2]);
            out[x * 3 + 1] = static_cast<char>(in[x * 3 + 1]);
            out[x * 3 + 2] = static_cast<char>(in[x * 3]);
        }
    }
    return bytes;
}

constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr int kMaxWmfSide = 32767;
constexpr qint64 kMaxMetafileBytes = 0x7FFFFFF0;

} // namespace

int WriteWmfRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height, int xDpi)
{
    if (width < 1 || height < 1)
        return ImgErr::NoImage;
    if (width > kMaxWmfSide || height > kMaxWmfSide ||
        qint64(DibRowBytes(width)) * height + 200 > kMaxMetafileBytes)
        return ImgErr::TooLarge;
    const QByteArray dib = Dib(rgb, width, height, xDpi, xDpi);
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
    // The description: application and title, each ended by a zero, and a
    // final zero; none when empty.
    QString text;
    if (!description.isEmpty()) {
        text = description;
        text.replace(QLatin1Char('\n'), QChar(0));
        text += QChar(0);
        text += QChar(0);
    }
    const std::uint32_t descBytes = std::uint32_t(text.size()) * 2;
    const std::uint32_t headerSize = 108 + ((descBytes + 3) & ~3u);
    const QByteArray dib = Dib(rgb, width, height, xDpi, yDpi);
    const std::uint32_t stretchSize = 80 + std::uint32_t(dib.size());
    const std::uint32_t total = headerSize + stretchSize + 20;
    // A reference device of 320 x 240 mm at the picture's resolution.
    const int deviceMmX = 320, deviceMmY = 240;
    CLittleEndianBytes emf;
    emf.U32(1); // header
    emf.U32(headerSize);
    emf.I32(0); // bounds, device pixels, inclusive
    emf.I32(0);
    emf.I32(width - 1);
    emf.I32(height - 1);
    emf.I32(0); // frame, hundredths of a millimetre, inclusive
    emf.I32(0);
    emf.I32(static_cast<std::int32_t>(std::lround(width * 2540.0 / xDpi)) - 1);
    emf.I32(static_cast<std::int32_t>(std::lround(height * 2540.0 / yDpi)) - 1);
    emf.U32(0x464D4520); // " EMF"
    emf.U32(0x00010000);
    emf.U32(total);
    emf.U32(3); // records
    emf.U16(1); // handles (the reserved one)
    emf.U16(0);
    emf.U32(std::uint32_t(text.size()));
    emf.U32(text.isEmpty() ? 0 : 108);
    emf.U32(0); // palette entries
    emf.I32(static_cast<std::int32_t>(std::lround(deviceMmX / 25.4 * xDpi)));
    emf.I32(static_cast<std::int32_t>(std::lround(deviceMmY / 25.4 * yDpi)));
    emf.I32(deviceMmX);
    emf.I32(deviceMmY);
    emf.U32(0); // no pixel format
    emf.U32(0);
    emf.U32(0); // not OpenGL
    emf.I32(deviceMmX * 1000);
    emf.I32(deviceMmY * 1000);
    for (QChar c : text)
        emf.U16(c.unicode());
    while (emf.Bytes().size() < qsizetype(headerSize))
        emf.Bytes().append('\0');
    // The picture as a stretched bitmap.
    emf.U32(81);
    emf.U32(stretchSize);
    emf.I32(0);
    emf.I32(0);
    emf.I32(width - 1);
    emf.I32(height - 1);
    emf.I32(0); // destination
    emf.I32(0);
    emf.I32(0); // source
    emf.I32(0);
    emf.I32(width);
    emf.I32(height);
    emf.U32(80); // bitmap header offset and size, bits offset and size
    emf.U32(40);
    emf.U32(120);
    emf.U32(std::uint32_t(dib.size()) - 40);
    emf.U32(0); // RGB colours
    emf.U32(kSrcCopy);
    emf.I32(width);
    emf.I32(height);
    emf.Append(dib);
    emf.U32(14); // end of file
    emf.U32(20);
    emf.U32(0);
    emf.U32(16);
    emf.U32(20);
    return SaveImageBytes(path, emf.Bytes());
}
