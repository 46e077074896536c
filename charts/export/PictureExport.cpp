/*
 * Saves a chart as a picture file, from the user's command down to the bytes on disk.
 * SaveChartAsPicture asks for the options and passes them to SavePicture, which first lets
 * FitPicture settle the scale, then either has the chart control export a metafile or renders a
 * bitmap for WritePictureBitmap. The error number and the fit travel back together in
 * SPictureSaved, and the two text functions turn them into messages. The filter table is shared
 * with the dialog, which refers to its rows by index.
 */
#include "charts/export/PictureExport.h"

#include "charts/export/SavePictureDialog.h"
#include "document/EntryField.h"
#include "imaging/ImageFileWriter.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "platform/FileError.h"
#include "platform/InstalledService.h"
#include "platform/PathFile.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// The dialog fills its type list from this table and uses the list's index as the row number, so
// the order here is the order shown. The row number is not the PictureType value: JPEG is row 0
// but type 1.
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
    // Without a screen the fallback is 96, the same as in PaddingInChartUnits, so the recorded
    // resolution and the padding agree.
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

// The table lives as long as the program, so callers may keep the pointer; count is the bound for
// every index into it.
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

int PictureFilterOfName(const QString& name)
{
    // The longer spellings some programs give JPEG and TIFF files.
    static const std::pair<QLatin1String, QLatin1String> kOtherSpellings[] = {
        {QLatin1String("jpeg"), QLatin1String("jpg")},
        {QLatin1String("tiff"), QLatin1String("tif")},
    };
    // Only the part after the last dot counts, in lower case: "chart.v2.JPEG" gives "jpeg", which
    // the spelling table turns into "jpg" before the filters are searched.
    QString suffix = QFileInfo(name).suffix().toLower();
    for (const auto& [other, extension] : kOtherSpellings)
        if (suffix == other)
            suffix = extension;
    for (int i = 0; i < static_cast<int>(std::size(kPictureFilters)); ++i)
        if (!suffix.isEmpty() && suffix == QLatin1String(kPictureFilters[i].extension))
            return i;
    return -1;
}

int PictureFileCode(int type, int colourMode)
{
    // Only Grayscale picks a grey code. Black and white shares the colour code, because
    // SavePicture has already had the chart drawn in monochrome. Both metafile types fall to the 0
    // at the end, as they are not written from a bitmap by this path.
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

bool WritePictureBitmap(const QImage& bitmap, const QString& path, int type, int colourMode, bool transparent,
                        int* error)
{
    CWaitCursor wait;
    // This result stands when the type has no raster code, so a metafile type passed here fails
    // without a file being written.
    int result = ImgErr::UnknownCode;
    const int code = PictureFileCode(type, colourMode);
    if (code != 0) {
        CImageFileWriter writer;
        QRgb key = 0;
        // Loading and writing must take the same branch, since the key colour handed to
        // LoadWithTransparency is the one WriteTransparentPng is given. Any other type, and a grey
        // PNG, is written by its file code and ignores the transparency.
        const bool keyed = transparent && type == PictureType::Png && colourMode != PictureColour::Grayscale;
        result = keyed ? writer.LoadWithTransparency(bitmap, key) : writer.LoadFromImage(bitmap);
        if (result == ImgErr::None) {
            const QPoint dpi = ScreenLogicalDpi();
            writer.SetOutputResolution(dpi.x(), dpi.y());
            result = keyed ? writer.WriteTransparentPng(path, key) : writer.WriteToFile(path, code);
        }
    }
    if (error != nullptr)
        *error = result;
    return result == ImgErr::None;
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
        // Dividing by the scale keeps the padding the same in picture pixels. With 100 units and
        // 96 dpi, 10 pixels are 1000 * 100 / (96 * 100) = 10.4, so 10 units at 100 %, but 20.8, so
        // 21 units, at 50 %. The lower bounds of 1 keep a zero scale from dividing by zero and
        // zero units from dropping the padding.
        return static_cast<int>(
            std::lround(pixels * 100.0 * std::max(units, 1) / (dpi * std::max(scale, 1))));
    };
    return {inUnits(padding.left, dpiX), inUnits(padding.top, dpiY), inUnits(padding.right, dpiX),
            inUnits(padding.bottom, dpiY)};
}

} // namespace

