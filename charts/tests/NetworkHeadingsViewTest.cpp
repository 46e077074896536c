/*
 * Drives a network chart view through mouse events, commands and style settings, and checks its
 * headings, folding, drawing, page layout, cell editing and drag and drop. The fixture builds and
 * schedules a small project and sets the style; a test may change both, then opens a view and
 * reads its layout back. Two coordinate systems meet here: layout and box rectangles are in chart
 * units, while mouse events take client pixels, so points pass through ChartToClient, which
 * overwrites its argument. Style and document belong to the fixture, so a change made before Open
 * shows in the first layout.
 */
#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/ChartPageModes.h"
#include "charts/network/NetworkChartLayout.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/print/PrintPageModes.h"
#include "charts/tests/ForeignTaskData.h"
#include "charts/tests/NetworkViewTestSupport.h"
#include "document/ClipboardFormats.h"
#include "document/ProjectDocument.h"
#include "lumtreectrl/LumTreeCtrl.h"
#include "model/format/PackedDuration.h"
#include "model/project/TaskLink.h"
#include "platform/InstalledService.h"
#include "styles/DependencyStyle.h"
#include "styles/GroupStyle.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TimebandStyle.h"
#include "styles/ViewList.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Two phases of two tasks each under the top task, one day apiece, the
// tasks of a phase linked finish to start; grouped by the outline and
// banded by days, headings at the top.
class NetworkHeadingsTest : public NetworkChartViewTest
{
protected:
    NetworkHeadingsTest()
    {
        // The numbers are outline levels: tasks 1 and 4 are the phases, and 2, 3, 5 and 6 are
        // their subtasks.
        BuildProject({1, 2, 2, 1, 2, 2});
        CProjectData& project = document.GetProject();
        project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
        const std::uint32_t day =
            static_cast<std::uint32_t>(CPackedDuration(480, DurationUnit::Days).Packed());
        for (const int id : {2, 3, 5, 6})
            project.GetTask(project.FindTaskIndex(TestKey(id)))->SetDuration(FieldId::Duration, day);
        for (const auto& [from, to] : {std::pair(2, 3), std::pair(5, 6)})
            project.AddLink(TestKey(from), TestKey(to), LinkType::FinishToStart,
                            CPackedDuration(0, DurationUnit::Days).Packed());
        // Must follow the durations and links, since the bands are made from the Start field
        // calculated here. Tasks 2 and 5 fall on the first day and their successors 3 and 6 on the
        // second, so two groups and two day bands hold one box in each of their four cells.
        project.CalculateSchedule(false);

        // Set before a view exists, so the first layout already has groups and bands. Tests that
        // need a plain chart switch both off again before calling Open.
        CNetworkViewStyle& style = Style();
        style.Groups().SetValue(CGroupStyle::Show, 1);
        style.Groups().SetValue(CGroupStyle::GroupBy, CGroupStyle::ByOutline);
        style.Timeband().SetValue(CTimebandStyle::Show, 1);
        style.Timeband().SetValue(CTimebandStyle::Units, CTimebandStyle::Days);
        style.Timeband().SetValue(CTimebandStyle::Count, 1);
        style.Timeband().SetValue(CTimebandStyle::Field, FieldId::Start);
        style.Timeband().SetHeadings(BandHeadings::Top);
    }

    std::unique_ptr<CProjectNetworkView> Open() { return OpenNetwork(1000, 700); }

    // The rectangle is in chart units. A box that is not shown, such as one in a folded group,
    // gives the default empty QRect, so tests can ask isEmpty().
    QRect BodyOfTask(const CProjectNetworkView& view, int id) const
    {
        LumTreeRect rect;
        const LumTreeHandle item = view.ItemOfTask(document.GetProject().FindTaskIndex(TestKey(id)));
        if (!view.Chart().GetPartRect(item, LTPART::BODY, rect))
            return {};
        // QRect's two-corner constructor includes the bottom right corner, hence the - 1: edges at
        // 10 and 20 give right() 19 and a width of 10.
        return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    }

    // The chart grid's heading texts as the chart holds them.
    static QStringList HeadingTexts(const CProjectNetworkView& view)
    {
        const LumTreeHandle grid = view.Chart().GetNextItem(LTGN::CHARTGRID, 0);
        // The grid item holds its heading texts in one tab-separated string, so a text's place in
        // this list also tells the order of the headings.
        return view.Chart().GetItemText(grid).split(QLatin1Char('\t'));
    }

    // The client point in the middle of a group's heading row (its index
    // in the layout's group list), right of the fold symbol.
    static QPoint HeadingPoint(const CProjectNetworkView& view, int group)
    {
        const CNetworkChartLayout& layout = view.Layout();
        netlayout::SGridRect heading;
        // A hidden group has no heading row; the point returned for it lies outside the viewport.
        if (!netlayout::GroupHeadingRect(layout.ChartGrid(), layout.GridRowHeights(),
                                         layout.GridColumnWidths(), group, heading))
            return {-1, -1};
        // Even at level 1 the fold symbol ends 324 chart units from the left, so 1000 is well
        // clear of it.
        LumTreePoint point{heading.left + 1000, (heading.top + heading.bottom) / 2};
        view.Chart().ChartToClient(point);
        return {point.x, point.y};
    }

