// The format commands' named actions, each holding its records before and
// after, and the network chart's moves of boxes.
#include "document/FormatActions.h"
#include "document/ChartDocumentAdapter.h"
#include "document/DocumentLink.h"
#include "document/FormatStyleAction.h"
#include "document/MoveActions.h"
#include "document/ProjectDocument.h"
#include "document/ViewUpdateHint.h"
#include "document/tests/DocumentTestSupport.h"
#include "document/tests/FakeDocumentLink.h"
#include "model/fields/ChartBoxKind.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldStyles.h"
#include "model/project/TaskFieldValues.h"
#include "platform/InstalledService.h"
#include "platform/OleDateTime.h"
#include "styles/BorderStyle.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// A view that only records what the document tells it. The two vectors grow together, one entry
// each per update, so the same index in hints and in records speaks of the same update, and a test
// must clear both to keep them aligned.
class FormatHintLog : public CDocumentView
{
public:
    void OnUpdate(CDocumentView*, int hint, CUpdateObject* object) override
    {
        hints.push_back(hint);
        // The cast gives null both for a null object and for one of another type. In either case a
        // record is built from the bare hint, so that records stays as long as hints. The record
        // is stored as a copy and so does not depend on how long the sender keeps its object.
        auto* record = dynamic_cast<CViewUpdateHint*>(object);
        records.push_back(record != nullptr ? *record : CViewUpdateHint(hint));
    }
    std::vector<int> hints;
    std::vector<CViewUpdateHint> records;
};

// A new document with tasks 5 and 6 in rows 1 and 2 below the row it starts with, and three views:
// the tree chart "Default", the network chart "Network" and the sheet "Sheet". Actions find their
// views by these names, so renaming one here breaks the tests that spell it out.
class FormatActionsTest : public DocumentTest
{
protected:
    FormatActionsTest()
    {
        EXPECT_TRUE(document.OnNewDocument());
        CProjectData& project = document.GetProject();
        project.AddTask(1, CTaskKey(5), 1);
        project.AddTask(2, CTaskKey(6), 1);
        CViewList& views = document.GetViewList();
        // The view that a new document shows is taken to be the tree chart. If it were of another
        // kind the cast would leave tree null, and the tests use it without asking.
        tree = dynamic_cast<CVOKViewStyle*>(views.GetCurrentView());
        network = dynamic_cast<CNetworkViewStyle*>(&views.AddNewView(CViewList::NetworkChart));
        views.RenameView(*network, QStringLiteral("Network"));
        // The last two numbers of a box are its row and column, so task 5 lies at row 1, column 1
        // and task 6 at row 3, column 2. Cells() gives these as 11 and 32, the numbers the move
        // tests start from.
        network->LayoutBoxes() = {{5, 0, 0, 1, 1}, {6, 0, 0, 3, 2}};
        sheet = dynamic_cast<CTaskSheetViewStyle*>(&views.AddNewView(CViewList::TaskSheet));
        views.RenameView(*sheet, QStringLiteral("Sheet"));
        // Scheduled, with the box of task 6 current as after a click on it,
        // as a drag finds the chart.
        document.RecalculateSchedule();
        project.SetCurrentRow(2);
        // The log joins after the set-up, so the updates of building the chart are not in it. The
        // history is then emptied, so that a test's first Undo can only meet an action that the
        // test itself added.
        document.AddView(log);
        document.GetHistory().Clear();
    }
    // The log is declared after the document and is therefore destroyed before it. Taking it out
    // here, while both are still alive, keeps the document from holding a view that is gone.
    ~FormatActionsTest() override { document.RemoveView(log); }

    // Public: the table's makers read the styles.
public:
    // The box cells as row * 10 + column, in the order of the boxes.
    std::vector<int> Cells() const
    {
        // The numbers tell cells apart while columns stay below 10: row 3, column 2 is 32, but row
        // 1, column 12 would be 22, just like row 2, column 2. The group of a box is not in the
        // number, so a test that moves one between groups checks rowGroup as well.
        std::vector<int> cells;
        for (const SNetworkLayoutBox& box : network->LayoutBoxes())
            cells.push_back(box.row * 10 + box.column);
        return cells;
    }
    QString Text(CTaskKey key, int field) const
    {
        // The row is looked up from the key at each call, so the text is still the right task's
        // after an action has moved, added or removed rows.
        const CProjectData& project = document.GetProject();
        return project.FormatTaskFieldAt(project.FindTaskIndex(key), field, FieldStyle::Plain);
    }

    CProjectDocument document;
    // The three style pointers are borrowed: the document's view list owns the views. A test that
    // removes a view must not use its pointer afterwards.
    CVOKViewStyle* tree = nullptr;
    CNetworkViewStyle* network = nullptr;
    CTaskSheetViewStyle* sheet = nullptr;
    FormatHintLog log;
};

// One format action of each kind, made on the styles as they are, with an
// after record that the saved chart shows.
struct SFormatCase
{
    const char* name;
    const char* description;
    // The name by which the action finds its view. The tests also make this view current before
    // the action, or another one before Undo, to choose between the two ways the views are told.
    const char* view;
    // The hint expected straight after Hint::BeforeChange when the action's view is the one shown.
    // With another view shown, Undo is expected to send Hint::ShowCurrentView in its place.
    int hint;
    // For the box grids this is the kind of box whose grid changed; the other rows expect -1.
    int second;  // the record's second value
    bool pushes; // tells a linked plan the fields the views show
    // Called anew for each run, so that the before record is read from the style as it stands
    // then. The table itself is built before any fixture exists and can hold no styles.
    std::function<std::unique_ptr<CAction>(FormatActionsTest&)> make;
};

