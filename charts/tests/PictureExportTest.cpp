#include "charts/tests/ChartViewTestSupport.h"
#include "charts/tests/PictureDialogAnswer.h"

#include "charts/export/PictureExport.h"
#include "charts/export/SavePictureDialog.h"
#include "charts/lumtreeview/ChartCommands.h"
#include "imaging/ImageFileWriter.h"
#include "imaging/tests/EmfReader.h"
#include "imaging/tests/ImagingTestSupport.h"
#include "platform/InstalledService.h"
#include "platform/Profile.h"
#include "samples/SampleCharts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

class PictureExportTest : public ChartViewTest
{
protected:
    PictureExportTest()
    {
        BuildSampleProject(document.GetProject());
        SetSampleViews(document.GetViewList());
        view = OpenView();
    }

    // Saves through the view's command as the user would.
    void SaveAs(const QString& name, int type, int colour = PictureColour::Automatic,
                bool transparent = false, int scale = 100)
    {
        dialog.answer = SPictureOptions{Path(name), type, colour, scale, transparent};
        ASSERT_TRUE(view->OnCmdMsg(ChartCmd::SaveAsPicture));
    }

    CAnsweringPictureDialog dialog;
    std::unique_ptr<CProjectVOKView> view;
};

TEST_F(PictureExportTest, EachTypeAndColourModeWritesItsKindOfFile)
{
    struct Case
    {
        const char* file;
        int type, colour;
        QByteArray signature;
        QImage::Format format; // as Qt reads it back
    };
    const Case cases[] = {
        {"c.jpg", PictureType::Jpeg, PictureColour::Automatic, "\xFF\xD8\xFF", QImage::Format_RGB32},
        {"g.jpg", PictureType::Jpeg, PictureColour::Grayscale, "\xFF\xD8\xFF", QImage::Format_Grayscale8},
        {"c.png", PictureType::Png, PictureColour::Automatic, "\x89PNG", QImage::Format_Indexed8},
        {"g.png", PictureType::Png, PictureColour::Grayscale, "\x89PNG", QImage::Format_Grayscale8},
        {"bw.png", PictureType::Png, PictureColour::BlackAndWhite, "\x89PNG", QImage::Format_Indexed8},
        {"c.bmp", PictureType::Bitmap, PictureColour::Automatic, "BM", QImage::Format_Indexed8},
        {"g.bmp", PictureType::Bitmap, PictureColour::Grayscale, "BM", QImage::Format_Indexed8},
        {"c.tif", PictureType::Tiff, PictureColour::Automatic, "II*", QImage::Format_Invalid},
        {"c.tga", PictureType::Tga, PictureColour::Automatic, QByteArrayLiteral("\0\1\1"),
         QImage::Format_Invalid},
        {"c.pcx", PictureType::Pcx, PictureColour::Grayscale, "\x0A\x05\x01", QImage::Format_Invalid},
        {"c.emf", PictureType::Metafile, PictureColour::Automatic, QByteArrayLiteral("\x01\0\0\0"),
         QImage::Format_Invalid},
        {"c.wmf", PictureType::WindowsMetafile, PictureColour::Automatic, "\xD7\xCD\xC6\x9A",
         QImage::Format_Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SaveAs(QString::fromLatin1(c.file), c.type, c.colour);
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        ASSERT_FALSE(ui.statusTexts.empty());
        EXPECT_EQ(ui.statusTexts.back(),
                  QStringLiteral("Saved the picture %1")
                      .arg(QDir::toNativeSeparators(Path(QString::fromLatin1(c.file)))));
        const QByteArray bytes = ReadAll(Path(QString::fromLatin1(c.file)));
        EXPECT_TRUE(bytes.startsWith(c.signature));
        if (c.format != QImage::Format_Invalid) {
            EXPECT_EQ(QImage(Path(QString::fromLatin1(c.file))).format(), c.format);
        }
    }
    // The black-and-white picture has two colours only.
    EXPECT_LE(QImage(Path(QStringLiteral("bw.png"))).colorCount(), 2);
    // The metafile keeps its description.
    EXPECT_TRUE(
        ReadAll(Path(QStringLiteral("c.emf"))).contains(QByteArray("V\0O\0K\0 \0C\0h\0a\0r\0t\0", 18)));
    EXPECT_EQ(dialog.startFolder, QDir::homePath()); // a document never saved: the home folder
}

TEST_F(PictureExportTest, TransparencyOnlyForPngAndOnlyTheBackground)
{
    SaveAs(QStringLiteral("plain.jpg"), PictureType::Jpeg);
    SaveAs(QStringLiteral("clear.jpg"), PictureType::Jpeg, PictureColour::Automatic, true);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("plain.jpg"))), ReadAll(Path(QStringLiteral("clear.jpg"))));
    SaveAs(QStringLiteral("plain.tif"), PictureType::Tiff);
    SaveAs(QStringLiteral("clear.tif"), PictureType::Tiff, PictureColour::Automatic, true);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("plain.tif"))), ReadAll(Path(QStringLiteral("clear.tif"))));

    SaveAs(QStringLiteral("clear.png"), PictureType::Png, PictureColour::Automatic, true);
    const QImage back = QImage(Path(QStringLiteral("clear.png"))).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0); // the padding is background
    // Text and frames are black and stay; nothing is half transparent.
    int black = 0, holes = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const QRgb p = back.pixel(x, y);
            ASSERT_TRUE(qAlpha(p) == 0 || qAlpha(p) == 255);
            black += p == qRgba(0, 0, 0, 255);
            holes += qAlpha(p) == 0;
        }
    EXPECT_GT(black, 0);
    EXPECT_GT(holes, 0);
    EXPECT_LT(holes, back.width() * back.height());
}

