/*
 * Turns a rendered QImage into packed RGB rows and writes those in one of the picture formats.
 * Loading flattens alpha, resets the resolution and drops the old palette, so a resolution has to
 * be set after the load and before writing. Writing checks the code and the size, makes a grey or
 * 256-colour version when the code asks for one, then hands it to Qt's encoders or to the format
 * writers, all within a lock. A failed load leaves no pixels, and writing then answers NoImage.
 */
#include "imaging/ImageFileWriter.h"

#include "imaging/ImageBytes.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <limits>
#include <new>

namespace {

// A bitmap file's size is a signed 32-bit count.
constexpr qint64 kMaxBmpBytes = qint64(0x7FFFFFFF);

// Qt's writers read whole 32-bit aligned scan lines, as its own images have
// them, so the packed rows are copied into an image of Qt's own first (a
// view over them would be read past its last row).
QImage RgbView(const std::vector<std::uint8_t>& rgb, int width, int height)
{
    // The packed stride is given outright, as QImage would otherwise assume rows padded to four
    // bytes: 5 pixels take 15 bytes here, 16 there.
    return QImage(rgb.data(), width, height, qsizetype(width) * 3, QImage::Format_RGB888).copy();
}

QImage IndexedView(const SIndexedImage& image)
{
    QImage view =
        QImage(image.pixels.data(), image.width, image.height, image.width, QImage::Format_Indexed8).copy();
    // Entries keep their alpha, which is how WriteTransparentPng gets its see-through colour into
    // the PNG.
    view.setColorTable(QList<QRgb>(image.palette.begin(), image.palette.end()));
    return view;
}

QImage GreyView(const std::vector<std::uint8_t>& grey, int width, int height)
{
    return QImage(grey.data(), width, height, width, QImage::Format_Grayscale8).copy();
}

int WriteWithQt(QImage image, const QString& path, const char* format, int dpiX, int dpiY)
{
    image.setDotsPerMeterX(CImageFileWriter::PixelsPerMetre(dpiX));
    image.setDotsPerMeterY(CImageFileWriter::PixelsPerMetre(dpiY));
    // Encoded in memory first: the file is written only when all of it is
    // there, so a failure never leaves half a picture over the old one.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Qt takes quality as a compression setting for PNG, so only JPEG gets a value here.
    if (qstrcmp(format, "jpg") == 0)
        writer.setQuality(75);
    if (!writer.write(image))
        return ImgErr::WriteFailed;
    return SaveImageBytes(path, bytes);
}

bool KnownCode(int code)
{
    return code >= ImgCode::JpegColour && code <= ImgCode::Emf;
}

} // namespace

// maxPixels keeps its default in each result, so the sides are only part of the limit: 60,000 by
// 60,000 fits a TGA's sides but not the 134,217,728 pixels.
SImageLimit ImageLimitOf(int code)
{
    constexpr int kAnySide = std::numeric_limits<int>::max();
    switch (code) {
    case ImgCode::JpegColour:
    case ImgCode::JpegGrey:
        return {kMaxJpegSide, kMaxJpegSide};
    case ImgCode::TgaColour:
    case ImgCode::Tga256:
    case ImgCode::TgaGrey:
        return {kMaxTgaSide, kMaxTgaSide};
    case ImgCode::PcxColour:
    case ImgCode::Pcx256:
    case ImgCode::PcxGrey:
        return {kMaxPcxWidth, kMaxPcxHeight};
    case ImgCode::Wmf:
        return {kMaxWmfSide, kMaxWmfSide};
    default:
        // PNG, BMP, TIFF and the EMF's bitmap record sides of 31 bits and
        // more; the pixels in all bind first (a BMP of that many stays
        // under its 2 GB).
        return {kAnySide, kAnySide};
    }
}

int CImageFileWriter::PixelsPerMetre(int dpi)
{
    // Adding 0.5 rounds positive values to the nearest: 96 dpi is 3779.53, which becomes 3780.
    return static_cast<int>(dpi * 100 * 0.39370078740157477 + 0.5);
}

int CImageFileWriter::LoadFromImage(const QImage& image)
{
    return Take(image, nullptr);
}

int CImageFileWriter::LoadWithTransparency(const QImage& image, QRgb& key)
{
    return Take(image, &key);
}