StyleChange::SBoxGrid WiderGrid(const CBoxChartViewStyle& style, int kind)
{
    // Before and after start as equal copies of the kind's grid, so the inserted row is the whole
    // difference between them.
    StyleChange::SBoxGrid grids{kind, style.Grid(kind), style.Grid(kind)};
    grids.after.InsertRow(0, false);
    return grids;
}

StyleChange::SBorders OtherPolicy(const CBoxChartViewStyle& style)
{
    // The new policy is picked from the present one, Flags becoming Progress and anything else
    // Flags, so it differs whatever the style starts with. Together with the border width below,
    // the record changes in both its parts, and an action that restored just one of them would
    // fail the file comparison.
    StyleChange::SBorders borders{style.GetBorderPolicy(),
                                  style.GetBorderPolicy() == BoxStyle::Flags ? BoxStyle::Progress
                                                                             : BoxStyle::Flags,
                                  style.Borders(), style.Borders()};
    borders.after.Get(BoxStyle::NoncriticalTask).SetValue(CBorderStyle::Width, 40);
    return borders;
}

StyleChange::SChart ChartSetting(const CBoxChartViewStyle& style, int setting, int value)
{
    // The two pairs of items are the same, so the action changes a single setting. The three lists
    // after them run in parallel: which setting, its value before, its value after. The before
    // value is read from the style here, so this must be called before the style is changed. The
    // default key at the end is replaced by the test that has snapshots to load.
    return {{style.Item(0), style.Item(1)},
            {style.Item(0), style.Item(1)},
            {setting},
            {style.KindSetting(setting)},
            {value},
            CSnapshotKey()};
}

CTimebandStyle BandWith(const CTimebandStyle& band, int value, int to)
{
    // Changed on a copy: the band passed in is usually the style's own, which must keep its old
    // value until the action is performed.
    CTimebandStyle changed = band;
    changed.SetValue(value, to);
    return changed;
}

// The rows share one document, and the tests undo each row's action before they go on to the next.
// Each after value must differ from what the style holds, or the check that the saved chart shows
// the change would fail.
const SFormatCase kFormatCases[] = {
    {"task boxes", "Format Task Boxes", "Default", Hint::BoxGridChanged, ChartBox::TaskKind, true,
     [](FormatActionsTest& t) {
         return std::make_unique<CFormatBoxesAction>("Default", WiderGrid(*t.tree, ChartBox::TaskKind));
     }},
    {"summary boxes", "Format Summary Boxes", "Default", Hint::BoxGridChanged, ChartBox::SummaryKind, true,
     [](FormatActionsTest& t) {
         return std::make_unique<CFormatBoxesAction>("Default", WiderGrid(*t.tree, ChartBox::SummaryKind));
     }},
    {"network fields", "Format Fields", "Network", Hint::BoxGridChanged, ChartBox::TaskKind, true,
     [](FormatActionsTest& t) {
         return std::make_unique<CFormatFieldsAction>("Network", WiderGrid(*t.network, ChartBox::TaskKind));
     }},
    {"connector lines", "Format Lines", "Default", Hint::LineStyleChanged, -1, false,
     [](FormatActionsTest& t) {
         StyleChange::SConnector lines{t.tree->Connector(), t.tree->Connector()};
         // Only the after half is changed; the first half stays as the record that Undo puts back.
         lines.after.SetValue(CConnectorStyle::Path, 2);
         return std::make_unique<CFormatLinesAction>("Default", lines);
     }},
    {"dependency lines", "Format Lines", "Network", Hint::LineStyleChanged, -1, true,
     [](FormatActionsTest& t) {
         StyleChange::SDependencies lines{t.network->Dependencies(), t.network->Dependencies()};
         lines.after.SetValue(CDependencyStyle::FontColor, 0x123456);
         return std::make_unique<CFormatDependencyLinesAction>("Network", lines);
     }},
    {"tree borders", "Format Borders", "Default", Hint::BoxStylesChanged, -1, false,
     [](FormatActionsTest& t) {
         return std::make_unique<CFormatBordersAction>("Default", OtherPolicy(*t.tree));
     }},
    {"network borders", "Format Borders", "Network", Hint::BoxStylesChanged, -1, false,
     [](FormatActionsTest& t) {
         return std::make_unique<CFormatBordersListAction>("Network", OtherPolicy(*t.network));
     }},
    {"text styles", "Format Text Styles", "Sheet", Hint::BoxStylesChanged, -1, false,
     [](FormatActionsTest& t) {
         // The lists of text styles are equal before and after, so here the policy alone has to
         // make the saved chart differ.
         StyleChange::STextStyles styles{t.sheet->GetFontPolicy(),
                                         t.sheet->GetFontPolicy() == BoxStyle::Flags ? BoxStyle::Progress
                                                                                     : BoxStyle::Flags,
                                         t.sheet->GetTextStyles(), t.sheet->GetTextStyles()};
         return std::make_unique<CFormatTextStylesAction>("Sheet", styles);
     }},
    {"columns", "Format Columns", "Sheet", Hint::ColumnsChanged, -1, true,
     [](FormatActionsTest& t) {
         CSheetColumns after = t.sheet->Columns();
         after.SetWidth(0, 1234);
         return std::make_unique<CFormatColumnsAction>("Sheet", t.sheet->Columns(), after, false);
     }},
    {"time band look", "Format Timescale", "Network", Hint::TimescaleStyle, -1, false,
     [](FormatActionsTest& t) {
         const CTimebandStyle& band = t.network->Timeband();
         // One more than the present format is certain to differ from it. The format touches only
         // how the labels look, so the views are told to restyle and not to divide the time again.
         return std::make_unique<CFormatTimescaleAction>(
             "Network", band, BandWith(band, CTimebandStyle::Format, band.Value(CTimebandStyle::Format) + 1));
     }},
    {"time band shown", "Format Timescale", "Network", Hint::TimescaleShown, -1, false,
     [](FormatActionsTest& t) {
         const CTimebandStyle& band = t.network->Timeband();
         return std::make_unique<CFormatTimescaleAction>(
             "Network", band,
             BandWith(band, CTimebandStyle::Show, band.Value(CTimebandStyle::Show) == 0 ? 1 : 0));
     }},
    {"groups", "Format Groups", "Network", Hint::GroupsChanged, -1, false,
     [](FormatActionsTest& t) {
         CGroupStyle after = t.network->Groups();
         // Show is flipped rather than set, so that it changes from either state. The list of
         // nodes changes too, and the lock is handed on as it is, so that this row leaves the
         // boxes' lock alone.
         after.SetValue(CGroupStyle::Show, after.Value(CGroupStyle::Show) == 0 ? 1 : 0);
         CNetworkGroupList nodes;
         nodes.push_back(std::make_unique<CNetworkGroupNode>(4, QStringLiteral("North"), 0, true, true));
         return std::make_unique<CFormatGroupsAction>("Network", t.network->Groups(), after,
                                                      t.network->GroupNodes(), nodes, t.network->IsLocked());
     }},
    {"groups by a field", "Format Groups", "Network", Hint::GroupsChanged, -1, true,
     [](FormatActionsTest& t) {
         CGroupStyle after = t.network->Groups();
         after.SetValue(CGroupStyle::Show, 1);
         after.SetValue(CGroupStyle::GroupBy, CGroupStyle::ByFields);
         // The field must be another than the one the groups use already: Text1 gives way to
         // Text2, and anything else to Text1. Grouping by a field makes the chart show it, which
         // is why this row expects a linked plan to be told and the row above does not.
         after.SetValue(CGroupStyle::Field0,
                        after.GetField(0) == FieldId::Text1 ? FieldId::Text2 : FieldId::Text1);
         return std::make_unique<CFormatGroupsAction>("Network", t.network->Groups(), after,
                                                      t.network->GroupNodes(), t.network->GroupNodes(),
                                                      t.network->IsLocked());
     }},
    {"tree chart", "Format Chart", "Default", Hint::ShowCurrentView, -1, false,
     [](FormatActionsTest& t) {
         return std::make_unique<CFormatChartAction>(
             "Default", ChartSetting(*t.tree, CVOKViewStyle::Orientation,
                                     t.tree->KindSetting(CVOKViewStyle::Orientation) == 0 ? 1 : 0));
     }},
    {"network chart", "Format Chart", "Network", Hint::ShowCurrentView, -1, false,
     [](FormatActionsTest& t) {
         // ChartSetting reads the before value with KindSetting, while the new one is made from
         // Value. Undo gives the file back exactly only if both read the same stored setting.
         return std::make_unique<CFormatNetworkChartAction>(
             "Network", ChartSetting(*t.network, CNetworkViewStyle::HSpacing,
                                     t.network->Value(CNetworkViewStyle::HSpacing) + 50));
     }},
};