TEST_F(PictureExportTest, QuantiserOnTheAntialiasedSampleChart)
{
    // At 150 % the text and lines are smoothed into many more than 256 colours.
    const QImage drawn = view->Chart().DrawToDC({10, 10, 10, 10}, 150, LTDM::COLOR, 0xFFFFFF, 0);
    CImageFileWriter writer;
    ASSERT_EQ(writer.LoadFromImage(drawn), ImgErr::None);
    const SIndexedImage q = QuantiseRgb(writer.Rgb(), writer.Width(), writer.Height());
    ASSERT_EQ(q.palette.size(), 256u);
    int visible = 0;
    for (std::size_t i = 0; i < q.pixels.size(); ++i) {
        const QRgb c = q.palette[q.pixels[i]];
        const int error =
            std::max({std::abs(qRed(c) - writer.Rgb()[i * 3]), std::abs(qGreen(c) - writer.Rgb()[i * 3 + 1]),
                      std::abs(qBlue(c) - writer.Rgb()[i * 3 + 2])});
        visible += error > 24;
    }
    EXPECT_LT(visible, static_cast<int>(q.pixels.size() / 1000)); // under a pixel in a thousand
}

// The padding counts the picture's pixels, ten a side when the settings
// say nothing: a visible margin of background round the chart.
TEST_F(PictureExportTest, PaddingComesFromTheSettingsTenPixelsWhenAbsent)
{
    const QImage bare = view->Chart().DrawToDC({}, 100, LTDM::COLOR, 0xFFFFFF, 0);
    SaveAs(QStringLiteral("ten.png"), PictureType::Png);
    const QImage ten(Path(QStringLiteral("ten.png")));
    EXPECT_NEAR(ten.width() - bare.width(), 20, 1);
    EXPECT_NEAR(ten.height() - bare.height(), 20, 1);
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SaveImagePadLeft"), 40);
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SaveImagePadTop"), 0);
    SaveAs(QStringLiteral("wide.png"), PictureType::Png);
    const QImage wide(Path(QStringLiteral("wide.png")));
    EXPECT_NEAR(wide.width() - bare.width(), 50, 1);
    EXPECT_NEAR(wide.height() - bare.height(), 10, 1);
    // The chart's ink moves right by the left padding.
    const auto firstInkedColumn = [](const QImage& image) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int x = 0; x < rgb.width(); ++x)
            for (int y = 0; y < rgb.height(); ++y)
                if (rgb.pixel(x, y) != qRgb(255, 255, 255))
                    return x;
        return -1;
    };
    EXPECT_NEAR(firstInkedColumn(wide) - firstInkedColumn(bare), 40, 1);
}

TEST_F(PictureExportTest, FailuresShowTheMessageAndCancelDoesNothing)
{
    SaveAs(QStringLiteral("no/such/folder/chart.png"), PictureType::Png);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(),
              QStringLiteral("The picture could not be saved: the folder '%1' does not exist.")
                  .arg(QDir::toNativeSeparators(Path(QStringLiteral("no/such/folder")))));
    dialog.answer.reset();
    EXPECT_TRUE(view->OnCmdMsg(ChartCmd::SaveAsPicture));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).filter(QStringLiteral(".png")).isEmpty());
}