    // Turns a group's id into its place in the layout's list, which is what the heading lookups
    // take, or -1 when the layout has no such group. Here 101 is the group of tasks 2 and 3, and
    // 104 that of tasks 5 and 6.
    static int GroupIndex(const CProjectNetworkView& view, int id)
    {
        const auto& groups = view.Layout().Grid().groups;
        for (std::size_t i = 0; i < groups.size(); ++i)
            if (groups[i].id == id)
                return static_cast<int>(i);
        return -1;
    }

    // Sends the events straight to the viewport. sendEvent returns after the event is handled, so
    // a test can check the result at once. The release has NoButton as its state because Qt
    // reports the buttons still held after the event.
    static void Click(const CProjectNetworkView& view, const QPoint& at)
    {
        QWidget* target = view.ChartWindow()->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
};

TEST_F(NetworkHeadingsTest, TheChartGridShowsGroupNamesAndBandDatesAboveTheBoxes)
{
    const auto view = Open();
    const QStringList texts = HeadingTexts(*view);
    // Band labels first (the heading row at the top), then the groups.
    EXPECT_TRUE(texts.contains(QStringLiteral("T1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("T4")));
    EXPECT_GE(texts.indexOf(QStringLiteral("T4")), texts.indexOf(QStringLiteral("T1")));
    const CNetworkChartLayout& layout = view->Layout();
    ASSERT_FALSE(layout.ChartGrid().rows.empty());
    EXPECT_EQ(layout.ChartGrid().rows.front().kind, netlayout::EGridRowKind::BandHeading);
    EXPECT_NE(layout.ChartGrid().mode & LTGM::PLAIN, 0);
    EXPECT_TRUE(view->HasBands()) << "pages place a chart with headings at their top left";

    // Each phase's boxes stand below its heading and above the next one's.
    netlayout::SGridRect first;
    netlayout::SGridRect second;
    // GroupHeadingRect needs no namespace here: the compiler finds it in netlayout through the
    // types of its arguments. Its rectangles are in chart units like those of BodyOfTask, so the
    // two compare directly.
    ASSERT_TRUE(GroupHeadingRect(layout.ChartGrid(), layout.GridRowHeights(), layout.GridColumnWidths(),
                                 GroupIndex(*view, 101), first));
    ASSERT_TRUE(GroupHeadingRect(layout.ChartGrid(), layout.GridRowHeights(), layout.GridColumnWidths(),
                                 GroupIndex(*view, 104), second));
    for (const int id : {2, 3}) {
        const QRect body = BodyOfTask(*view, id);
        ASSERT_FALSE(body.isEmpty()) << "task " << id;
        EXPECT_GE(body.top(), first.bottom) << "task " << id;
        EXPECT_LE(body.bottom(), second.top) << "task " << id;
    }
    for (const int id : {5, 6})
        EXPECT_GE(BodyOfTask(*view, id).top(), second.bottom) << "task " << id;
    // Bands are days: the linked tasks stand in bands left to right, and
    // every box lies inside the grid the chart draws.
    EXPECT_LT(BodyOfTask(*view, 2).right(), BodyOfTask(*view, 3).left());
    // The columns stand side by side from 0, so the sum of their widths is the grid's right edge.
    int gridWidth = 0;
    for (const int width : layout.GridColumnWidths())
        gridWidth += width;
    for (const int id : {2, 3, 5, 6})
        EXPECT_LE(BodyOfTask(*view, id).right(), gridWidth) << "task " << id;
}

TEST_F(NetworkHeadingsTest, AClickOnAGroupHeadingFoldsTheGroupAndASecondOpensIt)
{
    const auto view = Open();
    const int group = GroupIndex(*view, 101);
    ASSERT_GE(group, 0);
    Click(*view, HeadingPoint(*view, group));
    EXPECT_TRUE(BodyOfTask(*view, 2).isEmpty()) << "the closed group's boxes are hidden";
    EXPECT_FALSE(BodyOfTask(*view, 5).isEmpty()) << "the other group's stay";
    // The style's group nodes run parallel to the layout's group list, so one index serves both.
    // The fold lives in the style and not in the view, which is why the document counts as
    // modified.
    EXPECT_TRUE(Style().GroupNodes()[static_cast<std::size_t>(group)]->closed) << "the style keeps the fold";
    EXPECT_TRUE(document.IsModified());
    const auto symbols = view->Layout().FoldSymbols();
    const auto folded =
        std::find_if(symbols.begin(), symbols.end(),
                     [&](const CNetworkChartLayout::SFoldSymbol& s) { return s.group == group; });
    // A folded group keeps its heading and symbol, unlike a hidden one; without them there would
    // be nothing to click to open it again.
    ASSERT_NE(folded, symbols.end());
    EXPECT_TRUE(folded->folded) << "a plus for the folded group";

    // Index and point are looked up again because folding has laid the chart out anew.
    Click(*view, HeadingPoint(*view, GroupIndex(*view, 101)));
    EXPECT_FALSE(BodyOfTask(*view, 2).isEmpty()) << "opened again";

    // A click on a box, or beside the headings, folds nothing.
    const QRect body = BodyOfTask(*view, 5);
    LumTreePoint inBox{body.center().x(), body.center().y()};
    view->Chart().ChartToClient(inBox);
    // Called directly because its result tells whether a heading took the click, which a sent
    // mouse event would not show.
    EXPECT_FALSE(view->OnHeadingClick(QPoint(inBox.x, inBox.y)));
}

TEST_F(NetworkHeadingsTest, HeadingMenusFormatTheTimescaleOrTheGroups)
{
    const auto view = Open();
    const CNetworkChartLayout& layout = view->Layout();
    // Half the first row's height lies inside the band heading, since the fixture puts those
    // headings at the top.
    LumTreePoint band{200, layout.GridRowHeights().front() / 2};
    view->Chart().ChartToClient(band);
    const QRect body = BodyOfTask(*view, 2);
    LumTreePoint box{body.center().x(), body.center().y()};
    view->Chart().ChartToClient(box);
    struct Case
    {
        const char* name;
        QPoint at;
        std::vector<std::pair<int, QString>> entries;
    };
    const Case cases[] = {
        {"a band heading",
         QPoint(band.x, band.y),
         {{ChartCmd::FormatTimescale, QStringLiteral("&Format...")}}},
        {"a group heading",
         HeadingPoint(*view, GroupIndex(*view, 104)),
         {{ChartCmd::FormatGroups, QStringLiteral("&Format...")}}},
        {"a box: the chart's own menus", QPoint(box.x, box.y), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are compared whole, so an extra entry or another order fails as well as a
        // missing one.
        EXPECT_EQ(view->HeadingMenuEntries(c.at), c.entries);
    }
}

TEST_F(NetworkHeadingsTest, SaveAsNamesTheTopGroupAfterTheProjectsNewTitle)
{
    Style().Groups().SetValue(CGroupStyle::Show, 1);
    // The summary group has to be switched on before the view opens, because it is this top group
    // that carries the project's title.
    Style().SetProjectSummary(true);
    const auto view = Open();
    // As Save As renames an unsaved project after its file.
    document.GetProject().Summary().SetText(FieldId::ProjectTitle, QStringLiteral("Harbour works"));
    // The hint tells the open view that titles have changed; its heading must follow without the
    // view being opened again.
    document.UpdateAllViews(nullptr, Hint::TitlesChanged);
    EXPECT_TRUE(HeadingTexts(*view).contains(QStringLiteral("Harbour works")));

    // Grouped by fields the top group is a field value's and keeps its name.
    EXPECT_FALSE(RenameTopGroup(Style(), QStringLiteral("Harbour works"))) << "already so named";
    Style().Groups().SetValue(CGroupStyle::GroupBy, CGroupStyle::ByFields);
    // The name is a new one, so the false comes from the grouping and not from an equal name as
    // above.
    EXPECT_FALSE(RenameTopGroup(Style(), QStringLiteral("Other")));
}

TEST_F(NetworkHeadingsTest, ABoxsShadowWidensItsRowAndColumn)
{
    Style().Groups().SetValue(CGroupStyle::Show, 0);
    Style().Timeband().SetValue(CTimebandStyle::Show, 0);
    const auto view = Open();
    EXPECT_FALSE(view->HasBands());
    // A copy, because the recalculation below changes the geometry in the layout and the old sizes
    // would be lost through a reference.
    const netlayout::SChartGeometry before = view->Layout().Routing().geometry;
    const CLumTreeCtrl& chart = view->Chart();
    // How far the border reaches beyond the body before the shadow.
    LumTreeRect body;
    LumTreeRect extent;
    const LumTreeHandle first = view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(2)));
    ASSERT_TRUE(chart.GetPartRect(first, LTPART::BODY, body));
    ASSERT_TRUE(chart.GetPartRect(first, LTPART::EXTENT, extent));
    const int border = body.left - extent.left;
    // The shadow widens the box just by the part that reaches past the border, so the depth of 60
    // must be greater than the border for the sums below to hold.
    ASSERT_LT(border, 60);
    // The four boxes get the same shadow, so the first row and the first column contain one
    // whichever boxes stand there.
    for (const int id : {2, 3, 5, 6}) {
        LumTreeBoxFormat format;
        // The mask names the two fields that are set, leaving the rest of the box's format out of
        // the change.
        format.mask = LTBF::SHADOWDEPTH | LTBF::SHADOWDIR;
        format.shadowDepth = 60;
        format.shadowDir = LtShadowDirection::BottomRight;
        ASSERT_TRUE(
            chart.SetItemFormat(view->ItemOfTask(document.GetProject().FindTaskIndex(TestKey(id))), format));
    }
    // The sizes have to be measured again before the new extent shows in the row heights and
    // column widths.
    view->CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
    const netlayout::SChartGeometry& after = view->Layout().Routing().geometry;
    ASSERT_FALSE(before.heights.empty());
    ASSERT_EQ(before.heights.size(), after.heights.size());
    // Rows and columns keep the overhang on both sides of the body.
    EXPECT_EQ(after.heights[0] - before.heights[0], 2 * (60 - border));
    EXPECT_EQ(after.widths[0] - before.widths[0], 2 * (60 - border));
}

TEST_F(NetworkHeadingsTest, TheHeadingsAreDrawnWithFoldSymbols)
{
    const auto view = Open();
    // Enlarged so that the fold symbols cover enough pixels for the checks of their bars further
    // down.
    view->Chart().SetZoom(LTZM::FIXED, 250);
    // Folds the second phase and leaves the first open, so that one picture shows both kinds of
    // symbol.
    Click(*view, HeadingPoint(*view, GroupIndex(*view, 104)));
    QApplication::processEvents();
    // The checks compare exact colours; RGB32 has no alpha channel that could make equal colours
    // differ.
    const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QStringLiteral("network-headings.png"));
    const QColor headingFill(0xFF, 0xFF, 0xE0); // the group headings' default fill
    int grey = 0;
    int fill = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            grey += pixel == QColor(127, 127, 127) ? 1 : 0;
            fill += pixel == headingFill ? 1 : 0;
        }
    EXPECT_GT(grey, 20) << "fold symbols";
    EXPECT_GT(fill, 500) << "filled heading rows";

    // Each symbol: a bar across its middle; a bar down it only for the folded group.
    const auto greyNear = [&](QPoint at) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shot.valid(at + QPoint(dx, dy)) &&
                    shot.pixelColor(at + QPoint(dx, dy)) == QColor(127, 127, 127))
                    return true;
        return false;
    };
    const auto symbols = view->Layout().FoldSymbols();
    ASSERT_EQ(symbols.size(), 2u);
    for (const CNetworkChartLayout::SFoldSymbol& symbol : symbols) {
        SCOPED_TRACE(symbol.folded ? "folded" : "open");
        LumTreePoint topLeft{symbol.rect.left, symbol.rect.top};
        LumTreePoint bottomRight{symbol.rect.right, symbol.rect.bottom};
        view->Chart().ChartToClient(topLeft);
        view->Chart().ChartToClient(bottomRight);
        const QWidget* viewport = view->ChartWindow()->viewport();
        // The picture was taken of the view and not of its viewport, so client points must be
        // moved by the viewport's place in the view.
        const QPoint a = viewport->mapTo(view.get(), QPoint(topLeft.x, topLeft.y));
        const QPoint b = viewport->mapTo(view.get(), QPoint(bottomRight.x, bottomRight.y));
        // The size keeps the probes apart. At 13 pixels the quarter point is 3 pixels in, and
        // greyNear covers 2 to 4 there, clear of the edge at 0 and the middle at 6.
        ASSERT_GT(b.x() - a.x(), 12) << "large enough to look at";
        const QPoint middle = (a + b) / 2;
        EXPECT_TRUE(greyNear(a)) << "the square's corner";
        EXPECT_TRUE(greyNear(QPoint(a.x() + (b.x() - a.x()) / 4, middle.y()))) << "the bar across";
        // Probed a quarter of the way down, because the middle is grey in both kinds of symbol
        // where the bar across passes.
        EXPECT_EQ(greyNear(QPoint(middle.x(), a.y() + (b.y() - a.y()) / 4)), symbol.folded) << "the bar down";
    }
}

