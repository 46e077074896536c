/*
 * Paints with QPainter on a CEmfPaintDevice, then parses the resulting bytes with ReadEmf and
 * compares what was recorded with what was drawn. DrawScene gives three of the tests the same
 * scene, varied by a black-and-white flag and a transform for its text; the other two draw their
 * own shapes to try handle reuse, wide coordinates, saving and the size limit. A painter is ended
 * before its device's bytes are taken, because the record stream is complete only then.
 */
#include "imaging/EmfPaintDevice.h"
#include "imaging/ImageFileWriter.h"
#include "imaging/tests/EmfReader.h"

#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Record types looked for.
constexpr std::uint32_t kEmfPolygon = 3, kEmfPolyline = 4, kEmfMapMode = 17, kEmfMoveTo = 27,
                        kEmfEllipse = 42, kEmfRectangle = 43, kEmfLineTo = 54, kEmfStretch = 81,
                        kEmfText = 84, kEmfPolygon16 = 86, kEmfPolyPolygon16 = 91, kEmfClip = 30;

// Red goes in the lowest byte to match the order in SEmfReadBack::colours: (255, 255, 204) gives
// 0x00CCFFFF. Each argument must lie in 0 to 255, or it spills into its neighbour.
constexpr std::uint32_t ColorRefOf(int r, int g, int b)
{
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}

// A chart-like drawing in twips: a framed, filled box with its text, a
// connector, a rounded box, an arrow head, a marker and a small picture.
QByteArray DrawScene(bool blackAndWhite, QTransform textTransform = {})
{
    // At 1440 units an inch the window is 6 x 3 inches, and 576 pixels across make 96 an inch, so
    // 15 units fall on one pixel.
    CEmfPaintDevice emf(QRect(-200, -100, 8640, 4320), QSize(576, 288), 1440);
    emf.SetDescription(QStringLiteral("Tessival\nScene"));
    emf.SetBlackAndWhite(blackAndWhite);
    QPainter painter(&emf);
    painter.fillRect(QRect(0, 0, 8640, 4320), Qt::white);
    painter.setPen(QPen(QColor(200, 0, 0), 20));
    painter.setBrush(QColor(255, 255, 204));
    painter.drawRect(400, 400, 2000, 800);
    painter.setFont([] {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(200); // 10 points in twips
        font.setBold(true);
        return font;
    }());
    painter.setPen(QColor(0, 0, 160));
    painter.save();
    // Passing true combines this with the transform already set. The save and restore around it
    // keep the shapes drawn later free of the text's turn or scale.
    painter.setTransform(textTransform, true);
    painter.drawText(QPoint(500, 800), QStringLiteral("Design review"));
    painter.restore();
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(1400, 1200, 1400, 2000);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(400, 2000, 2000, 800), 100, 100);
    painter.setBrush(QColor(204, 236, 255));
    painter.drawPath(rounded);
    const QPointF arrow[] = {{1400, 2000}, {1340, 1880}, {1460, 1880}};
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow, 3);
    painter.setBrush(QColor(0, 128, 0));
    painter.drawEllipse(QRect(3000, 400, 300, 300));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    // The clip matches the picture's target and is set last, so it cuts none of the shapes before
    // it.
    painter.setClipRect(QRect(3000, 1000, 800, 800));
    painter.drawImage(QRect(3000, 1000, 800, 800), picture);
    painter.end();
    return emf.Bytes();
}

TEST(EmfPaintDevice, RecordsTheDrawingAsVectorRecords)
{
    const SEmfReadBack emf = ReadEmf(DrawScene(false));
    ASSERT_TRUE(emf.error.isEmpty()) << emf.error.toStdString();
    // The header: the picture's pixels, the window's size in hundredths of a millimetre.
    EXPECT_EQ(emf.bounds, QRect(QPoint(0, 0), QPoint(575, 287)));
    // 8640 units are 6 inches, or 15240 hundredths of a millimetre; the rectangle is inclusive, so
    // its far edge is 15239. The height gives 7620 and so 7619.
    EXPECT_EQ(emf.frame, QRect(QPoint(0, 0), QPoint(15239, 7619)));
    // The line break in the description comes back as a null, and two more nulls close it.
    EXPECT_EQ(emf.description,
              QStringLiteral("Tessival") + QChar(0) + QStringLiteral("Scene") + QChar(0) + QChar(0));
    // The window keeps the drawing's own coordinates, isotropically on the pixels.
    EXPECT_EQ(emf.ints.at(kEmfMapMode), 7);
    EXPECT_EQ(emf.windowOrigin, QPoint(-200, -100));
    EXPECT_EQ(emf.windowExtent, QPoint(8640, 4320));
    EXPECT_EQ(emf.viewportExtent, QPoint(576, 288));
    EXPECT_GE(emf.Count(kEmfRectangle), 2); // the background and the box
    EXPECT_EQ(emf.Count(kEmfMoveTo), 1);
    EXPECT_EQ(emf.Count(kEmfLineTo), 1);
    EXPECT_EQ(emf.Count(kEmfEllipse), 1);
    EXPECT_GE(emf.Count(kEmfPolygon16) + emf.Count(kEmfPolyPolygon16), 2); // rounded box and arrow
    EXPECT_EQ(emf.Count(kEmfStretch), 1);
    EXPECT_EQ(emf.Count(kEmfClip), 1);
    EXPECT_EQ(emf.Count(kEmfPolygon) + emf.Count(kEmfPolyline), 0); // every point fits 16 bits
    EXPECT_EQ(emf.Count(kEmfText), 1);
    EXPECT_EQ(emf.texts, QStringList{QStringLiteral("Design review")});
    ASSERT_EQ(emf.fontHeights.size(), 1u);
    // The size stays in window units. A negative height is the metafile convention for character
    // height, as opposed to cell height.
    EXPECT_EQ(emf.fontHeights[0], -200);
    for (std::uint32_t colour : {ColorRefOf(200, 0, 0), ColorRefOf(255, 255, 204), ColorRefOf(0, 0, 160),
                                 ColorRefOf(204, 236, 255), ColorRefOf(0, 128, 0)})
        EXPECT_EQ(emf.colours.count(colour), 1u) << std::hex << colour;
}