// A picture larger than its file can hold is saved at the largest scale
// that fits, and the user is told the scale and the limit; one too large
// even at the smallest scale is refused with the limit, and no file made.
TEST_F(PictureExportTest, APictureBeyondItsFilesLimitIsScaledToFitOrRefusedWithTheLimit)
{
    // The sample's overview puts 10,000 boxes in one row: too wide for a
    // JPEG picture even at 5 %.
    BuildGeneratedProject(document.GetProject(), 10000);
    Send(0);
    ASSERT_GT(view->Chart().PictureSize({}, kMinPictureScale).width(), kMaxJpegSide);
    ui.messages.clear();
    SaveAs(QStringLiteral("never.jpg"), PictureType::Jpeg);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.LastMessage().startsWith(
        QStringLiteral("The chart is too large for a picture even at 5 %: it would be ")))
        << ui.LastMessage().toStdString();
    EXPECT_TRUE(
        ui.LastMessage().endsWith(QStringLiteral(", and a JPEG picture is at most 65500 pixels wide.")))
        << ui.LastMessage().toStdString();
    EXPECT_EQ(ui.messages.back().type & MB::ICONMASK, MB::ICONWARNING);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("never.jpg"))));

    // Each summary's tasks listed below it: about 114,000 pixels wide at 100 %.
    SetGeneratedViews(document.GetViewList());
    view = OpenView();
    const QSize full = view->Chart().PictureSize({}, 100);
    ASSERT_GT(full.width(), kMaxJpegSide);
    struct Case
    {
        const char* file;
        int type;
        int maxSide;
        const char* rule;
    };
    const Case cases[] = {
        {"wide.jpg", PictureType::Jpeg, kMaxJpegSide, "a JPEG picture is at most 65500 pixels wide"},
        {"wide.pcx", PictureType::Pcx, kMaxPcxWidth, "a PCX picture is at most 65534 pixels wide"},
        {"wide.wmf", PictureType::WindowsMetafile, kMaxWmfSide, "a WMF picture is at most 32767 pixels wide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ui.messages.clear();
        SaveAs(QString::fromLatin1(c.file), c.type);
        const SPictureFit fit = FitPicture(view->Chart(), c.type, PictureColour::Automatic, 100);
        ASSERT_GE(fit.scale, kMinPictureScale) << fit.reason.toStdString();
        ASSERT_LT(fit.scale, 100);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.LastMessage().startsWith(
            QStringLiteral("The chart at 100 % is too large for its file: it would be ")))
            << ui.LastMessage().toStdString();
        EXPECT_TRUE(ui.LastMessage().endsWith(QStringLiteral(", and %1. It was saved at %2 %.")
                                                  .arg(QString::fromLatin1(c.rule))
                                                  .arg(fit.scale)))
            << ui.LastMessage().toStdString();
        EXPECT_EQ(ui.messages.back().type & MB::ICONMASK, MB::ICONINFORMATION);
        // The largest scale that fits: one more would not.
        const SPictureFit oneMore =
            FitPicture(view->Chart(), c.type, PictureColour::Automatic, fit.scale + 1);
        EXPECT_EQ(oneMore.scale, fit.scale);
        const QByteArray bytes = ReadAll(Path(QString::fromLatin1(c.file)));
        ASSERT_FALSE(bytes.isEmpty());
        if (c.type == PictureType::Jpeg) {
            // The whole chart, smaller: the same shape, within the side limit.
            const QImage written(Path(QString::fromLatin1(c.file)));
            ASSERT_FALSE(written.isNull());
            EXPECT_LE(written.width(), c.maxSide);
            EXPECT_GT(written.width(), c.maxSide * 9 / 10);
            EXPECT_NEAR(double(written.height()) / written.width(), double(full.height()) / full.width(),
                        0.01);
        }
    }

    // PNG records any side; what binds is the pixels in all, and a padding
    // no scale takes away passes them: refused, with the limit, no file.
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SaveImagePadLeft"), 70000);
    WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SaveImagePadTop"), 70000);
    ui.messages.clear();
    SaveAs(QStringLiteral("never.png"), PictureType::Png);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(
        ui.LastMessage().endsWith(QStringLiteral(", and a picture is at most 134217728 pixels in all.")))
        << ui.LastMessage().toStdString();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("never.png"))));
    // A recorded metafile keeps the drawing, not pixels: saved as asked.
    ui.messages.clear();
    SaveAs(QStringLiteral("whole.emf"), PictureType::Metafile);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("whole.emf"))));
}

