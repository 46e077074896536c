/*
 * Drives the chart's edit commands, mouse handling and entry field against the fixture's small
 * project and reads the results back from the control, the document and its history. Most tests
 * make a box current, issue a command and compare ids, branch states or placement fields. Tests of
 * undoable commands also count history entries, as one command has to make one step. The find
 * settings are shared by the whole program, so tests that change them put the defaults back.
 */
#include "charts/lumtreeview/WbsEditRules.h"
#include "charts/tests/WbsEditTestSupport.h"
#include "document/FindSettings.h"
#include "platform/InstalledService.h"
#include "styles/CellStyle.h"
#include "styles/GridStyle.h"
#include "styles/SymbolPlacement.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

using WbsEditCommandsTest = WbsEditTest;

TEST_F(WbsEditCommandsTest, OutlineCommandsCollapseExpandAndFocus)
{
    const CLumTreeCtrl& chart = view->Chart();
    MakeCurrent(1);
    Command(ChartCmd::HideSubtasks);
    EXPECT_FALSE(chart.IsItemExpanded(Item(1)));
    EXPECT_EQ(view->BoxState(Item(1)), BranchState::Collapsed);
    EXPECT_TRUE(document.IsModified()); // the outline is saved with the chart

    Command(ChartCmd::ShowSubtasks);
    EXPECT_EQ(view->BoxState(Item(1)), BranchState::Expanded);

    MakeCurrent(3);
    Command(ChartCmd::HideSubtasks);
    // T1 itself is open, but T3 below it is closed, which makes T1's branch partly collapsed.
    EXPECT_EQ(view->BoxState(Item(1)), BranchState::PartlyCollapsed);
    // T3 is still the current box. Opening it removes the one closed branch below T1, so T1 reads
    // as expanded again.
    Command(ChartCmd::ShowAllSubtasks);
    EXPECT_EQ(view->BoxState(Item(1)), BranchState::Expanded);
    EXPECT_EQ(view->BoxState(Item(7)), BranchState::None);

    MakeCurrent(5);
    Command(ChartCmd::FocusBranch);
    EXPECT_EQ(chart.GetNextItem(LTGN::FOCUSROOT, 0), Item(5));
    CCmdUI ui(ChartCmd::FocusBranch);
    view->OnUpdateCmdUI(ui);
    EXPECT_EQ(ui.Check(), CheckState::Checked);
    // The same command switches the focus off when the focused branch is the current one, and
    // FOCUSROOT then gives 0.
    Command(ChartCmd::FocusBranch);
    EXPECT_EQ(chart.GetNextItem(LTGN::FOCUSROOT, 0), 0u);

    // Read first because the command toggles: the test holds whichever way the chart starts.
    const bool shown = chart.GetShowRoot();
    Command(ChartCmd::ProjectSummaryTask);
    EXPECT_EQ(chart.GetShowRoot(), !shown);
}

