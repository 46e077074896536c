#include "charts/sheet/TaskSheetEditing.h"
#include "charts/tests/WbsEditTestSupport.h"
#include "document/ClipboardFormats.h"
#include "document/ClipboardSource.h"
#include "lumtree/Navigator.h"
#include "platform/InstalledService.h"

#include <QGuiApplication>
#include <QMimeData>

#include <map>
#include <utility>

namespace {

using WbsEditTasksTest = WbsEditTest;

// Lines of dots alone stand for a new task, which is named "New Task".
std::vector<QString> Lines(std::initializer_list<const char*> lines)
{
    std::vector<QString> result;
    for (const char* line : lines) {
        QString text = QString::fromUtf8(line);
        // True when the line holds nothing but dots: ".." has 2 dots in 2 characters and becomes
        // "..New Task", while "..T2" stays as it is. An empty line passes too, with 0 of 0, and
        // would become a new task at the top level.
        if (text.count(QLatin1Char('.')) == text.size())
            text += QStringLiteral("New Task");
        result.push_back(text);
    }
    return result;
}

// The outline the fixture builds, so it has to change together with kEditOutline.
const std::vector<QString> kBefore = Lines({"Plan", ".T1", "..T2", "..T3", "...T4", ".T5", "..T6", ".T7"});

TEST_F(WbsEditTasksTest, InsertCommandsUndoAndRedo)
{
    struct Row
    {
        const char* name;
        int current;
        int command;
        std::vector<QString> after;
    };
    // The new task takes the level of the current one, except as a subtask, one level deeper.
    // After T3 means after its whole branch, so the new line follows T4. A summary takes T6's
    // place and pushes T6 down a level. The top task can have no sibling, so there InsertAfter
    // adds a first subtask.
    const Row rows[] = {
        {"before", 3, ChartCmd::InsertBefore,
         Lines({"Plan", ".T1", "..T2", "..", "..T3", "...T4", ".T5", "..T6", ".T7"})},
        {"after the subtree", 3, ChartCmd::InsertAfter,
         Lines({"Plan", ".T1", "..T2", "..T3", "...T4", "..", ".T5", "..T6", ".T7"})},
        {"subtask", 7, ChartCmd::InsertSubtask,
         Lines({"Plan", ".T1", "..T2", "..T3", "...T4", ".T5", "..T6", ".T7", ".."})},
        {"summary", 6, ChartCmd::InsertSummary,
         Lines({"Plan", ".T1", "..T2", "..T3", "...T4", ".T5", "..", "...T6", ".T7"})},
        {"on the top box a subtask", 0, ChartCmd::InsertAfter,
         Lines({"Plan", ".", ".T1", "..T2", "..T3", "...T4", ".T5", "..T6", ".T7"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The last row works on the top task's own box, which has to be shown for that.
        view->Chart().SetShowRoot(true);
        MakeCurrent(row.current);
        Command(row.command);
        EXPECT_EQ(OutlineLines(view->Chart()), row.after);
        document.GetHistory().Undo();
        EXPECT_EQ(OutlineLines(view->Chart()), kBefore);
        document.GetHistory().Redo();
        EXPECT_EQ(OutlineLines(view->Chart()), row.after);
        // Undoes the redone insert, so that the next row starts from kBefore again.
        document.GetHistory().Undo();
    }
}

TEST_F(WbsEditTasksTest, InsertByDirectionFollowsTheChartsOrientation)
{
    // T2 is listed under T1 in the default look: Down goes to the next sibling.
    MakeCurrent(2);
    const int orientation = view->CurrentStyle().Get(CVOKViewStyle::Orientation);
    // The expected move is worked out from the view's own style, so the test holds when the
    // default look changes between Down as next sibling and Down as child.
    const TreeMove move = LogicalMove(orientation, view->IsCurrentListed(), ScreenDirection::Down);
    Command(ChartCmd::InsertBelow);
    const std::vector<QString> expected =
        move == TreeMove::NextSibling
            ? Lines({"Plan", ".T1", "..T2", "..", "..T3", "...T4", ".T5", "..T6", ".T7"})
            : Lines({"Plan", ".T1", "..T2", "...", "..T3", "...T4", ".T5", "..T6", ".T7"});
    EXPECT_EQ(OutlineLines(view->Chart()), expected);
}

TEST_F(WbsEditTasksTest, InsertDragAddsATaskInTheDirectionOfTheDrag)
{
    // The mode belongs to the class and not to this view, so it would outlast the test if it were
    // not switched off at the end.
    CProjectVOKView::SetInsertDragMode(true);
    const int orientation = view->CurrentStyle().Get(CVOKViewStyle::Orientation);
    // T6 is T5's only child: before and after put the new box beside it,
    // as summary above it, as subtask below it.
    const std::map<TreeMove, std::vector<QString>> byMove = {
        {TreeMove::PreviousSibling,
         Lines({"Plan", ".T1", "..T2", "..T3", "...T4", ".T5", "..", "..T6", ".T7"})},
        {TreeMove::NextSibling, Lines({"Plan", ".T1", "..T2", "..T3", "...T4", ".T5", "..T6", "..", ".T7"})},
        {TreeMove::Parent, Lines({"Plan", ".T1", "..T2", "..T3", "...T4", ".T5", "..", "...T6", ".T7"})},
        {TreeMove::Child, Lines({"Plan", ".T1", "..T2", "..T3", "...T4", ".T5", "..T6", "...", ".T7"})},
    };
    // Each drag runs 40 pixels along one axis, well past the five that a direction needs.
    const std::pair<ScreenDirection, QPoint> drags[] = {{ScreenDirection::Left, {-40, 0}},
                                                        {ScreenDirection::Right, {40, 0}},
                                                        {ScreenDirection::Up, {0, -40}},
                                                        {ScreenDirection::Down, {0, 40}}};
    for (const auto& [direction, offset] : drags) {
        SCOPED_TRACE(static_cast<int>(direction));
        MakeCurrent(6);
        const QPoint from = BoxOf(6).center();
        // Read before the drag, while T6 is still the current box; the insert may change which box
        // is current.
        const bool listed = view->IsCurrentListed();
        view->OnLeftPress(from, Qt::NoModifier);
        view->OnLeftMove(from + offset, Qt::LeftButton);
        view->OnLeftRelease(from + offset);
        // The map has no entry for TreeMove::None, so at() throws if a direction gives no move,
        // instead of comparing with an empty outline.
        EXPECT_EQ(OutlineLines(view->Chart()), byMove.at(LogicalMove(orientation, listed, direction)));
        document.GetHistory().Undo();
        EXPECT_EQ(OutlineLines(view->Chart()), kBefore);
    }
    // A drag shorter than five pixels inserts nothing.
    const int actions = document.GetHistory().GetCount();
    MakeCurrent(6);
    view->OnLeftPress(BoxOf(6).center(), Qt::NoModifier);
    view->OnLeftRelease(BoxOf(6).center() + QPoint(4, -4));
    EXPECT_EQ(document.GetHistory().GetCount(), actions);
    CProjectVOKView::SetInsertDragMode(false);
}

// The Planning Wizard as a test answers it, installed while it lives.
class CWbsWizardAnswer : public CPlanningWizard
{
public:
    explicit CWbsWizardAnswer(SummaryDeletion choice) : m_choice(choice) {}
    // Notes the task asked about and gives the fixed answer, so a test can check both that the
    // question came and what followed from it.
    SummaryDeletion AskDeleteSummary(const QString& taskName) override
    {
        asked.append(taskName);
        return m_choice;
    }
    QStringList asked;

private:
    SummaryDeletion m_choice;
    // Declared last, so it is set up after the members above and ends before they do: the wizard
    // is never installed without its answer and its list.
    CServiceScope<CPlanningWizard> m_installed{SetPlanningWizard, this}; // in force while this lives
};

TEST_F(WbsEditTasksTest, DeleteUndoRedoAndTheTopTaskStays)
{
    const CWbsWizardAnswer withSubtasks(SummaryDeletion::WithSubtasks);
    MakeCurrent(3);
    Command(ChartCmd::Delete);
    const std::vector<QString> without = Lines({"Plan", ".T1", "..T2", ".T5", "..T6", ".T7"});
    EXPECT_EQ(OutlineLines(view->Chart()), without);
    document.GetHistory().Undo();
    EXPECT_EQ(OutlineLines(view->Chart()), kBefore);
    document.GetHistory().Redo();
    EXPECT_EQ(OutlineLines(view->Chart()), without);

    view->Chart().SetShowRoot(true);
    MakeCurrent(0);
    // This local hides the fixture's member of the same name, which is why the messages are read
    // through this->ui below.
    CCmdUI ui(ChartCmd::Delete);
    view->OnUpdateCmdUI(ui);
    EXPECT_FALSE(ui.IsEnabled());
    // With the top task in the selection the whole deletion is refused: T7, selected along with
    // it, stays too. The outline still lacks T3 and T4 because of the redo above.
    view->Chart().SelectItem(Item(0), true);
    view->Chart().SelectItem(Item(7), true);
    Command(ChartCmd::Delete);
    EXPECT_EQ(OutlineLines(view->Chart()), without);
    // Stops the test here if no message came, as back() on an empty list is undefined.
    ASSERT_FALSE(this->ui.messages.empty());
    EXPECT_TRUE(this->ui.messages.back().text.startsWith(
        QStringLiteral("You cannot delete or modify a project summary task.")));
}

TEST_F(WbsEditTasksTest, ASummaryBoxAsksHowItsBranchIsDeleted)
{
    const struct
    {
        SummaryDeletion choice;
        std::vector<QString> after;
    } cases[] = {
        {SummaryDeletion::WithSubtasks, Lines({"Plan", ".T1", "..T2", ".T5", "..T6", ".T7"})},
        // Keeping its subtasks moves T4 up a level.
        {SummaryDeletion::KeepSubtasks, Lines({"Plan", ".T1", "..T2", "..T4", ".T5", "..T6", ".T7"})},
        {SummaryDeletion::Nothing, kBefore},
    };
    for (const auto& c : cases) {
        // A new wizard for each case, so its list holds just the one question of this pass.
        CWbsWizardAnswer wizard(c.choice);
        MakeCurrent(3);
        Command(ChartCmd::Delete);
        SCOPED_TRACE(static_cast<int>(c.choice));
        EXPECT_EQ(wizard.asked, QStringList{QStringLiteral("T3")});
        EXPECT_EQ(OutlineLines(view->Chart()), c.after);
        // After Nothing the outline is already kBefore; the other two answers changed it and must
        // be taken back for the next case.
        if (c.choice != SummaryDeletion::Nothing)
            document.GetHistory().Undo();
    }
    // A task without subtasks goes without a question.
    CWbsWizardAnswer wizard(SummaryDeletion::Nothing);
    // The wizard would answer Nothing, so T4 can only disappear if the view did not ask.
    MakeCurrent(4);
    Command(ChartCmd::Delete);
    EXPECT_TRUE(wizard.asked.isEmpty());
    EXPECT_EQ(OutlineLines(view->Chart()), Lines({"Plan", ".T1", "..T2", "..T3", ".T5", "..T6", ".T7"}));
}

TEST_F(WbsEditTasksTest, TypedNameIsOneUndoableEdit)
{
    MakeCurrent(2);
    // Set after MakeCurrent, because ShowValue, through which the view fills the field, overwrites
    // the text.
    entry.text = QStringLiteral("Design");
    Command(ChartCmd::EntryOk);
    EXPECT_EQ(view->Chart().GetItemText(Item(2)), QStringLiteral("Design"));
    document.GetHistory().Undo();
    EXPECT_EQ(view->Chart().GetItemText(Item(2)), QStringLiteral("T2"));
    document.GetHistory().Redo();
    EXPECT_EQ(view->Chart().GetItemText(Item(2)), QStringLiteral("Design"));
}

TEST_F(WbsEditTasksTest, IndentAndOutdentWithUndo)
{
    // T5 becomes a subtask of T1, the task before it on its level, and takes T6 along from level 2
    // to 3.
    MakeCurrent(5);
    Command(ChartCmd::Indent);
    const std::vector<QString> indented =
        Lines({"Plan", ".T1", "..T2", "..T3", "...T4", "..T5", "...T6", ".T7"});
    EXPECT_EQ(OutlineLines(view->Chart()), indented);
    document.GetHistory().Undo();
    EXPECT_EQ(OutlineLines(view->Chart()), kBefore);
    MakeCurrent(2);
    Command(ChartCmd::Outdent);
    // T2 is the third line, after Plan and T1. Only its own level is compared here, not where T3
    // ends up.
    EXPECT_EQ(OutlineLines(view->Chart())[2], QStringLiteral(".T2"));
    document.GetHistory().Undo();
    EXPECT_EQ(OutlineLines(view->Chart()), kBefore);
}

} // namespace
