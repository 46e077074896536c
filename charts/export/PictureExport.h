#pragma once

#include "lumtree/LumTreeTypes.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

class CLumTreeCtrl;
class QImage;

// Saving a chart as one picture file ("Save As Picture..."): the chart
// control renders the chart with a padding round it, and the image file
// writer writes it as the file type asks. Both chart views use the one
// entry SaveChartAsPicture with their chart control.

// The picture types passed between the steps.
namespace PictureType {
constexpr int Bitmap = 0, Jpeg = 1, Png = 2, Tiff = 3, Tga = 4, Pcx = 5, Metafile = 6;
// A placeable Windows metafile, for programs that take no enhanced ones.
constexpr int WindowsMetafile = 7;
} // namespace PictureType
// Colour modes of the dialog.
namespace PictureColour {
constexpr int Automatic = 0, Grayscale = 1, BlackAndWhite = 2;
}

struct SPictureOptions
{
    QString path;
    int type = PictureType::Jpeg;
    int colourMode = PictureColour::Automatic;
    int scale = 100; // percent, 5 to 200
    bool transparent = false;
};

// The padding round a rendered chart, in pixels of the picture: "SaveImagePadTop",
// "SaveImagePadLeft", "SaveImagePadBottom" and "SaveImagePadRight" of the
// settings section "Options", 10 each when absent.
struct SPicturePadding
{
    int top = 10, left = 10, bottom = 10, right = 10;
};
SPicturePadding ReadPicturePadding();

// The screen's logical pixels per inch across and down (96 without a
// screen): the resolution pictures are rendered at and record.
QPoint ScreenLogicalDpi();

constexpr int kMinPictureScale = 5, kMaxPictureScale = 200;

// The dialog's file types in order: their filter texts ("JPEG File
// Interchange Format (*.jpg)", ...), extensions and picture types.
struct SPictureFilter
{
    const char* text;
    const char* extension;
    int type;
};
const SPictureFilter* PictureFilters(int& count);
QStringList PictureFilterTexts();
// The index of the filter whose type a file name's extension names ("chart.PNG"
// and "chart.png" the PNG filter's, "chart.jpeg" the JPEG one's); -1 for a
// name with no extension or another one.
int PictureFilterOfName(const QString& name);

// The image file code of a raster type in a colour mode; 0 for the metafile.
int PictureFileCode(int type, int colourMode);

// The program's safe save (platform/PathFile SaveFileBytes) as the
// picture writer's saver: an ImgErr number, CannotOpen when the file could
// not be made there. The program installs it as the image file saver.
int SavePictureFileSafely(const QString& path, const QByteArray& bytes);

// How a chart's picture of one type fits what its file can hold: the
// largest scale from the one asked down to kMinPictureScale at which it
// fits (0 when none does) and, when it does not fit as asked, why (the
// size it would have and the limit it passes, as messages say them).
struct SPictureFit
{
    int scale = 0;
    QString reason;
};
SPictureFit FitPicture(const CLumTreeCtrl& chart, int type, int colourMode, int scale);

// A saved picture: the ImgErr number and the fit it was saved at.
struct SPictureSaved
{
    int error = 0;
    SPictureFit fit;
};
// Saves the chart as a picture file at the scale asked or, when its file
// cannot hold the picture that large, at the largest scale that fits; a
// chart too large even at the smallest scale is refused (ImgErr::TooLarge
// with the fit's reason). The caller reports a failure.
SPictureSaved SavePicture(const CLumTreeCtrl& chart, const SPictureOptions& options);
// Writes a rendered chart by picture type and colour mode; a transparent
// PNG keeps every drawn pixel opaque and makes the background holes. The
// ImgErr number goes to error.
bool WritePictureBitmap(const QImage& bitmap, const QString& path, int type, int colourMode, bool transparent,
                        int* error = nullptr);
// Why a picture was not saved, from its ImgErr number and where it was to
// go: too large even at the smallest scale (with the limit it passes), a
// folder missing or not to be written to, a full disk.
QString PictureFailureText(const SPictureSaved& saved, const SPictureOptions& options);
// What the user is told of a picture saved smaller than asked: the scale
// it was saved at and why; empty when it was saved as asked.
QString PictureScaledText(const SPictureSaved& saved, int scale);

// The "Save Picture" dialog: the file, its type, colour mode, scale and
// transparency. The program's own dialog answers unless tests install theirs.
class CSavePictureDialog
{
public:
    virtual ~CSavePictureDialog() = default;
    // False on Cancel; options hold the starting values and the answers.
    virtual bool Run(SPictureOptions& options) = 0;

protected:
    CSavePictureDialog() = default;
    CSavePictureDialog(const CSavePictureDialog&) = default;
    CSavePictureDialog& operator=(const CSavePictureDialog&) = default;
};
CSavePictureDialog& SavePictureDialog();
[[nodiscard]] CSavePictureDialog* SetSavePictureDialog(CSavePictureDialog* dialog);

// The command of both chart views: commits a pending entry, asks with the
// dialog (starting in `folder`), saves, and shows string 137 on failure.
void SaveChartAsPicture(const CLumTreeCtrl& chart, const QString& folder);