// View > Outline Symbols hides the fold symbols and shows them again.
TEST_F(NetworkHeadingsTest, OutlineSymbolsShowOrHideTheFoldSymbols)
{
    const auto view = Open();
    view->Chart().SetZoom(LTZM::FIXED, 250);
    // Pending events are processed first, so the count is taken after the view has dealt with the
    // last command.
    const auto greyPixels = [&view] {
        QApplication::processEvents();
        const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int grey = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                grey += shot.pixelColor(x, y) == QColor(127, 127, 127) ? 1 : 0;
        return grey;
    };
    // Other grey pixels (the edges of letters) stay; the symbols' go.
    const int shown = greyPixels();
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::OutlineSymbols));
    const int hidden = greyPixels();
    // The margin of 100 pixels means a few stray grey pixels cannot pass for the symbols going
    // away.
    EXPECT_LT(hidden + 100, shown);
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::OutlineSymbols));
    EXPECT_EQ(greyPixels(), shown);
}

TEST_F(NetworkHeadingsTest, InPageLayoutNoColumnOrRowStandsAcrossAPageBreak)
{
    Style().Groups().SetValue(CGroupStyle::Show, 0);
    Style().Timeband().SetValue(CTimebandStyle::Show, 0);
    // A chain of 40 one-day tasks: a chart several pages wide.
    BuildProject(std::vector<int>(40, 1));
    CProjectData& project = document.GetProject();
    project.Summary().SetDate(FieldId::ProjectStart, COleDateTime(2024, 3, 4, 8, 0, 0));
    const std::uint32_t day = static_cast<std::uint32_t>(CPackedDuration(480, DurationUnit::Days).Packed());
    for (int id = 1; id <= 40; ++id) {
        project.GetTask(project.FindTaskIndex(TestKey(id)))->SetDuration(FieldId::Duration, day);
        if (id > 1)
            project.AddLink(TestKey(id - 1), TestKey(id), LinkType::FinishToStart,
                            CPackedDuration(0, DurationUnit::Days).Packed());
    }
    project.CalculateSchedule(false);
    CPrintPageModes modes; // as the program installs it
    // Declared before the view so that it is destroyed after it: locals go in reverse order, first
    // the view, then this scope, then the modes it points to.
    const CServiceScope pageModes(SetChartPageModes, &modes);
    const auto view = Open();
    view->SetViewMode(CViewList::Page, false);
    int values[6] = {};
    ASSERT_TRUE(view->Chart().GetItemLayout(&values[0], &values[1], &values[2], &values[3], &values[4],
                                            &values[5], nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr));
    const int units = view->Chart().GetUnits();
    // Scaled by units / 1440 to match the geometry: with 720 units a value of 2880 becomes 1440.
    // Widening to long long first keeps the product from overflowing an int.
    const long long first = static_cast<long long>(values[0]) * units / 1440;
    const long long page = static_cast<long long>(values[2]) * units / 1440;
    // The boundary loop below advances by this distance and would not end if it were 0.
    ASSERT_GT(page, 0);
    // A reference to the layout's own geometry, so it must be read with later layouts in mind; the
    // check after the switch to Normal uses just the number of columns.
    const netlayout::SChartGeometry& g = view->Layout().Routing().geometry;
    ASSERT_GT(g.lefts.back() + g.widths.back(), first + page) << "more than one page across";
    int pushed = 0;
    for (std::size_t c = 1; c < g.widths.size(); ++c) {
        const long long left = g.lefts[c];
        // A column's width includes the gap that pushes the next column past a page break, so the
        // gap is taken off to find where the boxes end. Left 100, width 80 and gap 30 end at 150,
        // and a boundary at 160 is no fault.
        const long long right = left + g.widths[c] - g.columnPageGap[c];
        for (long long boundary = first; boundary < right; boundary += page)
            EXPECT_FALSE(boundary > left && boundary < right) << "column " << c << " across " << boundary;
        // Without this count the test would also pass for a chart in which no column ever met a
        // page break.
        pushed += g.columnPageGap[c - 1] > 0 ? 1 : 0;
    }
    EXPECT_GT(pushed, 0) << "some column was pushed past a break";
    view->SetViewMode(CViewList::Normal, false);
    EXPECT_EQ(view->Layout().Routing().geometry.columnPageGap, std::vector<int>(g.widths.size(), 0))
        << "without pages nothing is pushed";
}