TEST_F(WbsEditCommandsTest, SelectCommands)
{
    struct Row
    {
        const char* name;
        int command;
        int current;
        std::vector<int> selected;
    };
    // The ids follow the outline: 0 holds 1, 5 and 7; 1 holds 2 and 3; 3 holds 4; 5 holds 6. From
    // T1, "branch" takes T1 and everything below it, while "subtasks" takes 2 and 3 but not the
    // deeper 4. From T2, "level" also reaches 6 under another parent.
    const Row rows[] = {
        {"all", ChartCmd::SelectAll, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"summary tasks", ChartCmd::SelectSummaryTasks, 1, {0, 1, 3, 5}},
        {"tasks", ChartCmd::SelectTasks, 1, {2, 4, 6, 7}},
        {"branch", ChartCmd::SelectBranch, 1, {1, 2, 3, 4}},
        {"subtasks", ChartCmd::SelectSubtasks, 1, {2, 3}},
        {"level across branches", ChartCmd::SelectLevel, 2, {2, 3, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty selection, or the boxes of the row before would be counted
        // too.
        view->Chart().ClearSelection();
        MakeCurrent(row.current);
        Command(row.command);
        EXPECT_EQ(SelectedIds(), row.selected);
    }
}

TEST_F(WbsEditCommandsTest, FindNextWalksOnAndWraps)
{
    Rename(2, "Design review");
    Rename(6, "Reviewer");
    Rename(7, "Review, final");
    // A reference to the shared settings, so the change of find.text further down reaches the next
    // FindNext directly.
    SFindSettings& find = FindSettings();
    find = SFindSettings{QStringLiteral("review"), false, true, true};

    // The walk starts after the current box. From T1 it meets "Design review" first, passes
    // "Reviewer" and stops at "Review, final", which also shows that case is ignored.
    MakeCurrent(1);
    view->FindNext();
    EXPECT_EQ(CurrentId(), 2);
    view->FindNext(); // "Reviewer" is no whole word
    EXPECT_EQ(CurrentId(), 7);
    view->FindNext(); // on past the last box to the first
    EXPECT_EQ(CurrentId(), 2);

    find.text = QStringLiteral("nowhere");
    view->FindNext();
    EXPECT_EQ(CurrentId(), 2); // nothing found: the current box stays
    // Put back to the defaults, because the settings outlive this test.
    find = SFindSettings{};
}

TEST_F(WbsEditCommandsTest, OutlineSymbolClickTogglesTheBranchAndMarksTheChart)
{
    view->CurrentStyle().Set(CVOKViewStyle::OutlineSymbols, 1);
    // Works out the symbol's place anew for each click, since collapsing the branch lays the chart
    // out again and may move the box.
    const auto clickSymbol = [this] {
        const QRect box = BoxOf(1);
        // PlaceSymbolRect takes edges that lie one past the box, while QRect's right and bottom
        // are the last pixels inside it, hence the plus 1.
        const SymbolRect s = PlaceSymbolRect(view->CurrentStyle().Get(CVOKViewStyle::OutlineSymbolPos),
                                             {box.left(), box.top(), box.right() + 1, box.bottom() + 1});
        const QPoint symbol((s.left + s.right) / 2, (s.top + s.bottom) / 2);
        view->OnLeftPress(symbol, Qt::NoModifier);
        view->OnLeftRelease(symbol);
    };
    MakeCurrent(7);
    // Cleared after the set-up, so that the flag checked below can come only from the click on the
    // symbol.
    document.SetModifiedFlag(false);
    clickSymbol();
    EXPECT_EQ(view->BoxState(Item(1)), BranchState::Collapsed);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(CurrentId(), 7); // the symbol is no click on the box
    clickSymbol();
    EXPECT_EQ(view->BoxState(Item(1)), BranchState::Expanded);
}

TEST_F(WbsEditCommandsTest, ClicksSelectAndTheRubberBandSelectsWhatItMeets)
{
    view->OnLeftPress(BoxOf(2).center(), Qt::NoModifier);
    view->OnLeftRelease(BoxOf(2).center());
    EXPECT_EQ(CurrentId(), 2);
    view->OnLeftPress(BoxOf(6).center(), Qt::ControlModifier);
    view->OnLeftRelease(BoxOf(6).center());
    EXPECT_EQ(CurrentId(), 6);
    // With Control held, the second click adds T6 and makes it current, while T2 stays selected.
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 6}));

    // A band from empty space around two boxes.
    view->Chart().ClearSelection();
    // The margin of 3 pixels puts both corners outside the two boxes, so the press starts a band
    // and the band encloses them fully.
    const QRect both = BoxOf(2).united(BoxOf(3)).adjusted(-3, -3, 3, 3);
    // A press on a border would start a resize and one inside a box would select it, so the corner
    // has to be free of both.
    ASSERT_EQ(view->ResizeModeAt(both.topLeft()), WbsEdit::BoxResize::Off);
    view->OnLeftPress(both.topLeft(), Qt::NoModifier);
    view->OnLeftMove(both.bottomRight(), Qt::LeftButton);
    view->OnLeftRelease(both.bottomRight());
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 3}));
}

// One pixel in from the left edge counts as the side border, and one pixel in from the top as the
// upper one. QRect's bottom is the last row still inside the box, so it belongs to the lower
// border.
TEST_F(WbsEditCommandsTest, CursorZonesOfABox)
{
    const QRect box = BoxOf(2);
    EXPECT_EQ(view->ResizeModeAt(box.center()), WbsEdit::BoxResize::Inside);
    EXPECT_EQ(view->ResizeModeAt(QPoint(box.left() + 1, box.center().y())), WbsEdit::BoxResize::Across);
    EXPECT_EQ(view->ResizeModeAt(QPoint(box.center().x(), box.top() + 1)), WbsEdit::BoxResize::UpDown);
    EXPECT_EQ(view->ResizeModeAt(QPoint(box.center().x(), box.bottom())), WbsEdit::BoxResize::UpDown);
}

