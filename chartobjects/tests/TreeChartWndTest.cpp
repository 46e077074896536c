/*
 * Drives a whole chart window through its public interface, from building a tree to layout,
 * drawing, scrolling and printing on pages. ExampleHost builds and lays out the same six items for
 * each test, which then changes the state and looks at the result in one of three ways: as pixels
 * of a grabbed image, as calls logged by the recording context, or as the order of visible texts.
 * Item pointers come from the host's tree, so they must not be followed after their item has been
 * deleted.
 */
#include "chartobjects/TreeChartWnd.h"

#include "ChartWndChecks.h"
#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The example host: a small organisation chart.
class ExampleHost : public CTreeChartWnd
{
public:
    // The tests below rely on this shape: Board holds Sales (North, South) and Works (Plant), with
    // one link from Sales to Works. Changing it breaks the expected orders, neighbours and counts.
    ExampleHost()
    {
        // One cell showing field 0, with a little room round the text.
        CCell& cell = *GetStyleSet().GetGrid(0)->GetCell(0);
        cell.SetField(0);
        cell.SetPadding(60, 90, 60, 90);
        CTreeItem* root = InsertItem("Board", nullptr);
        CTreeItem* sales = InsertItem("Sales", root);
        InsertItem("North", sales);
        InsertItem("South", sales);
        CTreeItem* works = InsertItem("Works", root);
        InsertItem("Plant\nTools", works);
        AddLink(sales, works);
        // A shadowed box with a tab on top, to show the border drawing.
        CBorder& board = root->GetBorder();
        board.SetShadowDirection(CBorder::ShadowDirection::BottomRight);
        board.SetShadowDepth(60);
        board.SetShadowColor(0x808080);
        board.GetEdge(CBorderEdge::Top).SetShape(CBorderEdge::Shape::Cracker);
        board.GetEdge(CBorderEdge::Top).SetDepth(90);
        // Boxes need their size before they can be placed, so sizing comes first; both follow the
        // style and border settings because those affect the room a box takes.
        SizeItems();
        PositionItems();
    }
    // Calls the base class first so that selection works as usual, then notes the item, which lets
    // a test see selections the window makes by itself.
    void SelectItem(CTreeItem* item, bool centre) override
    {
        CTreeChartWnd::SelectItem(item, centre);
        selected = item;
    }
    CTreeItem* selected = nullptr;
};

TEST(TreeChartWnd, TheExampleHostDrawsItsChart)
{
    ExampleHost host;
    host.resize(640, 360);
    host.SetZoom(CChartView::FitAll, 100);
    const QImage shot = host.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    int inked = 0;
    // Looking at every second pixel both ways is enough here: a 640 by 360 image still gives 57600
    // samples, of which more than 50 must not be white.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            if (shot.pixelColor(x, y) != Qt::white)
                ++inked;
    EXPECT_GT(inked, 50);
    shot.save("chart_example_host.png");

    // Boxes do not overlap after layout.
    const CTreeItem* root = host.GetRoot();
    const CTreeItem* sales = root->GetFirstChild();
    const CTreeItem* works = root->GetLastChild();
    // The spaced extents cover whole branches, so this keeps the grandchildren of the two sides
    // apart as well.
    EXPECT_LT(sales->GetTreeSpacedExtent().right, works->GetTreeSpacedExtent().left);
    EXPECT_GT(sales->GetBox().Width(), 40);
    EXPECT_LT(root->GetBox().bottom, sales->GetBox().top);

    // Structure: every box is outlined in black where the layout put it, its
    // inside is white round the text, and the board's shadow lies below right.
    for (const CTreeItem* item = host.FirstVisibleItem(); item; item = host.NextVisibleItem(item))
        ExpectBoxOnChartShot(shot, host.View(), *item);
    const CChartRect& board = root->GetAlignmentRect();
    // Three units beyond the bottom right corner lies outside the box but within its shadow.
    EXPECT_EQ(ChartShotPixel(shot, host.View(), {board.right + 3, board.bottom + 3}),
              QColor(0x80, 0x80, 0x80));
}