// Do, Undo and Redo give the same chart file each time; the views are told
// what to show again, or, when the action's view was not the one shown,
// that view is shown whole.
TEST_F(FormatActionsTest, EachFormatActionChangesItsStyleAndTakesItBackExactly)
{
    CActionHistory& history = document.GetHistory();
    CViewList& views = document.GetViewList();
    for (const SFormatCase& test : kFormatCases) {
        SCOPED_TRACE(test.name);
        views.SetCurrentViewName(QString::fromUtf8(test.view));
        // Saved with the action's view current. Undo brings that view back before the files are
        // compared, so the choice of view cannot make them differ.
        const QByteArray before = Saved(document);
        std::unique_ptr<CAction> action = test.make(*this);
        EXPECT_EQ(action->GetDescription().toStdString(), test.description);
        log.hints.clear();
        log.records.clear();
        // Adding the action also performs it and hands it to the history, so the local pointer is
        // empty from here on. The logs were cleared just before, so that choosing the view above
        // leaves nothing in them.
        history.AddAction(std::move(action));
        const QByteArray after = Saved(document);
        EXPECT_NE(after, before) << "the saved chart shows the change";
        // An ASSERT, since the lines below read the first two entries and a shorter log would be
        // read past its end.
        ASSERT_GE(log.records.size(), 2u);
        EXPECT_EQ(log.hints[0], Hint::BeforeChange);
        EXPECT_EQ(log.hints[1], test.hint);
        EXPECT_EQ(log.records[1].m_second, test.second);

        // Undone while another view shows: its own view comes back whole.
        views.SetCurrentViewName(test.view == std::string("Default") ? QStringLiteral("Network")
                                                                     : QStringLiteral("Default"));
        // Cleared after the switch of views, so that the log compared below holds what Undo sent
        // and nothing more.
        log.hints.clear();
        history.Undo();
        EXPECT_EQ(views.GetCurrentViewName(), QString::fromUtf8(test.view));
        // The whole log is compared: showing the view again is the one update sent, without the
        // BeforeChange or the narrower hint seen when the view was already current.
        EXPECT_EQ(log.hints, std::vector<int>{Hint::ShowCurrentView});
        ExpectSameFile(Saved(document), before);
        history.Redo();
        ExpectSameFile(Saved(document), after);
        // The style has to be as it was before the next row makes its records, or that row would
        // start from this one's change. The history is emptied for the same reason.
        history.Undo();
        ExpectSameFile(Saved(document), before);
        history.Clear();
        // An action that cannot find its view says so in a message box; none here shows that every
        // step reached its view.
        EXPECT_TRUE(ui.messages.empty());
    }
}