// The long chart of 10,000 tasks, each summary's tasks listed below it,
// saved as a 256-colour PNG of over forty million pixels: white wherever the
// chart is white, its lines and texts where the chart draws them.
TEST_F(PictureExportTest, ALongChartsPngKeepsTheChartsColours)
{
    BuildGeneratedProject(document.GetProject(), 10000);
    SetGeneratedViews(document.GetViewList());
    view = OpenView();
    const QSize atFull = view->Chart().PictureSize({}, 100);
    const int scale = int(std::ceil(100 * std::sqrt(41e6 / (double(atFull.width()) * atFull.height()))));
    ASSERT_LE(scale, kMaxPictureScale);
    // No padding, so that the saved picture is the chart as drawn below.
    for (const char* side :
         {"SaveImagePadTop", "SaveImagePadLeft", "SaveImagePadBottom", "SaveImagePadRight"})
        WriteProfileInt(QStringLiteral("Options"), QString::fromLatin1(side), 0);
    SaveAs(QStringLiteral("long.png"), PictureType::Png, PictureColour::Automatic, false, scale);
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    QImageReader reader(Path(QStringLiteral("long.png")));
    reader.setAllocationLimit(0);
    const QImage saved = reader.read();
    ASSERT_EQ(saved.format(), QImage::Format_Indexed8) << reader.errorString().toStdString();
    ASSERT_GE(qint64(saved.width()) * saved.height(), qint64(40'000'000));
    const QImage drawn = view->Chart().DrawToDC({}, scale, LTDM::COLOR, 0xFFFFFF, 0);
    ASSERT_EQ(drawn.size(), saved.size());
    // Dark: lines and texts. Sorted out once for the palette's entries.
    auto dark = [](QRgb p) { return qRed(p) < 96 && qGreen(p) < 96 && qBlue(p) < 96; };
    const QList<QRgb> palette = saved.colorTable();
    std::array<bool, 256> savedWhite{}, savedDarkEntry{};
    for (qsizetype i = 0; i < palette.size() && i < 256; ++i) {
        savedWhite[std::size_t(i)] = (palette[i] & 0xFFFFFF) == 0xFFFFFF;
        savedDarkEntry[std::size_t(i)] = dark(palette[i]);
    }
    qint64 white = 0, groundLost = 0, drawnDark = 0, savedDark = 0;
    for (int y = 0; y < saved.height(); ++y) {
        const uchar* line = saved.constScanLine(y);
        // Drawn on an opaque white ground: every pixel is opaque.
        const QRgb* drawnLine = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < saved.width(); ++x) {
            const QRgb d = drawnLine[x];
            const bool drawnWhite = (d & 0xFFFFFF) == 0xFFFFFF;
            white += drawnWhite;
            groundLost += drawnWhite && !savedWhite[line[x]];
            drawnDark += (d & 0xFF0000) < 0x600000 && (d & 0xFF00) < 0x6000 && (d & 0xFF) < 0x60;
            savedDark += savedDarkEntry[line[x]];
        }
    }
    const qint64 pixels = qint64(saved.width()) * saved.height();
    ASSERT_GT(white, pixels / 2); // a chart mostly of white ground
    ASSERT_GT(drawnDark, pixels / 1000);
    // White wherever the chart is white; its lines and texts as dark and
    // as many, not smeared into the ground.
    EXPECT_EQ(groundLost, 0);
    EXPECT_NEAR(double(savedDark), double(drawnDark), drawnDark * 0.02);
}

