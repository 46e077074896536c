/*
 * Checks the image writer by saving a small drawn chart in the formats of ImgCode and reading the
 * files back through Qt, libtiff or fixed byte offsets. The fixture loads a 130 by 90 picture into
 * the writer; a test sets a resolution where it matters, writes into a temporary folder and
 * compares what ReadBack or the byte readers find. Two tests call QuantiseRgb on raw RGB bytes and
 * measure how far each pixel's palette colour lies from its source. The last test replaces the
 * file saver, so its outcome rests on globals rather than on the disk.
 */
#include "imaging/ImageFileWriter.h"
#include "imaging/tests/ImagingTestSupport.h"
#include "platform/InstalledService.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstring>

namespace {

class ImageFileWriterTest : public testing::Test
{
protected:
    // A failed assertion here is fatal, so the test body is skipped and no test runs on a writer
    // without a picture.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(writer.LoadFromImage(ChartLikeImage(130, 90, false)), ImgErr::None);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Deleted with its contents when the fixture goes, so each test starts with an empty folder
    // and may reuse file names.
    QTemporaryDir dir;
    CImageFileWriter writer;
};

// What a written file says about itself, read back from its bytes or its
// format's own library.
struct SReadBack
{
    QByteArray signature;
    int depth = 0;       // bits per pixel
    int paletteSize = 0; // 0: none
    int resolution = 0;  // as the format stores it (pixels per metre or dots per inch)
};

// The code selects the reader because some tests write files without an extension. A value the
// format does not store keeps its default, as the resolution does for TGA.
SReadBack ReadBack(int code, const QString& path)
{
    const QByteArray b = ReadAll(path);
    SReadBack r;
    // A missing file reads as an empty array and ends here; the default record then fails the
    // caller's comparison of signatures.
    if (b.size() < 64)
        return r;
    switch (code) {
    case ImgCode::JpegColour:
    case ImgCode::JpegGrey: {
        r.signature = b.left(3);
        QImage image(path);
        r.depth = image.format() == QImage::Format_Grayscale8 ? 8 : 24;
        // Rounding matters: 300 dpi is held as 11811 pixels per metre, and 11811 * 0.0254 =
        // 299.9994 would be cut to 299.
        r.resolution = qRound(image.dotsPerMeterX() * 0.0254); // JFIF stores dots per inch
        break;
    }
    case ImgCode::PngColour:
    case ImgCode::Png256:
    case ImgCode::PngGrey: {
        r.signature = b.left(8);
        const QByteArray ihdr = PngChunk(b, "IHDR");
        // IHDR holds width and height in bytes 0 to 7, then the bits per sample and the colour
        // type. Type 2 is RGB with three samples, so 8 * 3 = 24; palette and grey pictures have
        // one sample per pixel.
        const int colourType = std::uint8_t(ihdr[9]);
        r.depth = std::uint8_t(ihdr[8]) * (colourType == 2 ? 3 : 1);
        // Three bytes per entry; a file without PLTE yields an empty array and so 0.
        r.paletteSize = static_cast<int>(PngChunk(b, "PLTE").size() / 3);
        r.resolution = static_cast<int>(BigU32At(PngChunk(b, "pHYs"), 0));
        break;
    }
    case ImgCode::BmpColour:
    case ImgCode::Bmp256:
    case ImgCode::BmpGrey: {
        r.signature = b.left(2);
        QImage image(path, "bmp");
        // Qt expands a 24-bit BMP to a 32-bit image on loading, so 32 stands for 24 in the file.
        // Indexed files keep their depth of 8.
        r.depth = image.depth() == 32 ? 24 : image.depth();
        r.paletteSize = static_cast<int>(image.colorCount());
        r.resolution = image.dotsPerMeterX();
        break;
    }
    case ImgCode::PcxColour:
    case ImgCode::Pcx256:
    case ImgCode::PcxGrey:
        r.signature = b.left(1);
        // Bits per plane times the number of planes: 8 * 3 = 24 for colour, 8 * 1 = 8 for palette
        // files.
        r.depth = std::uint8_t(b[3]) * std::uint8_t(b[65]);
        // The 256-colour table is the last 768 bytes, with the marker 0x0C just before it. The
        // depth is tested first because in a 24-bit file that byte belongs to the pixel data and
        // could be 0x0C by chance.
        r.paletteSize = (r.depth == 8 && b[b.size() - 769] == 0x0C) ? 256 : 0;
        r.resolution = static_cast<int>(U16At(b, 12));
        break;
    case ImgCode::TiffColour:
    case ImgCode::Tiff256:
    case ImgCode::TiffGrey: {
        r.signature = b.left(4);
        TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
        if (tif == nullptr)
            return r;
        // TIFFGetField leaves its target alone when a tag is absent, so the zeros turn a missing
        // tag into a failed expectation.
        std::uint16_t bits = 0, samples = 0, photometric = 0;
        float xres = 0;
        TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
        TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
        r.depth = bits * samples;
        // A TIFF colour map has an entry for each possible index, 1 << 8 = 256, however few the
        // picture uses.
        r.paletteSize = photometric == PHOTOMETRIC_PALETTE ? 1 << bits : 0;
        r.resolution = static_cast<int>(xres);
        TIFFClose(tif);
        break;
    }
    case ImgCode::TgaColour:
    case ImgCode::Tga256:
    case ImgCode::TgaGrey:
        // The signature is in the footer, the last 18 bytes, and not at the start as in the other
        // formats.
        r.signature = b.right(18);
        r.depth = std::uint8_t(b[16]);
        // Byte 1 tells whether there is a colour map, and the word at 5 gives its number of
        // entries.
        r.paletteSize = std::uint8_t(b[1]) == 1 ? static_cast<int>(U16At(b, 5)) : 0;
        break;
    case ImgCode::Wmf:
        r.signature = b.left(4);
        // Skips the 22-byte placeable header, the 18-byte metafile header, two records of 10 bytes
        // and the 28 bytes that precede the bitmap in its record; the bit count is 14 bytes into
        // the bitmap header, at 102 in all.
        r.depth = U16At(b, 22 + 18 + 10 + 10 + 28 + 14); // the bitmap's bits per pixel
        r.resolution = static_cast<int>(U16At(b, 14));
        break;
    case ImgCode::Emf:
        r.signature = b.mid(40, 4);
        // The word at 4 is the length of the header record and so the start of the bitmap record,
        // whose fixed part takes 80 bytes before the bitmap header.
        r.depth = U16At(b, U32At(b, 4) + 80 + 14);
        // Width of the reference device in pixels at 72, in millimetres at 80. As an example, 3780
        // pixels over 1000 mm give 96.01, rounded to 96.
        r.resolution = qRound(double(U32At(b, 8 + 64)) / U32At(b, 8 + 72) * 25.4); // device pixels per mm
        break;
    default:
        break;
    }
    return r;
}

TEST_F(ImageFileWriterTest, EveryCodeWritesItsFormatDepthPaletteAndResolution)
{
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The lengths are passed because the TGA and TIFF signatures end in a zero byte, which a plain
    // C string would lose.
    const QByteArray tga("TRUEVISION-XFILE.\0", 18);
    const QByteArray jpeg("\xFF\xD8\xFF", 3);
    const QByteArray tiff("II*\0", 4);
    const QByteArray wmf("\xD7\xCD\xC6\x9A", 4);
    const QByteArray pcx("\x0A", 1);
    struct Case
    {
        int code;
        const char* file;
        QByteArray signature;
        int depth, paletteSize, resolution;
    };
    const int ppm = 3780; // 96 dpi in pixels per metre
    const int kAll = -1;  // a palette of the picture's own colours
    // Resolutions are in the unit of each format: metres for PNG and BMP, inches for the others,
    // and 0 for TGA. Palette sizes differ too: PNG, BMP and TGA store just the colours used, PCX
    // and TIFF a full table of 256. An 8-bit BMP has no grey mode, so its grey variant needs a
    // grey table, while grey PNG, TIFF and TGA files carry none.
    const Case cases[] = {
        {ImgCode::JpegColour, "c.jpg", jpeg, 24, 0, 96},
        {ImgCode::JpegGrey, "g.jpg", jpeg, 8, 0, 96},
        {ImgCode::PngColour, "c.png", png, 24, 0, ppm},
        {ImgCode::Png256, "p.png", png, 8, kAll, ppm},
        {ImgCode::PngGrey, "g.png", png, 8, 0, ppm},
        {ImgCode::BmpColour, "c.bmp", "BM", 24, 0, ppm},
        {ImgCode::Bmp256, "p.bmp", "BM", 8, kAll, ppm},
        {ImgCode::BmpGrey, "g.bmp", "BM", 8, 256, ppm},
        {ImgCode::PcxColour, "c.pcx", pcx, 24, 0, 96},
        {ImgCode::Pcx256, "p.pcx", pcx, 8, 256, 96},
        {ImgCode::PcxGrey, "g.pcx", pcx, 8, 256, 96},
        {ImgCode::TiffColour, "c.tif", tiff, 24, 0, 96},
        {ImgCode::Tiff256, "p.tif", tiff, 8, 256, 96},
        {ImgCode::TiffGrey, "g.tif", tiff, 8, 0, 96},
        {ImgCode::TgaColour, "c.tga", tga, 24, 0, 0},
        {ImgCode::Tga256, "p.tga", tga, 8, kAll, 0},
        {ImgCode::TgaGrey, "g.tga", tga, 8, 0, 0},
        {ImgCode::Wmf, "m.wmf", wmf, 24, 0, 96},
        {ImgCode::Emf, "m.emf", QByteArray(" EMF", 4), 24, 0, 96},
    };
    writer.SetOutputResolution(96, 96);
    // Drawn without anti-aliasing: black, white and three fills, each kept
    // exactly by the 256-colour variants (kAll below).
    const int colours = static_cast<int>(writer.Palette().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Fatal, since the checks below would otherwise report a file that was not written.
        ASSERT_EQ(writer.WriteToFile(Path(c.file), c.code), ImgErr::None);
        const SReadBack r = ReadBack(c.code, Path(c.file));
        EXPECT_EQ(r.signature, c.signature);
        EXPECT_EQ(r.depth, c.depth);
        EXPECT_EQ(r.paletteSize, c.paletteSize == kAll ? colours : c.paletteSize);
        EXPECT_EQ(r.resolution, c.resolution);
    }
}

// The two directions differ, so a writer that exchanged them or used one for both would fail on
// the PNG and BMP checks.
TEST_F(ImageFileWriterTest, ResolutionsOtherThanTheScreens)
{
    // 300 by 150 dpi: 11811 by 5906 pixels per metre where the format counts in metres.
    writer.SetOutputResolution(300, 150);
    ASSERT_EQ(writer.WriteToFile(Path("r.png"), ImgCode::Png256), ImgErr::None);
    const QByteArray phys = PngChunk(ReadAll(Path("r.png")), "pHYs");
    EXPECT_EQ(BigU32At(phys, 0), 11811u);
    EXPECT_EQ(BigU32At(phys, 4), 5906u);
    EXPECT_EQ(phys[8], 1); // per metre
    ASSERT_EQ(writer.WriteToFile(Path("r.bmp"), ImgCode::BmpColour), ImgErr::None);
    // The 14-byte file header is followed by the info header, which has the horizontal value at
    // its offset 24 (14 + 24 = 38) and the vertical one right after it.
    EXPECT_EQ(U32At(ReadAll(Path("r.bmp")), 38), 11811u);
    EXPECT_EQ(U32At(ReadAll(Path("r.bmp")), 42), 5906u);
    // These are checked for the horizontal value alone, as ReadBack reports no other. Each pass
    // overwrites the same file.
    for (int code :
         {ImgCode::TiffColour, ImgCode::PcxColour, ImgCode::JpegColour, ImgCode::Wmf, ImgCode::Emf}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(writer.WriteToFile(Path("r"), code), ImgErr::None);
        EXPECT_EQ(ReadBack(code, Path("r")).resolution, 300);
    }
}

TEST_F(ImageFileWriterTest, PicturesReadBackWithTheirPixels)
{
    // QImage compares unequal when the formats differ, so both sides are brought to RGB32. The
    // 256-colour variants can match exactly because the picture, drawn without smoothing, has just
    // five colours.
    const QImage original = ChartLikeImage(130, 90, false).convertToFormat(QImage::Format_RGB32);
    for (int code : {ImgCode::PngColour, ImgCode::Png256, ImgCode::BmpColour, ImgCode::Bmp256}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(writer.WriteToFile(Path("back"), code), ImgErr::None);
        // The name has no extension, so the format is given; of the codes in this list, those
        // below BmpColour are the PNG ones.
        EXPECT_EQ(QImage(Path("back"), code < ImgCode::BmpColour ? "png" : "bmp")
                      .convertToFormat(QImage::Format_RGB32),
                  original);
    }
    // TIFF through libtiff, TGA and PCX by their bytes (one pixel of a fill).
    ASSERT_EQ(writer.WriteToFile(Path("p.tif"), ImgCode::Tiff256), ImgErr::None);
    TIFF* tif = TIFFOpen(QFile::encodeName(Path("p.tif")).constData(), "r");
    ASSERT_NE(tif, nullptr);
    std::vector<std::uint32_t> raster(130 * 90);
    // Asks for the top row first, since libtiff otherwise puts the bottom row first. The pixels
    // are packed with red in the lowest byte, which is why the expected values below are built
    // with red and blue exchanged and the alpha byte masked off.
    ASSERT_EQ(TIFFReadRGBAImageOriented(tif, 130, 90, raster.data(), ORIENTATION_TOPLEFT, 0), 1);
    TIFFClose(tif);
    // Row 0 and column 0 are background. The other points lie inside the four boxes, whose corners
    // are at x 4 and 64 and y 4 and 44, so each fill is sampled once.
    for (int y : {0, 10, 45})
        for (int x : {0, 10, 70})
            EXPECT_EQ(
                raster[std::size_t(y) * 130 + x] & 0xFFFFFF,
                qRgb(qBlue(original.pixel(x, y)), qGreen(original.pixel(x, y)), qRed(original.pixel(x, y))) &
                    0xFFFFFF);
    ASSERT_EQ(writer.WriteToFile(Path("c.tga"), ImgCode::TgaColour), ImgErr::None);
    const QByteArray tga = ReadAll(Path("c.tga"));
    // The pixel data follow the 18-byte header directly: (10 * 130 + 10) * 3 + 18 = 3948.
    const qsizetype at = 18 + (10 * 130 + 10) * 3; // rows top down, blue first
    EXPECT_EQ(QColor(std::uint8_t(tga[at + 2]), std::uint8_t(tga[at + 1]), std::uint8_t(tga[at])),
              original.pixelColor(10, 10));
}

TEST_F(ImageFileWriterTest, FailuresAreErrorNumbersAndLeaveNoFile)
{
    struct Case
    {
        const char* name;
        int code;
        QString path;
        int expected;
    };
    // The parent folders do not exist, so opening fails for any format, while the unknown codes
    // get usable paths and can fail only for their number.
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/x"));
    const Case cases[] = {
        {"code 0", 0, Path("a"), ImgErr::UnknownCode},
        {"code 20", 20, Path("b"), ImgErr::UnknownCode},
        {"negative code", -3, Path("c"), ImgErr::UnknownCode},
        {"png into a missing folder", ImgCode::Png256, missingFolder, ImgErr::CannotOpen},
        {"tiff into a missing folder", ImgCode::TiffColour, missingFolder, ImgErr::CannotOpen},
        {"tga into a missing folder", ImgCode::TgaColour, missingFolder, ImgErr::CannotOpen},
        {"emf into a missing folder", ImgCode::Emf, missingFolder, ImgErr::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writer.WriteToFile(c.path, c.code), c.expected);
        // Also holds for the unknown codes: they must be refused before a file is created.
        EXPECT_FALSE(QFile::exists(c.path));
    }
    // A writer that was never given a picture, and one offered a null picture, report the same
    // error and keep a width of 0.
    CImageFileWriter empty;
    EXPECT_EQ(empty.WriteToFile(Path("e.png"), ImgCode::PngColour), ImgErr::NoImage);
    EXPECT_EQ(empty.LoadFromImage(QImage()), ImgErr::NoImage);
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_FALSE(QFile::exists(Path("e.png")));
}

TEST_F(ImageFileWriterTest, PicturesTooLargeForTheirFormatAreRefused)
{
    CImageFileWriter wide;
    // The formats in the loop keep their sizes in 16-bit fields, which end at 65535. Two rows are
    // enough to exceed that width without using much memory.
    QImage strip(70000, 2, QImage::Format_RGB32);
    strip.fill(Qt::white);
    ASSERT_EQ(wide.LoadFromImage(strip), ImgErr::None);
    for (int code : {ImgCode::JpegColour, ImgCode::TgaColour, ImgCode::Pcx256, ImgCode::Wmf}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(wide.WriteToFile(Path("wide"), code), ImgErr::TooLarge);
        EXPECT_FALSE(QFile::exists(Path("wide")));
    }
    // PNG has 32-bit sizes, so the same strip is accepted; this shows that the limit belongs to
    // the format and not to the writer.
    EXPECT_EQ(wide.WriteToFile(Path("wide.png"), ImgCode::Png256), ImgErr::None);
}

TEST_F(ImageFileWriterTest, TransparentPngMakesOnlyTheBackgroundHoles)
{
    QImage drawn = ChartLikeImage(130, 90, true, true);
    // The temporary painter ends with this statement, so the image is no longer being painted on
    // when it is loaded. The patch lies right of and below the boxes, on ground that was
    // transparent.
    QPainter(&drawn).fillRect(120, 80, 4, 4, Qt::black); // a solid black patch
    CImageFileWriter transparent;
    // Filled in by LoadWithTransparency with the colour that stands for the background, and handed
    // on to WriteTransparentPng, which needs the same value to know which pixels become holes.
    QRgb key = 0;
    ASSERT_EQ(transparent.LoadWithTransparency(drawn, key), ImgErr::None);
    EXPECT_NE(key & 0xFFFFFF, 0xFFFFFFu); // white fills are drawn, so white is no key
    // Black is drawn as well, by the frames, the texts and the patch, so it would punch holes in
    // them as a key.
    EXPECT_NE(key & 0xFFFFFF, 0u);
    ASSERT_EQ(transparent.WriteTransparentPng(Path("t.png"), key), ImgErr::None);
    EXPECT_FALSE(PngChunk(ReadAll(Path("t.png")), "tRNS").isEmpty());
    const QImage back = QImage(Path("t.png")).convertToFormat(QImage::Format_ARGB32);
    // The first box starts at (4, 4), so the corner was never drawn on.
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0); // background
    EXPECT_EQ(back.pixel(121, 81), qRgba(0, 0, 0, 255));
    // The fourth box is filled white: it stays an opaque white.
    int opaqueWhite = 0, holes = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const QRgb p = back.pixel(x, y);
            opaqueWhite += p == qRgba(255, 255, 255, 255);
            holes += qAlpha(p) == 0;
            // No partial alpha may survive. A smoothed edge pixel with alpha 120 in the drawing,
            // for example, must come back as 255; only alpha 0 becomes a hole.
            ASSERT_TRUE(qAlpha(p) == 0 || qAlpha(p) == 255);
            if (qAlpha(drawn.pixel(x, y)) == 0)
                ASSERT_EQ(qAlpha(p), 0) << x << "," << y;
            else
                ASSERT_EQ(qAlpha(p), 255) << x << "," << y;
        }
    EXPECT_GT(opaqueWhite, 0);
    EXPECT_GT(holes, 0);
}