// While linked, the actions whose records name fields tell the plan the
// fields the views show, on Do and on Undo; the others leave it alone.
TEST_F(FormatActionsTest, FieldShowingFormatsTellALinkedPlanTheFields)
{
    CFakeDocumentLink link;
    // The scope is declared after the fake link and so ends first, which means the link is still
    // there for as long as it is installed.
    const CServiceScope linkScope(SetDocumentLink, &link);
    document.GetProject().SetLinkPath(QStringLiteral("C:\\plans\\Bridge.mpp"));
    for (const SFormatCase& test : kFormatCases) {
        SCOPED_TRACE(test.name);
        link.pushedFields.clear();
        // The row's view is not made current first, unlike in the test above: whether the plan is
        // told must not hang on which view is shown.
        document.GetHistory().AddAction(test.make(*this));
        document.GetHistory().Undo();
        // Two pushes are one for Do and one for Undo. The list was cleared for this row, so the
        // count is this action's own.
        EXPECT_EQ(link.pushedFields.size(), test.pushes ? 2u : 0u);
    }
}

// The hint depends on which value of the band differs. What decides where one band ends and the
// next begins, such as the units or the week start, asks for Hint::TimescaleShown; the label
// format and position ask for Hint::TimescaleStyle.
TEST_F(FormatActionsTest, ATimeBandChangeOnlyRestylesWhenItDividesTimeAlike)
{
    const struct
    {
        const char* name;
        int value;
        int hint;
    } cases[] = {
        {"shown", CTimebandStyle::Show, Hint::TimescaleShown},
        {"banded by", CTimebandStyle::Field, Hint::TimescaleShown},
        {"units", CTimebandStyle::Units, Hint::TimescaleShown},
        {"units per band", CTimebandStyle::Count, Hint::TimescaleShown},
        {"week start", CTimebandStyle::WeekStart, Hint::TimescaleShown},
        {"label format", CTimebandStyle::Format, Hint::TimescaleStyle},
        {"position", CTimebandStyle::Position, Hint::TimescaleStyle},
    };
    // The network chart must be the view shown, or the action would ask for the whole view and not
    // for one of the hints in the table.
    document.GetViewList().SetCurrentViewName(QStringLiteral("Network"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // This refers to the style's own band and reads the new value once the action is
        // performed. Both records are therefore made in the call below, before the history
        // performs anything.
        const CTimebandStyle& band = network->Timeband();
        log.hints.clear();
        document.GetHistory().AddAction(std::make_unique<CFormatTimescaleAction>(
            "Network", band, BandWith(band, test.value, band.Value(test.value) + 1)));
        EXPECT_EQ(log.hints.back(), test.hint);
        log.hints.clear();
        document.GetHistory().Undo();
        EXPECT_EQ(log.hints.back(), test.hint) << "Undo chooses alike";
    }
}

// A column dragged wider, or a chart that the command already changed:
// the first performance changes nothing, Undo and Redo all of it.
TEST_F(FormatActionsTest, ActionsMadeDoneAlreadyChangeNothingAtFirst)
{
    CActionHistory& history = document.GetHistory();
    document.GetViewList().SetCurrentViewName(QStringLiteral("Sheet"));
    const CSheetColumns before = sheet->Columns();
    auto columns = std::make_unique<CFormatColumnsAction>(*sheet);
    // The two Record calls must stand on either side of the change: this one keeps the old widths
    // and the later one the new. Swapped or joined, they would leave Undo with nothing to take
    // back.
    columns->Record(*sheet, CFormatColumnsAction::Before);
    sheet->Columns().SetWidth(0, 1234);
    columns->Record(*sheet, CFormatColumnsAction::After);
    const CSheetColumns after = sheet->Columns();
    log.hints.clear();
    history.AddAction(std::move(columns));
    // Not even Hint::BeforeChange is sent, since the sheet already shows the new width.
    EXPECT_TRUE(log.hints.empty());
    EXPECT_EQ(sheet->Columns(), after);
    history.Undo();
    EXPECT_EQ(sheet->Columns(), before);
    EXPECT_EQ(log.hints.back(), Hint::ColumnsChanged);
    history.Redo();
    EXPECT_EQ(sheet->Columns(), after);

    document.GetViewList().SetCurrentViewName(QStringLiteral("Default"));
    const int orientation = tree->KindSetting(CVOKViewStyle::Orientation);
    // The record is made before the style is changed, because ChartSetting reads the before value
    // from the style. One line later it would hold the new orientation on both sides, and Undo
    // would change nothing.
    const StyleChange::SChart chart = ChartSetting(*tree, CVOKViewStyle::Orientation, orientation + 1);
    tree->SetKindSetting(CVOKViewStyle::Orientation, orientation + 1);
    log.hints.clear();
    // The last argument says that the change is done already, so that adding the action leaves the
    // style and the views alone.
    history.AddAction(std::make_unique<CFormatChartAction>("Default", chart, true));
    EXPECT_TRUE(log.hints.empty());
    history.Undo();
    EXPECT_EQ(tree->KindSetting(CVOKViewStyle::Orientation), orientation);
    history.Redo();
    EXPECT_EQ(tree->KindSetting(CVOKViewStyle::Orientation), orientation + 1);
}

TEST_F(FormatActionsTest, AChartActionLoadsItsSnapshotsAndLetsGoOfThemWhenDropped)
{
    // One key stands for a pair of snapshots: the key itself names the text before the change and
    // key.After() the text after it.
    const CSnapshotKey key = CSnapshotKey::Allocate();
    tree->SetBuffer("<vok_diff>\n\t<treediff id=\"5\"><border bkcolor=\"red\"/></treediff>\n</vok_diff>\n");
    tree->CommitBuffer(key);
    tree->SetBuffer("<vok_diff>\n\t<treediff id=\"5\"><border bkcolor=\"blue\"/></treediff>\n</vok_diff>\n");
    tree->CommitBuffer(key.After());
    // The working buffer still holds the blue text at this point. Emptying it means that whatever
    // the checks below find there was loaded from a snapshot by the action.
    tree->FreeBuffer();
    StyleChange::SChart chart = ChartSetting(*tree, CVOKViewStyle::Orientation, 1);
    chart.key = key;
    CActionHistory& history = document.GetHistory();
    history.AddAction(std::make_unique<CFormatChartAction>("Default", chart));
    EXPECT_TRUE(tree->GetBuffer().contains("blue"));
    history.Undo();
    EXPECT_TRUE(tree->GetBuffer().contains("red"));
    // The action has been undone and waits for Redo, and Clear must drop it there as well. Both
    // snapshots go with it; a count of 1 would mean that one half of the pair was left behind.
    history.Clear();
    EXPECT_EQ(tree->Snapshots().Count(), 0);
}

// Undoing a change of the groups that let the boxes go from their cells
// locks them again where they were.
TEST_F(FormatActionsTest, UndoingGroupsPutsTheBoxesBackInTheirCells)
{
    document.GetViewList().SetCurrentViewName(QStringLiteral("Network"));
    network->SetLocked(true);
    CGroupStyle after = network->Groups();
    after.SetValue(CGroupStyle::Show, 1);
    // The same cells as the fixture's boxes, 11 and 32, given by task key, row and column. The
    // action carries them so that Undo has somewhere to put the boxes back.
    const std::vector<SSavedPosition> positions{{5, 1, 1}, {6, 3, 2}};
    document.GetHistory().AddAction(std::make_unique<CFormatGroupsAction>(
        "Network", network->Groups(), after, network->GroupNodes(), network->GroupNodes(), false, positions));
    EXPECT_FALSE(network->IsLocked()) << "the boxes are let go";
    // Emptied so that the positions found after Undo can only be the ones the action kept.
    network->SavedPositions().clear(); // a layout took them
    document.GetHistory().Undo();
    EXPECT_TRUE(network->IsLocked());
    EXPECT_EQ(network->SavedPositions(), positions);
}

// The view is found by its name: once "Network" is a tree chart, the
// network chart's time band action changes nothing and says so, and the
// view shown stays.
TEST_F(FormatActionsTest, AFormatActionNeverReachesAViewOfAnotherKind)
{
    CViewList& views = document.GetViewList();
    CTimebandStyle hidden = network->Timeband();
    hidden.SetValue(CTimebandStyle::Show, 1);
    document.GetHistory().AddAction(
        std::make_unique<CFormatTimescaleAction>("Network", network->Timeband(), hidden));
    // Another view is made current before the network chart is taken out of the list, so that the
    // view shown is not the one being removed.
    views.SetCurrentViewName(QStringLiteral("Default"));
    // Remove hands over the ownership, and the reset below destroys the style. The fixture's
    // pointer would then point at nothing, so it is cleared too.
    std::unique_ptr<CViewStyle> gone = views.Remove(network);
    gone.reset();
    network = nullptr;
    CViewStyle& impostor = views.AddNewView(CViewList::TreeChart);
    // The new view has the right name but the wrong kind, so a lookup that trusted the name alone
    // would find it and write a time band into a tree chart.
    views.RenameView(impostor, QStringLiteral("Network"));
    views.SetCurrentViewName(QStringLiteral("Default"));
    // Saved after the views were exchanged, so that the comparison at the end covers Undo alone.
    const QByteArray before = Saved(document);
    document.GetHistory().Undo();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, CStyleCopyAction::ViewGoneText(QStringLiteral("Network"),
                                                                  QStringLiteral("Undo Format Timescale")));
    EXPECT_EQ(views.GetCurrentViewName(), QStringLiteral("Default"));
    ExpectSameFile(Saved(document), before);
}

