/*
 * Exercises the control through its public methods on a small five-item chart, checking tree
 * walks, item and chart attributes, page layout, grid sizes, drawing and metafile export. Each
 * test gets a fresh fixture with its own created control, and calls Build when it needs items, so
 * the empty chart can be checked before that. Expected sizes are worked out from the chart
 * rectangle rather than fixed, since they depend on fonts and screen resolution. Chart units are
 * 1440 to the inch throughout.
 */
#include "lumtreectrl/LumTreeCtrl.h"
#include "imaging/tests/EmfReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kInsertMask = 0x9800205; // text, data, box kind, text values, collate

// Build makes root with children a and b, and gives a the children a1 and a2. The item data run
// from 0 to 4 in insertion order, so a test can tell the items apart by number as well as by
// handle.
class LumTreeCtrl : public testing::Test
{
public:
    CLumTreeCtrl ctrl;
    LumTreeHandle root = 0, a = 0, a1 = 0, a2 = 0, b = 0;

    // A constructor cannot use the ASSERT macros, because they return from the function, so a
    // failed creation is recorded and the test body still runs.
    LumTreeCtrl() { EXPECT_TRUE(ctrl.Create()); }

    void Build()
    {
        root = ctrl.InsertItem(kInsertMask, QStringLiteral("Project"), 0);
        a = ctrl.InsertItem(kInsertMask, QStringLiteral("Design"), 1, root);
        a1 = ctrl.InsertItem(kInsertMask, QStringLiteral("Sketch"), 2, a);
        a2 = ctrl.InsertItem(kInsertMask, QStringLiteral("Review"), 3, a);
        b = ctrl.InsertItem(kInsertMask, QStringLiteral("Build"), 4, root);
        // Sizes and positions are brought up to date once, after the last insertion, so the tests
        // that compare rectangles work from a finished layout.
        ctrl.Recalculate(LTRC::POSITIONS | LTRC::SIZES);
    }
};

TEST_F(LumTreeCtrl, TreeWalks)
{
    EXPECT_EQ(ctrl.GetLastItem(), 0u); // empty chart: nothing to walk
    Build();
    std::vector<LumTreeHandle> order;
    // The first call names the root explicitly; after that each handle leads to the next until 0
    // ends the walk.
    for (LumTreeHandle h = ctrl.GetNextItem(LTGN::ROOT, 0); h != 0; h = ctrl.GetNextItem(h))
        order.push_back(h);
    EXPECT_EQ(order, (std::vector<LumTreeHandle>{root, a, a1, a2, b}));
    EXPECT_EQ(ctrl.GetNextItem(b), 0u); // the last item in pre-order
    // The plain walk would go from a to a1; skipping the children goes to the sibling b.
    EXPECT_EQ(ctrl.GetNextItemSkipChildren(a), b);
    // a2 has neither children nor a following sibling, so the walk climbs to a and takes its
    // sibling b.
    EXPECT_EQ(ctrl.GetNextItemSkipChildren(a2), b);
    EXPECT_EQ(ctrl.GetLastItem(), b);
    EXPECT_TRUE(ctrl.IsDescendantOf(a2, root));
    EXPECT_FALSE(ctrl.IsDescendantOf(b, a));
    // An item does not count as its own descendant.
    EXPECT_FALSE(ctrl.IsDescendantOf(root, root));
    EXPECT_TRUE(ctrl.HaveSameParent(a1, a2));
    EXPECT_FALSE(ctrl.HaveSameParent(a1, b));
    EXPECT_FALSE(ctrl.HaveSameParent(root, root)); // no parent
}

TEST_F(LumTreeCtrl, ItemDataTextAndState)
{
    Build();
    EXPECT_EQ(ctrl.GetItemData(root), 0); // the project summary task
    EXPECT_EQ(ctrl.GetItemData(a2), 3);
    // Root's data is 0, so an unknown handle has to answer -1 to be told apart from it.
    EXPECT_EQ(ctrl.GetItemData(0xDEAD), -1);
    EXPECT_EQ(ctrl.GetItemText(a), QStringLiteral("Design"));
    EXPECT_TRUE(ctrl.GetItemText(0xDEAD).isEmpty());
    // The tab is kept as part of the text, and the 1 that follows is read back below as the first
    // text value.
    EXPECT_TRUE(ctrl.SetItemTextEx(a, QStringLiteral("Design\t5d"), 1, 0));
    EXPECT_EQ(ctrl.GetItemText(a), QStringLiteral("Design\t5d"));
    LumTreeItem values;
    values.item = a;
    values.mask = LTIF::TEXTVALUE1 | LTIF::TEXTVALUE2;
    ASSERT_TRUE(ctrl.GetItem(values));
    EXPECT_EQ(values.textValue1, 1);
    EXPECT_TRUE(ctrl.IsItemExpanded(a));
    // Expanded, marked and selected are checked together after all three changes, which shows that
    // setting one does not undo another.
    ctrl.CollapseBranch(a);
    ctrl.MarkItem(a);
    ctrl.SelectItem(a, true);
    EXPECT_FALSE(ctrl.IsItemExpanded(a));
    EXPECT_TRUE(ctrl.IsItemMarked(a));
    EXPECT_TRUE(ctrl.IsItemSelected(a));
    // An ordinary item reads as 0 here; the chart grid item in the next test reads as 2.
    EXPECT_EQ(ctrl.GetItemAttr512(a), 0);
}