TEST_F(ImageFileWriterTest, QuantiserKeepsAnAntialiasedChartCloseWith256EntriesAtMost)
{
    QImage drawn = ChartLikeImage(600, 400, true);
    {
        // Gradient bars on top: thousands of colours a fixed cube would band.
        QPainter p(&drawn);
        QLinearGradient gradient(0, 0, 600, 0);
        gradient.setColorAt(0, QColor(20, 60, 200));
        gradient.setColorAt(1, QColor(230, 120, 10));
        p.fillRect(0, 380, 600, 20, gradient);
    }
    // Loaded after the block above has closed its painter, so the gradient is complete in the
    // image.
    CImageFileWriter big;
    ASSERT_EQ(big.LoadFromImage(drawn), ImgErr::None);
    const SIndexedImage q = QuantiseRgb(big.Rgb(), big.Width(), big.Height());
    ASSERT_LE(q.palette.size(), 256u);
    ASSERT_EQ(q.pixels.size(), std::size_t(600 * 400));
    int visible = 0;
    for (std::size_t i = 0; i < q.pixels.size(); ++i) {
        const QRgb c = q.palette[q.pixels[i]];
        // The error is the largest difference among the three channels, not their sum. Rgb() holds
        // three bytes per pixel in row order, so pixel i starts at i * 3.
        const int error =
            std::max({std::abs(qRed(c) - big.Rgb()[i * 3]), std::abs(qGreen(c) - big.Rgb()[i * 3 + 1]),
                      std::abs(qBlue(c) - big.Rgb()[i * 3 + 2])});
        visible += error > 24;
    }
    // The limit is 240000 / 200 = 1200 pixels.
    EXPECT_LT(visible, static_cast<int>(q.pixels.size() / 200)); // under half a percent
    // The fills, frames and background, used by many pixels, stay exact.
    for (QRgb exact : {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 204), qRgb(204, 236, 255)})
        EXPECT_NE(std::find(q.palette.begin(), q.palette.end(), exact), q.palette.end()) << std::hex << exact;
}