namespace {

bool IsMetafile(int type)
{
    return type == PictureType::Metafile || type == PictureType::WindowsMetafile;
}

// The rendered picture's size at a scale: a raster picture is padded by
// pixels of the picture, the placeable metafile's bitmap by chart units.
QSize PictureSizeAt(const CLumTreeCtrl& chart, int type, int scale)
{
    // The raster margins must be worked out as SavePicture does before it draws; otherwise the
    // size tested here would not be the size rendered.
    const LumTreeRect margins = type == PictureType::WindowsMetafile
                                    ? CLumTreeCtrl::MetafileMargins()
                                    : PaddingInChartUnits(ReadPicturePadding(), chart.GetUnits(), scale);
    return chart.PictureSize(margins, scale);
}

const char* PictureTypeName(int type)
{
    switch (type) {
    case PictureType::Bitmap:
        return "BMP";
    case PictureType::Jpeg:
        return "JPEG";
    case PictureType::Png:
        return "PNG";
    case PictureType::Tiff:
        return "TIFF";
    case PictureType::Tga:
        return "TGA";
    case PictureType::Pcx:
        return "PCX";
    case PictureType::WindowsMetafile:
        return "WMF";
    default:
        return "EMF";
    }
}

// "it would be 114122 by 1520 pixels, and a JPEG picture is at most 65500
// pixels wide": the first limit the size passes.
QString LimitPassed(const QSize& size, const SImageLimit& limit, int type)
{
    const QString name = QString::fromLatin1(PictureTypeName(type));
    QString rule;
    // Width is tested first, then height, and the last branch takes the total for granted. Call
    // this only with a size the limit does not hold.
    if (size.width() > limit.maxWidth)
        rule = QStringLiteral("a %1 picture is at most %2 pixels wide").arg(name).arg(limit.maxWidth);
    else if (size.height() > limit.maxHeight)
        rule = QStringLiteral("a %1 picture is at most %2 pixels high").arg(name).arg(limit.maxHeight);
    else
        rule = QStringLiteral("a picture is at most %1 pixels in all").arg(limit.maxPixels);
    return QStringLiteral("it would be %1 by %2 pixels, and %3")
        .arg(size.width())
        .arg(size.height())
        .arg(rule);
}

} // namespace

SPictureFit FitPicture(const CLumTreeCtrl& chart, int type, int colourMode, int scale)
{
    // The recorded metafile keeps the drawing, not pixels: any scale fits.
    if (type == PictureType::Metafile)
        return {scale, {}};
    const SImageLimit limit =
        ImageLimitOf(type == PictureType::WindowsMetafile ? ImgCode::Wmf : PictureFileCode(type, colourMode));
    const QSize asked = PictureSizeAt(chart, type, scale);
    // An empty size is let through as it is, which also keeps the divisions below from a zero
    // width or height.
    if (asked.isEmpty() || limit.Holds(asked.width(), asked.height()))
        return {scale, {}};
    // Scale 0 means that nothing fits yet. The reason describes the size at the scale asked and is
    // kept when a smaller scale is found, since it tells the user why the picture shrank.
    SPictureFit fit{0, LimitPassed(asked, limit, type)};
    // The size grows with the scale, the padding aside: the scale in
    // proportion is the most that can fit, and the first that does is
    // found stepping down from there.
    const double ratio =
        std::min({double(limit.maxWidth) / asked.width(), double(limit.maxHeight) / asked.height(),
                  std::sqrt(double(limit.maxPixels) / (double(asked.width()) * asked.height()))});
    // The total grows with the square of the scale, hence the root: four times too many pixels
    // give a ratio of 0.5. A picture 131000 pixels wide at 100 % under a limit of 65500 also gives
    // 0.5, so the search starts at 50. It never starts above scale - 1, because the scale asked
    // has already failed. The padding does not shrink with the scale, so the first candidate may
    // still be too large and each one is measured.
    for (int s = std::min(scale - 1, static_cast<int>(scale * ratio)); s >= kMinPictureScale; --s) {
        const QSize size = PictureSizeAt(chart, type, s);
        if (limit.Holds(size.width(), size.height())) {
            fit.scale = s;
            return fit;
        }
    }
    // No scale fits, so the reason now gives the size at the smallest one, to match the percentage
    // PictureFailureText names.
    fit.reason = LimitPassed(PictureSizeAt(chart, type, kMinPictureScale), limit, type);
    return fit;
}

