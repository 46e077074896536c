#include "charts/tests/ChartViewTestSupport.h"
#include "model/fields/FieldIds.h"

#include "charts/lumtreeview/ChartCommands.h"
#include "charts/lumtreeview/ChartPageModes.h"
#include "charts/lumtreeview/HyperlinkServices.h"
#include "charts/tests/TestOpener.h"

#include "lumtree/LumTreeChart.h"
#include "platform/InstalledService.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

class LumTreeViewTest : public ChartViewTest
{
protected:
    // The numbers are outline levels: five tasks, of which the second and third sit one level
    // below the first. A test that needs another shape calls BuildProject again before it opens
    // its view.
    LumTreeViewTest() { BuildProject({1, 2, 2, 1, 1}); }

    // Runs the view's update handler for one command and hands back the filled-in state. It uses
    // EXPECT rather than ASSERT because a fatal assertion can't return from a function with a
    // result; an unhandled command therefore fails the test but still yields the default state.
    static CCmdUI Update(CProjectVOKView& view, int id)
    {
        CCmdUI ui(id);
        EXPECT_TRUE(view.OnUpdateCmdUI(ui)) << id;
        return ui;
    }
};

TEST_F(LumTreeViewTest, ZoomCommandsStepThroughTheTable)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    const CLumTreeCtrl& chart = view->Chart();
    struct ZoomCase
    {
        const char* name;
        int percent;
        int command;
        int after;
    };
    // The commands look for the nearest step beyond the current percentage, not the neighbour of
    // an exact match. 110 is no step itself, so Zoom In gives 125 and Zoom Out gives 100; 15
    // likewise falls to 10.
    const ZoomCase cases[] = {
        {"in from between steps", 110, ChartCmd::ZoomIn, 125},
        {"out from between steps", 110, ChartCmd::ZoomOut, 100},
        {"in below the top", 150, ChartCmd::ZoomIn, 200},
        {"out above the bottom", 15, ChartCmd::ZoomOut, 10},
        {"fixed choice", 110, ChartCmd::Zoom75, 75},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        chart.SetZoom(LTZM::FIXED, c.percent);
        EXPECT_TRUE(Update(*view, c.command).IsEnabled());
        EXPECT_TRUE(view->OnCmdMsg(c.command));
        EXPECT_EQ(chart.GetZoom(), c.after);
        EXPECT_EQ(chart.GetZoomMode(), LTZM::FIXED);
    }
    // 200 and 10 are the two ends of the table. At an end the command that would leave it is
    // disabled, while the one leading back stays enabled.
    chart.SetZoom(LTZM::FIXED, 200);
    EXPECT_FALSE(Update(*view, ChartCmd::ZoomIn).IsEnabled());
    EXPECT_TRUE(Update(*view, ChartCmd::ZoomOut).IsEnabled());
    EXPECT_EQ(Update(*view, ChartCmd::Zoom200).Check(), CheckState::Checked);
    chart.SetZoom(LTZM::FIXED, 10);
    EXPECT_FALSE(Update(*view, ChartCmd::ZoomOut).IsEnabled());
    EXPECT_EQ(Update(*view, ChartCmd::IndicatorZoom).Text(), QStringLiteral("Scale 10%"));
}

TEST_F(LumTreeViewTest, FitModesUncheckTheFixedChoices)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    EXPECT_TRUE(view->OnCmdMsg(ChartCmd::FitWidth));
    EXPECT_EQ(view->Chart().GetZoomMode(), LTZM::FITWIDTH);
    // Only the active fit mode may be checked. The fixed choices have to stay unchecked even
    // though GetZoom still reports a percentage in this mode.
    for (int id : {ChartCmd::Zoom200, ChartCmd::Zoom100, ChartCmd::Zoom75, ChartCmd::Zoom50, ChartCmd::Zoom25,
                   ChartCmd::FitHeight, ChartCmd::FitChart})
        EXPECT_EQ(Update(*view, id).Check(), CheckState::Unchecked) << id;
    EXPECT_EQ(Update(*view, ChartCmd::FitWidth).Check(), CheckState::Checked);
    // The percentage depends on the chart and window size, so it is read back rather than written
    // here as a number.
    const int fit = view->Chart().GetZoom();
    EXPECT_EQ(Update(*view, ChartCmd::IndicatorZoom).Text(), QStringLiteral("Scale %1%").arg(fit));
    view->SetPrintPreview(true);
    EXPECT_EQ(Update(*view, ChartCmd::IndicatorZoom).Text(), QString());
}