TEST_F(LumTreeCtrl, OneOperationPerMask)
{
    Build();
    // Each row pairs a mask with the member it selects, so one loop can write and read back every
    // attribute. A mask wired to the wrong field shows up as a mismatch in the row concerned. The
    // -30 also proves that negative values survive.
    const struct
    {
        std::uint32_t mask;
        std::int32_t LumTreeItem::*field;
        int value;
    } attrs[] = {
        {LTIF::SUMMARYALIGN, &LumTreeItem::summaryAlign, 2},
        {LTIF::ALIGNMODE, &LumTreeItem::alignMode, 6},
        {LTIF::STEM, &LumTreeItem::stem, -30},
        {LTIF::DROP, &LumTreeItem::drop, 200},
        {LTIF::SIBLINGOFFSET, &LumTreeItem::siblingOffset, 40},
        {LTIF::LEVELOFFSET, &LumTreeItem::levelOffset, 70},
        {LTIF::CONNECTORALIGN, &LumTreeItem::connectorAlign, 1},
        {LTIF::BOXKIND, &LumTreeItem::boxKind, 1},
    };
    for (const auto& attr : attrs) {
        ASSERT_TRUE(ctrl.SetItemAttr(b, attr.mask, attr.value));
        // A fresh record for each pass keeps a value left by the previous attribute from hiding a
        // failed read.
        LumTreeItem got;
        got.item = b;
        got.mask = attr.mask;
        ctrl.GetItem(got);
        EXPECT_EQ(got.*attr.field, attr.value);
    }
    EXPECT_FALSE(ctrl.SetItemAttr(b, LTIF::TEXT, 1)); // not an integer field
    // The first value lands in the height group and the second in the width group; they differ so
    // that a swap would be noticed.
    EXPECT_TRUE(ctrl.SetItemCustom(b, -2, 5));
    LumTreeItem custom;
    custom.item = b;
    custom.mask = LTIF::HEIGHTGROUP | LTIF::WIDTHGROUP;
    ctrl.GetItem(custom);
    EXPECT_EQ(custom.heightGroup, -2);
    EXPECT_EQ(custom.widthGroup, 5);

    EXPECT_TRUE(ctrl.SetChartFlag(true));
    EXPECT_TRUE(ctrl.GetChartFlag());
    EXPECT_TRUE(ctrl.SetChartSpacing(144, 360));
    int h = 0, v = 0;
    ctrl.GetChartSpacing(h, v);
    EXPECT_EQ(h, 144);
    EXPECT_EQ(v, 360);
    // Colours hold red in the low byte, so 0x00FFFF is yellow: red 0xFF, green 0xFF, blue 0.
    EXPECT_TRUE(ctrl.SetChartAttr(0x00FFFF));
    EXPECT_EQ(ctrl.GetChartBackground(), 0x00FFFF);
    EXPECT_TRUE(ctrl.SetPageDisplay(true));
    EXPECT_TRUE(ctrl.GetPageDisplay());
    EXPECT_TRUE(ctrl.SetChartValue(3));
    EXPECT_EQ(ctrl.GetChartValue(), 3);

    EXPECT_TRUE(
        ctrl.SetGridItem(QStringLiteral("Group\tBand"), 2, LT_COLOR_NONE, LTGM::PLAIN | LTGM::LOCKED));
    // The chart grid is not reached by the ordinary walk from the root here; it is asked for by
    // its own code, with no starting item.
    LumTreeHandle grid = ctrl.GetNextItem(LTGN::CHARTGRID, 0);
    EXPECT_EQ(ctrl.GetItemText(grid), QStringLiteral("Group\tBand"));
    EXPECT_EQ(ctrl.GetItemAttr512(grid), 2);
    LumTreeBoxFormat fill;
    fill.mask = LTBF::FILL;
    ctrl.GetItemFormat(grid, fill);
    EXPECT_EQ(fill.fill, LT_COLOR_NONE);

    LumTreeEdgeFormat edge;
    edge.mask = LTEF::FILL;
    edge.fill = 0x0000FF;
    EXPECT_TRUE(ctrl.SetItemEdge(b, LtSide::Top, edge));
    // Reads into a second record whose part was not set by hand, so the check on top.part shows
    // that GetItemEdge derives it from the side.
    LumTreeEdgeFormat top;
    top.mask = LTEF::FILL;
    EXPECT_TRUE(ctrl.GetItemEdge(b, LtSide::Top, top));
    EXPECT_EQ(top.part, EdgePartOf(LtSide::Top));
    EXPECT_EQ(top.fill, 0x0000FF);
}

