/*
 * Drives a chart in network mode, where each box stands at the position sent for its item instead
 * of one worked out from the outline. The fixture class first switches the mode on, then inserts
 * three items and places two of them, so one item stays unplaced for the cases that need it. Tests
 * send records to the chart and read the outcome back as part rectangles, hit tests, the chart's
 * overall rectangle or pixels of a drawn image. Coordinates are chart units throughout, except in
 * the hit test, which takes client coordinates.
 */
#include "ChartFixture.h"

#include <QImage>
#include <QPainter>

namespace {

class Network : public ChartFixture
{
public:
    LumTreeHandle a = 0, b = 0, c = 0;

    // A and B share y = 1000 and stand 4000 units apart, which lets later tests expect a straight
    // line between them at that height. C gets placed = 0: it exists as an item but has no box.
    void Build()
    {
        LumTreeChartAttrs attrs;
        attrs.network = 1;
        SetAttr(LTCA::NETWORK, attrs);
        a = Insert(0, QStringLiteral("A"));
        b = Insert(0, QStringLiteral("B"));
        c = Insert(0, QStringLiteral("C"));
        Place(a, 1000, 1000);
        Place(b, 5000, 1000);
        Place(c, 0, 0, 0);
    }

    void Place(LumTreeHandle item, int x, int y, int placed = 1)
    {
        LumTreeItemPos pos{x, y, placed};
        SendRecord(LTM_SETITEMPOS, pos, item);
    }