TEST(TreeChartWnd, DeletingForgetsCurrentFocusAndLinks)
{
    ExampleHost host;
    CTreeItem* sales = host.GetRoot()->GetFirstChild();
    CTreeItem* north = sales->GetFirstChild();
    host.SetCurrentItem(north);
    host.SetFocusItem(sales);
    // Removes North along with Sales, so the current item, the focus and one end of the link all
    // vanish in a single call. Both local pointers are dead from here on.
    host.DeleteItem(sales);
    EXPECT_EQ(host.GetCurrentItem(), nullptr);
    EXPECT_EQ(host.GetFocusItem(), nullptr);
    EXPECT_EQ(host.NumLinks(), 0);
    EXPECT_EQ(host.GetRoot()->GetNChildren(), 1);

    CTreeItem* works = host.GetRoot()->GetFirstChild();
    host.SetCurrentItem(works);
    // Inserting without a parent replaces the whole tree, so works is gone too, and the new root
    // becomes the current item.
    CTreeItem* root = host.InsertItem("New board", nullptr);
    EXPECT_EQ(host.GetRoot(), root);
    EXPECT_EQ(host.GetCurrentItem(), root) << "the old current item is gone with its tree";
    EXPECT_EQ(host.GetFocusItem(), nullptr);

    // This overload takes a place, the parent, a sibling and the text; the sibling may be null for
    // first and last.
    CTreeItem* last = host.InsertItem(CTreeChartWnd::LastChild, root, nullptr, "Last");
    CTreeItem* first = host.InsertItem(CTreeChartWnd::FirstChild, root, nullptr, "First");
    host.InsertItem(CTreeChartWnd::AfterItem, root, first, "Second");
    // Any other place than first or last is after the item given.
    host.InsertItem(3, root, first, "Between");
    host.InsertItem(-1, root, last, "After last");
    EXPECT_EQ(VisibleChartTexts(host),
              (std::vector<std::string>{"New board", "First", "Between", "Second", "Last", "After last"}));
    last = root->GetLastChild();

    // Null stands for the whole tree. Drawing the empty chart afterwards must work and issue no
    // calls.
    host.DeleteItem(nullptr);
    EXPECT_EQ(host.GetRoot(), nullptr);
    CRecordingDC dc;
    host.DoDraw(dc, {0, 0, 1000, 1000});
    EXPECT_TRUE(dc.drawn.empty());
}

TEST(TreeChartWnd, DeletingTheFocusShowsTheTreeAgainAndClosesTheGap)
{
    ExampleHost host;
    CTreeItem* sales = host.GetRoot()->GetFirstChild();
    CTreeItem* works = host.GetRoot()->GetLastChild();
    // Taken before the focus is set, so that the later width is compared with the full chart and
    // not with the narrowed one.
    const int before = host.View().GetChartRect().Width();
    // The focus sits on North, inside the branch about to be deleted, and hides Works. If the
    // deletion did not lift the focus, Works would stay hidden with nothing left to show.
    host.SetFocusItem(sales->GetFirstChild());
    ASSERT_TRUE(works->IsHidden());
    host.DeleteItem(sales);
    EXPECT_EQ(host.GetFocusItem(), nullptr);
    EXPECT_FALSE(works->IsHidden());
    EXPECT_EQ(VisibleChartTexts(host), (std::vector<std::string>{"Board", "Works", "Plant\nTools"}));
    EXPECT_LT(host.View().GetChartRect().Width(), before);
}

void PressKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The event can live on the stack because sendEvent delivers it before returning and takes no
    // ownership; the effects can be checked on the next line.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&window, &press);
}