TEST_F(LumTreeCtrl, PageLayoutOutputsOnlyOnSuccess)
{
    // Neighbouring arguments mostly differ, so values stored in the wrong order would be seen.
    EXPECT_TRUE(ctrl.SetItemLayout(1, 2, 3, 4, 5, 6, 1, 2, 1, 0xC0C0C0, 5, 0));
    // Eleven integers and one colour make up the twelve outputs. The colour is the tenth, so v[9]
    // is the line setting and v[10] the last value.
    int v[11] = {};
    LtColor color = 0;
    ASSERT_TRUE(ctrl.GetItemLayout(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &color,
                                   &v[9], &v[10]));
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[5], 6);
    EXPECT_EQ(v[8], 1);
    EXPECT_EQ(color, 0xC0C0C0);
    EXPECT_EQ(v[9], 5);
    EXPECT_TRUE(ctrl.SetPageImageFlag(1));

    CLumTreeCtrl none; // no window: every message is refused
    int untouched = 42;
    // Passes one real pointer and eleven nulls: the 42 must survive the failure.
    EXPECT_FALSE(none.GetItemLayout(&untouched, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(untouched, 42);
    EXPECT_EQ(none.GetItemData(1), -1);
    EXPECT_EQ(none.GetLastItem(), 0u);
}

TEST_F(LumTreeCtrl, GridSizesRoundTripWithinTheCallersCounts)
{
    ASSERT_TRUE(ctrl.SetGridSizes({100, 200, 300}, {400}));
    // Asks for fewer rows and more columns than were stored. The rows stop at 200, and the -1
    // fillers show that the surplus columns are really written as 0 rather than left alone.
    std::vector<std::int32_t> rows(2), columns(3, -1);
    ASSERT_TRUE(ctrl.GetGridSizes(rows, columns));
    EXPECT_EQ(rows, (std::vector<std::int32_t>{100, 200}));
    EXPECT_EQ(columns, (std::vector<std::int32_t>{400, 0, 0}));
    ASSERT_TRUE(ctrl.UpdateGridSizes({1}, {2, 3}));
    ctrl.GetGridSizes(rows, columns);
    // After the update only one row size remains, so the second element reads as 0 and not as the
    // earlier 200.
    EXPECT_EQ(rows, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(columns, (std::vector<std::int32_t>{2, 3, 0}));
}

TEST_F(LumTreeCtrl, DrawToImageAtZoomWithImageMap)
{
    EXPECT_TRUE(ctrl.DrawToDC({}, 100, LTDM::COLOR, 0xFFFFFF, 0).isNull()); // empty chart: no pixels
    Build();
    LumTreeRect chart;
    ctrl.GetChartRect(chart);
    double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    LumTreeRect margins{100, 100, 100, 100};
    LumTreeRect body;
    ctrl.GetPartRect(b, LTPART::BODY, body);
    // The map goes in with points in chart units and comes back with the same points in image
    // pixels.
    std::vector<LumTreePoint> map{{body.left, body.top}};
    QImage image = ctrl.DrawToDC(margins, 50, LTDM::COLOR, 0x00FFFF, 0, &map);
    ASSERT_FALSE(image.isNull());
    // Both margins are added before scaling. A chart 2680 units wide becomes 2880 with margins; at
    // 96 dpi that is 192 pixels, and at 50 % it is 96. The tolerance of one pixel allows for
    // rounding.
    EXPECT_NEAR(image.width(), (chart.right - chart.left + 200) * dpi / 1440 * 0.5, 1);
    EXPECT_NEAR(image.height(), (chart.bottom - chart.top + 200) * dpi / 1440 * 0.5, 1);
    // The left margin of 100 units is about 3.3 pixels at 96 dpi and 50 %, so pixel (1, 1) lies
    // outside every box.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 255, 0)); // the background colour
    EXPECT_NEAR(map[0].x, (body.left - chart.left + 100) * dpi / 1440 * 0.5, 1);
    EXPECT_NEAR(map[0].y, (body.top - chart.top + 100) * dpi / 1440 * 0.5, 1);

    QImage mono = ctrl.DrawToDC(margins, 100, LTDM::MONOCHROME, 0x00FFFF, 0);
    EXPECT_EQ(mono.format(), QImage::Format_Mono);
    // The yellow background has to come out white in the two-colour image.
    EXPECT_EQ(mono.pixelColor(1, 1), QColor(Qt::white));
}

// A device whose pixels are not square: each axis has its own resolution.
TEST_F(LumTreeCtrl, DrawToImageTakesEachAxissResolution)
{
    Build();
    LumTreeRect chart;
    ctrl.GetChartRect(chart);
    // Only the resolution of this one-pixel image matters. Qt stores it as whole dots per metre,
    // so 96 dpi becomes 3780 and 192 dpi becomes 7559, which is close enough for the one-pixel
    // tolerance.
    QImage reference(1, 1, QImage::Format_RGB32);
    reference.setDotsPerMeterX(static_cast<int>(std::lround(96 / 0.0254)));
    reference.setDotsPerMeterY(static_cast<int>(std::lround(192 / 0.0254)));
    LumTreeRect body;
    ctrl.GetPartRect(b, LTPART::BODY, body);
    std::vector<LumTreePoint> map{{body.left, body.top}};
    QImage image = ctrl.DrawToDC({}, 100, LTDM::COLOR, 0xFFFFFF, 0, &map, &reference);
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), (chart.right - chart.left) * 96.0 / 1440, 1);
    // The vertical axis uses 192 dpi: 1440 units give 192 pixels in height but 96 in width. Code
    // using a single resolution for both would fail one of these checks.
    EXPECT_NEAR(image.height(), (chart.bottom - chart.top) * 192.0 / 1440, 1);
    EXPECT_NEAR(map[0].y, (body.top - chart.top) * 192.0 / 1440, 1);
}