TEST_F(WbsEditCommandsTest, AlignBoxesUsesChartUnitsForTheLevelOffset)
{
    // Run for both directions because the level axis is vertical in one and horizontal in the
    // other, and an offset mixed up between them would show in one of the two.
    for (const int orientation : {LTOR::TOPBOTTOM, LTOR::LEFTRIGHT}) {
        SCOPED_TRACE(orientation);
        view->CurrentStyle().Set(CVOKViewStyle::Orientation, orientation);
        view->RebuildChart();
        const CLumTreeCtrl& chart = view->Chart();
        // Boxes across the page, as in an org chart: each level in one row.
        for (const LumTreeHandle item : Items(chart))
            chart.SetItemAttr(item, LTIF::ARRANGEMENT, 0);
        // T2 stands 600 units further along the level axis than its row.
        chart.SetItemAttr(Item(2), LTIF::ALIGNMODE, 6);
        // The offset counts together with the alignment mode set just above, so the test sets both
        // on T2 and later expects both on T3.
        chart.SetItemAttr(Item(2), LTIF::LEVELOFFSET, 600);
        // Attributes set directly on items do not move boxes until the layout is run, and the
        // command below levels T6 by where the boxes stand.
        view->Recalculate(chart, 0);
        chart.ClearSelection();
        MakeCurrent(2);
        chart.SelectItem(Item(3), true); // a sibling takes the current box's offset
        chart.SelectItem(Item(6), true); // a box of another branch is levelled by its place
        Command(ChartCmd::AlignBoxes);
        LumTreeItem sibling;
        sibling.mask = LTIF::ALIGNMODE | LTIF::LEVELOFFSET;
        sibling.item = Item(3);
        ASSERT_TRUE(chart.GetItem(sibling));
        EXPECT_EQ(sibling.alignMode, 6);
        EXPECT_EQ(sibling.levelOffset, 600);
        // After the layout the boxes stand level with the current box, which
        // only holds when the offset is in the units the control places by.
        const auto place = [&](int id) {
            return orientation == LTOR::TOPBOTTOM ? BoxOf(id).top() : BoxOf(id).left();
        };
        EXPECT_EQ(place(6), place(2));
        EXPECT_EQ(place(3), place(2));
        EXPECT_TRUE(document.IsModified());
    }
}

TEST_F(WbsEditCommandsTest, EntryFieldShowsTheCurrentFieldAndTypedNamesAreStored)
{
    MakeCurrent(2);
    CCmdUI ui(ChartCmd::EntryOk);
    // Updating this command's state also fills the entry field from the current box, so the checks
    // on entry below depend on this call.
    view->OnUpdateCmdUI(ui);
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(entry.text, QStringLiteral("T2"));
    EXPECT_EQ(entry.toolTip, QStringLiteral("Edit Field (Name)"));
    EXPECT_TRUE(entry.writable);

    entry.text = QStringLiteral("Design");
    // The command takes the text now in the entry field and stores it in the current task. The box
    // text follows without a rebuild by the test.
    Command(ChartCmd::EntryOk);
    EXPECT_EQ(view->Chart().GetItemText(Item(2)), QStringLiteral("Design"));
}

TEST_F(WbsEditCommandsTest, ContextMenusByPlace)
{
    const QStringList task = view->ContextMenuTexts(BoxOf(2).center(), false);
    const QStringList summary = view->ContextMenuTexts(BoxOf(1).center(), false);
    // A point in the corner, off the boxes, gets the menu of the chart itself.
    const QStringList chart = view->ContextMenuTexts(QPoint(1, 1), false);
    EXPECT_TRUE(task.contains(QStringLiteral("&Align Boxes")));
    EXPECT_FALSE(task.contains(QStringLiteral("&Hide Subtasks")));
    EXPECT_TRUE(summary.contains(QStringLiteral("&Hide Subtasks")));
    EXPECT_EQ(chart.back(), QStringLiteral("&Zoom"));

    // An empty project with its top box hidden leaves nothing to click on, and the menu shrinks to
    // the single entry that can add a first task. The view learns of the new project through the
    // Rebuild hint.
    BuildProject({});
    Send(Hint::Rebuild);
    view->Chart().SetShowRoot(false);
    EXPECT_EQ(view->ContextMenuTexts(QPoint(1, 1), false), QStringList{QStringLiteral("Insert &Task")});
}

} // namespace