TEST_F(NetworkHeadingsTest, InsertRowAtAPointInAGroupMovesOnlyThatGroupsBoxes)
{
    const auto view = Open();
    // Asks the view for its layout on each call, so it gives the cell as it is now; cells wanted
    // for comparison are read before the change.
    const auto cellOf = [&](int id) {
        netlayout::SCellKey cell;
        view->Layout().GetTaskCell(static_cast<int>(TestKey(id).Value()), cell);
        return cell;
    };
    const netlayout::SCellKey fifth = cellOf(5);
    const netlayout::SCellKey second = cellOf(2);
    // A point on task 5's box: its group, its band, its row.
    const QRect body = BodyOfTask(*view, 5);
    LumTreePoint at{body.center().x(), body.center().y()};
    view->Chart().ChartToClient(at);
    // Takes the point in chart units, whereas ChangeRowOrColumn below takes the same point in
    // client pixels.
    const netlayout::SCellAtPoint cell =
        view->Layout().CellAtChartPoint(body.center().x(), body.center().y());
    EXPECT_EQ(cell.group, fifth.group);
    EXPECT_EQ(cell.band, fifth.band);
    EXPECT_EQ(cell.row, fifth.row);
    EXPECT_TRUE(cell.inside);
    // The first flag picks a row rather than a column, the second asks for an insertion. The row
    // goes in at the point itself, so the box under it moves down by one.
    ASSERT_TRUE(view->ChangeRowOrColumn(QPoint(at.x, at.y), true, true));
    EXPECT_EQ(cellOf(5).row, fifth.row + 1) << "pushed down in its group";
    EXPECT_EQ(cellOf(2).row, second.row) << "the other group keeps its rows";
    // A point on a band heading is in no row: nothing is inserted.
    LumTreePoint heading{200, view->Layout().GridRowHeights().front() / 2};
    view->Chart().ChartToClient(heading);
    EXPECT_FALSE(view->ChangeRowOrColumn(QPoint(heading.x, heading.y), true, true));
}