TEST_F(LumTreeCtrl, DrawCentredOnAPage)
{
    Build();
    LumTreeBoxFormat fill;
    fill.mask = LTBF::FILL;
    // Red, as the low byte holds the red part.
    fill.fill = 0x0000FF;
    ctrl.SetItemFormat(root, fill);
    ctrl.SetItemText(root, QStringLiteral(" ")); // the centre shows the fill
    LumTreeRect chart;
    ctrl.GetChartRect(chart);
    const int side = 20000;
    QImage page(1000, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The page is 20000 units wide on 1000 pixels, so one pixel covers 20 units; the lookup below
    // divides by the same 20.
    painter.scale(0.05, 0.05);
    ASSERT_TRUE(ctrl.DrawChartCentred(painter, {0, 0, side, side}, LTDM::COLOR, LT_COLOR_NONE, 0));
    painter.end();
    LumTreeRect body;
    ctrl.GetPartRect(root, LTPART::BODY, body);
    // The shift that centres the chart. For a chart from 100 to 4100 it is (20000 - 4000) / 2 -
    // 100 = 7900, which moves it to 8000..12000 and leaves 8000 units on either side.
    int dx = (side - (chart.right - chart.left)) / 2 - chart.left;
    int dy = (side - (chart.bottom - chart.top)) / 2 - chart.top;
    QColor centre =
        page.pixelColor(((body.left + body.right) / 2 + dx) / 20, ((body.top + body.bottom) / 2 + dy) / 20);
    // The white page also has full red, so it is the low green that proves the box was drawn here.
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 100);
}

TEST_F(LumTreeCtrl, MetafileFrameAndFile)
{
    Build();
    LumTreeRect chart;
    ctrl.GetChartRect(chart);
    QSize frame;
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("chart.emf"));
    ASSERT_TRUE(ctrl.ExportMetafile(file, QStringLiteral("Tessival\nImage Title"), 100, 0xFFFFFF, LTDM::COLOR,
                                    &frame));
    // The frame is measured in hundredths of a millimetre, 2540 to the inch, and includes 20 units
    // on each side. A chart 1400 units wide gives 1440 * 2540 / 1440 = 2540.
    EXPECT_EQ(frame.width(),
              static_cast<int>(std::floor((chart.right - chart.left + 40) * 2540.0 / 1440 + 0.5)));
    // A real enhanced metafile: its header record, signature and description.
    QFile emf(file);
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    const QByteArray bytes = emf.readAll();
    // Ensures the slices below lie inside the data, the furthest of them ending at byte 124.
    ASSERT_GT(bytes.size(), 200);
    EXPECT_EQ(bytes.mid(0, 4), QByteArray("\x01\0\0\0", 4));
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
    // The description is UTF-16 with the low byte first, so eight characters take 16 bytes.
    EXPECT_EQ(bytes.mid(108, 16), QByteArray("T\0e\0s\0s\0i\0v\0a\0l\0", 16));
    QSize half;
    // With an empty file name the export still succeeds and reports its frame size.
    ASSERT_TRUE(ctrl.ExportMetafile(QString(), QString(), 50, LT_COLOR_NONE, LTDM::COLOR, &half));
    // Integer division drops the half of an odd width, hence the tolerance.
    EXPECT_NEAR(half.width(), frame.width() / 2, 1);
}