// The document makes the named action of the records a style's format
// command hands over, and a generic one for a change without records.
TEST_F(FormatActionsTest, AStyleChangeBecomesTheActionOfItsRecords)
{
    // The change function does nothing but report success: only the choice of the action's class
    // is tested here, and no action made this way is performed.
    const auto made = [](const CViewStyle& style, StyleChange::Records records) {
        IChartDocument::SStyleChange change{QStringLiteral("Format"), [](CViewStyle&, bool) { return true; }};
        change.records = std::move(records);
        return CChartDocumentAdapter::MakeFormatAction(style, std::move(change));
    };
    // The class follows from the record and the kind of view together: SBorders becomes
    // CFormatBordersAction for the tree chart but CFormatBordersListAction for the network chart.
    // The types are held by reference because a type_info cannot be copied.
    const struct
    {
        const char* name;
        const CViewStyle* style;
        StyleChange::Records records;
        const std::type_info& type;
    } cases[] = {
        {"tree grid", tree, StyleChange::SBoxGrid{}, typeid(CFormatBoxesAction)},
        {"network grid", network, StyleChange::SBoxGrid{}, typeid(CFormatFieldsAction)},
        {"connector", tree, StyleChange::SConnector{}, typeid(CFormatLinesAction)},
        {"dependencies", network, StyleChange::SDependencies{}, typeid(CFormatDependencyLinesAction)},
        {"tree borders", tree, StyleChange::SBorders{}, typeid(CFormatBordersAction)},
        {"network borders", network, StyleChange::SBorders{}, typeid(CFormatBordersListAction)},
        {"text styles", sheet, StyleChange::STextStyles{}, typeid(CFormatTextStylesAction)},
        {"tree chart", tree, StyleChange::SChart{}, typeid(CFormatChartAction)},
        {"network chart", network, StyleChange::SChart{}, typeid(CFormatNetworkChartAction)},
        {"no records", network, StyleChange::Records{}, typeid(CFormatStyleAction)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::unique_ptr<CAction> action = made(*test.style, test.records);
        ASSERT_NE(action, nullptr);
        // typeid gives the class of the object itself when it is asked through a reference; on the
        // pointer it would give the pointer's type. The comparison is exact, so a class derived
        // from the expected one fails too.
        const CAction& named = *action;
        EXPECT_TRUE(typeid(named) == test.type) << typeid(named).name();
    }
}

// --- Moves of network chart boxes ----------------------------------------------------

TEST_F(FormatActionsTest, MoveActionsAreNamedByHowManyTasksMove)
{
    // The keys alone decide between "Task" and "Tasks", so the lists of cells and boxes may stay
    // empty. The actions are asked for their names and never performed. In the last row the flag
    // after the relation is true, which turns the move into a copy.
    const std::vector<CTaskKey> one{CTaskKey(5)}, two{CTaskKey(5), CTaskKey(6)};
    const struct
    {
        std::unique_ptr<CAction> action;
        const char* description;
    } cases[] = {
        {std::make_unique<CMoveTasksAction>("Network", one, 0, 0, std::vector<CLayoutTasksAction::SCell>{},
                                            std::vector<SNetworkCell>{}, SGridLines{}, SGridLines{}, false,
                                            std::vector<STaskFieldChange>{}),
         "Move Task"},
        {std::make_unique<CMoveTasksAction>("Network", two, 0, 0, std::vector<CLayoutTasksAction::SCell>{},
                                            std::vector<SNetworkCell>{}, SGridLines{}, SGridLines{}, false,
                                            std::vector<STaskFieldChange>{}),
         "Move Tasks"},
        {std::make_unique<CMoveNetworkItemsAction>("Network", one, CTaskKey(6), InsertRelation::AfterSubtree,
                                                   false, std::vector<CNetworkBoxMove::SBox>{}, SGridLines{},
                                                   SGridLines{}, false, std::vector<STaskFieldChange>{}),
         "Move Task"},
        {std::make_unique<CMoveNetworkItemsAction>("Network", two, CTaskKey(6), InsertRelation::AfterSubtree,
                                                   false, std::vector<CNetworkBoxMove::SBox>{}, SGridLines{},
                                                   SGridLines{}, false, std::vector<STaskFieldChange>{}),
         "Move Tasks"},
        {std::make_unique<CMoveNetworkItemsAction>("Network", one, CTaskKey(6), InsertRelation::AfterSubtree,
                                                   true, std::vector<CNetworkBoxMove::SBox>{}, SGridLines{},
                                                   SGridLines{}, false, std::vector<STaskFieldChange>{}),
         "Copy Task"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.action->GetDescription().toStdString(), test.description);
}

// A box dropped into a row opened for it and into another group: the lock,
// the opened row, the cell and the grouping field all change in one step
// and come back exactly. A field that moves the schedule makes the views
// show new values (Hint::Reformat) rather than only lay out
// (Hint::NetworkLayout).
TEST_F(FormatActionsTest, MovingBoxesOpensLinesSetsFieldsAndTakesAllBack)
{
    const struct
    {
        const char* name;
        int field;
        // The text handed to the field; the next member is what the field then shows. They differ
        // where the field formats its value: "3 days" comes back as "3d", and "3/2/2075" as
        // "3/2/75 8:00 AM".
        const char* text;
        const char* shown;
        int hint;
        // The field's date before holds what its text does not show (a time,
        // the century: "3/1/75 1:37 PM" typed back would be 1975).
        bool storedMinute = false;
    } cases[] = {
        {"grouping text", FieldId::Text1, "North", "North", Hint::NetworkLayout},
        {"duration", FieldId::Duration, "3 days", "3d", Hint::Reformat},
        {"a band's date over one that holds a minute", FieldId::Date1, "3/2/2075", "3/2/75 8:00 AM",
         Hint::NetworkLayout, true},
    };
    CActionHistory& history = document.GetHistory();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The date is stored before the chart is saved below, so it belongs to the state that Undo
        // must give back, minute and century included.
        if (test.storedMinute)
            document.GetProject()
                .FindTaskByUID(CTaskKey(6))
                ->SetDate(test.field, COleDateTime(2075, 3, 1, 13, 37));
        const QByteArray before = Saved(document);
        const std::vector<int> cells = Cells();
        const QString oldText = Text(CTaskKey(6), test.field);
        // Read before the move, to show afterwards whether the schedule was calculated: a duration
        // of 3 days has to move the finish.
        const QString finish = Text(CTaskKey(6), FieldId::Finish);
        log.hints.clear();
        log.records.clear();
        // Task 6 leaves row 3, column 2 for row 1, column 4 of row group 2. The first SGridLines
        // opens one row at row 1, which pushes task 5's box down from row 1 to row 2. So the cells
        // go from 11 and 32 to 21 and 14. The second SGridLines is empty, so no column opens, and
        // the false says that the chart was not locked before.
        history.AddAction(std::make_unique<CMoveTasksAction>(
            "Network", std::vector<CTaskKey>{CTaskKey(6)}, 2, 0,
            std::vector<CLayoutTasksAction::SCell>{{1, 4}}, std::vector<SNetworkCell>{{0, 0, 3, 2}},
            SGridLines{0, 0, 1, 1}, SGridLines{}, false,
            std::vector<STaskFieldChange>{{CTaskKey(6), test.field, oldText, QString::fromUtf8(test.text)}}));
        EXPECT_TRUE(network->IsLocked());
        EXPECT_EQ(Cells(), (std::vector<int>{21, 14}))
            << "task 5's box moved down a row; task 6's took its cell";
        EXPECT_EQ(network->LayoutBoxes()[1].rowGroup, 2);
        EXPECT_EQ(Text(CTaskKey(6), test.field), QString::fromUtf8(test.shown));
        if (test.hint == Hint::Reformat) {
            EXPECT_NE(Text(CTaskKey(6), FieldId::Finish), finish) << "the schedule was calculated";
        }
        EXPECT_EQ(log.hints.back(), test.hint);
        // The record names the moved task twice, as the first key and in the list of keys, so that
        // the views can find the boxes that moved.
        EXPECT_EQ(log.records.back().m_first, 6);
        EXPECT_EQ(log.records.back().m_keys, std::vector<CTaskKey>{CTaskKey(6)});
        const QByteArray after = Saved(document);

        history.Undo();
        EXPECT_FALSE(network->IsLocked());
        EXPECT_EQ(Cells(), cells);
        EXPECT_EQ(network->LayoutBoxes()[1].rowGroup, 0);
        EXPECT_EQ(Text(CTaskKey(6), test.field), oldText);
        // Undo sends the same kind of hint as Do, since taking back a duration changes the
        // schedule just as setting it did.
        EXPECT_EQ(log.hints.back(), test.hint);
        ExpectSameFile(Saved(document), before);
        history.Redo();
        ExpectSameFile(Saved(document), after);
        // The action is taken back once more and dropped, so that the next case finds the boxes in
        // their first cells and the chart unlocked.
        history.Undo();
        history.Clear();
    }
}

// A move of no boxes still lays the chart out, with no first key to name.
TEST_F(FormatActionsTest, AMoveOfNoBoxesNamesNoFirstKey)
{
    // Every list is empty, so there is no first key to read. The action must still be performed
    // without one, and the record shows -1 in its place.
    document.GetHistory().AddAction(std::make_unique<CMoveTasksAction>(
        "Network", std::vector<CTaskKey>{}, 0, 0, std::vector<CLayoutTasksAction::SCell>{},
        std::vector<SNetworkCell>{}, SGridLines{}, SGridLines{}, false, std::vector<STaskFieldChange>{}));
    ASSERT_FALSE(log.records.empty());
    EXPECT_EQ(log.records.back().m_hint, Hint::NetworkLayout);
    EXPECT_EQ(log.records.back().m_first, -1);
    EXPECT_EQ(Cells(), (std::vector<int>{11, 32}));
}

// Boxes dragged with their tasks: a copy's new box takes the cell and its
// field, the original stays; Undo removes the copy, its box and the opened
// column, and Redo gives the copy the same key again.
TEST_F(FormatActionsTest, CopyingBoxesWithTheirTasksPlacesTheNewBoxes)
{
    CActionHistory& history = document.GetHistory();
    CProjectData& project = document.GetProject();
    const QByteArray before = Saved(document);
    // The box and the field change are both given under task 6, the original, since the copy has
    // no key yet; performing the action turns them to the new task. The box goes from row 3,
    // column 2 to column 3, and the second SGridLines opens one column there. Tasks 5 and 6 lie
    // left of it, at columns 1 and 2, and stay.
    auto action = std::make_unique<CMoveNetworkItemsAction>(
        "Network", std::vector<CTaskKey>{CTaskKey(6)}, CTaskKey(5), InsertRelation::AfterSubtree, true,
        std::vector<CNetworkBoxMove::SBox>{{CTaskKey(6), {0, 0, 3, 2}, {0, 0, 3, 3}}}, SGridLines{},
        SGridLines{0, 0, 3, 1}, false,
        std::vector<STaskFieldChange>{{CTaskKey(6), FieldId::Text1, QString(), QStringLiteral("North")}});
    // The history takes the action over in the next line. This reference stays good through Undo
    // and Redo, for as long as the history keeps the action.
    const CMoveNetworkItemsAction& copy = *action;
    history.AddAction(std::move(action));
    // Three rows were there before, tasks 5 and 6 and the row the document starts with, so one
    // copy makes four.
    ASSERT_EQ(project.GetTaskCount(), 4);
    ASSERT_EQ(copy.GetNewKeys().size(), 1u);
    const CTaskKey newKey = copy.GetNewKeys().front();
    EXPECT_NE(newKey, CTaskKey(6));
    EXPECT_EQ(Cells(), (std::vector<int>{11, 32, 33})) << "the original's box stays; the copy's is new";
    EXPECT_EQ(network->LayoutBoxes().back().uid, static_cast<int>(newKey.Value()));
    EXPECT_EQ(Text(newKey, FieldId::Text1), QStringLiteral("North"));
    EXPECT_EQ(Text(CTaskKey(6), FieldId::Text1), QString());
    EXPECT_TRUE(network->IsLocked());
    EXPECT_EQ(log.hints.back(), Hint::TasksCopied);
    const QByteArray after = Saved(document);

    history.Undo();
    EXPECT_EQ(project.GetTaskCount(), 3);
    EXPECT_EQ(Cells(), (std::vector<int>{11, 32}));
    EXPECT_FALSE(network->IsLocked());
    ExpectSameFile(Saved(document), before);
    history.Redo();
    // The key has to be the same because the box, the field and any later action name the task by
    // it; a fresh key would also make the saved chart differ.
    EXPECT_EQ(copy.GetNewKeys().front(), newKey);
    ExpectSameFile(Saved(document), after);
}

// A copy of which one task could not be made never moves an original's
// box or field in place of a copy's.
TEST_F(FormatActionsTest, ACopyWithATaskGoneTouchesNoOriginal)
{
    // No task has the key 99, so two keys are asked for and one copy is made. New keys can then no
    // longer be matched with the originals by position, and the action leaves out the boxes and
    // fields: nothing lands at row 4, column 4, and task 6 keeps its empty text.
    document.GetHistory().AddAction(std::make_unique<CMoveNetworkItemsAction>(
        "Network", std::vector<CTaskKey>{CTaskKey(6), CTaskKey(99)}, CTaskKey(5),
        InsertRelation::AfterSubtree, true,
        std::vector<CNetworkBoxMove::SBox>{{CTaskKey(6), {0, 0, 3, 2}, {0, 0, 4, 4}}}, SGridLines{},
        SGridLines{}, false,
        std::vector<STaskFieldChange>{{CTaskKey(6), FieldId::Text1, QString(), QStringLiteral("North")}}));
    EXPECT_EQ(document.GetProject().GetTaskCount(), 4) << "task 6 was copied";
    EXPECT_EQ(Cells(), (std::vector<int>{11, 32}));
    EXPECT_EQ(Text(CTaskKey(6), FieldId::Text1), QString());
}

// Boxes dragged with their tasks into a band whose date they take: Undo
// gives the task its stored date back (its century and minute), not the
// text its box showed ("3/1/75 1:37 PM" typed back would be 1975), whether
// the task moved or a copy of it was made.
TEST_F(FormatActionsTest, BoxesDraggedWithTheirTasksAreUndoneToTheStoredDate)
{
    CActionHistory& history = document.GetHistory();
    // Set once, ahead of the loop: each pass ends with Undo, so the second pass also tests that
    // the first gave the date back.
    document.GetProject()
        .FindTaskByUID(CTaskKey(6))
        ->SetDate(FieldId::Date1, COleDateTime(2075, 3, 1, 13, 37));
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copied" : "moved");
        const QByteArray before = Saved(document);
        // The old value is handed over as the text the box shows, which has lost the century. The
        // action therefore has to keep the stored date itself for Undo to be exact.
        history.AddAction(std::make_unique<CMoveNetworkItemsAction>(
            "Network", std::vector<CTaskKey>{CTaskKey(6)}, CTaskKey(5), InsertRelation::AfterSubtree, copy,
            std::vector<CNetworkBoxMove::SBox>{{CTaskKey(6), {0, 0, 3, 2}, {0, 0, 3, 3}}}, SGridLines{},
            SGridLines{0, 0, 3, 1}, false,
            std::vector<STaskFieldChange>{{CTaskKey(6), FieldId::Date1, Text(CTaskKey(6), FieldId::Date1),
                                           QStringLiteral("3/2/2075")}}));
        const QByteArray after = Saved(document);
        history.Undo();
        // The original task is checked in both passes: when moved it must have its date restored,
        // and when copied it must not have been touched at all.
        EXPECT_EQ(document.GetProject().FindTaskByUID(CTaskKey(6))->GetDateRef(FieldId::Date1),
                  COleDateTime(2075, 3, 1, 13, 37));
        ExpectSameFile(Saved(document), before);
        history.Redo();
        ExpectSameFile(Saved(document), after);
        history.Undo();
        ExpectSameFile(Saved(document), before);
    }
}