TEST_F(PictureExportTest, DialogTakesItsAnswersAndRefusesBadOnes)
{
    CSavePictureForm form;
    form.Load(SPictureOptions{folder.path(), PictureType::Png, PictureColour::Grayscale, 50, true});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Save Picture"));
    EXPECT_EQ(form.ColourCombo()->currentText(), QStringLiteral("Grayscale"));
    EXPECT_TRUE(form.TransparentCheck()->isEnabled());
    form.TypeCombo()->setCurrentIndex(0); // JPEG: no transparency
    EXPECT_FALSE(form.TransparentCheck()->isEnabled());
    SPictureOptions options;
    EXPECT_FALSE(form.Store(options)); // no file name yet
    EXPECT_EQ(ui.messages.size(), 1u);
    form.FileEdit()->setText(QStringLiteral("chart"));
    form.ScaleSpin()->setValue(500); // the spin keeps it within 5 and 200
    ASSERT_TRUE(form.Store(options));
    EXPECT_EQ(options.path, Path(QStringLiteral("chart.jpg")));
    EXPECT_EQ(options.type, PictureType::Jpeg);
    EXPECT_EQ(options.scale, 200);
    form.resize(form.sizeHint());
    const QImage shot = form.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
        shot.save(
            QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS")).filePath(QStringLiteral("save-picture.png")));
}

TEST(PictureFilterOfName, TheExtensionNamesTheType)
{
    const struct
    {
        const char* name;
        int type; // -1: no type of the list
    } cases[] = {
        {"chart.png", PictureType::Png},
        {"/home/me/Chart.PNG", PictureType::Png},
        {"chart.jpg", PictureType::Jpeg},
        {"chart.jpeg", PictureType::Jpeg},
        {"chart.tiff", PictureType::Tiff},
        {"chart.bmp", PictureType::Bitmap},
        {"chart.wmf", PictureType::WindowsMetafile},
        {"chart", -1},
        {"chart.gif", -1},
        {"chart.png.bak", -1},
        {"", -1},
    };
    int count = 0;
    const SPictureFilter* filters = PictureFilters(count);
    for (const auto& c : cases) {
        const int index = PictureFilterOfName(QString::fromLatin1(c.name));
        EXPECT_EQ(index < 0 ? -1 : filters[index].type, c.type) << c.name;
    }
}

TEST_F(PictureExportTest, MetafileRecordsTheSampleChartAsItDraws)
{
    SaveAs(QStringLiteral("chart.emf"), PictureType::Metafile);
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
    const QByteArray bytes = ReadAll(Path(QStringLiteral("chart.emf")));
    const SEmfReadBack emf = ReadEmf(bytes);
    ASSERT_TRUE(emf.error.isEmpty()) << emf.error.toStdString();
    EXPECT_EQ(emf.Count(81), 0); // drawing records, no bitmap of the chart
    for (const char* name : {"Office Move", "Planning", "Choose the new office", "Office open"})
        EXPECT_TRUE(emf.texts.contains(QString::fromLatin1(name))) << name;
    // Played back, the records give the picture the chart draws into a
    // bitmap: the same boxes, lines, fills and texts in the same places.
    const LumTreeRect margins{20, 20, 20, 20};
    const QImage drawn =
        view->Chart().DrawToDC(margins, 100, LTDM::COLOR, 0xFFFFFF, 0).convertToFormat(QImage::Format_RGB32);
    const QImage played = PlayEmf(bytes, drawn.size());
    ASSERT_FALSE(played.isNull());
    // Compared coarsely, as text is smoothed a little differently.
    const QSize coarse = drawn.size() / 4;
    const QImage a = drawn.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = played.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int differing = 0, inked = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            inked += p != qRgb(255, 255, 255) ? 1 : 0;
            differing += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                     std::abs(qBlue(p) - qBlue(q)) >
                                 120
                             ? 1
                             : 0;
        }
    EXPECT_GT(inked, a.width() * a.height() / 10);
    EXPECT_LT(differing, inked / 50);
}

} // namespace

namespace {

// The program's safe save as the picture writer's saver: a picture file is
// written whole, and a place it cannot be made says so as the writer's error.
TEST(PictureSafeSave, WritesWholeAndMapsWhereItCannot)
{
    QTemporaryDir folder;
    const CServiceScope safeSave(SetImageFileSaver, &SavePictureFileSafely);
    CImageFileWriter writer;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_EQ(writer.LoadFromImage(picture), ImgErr::None);
    const QString path = folder.filePath(QStringLiteral("chart.png"));
    EXPECT_EQ(writer.WriteToFile(path, ImgCode::PngColour), ImgErr::None);
    EXPECT_FALSE(QImage(path).isNull());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("chart.png")});
    EXPECT_EQ(writer.WriteToFile(folder.filePath(QStringLiteral("missing/chart.png")), ImgCode::PngColour),
              ImgErr::CannotOpen);
}

} // namespace
