/*
 * Runs the format commands of a tree chart with dialogs that answer at once, then reads the result
 * back from the chart's items, so that a change which reaches the style but not the chart fails. A
 * command goes from a style through a CChartDocumentAdapter into the document's history, and Undo
 * and Redo then have to move the chart between the same two readings. Further tests cover an
 * action's snapshots, what a linked plan is told, and actions whose view is not shown or was
 * deleted. The adapter takes the chart items of an open view, so each test opens its view first.
 */
#include "charts/tests/ChartViewTestSupport.h"

#include "document/ChartDocumentAdapter.h"
#include "document/DocumentLink.h"
#include "document/FormatStyleAction.h"
#include "document/tests/FakeDocumentLink.h"
#include "platform/InstalledService.h"
#include "styles/BorderStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"
#include "styles/ViewFormatDialogs.h"
#include "styles/ViewList.h"

#include <algorithm>
#include <functional>

namespace {

// Dialogs that answer OK with one fixed edit each.
class CFormatTestDialogs : public IViewFormatDialogs
{
public:
    bool EditBoxes(const QString&, CGridStyle& grid, int&) override
    {
        grid.Reset(GridContent::TaskId);
        return true;
    }
    bool EditLines(CConnectorStyle& connector) override
    {
        // The edits in these dialogs have to differ from what a default view already has, because
        // the command test demands another reading after the command than before it.
        connector.SetValue(CConnectorStyle::Path, 2);
        return true;
    }
    bool EditChart(SChartFormat& format) override
    {
        format.taskItem->SetValue(CItemStyle::Before, 300);
        format.applyToAll = true;
        return true;
    }
    bool EditBorders(int&, CBoxBorderStyles& borders, const QStringList&) override
    {
        borders.Get(BoxStyle::NoncriticalTask).SetValue(CBorderStyle::Width, 40);
        return true;
    }
    bool EditDependencies(CDependencyStyle&) override { return false; }
    bool EditNetworkChart(SNetworkChartFormat&) override { return false; }
};

// What a format command shows on the box of T2, read from the chart.
using ChartReading = std::function<int(const CProjectVOKView&, LumTreeHandle)>;

// One format command with the way to see its effect. The name does double duty: it labels the
// failure trace, and behind "Undo " it is the exact text expected from the history, so it can't be
// reworded freely.
struct FormatCase
{
    const char* name;
    std::function<int(CVOKViewStyle&, IChartDocument&, const CLumTreeCtrl&)> command;
    ChartReading read;
};

// Compares the whole text, so a box that shows the ID together with other text still reads as 0.
int ShowsId(const CProjectVOKView& view, LumTreeHandle item)
{
    return view.Chart().GetItemText(item) == QStringLiteral("2") ? 1 : 0;
}

// Reads the connector from the chart item, not from the style. A failed read gives -1; if both
// readings failed, before and after would be equal and the command test would report it.
int ConnectorPath(const CProjectVOKView& view, LumTreeHandle item)
{
    CConnectorStyle connector;
    return connector.ReadFromItem(item, view.Chart()) ? connector.Value(CConnectorStyle::Path) : -1;
}

int BorderWidth(const CProjectVOKView& view, LumTreeHandle item)
{
    CBorderStyle border;
    return border.ReadFromItem(item, view.Chart()) ? border.Value(CBorderStyle::Width) : -1;
}

int ItemBefore(const CProjectVOKView& view, LumTreeHandle item)
{
    CItemStyle style;
    return style.ReadFromItem(item, view.Chart()) ? style.Value(CItemStyle::Before) : -1;
}

class FormatActionTest : public ChartViewTest
{
protected:
    // The levels make T1 the parent of T2 and T3, with T4 beside T1. T2, which the tests read, is
    // therefore a subtask with a parent box of its own.
    FormatActionTest() { BuildProject({1, 2, 2, 1}); }

    // Adds the view to the list without making it current. Callers that need the tree chart's
    // commands cast the result to CVOKViewStyle, which relies on the TreeChart kind asked for
    // here.
    CViewStyle& AddTreeView(const QString& name)
    {
        CViewStyle& view = document.GetViewList().AddNewView(CViewList::TreeChart);
        document.GetViewList().RenameView(view, name);
        return view;
    }