// Shared loader behind both public calls; a null key means plain flattening. Width and height are
// set last, so they stay 0 on failure.
int CImageFileWriter::Take(const QImage& image, QRgb* key)
{
    m_rgb.clear();
    m_palette.clear();
    m_width = m_height = 0;
    m_dpiX = m_dpiY = 96;
    if (image.isNull())
        return ImgErr::NoImage;
    // Widened before multiplying, since two int sides can overflow, and checked before any buffer
    // is allocated.
    if (qint64(image.width()) * image.height() > kMaxImagePixels)
        return ImgErr::TooLarge;
    try {
        // Rendered charts come premultiplied; they are read as they are
        // rather than copied whole into another format first.
        const bool direct = image.format() == QImage::Format_ARGB32_Premultiplied ||
                            image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
        const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
        const QImage argb = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
        if (argb.isNull())
            return ImgErr::TooLarge;
        const int w = argb.width(), h = argb.height();
        m_rgb.resize(std::size_t(w) * std::size_t(h) * 3);
        // One bit for each 24-bit colour, 2 MiB in all, needed only when a key has to be found.
        std::vector<bool> used;
        if (key != nullptr)
            used.assign(std::size_t(1) << 24, false);
        bool anyTransparent = false;
        std::uint8_t* out = m_rgb.data();
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < w; ++x, out += 3) {
                // The blend multiplies by alpha itself, so premultiplied values are undone first.
                // Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127.
                const QRgb p = premultiplied ? qUnpremultiply(line[x]) : line[x];
                const int a = qAlpha(p);
                // Partly covered pixels are blended onto white, the page they are meant for.
                auto blend = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                out[0] = static_cast<std::uint8_t>(blend(qRed(p)));
                out[1] = static_cast<std::uint8_t>(blend(qGreen(p)));
                out[2] = static_cast<std::uint8_t>(blend(qBlue(p)));
                if (key == nullptr)
                    continue;
                // Transparent pixels are white for now and not marked as used; they take the key
                // in a second pass, once all drawn colours are known.
                if (a == 0)
                    anyTransparent = true;
                else
                    used[(std::size_t(out[0]) << 16) | (std::size_t(out[1]) << 8) | out[2]] = true;
            }
        }
        if (key != nullptr) {
            // A key no drawn pixel has, so that only the background turns
            // into holes: a rarely drawn magenta first.
            std::uint32_t candidate = 0xFF00FF;
            // Step 0 yields magenta again, step 1 gives 0x000200 once the carry is masked off; the
            // step bound makes the loop end.
            for (std::uint32_t step = 0; used[candidate] && step < (1u << 24); ++step)
                candidate = (0xFF00FF + step * 0x010101u + step / 255) & 0xFFFFFF;
            *key = qRgb((candidate >> 16) & 0xFF, (candidate >> 8) & 0xFF, candidate & 0xFF);
            if (anyTransparent) {
                out = m_rgb.data();
                for (int y = 0; y < h; ++y) {
                    // Alpha is the same in premultiplied and plain pixels, so the raw line can be
                    // tested.
                    const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
                    for (int x = 0; x < w; ++x, out += 3)
                        if (qAlpha(line[x]) == 0) {
                            out[0] = static_cast<std::uint8_t>(qRed(*key));
                            out[1] = static_cast<std::uint8_t>(qGreen(*key));
                            out[2] = static_cast<std::uint8_t>(qBlue(*key));
                        }
                }
            }
        }
        m_width = w;
        m_height = h;
    } catch (const std::bad_alloc&) {
        m_rgb.clear();
        m_rgb.shrink_to_fit();
        return ImgErr::TooLarge;
    }
    return ImgErr::None;
}

void CImageFileWriter::SetOutputResolution(int xDpi, int yDpi)
{
    // At least 1, so no writer is handed a zero or negative resolution.
    m_dpiX = std::max(xDpi, 1);
    m_dpiY = std::max(yDpi, 1);
}

// Counts users rather than excluding them: nested calls succeed, and it fails only while no pixels
// are loaded. Each successful call needs one Unlock.
bool CImageFileWriter::Lock()
{
    if (m_rgb.empty())
        return false;
    ++m_lockCount;
    return true;
}

void CImageFileWriter::Unlock()
{
    if (m_lockCount > 0)
        --m_lockCount;
}

const std::vector<QRgb>& CImageFileWriter::Palette()
{
    // Computed once and kept until the next load clears it.
    if (m_palette.empty() && !m_rgb.empty())
        m_palette = PaletteFromRgb(m_rgb, m_width, m_height);
    return m_palette;
}