namespace {

TEST_F(WbsEditCommandsTest, PositionBoxStepsAndStopsAtZero)
{
    const CLumTreeCtrl& chart = view->Chart();
    MakeCurrent(2);
    // Reads T2's fields afresh on each call, so values taken before and after a command are
    // independent copies.
    const auto offsets = [&] {
        LumTreeItem fields;
        fields.mask = LTIF::SIBLINGOFFSET | LTIF::LEVELOFFSET | LTIF::ALIGNMODE;
        fields.item = Item(2);
        EXPECT_TRUE(chart.GetItem(fields));
        return fields;
    };
    chart.SetItemAttr(Item(2), LTIF::SIBLINGOFFSET, 10);
    // One step is one screen pixel turned into chart units at the present zoom, so its size
    // depends on resolution and zoom and is computed, not written as a number.
    const int step = WbsEdit::PixelsToUnits(1, WbsEdit::ScreenPixelsPerInch(false), chart.GetZoom());
    // The test needs a step larger than the starting offset of 10. With a step of 15, going back
    // would give -5, which is the case that has to stop at 0.
    ASSERT_GT(step, 10);
    // Each direction changes one of the two offsets; which one follows the
    // chart's orientation and whether the box is listed.
    for (const int command : {ChartCmd::PositionDown, ChartCmd::PositionRight}) {
        const LumTreeItem before = offsets();
        Command(command);
        const LumTreeItem after = offsets();
        EXPECT_TRUE(after.siblingOffset == before.siblingOffset + step ||
                    after.levelOffset == before.levelOffset + step)
            << command;
        // A level offset takes effect together with the alignment mode, so a command that sets the
        // one has to set the other. A step that changed just the sibling offset skips this check.
        if (after.levelOffset != 0) {
            EXPECT_EQ(after.alignMode, 6);
        }
    }
    // Back to a known start: 10 on the sibling axis, which is less than a step, and 0 on the level
    // axis.
    chart.SetItemAttr(Item(2), LTIF::SIBLINGOFFSET, 10);
    chart.SetItemAttr(Item(2), LTIF::LEVELOFFSET, 0);
    chart.SetItemAttr(Item(2), LTIF::ALIGNMODE, 0);
    document.SetModifiedFlag(false);
    // Up and Left take the offsets below zero: they stop at zero, and once
    // there a step changes nothing at all.
    for (int i = 0; i < 2; ++i) {
        // The first pass takes the 10 down to 0, and the second starts from 0 on both axes and has
        // to stay there.
        Command(ChartCmd::PositionUp);
        Command(ChartCmd::PositionLeft);
    }
    const LumTreeItem floor = offsets();
    EXPECT_EQ(floor.levelOffset, 0);
    EXPECT_EQ(floor.siblingOffset, 0);
}

} // namespace