// A row runs through every time band of its group and a column through
// every group of its band: inserting one moves all their boxes.
TEST_F(NetworkHeadingsTest, AnInsertedRowCrossesEveryBandAndAColumnEveryGroup)
{
    // Tasks 5 and 6 share a group and a row, and tasks 5 and 2 share the first day's band and a
    // column. Hence the row moves 5 and 6, and the column moves 5 and 2.
    const struct
    {
        const char* name;
        bool row;
        std::vector<int> moved;
        std::vector<int> kept;
    } cases[] = {
        {"Insert Row at task 5", true, {5, 6}, {2, 3}},
        {"Insert Column at task 5", false, {5, 2}, {3, 6}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto view = Open();
        const auto cellOf = [&](int id) {
            netlayout::SCellKey cell;
            view->Layout().GetTaskCell(static_cast<int>(TestKey(id).Value()), cell);
            return cell;
        };
        // Cells by task id, kept for the moved and unmoved boxes and once more for the check after
        // Undo.
        std::map<int, netlayout::SCellKey> before;
        for (const int id : {2, 3, 5, 6})
            before[id] = cellOf(id);
        const QRect body = BodyOfTask(*view, 5);
        LumTreePoint at{body.center().x(), body.center().y()};
        view->Chart().ChartToClient(at);
        ASSERT_TRUE(view->ChangeRowOrColumn(QPoint(at.x, at.y), test.row, true));
        for (const int id : test.moved) {
            EXPECT_EQ(cellOf(id).row, before[id].row + (test.row ? 1 : 0)) << id;
            EXPECT_EQ(cellOf(id).column, before[id].column + (test.row ? 0 : 1)) << id;
        }
        for (const int id : test.kept)
            EXPECT_EQ(cellOf(id), before[id]) << id;
        // Undone while the view is still open, which shows that the layout follows the history. It
        // also gives the next case the same starting point.
        document.GetHistory().Undo();
        for (const int id : {2, 3, 5, 6})
            EXPECT_EQ(cellOf(id), before[id]) << id;
    }
}

// A band drawn over empty space of a grouped, banded chart: the new task
// joins the group's summary task and its box stands where the band was
// drawn, kept there by locked positions.
TEST_F(NetworkHeadingsTest, ATaskDrawnWithABandStaysInTheDrawnCellOfItsGroup)
{
    const auto view = Open();
    view->show();
    CProjectData& project = document.GetProject();
    const int tasks = project.GetTaskCount();
    ASSERT_FALSE(Style().IsLocked());
    netlayout::SCellKey fifth;
    ASSERT_TRUE(view->Layout().GetTaskCell(static_cast<int>(TestKey(5).Value()), fifth));
    const QRect body = BodyOfTask(*view, 5);
    // Just right of and below task 5's box, inside its group's rows.
    LumTreePoint centre{body.right() + 30, body.bottom() + 30};
    view->Chart().ChartToClient(centre);
    QWidget* viewport = view->ChartWindow()->viewport();
    // The buttons argument is the state after the event: left held during press and move, none at
    // the release.
    const auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // A tall, narrow band: no box lies wholly inside it.
    send(QEvent::MouseButtonPress, QPointF(centre.x - 2, centre.y - 20), Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(centre.x + 2, centre.y + 20), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(centre.x + 2, centre.y + 20), Qt::NoButton);

    ASSERT_EQ(project.GetTaskCount(), tasks + 1);
    // The new task is expected directly after task 6, the last one of the phase, so its index
    // follows from that of task 6.
    const int added = project.FindTaskIndex(TestKey(6)) + 1;
    EXPECT_EQ(project.FindParentIndex(added), project.FindTaskIndex(TestKey(4))) << "in the group's phase";
    netlayout::SCellKey cell;
    ASSERT_TRUE(view->Layout().GetTaskCell(static_cast<int>(project.GetTaskUID(added).Value()), cell));
    EXPECT_EQ(cell.group, fifth.group);
    EXPECT_EQ(cell.band, fifth.band);
    // One row down and one column right of task 5, the cell in which the band was drawn, even
    // though no other box of the group needs that row.
    EXPECT_EQ(cell.row, fifth.row + 1);
    EXPECT_EQ(cell.column, fifth.column + 1);
    LumTreeRect made;
    ASSERT_TRUE(view->Chart().GetPartRect(view->ItemOfTask(added), LTPART::BODY, made));
    EXPECT_GT(made.left, body.right());
    EXPECT_GT(made.top, body.bottom());
    // Without the lock a later layout would be free to move the box out of the drawn cell. The
    // lock and the new task belong to one step, so a single Undo takes back both.
    EXPECT_TRUE(Style().IsLocked());
    document.GetHistory().Undo();
    EXPECT_EQ(project.GetTaskCount(), tasks);
    EXPECT_FALSE(Style().IsLocked());

    // A link drawn from inside task 5's box to just below and right of task
    // 6's (the band of the day after task 5): a successor of task 5 stands there.
    netlayout::SCellKey sixth;
    ASSERT_TRUE(view->Layout().GetTaskCell(static_cast<int>(TestKey(6).Value()), sixth));
    const QRect sixthBody = BodyOfTask(*view, 6);
    LumTreePoint end{sixthBody.right() + 30, sixthBody.bottom() + 30};
    view->Chart().ChartToClient(end);
    // The rectangle of task 5 read at the start is used again, which relies on Undo having put the
    // boxes back where they were.
    LumTreePoint start{body.center().x(), body.center().y()};
    view->Chart().ChartToClient(start);
    send(QEvent::MouseButtonPress, QPointF(start.x, start.y), Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(end.x, end.y), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(end.x, end.y), Qt::NoButton);
    ASSERT_EQ(project.GetTaskCount(), tasks + 1);
    const int linked = project.FindTaskIndex(TestKey(6)) + 1;
    EXPECT_EQ(project.FindParentIndex(linked), project.FindTaskIndex(TestKey(4)));
    // The link is checked through the predecessor field's text, which lists unique ids; the text
    // is printed if the check fails.
    EXPECT_TRUE(project.FormatTaskFieldAt(linked, FieldId::UniqueIdPredecessors, 0)
                    .contains(QString::number(TestKey(5).Value())))
        << qPrintable(project.FormatTaskFieldAt(linked, FieldId::UniqueIdPredecessors, 0));
    ASSERT_TRUE(view->Layout().GetTaskCell(static_cast<int>(project.GetTaskUID(linked).Value()), cell));
    EXPECT_EQ(cell.group, sixth.group);
    // A successor of the one-day task 5 starts a day later, so its date agrees with the band in
    // which the line ended.
    EXPECT_EQ(cell.band, sixth.band);
    EXPECT_EQ(cell.row, sixth.row + 1);
    EXPECT_EQ(cell.column, sixth.column + 1);
}

// Tasks of another chart dragged over a phase's group heading: the heading
// is framed red as the target (as it is under a resting mouse) and the
// drop makes them subtasks of the phase.
TEST_F(NetworkHeadingsTest, AGroupHeadingIsMarkedAsADropTargetAndTakesTheTasksIntoItsPhase)
{
    const auto view = Open();
    view->show();
    CProjectData& project = document.GetProject();
    // Owns the dragged data and must live until the drop has been handled, because Qt's drag
    // events hold just a pointer to it.
    const std::unique_ptr<QMimeData> dragged = ForeignTaskData(QStringLiteral("Survey"));
    ASSERT_TRUE(MimeOffers(dragged.get(), EClipboardFormat::TaskData));
    const QMimeData& data = *dragged;

    // Under outline grouping a group's id is the unique id of its phase task, so the key of task 4
    // finds the heading.
    const int phase = GroupIndex(*view, static_cast<int>(TestKey(4).Value()));
    ASSERT_GE(phase, 0);
    const QPoint at = HeadingPoint(*view, phase);
    QWidget* viewport = view->ChartWindow()->viewport();
    QDragEnterEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::MoveAction);
    // DropGroup gives an index into the layout's groups, or -1 when no heading is marked.
    EXPECT_EQ(view->DropGroup(), phase);

    // The screen shows the heading framed in red.
    netlayout::SGridRect heading;
    ASSERT_TRUE(netlayout::GroupHeadingRect(view->Layout().ChartGrid(), view->Layout().GridRowHeights(),
                                            view->Layout().GridColumnWidths(), phase, heading));
    LumTreePoint topLeft{heading.left, heading.top};
    LumTreePoint bottomRight{heading.right, heading.bottom};
    view->Chart().ChartToClient(topLeft);
    view->Chart().ChartToClient(bottomRight);
    // Taken of the viewport itself, so client points serve as pixel positions without mapping,
    // unlike in a picture of the whole view.
    const QImage shot = viewport->grab().toImage();
    int red = 0;
    // The heading may reach past the visible area, so the loop is clipped to the picture on all
    // four sides.
    for (int y = std::max(0, topLeft.y); y < std::min(shot.height(), bottomRight.y); ++y)
        for (int x = std::max(0, topLeft.x); x < std::min(shot.width(), bottomRight.x); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            red += int(qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80);
        }
    // One line of the frame gives at most one red pixel per column. With 300 visible columns a
    // single line stops at 300, so a higher count needs a second line or a thicker frame.
    EXPECT_GT(red, std::min(shot.width(), bottomRight.x) - topLeft.x) << "the frame's top and bottom lines";

    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
    EXPECT_EQ(view->DropGroup(), -1);
    // The dropped task's new key is not known here, so it is looked up by its name; -1 means the
    // drop added nothing.
    const int survey = [&] {
        for (int i = 0; i < project.GetTaskCount(); ++i)
            if (project.GetTask(i)->GetText(FieldId::Name) == QStringLiteral("Survey"))
                return i;
        return -1;
    }();
    ASSERT_GE(survey, 0);
    EXPECT_EQ(project.FindParentIndex(survey), project.FindTaskIndex(TestKey(4)));

    // A mouse resting on the heading marks it too; on a box, the box.
    view->OnHoverPoint(at.x(), at.y());
    EXPECT_EQ(view->DropGroup(), phase);
    const QRect fifth = BodyOfTask(*view, 5);
    LumTreePoint onBox{fifth.center().x(), fifth.center().y()};
    view->Chart().ChartToClient(onBox);
    // Moving to a box must clear the heading's mark, since a heading and a box are not targets at
    // the same time.
    view->OnHoverPoint(onBox.x, onBox.y);
    EXPECT_EQ(view->DropGroup(), -1);
    EXPECT_NE(view->GetHotItem(), 0u);
}