    CFormatTestDialogs dialogs;
    // Declared after the dialogs it installs: members are destroyed in reverse order, so the scope
    // ends while the dialogs still exist.
    CServiceScope<IViewFormatDialogs> m_dialogsInstalled{SetViewFormatDialogs, &dialogs};
};

// Each lambda hides the different arguments of its command, so that one loop can run them all.
// Only Format Chart needs the chart itself.
const FormatCase kFormatCases[] = {
    {"Format Task Boxes",
     [](CVOKViewStyle& style, IChartDocument& document, const CLumTreeCtrl&) {
         return style.OnFormatBoxes(1, &document);
     },
     ShowsId},
    {"Format Lines",
     [](CVOKViewStyle& style, IChartDocument& document, const CLumTreeCtrl&) {
         return style.OnFormatLines(&document);
     },
     ConnectorPath},
    {"Format Borders",
     [](CVOKViewStyle& style, IChartDocument& document, const CLumTreeCtrl&) {
         return style.OnFormatBorders(&document);
     },
     BorderWidth},
    {"Format Chart",
     [](CVOKViewStyle& style, IChartDocument& document, const CLumTreeCtrl& chart) {
         return style.OnFormatChart(chart, &document);
     },
     ItemBefore},
};

TEST_F(FormatActionTest, EachFormatCommandShowsOnTheChartAndUndoAndRedoShowAgain)
{
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an unformatted default view and an empty history. Otherwise an
        // earlier case's edit could show in the first reading, and the count of 1 below would be
        // off.
        ResetViews();
        document.GetHistory().Clear();
        const std::unique_ptr<CProjectVOKView> view = OpenView();
        // Looks up T2's item anew on each call instead of keeping a handle across a command, an
        // Undo or a Redo.
        const auto readT2 = [&] { return c.read(*view, ItemOf(*view, 2)); };
        const int before = readT2();

        CChartDocumentAdapter adapter(document, view->ChartItems());
        // The commands return 1 when the edit was made; exactly one history entry must come of it.
        ASSERT_EQ(c.command(view->CurrentStyle(), adapter, view->Chart()), 1);
        ASSERT_EQ(document.GetHistory().GetCount(), 1);
        QString undoText;
        document.GetHistory().GetUndoText(undoText);
        EXPECT_EQ(undoText, QStringLiteral("Undo ") + QString::fromUtf8(c.name));
        const int after = readT2();
        EXPECT_NE(after, before);
        EXPECT_TRUE(document.IsModified());

        document.GetHistory().Undo();
        EXPECT_EQ(readT2(), before);
        document.GetHistory().Redo();
        // Compared with the reading taken after the command, not with a fixed number, so the same
        // check serves all the cases.
        EXPECT_EQ(readT2(), after);

        // The chart is what a fresh view of the changed style shows.
        const std::unique_ptr<CProjectVOKView> fresh = OpenView();
        EXPECT_EQ(c.read(*fresh, ItemOf(*fresh, 2)), after);
        EXPECT_EQ(Boxes(view->Chart()), Boxes(fresh->Chart()));
        EXPECT_TRUE(ui.messages.empty());
    }
}

// An action can leave the history in two ways, and both must empty the style's snapshot store: a
// new action displaces an undone one, or the history is cleared. Format Chart leaves two
// snapshots; Format Lines leaves none, which is why the count after it can be 0.
TEST_F(FormatActionTest, ADroppedFormatChartActionTakesItsSnapshotsAlong)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    CVOKViewStyle& style = view->CurrentStyle();
    CChartDocumentAdapter adapter(document, view->ChartItems());
    ASSERT_EQ(style.OnFormatChart(view->Chart(), &adapter), 1);
    EXPECT_EQ(style.Snapshots().Count(), 2);
    document.GetHistory().Undo();
    ASSERT_EQ(style.OnFormatLines(&adapter), 1); // drops the undone action
    EXPECT_EQ(style.Snapshots().Count(), 0);

    ASSERT_EQ(style.OnFormatChart(view->Chart(), &adapter), 1);
    document.GetHistory().Clear();
    EXPECT_EQ(style.Snapshots().Count(), 0);
}

TEST_F(FormatActionTest, FormatBoxesTellsALinkedPlanTheFieldsTheViewsShow)
{
    CFakeDocumentLink link;
    const CServiceScope linkScope(SetDocumentLink, &link);
    document.GetProject().SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    CChartDocumentAdapter adapter(document, view->ChartItems());
    ASSERT_EQ(view->CurrentStyle().OnFormatBoxes(1, &adapter), 1);
    // One command gives one push, and the list has to contain the ID field because the dialog has
    // just put the task ID into the boxes.
    ASSERT_EQ(link.pushedFields.size(), 1u);
    EXPECT_NE(std::find(link.pushedFields[0].begin(), link.pushedFields[0].end(), FieldId::Id),
              link.pushedFields[0].end());
    // Undo changes the shown fields back, so the plan is told a second time.
    document.GetHistory().Undo();
    EXPECT_EQ(link.pushedFields.size(), 2u);

    // Lines show no fields: nothing to tell.
    ASSERT_EQ(view->CurrentStyle().OnFormatLines(&adapter), 1);
    EXPECT_EQ(link.pushedFields.size(), 2u);
}

