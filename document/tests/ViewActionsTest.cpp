// The actions on one view's style: snapshots, box offsets, the network
// chart's layout grid, and the project properties; and views deleted while
// actions refer to them.
#include "document/ViewActions.h"
#include "document/FormatStyleAction.h"
#include "document/ProjectDocument.h"
#include "document/ProjectPropertiesAction.h"
#include "document/TaskActions.h"
#include "document/ViewUpdateHint.h"
#include "document/tests/DocumentTestSupport.h"
#include "model/fields/FieldIds.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <memory>

namespace {

// Records what the document sends to its views, so a test can check which updates went out and in
// what order. It does nothing with an update beyond logging it, and a test empties the lists
// itself when it wants to look at one step alone.
class UpdateLog : public CDocumentView
{
public:
    // The hint goes into the list for each update, but a record is added only when the object is a
    // CViewUpdateHint; a null or other object gives a null cast and is skipped. So hints and
    // records can differ in length, and an index in one says nothing about the other.
    void OnUpdate(CDocumentView*, int hint, CUpdateObject* object) override
    {
        hints.push_back(hint);
        if (auto* record = dynamic_cast<CViewUpdateHint*>(object))
            records.push_back(*record);
    }
    std::vector<int> hints;
    // Holds copies, so a record can still be read after the call that delivered it has returned.
    std::vector<CViewUpdateHint> records;
};

// Builds a format buffer for a single box, keyed by the task key, with the border colour as plain
// text. The snapshot test tells the two states apart by searching the buffer for that colour word.
QByteArray FormatOf(std::uint32_t key, const char* colour)
{
    return "<vok_diff>\n\t<treediff id=\"" + QByteArray::number(key) + "\"><border bkcolor=\"" + colour +
           "\"/></treediff>\n</vok_diff>\n";
}

// Starts each test with tasks 5 and 6 in rows 1 and 2, a tree view that is current and a second,
// network view. The log is attached last, so the setup itself leaves no hints in it.
class ViewActionsTest : public DocumentTest
{
protected:
    ViewActionsTest()
    {
        // EXPECT, not ASSERT: a fatal assertion returns from its function and does not compile in
        // a constructor.
        EXPECT_TRUE(document.OnNewDocument());
        CProjectData& project = document.GetProject();
        project.AddTask(1, CTaskKey(5), 1);
        project.AddTask(2, CTaskKey(6), 1);
        tree = document.GetViewList().GetCurrentView();
        network =
            dynamic_cast<CNetworkViewStyle*>(&document.GetViewList().AddNewView(CViewList::NetworkChart));
        // The actions find their view by name, so this must match the "Network" the tests pass to
        // them.
        network->SetName(QStringLiteral("Network"));
        // Boxes 5 and 6 share group 0, at row 1 column 1 and row 3 column 2. Box 70 sits in the
        // same cell as box 6 but in group 1, and belongs to no task added here: it shows whether a
        // change spills over into another group.
        network->LayoutBoxes() = {{5, 0, 0, 1, 1}, {6, 0, 0, 3, 2}, {70, 1, 0, 3, 2}};
        document.AddView(log);
    }
    // The log is declared after the document and so is destroyed before it; it must be detached
    // here, while both still exist.
    ~ViewActionsTest() override { document.RemoveView(log); }

    // Packs each box's cell into one number, row * 10 + column, in the order of the box list: row
    // 3, column 2 gives 32, and row 0, column 4 gives 4. This reads back clearly only while
    // columns stay below 10. Group and band are left out.
    std::vector<int> Rows() const
    {
        std::vector<int> rows;
        for (const SNetworkLayoutBox& box : network->LayoutBoxes())
            rows.push_back(box.row * 10 + box.column);
        return rows;
    }

