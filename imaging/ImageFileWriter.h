#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <vector>

class QImage;

// Error numbers of the imaging functions (0: none).
namespace ImgErr {
constexpr int None = 0;
constexpr int NoImage = 1;     // nothing to write, or a picture that could not be converted
constexpr int CannotOpen = 2;  // the file could not be created
constexpr int WriteFailed = 3; // writing or closing the file failed
constexpr int TooLarge = 4;    // the picture is too large for the format or for memory
constexpr int LockFailed = 5;  // the pixels could not be locked
constexpr int UnknownCode = 6; // no writer for that format code
} // namespace ImgErr

// How every finished picture file reaches the disk: whole, or not at all,
// and the old file kept when writing fails. The program installs its own
// safe save, which every file of the program goes through; until then
// QSaveFile does it. The saver answers an ImgErr number.
// (This library links only Qt, so its one replaceable piece is a plain
// function; it is installed through a service scope as every service is.)
using ImageFileSaver = int (*)(const QString& path, const QByteArray& bytes);
// Installs a saver, or the default one with nullptr; answers the one
// installed before (null for the default).
[[nodiscard]] ImageFileSaver SetImageFileSaver(ImageFileSaver saver);

// The picture file codes: three times the file kind plus the variant
// (colour, 256 colours, grey) for JPEG (colour and grey only), PNG, BMP,
// PCX, TIFF and TGA, then the two metafiles.
namespace ImgCode {
constexpr int JpegColour = 1, JpegGrey = 2;
constexpr int PngColour = 3, Png256 = 4, PngGrey = 5;
constexpr int BmpColour = 6, Bmp256 = 7, BmpGrey = 8;
constexpr int PcxColour = 9, Pcx256 = 10, PcxGrey = 11;
constexpr int TiffColour = 12, Tiff256 = 13, TiffGrey = 14;
constexpr int TgaColour = 15, Tga256 = 16, TgaGrey = 17;
constexpr int Wmf = 18, Emf = 19;
} // namespace ImgCode

// The largest picture taken in, in pixels: its buffers (four bytes a pixel
// rendered, three in the writer, one more quantised) stay well inside what
// a desktop has to spare. Renderers check a picture's size against it
// before they draw.
constexpr qint64 kMaxImagePixels = qint64(1) << 27;

// The sides a picture file can record: JPEG's frame header (less what its
// coder allows), the 16-bit sizes of TGA and PCX (a PCX line is an even
// count of bytes) and the 16-bit signed extents of a placeable metafile.
constexpr int kMaxJpegSide = 65500;
constexpr int kMaxTgaSide = 65535;
constexpr int kMaxPcxWidth = 65534, kMaxPcxHeight = 65535;
constexpr int kMaxWmfSide = 32767;

// What a picture of one file code can be: its widest and highest sides and
// its pixels in all (kMaxImagePixels for every code).
struct SImageLimit
{
    int maxWidth = 0;
    int maxHeight = 0;
    qint64 maxPixels = kMaxImagePixels;

    bool Holds(int width, int height) const
    {
        return width <= maxWidth && height <= maxHeight && qint64(width) * height <= maxPixels;
    }
};
SImageLimit ImageLimitOf(int code);

// An 8-bit picture: one palette index a pixel, rows top down, no padding.
struct SIndexedImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<QRgb> palette; // at most 256 entries
};

// A rendered chart as 24-bit RGB pixels with its output resolution, written
// as a picture file in full colour, as 256 colours or as grey. A chart
// rendered at 96 dots per inch and written as code 4 gives an 8-bit PNG
// whose pHYs says 3780 pixels per metre.
class CImageFileWriter
{
public:
    CImageFileWriter() = default;

    // Takes the picture's pixels (alpha is flattened onto white); resets the
    // resolution to 96 x 96 dpi and builds the palette. Returns 0, or
    // ImgErr::NoImage (empty image) or ImgErr::TooLarge, leaving it empty.
    int LoadFromImage(const QImage& image);
    // As LoadFromImage, but the fully transparent pixels take a key colour
    // that no other pixel has, returned in `key`, for WriteTransparentPng.
    int LoadWithTransparency(const QImage& image, QRgb& key);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<std::uint8_t>& Rgb() const { return m_rgb; }
    // The 256-colour palette of the picture, made on first use.
    const std::vector<QRgb>& Palette();
    int DpiX() const { return m_dpiX; }
    int DpiY() const { return m_dpiY; }

    // The resolution every writer records, in dots per inch.
    void SetOutputResolution(int xDpi, int yDpi);
    // 96 dpi gives 3780.
    static int PixelsPerMetre(int dpi);

    // Writes the picture by format code; the library's error number, 0 on
    // success. An unknown code creates no file.
    int WriteToFile(const QString& path, int code);
    // An 8-bit PNG whose palette entries equal to `key` (red, green and blue
    // compared) are fully transparent and all others, black too, opaque.
    int WriteTransparentPng(const QString& path, QRgb key);

    // Nested users of the pixels; reading them needs a lock.
    bool Lock();
    void Unlock();

private:
    int Take(const QImage& image, QRgb* key);

    int m_width = 0;
    int m_height = 0;
    int m_dpiX = 96;
    int m_dpiY = 96;
    int m_lockCount = 0;
    std::vector<std::uint8_t> m_rgb;
    std::vector<QRgb> m_palette;
};

// --- Conversions ----------------------------------------------------------------

// Grey levels (luma of Rec. 601) of RGB pixels, one byte each.
std::vector<std::uint8_t> RgbToGrey(const std::vector<std::uint8_t>& rgb, int width, int height);
// The palette whose entry i is (i, i, i).
std::vector<QRgb> GreyPalette();
// Reduces RGB pixels to at most `colours` (1-256) by median cut; a picture
// of no more distinct colours keeps them exactly. Entries are (r, g, b)
// with full alpha, the most used first.
SIndexedImage QuantiseRgb(const std::vector<std::uint8_t>& rgb, int width, int height, int colours = 256);
// As QuantiseRgb, with `reserved` (red, green, blue) kept exactly as entry 0
// beside at most 255 others.
SIndexedImage QuantiseRgbKeeping(const std::vector<std::uint8_t>& rgb, int width, int height, QRgb reserved);
// The palette the quantiser would make (`colours` entries at most).
std::vector<QRgb> PaletteFromRgb(const std::vector<std::uint8_t>& rgb, int width, int height,
                                 int colours = 256);

// --- Writers of our own (ImageFormats.cpp, Metafiles.cpp) --------------------------
// Each returns an ImgErr number. Indexed pictures carry their palette;
// RGB pictures are 3 bytes a pixel, rows top down.
int WriteTgaRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height);
int WriteTgaIndexed(const QString& path, const SIndexedImage& image, bool grey);
int WritePcxRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height, int xDpi,
                int yDpi);
int WritePcxIndexed(const QString& path, const SIndexedImage& image, int xDpi, int yDpi);
int WriteTiffRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height, int xDpi,
                 int yDpi);
int WriteTiffIndexed(const QString& path, const SIndexedImage& image, bool grey, int xDpi, int yDpi);
// Metafiles holding the picture as one stretched device-independent bitmap.
// `description` of an EMF: application and title separated by '\n'.
int WriteWmfRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height, int xDpi);
int WriteEmfRgb(const QString& path, const std::vector<std::uint8_t>& rgb, int width, int height, int xDpi,
                int yDpi, const QString& description);
