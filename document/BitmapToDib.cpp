/*
 * Packs a QImage into one block of header, colour table and bottom-up rows, and puts the file
 * header in front of such a block. BitmapToDib chooses the depth with DibBitCount, converts the
 * picture where needed, fills a zeroed buffer and has WriteDibRow pack each row. DibToBmpFile
 * works from the bytes alone: DibNumColors and DibPaletteSize tell it how long the table is and so
 * where the pixels start. Header fields go through little-endian helpers, so the result does not
 * depend on the machine's byte order.
 */
#include "document/BitmapToDib.h"

#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
constexpr int kInfoHeaderSize = 40;
constexpr int kCoreHeaderSize = 12;
constexpr int kFileHeaderSize = 14;

void PutLe32(QByteArray& bytes, int at, std::uint32_t value)
{
    qToLittleEndian<std::uint32_t>(value, bytes.data() + at);
}

void PutLe16(QByteArray& bytes, int at, std::uint16_t value)
{
    qToLittleEndian<std::uint16_t>(value, bytes.data() + at);
}

std::uint32_t GetLe32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

std::uint16_t GetLe16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + at);
}

int TableEntriesForBits(int bits)
{
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

// The row must arrive zeroed, because the 1-bit and 4-bit cases only OR bits in. The leftmost
// pixel takes the highest bits: at 1 bit, x = 10 sets 0x20 in byte 1; at 4 bits, x = 5 fills the
// low half of byte 2.
void WriteDibRow(const QImage& image, int y, int bits, char* row)
{
    const int width = image.width();
    switch (bits) {
    case 1:
        for (int x = 0; x < width; ++x)
            if (image.pixelIndex(x, y) != 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        break;
    case 4:
        for (int x = 0; x < width; ++x)
            row[x / 2] = char(row[x / 2] | ((image.pixelIndex(x, y) & 0x0F) << (x % 2 == 0 ? 4 : 0)));
        break;
    case 8:
        for (int x = 0; x < width; ++x)
            row[x] = char(image.pixelIndex(x, y));
        break;
    default: {
        // Reading the line as QRgb needs 32-bit pixels, which the conversion in BitmapToDib
        // provides.
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[3 * x] = char(qBlue(pixels[x]));
            row[3 * x + 1] = char(qGreen(pixels[x]));
            row[3 * x + 2] = char(qRed(pixels[x]));
        }
        break;
    }
    }
}
} // namespace

int DibBitCount(const QImage& bitmap)
{
    switch (bitmap.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        // Qt stores these images at 8 bits a pixel however few colours they use, so the table's
        // size decides.
        return bitmap.colorCount() <= 16 ? 4 : 8;
    default:
        return bitmap.depth() <= 1 ? 1 : bitmap.depth() <= 4 ? 4 : bitmap.depth() <= 8 ? 8 : 24;
    }
}

QByteArray BitmapToDib(const QImage& bitmap)
{
    if (bitmap.isNull())
        return {};
    const int bits = DibBitCount(bitmap);
    const int width = bitmap.width();
    const int height = bitmap.height();
    // Rounds up to whole 32-bit units: 3 pixels at 24 bits are 72 bits, hence 12 bytes. The 64-bit
    // arithmetic keeps large pictures from overflowing before the size check.
    const qint64 rowBytes = (qint64(bits) * width + 31) / 32 * 4;
    const qint64 imageSize = rowBytes * height;
    const int entries = TableEntriesForBits(bits);
    const qint64 total = kInfoHeaderSize + qint64(entries) * 4 + imageSize;
    if (total > std::numeric_limits<int>::max() / 2)
        return {};

    // Direct colours are read as 32-bit pixels; indexed ones keep their table.
    const QImage source = bits == 24 ? bitmap.convertToFormat(QImage::Format_RGB32)
                          : bitmap.format() == QImage::Format_MonoLSB
                              ? bitmap.convertToFormat(QImage::Format_Mono)
                              : bitmap;
    if (bits < 24 && source.format() != QImage::Format_Mono && source.format() != QImage::Format_Indexed8)
        return {};

    QByteArray dib(int(total), '\0');
    PutLe32(dib, 0, kInfoHeaderSize);
    PutLe32(dib, 4, std::uint32_t(width));
    // A positive height declares the rows bottom-up, matching the order they are written in below.
    PutLe32(dib, 8, std::uint32_t(height));
    PutLe16(dib, 12, 1);
    PutLe16(dib, 14, std::uint16_t(bits));
    PutLe32(dib, 16, 0); // no compression
    PutLe32(dib, 20, std::uint32_t(imageSize));

    const QList<QRgb> table = source.colorTable();
    // Entries beyond the image's own table stay zero: with 5 colours at 4 bits, entries 5 to 15
    // are black.
    for (int i = 0; i < entries && i < table.size(); ++i) {
        char* entry = dib.data() + kInfoHeaderSize + 4 * i;
        entry[0] = char(qBlue(table[i]));
        entry[1] = char(qGreen(table[i]));
        entry[2] = char(qRed(table[i]));
    }

    char* pixels = dib.data() + kInfoHeaderSize + entries * 4;
    // Row 0 goes to the end of the block: with a height of 2 it lands at offset rowBytes.
    for (int y = 0; y < height; ++y)
        WriteDibRow(source, y, bits, pixels + rowBytes * (height - 1 - y));
    return dib;
}

int DibNumColors(const QByteArray& dib)
{
    if (dib.size() < 4)
        return 0;
    const std::uint32_t size = GetLe32(dib, 0);
    if (size == kCoreHeaderSize && dib.size() >= kCoreHeaderSize)
        return TableEntriesForBits(GetLe16(dib, 10));
    if (size < kInfoHeaderSize || dib.size() < kInfoHeaderSize)
        return 0;
    const std::uint32_t used = GetLe32(dib, 32);
    if (used != 0)
        return int(std::min<std::uint32_t>(used, 256));
    return TableEntriesForBits(GetLe16(dib, 14));
}

int DibPaletteSize(const QByteArray& dib)
{
    const bool core = dib.size() >= 4 && GetLe32(dib, 0) == kCoreHeaderSize;
    return DibNumColors(dib) * (core ? 3 : 4);
}

QByteArray DibToBmpFile(const QByteArray& dib)
{
    if (dib.size() < 4)
        return {};
    const int headerSize = int(GetLe32(dib, 0));
    QByteArray file(kFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    PutLe32(file, 2, std::uint32_t(kFileHeaderSize + dib.size()));
    // The offset of the pixels from the start of the file: 14 + 40 + 0 = 54 at 24 bits, 14 + 40 +
    // 8 = 62 for a monochrome picture.
    PutLe32(file, 10, std::uint32_t(kFileHeaderSize + headerSize + DibPaletteSize(dib)));
    return file + dib;
}