    CProjectDocument document;
    // Both style pointers are borrowed from the document's view list, which owns the views. They
    // dangle once a view is removed and destroyed.
    CViewStyle* tree = nullptr;
    CNetworkViewStyle* network = nullptr;
    UpdateLog log;
};

// Descriptions come from the constructor arguments alone. No action is performed here, so the view
// names "T" and "N" need not exist.
TEST_F(ViewActionsTest, ActionsAreNamedByWhatTheyDo)
{
    // The last two numbers are the line where the change starts and how many lines it covers, so
    // this pair decides between rows and columns below: an action given row lines is named for
    // rows, even when it has column lines too.
    const SGridLines none, two{0, 0, 1, 2};
    // A plain array rather than a std::vector, because the entries hold a unique_ptr and an
    // initializer list would have to copy them.
    const struct
    {
        std::unique_ptr<CAction> action;
        const char* description;
    } cases[] = {
        {std::make_unique<CTaskListAction>("T", std::vector<CTaskKey>{}, std::vector<CTaskKey>{},
                                           "Summary Align", false),
         "Summary Align"},
        {std::make_unique<CPositionBoxAction>("T", CTaskKey(5), BoxOffsetAxis::Sibling, 0, 4),
         "Position Box"},
        {std::make_unique<CInsertRowColumnAction>("N", false, two, none), "Insert Row"},
        {std::make_unique<CInsertRowColumnAction>("N", false, none, two), "Insert Column"},
        {std::make_unique<CDeleteRowColumnAction>("N", false, two, two), "Delete Row"},
        {std::make_unique<CDeleteRowColumnAction>("N", false, none, two), "Delete Column"},
        {std::make_unique<CLayoutTasksAction>("N", false, std::vector<CTaskKey>{},
                                              std::vector<CLayoutTasksAction::SCell>{},
                                              std::vector<CLayoutTasksAction::SCell>{}),
         "Layout Tasks"},
        {std::make_unique<CLockBoxPositionsAction>("N"), "Lock Box Positions"},
        {std::make_unique<CUnlockBoxPositionsAction>("N", std::vector<SSavedPosition>{}),
         "Unlock Box Positions"},
        {std::make_unique<CProjectPropertiesAction>(SProjectProperties{}, SProjectProperties{}, true),
         "Project Information"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.action->GetDescription().toStdString(), test.description);
}

TEST_F(ViewActionsTest, ATaskListActionLoadsItsSnapshotsAndLetsGoOfThem)
{
    tree->SetBuffer(FormatOf(5, "red"));
    // The two key lists differ on purpose: the update checked after Undo must carry the second
    // one, 5 and 6, although the snapshots cover task 5 alone.
    auto action = std::make_unique<CTaskListAction>(tree->GetName(), std::vector<CTaskKey>{CTaskKey(5)},
                                                    std::vector<CTaskKey>{CTaskKey(5), CTaskKey(6)},
                                                    QStringLiteral("Copy Box Format"), true);
    // The command keeps the state before, changes the box, keeps the state after.
    const CSnapshotKey key = action->GetSnapshotKey();
    ASSERT_TRUE(
        tree->StoreSnapshot(key, std::vector<CTaskKey>{CTaskKey(5)}, std::vector<CTaskKey>{CTaskKey(5)}));
    tree->SetBuffer(FormatOf(5, "blue"));
    ASSERT_TRUE(tree->StoreSnapshot(key.After(), std::vector<CTaskKey>{CTaskKey(5)},
                                    std::vector<CTaskKey>{CTaskKey(5)}));
    // Applying the snapshot first puts the buffer in the form a snapshot load leaves it in. The
    // byte for byte comparison after Redo is made against that form, not against the text from
    // FormatOf.
    ASSERT_EQ(tree->ApplySnapshot(key.After(), 0), 1);
    const QByteArray after = tree->GetBuffer();

    // The history takes the action over here, which is why the snapshot key was read from it
    // earlier.
    document.GetHistory().AddAction(std::move(action));
    EXPECT_EQ(tree->GetBuffer(), after) << "done already: the first Do changes nothing";
    EXPECT_TRUE(log.hints.empty());

    document.GetHistory().Undo();
    EXPECT_TRUE(tree->GetBuffer().contains("red")) << tree->GetBuffer().toStdString();
    EXPECT_FALSE(tree->GetBuffer().contains("blue"));
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(log.records.empty());
    EXPECT_EQ(log.records.back().m_hint, Hint::ShowCurrentView);
    EXPECT_EQ(log.records.back().m_first, 5);
    EXPECT_EQ(log.records.back().m_keys, (std::vector<CTaskKey>{CTaskKey(5), CTaskKey(6)}));
    document.GetHistory().Redo();
    EXPECT_EQ(tree->GetBuffer(), after);

    // Clearing the history destroys the action, and with it go both snapshots it had in the style,
    // the one before and the one after.
    document.GetHistory().Clear();
    EXPECT_EQ(tree->Snapshots().Count(), 0);
}

TEST_F(ViewActionsTest, PositionBoxTellsTheViewsTheOffsetOrShowsItsView)
{
    // The 3 and -4 would take the offset below zero, so the value the views are told is 0.
    document.GetHistory().AddAction(
        std::make_unique<CPositionBoxAction>(tree->GetName(), CTaskKey(6), BoxOffsetAxis::Level, 3, -4));
    ASSERT_EQ(log.hints, (std::vector<int>{Hint::BeforeChange, Hint::BoxMoved}));
    EXPECT_EQ(log.records.back().m_first, 6);
    EXPECT_EQ(log.records.back().MovedAxis(), BoxOffsetAxis::Level);
    EXPECT_EQ(log.records.back().m_value, 0) << "never below 0";
    // With another view current, Undo has to bring the tree view back, and it sends the single
    // hint to show it in place of the BeforeChange and BoxMoved pair. The log is emptied after the
    // switch so that it holds Undo's hints alone.
    document.GetViewList().SetCurrentViewName(QStringLiteral("Network"));
    log.hints.clear();
    document.GetHistory().Undo();
    EXPECT_EQ(log.hints, std::vector<int>{Hint::ShowCurrentView});
    EXPECT_EQ(document.GetActiveViewName(), tree->GetName());
}

TEST_F(ViewActionsTest, TheLayoutGridOpensClosesLocksAndPlaces)
{
    CActionHistory& history = document.GetHistory();
    const std::vector<int> start = Rows();

    // Two rows open at row 2 and one column at column 1. Box 5 goes from 11 to 12, as row 1 lies
    // above the opening; box 6 goes from 32 to 53; box 70 is in group 1 and stays at 32.
    history.AddAction(std::make_unique<CInsertRowColumnAction>(
        QStringLiteral("Network"), false, SGridLines{0, 0, 2, 2}, SGridLines{0, 0, 1, 1}));
    EXPECT_EQ(Rows(), (std::vector<int>{12, 53, 32})) << "only the group and band of the lines move";
    EXPECT_TRUE(network->IsLocked());
    EXPECT_EQ(log.hints.back(), Hint::NetworkLayout);
    history.Undo();
    EXPECT_EQ(Rows(), start);
    // The insert locked the view as well, so Undo has to give back the lock state along with the
    // cells.
    EXPECT_FALSE(network->IsLocked());

    // Closes row 2, which holds no box: box 6 moves up from row 3 to row 2, giving 22, and box 5
    // above it stays.
    history.AddAction(std::make_unique<CDeleteRowColumnAction>(QStringLiteral("Network"), false,
                                                               SGridLines{0, 0, 2, 1}, SGridLines{}));
    EXPECT_EQ(Rows(), (std::vector<int>{11, 22, 32}));
    history.Undo();
    EXPECT_EQ(Rows(), start);

    // The new cells come first and the old ones second. Box 6 goes to row 0, column 4, which Rows
    // shows as 4, and Undo returns it to row 3, column 2.
    history.AddAction(std::make_unique<CLayoutTasksAction>(
        QStringLiteral("Network"), false, std::vector<CTaskKey>{CTaskKey(6)},
        std::vector<CLayoutTasksAction::SCell>{{0, 4}}, std::vector<CLayoutTasksAction::SCell>{{3, 2}}));
    EXPECT_EQ(Rows(), (std::vector<int>{11, 4, 32}));
    EXPECT_EQ(log.records.back().m_keys, std::vector<CTaskKey>{CTaskKey(6)});
    history.Undo();
    EXPECT_EQ(Rows(), start);

    log.hints.clear();
    history.AddAction(std::make_unique<CLockBoxPositionsAction>(QStringLiteral("Network")));
    EXPECT_TRUE(network->IsLocked());
    EXPECT_TRUE(log.hints.empty()) << "locking shows nothing new";
    history.AddAction(std::make_unique<CUnlockBoxPositionsAction>(QStringLiteral("Network"),
                                                                  std::vector<SSavedPosition>{{6, 3, 2}}));
    EXPECT_FALSE(network->IsLocked());
    // Emptied by hand, so the positions found after Undo can only have come from the list the
    // action kept.
    network->SavedPositions().clear();
    history.Undo();
    EXPECT_TRUE(network->IsLocked());
    EXPECT_EQ(network->SavedPositions(), (std::vector<SSavedPosition>{{6, 3, 2}}));
}

// One action adds the task, opens a grid row and places the box, and a single Undo takes all three
// back.
TEST_F(ViewActionsTest, ANetworkInsertPlacesTheNewBoxInItsCell)
{
    CProjectData& project = document.GetProject();
    project.SetCurrentRow(1);
    auto action = std::make_unique<CInsertTaskAction>(
        QStringLiteral("Network"), project.GetTaskUID(1), InsertRelation::AfterSubtree, CTaskKey(0),
        std::vector<int>{FieldId::Name}, QStringList{QStringLiteral("Survey")},
        CInsertTaskAction::SCell{0, 0, 3, 2}, SGridLines{0, 0, 3, 1}, SGridLines{});
    // Stays valid after the move below: the history takes over the pointer, while the action
    // itself stays where it is. The key is read through it once the action has run and the new
    // task exists.
    const CInsertTaskAction& insert = *action;
    EXPECT_EQ(action->GetDescription(), QStringLiteral("Insert Task"));
    document.GetHistory().AddAction(std::move(action));
    // Row 0, the project's own task, is counted too, so the count goes from 3 to 4. The new task
    // lands in row 2, straight after task 5.
    ASSERT_EQ(project.GetTaskCount(), 4);
    EXPECT_EQ(project.GetTask(2)->GetText(FieldId::Name), QStringLiteral("Survey"));
    EXPECT_EQ(Rows(), (std::vector<int>{11, 42, 32, 32})) << "a row opened above task 6's box";
    EXPECT_EQ(network->LayoutBoxes().back().uid, static_cast<int>(insert.GetNewKey().Value()));
    EXPECT_EQ(log.hints.back(), Hint::TaskAdded);
    document.GetHistory().Undo();
    EXPECT_EQ(project.GetTaskCount(), 3);
    EXPECT_EQ(Rows(), (std::vector<int>{11, 32, 32}));
}

// A style change names what the views show again; one the command made
// already changes nothing on its first performance.
TEST_F(ViewActionsTest, StyleChangesSendTheirHintAndMayComeDoneAlready)
{
    using Update = IChartDocument::SStyleChange::Update;
    const struct
    {
        Update update;
        int hint;
    } cases[] = {
        {Update::BoxStyles, Hint::BoxStylesChanged}, {Update::BoxGrid, Hint::BoxGridChanged},
        {Update::Lines, Hint::LineStyleChanged},     {Update::WholeView, Hint::ShowCurrentView},
        {Update::Columns, Hint::ColumnsChanged},     {Update::Groups, Hint::GroupsChanged},
        {Update::Timescale, Hint::TimescaleStyle},   {Update::TimescaleShown, Hint::TimescaleShown},
    };
    // The changed view is made current, since an action on a view that is not current may send
    // ShowCurrentView instead, as undoing a box offset does.
    document.GetViewList().SetCurrentViewName(QStringLiteral("Network"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.hint);
        for (const bool alreadyDone : {false, true}) {
            // The previous pass ends with a Redo that leaves the view locked. Without this reset
            // the already done case would find it locked and fail.
            network->SetLocked(false);
            // The lock flag stands in for a real style change: the callback sets it to true on Do
            // and Redo and to false on Undo, so one flag shows which way the action last ran.
            IChartDocument::SStyleChange change{
                QStringLiteral("Format Groups"),
                IChartDocument::SStyleChange::ApplyTo<CNetworkViewStyle>(
                    [](CNetworkViewStyle& style, bool after) { style.SetLocked(after); }),
                test.update};
            change.alreadyDone = alreadyDone;
            log.hints.clear();
            document.GetHistory().AddAction(
                std::make_unique<CFormatStyleAction>(QStringLiteral("Network"), change));
            // In the already done case the change is deliberately not made beforehand, so an
            // unlocked view proves that the first performance was skipped. Redo further down must
            // apply it all the same.
            EXPECT_EQ(network->IsLocked(), !alreadyDone);
            const std::vector<int> hints =
                alreadyDone ? std::vector<int>() : std::vector<int>({Hint::BeforeChange, test.hint});
            EXPECT_EQ(log.hints, hints);
            document.GetHistory().Undo();
            EXPECT_FALSE(network->IsLocked());
            document.GetHistory().Redo();
            EXPECT_TRUE(network->IsLocked());
        }
    }
}

TEST_F(ViewActionsTest, ProjectPropertiesChangeAndComeBack)
{
    CProjectData& project = document.GetProject();
    // Taken before any change; it serves both as the action's old state and as the values expected
    // after Undo.
    const SProjectProperties before = SProjectProperties::Of(project);
    SProjectProperties after = before;
    after.name = QStringLiteral("Bridge");
    // Entry 4 is the company, read back below through FieldId::ProjectCompany.
    after.texts[4] = QStringLiteral("Quorvane Ltd");
    after.hoursPerDay = 7.5F;
    // Each pass ends undone, so the second one starts from the same state as the first.
    for (const bool summaryOnly : {false, true}) {
        SCOPED_TRACE(summaryOnly ? "summary only" : "both pages");
        // The new properties come before the old ones. Both have the same type, so swapping them
        // would compile and turn Do and Undo around.
        document.GetHistory().AddAction(
            std::make_unique<CProjectPropertiesAction>(after, before, summaryOnly));
        EXPECT_EQ(project.Summary().GetText(FieldId::ProjectName), QStringLiteral("Bridge"));
        // Row 0 carries the project's name, so it has to follow the change.
        EXPECT_EQ(project.GetTask(0)->GetText(FieldId::Name), QStringLiteral("Bridge"));
        EXPECT_EQ(project.Summary().GetText(FieldId::ProjectCompany), QStringLiteral("Quorvane Ltd"));
        // With summaryOnly the texts change but the working hours stay, although the new
        // properties hold 7.5.
        EXPECT_EQ(project.Settings().HoursPerDay(), summaryOnly ? before.hoursPerDay : 7.5F);
        document.GetHistory().Undo();
        EXPECT_EQ(project.Summary().GetText(FieldId::ProjectName), before.name);
        EXPECT_EQ(project.Summary().GetText(FieldId::ProjectCompany), before.texts[4]);
        EXPECT_EQ(project.Settings().HoursPerDay(), before.hoursPerDay);
    }
}

// A view deleted while actions still name it: Undo and Redo find nothing to
// change and closing the document frees what the actions kept, without
// touching the deleted style (the sanitizer run watches this).
TEST_F(ViewActionsTest, AViewDeletedUnderItsActionsIsNeverReached)
{
    CActionHistory& history = document.GetHistory();
    // A copy, because the style that owns the name is destroyed before the test ends.
    const QString name = network->GetName();
    IChartDocument::SStyleChange change{
        QStringLiteral("Format Lines"),
        IChartDocument::SStyleChange::ApplyTo<CNetworkViewStyle>(
            [](CNetworkViewStyle& style, bool after) { style.SetLocked(after); }),
        IChartDocument::SStyleChange::Update::Lines};
    history.AddAction(std::make_unique<CFormatStyleAction>(name, change));
    history.AddAction(std::make_unique<CTaskListAction>(
        name, std::vector<CTaskKey>{}, std::vector<CTaskKey>{}, QStringLiteral("Arrangement"), true));
    // The one action here that works on tasks rather than on the view's style, so it must still
    // take effect once the view is gone.
    history.AddAction(
        std::make_unique<CCutTasksAction>(std::vector<CTaskKey>{CTaskKey(6)}, true, TaskRemoval::Delete));
    history.AddAction(std::make_unique<CLockBoxPositionsAction>(name));
    // Taken out of the list without the document: as a careless dialog might.
    std::unique_ptr<CViewStyle> gone = document.GetViewList().Remove(network);
    gone.reset();
    network = nullptr;
    // Four steps for the four actions added above; the count must follow if one is added or
    // removed.
    for (int n = 0; n < 4; ++n)
        history.Undo();
    for (int n = 0; n < 4; ++n)
        history.Redo();
    // From 3 with row 0 counted, the cut leaves 2. Undo brought task 6 back and Redo cut it again.
    EXPECT_EQ(document.GetProject().GetTaskCount(), 2) << "the cut still works on the model";

    // Through the document, deleting a view clears the history first.
    CViewStyle& another = document.GetViewList().AddNewView(CViewList::NetworkChart);
    EXPECT_TRUE(document.DeleteView(another.GetName()));
    EXPECT_FALSE(history.CanUndo());
    // The refusal is reported through the return value, and the tree view is the fixture's only
    // one of its kind.
    EXPECT_FALSE(document.DeleteView(tree->GetName())) << "the last tree chart stays";
}

} // namespace