TEST(EmfPaintDevice, BlackAndWhiteRecordsOnlyBlackAndWhite)
{
    const SEmfReadBack emf = ReadEmf(DrawScene(true));
    ASSERT_TRUE(emf.error.isEmpty()) << emf.error.toStdString();
    for (std::uint32_t colour : emf.colours)
        EXPECT_TRUE(colour == 0x000000 || colour == 0xFFFFFF) << std::hex << colour;
    // The loop above would also pass on an empty set, so this shows that colours were recorded at
    // all.
    EXPECT_EQ(emf.colours.count(0x000000), 1u);
    EXPECT_EQ(emf.texts, QStringList{QStringLiteral("Design review")});
}

TEST(EmfPaintDevice, TextKeepsItsAngleAndScale)
{
    struct SCase
    {
        const char* name;
        QTransform transform;
        std::int32_t height;
        std::int32_t escapement;
    };
    // Escapement is in tenths of a degree counterclockwise, while a positive Qt rotation turns
    // clockwise on a y-down surface. A turn of 90 is therefore 270 the other way, or 2700, and -90
    // gives 900. Scaling shows in the height instead: 200 doubled is 400.
    const SCase cases[] = {
        {"upright", QTransform(), -200, 0},
        {"turned a quarter clockwise", QTransform().rotate(90), -200, 2700},
        {"turned a quarter back", QTransform().rotate(-90), -200, 900},
        {"doubled", QTransform().scale(2, 2), -400, 0},
    };
    for (const SCase& c : cases) {
        const SEmfReadBack emf = ReadEmf(DrawScene(false, c.transform));
        ASSERT_TRUE(emf.error.isEmpty()) << c.name << ": " << emf.error.toStdString();
        // This must stop the test before element 0 is read below. ReadEmf fills both vectors
        // together, so one size check covers both.
        ASSERT_EQ(emf.fontHeights.size(), 1u) << c.name;
        EXPECT_EQ(emf.fontHeights[0], c.height) << c.name;
        EXPECT_EQ(emf.escapements[0], c.escapement) << c.name;
    }
}

TEST(EmfPaintDevice, ObjectsAreDeletedAndTheirHandlesUsedAgain)
{
    CEmfPaintDevice device(QRect(0, 0, 100000, 1000), QSize(1000, 10), 1440);
    QPainter painter(&device);
    // Pen and brush change on nearly every round, so without reuse the handle count would run to
    // hundreds. The last rectangle ends near x = 4995, well within 16 bits.
    for (int i = 0; i < 500; ++i) {
        painter.setPen(QColor(i % 256, 0, 0));
        painter.setBrush(QColor(0, i % 256, 0));
        painter.drawRect(i * 10, 0, 5, 5);
    }
    // Far out: the points need the 32-bit records.
    painter.drawLine(QPoint(0, 0), QPoint(1, 1));
    const QPoint far[] = {{0, 0}, {90000, 500}, {40000, 900}};
    painter.drawPolygon(far, 3);
    painter.drawPolyline(far, 3);
    painter.end();
    const SEmfReadBack emf = ReadEmf(device.Bytes());
    ASSERT_TRUE(emf.error.isEmpty()) << emf.error.toStdString();
    // ReadEmf has already matched this count to the highest index plus one, so no index above 4
    // was created.
    EXPECT_LE(emf.handlesInHeader, 5u);
    EXPECT_EQ(emf.Count(kEmfPolygon), 1);
    EXPECT_EQ(emf.Count(kEmfPolyline), 1);
}

TEST(EmfPaintDevice, SavingBeforePaintingToABadPathOrPastTheLimitFails)
{
    QTemporaryDir dir;
    CEmfPaintDevice device(QRect(0, 0, 100, 100), QSize(10, 10), 1440);
    EXPECT_EQ(device.Save(dir.filePath(QStringLiteral("empty.emf"))), ImgErr::NoImage);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.emf"))));
    QPainter painter(&device);
    painter.drawLine(0, 0, 50, 50);
    painter.end();
    // A failed save must leave the drawing intact, since the same device is saved to a good path
    // next.
    EXPECT_EQ(device.Save(dir.filePath(QStringLiteral("no/such/folder/a.emf"))), ImgErr::CannotOpen);
    EXPECT_EQ(device.Save(dir.filePath(QStringLiteral("a.emf"))), ImgErr::None);
    EXPECT_TRUE(ReadEmf(ReadAll(dir.filePath(QStringLiteral("a.emf")))).error.isEmpty());

    // A drawing past the limit is refused whole, and leaves no file.
    CEmfPaintDevice big(QRect(0, 0, 100, 100), QSize(10, 10), 1440);
    // A line takes a move and a line record of 16 bytes each, so 1000 lines need about 32000
    // bytes, far past this limit.
    big.SetLimit(4096);
    QPainter many(&big);
    for (int i = 0; i < 1000; ++i)
        many.drawLine(0, i, 50, i);
    many.end();
    EXPECT_TRUE(big.Bytes().isEmpty());
    EXPECT_EQ(big.Save(dir.filePath(QStringLiteral("big.emf"))), ImgErr::TooLarge);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("big.emf"))));
}

} // namespace