int CImageFileWriter::WriteToFile(const QString& path, int code)
{
    if (!KnownCode(code))
        return ImgErr::UnknownCode;
    if (m_rgb.empty())
        return ImgErr::NoImage;
    // Tiff256 is 13, and 13 % 3 = 1. JPEG starts at 1 and the metafiles don't follow the pattern
    // (Emf: 19 % 3 = 1), so both are tested apart below.
    const int variant = code % 3; // 0 colour, 1 256 colours, 2 grey (raster kinds after JPEG)
    const bool jpeg = code <= ImgCode::JpegGrey;
    // BMP rows are padded to four bytes, so 5 pixels take 16 bytes, not 15. The 8-bit kinds are
    // measured by the full-colour row too, which only overstates their size.
    if (!ImageLimitOf(code).Holds(m_width, m_height) ||
        (code >= ImgCode::BmpColour && code <= ImgCode::BmpGrey &&
         qint64(m_width * 3 + 3) / 4 * 4 * m_height > kMaxBmpBytes))
        return ImgErr::TooLarge;
    if (!Lock())
        return ImgErr::LockFailed;
    int result = ImgErr::None;
    try {
        SIndexedImage indexed;
        std::vector<std::uint8_t> grey;
        const bool wantsGrey = jpeg ? code == ImgCode::JpegGrey : (code < ImgCode::Wmf && variant == 2);
        const bool wantsIndexed = !jpeg && code < ImgCode::Wmf && variant == 1;
        // Grey also fills indexed, with a palette where index equals level, because the BMP, PCX,
        // TIFF and TGA branches take a palette picture while JPEG and PNG take the bare levels.
        if (wantsGrey) {
            grey = RgbToGrey(m_rgb, m_width, m_height);
            indexed = {m_width, m_height, grey, GreyPalette()};
        } else if (wantsIndexed) {
            indexed = QuantiseRgb(m_rgb, m_width, m_height, 256);
        }
        switch (code) {
        case ImgCode::JpegColour:
            result = WriteWithQt(RgbView(m_rgb, m_width, m_height), path, "jpg", m_dpiX, m_dpiY);
            break;
        case ImgCode::JpegGrey:
            result = WriteWithQt(GreyView(grey, m_width, m_height), path, "jpg", m_dpiX, m_dpiY);
            break;
        case ImgCode::PngColour:
            result = WriteWithQt(RgbView(m_rgb, m_width, m_height), path, "png", m_dpiX, m_dpiY);
            break;
        case ImgCode::Png256:
            result = WriteWithQt(IndexedView(indexed), path, "png", m_dpiX, m_dpiY);
            break;
        case ImgCode::PngGrey:
            result = WriteWithQt(GreyView(grey, m_width, m_height), path, "png", m_dpiX, m_dpiY);
            break;
        case ImgCode::BmpColour:
            result = WriteWithQt(RgbView(m_rgb, m_width, m_height), path, "bmp", m_dpiX, m_dpiY);
            break;
        case ImgCode::Bmp256:
        case ImgCode::BmpGrey:
            result = WriteWithQt(IndexedView(indexed), path, "bmp", m_dpiX, m_dpiY);
            break;
        case ImgCode::PcxColour:
            result = WritePcxRgb(path, m_rgb, m_width, m_height, m_dpiX, m_dpiY);
            break;
        case ImgCode::Pcx256:
        case ImgCode::PcxGrey:
            result = WritePcxIndexed(path, indexed, m_dpiX, m_dpiY);
            break;
        case ImgCode::TiffColour:
            result = WriteTiffRgb(path, m_rgb, m_width, m_height, m_dpiX, m_dpiY);
            break;
        case ImgCode::Tiff256:
        case ImgCode::TiffGrey:
            result = WriteTiffIndexed(path, indexed, code == ImgCode::TiffGrey, m_dpiX, m_dpiY);
            break;
        case ImgCode::TgaColour:
            result = WriteTgaRgb(path, m_rgb, m_width, m_height);
            break;
        case ImgCode::Tga256:
        case ImgCode::TgaGrey:
            result = WriteTgaIndexed(path, indexed, code == ImgCode::TgaGrey);
            break;
        case ImgCode::Wmf:
            result = WriteWmfRgb(path, m_rgb, m_width, m_height, m_dpiX);
            break;
        case ImgCode::Emf:
            result = WriteEmfRgb(path, m_rgb, m_width, m_height, m_dpiX, m_dpiY, {});
            break;
        default:
            result = ImgErr::UnknownCode;
            break;
        }
    } catch (const std::bad_alloc&) {
        // Caught here rather than by the caller, so Unlock below still runs when memory gives out.
        result = ImgErr::TooLarge;
    }
    Unlock();
    return result;
}

// Expects pixels from LoadWithTransparency and the key it returned; with another key, drawn pixels
// of that colour would turn transparent.
int CImageFileWriter::WriteTransparentPng(const QString& path, QRgb key)
{
    if (m_rgb.empty())
        return ImgErr::NoImage;
    if (!Lock())
        return ImgErr::LockFailed;
    int result = ImgErr::None;
    try {
        // The key keeps an exact palette entry; ordinary quantising could merge it with a nearby
        // colour.
        SIndexedImage indexed = QuantiseRgbKeeping(m_rgb, m_width, m_height, key);
        for (QRgb& entry : indexed.palette) {
            const bool isKey =
                qRed(entry) == qRed(key) && qGreen(entry) == qGreen(key) && qBlue(entry) == qBlue(key);
            entry = qRgba(qRed(entry), qGreen(entry), qBlue(entry), isKey ? 0 : 255);
        }
        result = WriteWithQt(IndexedView(indexed), path, "png", m_dpiX, m_dpiY);
    } catch (const std::bad_alloc&) {
        result = ImgErr::TooLarge;
    }
    Unlock();
    return result;
}
