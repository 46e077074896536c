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

// The image file code of a raster type in a colour mode; 0 for the metafile.
int PictureFileCode(int type, int colourMode);

// The program's safe save (platform/PathFile SaveFileBytes) as the
// picture writer's saver: an ImgErr number, CannotOpen when the file could
// not be made there. Installed with SetImageFileSaver at start.
int SavePictureFileSafely(const QString& path, const QByteArray& bytes);

// Saves the chart as a picture file; false when rendering or writing
// failed (the caller reports it).
bool SavePicture(const CLumTreeCtrl& chart, const QString& path, int type, int colourMode, int scale,
                 bool transparent);
// Writes a rendered chart by picture type and colour mode; a transparent
// PNG keeps every drawn pixel opaque and makes the background holes.
bool WritePictureBitmap(const QImage& bitmap, const QString& path, int type, int colourMode,
                        bool transparent);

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
void SetSavePictureDialog(CSavePictureDialog* dialog);

// The command of both chart views: commits a pending entry, asks with the
// dialog (starting in `folder`), saves, and shows string 137 on failure.
void SaveChartAsPicture(const CLumTreeCtrl& chart, const QString& folder);
