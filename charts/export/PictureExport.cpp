#include "charts/export/PictureExport.h"

#include "charts/export/SavePictureDialog.h"
#include "document/EntryField.h"
#include "imaging/ImageFileWriter.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "platform/FileError.h"
#include "platform/InstalledService.h"
#include "platform/PathFile.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const SPictureFilter kPictureFilters[] = {
    {"JPEG File Interchange Format (*.jpg)", "jpg", PictureType::Jpeg},
    {"Portable Network Graphics (*.png)", "png", PictureType::Png},
    {"Tagged Image File Format (*.tif)", "tif", PictureType::Tiff},
    {"Windows Bitmap (*.bmp)", "bmp", PictureType::Bitmap},
    {"Truevision Targa (*.tga)", "tga", PictureType::Tga},
    {"ZSoft Paintbrush (*.pcx)", "pcx", PictureType::Pcx},
    {"Enhanced Metafile (*.emf)", "emf", PictureType::Metafile},
    {"Windows Metafile (*.wmf)", "wmf", PictureType::WindowsMetafile},
};

CInstalledService<CSavePictureDialog, CQtSavePictureDialog> g_pictureDialog;

} // namespace

QPoint ScreenLogicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr
               ? QPoint(qRound(screen->logicalDotsPerInchX()), qRound(screen->logicalDotsPerInchY()))
               : QPoint(96, 96);
}

SPicturePadding ReadPicturePadding()
{
    const QString section = QStringLiteral("Options");
    SPicturePadding padding;
    padding.top = GetProfileInt(section, QStringLiteral("SaveImagePadTop"), 10);
    padding.left = GetProfileInt(section, QStringLiteral("SaveImagePadLeft"), 10);
    padding.bottom = GetProfileInt(section, QStringLiteral("SaveImagePadBottom"), 10);
    padding.right = GetProfileInt(section, QStringLiteral("SaveImagePadRight"), 10);
    return padding;
}

const SPictureFilter* PictureFilters(int& count)
{
    count = static_cast<int>(std::size(kPictureFilters));
    return kPictureFilters;
}

QStringList PictureFilterTexts()
{
    QStringList texts;
    for (const SPictureFilter& filter : kPictureFilters)
        texts << QString::fromLatin1(filter.text);
    return texts;
}

int PictureFileCode(int type, int colourMode)
{
    const bool grey = colourMode == PictureColour::Grayscale;
    switch (type) {
    case PictureType::Bitmap:
        return grey ? ImgCode::BmpGrey : ImgCode::Bmp256;
    case PictureType::Jpeg:
        return grey ? ImgCode::JpegGrey : ImgCode::JpegColour;
    case PictureType::Png:
        return grey ? ImgCode::PngGrey : ImgCode::Png256;
    case PictureType::Tiff:
        return grey ? ImgCode::TiffGrey : ImgCode::Tiff256;
    case PictureType::Tga:
        return grey ? ImgCode::TgaGrey : ImgCode::Tga256;
    case PictureType::Pcx:
        return grey ? ImgCode::PcxGrey : ImgCode::Pcx256;
    default:
        return 0;
    }
}

bool WritePictureBitmap(const QImage& bitmap, const QString& path, int type, int colourMode, bool transparent)
{
    CWaitCursor wait;
    const int code = PictureFileCode(type, colourMode);
    if (code == 0)
        return false;
    CImageFileWriter writer;
    QRgb key = 0;
    const bool keyed = transparent && type == PictureType::Png && colourMode != PictureColour::Grayscale;
    if ((keyed ? writer.LoadWithTransparency(bitmap, key) : writer.LoadFromImage(bitmap)) != ImgErr::None)
        return false;
    const QPoint dpi = ScreenLogicalDpi();
    writer.SetOutputResolution(dpi.x(), dpi.y());
    return (keyed ? writer.WriteTransparentPng(path, key) : writer.WriteToFile(path, code)) == ImgErr::None;
}

namespace {

// The padding counts pixels of the picture, which the chart control draws
// at the screen's resolution and the scale; it widens the chart in units.
LumTreeRect PaddingInChartUnits(const SPicturePadding& padding, int units, int scale)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    const auto inUnits = [&](int pixels, double dpi) {
        return static_cast<int>(
            std::lround(pixels * 100.0 * std::max(units, 1) / (dpi * std::max(scale, 1))));
    };
    return {inUnits(padding.left, dpiX), inUnits(padding.top, dpiY), inUnits(padding.right, dpiX),
            inUnits(padding.bottom, dpiY)};
}

} // namespace

bool SavePicture(const CLumTreeCtrl& chart, const QString& path, int type, int colourMode, int scale,
                 bool transparent)
{
    CWaitCursor wait;
    const int mode = colourMode == PictureColour::BlackAndWhite ? LTDM::MONOCHROME : LTDM::COLOR;
    if (type == PictureType::Metafile || type == PictureType::WindowsMetafile)
        return chart.ExportMetafile(path, QStringLiteral("VOK Chart"), scale,
                                    transparent ? LT_COLOR_NONE : chart.GetChartBackground(), mode, nullptr,
                                    type == PictureType::WindowsMetafile);
    transparent = transparent && type == PictureType::Png;
    const LumTreeRect margins = PaddingInChartUnits(ReadPicturePadding(), chart.GetUnits(), scale);
    // A transparent picture is drawn on nothing, so that the writer can tell
    // the background from every drawn pixel, white ones too.
    const QImage bitmap =
        chart.DrawToDC(margins, scale, mode, transparent ? LT_COLOR_NONE : chart.GetChartBackground(), 0);
    if (bitmap.isNull())
        return false;
    return WritePictureBitmap(bitmap, path, type, colourMode, transparent);
}

CSavePictureDialog& SavePictureDialog()
{
    return g_pictureDialog.Get();
}

void SetSavePictureDialog(CSavePictureDialog* dialog)
{
    g_pictureDialog.Install(dialog);
}

void SaveChartAsPicture(const CLumTreeCtrl& chart, const QString& folder)
{
    if (!EntryField().CommitIfEditing())
        return;
    SPictureOptions options;
    options.path = folder;
    if (!SavePictureDialog().Run(options))
        return;
    if (!SavePicture(chart, options.path, options.type, options.colourMode, options.scale,
                     options.transparent))
        AfxMessageBox(StringId::UnableToSaveImage, MB::OK | MB::ICONWARNING);
}

int SavePictureFileSafely(const QString& path, const QByteArray& bytes)
{
    CFileError error;
    if (SaveFileBytes(path, bytes, error))
        return ImgErr::None;
    switch (error.cause) {
    case CFileError::fileNotFound:
    case CFileError::badPath:
    case CFileError::accessDenied:
    case CFileError::sharingViolation:
        return ImgErr::CannotOpen;
    default:
        return ImgErr::WriteFailed;
    }
}