// Several boxes of a plan linked under outline grouping are dragged with
// the group they share: none when they lie in different phases. Nothing
// may be dropped with them but through the plan.
TEST_F(NetworkHeadingsTest, SeveralBoxesOfALinkedPlanCarryTheirGroupAndDropNothing)
{
    const auto view = Open();
    CProjectData& project = document.GetProject();
    const auto index = [&](int id) { return project.FindTaskIndex(TestKey(id)); };
    EXPECT_EQ(view->DraggedGroup({index(2), index(3)}), -1) << "a plan of its own";
    project.SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    ASSERT_TRUE(document.IsLinked());
    // The result is the group's id and not its index. The two negative values differ in meaning:
    // -1 says that no common group applies, for a plan of its own or a single box, and -2 that the
    // boxes lie in different phases.
    EXPECT_EQ(view->DraggedGroup({index(2), index(3)}), static_cast<int>(TestKey(1).Value()));
    EXPECT_EQ(view->DraggedGroup({index(2), index(5)}), -2) << "two phases";
    EXPECT_EQ(view->DraggedGroup({index(2)}), -1) << "one box";

    const LumTreeHandle second = view->ItemOfTask(index(2));
    // Pressing task 2 makes it the dragged box, and adding task 3 to the selection makes the drag
    // one of several boxes.
    view->PressBox(second, QPoint());
    view->Chart().SelectItem(view->ItemOfTask(index(3)), true);
    const QRect sixth = BodyOfTask(*view, 6);
    LumTreePoint target{sixth.center().x(), sixth.center().y()};
    view->Chart().ChartToClient(target);
    // Task 6 lies in the other phase, and with the plan linked its box must take neither a move, a
    // copy nor a format.
    const CProjectNetworkView::SBoxDropRules rules = view->BoxDropRulesAt(QPoint(target.x, target.y));
    EXPECT_FALSE(rules.move);
    EXPECT_FALSE(rules.copy);
    EXPECT_FALSE(rules.format);
    project.SetLinkPath(QString());
}