TEST(TreeChartWnd, ScrollBarsKeysAndWheelMoveTheView)
{
    ExampleHost host;
    host.resize(300, 200);
    // The chart is made far larger than the window so that both directions have something to
    // scroll.
    host.SetChartRect({0, 0, 5000, 3000});
    QScrollBar& across = *host.HorizontalScrollBar();
    QScrollBar& down = *host.VerticalScrollBar();
    EXPECT_TRUE(across.isEnabled());
    EXPECT_EQ(across.minimum(), host.View().GetScrollMin().x);
    EXPECT_EQ(across.maximum(), host.View().GetScrollMax().x);
    EXPECT_EQ(across.pageStep(), host.View().GetWindowExtent().x);

    // Positions are rounded to whole pixels (the resolution factor).
    auto rounded = [&host](int x, int y) { return host.View().Normalise(CChartPoint{x, y}); };
    PressKey(host, Qt::Key_End);
    EXPECT_EQ(host.View().GetVisibleRect().left, rounded(host.View().RightEnd(), 0).x);
    // The bar has to follow when a key moves the view, not only the other way round.
    EXPECT_EQ(across.value(), host.View().GetVisibleRect().left);
    PressKey(host, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(host.View().GetVisibleRect().top, rounded(0, host.View().BottomEnd()).y);
    PressKey(host, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(host.View().GetVisibleRect().TopLeft(), host.View().GetScrollMin());
    // Starts from the top edge where Ctrl+Home left the view, so the expected top is the scroll
    // minimum plus one page.
    PressKey(host, Qt::Key_PageDown);
    EXPECT_EQ(host.View().GetVisibleRect().top,
              rounded(0, host.View().GetScrollMin().y + host.View().GetPageStep().y).y);

    // Dragging a bar scrolls the view.
    across.setValue(1000);
    EXPECT_EQ(host.View().GetVisibleRect().left, rounded(1000, 0).x);
    const int top = host.View().GetVisibleRect().top;
    // Without a modifier a turn backwards moves down by one line step; with Control the wheel
    // changes the zoom instead.
    TurnChartWheel(host, {10, 10}, -1, Qt::NoModifier);
    EXPECT_EQ(host.View().GetVisibleRect().top, rounded(0, top + host.View().GetLineStep().y).y);
    EXPECT_EQ(down.value(), host.View().GetVisibleRect().top);
    TurnChartWheel(host, {10, 10}, 1, Qt::ControlModifier);
    EXPECT_EQ(host.View().GetZoom(), 110);

    // A chart that fits leaves nothing to scroll.
    host.SetZoom(CChartView::FixedZoom, 100);
    host.SetChartRect({0, 0, 20, 20});
    EXPECT_FALSE(across.isEnabled());
    // False tells the caller that the view did not move.
    EXPECT_FALSE(host.AutoScroll(Qt::Key_Right, true));
}

TEST(TreeChartWnd, ShiftWheelOverABoxOpensOrClosesALevel)
{
    ExampleHost host;
    host.resize(640, 360);
    host.SetZoom(CChartView::FixedZoom, 100);
    CTreeItem* root = host.GetRoot();
    // Wheel positions are in window pixels and boxes in chart units, hence the conversion. The
    // point is used again after the branch has closed, so the root must still lie under it then.
    const CChartPoint centre = host.View().ToPhysical(root->GetBox().Centre());
    TurnChartWheel(host, {centre.x, centre.y}, -1, Qt::ShiftModifier);
    // The root stays open and the level below it closes, because closing works from the deepest
    // open level upwards.
    EXPECT_FALSE(root->GetFirstChild()->IsOpen());
    TurnChartWheel(host, {centre.x, centre.y}, 1, Qt::ShiftModifier);
    EXPECT_TRUE(root->GetFirstChild()->IsOpen());
    TurnChartWheel(host, {1, 1}, -1, Qt::ShiftModifier); // over no box: nothing
    EXPECT_TRUE(root->GetFirstChild()->IsOpen());
}

TEST(TreeChartWnd, VisibleOrderFollowsRootFocusAndFilter)
{
    ExampleHost host;
    CTreeItem* sales = host.GetRoot()->GetFirstChild();
    using Texts = std::vector<std::string>;
    EXPECT_EQ(VisibleChartTexts(host), (Texts{"Board", "Sales", "North", "South", "Works", "Plant\nTools"}));
    // Only the root itself drops out of the order; its children are still walked.
    host.m_showRoot = false;
    EXPECT_EQ(VisibleChartTexts(host), (Texts{"Sales", "North", "South", "Works", "Plant\nTools"}));
    host.m_showRoot = true;

    host.SetFocusItem(sales);
    EXPECT_EQ(VisibleChartTexts(host), (Texts{"Sales", "North", "South"}));
    EXPECT_FALSE(host.IsItemVisible(host.GetRoot()->GetLastChild()));
    // Setting the focus also selects the item, which the override in the host recorded.
    EXPECT_EQ(host.selected, sales);
    host.SetFocusItem(nullptr);
    EXPECT_EQ(VisibleChartTexts(host).size(), 6u);

    // Filtered: only North and its ancestors; Works is left without a shown child.
    const std::vector<CTreeItem*> north{sales->GetFirstChild()};
    // The three arguments differ: a list shows its items with their ancestors, an empty list shows
    // nothing, and null removes the filter.
    host.SetVisible(&north);
    EXPECT_EQ(VisibleChartTexts(host), (Texts{"Board", "Sales", "North"}));
    const std::vector<CTreeItem*> noItems;
    host.SetVisible(&noItems);
    EXPECT_TRUE(VisibleChartTexts(host).empty());
    host.SetVisible(nullptr);
    EXPECT_EQ(VisibleChartTexts(host).size(), 6u);

    // One level fewer, then one more.
    host.CloseBranch(host.GetRoot());
    // Sales and Works have closed while Board stays open, so one call takes away one level and not
    // the whole branch.
    EXPECT_EQ(VisibleChartTexts(host), (Texts{"Board", "Sales", "Works"}));
    host.OpenBranch(host.GetRoot());
    EXPECT_EQ(VisibleChartTexts(host).size(), 6u);
}

TEST(TreeChartWnd, HitsAndNearestItems)
{
    ExampleHost host;
    CTreeItem* root = host.GetRoot();
    CTreeItem* sales = root->GetFirstChild();
    CTreeItem* north = sales->GetFirstChild();
    CTreeItem* south = north->GetNextSib();
    CTreeItem* works = root->GetLastChild();
    CTreeItem* plant = works->GetFirstChild();
    EXPECT_EQ(host.DetectItem(north->GetBox().Centre()), north);
    EXPECT_EQ(host.DetectItem(root->GetBox().Centre()), root);
    // Level with the root's top edge but 500 units to its right, where no box lies.
    EXPECT_EQ(host.DetectItem({root->GetBox().right + 500, root->GetBox().top}), nullptr);

    struct Row
    {
        const char* name;
        CTreeItem* from;
        int direction;
        CTreeItem* nearest;
    };
    // Neighbours are found by position, not by kinship: South leads to Plant although they have
    // different parents. Null means that nothing lies in that direction.
    const Row rows[] = {
        {"right in the same row", north, CTreeChartWnd::Right, south},
        {"beyond the row's gap", south, CTreeChartWnd::Right, plant},
        {"up to the parent", north, CTreeChartWnd::Up, sales},
        {"down from the root: the overlapping child", root, CTreeChartWnd::Down, sales},
        {"nothing further left", north, CTreeChartWnd::Left, nullptr},
        {"nothing above the root", root, CTreeChartWnd::Up, nullptr},
    };
    for (const Row& r : rows)
        EXPECT_EQ(host.FindNearestItem(r.from, r.direction), r.nearest) << r.name;
}

TEST(TreeChartWnd, DrawsInLayersWithTheSelectionInverted)
{
    ExampleHost host;
    CTreeItem* sales = host.GetRoot()->GetFirstChild();
    sales->SetSelectState(true);
    CRecordingDC dc;
    dc.hasWindow = true;
    // Large enough to hold the whole chart, so nothing is left out by clipping.
    dc.window = {-10000, -10000, 10000, 10000};
    host.DoDraw(dc, dc.window);
    auto firstIndex = [&dc](const std::string& prefix) { return FirstChartCall(dc.drawn, prefix); };
    const auto shadow = firstIndex("Brush 808080");
    const auto text = firstIndex("Text");
    const auto invert = firstIndex("Invert on");
    // A call that is not found has the index drawn.size(), and the text would then still count as
    // earlier than the inversion. This check must therefore come before the comparisons.
    ASSERT_LT(invert, std::ptrdiff_t(dc.drawn.size()));
    EXPECT_LT(shadow, text);
    EXPECT_LT(text, invert);
    // One selected item gives one inversion, applied after its text has been drawn.
    EXPECT_EQ(std::count(dc.drawn.begin(), dc.drawn.end(), "Invert on"), 1);

    // Only what meets the clip rectangle is drawn.
    dc.drawn.clear();
    host.DoDraw(dc, {50000, 50000, 50100, 50100});
    EXPECT_EQ(firstIndex("Text"), std::ptrdiff_t(dc.drawn.size()));
}

TEST(TreeChartWnd, FarChartsDrawWithTheDrawingShift)
{
    ExampleHost host;
    host.resize(640, 360);
    host.SetZoom(CChartView::FixedZoom, 100);
    CTreeItem* root = host.GetRoot();
    // Moves the finished layout far to the right, after which the chart rectangle has to be
    // updated before the view can be positioned there.
    root->ShiftBranch({30000, 0});
    host.UpdateChartRect(false);
    host.View().SetCoordinateLimit(true);
    host.SetViewPosition({root->GetTreeSpacedExtent().left, root->GetTreeSpacedExtent().top});
    const CChartPoint shift = host.View().GetDrawingShift();
    // The exact shift is asserted first, since a shift of zero would let the text check below pass
    // without testing anything.
    ASSERT_EQ(shift.x, -16383);
    CRecordingDC dc;
    CChartRect clip = host.View().GetVisibleRect();
    // Drawing happens in shifted coordinates, so the clip rectangle has to be moved by the same
    // amount or it would miss the chart.
    clip.Offset(shift.x, shift.y);
    dc.hasWindow = true;
    dc.window = clip;
    host.DoDraw(dc, clip);
    const CChartPoint centre = root->GetAlignmentRect().Centre();
    // The recorder writes a text call as position, text, alignment and colour parted by blanks, so
    // the blanks round the name pick out the call that draws the root's text.
    const auto board = std::find_if(dc.drawn.begin(), dc.drawn.end(), [](const std::string& call) {
        return call.find(" Board ") != std::string::npos;
    });
    ASSERT_NE(board, dc.drawn.end());
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix. The comma ends the number, so 12 does not match 123.
    EXPECT_EQ(board->rfind("Text " + std::to_string(centre.x + shift.x) + ",", 0), 0u) << *board;
}

TEST(TreeChartWnd, BoxesCutByAPageBreakMoveOntoTheNextPage)
{
    ExampleHost host;
    CTreeItem* sales = host.GetRoot()->GetFirstChild();
    CTreeItem* north = sales->GetFirstChild();
    CTreeItem* south = north->GetNextSib();
    // These are copies and not references, because the adjustment moves the boxes they are
    // compared with.
    const CChartRect northBefore = north->GetBox();
    const CChartRect southBefore = south->GetBox();
    const CChartRect chart = host.View().GetChartRect();
    // At 144 units per inch ten twips make a unit: the first break cuts South 5 units from its left.
    const int breakX = southBefore.left + 5;
    // Page sizes are in twips and measured from the chart's left edge, hence the subtraction and
    // the factor of ten.
    host.m_firstPageWidth = (breakX - chart.left) * 10;
    host.m_pageWidth = host.m_lastPageWidth = 8000;
    // 100000 twips are 10000 units, so high that no break falls across the chart from top to
    // bottom.
    host.m_firstPageHeight = host.m_pageHeight = host.m_lastPageHeight = 100000;
    host.AdjustForPageBreaks();
    EXPECT_EQ(north->GetBox(), northBefore);
    // A tenth of 144 is 14.4, cut to 14.
    EXPECT_GE(south->GetBox().left, breakX + 14); // a tenth of an inch past the break
    EXPECT_EQ(south->GetBox().Height(), southBefore.Height());
    for (const CTreeItem* item = host.FirstVisibleItem(); item; item = host.NextVisibleItem(item)) {
        const CChartRect& box = item->GetBox();
        // A box may touch the break with either edge; only one with parts on both sides counts as
        // cut.
        EXPECT_FALSE(box.left < breakX && box.right > breakX) << item->GetText();
    }
    EXPECT_EQ(host.View().GetChartRect().TopLeft(), chart.TopLeft());
    // The extent of the root must grow with the moved box, since layout and hit testing go by it.
    EXPECT_GE(host.GetRoot()->GetTreeSpacedExtent().right, south->GetBox().right);

    // Pages of no size leave every box alone.
    host.m_pageWidth = 0;
    const CChartRect southAfter = south->GetBox();
    host.AdjustForPageBreaks();
    EXPECT_EQ(south->GetBox(), southAfter);
}

TEST(TreeChartWnd, PageBreaksAndChartsStretchedToWholePages)
{
    ExampleHost host;
    host.GetStyleSet().SetResolution(1440); // twips are logical units
    host.SetChartRect({0, 0, 2500, 1000});
    CRecordingDC dc;
    const CChartRect clip{0, 0, 5000, 5000};
    host.DrawPageBreaks(dc, clip);
    EXPECT_TRUE(dc.drawn.empty()) << "pen style 5 draws none";

    host.m_pageBreakPenStyle = ChartPen::Solid;
    host.DrawPageBreaks(dc, clip); // pages of no size: the chart's edges only, no endless loop
    // The pen has style 0, width 0 and the colour black, and it is set once for all the lines.
    EXPECT_EQ(std::count(dc.drawn.begin(), dc.drawn.end(), std::string("Pen 0 0 000000")), 1);
    EXPECT_EQ(std::count_if(dc.drawn.begin(), dc.drawn.end(),
                            [](const std::string& call) { return call.rfind("LineTo", 0) == 0; }),
              4);

    dc.drawn.clear();
    host.m_firstPageWidth = 1000;
    host.m_pageWidth = 800;
    host.m_lastPageWidth = 900;
    host.m_firstPageHeight = host.m_pageHeight = host.m_lastPageHeight = 1200;
    host.DrawPageBreaks(dc, clip);
    // Breaks add up from the left edge: the first page ends at 1000 and the next one at 1000 + 800
    // = 1800.
    EXPECT_NE(std::find(dc.drawn.begin(), dc.drawn.end(), "MoveTo 1000,0"), dc.drawn.end());
    EXPECT_NE(std::find(dc.drawn.begin(), dc.drawn.end(), "MoveTo 1800,0"), dc.drawn.end());

    // 2500 wide: first + last = 1900 is short, one further page makes 2700.
    struct Row
    {
        int alignment;
        CChartRect chart;
    };
    // The spare room is 200 both ways: 2700 - 2500 across and 1200 - 1000 down. It goes wholly
    // after the chart, half on each side (100), or wholly before it, which is why the last two
    // rectangles start below zero.
    for (const Row r : {Row{CTreeChartWnd::AtPageStart, {0, 0, 2700, 1200}},
                        Row{CTreeChartWnd::CentredOnPages, {-100, -100, 2600, 1100}},
                        Row{CTreeChartWnd::AtFarEdge, {-200, -200, 2500, 1000}}}) {
        // Stretching changes the chart rectangle itself, so each pass starts again from the
        // original size.
        host.SetChartRect({0, 0, 2500, 1000});
        host.m_horizontalPageAlignment = host.m_verticalPageAlignment = r.alignment;
        host.StretchChartForPageBreaks();
        EXPECT_EQ(host.View().GetChartRect(), r.chart) << r.alignment;
    }
}

} // namespace