// Moved with its task after another, a box keeps its key and takes the new
// cell; Undo gives the order and the cell back.
TEST_F(FormatActionsTest, MovingBoxesWithTheirTasksMovesTheTasks)
{
    CActionHistory& history = document.GetHistory();
    CProjectData& project = document.GetProject();
    // Locked before the chart is saved and before the action is made; the true near the end of its
    // arguments tells the action so. The other moves pass false there and expect an unlocked chart
    // after Undo.
    network->SetLocked(true);
    const QByteArray before = Saved(document);
    history.AddAction(std::make_unique<CMoveNetworkItemsAction>(
        "Network", std::vector<CTaskKey>{CTaskKey(5)}, CTaskKey(6), InsertRelation::AfterSubtree, false,
        std::vector<CNetworkBoxMove::SBox>{{CTaskKey(5), {0, 0, 1, 1}, {0, 0, 3, 4}}}, SGridLines{},
        SGridLines{}, true, std::vector<STaskFieldChange>{}));
    // Task 5 now follows task 6 and stands in row 2. The list of boxes keeps its order all the
    // same, so task 5's new cell, row 3, column 4, is still the first number below.
    EXPECT_EQ(project.GetTaskUID(2), CTaskKey(5));
    EXPECT_EQ(Cells(), (std::vector<int>{34, 32}));
    EXPECT_EQ(log.hints.back(), Hint::TasksMoved);
    history.Undo();
    EXPECT_EQ(project.GetTaskUID(1), CTaskKey(5));
    EXPECT_EQ(Cells(), (std::vector<int>{11, 32}));
    EXPECT_TRUE(network->IsLocked()) << "locked before, locked again";
    ExpectSameFile(Saved(document), before);
}

} // namespace
