/*
 * Writes RGB or palette pictures as TGA, PCX and TIFF. TGA and PCX files are put together in
 * memory: header, pixels, then a trailing block where there is one. TIFF is encoded by libtiff
 * into a scratch file and read back. Each path ends in SaveImageBytes, so the target is touched
 * only once the file's bytes are complete. Callers must pass buffers that hold width times height
 * pixels with no row padding.
 */
#include "imaging/ImageBytes.h"
#include "imaging/ImageFileWriter.h"

#include <QFile>
#include <QTemporaryFile>

#include <tiffio.h>

#include <algorithm>

// The TGA, PCX and TIFF writers.

namespace {

// Fills the 18-byte TGA header. The sides go into 16-bit fields, so callers check them against
// kMaxTgaSide first.
QByteArray TgaHeader(int imageType, bool colourMap, int mapLength, int width, int height, int depth)
{
    CLittleEndianBytes le;
    QByteArray& header = le.Bytes();
    le.U8(0); // no image id
    le.U8(colourMap ? 1 : 0);
    le.U8(static_cast<unsigned>(imageType));
    le.U16(0); // first map entry
    le.U16(static_cast<unsigned>(mapLength));
    le.U8(colourMap ? 24 : 0); // map entry size
    le.U16(0);                 // origin
    le.U16(0);
    le.U16(static_cast<unsigned>(width));
    le.U16(static_cast<unsigned>(height));
    le.U8(static_cast<unsigned>(depth));
    le.U8(0x20); // rows top down
    return header;
}

// 26 bytes in all: 8 zero bytes, 17 of signature and the closing zero, which the explicit length
// of 17 leaves out.
void TgaFooter(QByteArray& out)
{
    out.append(QByteArray(8, '\0')); // no extension or developer area
    out.append("TRUEVISION-XFILE.", 17);
    out.append('\0');
}

// One plane line of a PCX file, run-length encoded.
void PcxEncodeLine(QByteArray& out, const std::uint8_t* bytes, int count)
{
    int i = 0;
    while (i < count) {
        const std::uint8_t value = bytes[i];
        int run = 1;
        // The count has six bits, so 70 equal bytes become a run of 63 and one of 7.
        while (i + run < count && run < 63 && bytes[i + run] == value)
            ++run;
        // The top two bits mark a count byte, so a single value of 0xC0 or more needs one as well:
        // 05 05 05 gives C3 05, a lone 05 stays 05, a lone C8 gives C1 C8.
        if (run > 1 || value >= 0xC0)
            out.append(static_cast<char>(0xC0 | run));
        out.append(static_cast<char>(value));
        i += run;
    }
}

// Makes 128 bytes. The header reference is the buffer le writes to, so the direct appends fall in
// order between the fields.
QByteArray PcxHeader(int width, int height, int planes, int bytesPerLine, int xDpi, int yDpi, bool grey)
{
    CLittleEndianBytes le;
    QByteArray& header = le.Bytes();
    le.U8(10); // ZSoft
    le.U8(5);  // version 3.0 with a 256-colour palette
    le.U8(1);  // run-length encoding
    le.U8(8);  // bits per pixel and plane
    le.U16(0);
    le.U16(0);
    le.U16(static_cast<unsigned>(width - 1));
    le.U16(static_cast<unsigned>(height - 1));
    // Clamped because U16 keeps just the low 16 bits: 70,000 would be stored as 4464.
    le.U16(static_cast<unsigned>(std::clamp(xDpi, 0, 65535)));
    le.U16(static_cast<unsigned>(std::clamp(yDpi, 0, 65535)));
    header.append(QByteArray(48, '\0')); // the 16-colour map is not used
    le.U8(0);
    le.U8(static_cast<unsigned>(planes));
    le.U16(static_cast<unsigned>(bytesPerLine));
    le.U16(grey ? 2 : 1);
    le.U16(0);
    le.U16(0);
    header.append(QByteArray(54, '\0'));
    return header;
}

} // namespace

int WriteTgaRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height)
{
    if (width < 1 || height < 1)
        return ImgErr::NoImage;
    if (width > kMaxTgaSide || height > kMaxTgaSide)
        return ImgErr::TooLarge;
    QByteArray out = TgaHeader(2, false, 0, width, height, 24);
    out.reserve(out.size() + qsizetype(width) * height * 3 + 26);
    for (std::size_t i = 0, n = std::size_t(width) * height; i < n; ++i) {
        out.append(static_cast<char>(rgb[i * 3 + 2]));
        out.append(static_cast<char>(rgb[i * 3 + 1]));
        out.append(static_cast<char>(rgb[i * 3]));
    }
    TgaFooter(out);
    return SaveImageBytes(path, out);
}

int WriteTgaIndexed(const QString& path, const SIndexedImage& image, bool grey)
{
    if (image.width < 1 || image.height < 1)
        return ImgErr::NoImage;
    if (image.width > kMaxTgaSide || image.height > kMaxTgaSide)
        return ImgErr::TooLarge;
    // Grey pictures are the format's own 8-bit black-and-white kind.
    const int mapLength = grey ? 0 : static_cast<int>(image.palette.size());
    // For grey the palette is dropped and the pixels are stored as levels, so index i has to mean
    // grey i, as in GreyPalette.
    QByteArray out = TgaHeader(grey ? 3 : 1, !grey, mapLength, image.width, image.height, 8);
    for (int i = 0; i < mapLength; ++i) {
        const QRgb c = image.palette[static_cast<std::size_t>(i)];
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
    }
    out.append(reinterpret_cast<const char*>(image.pixels.data()), qsizetype(image.pixels.size()));
    TgaFooter(out);
    return SaveImageBytes(path, out);
}

int WritePcxRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height, int xDpi,
                int yDpi)
{
    if (width < 1 || height < 1)
        return ImgErr::NoImage;
    if (width > kMaxPcxWidth || height > kMaxPcxHeight)
        return ImgErr::TooLarge;
    // Rounded up to an even count: 5 becomes 6. A width of 65,535 would give 65,536, which the
    // 16-bit field can't hold, hence the lower width limit.
    const int bytesPerLine = (width + 1) & ~1;
    QByteArray out = PcxHeader(width, height, 3, bytesPerLine, xDpi, yDpi, false);
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(bytesPerLine), 0);
    // Each row is stored as its red, green and blue lines, each encoded on its own so that no run
    // crosses a line.
    for (int y = 0; y < height; ++y)
        for (int c = 0; c < 3; ++c) {
            const std::uint8_t* line = &rgb[std::size_t(y) * width * 3];
            for (int x = 0; x < width; ++x)
                plane[static_cast<std::size_t>(x)] = line[x * 3 + c];
            PcxEncodeLine(out, plane.data(), bytesPerLine);
        }
    return SaveImageBytes(path, out);
}

