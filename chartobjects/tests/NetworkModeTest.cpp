/*
 * Drives a chart window in network mode, where the host and not the chart decides where boxes
 * stand, and checks visibility, selection, sizing, hit testing, page fitting, drawing order and
 * archiving. NetworkHost builds the same small project for each test: it sizes the items, places
 * them in the cells of a background grid and then has the chart work out its extent. Tests change
 * marks, modes or sizes on that host and compare rectangles, recorded calls or, at the end, real
 * pixels. Several switch to tree mode and repeat a check, to show which rules belong to networks
 * alone.
 */
#include "chartobjects/TreeChartWnd.h"

#include "ChartWndChecks.h"
#include "RecordingDC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Cell colours of the background's bands (red in the low byte).
constexpr ChartColor kNetUpperBand = 0xFFF0E0;
constexpr ChartColor kNetLowerBand = 0xE0FFE0;

// For example 0xFFF0E0 becomes red E0, green F0, blue FF.
QColor NetColour(ChartColor c)
{
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

// A network host: a project root the chart does not draw, three tasks the
// host places in two bands, links between them, and a background of a
// heading row over the two bands, with the bands' names in its first column.
class NetworkHost : public CTreeChartWnd
{
public:
    explicit NetworkHost(PositionCategory category = PositionCategory::BackgroundUnderFirst)
    {
        // Set before items are inserted, sized and positioned, since those steps act according to
        // the mode.
        m_windowMode = NetworkMode;
        CStyleSet& styles = GetStyleSet();
        // Grid 0 styles the boxes, grid 1 the background.
        styles.SetNumGrids(2);
        CCell& cell = *styles.GetGrid(0)->GetCell(0);
        cell.SetField(0);
        cell.SetPadding(60, 90, 60, 90);
        CGrid& bands = *styles.GetGrid(1);
        bands.SetSize(3, 2);
        // Text field for each cell, row by row in two columns; -1 leaves a cell without text.
        // Cells 3 and 5 are thus the empty work cells of the two bands, which get the colours
        // below.
        const int fields[] = {0, 1, 2, -1, 3, -1};
        for (int i = 0; i < 6; ++i) {
            CCell& c = *bands.GetCell(i);
            c.SetField(fields[i]);
            c.SetPadding(30, 60, 30, 60);
            c.SetEdgeStyle(CCell::Bottom, ChartPen::Solid);
        }
        bands.GetCell(3)->SetBkColor(kNetUpperBand);
        bands.GetCell(5)->SetBkColor(kNetLowerBand);
        m_backgroundItem.SetGridStyle(1);
        // Tabs separate the fields: 0 and 1 are the headings, 2 and 3 the band names.
        m_backgroundItem.SetText("Phase\tWork\tOffice\tSite");
        m_backgroundItem.SetPositionCategory(category);

        root = InsertItem("Project", nullptr);
        root->SetNoDraw(true);
        survey = InsertItem("Survey", root);
        pour = InsertItem("Pour", root);
        fitOut = InsertItem("Fit out", root);
        // Plain links between neighbours; tests that count lines must delete them first.
        AddLink(survey, pour);
        AddLink(pour, fitOut);
        // The order matters. Boxes need their sizes before they are placed, and the chart's extent
        // can be worked out only once they stand in their final places.
        SizeItems();
        PlaceBoxes();
        PositionItems();
    }

    // The host's own layout: the bands are tall enough for a box and the
    // work column wide enough for two; boxes sit inside the band cells.
    void PlaceBoxes()
    {
        // A background not in use was never sized: its sizes start empty.
        std::vector<int> heights = m_backgroundItem.GetRowHeights();
        std::vector<int> widths = m_backgroundItem.GetColWidths();
        heights.resize(3);
        widths.resize(2);
        // The heading row and the first column keep their measured sizes; only the bands and the
        // work column are enlarged.
        heights[1] = heights[2] = 160;
        widths[1] = 600;
        m_backgroundItem.SetRowHeights(heights);
        m_backgroundItem.SetColWidths(widths);
        // Brings the background's box into line with the new rows and columns before cell
        // rectangles are read from it.
        m_backgroundItem.BoxSizeSet(GetStyleSet());
        const CChartRect upper = m_backgroundItem.CellRect(1, 1, GetStyleSet());
        const CChartRect lower = m_backgroundItem.CellRect(2, 1, GetStyleSet());
        // Survey and Pour share a row, and Fit out starts at the same x as Pour one band lower.
        // The tests for moving right, down and up rely on this.
        PlaceAt(*survey, {upper.left + 40, upper.top + 40});
        PlaceAt(*pour, {upper.left + 340, upper.top + 40});
        PlaceAt(*fitOut, {lower.left + 340, lower.top + 40});
    }
    static void PlaceAt(CTreeItem& item, CChartPoint at)
    {
        // Shift takes a distance, not a position, so the present corner is subtracted. The box
        // keeps its size, and placing it twice at one point moves it once.
        item.Shift({at.x - item.GetBox().left, at.y - item.GetBox().top});
    }

    CTreeItem* root = nullptr;
    CTreeItem* survey = nullptr;
    CTreeItem* pour = nullptr;
    CTreeItem* fitOut = nullptr;
};

// Index of the last call that starts with the prefix, or -1. Searching from the back, a match on
// the last of five calls gives 5 - 0 - 1 = 4.
std::ptrdiff_t NetLastCall(const std::vector<std::string>& calls, const std::string& prefix)
{
    const auto it = std::find_if(calls.rbegin(), calls.rend(),
                                 [&prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    return it == calls.rend() ? -1 : calls.rend() - it - 1;
}

// Index of the first text call with this text, or the number of calls when there is none. Callers
// must compare with that size before trusting an order. The blanks on both sides keep a word from
// matching inside a longer one.
std::ptrdiff_t NetTextCall(const std::vector<std::string>& calls, const std::string& text)
{
    const auto it = std::find_if(calls.begin(), calls.end(), [&text](const std::string& call) {
        return call.rfind("Text ", 0) == 0 && call.find(" " + text + " ") != std::string::npos;
    });
    return it - calls.begin();
}

// A rectangular border as the recording context writes it: its corners clockwise from the top-left.
std::string NetShapeCall(const CChartRect& r)
{
    const std::string left = std::to_string(r.left);
    const std::string top = std::to_string(r.top);
    const std::string right = std::to_string(r.right);
    const std::string bottom = std::to_string(r.bottom);
    std::string call = "Polygon ";
    call += left + "," + top + " " + right + "," + top + " ";
    call += right + "," + bottom + " " + left + "," + bottom;
    return call;
}

TEST(NetworkMode, NoDrawBoxesLeaveTheVisibleOrderOnlyInNetworkMode)
{
    NetworkHost host;
    using Texts = std::vector<std::string>;
    EXPECT_EQ(VisibleChartTexts(host), (Texts{"Survey", "Pour", "Fit out"}));
    host.pour->SetNoDraw(true);
    EXPECT_EQ(VisibleChartTexts(host), (Texts{"Survey", "Fit out"}));
    // Stepping back from Fit out passes over the hidden Pour.
    EXPECT_EQ(host.PrevVisibleItem(host.fitOut), host.survey);
    EXPECT_EQ(host.PrevVisibleItem(host.survey), nullptr) << "the no-draw root is not stepped back to";
    EXPECT_FALSE(host.IsItemVisible(host.pour));

    // A focus on a no-draw box starts at the first box after it and never steps back past it.
    host.SelectItem(host.fitOut, false);
    host.SetFocusItem(host.root);
    EXPECT_EQ(host.FirstVisibleItem(), host.survey);
    EXPECT_EQ(host.GetCurrentItem(), host.fitOut) << "inside the branch: kept";
    host.SetFocusItem(host.fitOut);
    // A no-draw box can be selected directly; it is the change of focus that moves the selection
    // on to a drawn one.
    host.SelectItem(host.root, false);
    host.SetFocusItem(host.root);
    EXPECT_EQ(host.GetCurrentItem(), host.survey) << "never a no-draw box";
    EXPECT_EQ(host.PrevVisibleItem(host.fitOut), host.survey);
    host.SetFocusItem(nullptr);

    // The same marks have no effect on the order in a tree: the root and Pour are both back.
    host.m_windowMode = CTreeChartWnd::TreeMode;
    EXPECT_EQ(VisibleChartTexts(host), (Texts{"Project", "Survey", "Pour", "Fit out"}));
}

TEST(NetworkMode, SelectionLeavesClosedAndFilteredBranchesForADrawnBox)
{
    NetworkHost host;
    // Pier sits below Pour, so closing Pour hides the selected box.
    CTreeItem* pier = host.InsertItem("Pier", host.pour);
    host.SelectItem(pier, false);
    // Closing a drawn box takes the selection to it.
    host.CloseItem(host.pour);
    EXPECT_EQ(host.GetCurrentItem(), host.pour);

    // Closing a no-draw box takes it to the next box, or the one before at the end.
    host.OpenItem(host.fitOut, false);
    CTreeItem* roof = host.InsertItem("Roof", host.fitOut);
    host.fitOut->SetNoDraw(true);
    host.SelectItem(roof, false);
    host.CloseItem(host.fitOut);
    // Fit out is the last branch and no longer drawn, so nothing follows it and the selection goes
    // back to Pour.
    EXPECT_EQ(host.GetCurrentItem(), host.pour);

    host.SelectItem(host.survey, false);
    host.CloseItem(host.root);
    EXPECT_EQ(host.GetCurrentItem(), nullptr) << "nothing is left to show";
    // Reopened because the filter step below needs the children within reach again.
    host.OpenItem(host.root, false);

    // A filter that leaves the current box no-draw selects the first box shown.
    host.SelectItem(host.fitOut, false);
    // Fit out is in the list but still carries the no-draw mark set above, so the selection moves
    // to Pour, the first drawn box of the list.
    const std::vector<CTreeItem*> shown{host.pour, host.fitOut};
    host.SetVisible(&shown);
    EXPECT_EQ(host.GetCurrentItem(), host.pour);
}

TEST(NetworkMode, SizesTheShownBoxesAndTheBackgroundWithTheFixedMeasurer)
{
    NetworkHost host;
    CTreeItem* pier = host.InsertItem("Pier", host.pour);
    // Closed on the item itself, not through the window, so that nothing but the item's open state
    // is touched before sizing.
    host.pour->CloseItem();
    CRecordingDC dc;
    host.CalculateAllItemSizes(dc);
    // Ten-point text at 144 units per inch: 20 units high, 10 per character, 2 more across a
    // cell; box cells are padded by 9 across and 6 down, the background's cells by 6 and 3.
    struct Row
    {
        const char* name;
        const CItem* item;
        CChartRect box;
    };
    // Survey has six characters: 60 + 2 + 2 * 9 = 80 across and 20 + 2 * 6 = 32 down. An empty
    // rectangle means the box was never measured.
    const Row rows[] = {
        {"a shown box", host.survey, {0, 0, 80, 32}},
        {"the no-draw root is not sized", host.root, {}},
        {"a box in a closed branch is not sized", pier, {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.item->GetBox(), r.box) << r.name;

    // The background keeps its place; its columns hold the widest text, its rows the text's height.
    const CTreeItem& background = host.m_backgroundItem;
    // Office sets the first column: 60 + 2 + 2 * 6 = 74; Work sets the second: 40 + 14 = 54. Rows
    // are 20 + 2 * 3 = 26. These replace the larger sizes the host had set.
    EXPECT_EQ(background.GetColWidths(), (std::vector<int>{74, 54}));
    EXPECT_EQ(background.GetRowHeights(), (std::vector<int>{26, 26, 26}));
    EXPECT_EQ(background.GetBox(), (CChartRect{0, 0, 128, 78}));
    // The measured sizes are also saved apart from the background, where later stretching can be
    // told from them.
    EXPECT_EQ(host.GetSavedBackgroundColWidths(), background.GetColWidths());
    EXPECT_EQ(host.GetSavedBackgroundRowHeights(), background.GetRowHeights());
    for (int f = 0; f < host.GetStyleSet().NumFonts(); ++f)
        EXPECT_FALSE(host.GetStyleSet().GetFont(f)->IsCreated()) << "fonts are released after sizing";

    // The background alone, moved by the host first: it is measured where it stands.
    host.m_backgroundItem.Shift({100, 50});
    // Wrong widths on purpose, so that 74 and 54 can only come from a new measurement.
    host.m_backgroundItem.SetColWidths({1, 1});
    host.CalculateNetworkDiagramBackgroundSize(dc);
    // The corner stays at 100,50 and the measured 128 by 78 is added to it.
    EXPECT_EQ(background.GetBox(), (CChartRect{100, 50, 228, 128}));
    EXPECT_EQ(host.GetSavedBackgroundColWidths(), (std::vector<int>{74, 54}));

    // A tree sizes every box, drawn or not, and has no background.
    host.m_windowMode = CTreeChartWnd::TreeMode;
    // A marker value: it must still be there after sizing, as proof that the background was left
    // alone.
    host.m_backgroundItem.SetRowHeights({5, 5, 5});
    host.CalculateAllItemSizes(dc);
    // Project has seven characters, 70 + 20 = 90. Pier is measured too, though its branch is
    // closed.
    EXPECT_EQ(host.root->GetBox(), (CChartRect{0, 0, 90, 32}));
    EXPECT_EQ(pier->GetBox(), (CChartRect{0, 0, 60, 32}));
    EXPECT_EQ(background.GetRowHeights(), (std::vector<int>{5, 5, 5}));
}

TEST(NetworkMode, ThePositionCategoryChoosesTheBackgroundsUse)
{
    enum Use { Unused, Over, Under };
    using P = PositionCategory;
    struct Row
    {
        P category;
        Use use;
    };
    // The last row is one past the highest category and must behave like an unused background, not
    // like the nearest known value.
    const Row rows[] = {{P::FirstRun, Unused},
                        {P::SecondRun, Unused},
                        {P::BackgroundOverFirst, Over},
                        {P::BackgroundOverLast, Over},
                        {P::BackgroundUnderFirst, Under},
                        {P::BackgroundUnderLast, Under},
                        {static_cast<P>(static_cast<int>(P::BackgroundUnderLast) + 1), Unused}};
    for (const Row& r : rows) {
        NetworkHost host(r.category);
        CRecordingDC measurer;
        // Emptied so that any widths found afterwards come from the sizing call.
        host.m_backgroundItem.SetColWidths({});
        host.CalculateAllItemSizes(measurer);
        EXPECT_EQ(host.m_backgroundItem.GetColWidths().empty(), r.use == Unused)
            << "sized, " << static_cast<int>(r.category);
        // Sizing has undone the host's layout, so it is applied again. It also gives an unused
        // background a wide box, which the next check needs.
        host.PlaceBoxes();
        host.PositionAllVisibleItems();
        const CChartRect& chart = host.View().GetChartRect();
        // The work column is 600 wide and the boxes end well before its right edge, so the chart
        // reaches that far only when the background is counted in.
        EXPECT_EQ(chart.right >= host.m_backgroundItem.GetBox().right, r.use != Unused)
            << "in the chart, " << static_cast<int>(r.category);

        CRecordingDC dc;
        // An area far larger than the chart, so no box is left out for lying outside it.
        host.DoDraw(dc, {-10000, -10000, 10000, 10000});
        // Also what NetTextCall returns for a text that was not drawn.
        const auto end = std::ptrdiff_t(dc.drawn.size());
        const auto heading = NetTextCall(dc.drawn, "Phase");
        const auto survey = NetTextCall(dc.drawn, "Survey");
        ASSERT_LT(survey, end) << static_cast<int>(r.category);
        if (r.use == Unused)
            EXPECT_EQ(heading, end) << "not drawn, " << static_cast<int>(r.category);
        else
            EXPECT_EQ(heading < survey, r.use == Under) << "under or over, " << static_cast<int>(r.category);
    }
}

TEST(NetworkMode, BoxesStayWhereTheHostPutThemAndTheChartHoldsTheBackground)
{
    NetworkHost host;
    host.resize(400, 300);
    host.SetZoom(CChartView::FixedZoom, 100);
    host.SetViewPosition({40, 20});
    const CChartPoint position = host.View().GetVisibleRect().TopLeft();
    const CChartRect pour = host.pour->GetBox();
    // A link with a free end shows its boxed label where the host put it.
    CLink* note = host.AddLink(host.fitOut, nullptr);
    note->ArrowLabelRect() = {900, 500, 1000, 540};
    host.PositionAllVisibleItems();
    EXPECT_EQ(host.pour->GetBox(), pour);
    // The root is not counted, being no-draw.
    EXPECT_EQ(host.GetVisibleItemCount(), 3);
    CChartRect expected = host.m_backgroundItem.ClaimedRect(144);
    expected.Unite(note->ArrowLabelRect());
    EXPECT_EQ(host.View().GetChartRect(), expected);
    EXPECT_EQ(host.View().GetVisibleRect().TopLeft(), position) << "the scroll position stays";

    // Below the first category of use the background takes no part.
    host.m_backgroundItem.SetPositionCategory(PositionCategory::SecondRun);
    // An empty rectangle takes the label out of the extent again, so that the boxes alone are
    // compared.
    note->ArrowLabelRect() = {};
    host.PositionAllVisibleItems();
    CChartRect boxes = host.survey->ClaimedRect(144);
    boxes.Unite(host.pour->ClaimedRect(144));
    boxes.Unite(host.fitOut->ClaimedRect(144));
    EXPECT_EQ(host.View().GetChartRect(), boxes);
}

TEST(NetworkMode, HitsFindPlacedBoxesWhereverTheyStand)
{
    NetworkHost host;
    EXPECT_EQ(host.DetectItem(host.pour->GetBox().Centre()), host.pour);
    EXPECT_EQ(host.DetectItem(host.fitOut->GetBox().Centre()), host.fitOut);
    const CChartRect heading = host.m_backgroundItem.CellRect(0, 0, host.GetStyleSet());
    EXPECT_EQ(host.DetectItem(heading.Centre()), nullptr) << "the background is not an item";
    // A tree finds boxes only inside its parents' extents, which the host never set.
    host.m_windowMode = CTreeChartWnd::TreeMode;
    EXPECT_EQ(host.DetectItem(host.fitOut->GetBox().Centre()), nullptr);
    host.m_windowMode = CTreeChartWnd::NetworkMode;

    EXPECT_EQ(host.FindNearestItem(host.survey, CTreeChartWnd::Right), host.pour);
    EXPECT_EQ(host.FindNearestItem(host.pour, CTreeChartWnd::Down), host.fitOut);
    EXPECT_EQ(host.FindNearestItem(host.fitOut, CTreeChartWnd::Up), host.pour);

    // A box marked no-draw is neither hit nor reached.
    host.pour->SetNoDraw(true);
    // The box still has its rectangle; the mark alone hides it. From Survey the one box left to
    // the right is then Fit out, although it stands in the lower band.
    EXPECT_EQ(host.DetectItem(host.pour->GetBox().Centre()), nullptr);
    EXPECT_EQ(host.FindNearestItem(host.survey, CTreeChartWnd::Right), host.fitOut);
}

TEST(NetworkMode, ShiftWheelOverAPlacedBoxOpensItsBranch)
{
    NetworkHost host;
    host.resize(640, 360);
    host.SetZoom(CChartView::FixedZoom, 100);
    host.InsertItem("Pier", host.fitOut);
    host.fitOut->CloseItem();
    const CChartRect before = host.fitOut->GetBox();
    // Mouse positions are in window pixels, while boxes are in logical units.
    const CChartPoint over = host.View().ToPhysical(host.fitOut->GetBox().Centre());
    TurnChartWheel(host, {over.x, over.y}, 1, Qt::ShiftModifier);
    // One step forward opens the branch and one step back closes it, without laying the boxes out
    // anew.
    EXPECT_TRUE(host.fitOut->IsOpen());
    EXPECT_EQ(host.fitOut->GetBox(), before) << "the host's place is kept";
    TurnChartWheel(host, {over.x, over.y}, -1, Qt::ShiftModifier);
    EXPECT_FALSE(host.fitOut->IsOpen());
    // Over the background no box is found and nothing opens.
    const CChartRect heading = host.m_backgroundItem.CellRect(0, 0, host.GetStyleSet());
    const CChartPoint off = host.View().ToPhysical(heading.Centre());
    TurnChartWheel(host, {off.x, off.y}, 1, Qt::ShiftModifier);
    EXPECT_FALSE(host.fitOut->IsOpen());
}

TEST(NetworkMode, FittingToPagesStretchesTheBackground)
{
    // Pages 1200 wide (further ones 1000, the last 1100) fit a 1000-wide chart on one page of 1300;
    // pages 800 high take two for its 1000: 1600.
    struct Row
    {
        const char* name;
        PositionCategory category;
        // Used for both directions.
        int alignment;
        bool adjust;
        // One entry per background row, non-zero where the row may grow.
        std::vector<std::int32_t> stretch;
        CChartRect chart;
        std::vector<int> widths;
        std::vector<int> heights;
    };
    // clang-format off
    const Row rows[] = {
        {"the last column and the last stretchy row grow", PositionCategory::BackgroundUnderFirst, CTreeChartWnd::AtPageStart, false, {0, 1, 0},
         {0, 0, 1300, 1600}, {300, 1000}, {100, 1000, 500}},
        {"the last non-zero entry names the row", PositionCategory::BackgroundOverFirst, CTreeChartWnd::AtPageStart, false, {0, 1, 1},
         {0, 0, 1300, 1600}, {300, 1000}, {100, 400, 1100}},
        {"the first row never grows", PositionCategory::BackgroundUnderFirst, CTreeChartWnd::AtPageStart, false, {1, 0, 0}, {0, 0, 1300, 1600}, {300, 1000},
         {100, 400, 500}},
        {"no stretch list, no row grows", PositionCategory::BackgroundUnderFirst, CTreeChartWnd::AtPageStart, false, {}, {0, 0, 1300, 1600}, {300, 1000}, {100, 400, 500}},
        {"centred on the pages the background keeps its size", PositionCategory::BackgroundUnderFirst, CTreeChartWnd::CentredOnPages, false, {0, 1, 0},
         {-150, -300, 1150, 1300}, {300, 700}, {100, 400, 500}},
        {"aligned to the far edge", PositionCategory::BackgroundUnderFirst, CTreeChartWnd::AtFarEdge, false, {0, 1, 0}, {-300, -600, 1000, 1000}, {300, 700},
         {100, 400, 500}},
        {"boxes moved off breaks keep the chart at its start", PositionCategory::BackgroundUnderFirst, CTreeChartWnd::CentredOnPages, true, {0, 1, 0},
         {0, 0, 1300, 1600}, {300, 1000}, {100, 1000, 500}},
    };
    // clang-format on
    for (const Row& r : rows) {
        NetworkHost host(r.category);
        host.GetStyleSet().SetResolution(1440); // twips are logical units
        // Drops the extent left from the constructor's own layout, which was made at another
        // resolution.
        host.SetChartRect({});
        // Tucked inside the background, so the boxes do not add to the extent and the page sums
        // rest on the background alone.
        for (CTreeItem* item : {host.survey, host.pour, host.fitOut})
            NetworkHost::PlaceAt(*item, {10, 10});
        host.m_backgroundItem.SetColWidths({300, 700});
        host.m_backgroundItem.SetRowHeights({100, 400, 500});
        host.m_backgroundItem.BoxSizeSet(host.GetStyleSet());
        host.m_rowStretch = r.stretch;
        host.m_firstPageWidth = 1200;
        host.m_pageWidth = 1000;
        host.m_lastPageWidth = 1100;
        host.m_firstPageHeight = host.m_pageHeight = host.m_lastPageHeight = 800;
        host.m_horizontalPageAlignment = host.m_verticalPageAlignment = r.alignment;
        host.m_adjustForPageBreaks = r.adjust;
        // No page breaks are drawn (pen style 5), yet the background is fitted.
        host.PositionAllVisibleItems();
        EXPECT_EQ(host.View().GetChartRect(), r.chart) << r.name;
        EXPECT_EQ(host.m_backgroundItem.GetColWidths(), r.widths) << r.name;
        EXPECT_EQ(host.m_backgroundItem.GetRowHeights(), r.heights) << r.name;
        // Positioning again finds the chart fitted already: nothing grows twice.
        host.PositionAllVisibleItems();
        // The second pass must start from the stretched sizes and find no spare room: a spare
        // counted from the original size would add 300 to the column again.
        EXPECT_EQ(host.m_backgroundItem.GetColWidths(), r.widths) << r.name << ", again";
        EXPECT_EQ(host.m_backgroundItem.GetRowHeights(), r.heights) << r.name << ", again";
    }
}

// Records the height each font was made with as it is selected.
class NetFontHeightDC : public CRecordingDC
{
public:
    // The height is read at selection because the fonts are released once drawing ends. Selecting
    // no font is allowed and records nothing. Passing the call on keeps the base class's own
    // handling.
    const CFontSpec* SelectFont(const CFontSpec* font) override
    {
        if (font)
            heights.push_back(font->GetCreatedHeight());
        return CRecordingDC::SelectFont(font);
    }
    std::vector<int> heights;
};

TEST(NetworkMode, DrawsTheBackgroundUnderOrOverTheBoxesInItsLayers)
{
    for (const PositionCategory category :
         {PositionCategory::BackgroundUnderFirst, PositionCategory::BackgroundOverFirst}) {
        NetworkHost host(category);
        NetFontHeightDC dc; // printing: no window
        host.DoDraw(dc, {-10000, -10000, 10000, 10000});
        const auto& calls = dc.drawn;
        const std::string background = NetShapeCall(host.m_backgroundItem.GetAlignmentRect());
        const std::string pour = NetShapeCall(host.pour->GetAlignmentRect());
        // The background's outline appears at least twice in the log, first as the fill and last
        // as the frame. The first and last match therefore mark the two ends of its drawing.
        const auto fill = FirstChartCall(calls, background);
        const auto frame = NetLastCall(calls, background);
        const auto heading = NetTextCall(calls, "Phase");
        const auto pourFill = FirstChartCall(calls, pour);
        const auto pourText = NetTextCall(calls, "Pour");
        const auto pourFrame = NetLastCall(calls, pour);
        // A text that was not drawn has the index calls.size(), which could make a later
        // comparison hold for the wrong reason, so this stops the test first.
        ASSERT_LT(heading, std::ptrdiff_t(calls.size())) << static_cast<int>(category);
        ASSERT_LT(pourText, std::ptrdiff_t(calls.size())) << static_cast<int>(category);
        // In both categories the fill comes before the boxes and the frame after them; only the
        // place of the background's text differs.
        EXPECT_LT(fill, pourFill) << static_cast<int>(category);
        EXPECT_LT(pourFrame, frame) << "the background's frame comes last, " << static_cast<int>(category);
        if (category == PositionCategory::BackgroundUnderFirst)
            EXPECT_LT(heading, pourFill) << "under everything";
        else
            EXPECT_LT(pourText, heading) << "over the boxes' interiors, with their text";
        EXPECT_EQ(NetTextCall(calls, "Project"), std::ptrdiff_t(calls.size()))
            << "no-draw: " << static_cast<int>(category);
        // A ten-point font at 144 units per inch: a character height of 20.
        ASSERT_FALSE(dc.heights.empty());
        // Ten points are 10 / 72 inch, so 20 units at 144 per inch. The minus sign is the Windows
        // convention for a character height as opposed to a cell height.
        EXPECT_EQ(dc.heights.front(), -20);
    }

    // Reduced fonts are a unit smaller and exist only while drawing.
    NetworkHost host;
    host.m_reducedFonts = true;
    // Link labels get a font of their own here, so it is covered by the check on reduced heights
    // as well.
    host.m_linkLabelFont = 0;
    NetFontHeightDC dc;
    host.DoDraw(dc, {-10000, -10000, 10000, 10000});
    ASSERT_FALSE(dc.heights.empty());
    EXPECT_TRUE(std::all_of(dc.heights.begin(), dc.heights.end(), [](int h) { return h == -19; }));
    EXPECT_FALSE(host.GetStyleSet().GetFont(0)->IsCreated());
}

TEST(NetworkMode, NetworksDrawNoConnectors)
{
    NetworkHost host;
    // Links would also draw with LineTo and spoil the count. Box borders are recorded as polygons
    // and do not matter.
    host.DeleteLinks();
    // A tree needs a drawn parent to join its children to.
    host.root->SetNoDraw(false);
    host.m_backgroundItem.SetPositionCategory(PositionCategory::FirstRun);
    // Each call draws into a new context, so counts from the two modes do not add up.
    auto lines = [&host] {
        CRecordingDC dc;
        host.DoDraw(dc, {-10000, -10000, 10000, 10000});
        return std::count_if(dc.drawn.begin(), dc.drawn.end(),
                             [](const std::string& call) { return call.rfind("LineTo", 0) == 0; });
    };
    host.m_windowMode = CTreeChartWnd::TreeMode;
    // The root was not sized in network mode, so the tree has to be sized and laid out again
    // before it is drawn.
    host.SizeItems();
    host.PositionAllVisibleItems();
    EXPECT_GT(lines(), 0) << "a tree joins its boxes";
    host.m_windowMode = CTreeChartWnd::NetworkMode;
    EXPECT_EQ(lines(), 0);
}

TEST(NetworkMode, OnTheScreenTheBackgroundReachesTheWindowsEdge)
{
    NetworkHost host;
    host.resize(900, 300);
    host.SetZoom(CChartView::FixedZoom, 100);
    const CChartRect visible = host.View().GetVisibleRect();
    const CChartRect chart = host.View().GetChartRect();
    // Without free space to the right of the chart there would be nothing to widen, and the checks
    // below would say nothing.
    ASSERT_GT(visible.right, chart.right);
    const std::vector<int> widths = host.m_backgroundItem.GetColWidths();
    const CChartRect box = host.m_backgroundItem.GetAlignmentRect();

    auto draw = [&host](bool stretchyLastRow) {
        // Row 2 is the last one. The flag is set on the style before each drawing, so the two
        // calls do not depend on their order.
        host.GetStyleSet().GetGrid(1)->SetRowFlags(2, stretchyLastRow ? CGrid::Stretchy : 0);
        CRecordingDC dc;
        // A context with a window counts as the screen; the earlier tests leave this off and so
        // draw as for printing.
        dc.hasWindow = true;
        dc.window = {-10000, -10000, 10000, 10000};
        host.DoDraw(dc, dc.window);
        return dc.drawn;
    };
    const std::vector<std::string> calls = draw(false);
    // Just the right edge moves out to the visible area; the other three sides stay.
    const std::string widened = NetShapeCall({box.left, box.top, visible.right, box.bottom});
    const auto fill = FirstChartCall(calls, widened);
    EXPECT_LT(fill, std::ptrdiff_t(calls.size()));
    // A second, later call with the same outline is the frame.
    EXPECT_GT(NetLastCall(calls, widened), fill) << "framed";
    // The widening lasts only while drawing: if it stayed, the stored widths would grow with each
    // repaint.
    EXPECT_EQ(host.m_backgroundItem.GetColWidths(), widths) << "narrowed back";
    EXPECT_EQ(host.m_backgroundItem.GetAlignmentRect(), box);

    // A stretchy last row runs on below: no frame on the screen.
    const std::vector<std::string> open = draw(true);
    // First and last match are the same call, so the outline is drawn once, as the fill.
    EXPECT_EQ(NetLastCall(open, widened), FirstChartCall(open, widened));
}

TEST(NetworkMode, DeletingABoxShrinksTheChartAndLeavesTheOthersInPlace)
{
    // This category keeps the background out of the extent, so the loss of a box can show.
    NetworkHost host(PositionCategory::SecondRun); // no background
    const CChartRect pour = host.pour->GetBox();
    host.DeleteItem(host.fitOut);
    CChartRect boxes = host.survey->ClaimedRect(144);
    boxes.Unite(host.pour->ClaimedRect(144));
    EXPECT_EQ(host.View().GetChartRect(), boxes);
    EXPECT_EQ(host.pour->GetBox(), pour);
}

TEST(NetworkMode, DeletingTheRootForgetsTheSecondItem)
{
    NetworkHost host;
    host.SetSecondItem(host.pour);
    host.DeleteItem(host.survey);
    // Deleting another box must leave the second item alone.
    EXPECT_EQ(host.GetSecondItem(), host.pour);
    // The host's own pour pointer is not cleared by this and must not be followed afterwards.
    host.DeleteItem(host.pour);
    EXPECT_EQ(host.GetSecondItem(), nullptr) << "never left pointing at a freed box";
    host.SetSecondItem(host.fitOut);
    // An item inserted without a parent becomes the new root and the old tree goes, Fit out
    // included.
    host.InsertItem("New project", nullptr);
    EXPECT_EQ(host.GetSecondItem(), nullptr);
}

TEST(NetworkMode, NoDrawMarksSurviveTheArchive)
{
    NetworkHost host;
    host.pour->SetNoDraw(true);
    CTreeItem::LoadResult loaded = CTreeItem::Load(host.root->Store());
    ASSERT_TRUE(loaded.root) << loaded.message;
    const CTreeItem* root = loaded.root.get();
    // Pour is the second child, hence the sibling of the first. The marks are checked on drawn
    // boxes as well, so a loader that marked everything would fail.
    const CTreeItem* pour = root->GetFirstChild()->GetNextSib();
    EXPECT_TRUE(root->IsNoDraw());
    EXPECT_TRUE(pour->IsNoDraw());
    EXPECT_FALSE(root->GetFirstChild()->IsNoDraw());
    EXPECT_FALSE(root->GetLastChild()->IsNoDraw());
    // Storing the loaded tree again must give the same archive, which also covers what the checks
    // above do not name.
    EXPECT_EQ(loaded.root->Store(), host.root->Store());
}

TEST(NetworkMode, TheNetworkHostDrawsItsBandsUnderItsBoxes)
{
    NetworkHost host;
    host.resize(900, 360);
    host.SetZoom(CChartView::FixedZoom, 100);
    const QImage shot = host.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Kept in the working directory for looking at; the test does not depend on whether saving
    // worked.
    shot.save("chart_network_host.png");
    auto pixel = [&](CChartPoint logical) { return ChartShotPixel(shot, host.View(), logical); };
    // Every box is outlined, white inside, with its text, over its band.
    for (const CTreeItem* item : {host.survey, host.pour, host.fitOut}) {
        ExpectBoxOnChartShot(shot, host.View(), *item);
        const CChartRect& box = item->GetAlignmentRect();
        // Half way down and 10 units to the left is still within the band, as boxes are placed at
        // least 40 units in from the cell's left edge.
        const int middle = (box.top + box.bottom) / 2;
        const QColor band = NetColour(item == host.fitOut ? kNetLowerBand : kNetUpperBand);
        EXPECT_EQ(pixel({box.left - 10, middle}), band) << item->GetText();
    }
    // The upper band runs on to the window's right edge; the heading row has its text.
    const CChartRect upper = host.m_backgroundItem.CellRect(1, 1, host.GetStyleSet());
    const int right = host.View().ToPhysical({host.View().GetVisibleRect().right, 0}).x;
    EXPECT_EQ(pixel({upper.left + 10, upper.top + 20}), NetColour(kNetUpperBand));
    // Only the y of this point is used. The x is taken 3 pixels inside the window's right edge,
    // beyond the column's own width if the band runs on.
    const CChartPoint nearEdge = host.View().ToPhysical({0, upper.top + 20});
    EXPECT_EQ(shot.pixelColor(right - 3, nearEdge.y), NetColour(kNetUpperBand));
    const CChartRect heading = host.m_backgroundItem.CellRect(0, 0, host.GetStyleSet());
    // The shape of the letters depends on the fonts installed, so one dark pixel anywhere in the
    // heading cell is taken as proof of text.
    bool headed = false;
    for (int y = heading.top; y < heading.bottom && !headed; ++y)
        for (int x = heading.left; x < heading.right && !headed; ++x)
            headed = pixel({x, y}).lightness() < 128;
    EXPECT_TRUE(headed);
}

} // namespace