SPictureSaved SavePicture(const CLumTreeCtrl& chart, const SPictureOptions& options)
{
    CWaitCursor wait;
    SPictureSaved saved;
    saved.fit = FitPicture(chart, options.type, options.colourMode, options.scale);
    // Refused before anything is rendered, so no bitmap is made for a chart that cannot be saved.
    // The fit carries the reason to the message.
    if (saved.fit.scale == 0) {
        saved.error = ImgErr::TooLarge;
        return saved;
    }
    // From here on the fitted scale counts, not options.scale; margins and drawing must both use
    // it.
    const int scale = saved.fit.scale;
    // Black and white is settled while drawing. Grayscale is drawn in colour here and becomes grey
    // through the file code.
    const int mode = options.colourMode == PictureColour::BlackAndWhite ? LTDM::MONOCHROME : LTDM::COLOR;
    // The chart control writes metafiles itself, without the padding settings or the image writer.
    // It reports only success or failure, so every failure becomes CannotOpen and
    // PictureFailureText looks at the folder and file for the cause.
    if (IsMetafile(options.type)) {
        const bool written =
            chart.ExportMetafile(options.path, QStringLiteral("VOK Chart"), scale,
                                 options.transparent ? LT_COLOR_NONE : chart.GetChartBackground(), mode,
                                 nullptr, options.type == PictureType::WindowsMetafile);
        saved.error = written ? ImgErr::None : ImgErr::CannotOpen;
        return saved;
    }
    // For raster types the wish counts only with PNG; a JPEG saved with the box still checked gets
    // the chart's own background.
    const bool transparent = options.transparent && options.type == PictureType::Png;
    const LumTreeRect margins = PaddingInChartUnits(ReadPicturePadding(), chart.GetUnits(), scale);
    // A transparent picture is drawn on nothing, so that the writer can tell
    // the background from every drawn pixel, white ones too.
    const QImage bitmap =
        chart.DrawToDC(margins, scale, mode, transparent ? LT_COLOR_NONE : chart.GetChartBackground(), 0);
    if (bitmap.isNull()) {
        // The chart control draws nothing larger than a picture may be.
        saved.error = ImgErr::TooLarge;
        return saved;
    }
    // The returned bool is not needed, as saved.error receives the same outcome.
    WritePictureBitmap(bitmap, options.path, options.type, options.colourMode, transparent, &saved.error);
    return saved;
}

QString PictureScaledText(const SPictureSaved& saved, int scale)
{
    // A failed save gives no text here, because PictureFailureText speaks for it.
    if (saved.error != ImgErr::None || saved.fit.scale == scale)
        return {};
    return QStringLiteral("The chart at %1 % is too large for its file: %2. It was saved at %3 %.")
        .arg(scale)
        .arg(saved.fit.reason)
        .arg(saved.fit.scale);
}

QString PictureFailureText(const SPictureSaved& saved, const SPictureOptions& options)
{
    const int error = saved.error;
    const QString& path = options.path;
    // TooLarge arises in two ways. With scale 0 no scale fitted and the fit has a reason to show;
    // with any other scale the rendering gave no bitmap, and the next message advises a smaller
    // scale instead.
    if (error == ImgErr::TooLarge && saved.fit.scale == 0)
        return QStringLiteral("The chart is too large for a picture even at %1 %: %2.")
            .arg(kMinPictureScale)
            .arg(saved.fit.reason);
    if (error == ImgErr::TooLarge || error == ImgErr::NoImage || error == ImgErr::LockFailed)
        return QStringLiteral("The chart at %1 % is too large for a picture. Save it at a smaller scale.")
            .arg(saved.fit.scale);
    // The error number alone does not tell why a file could not be made, so the disk is asked now.
    // The missing folder is tested first, since it would also fail the test for writing.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const QString shown = QDir::toNativeSeparators(path);
    if (!folder.isDir())
        return QStringLiteral("The picture could not be saved: the folder '%1' does not exist.")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    // A file that does not exist yet is not writable either, so its own permission is tested only
    // when it exists.
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return QStringLiteral("The picture could not be saved: '%1' may not be written to.").arg(shown);
    if (error == ImgErr::WriteFailed)
        return QStringLiteral("The picture '%1' could not be written whole: the disk may be full.")
            .arg(shown);
    return QStringLiteral("The picture '%1' could not be created.").arg(shown);
}

CSavePictureDialog& SavePictureDialog()
{
    return g_pictureDialog.Get();
}

CSavePictureDialog* SetSavePictureDialog(CSavePictureDialog* dialog)
{
    return g_pictureDialog.Install(dialog);
}

void SaveChartAsPicture(const CLumTreeCtrl& chart, const QString& folder)
{
    // The pending entry is committed before anything is asked or drawn. If the commit is refused,
    // the command ends without showing the dialog.
    if (!EntryField().CommitIfEditing())
        return;
    SPictureOptions options;
    // The path goes in as a folder, which the dialog takes as its starting place, and comes back
    // as the chosen file.
    options.path = folder;
    if (!SavePictureDialog().Run(options))
        return;
    const SPictureSaved saved = SavePicture(chart, options);
    if (saved.error != ImgErr::None) {
        AfxMessageBox(PictureFailureText(saved, options), MB::OK | MB::ICONWARNING);
        return;
    }
    UiServices().SetStatusText(
        QStringLiteral("Saved the picture %1").arg(QDir::toNativeSeparators(options.path)));
    // A picture smaller than asked is said, not left to be found.
    const QString scaled = PictureScaledText(saved, options.scale);
    if (!scaled.isEmpty())
        AfxMessageBox(scaled, MB::OK | MB::ICONINFORMATION);
}

int SavePictureFileSafely(const QString& path, const QByteArray& bytes)
{
    CFileError error;
    if (SaveFileBytes(path, bytes, error))
        return ImgErr::None;
    // These causes mean the file could not be made at that place. Any other becomes WriteFailed,
    // which PictureFailureText explains as a disk that may be full, so a new cause must be sorted
    // with that message in mind.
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