// A chart picture of some forty million pixels, most of them white: its
// 256 colours keep the ground white wherever it was white and the lines
// and texts where they were. (The chart's own picture file of that size is
// checked with the chart views.)
TEST(Quantiser, APictureOfFortyMillionPixelsKeepsItsGroundAndItsLines)
{
    // A chart-like tile repeated across a wide strip, as a long chart is.
    const QImage tile = ChartLikeImage(600, 310, true).convertToFormat(QImage::Format_RGB888);
    // 600 * 216 = 129600 pixels across and 310 down make 40176000, just above the size asserted
    // below.
    constexpr int kTiles = 216;
    const int width = tile.width() * kTiles, height = tile.height();
    ASSERT_GE(qint64(width) * height, qint64(40'000'000));
    // Bytes of pixels in a tile row, without the padding a QImage scan line may have; the strip is
    // packed with none.
    const std::size_t tileLine = std::size_t(tile.width()) * 3;
    std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
    // Row y of tile t starts at (y * 216 + t) * 1800 bytes. For y = 1 and t = 0 that is 388800,
    // exactly one strip row of 129600 * 3 bytes.
    for (int y = 0; y < height; ++y)
        for (int t = 0; t < kTiles; ++t)
            std::memcpy(&rgb[(std::size_t(y) * kTiles + std::size_t(t)) * tileLine], tile.constScanLine(y),
                        tileLine);
    // The same bounds are written out in the pixel loop below; both must change together or the
    // two counts no longer compare.
    auto dark = [](int r, int g, int b) { return r < 96 && g < 96 && b < 96; };
    qint64 tileWhite = 0, tileDark = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < tile.width(); ++x) {
            const QRgb p = tile.pixel(x, y);
            tileWhite += p == qRgb(255, 255, 255);
            tileDark += dark(qRed(p), qGreen(p), qBlue(p));
        }
    // Guards the test itself: without enough white and some dark pixels in the tile, the checks
    // below would pass without proving anything.
    ASSERT_GT(tileWhite, qint64(tile.width()) * height * 2 / 5); // much of it ground
    ASSERT_GT(tileDark, 0);

    const SIndexedImage q = QuantiseRgb(rgb, width, height);
    ASSERT_EQ(q.pixels.size(), std::size_t(width) * std::size_t(height));
    ASSERT_LE(q.palette.size(), 256u);
    // White wherever it was white, the same share of dark lines and texts,
    // and hardly a pixel changed visibly.
    qint64 groundLost = 0, darkPixels = 0, changed = 0;
    // Advances three bytes with each index, keeping the source pixel in step with its quantised
    // one.
    const std::uint8_t* drawn = rgb.data();
    for (std::size_t i = 0; i < q.pixels.size(); ++i, drawn += 3) {
        const QRgb p = q.palette[q.pixels[i]];
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        // The bitwise AND of three bytes is 255 only when each of them is 255, so one comparison
        // recognises white.
        groundLost += (drawn[0] & drawn[1] & drawn[2]) == 255 && (r & g & b) != 255;
        darkPixels += r < 96 && g < 96 && b < 96;
        const int dr = r - drawn[0], dg = g - drawn[1], db = b - drawn[2];
        changed += dr > 24 || dr < -24 || dg > 24 || dg < -24 || db > 24 || db < -24;
    }
    EXPECT_EQ(groundLost, 0);
    // The strip repeats the tile, so its dark pixels should number tileDark * 216; smoothed edges
    // may cross the threshold either way, within 2 percent.
    EXPECT_NEAR(double(darkPixels), double(tileDark * kTiles), tileDark * kTiles * 0.02);
    EXPECT_LT(changed, qint64(width) * height / 200);
}