TEST_F(LumTreeViewTest, ZoomInShowsTheCurrentBoxOnly)
{
    // One top task with 79 below it, in a window of only 300 by 200, makes a chart far larger than
    // the view, so a scroll is certain to be needed. Starting at 50 leaves room for two Zoom In
    // steps.
    std::vector<int> levels(80, 2);
    levels.front() = 1;
    BuildProject(levels);
    const std::unique_ptr<CProjectVOKView> view = OpenView(300, 200);
    const CLumTreeCtrl& chart = view->Chart();
    chart.SetZoom(LTZM::FIXED, 50);

    // With a current box far along the chart, Zoom In scrolls it into view.
    chart.SetCurrent(ItemOf(*view, 70));
    LumTreeViewState start;
    ASSERT_TRUE(chart.SaveViewState(start));
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::ZoomIn));
    LumTreeViewState shown;
    ASSERT_TRUE(chart.SaveViewState(shown));
    EXPECT_NE(shown.x, start.x);

    // Without one, Zoom In keeps the place (but for rounding): it shows no first box.
    chart.SetCurrent(0);
    // Makes sure that clearing really left no current box; otherwise the comparison below would
    // test the first case again.
    ASSERT_EQ(chart.GetNextItem(LTGN::CURRENT, 0), 0u);
    ASSERT_TRUE(view->OnCmdMsg(ChartCmd::ZoomIn));
    LumTreeViewState after;
    ASSERT_TRUE(chart.SaveViewState(after));
    // The scroll position is rescaled with the zoom and rounded, hence a tolerance instead of
    // equality. A jump to the first box would land much further away.
    EXPECT_NEAR(after.x, shown.x, 20);
    EXPECT_NEAR(after.y, shown.y, 20);
}

TEST_F(LumTreeViewTest, ZoomDialogWithoutTheShellSaysSo)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    view->Chart().SetZoom(LTZM::FIXED, 75);
    EXPECT_TRUE(Update(*view, ChartCmd::Zoom).IsEnabled());
    // The command counts as handled although no dialog can appear: the user gets a message and the
    // zoom keeps its 75.
    EXPECT_TRUE(view->OnCmdMsg(ChartCmd::Zoom));
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("not available")));
    EXPECT_EQ(view->Chart().GetZoom(), 75);
}

TEST_F(LumTreeViewTest, HyperlinkSymbolsShowAndOpenTheirLinks)
{
    CProjectData& project = document.GetProject();
    project.GetTask(2)->SetText(FieldId::HyperlinkHref, QStringLiteral("https://example.com/plan"));
    CTestOpener opener;
    opener.openable = {QStringLiteral("https://example.com/plan")};
    // The opener is declared before the scope, so it still exists when the scope ends.
    const CServiceScope openerScope(SetHyperlinkOpener, &opener);
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    view->show();
    const LumTreeHandle linked = view->ItemOfTask(2);
    LumTreeRect symbol;
    ASSERT_TRUE(view->HyperlinkSymbolRect(linked, symbol));
    // The symbol is 9 wide and starts 10 left of the box, so its right edge lies 1 short of the
    // box and the two never overlap.
    EXPECT_EQ(symbol.right - symbol.left, 9);
    EXPECT_EQ(symbol.bottom - symbol.top, 9);
    LumTreeRect box;
    ASSERT_TRUE(view->Chart().GetPartRect(linked, LTPART::BOX, box));
    EXPECT_EQ(symbol.left, box.left - 10); // the default position: left of the box, at its top
    EXPECT_EQ(symbol.top, box.top);
    const QPoint inside(symbol.left + 4, symbol.top + 4);

    // Hovering shows the link, and clears the status text elsewhere.
    EXPECT_TRUE(view->HyperlinkAt(inside, false));
    EXPECT_EQ(ui.statusTexts.back(), QStringLiteral("https://example.com/plan"));
    EXPECT_FALSE(view->HyperlinkAt(QPoint(symbol.left - 30, symbol.top), false));
    EXPECT_EQ(ui.statusTexts.back(), QString());
    EXPECT_TRUE(opener.asked.isEmpty());

    // A click on the symbol opens the link and does not reach the chart.
    const LumTreeHandle current = view->GetCurrentItem();
    QWidget* client = view->ChartWindow()->viewport();
    // The event goes to the viewport, where the chart's mouse input arrives, and sendEvent returns
    // only after it is handled, so the results can be checked at once. An unchanged current item
    // shows that the press was not passed on as a selection.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(inside), client->mapToGlobal(QPointF(inside)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &press);
    EXPECT_EQ(opener.asked, QStringList{QStringLiteral("https://example.com/plan")});
    EXPECT_EQ(view->GetCurrentItem(), current);

    // A task without a link has no symbol to hit.
    LumTreeRect other;
    // The rectangle is given even for a task without a link, which lets the test click exactly
    // where a symbol would be. The count of 1 is the earlier click.
    ASSERT_TRUE(view->HyperlinkSymbolRect(view->ItemOfTask(3), other));
    EXPECT_FALSE(view->HyperlinkAt(QPoint(other.left + 4, other.top + 4), true));
    EXPECT_EQ(opener.asked.size(), 1);
}