// A format action belongs to its own view, not to the one on screen. Both the command and its Undo
// must first switch the chart to "Other"; otherwise the user would see nothing change.
TEST_F(FormatActionTest, UndoOnAViewThatIsNotShownShowsItFirst)
{
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    CViewList& views = document.GetViewList();
    auto& other = static_cast<CVOKViewStyle&>(AddTreeView(QStringLiteral("Other")));
    CChartDocumentAdapter adapter(document, view->ChartItems());
    ASSERT_EQ(other.OnFormatLines(&adapter), 1); // formatted while "Default" is shown
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Other"));
    EXPECT_EQ(&view->CurrentStyle(), &other);
    EXPECT_EQ(ConnectorPath(*view, ItemOf(*view, 2)), 2);

    // Setting the name alone does not tell the open view; the hint does. This puts "Default" back
    // on screen, so that the Undo has a switch to make.
    views.SetCurrentViewName(QStringLiteral("Default"));
    Send(Hint::ShowCurrentView);
    document.GetHistory().Undo();
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Other"));
    EXPECT_EQ(&view->CurrentStyle(), &other);
    EXPECT_NE(ConnectorPath(*view, ItemOf(*view, 2)), 2);
}

// Two actions outlive their view. Undo and Redo must then leave the remaining view, the chart and
// the modified flag alone and give one message per step, and the actions must work again once a
// view of that name exists.
TEST_F(FormatActionTest, AfterItsViewIsDeletedUndoAndRedoChangeNothingAndSaySo)
{
    CViewList& views = document.GetViewList();
    CViewStyle& doomed = AddTreeView(QStringLiteral("Doomed"));
    views.SetCurrentViewName(QStringLiteral("Doomed"));
    const std::unique_ptr<CProjectVOKView> view = OpenView();
    CChartDocumentAdapter adapter(document, view->ChartItems());
    ASSERT_EQ(static_cast<CVOKViewStyle&>(doomed).OnFormatLines(&adapter), 1);
    ASSERT_EQ(static_cast<CVOKViewStyle&>(doomed).OnFormatChart(view->Chart(), &adapter), 1);

    views.SetCurrentViewName(QStringLiteral("Default"));
    views.Remove(&doomed);
    Send(Hint::ShowCurrentView);
    // Taken after the removal and before the first Undo: the remaining view's file bytes, the
    // boxes and T2's connector path are what the four steps below must not touch.
    const QByteArray others = CViewList::ViewFileBytes(*views.GetAt(0));
    const std::vector<SChartBox> boxes = Boxes(view->Chart());
    const int path = ConnectorPath(*view, ItemOf(*view, 2));
    // Remembers that the document was modified, then clears the flag, so that a step which sets it
    // again is noticed.
    const int modifications = document.IsModified() ? 1 : 0;
    document.SetModifiedFlag(false);

    CActionHistory& history = document.GetHistory();
    history.Undo();
    history.Undo();
    history.Redo();
    history.Redo();
    ASSERT_EQ(ui.messages.size(), 4u);
    // The messages follow the steps: undo Chart, undo Lines, redo Lines, redo Chart. The first and
    // the last therefore both name Format Chart.
    EXPECT_EQ(ui.messages[0].text, CFormatStyleAction::ViewGoneText(QStringLiteral("Doomed"),
                                                                    QStringLiteral("Undo Format Chart")));
    EXPECT_EQ(ui.messages[3].text, CFormatStyleAction::ViewGoneText(QStringLiteral("Doomed"),
                                                                    QStringLiteral("Redo Format Chart")));
    EXPECT_EQ(views.GetCount(), 1);
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Default"));
    EXPECT_EQ(CViewList::ViewFileBytes(*views.GetAt(0)), others);
    EXPECT_EQ(Boxes(view->Chart()), boxes);
    EXPECT_EQ(ConnectorPath(*view, ItemOf(*view, 2)), path);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(modifications, 1);

    // A view made again under the name takes the change again.
    ui.messages.clear();
    // After two undos and two redos both actions are again waiting to be undone. Two undos take
    // them back on the new view, and the one Redo then repeats Format Lines, which sets the path
    // to 2. The new view is a different object, so the match is by name.
    auto& again = static_cast<CVOKViewStyle&>(AddTreeView(QStringLiteral("Doomed")));
    history.Undo();
    history.Undo();
    EXPECT_TRUE(ui.messages.empty());
    history.Redo();
    EXPECT_EQ(again.Connector().Value(CConnectorStyle::Path), 2);
    EXPECT_EQ(ConnectorPath(*view, ItemOf(*view, 2)), 2);
}

} // namespace