TEST_F(ImageFileWriterTest, MetafileHeadersFieldByField)
{
    writer.SetOutputResolution(120, 120);
    ASSERT_EQ(writer.WriteToFile(Path("m.wmf"), ImgCode::Wmf), ImgErr::None);
    const QByteArray wmf = ReadAll(Path("m.wmf"));
    unsigned checksum = 0;
    // XOR of the ten 16-bit words in bytes 0 to 19; the header stores the result in the word at
    // 20.
    for (int i = 0; i < 20; i += 2)
        checksum ^= U16At(wmf, i);
    EXPECT_EQ(U32At(wmf, 0), 0x9AC6CDD7u);
    EXPECT_EQ(U16At(wmf, 10), 130u); // bounding box right and bottom
    EXPECT_EQ(U16At(wmf, 12), 90u);
    EXPECT_EQ(U16At(wmf, 14), 120u); // units per inch
    EXPECT_EQ(U16At(wmf, 20), checksum);
    EXPECT_EQ(U16At(wmf, 22), 1u);                                 // memory metafile
    EXPECT_EQ(U16At(wmf, 24), 9u);                                 // header words
    EXPECT_EQ(U16At(wmf, 26), 0x0300u);                            // version
    // The size counts 16-bit words and leaves out the 22-byte placeable header.
    EXPECT_EQ(U32At(wmf, 28) * 2, std::uint32_t(wmf.size() - 22)); // size in words
    EXPECT_EQ(U16At(wmf, 22 + 18 + 10 + 10 + 4), 0x0F43u);         // the stretched bitmap
    // The closing record is three words long: its size in four bytes, then function number 0.
    EXPECT_EQ(U32At(wmf, wmf.size() - 6), 3u);                     // the end record
    EXPECT_EQ(U16At(wmf, wmf.size() - 2), 0u);

    // Called directly rather than through WriteToFile in order to pass a description, whose
    // newline must be stored as a zero character.
    ASSERT_EQ(
        WriteEmfRgb(Path("m.emf"), writer.Rgb(), 130, 90, 120, 120, QStringLiteral("Tessival\nVOK Chart")),
        ImgErr::None);
    const QByteArray emf = ReadAll(Path("m.emf"));
    EXPECT_EQ(U32At(emf, 0), 1u);    // header record
    EXPECT_EQ(U32At(emf, 16), 129u); // bounds right, inclusive pixels
    EXPECT_EQ(U32At(emf, 20), 89u);
    // 130 * 2540 / 120 = 2751.67, expected as 2751.
    EXPECT_EQ(U32At(emf, 32), 2751u);       // frame right: 130 px at 120 dpi in 0.01 mm, inclusive
    EXPECT_EQ(U32At(emf, 40), 0x464D4520u); // " EMF"
    EXPECT_EQ(U32At(emf, 44), 0x10000u);
    EXPECT_EQ(U32At(emf, 48), std::uint32_t(emf.size()));
    EXPECT_EQ(U32At(emf, 52), 3u);  // records
    // 8 + 1 + 9 characters and two closing zeros.
    EXPECT_EQ(U32At(emf, 60), 20u); // description characters
    // The length is given because the text contains zeros, at which a terminated read would stop.
    const QString description =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + U32At(emf, 64)), 20);
    EXPECT_EQ(description,
              QStringLiteral("Tessival") + QChar(0) + QStringLiteral("VOK Chart") + QChar(0) + QChar(0));
    // The header's own length includes the description, so the next record is found through it and
    // not at a fixed offset.
    const std::uint32_t stretch = U32At(emf, 4);
    EXPECT_EQ(U32At(emf, stretch), 81u); // stretched bits
    EXPECT_EQ(U32At(emf, stretch + 40), 130u);
    EXPECT_EQ(U32At(emf, stretch + 72), 130u);
    // The last record takes 20 bytes and repeats its length in its final four, so both are
    // addressed from the end.
    EXPECT_EQ(U32At(emf, emf.size() - 20), 14u); // end of file
    EXPECT_EQ(U32At(emf, emf.size() - 4), 20u);
}

} // namespace