// Project Summary Task in a chart grouped by the outline: the project's
// own heading shows above its phases, and stays through later layouts.
TEST_F(NetworkHeadingsTest, ProjectSummaryTaskShowsTheProjectsHeading)
{
    // Index 0 is the project summary task, whose name the heading shows. It gets a name found
    // nowhere else in the chart, so the searches below cannot match another heading.
    document.GetProject().GetTask(0)->SetText(FieldId::Name, QStringLiteral("Plan"));
    const auto view = Open();
    // Shows that the heading is absent at first, so that its presence later is the command's
    // doing.
    ASSERT_FALSE(HeadingTexts(*view).contains(QStringLiteral("Plan")));
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::ProjectSummaryTask));
    EXPECT_TRUE(HeadingTexts(*view).contains(QStringLiteral("Plan")));
    EXPECT_TRUE(document.IsModified());
    // A new layout builds the groups again, and the summary heading must not be lost in that.
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::LayoutNow));
    const QStringList texts = HeadingTexts(*view);
    EXPECT_TRUE(texts.contains(QStringLiteral("Plan")));
    EXPECT_LT(texts.indexOf(QStringLiteral("Plan")), texts.indexOf(QStringLiteral("T1")));
}

TEST_F(NetworkHeadingsTest, ALabelOrAConnectorsLabelHitsItsLine)
{
    Style().Groups().SetValue(CGroupStyle::Show, 0);
    Style().Timeband().SetValue(CTimebandStyle::Show, 0);
    CDependencyStyle& lines = Style().Dependencies();
    lines.SetValue(CDependencyStyle::Label, 1); // the link type and lag
    lines.SetValue(CDependencyStyle::HiddenField, FieldId::Name);
    const auto view = Open();
    // Task 2 left out of the locked chart: its link to task 3 ends in a
    // connector at task 3 labelled with task 2's name; task 5's line to 6
    // is labelled.
    Style().SetLocked(true);
    // Hidden after the chart is locked and before it is laid out, so that the layout meets the
    // link to task 3 with its predecessor already missing.
    view->Layout().SetHiddenTasks({static_cast<int>(TestKey(2).Value())});
    view->LayoutNow();
    view->CalculateChart(LTRC::SIZES | LTRC::POSITIONS);
    const auto& routes = view->Layout().Routing().routes;
    const auto& labels = view->Layout().LineLabels();
    // The labels run parallel to the routes, and the loop below uses one index for both.
    ASSERT_EQ(labels.size(), routes.size());
    int checked = 0;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const bool connector = netlayout::IsConnector(routes[i].shape);
        // A connector and a line keep their labels in different rectangles of the same entry, so
        // the shape decides which one to test.
        const QRect rect = connector ? labels[i].connector : labels[i].line;
        SCOPED_TRACE(connector ? "connector label" : "line label");
        ASSERT_FALSE(rect.isEmpty());
        // The label's far corner lies away from the line's points.
        const QPoint corner = rect.topLeft() + QPoint(2, 2);
        SDependencyHit hit;
        // The point is in chart units, two in from the label's corner, and must give the link to
        // which the label belongs.
        ASSERT_TRUE(view->Layout().HitTestDependency(corner.x(), corner.y(), hit));
        EXPECT_EQ(hit.predecessor, routes[i].predecessor);
        EXPECT_EQ(hit.successor, routes[i].successor);
        ++checked;
    }
    // The link from 2 to 3 and the one from 5 to 6; an empty list of routes would otherwise pass
    // unnoticed.
    EXPECT_EQ(checked, 2);
}