    // The chart's source rectangle drawn at a tenth of a pixel per unit, chart
    // x = `left` at the image's left edge and chart y = 0 at its top.
    QImage Render(const LumTreeRect& source, int left, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        // The translation comes after the scale, so it counts in chart units: with left = -4000,
        // chart x = 3000 lands on pixel (3000 + 4000) / 10 = 700.
        painter.translate(-left, 0);
        LumTreeDrawInfo info;
        info.painter = &painter;
        info.source = source;
        SendRecord(LTM_DRAW, info);
        // Painting has to be finished before the image it paints on is handed back.
        painter.end();
        return image;
    }
};

TEST_F(Network, BoxesStandWhereTheProgramPutsThem)
{
    Build();
    EXPECT_EQ(Send(LTM_GETSHOWNCOUNT), 2);
    LumTreeRect ra = Part(a, LTPART::BODY);
    EXPECT_NEAR(CenterX(ra), 1000, 1);
    EXPECT_NEAR(CenterY(ra), 1000, 1);
    EXPECT_NEAR(CenterX(Part(b, LTPART::BODY)), 5000, 1);
    EXPECT_EQ(Part(c, LTPART::BODY).right, 0); // not placed: not shown
    // Clearing the placed flag of a box already shown takes it out again, so the count drops from
    // 2 to 1.
    Place(a, 0, 0, 0);
    EXPECT_EQ(Send(LTM_GETSHOWNCOUNT), 1);
}

TEST_F(Network, ChartGridHeadingsAndSizes)
{
    Build();
    // Three grids make index 2, used by the records below, a valid one.
    Send(LTM_SETGRIDCOUNT, 3);
    LumTreeGridRecord grid;
    grid.rows = 2;
    grid.columns = 2;
    SendRecord(LTM_SETGRID, grid, 2);
    LumTreeCellRecord heading;
    heading.textIndex = 0;
    heading.fill = 0xE0FFFF;
    SendRecord(LTM_SETGRIDCELL, heading, 2);
    LumTreeMergeRecord merge{0, 0, 0, 0, 0, 1};
    SendRecord(LTM_MERGEGRIDCELLS, merge, 2);

    std::int32_t rows[] = {400, 3000};
    std::int32_t columns[] = {3000, 4000};
    LumTreeArrays sizes{2, 2, rows, columns};
    ASSERT_EQ(SendRecord(LTM_SETGRIDSIZES, sizes), 1);

    LumTreeHandle gridItem = Next(LTGN::CHARTGRID);
    QString text = QStringLiteral("Group heading\tBand");
    LumTreeItem item;
    item.item = gridItem;
    item.mask = LTIF::TEXT | LTIF::BOXKIND | LTIF::COLLATE;
    item.text = &text;
    // Matches the index of the grid defined above, so its merged heading row and its sizes apply
    // to this item.
    item.boxKind = 2;
    item.collate = LTGM::PLAIN;
    ASSERT_EQ(SendRecord(LTM_SETITEM, item), 1);
    LumTreeBoxFormat fill;
    fill.mask = LTBF::FILL;
    fill.fill = LT_COLOR_NONE;
    ASSERT_EQ(SendRecord(LTM_SETITEMFORMAT, fill, gridItem), 1);

    LumTreeRect chartRect;
    SendRecord(LTM_GETCHARTRECT, chartRect);
    // The columns sum to 3000 + 4000 = 7000 and the rows to 400 + 3000 = 3400, so the grid alone
    // stretches the chart this far, beyond the boxes.
    EXPECT_GE(chartRect.right, 7000);
    EXPECT_GE(chartRect.bottom, 3400);
    EXPECT_EQ(Send(LTM_GETSHOWNCOUNT), 2); // the chart-grid item is not counted

    // x = 3500 lies past the first column's 3000 and y = 200 inside the first row's 400. Getting
    // part 0 there shows that the merged heading answers for the second column too.
    LumTreePoint inHeading{3500, 200};
    // The record is converted in place, and the hit test below reads the client coordinates from
    // it.
    SendRecord(LTM_CHARTTOCLIENT, inHeading);
    LumTreeHitTest hit;
    hit.x = inHeading.x;
    hit.y = inHeading.y;
    SendRecord(LTM_HITTEST, hit);
    EXPECT_EQ(hit.item, gridItem);
    EXPECT_EQ(hit.flags, LTHT::OUTSIDEPART | LTHT::PART);
    EXPECT_EQ(hit.part, 0);

    // A get fills no more than the caller's counts.
    std::int32_t one[2] = {0, -7};
    // Starting from -1 tells a slot that was written with 0 from one that was never touched.
    std::int32_t three[3] = {-1, -1, -1};
    LumTreeArrays get{1, 3, one, three};
    ASSERT_EQ(SendRecord(LTM_GETGRIDSIZES, get), 1);
    EXPECT_EQ(one[0], 400);
    EXPECT_EQ(one[1], -7); // past the count: untouched
    EXPECT_EQ(three[0], 3000);
    EXPECT_EQ(three[1], 4000);
    EXPECT_EQ(three[2], 0); // the control holds two columns
    // Two rows are asked for without an array to hold them, so the call must return 0.
    LumTreeArrays bad{2, 0, nullptr, nullptr};
    EXPECT_EQ(SendRecord(LTM_GETGRIDSIZES, bad), 0);

    std::int32_t wider[] = {5000, 5000};
    LumTreeArrays update{2, 2, rows, wider};
    ASSERT_EQ(SendRecord(LTM_UPDATEGRIDSIZES, update), 1);
    SendRecord(LTM_GETCHARTRECT, chartRect);
    EXPECT_GE(chartRect.right, 10000);
}

TEST_F(Network, DependencyLinesWithArrowsLabelsAndConnectors)
{
    Build();
    QString label = QStringLiteral("FS+2d");
    LumTreeLine line;
    line.predecessor = a;
    line.successor = b;
    line.label = &label;
    line.anchor = {3000, 900};
    line.anchorCode = 14;
    line.lineWidth = 60;
    line.endArrow.style = LtArrowHead::Delta;
    line.endArrow.size = 150;
    ASSERT_EQ(SendRecord(LTM_ADDLINE, line), 1);

    QString hidden = QStringLiteral("Hidden task");
    LumTreeLine offPage;
    offPage.predecessor = c;
    offPage.successor = a;
    // C has no box to start from, so this line brings its own route: from the connector's right
    // edge at x = -1500 across to x = -200, then down to A's height.
    offPage.hasPoints = 1;
    offPage.lineWidth = 60;
    LumTreePoint points[] = {{-1500, 600}, {-200, 600}, {-200, 1000}};
    offPage.points = points;
    offPage.pointCount = 3;
    offPage.connectorText = &hidden;
    offPage.connectorRect = {-3000, 400, -1500, 800};
    ASSERT_EQ(SendRecord(LTM_ADDLINE, offPage), 1);
    LumTreeLine badPoints;
    badPoints.hasPoints = 1;
    badPoints.pointCount = 4; // no points given
    EXPECT_EQ(SendRecord(LTM_ADDLINE, badPoints), 0);

    LumTreeRect chartRect;
    SendRecord(LTM_GETCHARTRECT, chartRect);
    EXPECT_LE(chartRect.left, -3000); // the connector's box is part of the chart
    EXPECT_LE(chartRect.top, 900 - 100);

    const QImage image = Render(chartRect, -4000, QSize(1000, 300));
    // Takes chart coordinates and undoes the offset and scale given to the drawing: (-200, 800)
    // reads pixel (380, 80), midway down the route's vertical stretch. A width of 60 units gives
    // about 6 pixels, enough for a single sample to hit.
    auto at = [&](int x, int y) { return image.pixelColor((x + 4000) / 10, y / 10); };
    EXPECT_LT(at(3000, 1000).red(), 100);   // the line between A and B
    EXPECT_LT(at(-200, 800).red(), 100);    // the connector's route
    EXPECT_EQ(at(3000, 2000), QColor(Qt::white));

    ASSERT_EQ(Send(LTM_CLEARLINES), 1);
    LumTreeRect cleared;
    SendRecord(LTM_GETCHARTRECT, cleared);
    // Without the lines the connector's box no longer counts, so the left edge moves back towards
    // the boxes.
    EXPECT_GT(cleared.left, chartRect.left);
}

// An off-page connector's automatic fill (0xFF000000) is its line's colour.
TEST_F(Network, AnAutomaticConnectorFillTakesTheLineColour)
{
    Build();
    QString hidden = QStringLiteral("x");
    LumTreeLine offPage;
    offPage.predecessor = c;
    offPage.successor = a;
    offPage.hasPoints = 1;
    // The low byte is red, which is why the sample below is compared with Qt::red.
    offPage.lineColor = 0x0000FF; // red
    LumTreePoint points[] = {{-1500, 600}, {-200, 600}};
    offPage.points = points;
    offPage.pointCount = 2;
    offPage.connectorText = &hidden;
    offPage.connectorRect = {-5000, 0, -1500, 1200};
    offPage.connectorFill = LT_COLOR_DEFAULT;
    ASSERT_EQ(SendRecord(LTM_ADDLINE, offPage), 1);
    // The image's top is chart y = 0, so the part of the source above it falls outside the
    // picture. The sample point (-4700, 150) becomes pixel (130, 15), 300 units in from the
    // connector's left edge.
    const QImage image = Render({-6000, -1000, 6000, 2000}, -6000, QSize(600, 200));
    EXPECT_EQ(image.pixelColor((-4700 + 6000) / 10, 150 / 10), QColor(Qt::red)); // inside, away from the text
}

} // namespace