namespace {

// Every path the savers were asked to write, and what the next answers.
std::vector<QString> g_savedPictures;
int g_saverAnswer = ImgErr::None;

// Stands in for the disk: it keeps the path, checks that there is content and returns the answer
// the test has chosen.
int RecordingPictureSaver(const QString& path, const QByteArray& bytes)
{
    g_savedPictures.push_back(path);
    EXPECT_FALSE(bytes.isEmpty()) << path.toStdString();
    return g_saverAnswer;
}

// Every format reaches the disk through the one saver in force, so that the
// program's safe save covers them all; its failure is the writer's.
TEST(PictureSaver, EveryFormatGoesThroughTheInstalledSaver)
{
    CImageFileWriter writer;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_EQ(writer.LoadFromImage(picture), ImgErr::None);
    const CServiceScope recording(SetImageFileSaver, &RecordingPictureSaver);
    for (const int answer : {ImgErr::None, ImgErr::WriteFailed}) {
        g_saverAnswer = answer;
        // Relies on the codes being consecutive from JpegColour to Emf.
        for (int code = ImgCode::JpegColour; code <= ImgCode::Emf; ++code) {
            g_savedPictures.clear();
            // The folder is not expected to exist, so a format that opened the file itself would
            // fail and leave no path recorded.
            const QString path = QStringLiteral("/nowhere/picture%1").arg(code);
            EXPECT_EQ(writer.WriteToFile(path, code), answer) << code;
            // Comparing with a list of one also catches a format that calls the saver twice.
            EXPECT_EQ(g_savedPictures, std::vector<QString>{path}) << code;
        }
    }
}

} // namespace