TEST_F(LumTreeCtrl, MetafilesAsWmfAndInBlackAndWhite)
{
    Build();
    QTemporaryDir dir;
    const QString wmf = dir.filePath(QStringLiteral("chart.wmf"));
    const QString mono = dir.filePath(QStringLiteral("mono.emf"));
    // The last argument selects the older WMF format; the file name's extension is not what is
    // being tested.
    ASSERT_TRUE(ctrl.ExportMetafile(wmf, QString(), 100, 0xFFFFFF, LTDM::COLOR, nullptr, true));
    ASSERT_TRUE(ctrl.ExportMetafile(mono, QString(), 100, 0x00FFFF, LTDM::MONOCHROME));
    QFile wmfFile(wmf), monoFile(mono);
    ASSERT_TRUE(wmfFile.open(QIODevice::ReadOnly) && monoFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(wmfFile.read(4), QByteArray("\xD7\xCD\xC6\x9A", 4)); // placeable metafile key
    // The black-and-white picture records the chart's drawing with black and white alone.
    const SEmfReadBack emf = ReadEmf(monoFile.readAll());
    ASSERT_TRUE(emf.error.isEmpty()) << emf.error.toStdString();
    EXPECT_EQ(emf.Count(81), 0); // no bitmap of the chart
    EXPECT_TRUE(emf.texts.contains(QStringLiteral("Sketch")));
    // Requiring black guards against an empty picture, which would pass the loop below without
    // checking anything. The yellow background passed to the export must not turn up among the
    // colours.
    EXPECT_EQ(emf.colours.count(0x000000), 1u);
    for (std::uint32_t colour : emf.colours)
        EXPECT_TRUE(colour == 0x000000 || colour == 0xFFFFFF) << std::hex << colour;
}

TEST_F(LumTreeCtrl, MetafileRecordsTheBoxesAndTheirTexts)
{
    Build();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chart.emf"));
    ASSERT_TRUE(ctrl.ExportMetafile(file, QStringLiteral("VOK Chart"), 50, 0xCCFFFF, LTDM::COLOR));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const SEmfReadBack emf = ReadEmf(in.readAll());
    ASSERT_TRUE(emf.error.isEmpty()) << emf.error.toStdString();
    // The application name and the title are each ended by a null, and one more null closes the
    // description.
    EXPECT_EQ(emf.description,
              QStringLiteral("Tessival") + QChar(0) + QStringLiteral("VOK Chart") + QChar(0) + QChar(0));
    LumTreeRect chart;
    ASSERT_TRUE(ctrl.GetChartRect(chart));
    // The window is the chart widened by 20 units, in the chart's own units.
    EXPECT_EQ(emf.windowOrigin, QPoint(chart.left - 20, chart.top - 20));
    EXPECT_EQ(emf.windowExtent, QPoint(chart.right - chart.left + 40, chart.bottom - chart.top + 40));
    // At 50 % the picture is half the chart's size on the screen.
    const double dpi = QGuiApplication::primaryScreen()->physicalDotsPerInchX();
    EXPECT_NEAR(emf.viewportExtent.x(), (chart.right - chart.left + 40) * dpi / 1440 / 2, 1.0);
    EXPECT_EQ(emf.bounds.width(), emf.viewportExtent.x());
    EXPECT_EQ(emf.Count(81), 0);
    EXPECT_GE(emf.Count(43) + emf.Count(86) + emf.Count(91), 5); // a shape per box at least
    EXPECT_EQ(emf.colours.count(0xCCFFFF), 1u);                  // the background's fill
    for (const char* text : {"Project", "Design", "Sketch", "Review", "Build"})
        EXPECT_TRUE(emf.texts.contains(QString::fromLatin1(text))) << text;
}

} // namespace