int WritePcxIndexed(const QString& path, const SIndexedImage& image, int xDpi, int yDpi)
{
    if (image.width < 1 || image.height < 1)
        return ImgErr::NoImage;
    if (image.width > kMaxPcxWidth || image.height > kMaxPcxHeight)
        return ImgErr::TooLarge;
    // Grey is read from the palette itself: just a full ramp of 256 opaque greys counts.
    bool grey = image.palette.size() == 256;
    for (std::size_t i = 0; grey && i < image.palette.size(); ++i)
        grey = image.palette[i] == qRgb(int(i), int(i), int(i));
    const int bytesPerLine = (image.width + 1) & ~1;
    QByteArray out = PcxHeader(image.width, image.height, 1, bytesPerLine, xDpi, yDpi, grey);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(bytesPerLine), 0);
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(&image.pixels[std::size_t(y) * image.width], image.width, line.begin());
        PcxEncodeLine(out, line.data(), bytesPerLine);
    }
    // Readers look for this marker 769 bytes before the end, so 256 entries are written whatever
    // the palette's size, missing ones as black.
    out.append(char(0x0C)); // the 256-colour palette follows
    for (std::size_t i = 0; i < 256; ++i) {
        const QRgb c = i < image.palette.size() ? image.palette[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    return SaveImageBytes(path, out);
}

// --- TIFF ---------------------------------------------------------------------------

namespace {

// libtiff's messages would go to standard error; its results say enough.
void SilenceTiff()
{
    // The initialiser runs once. The handlers are global to libtiff, so its other users in the
    // process fall silent too.
    static const bool silenced = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)silenced;
}

int WriteTiff(const QString& path, int width, int height, int samples, int photometric,
              const std::uint8_t* pixels, const std::vector<QRgb>* palette, int xDpi, int yDpi)
{
    if (width < 1 || height < 1)
        return ImgErr::NoImage;
    SilenceTiff();
    // libtiff writes a scratch file of its own; the picture file itself is
    // written from its bytes like every other, whole or not at all.
    QTemporaryFile scratch;
    // The name exists only after open, and the file is deleted with scratch, which must therefore
    // live until the bytes are read back.
    if (!scratch.open())
        return ImgErr::CannotOpen;
    TIFF* tif = TIFFOpen(QFile::encodeName(scratch.fileName()).constData(), "w");
    if (tif == nullptr)
        return ImgErr::CannotOpen;
    // The chain stops at the first failure. Its order matters for the strip size, which libtiff
    // works out from the width, samples and bits already set.
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, std::uint32_t(width)) &&
              TIFFSetField(tif, TIFFTAG_IMAGELENGTH, std::uint32_t(height)) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) &&
              TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples) &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
              TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0)) &&
              TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(xDpi)) &&
              TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(yDpi)) &&
              TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    if (ok && palette != nullptr) {
        // TIFF colour maps hold 16-bit values; times 257 spreads 0-255 over 0-65,535 exactly, 128
        // becoming 32,896. All 256 entries are needed at 8 bits a sample, so a short palette is
        // filled with black.
        std::vector<std::uint16_t> r(256, 0), g(256, 0), b(256, 0);
        for (std::size_t i = 0; i < palette->size() && i < 256; ++i) {
            r[i] = static_cast<std::uint16_t>(qRed((*palette)[i]) * 257);
            g[i] = static_cast<std::uint16_t>(qGreen((*palette)[i]) * 257);
            b[i] = static_cast<std::uint16_t>(qBlue((*palette)[i]) * 257);
        }
        ok = TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    }
    const std::size_t lineBytes = std::size_t(width) * samples;
    std::vector<std::uint8_t> line(lineBytes);
    for (int y = 0; ok && y < height; ++y) {
        std::copy_n(pixels + lineBytes * y, lineBytes, line.begin()); // libtiff may encode in place
        ok = TIFFWriteScanline(tif, line.data(), std::uint32_t(y), 0) == 1;
    }
    // TIFFClose returns nothing, so flushing first brings late write errors to light. The call
    // stands before && so that it runs even after a failure.
    ok = TIFFFlush(tif) == 1 && ok;
    TIFFClose(tif);
    if (!ok)
        return ImgErr::WriteFailed;
    QFile written(scratch.fileName());
    if (!written.open(QIODevice::ReadOnly))
        return ImgErr::WriteFailed;
    return SaveImageBytes(path, written.readAll());
}

} // namespace

int WriteTiffRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height, int xDpi,
                 int yDpi)
{
    return WriteTiff(path, width, height, 3, PHOTOMETRIC_RGB, rgb.data(), nullptr, xDpi, yDpi);
}

int WriteTiffIndexed(const QString& path, const SIndexedImage& image, bool grey, int xDpi, int yDpi)
{
    // Grey passes no palette: with MINISBLACK the pixel value is the level itself, 0 being black.
    return WriteTiff(path, image.width, image.height, 1, grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_PALETTE,
                     image.pixels.data(), grey ? nullptr : &image.palette, xDpi, yDpi);
}