namespace {

// Fetches the placement fields in one call. GetItem fills what the mask names, so a field added to
// a check has to be added to the mask as well.
LumTreeItem PlacementOf(const CLumTreeCtrl& chart, LumTreeHandle item)
{
    LumTreeItem fields;
    fields.mask = LTIF::SUMMARYALIGN | LTIF::ALIGNMODE | LTIF::SIBLINGOFFSET | LTIF::LEVELOFFSET |
                  LTIF::CONNECTORALIGN | LTIF::ARRANGEMENT | LTIF::COLLATE;
    fields.item = item;
    chart.GetItem(fields);
    return fields;
}

TEST_F(WbsEditCommandsTest, BoxPlacementCommandsUndoAndRedo)
{
    const CLumTreeCtrl& chart = view->Chart();
    using Fields = std::vector<int>;
    struct Row
    {
        const char* name;
        std::vector<int> selected; // none: T1 alone is current
        int command;
        QString description;
        // Returns the values a row cares about as a list, so that rows watching one, two or three
        // fields share the same comparisons.
        std::function<Fields()> read;
    };
    const auto of = [&](int id) { return PlacementOf(chart, Item(id)); };
    // The rows run on one chart, and each ends with a Redo, so a row starts from what the rows
    // before it have changed.
    const Row rows[] = {
        {"summary right",
         {},
         ChartCmd::SummaryRight,
         QStringLiteral("Summary Align"),
         [&] { return Fields{of(1).summaryAlign}; }},
        {"connectors of two summaries",
         {1, 3},
         ChartCmd::AlignConnectors,
         QStringLiteral("Align Connectors"),
         [&] {
             return Fields{of(1).connectorAlign, of(3).connectorAlign};
         }},
        {"list all in two columns",
         {},
         ChartCmd::ArrangeLast,
         QStringLiteral("Arrangement"),
         [&] {
             // The command is given to T1, but the arrangement is read from its subtasks T2 and
             // T3, which are the boxes that get rearranged.
             return Fields{of(2).arrangement, of(3).arrangement, of(3).alignMode};
         }},
        {"position box keeps the alignment mode",
         {},
         ChartCmd::PositionDown,
         QStringLiteral("Position Box"),
         [&] {
             return Fields{of(1).siblingOffset, of(1).levelOffset, of(1).alignMode};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        chart.ClearSelection();
        MakeCurrent(1);
        for (const int id : row.selected)
            chart.SelectItem(Item(id), true);
        // Every row takes the same path: read, command, read, Undo back to the first reading, Redo
        // to the second. The two readings have to differ, or the Undo check would prove nothing.
        const Fields before = row.read();
        const int actions = document.GetHistory().GetCount();
        Command(row.command);
        const Fields after = row.read();
        EXPECT_NE(after, before);
        // Also for the row with two selected summaries: one command makes one step however many
        // boxes it changes.
        ASSERT_EQ(document.GetHistory().GetCount(), actions + 1);
        QString text;
        document.GetHistory().GetUndoText(text);
        EXPECT_TRUE(text.contains(row.description)) << text.toStdString();
        document.GetHistory().Undo();
        EXPECT_EQ(row.read(), before);
        document.GetHistory().Redo();
        EXPECT_EQ(row.read(), after);
    }
    // Align Connectors once more clears what it set.
    chart.ClearSelection();
    chart.SelectItem(Item(1), true);
    chart.SelectItem(Item(3), true);
    // The table left the connectors of T1 and T3 aligned after its last Redo, so this call finds
    // them set and switches them back to 0.
    Command(ChartCmd::AlignConnectors);
    EXPECT_EQ(PlacementOf(chart, Item(1)).connectorAlign, 0);
    EXPECT_EQ(PlacementOf(chart, Item(3)).connectorAlign, 0);
}

// T2 and T7 have no subtasks, so neither command has a box to work on.
TEST_F(WbsEditCommandsTest, SummaryCommandsWithoutASummaryBoxDoNothing)
{
    view->Chart().ClearSelection();
    MakeCurrent(2);
    view->Chart().SelectItem(Item(2), true);
    view->Chart().SelectItem(Item(7), true);
    CCmdUI ui(ChartCmd::SummaryLeft);
    view->OnUpdateCmdUI(ui);
    EXPECT_FALSE(ui.IsEnabled());
    const int actions = document.GetHistory().GetCount();
    // The commands are sent although the menu entry is disabled: the handler has to check the
    // selection itself and record no empty undo step.
    Command(ChartCmd::SummaryLeft);
    Command(ChartCmd::AlignConnectors);
    EXPECT_EQ(document.GetHistory().GetCount(), actions);
}

} // namespace

namespace {

TEST_F(WbsEditCommandsTest, FindNextEndsWhenTheCurrentBoxIsNotOnItsWalk)
{
    // The current box hidden inside a collapsed branch: the walk over the
    // shown boxes never comes back to it, and must end all the same.
    MakeCurrent(4);
    view->Chart().CollapseBranch(Item(3));
    view->Recalculate(view->Chart(), 0);
    FindSettings() = SFindSettings{QStringLiteral("nowhere"), false, false, true};
    // The search finds nothing, so the walk has to stop on its own account. A loop that waited to
    // meet T4 again would hang here.
    view->FindNext();
    FindSettings().text = QStringLiteral("T7");
    // With a text that exists, the same hidden start still leads to a shown box, so ending the
    // walk early must not cost matches.
    view->FindNext();
    EXPECT_EQ(CurrentId(), 7);
    FindSettings() = SFindSettings{};
}

} // namespace

namespace {

TEST_F(WbsEditCommandsTest, GoToByIdOrByCode)
{
    struct Row
    {
        const char* text;
        int current; // the task current afterwards
    };
    // Only digits make an ID: "2.1" and "3 and more" are codes (none has
    // them, so the current task stays); codes are matched exactly.
    CProjectData& project = document.GetProject();
    project.GetTask(project.FindTaskIndex(TestKey(5)))->SetText(FieldId::Vok, QStringLiteral("PH-2"));
    // The rows depend on their order, as a failed search leaves the task of the row before. "6"
    // goes to T6, the next two find nothing and stay there, "PH-2" moves to T5, and "ph-2" and "9"
    // leave it at T5.
    const Row rows[] = {{"6", 6}, {"3 and more", 6}, {"2.1", 6}, {"PH-2", 5}, {"ph-2", 5}, {"9", 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Answers the prompt once per row: the text is written into the argument, and true stands
        // for OK.
        const CGoToAnswer goTo([&row](QString& text) {
            text = QString::fromUtf8(row.text);
            return true;
        });
        Command(ChartCmd::GoTo);
        EXPECT_EQ(CurrentId(), row.current);
    }
}

} // namespace

namespace {

TEST_F(WbsEditCommandsTest, DraggingABorderMovesTheBoxAsOneStepAndEscapeCancels)
{
    MakeCurrent(7);
    const QRect box = BoxOf(7);
    // Just inside the right border, where a press takes hold of the edge and does not select or
    // drag the task. The check below makes sure of that.
    const QPoint onRight(box.right() - 1, box.center().y());
    ASSERT_EQ(view->ResizeModeAt(onRight), WbsEdit::BoxResize::Across);
    const auto placement = [&] {
        LumTreeItem fields;
        fields.mask = LTIF::SIBLINGOFFSET | LTIF::LEVELOFFSET;
        fields.item = Item(7);
        view->Chart().GetItem(fields);
        return std::make_pair(fields.siblingOffset, fields.levelOffset);
    };
    const auto before = placement();
    const int actions = document.GetHistory().GetCount();

    // Escape while dragging: nothing changes.
    view->OnLeftPress(onRight, Qt::NoModifier);
    view->OnLeftMove(onRight + QPoint(30, 0), Qt::LeftButton);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the chart window as a real key event and handled before the call returns, so the
    // drag is already cancelled when the button is released.
    QCoreApplication::sendEvent(view->ChartWindow(), &escape);
    // The release after Escape comes 30 pixels from the press, yet it must not apply the cancelled
    // move.
    view->OnLeftRelease(onRight + QPoint(30, 0));
    EXPECT_EQ(placement(), before);
    // Released where it began: nothing either.
    view->OnLeftPress(onRight, Qt::NoModifier);
    // A press and release on one spot is no move, so neither this nor the cancelled drag may add a
    // history entry.
    view->OnLeftRelease(onRight);
    EXPECT_EQ(document.GetHistory().GetCount(), actions);

    view->OnLeftPress(onRight, Qt::NoModifier);
    view->OnLeftMove(onRight + QPoint(30, 7), Qt::LeftButton);
    view->OnLeftRelease(onRight + QPoint(30, 7));
    EXPECT_NE(placement(), before);
    // The mouse moves change nothing in the history by themselves. The whole drag counts as one
    // step, and one Undo brings back both offsets.
    ASSERT_EQ(document.GetHistory().GetCount(), actions + 1);
    document.GetHistory().Undo();
    EXPECT_EQ(placement(), before);
}

} // namespace

namespace {

// An entry field whose arrows a test can set. Text written by the view lands in the inherited
// text, where the test reads it.
class CSpinningEntryField : public CTypedEntryField
{
public:
    int SpinStep() const override { return step; }
    void SetText(const QString& value) override { text = value; }
    int step = 0;
};

TEST_F(WbsEditCommandsTest, TheEntryArrowsStepTheFieldShown)
{
    CSpinningEntryField spin;
    // Puts this field in place of the fixture's own. It is declared after spin, so it is released
    // before the field it points to is destroyed.
    const CServiceScope spinScope(SetEntryField, &spin);
    CVOKViewStyle& style = view->CurrentStyle();
    // Both box kinds get the field in their first cell, so the current box shows it whichever of
    // the two kinds it has.
    for (const int kind : {0, 1})
        style.Grid(kind).GetCell(0)->SetValue(CCellStyle::Field, FieldId::PercentComplete);
    MakeCurrent(2);
    ASSERT_EQ(view->CurrentFieldId(), FieldId::PercentComplete);
    spin.text = QStringLiteral("50%");
    spin.step = -1; // the up arrow
    Command(ChartCmd::EntrySpin);
    // The step counts downwards, so it is subtracted: 50 - (-1) = 51. The percent sign is read
    // past and written again.
    EXPECT_EQ(spin.text, QStringLiteral("51%"));
}

} // namespace