// Page geometry that counts what it was asked.
class CTestPageModes : public CChartPageModes
{
public:
    bool IsAvailable(int, QString&) const override { return true; }
    bool Paginate(const CLumTreeCtrl&, CProjectDocument&) override
    {
        ++paginations;
        return true;
    }
    bool LoadOnlineMetrics(const CLumTreeCtrl&, CProjectDocument&) override
    {
        ++onlineLoads;
        return true;
    }
    int paginations = 0;
    int onlineLoads = 0;
};

TEST_F(LumTreeViewTest, ViewModes)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    const CLumTreeCtrl& chart = view->Chart();

    // Without page geometry the user is told, and the chart stays Normal.
    view->SetViewMode(CViewList::Page, false);
    EXPECT_TRUE(ui.LastMessage().contains(QStringLiteral("Page Layout view is not available")));
    EXPECT_EQ(document.GetViewList().GetMode(), CViewList::Normal);
    EXPECT_FALSE(chart.GetPageDisplay());

    // From here on page geometry is installed, and the same request that was refused above goes
    // through.
    CTestPageModes modes;
    const CServiceScope pageModes(SetChartPageModes, &modes);
    view->SetViewMode(CViewList::Page, false);
    EXPECT_EQ(document.GetViewList().GetMode(), CViewList::Page);
    EXPECT_TRUE(chart.GetPageDisplay());
    EXPECT_EQ(modes.paginations, 1);
    view->Recalculate(LTRC::SIZES); // paginates instead of recalculating
    EXPECT_EQ(modes.paginations, 2);
    Send(Hint::PagesChanged);
    EXPECT_EQ(modes.paginations, 3);

    view->SetViewMode(CViewList::Online, false);
    EXPECT_EQ(modes.onlineLoads, 1);
    EXPECT_FALSE(chart.GetPageDisplay());
    view->SetViewMode(CViewList::Online, false); // unchanged: nothing to do
    EXPECT_EQ(modes.onlineLoads, 1);

    view->SetViewMode(CViewList::Normal, false);
    // Starting at -1 proves that the 0 was written by the call. Back in Normal mode no page width
    // may be left over from the earlier modes.
    int pageWidth = -1;
    ASSERT_TRUE(chart.GetItemLayout(nullptr, nullptr, &pageWidth, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(pageWidth, 0);
}

// A chart stored in a mode this program cannot show yet opens as Normal
// and keeps the stored mode for saving; the user's own choice of Normal
// replaces it.
TEST_F(LumTreeViewTest, AStoredModeThatCannotBeShownIsKept)
{
    for (int mode : {CViewList::Page, CViewList::Online}) {
        SCOPED_TRACE(mode);
        // Sets the mode straight in the document, as if it had been stored there, and not through
        // the view, which would treat it as the user's request and show a message.
        document.GetViewList().SetMode(mode);
        const std::unique_ptr<CProjectVOKView> view = OpenView();
        EXPECT_EQ(document.GetViewList().GetMode(), mode);
        EXPECT_FALSE(view->Chart().GetPageDisplay());
        EXPECT_TRUE(ui.messages.empty());
        // A rebuild sets the chart up again and must not write the displayed Normal over the
        // stored mode.
        Send(Hint::Rebuild);
        EXPECT_EQ(document.GetViewList().GetMode(), mode);
        // The chart already looks Normal here, yet the choice must still reach the document, so
        // the view can't skip the call merely because the display would not change.
        view->SetViewMode(CViewList::Normal, false);
        EXPECT_EQ(document.GetViewList().GetMode(), CViewList::Normal);
    }
}

} // namespace