TEST_F(NetworkHeadingsTest, BandHeadingsNumberTheirUnitsAndShowTheirRangeWhenAsked)
{
    CTimebandStyle& bands = Style().Timeband();
    // Two days to a band, so the project's two days fit into one and its range reads from day 1 to
    // day 2.
    bands.SetValue(CTimebandStyle::Count, 2);
    bands.SetValue(CTimebandStyle::Format, 3); // "Day 3"
    bands.SetHeadings(BandHeadings::Both);
    struct Case
    {
        const char* name;
        int range;
        QString first;
    };
    const Case cases[] = {
        {"the first unit of each band", 0, QStringLiteral("Day 1")},
        {"the band's first and last unit", 1, QStringLiteral("Day 1 - Day 2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bands.SetValue(CTimebandStyle::Range, c.range);
        // Opened anew for each case, after the setting has changed, so that the first layout
        // already uses it.
        const auto view = Open();
        const QStringList texts = HeadingTexts(*view);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.front(), c.first);
        // Counts whole texts and not parts of them, so "Day 1" is not found inside "Day 1 - Day
        // 2".
        EXPECT_EQ(texts.count(c.first), 2) << "headings at the top and at the bottom";
        EXPECT_EQ(view->Layout().ChartGrid().rows.back().kind, netlayout::EGridRowKind::BandHeading);
    }
}

} // namespace
