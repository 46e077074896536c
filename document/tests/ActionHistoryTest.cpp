/*
 * Checks the undo history against a real document, using two small actions: one renames the
 * project, the other appends a task and counts its live instances. The main test replays strings
 * of steps and compares the model with the state recorded for the current number of done actions.
 * The others pin down the menu texts, the modified flag, the freeing of dropped actions, and how
 * an entry field being typed into takes over Undo. The fixture starts each test from a new
 * document.
 */
#include "document/ActionHistory.h"
#include "document/EntryField.h"
#include "document/ProjectDocument.h"
#include "document/tests/DocumentTestSupport.h"
#include "model/fields/FieldIds.h"
#include "platform/InstalledService.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Renames the project.
class CRenameAction : public CAction
{
public:
    explicit CRenameAction(QString name) : m_name(std::move(name)) {}
    void Do(CProjectDocument& document) override
    {
        // The old name is read on each Do, not in the constructor, so Undo returns to the name in
        // force just before the action ran, also after a Redo.
        m_old = document.GetProject().Summary().GetText(FieldId::ProjectName);
        document.GetProject().Summary().SetText(FieldId::ProjectName, m_name);
    }
    void Undo(CProjectDocument& document) override
    {
        document.GetProject().Summary().SetText(FieldId::ProjectName, m_old);
    }
    QString GetDescription() const override { return QStringLiteral("Rename"); }

private:
    QString m_name;
    QString m_old;
};

// Appends a task; counts the actions alive so that a test sees them freed.
class CAddTaskAction : public CAction
{
public:
    // The counter is raised here and lowered in the destructor, so it shows how many of these
    // actions a history still owns; rename actions are not counted.
    CAddTaskAction(std::uint32_t key, int* alive) : m_key(key), m_alive(alive) { ++*m_alive; }
    ~CAddTaskAction() override { --*m_alive; }
    void Do(CProjectDocument& document) override
    {
        CProjectData& project = document.GetProject();
        project.AddTask(static_cast<int>(m_key), CTaskKey(m_key), 1);
    }
    void Undo(CProjectDocument& document) override
    {
        CProjectData& project = document.GetProject();
        // The action keeps only the key, so the row is looked up when Undo runs. The task then
        // goes by key as well, which leaves the key free for a Redo to add it again.
        project.RemoveTasksAt(project.FindTaskIndex(CTaskKey(m_key)), 1);
        project.RemoveTaskByUID(CTaskKey(m_key));
    }
    QString GetDescription() const override { return QStringLiteral("Insert Task"); }

private:
    std::uint32_t m_key;
    int* m_alive; // not owned
};

// What the actions change: the project's name and its tasks in display order.
struct SState
{
    QString name;
    std::vector<std::uint32_t> keys;
    bool operator==(const SState&) const = default;
};

// Copies the name and keys out of the document, so that a recorded state stays as it was while
// later steps change the model.
SState StateOf(const CProjectDocument& document)
{
    SState state{document.GetProject().Summary().GetText(FieldId::ProjectName), {}};
    for (int i = 0; i < document.GetProject().GetTaskCount(); ++i)
        state.keys.push_back(document.GetProject().GetTaskUID(i).Value());
    return state;
}

// Stands in for the entry field: the flags set what the history is told, and undos counts the Undo
// calls passed on to the field.
class FakeEntryField : public CEntryField
{
public:
    bool IsBeingTypedInto() const override { return focused && !readOnly; }
    bool CanUndo() const override { return canUndo; }
    void Undo() override { ++undos; }

    bool focused = true;
    bool readOnly = false;
    bool canUndo = true;
    int undos = 0;
};

class ActionHistoryTest : public DocumentTest
{
protected:
    ActionHistoryTest() { document.OnNewDocument(); }

    QString UndoText() const
    {
        QString text;
        document.GetHistory().GetUndoText(text);
        return text;
    }
    QString RedoText() const
    {
        QString text;
        document.GetHistory().GetRedoText(text);
        return text;
    }

    CProjectDocument document;
    int alive = 0;
};

// Steps: 'n' renames, 't' adds a task, 'u' undoes, 'r' redoes. After every
// step the model must be in the state it had after the last done action.
TEST_F(ActionHistoryTest, UndoAndRedoReturnTheModelToEachEarlierState)
{
    struct Case
    {
        const char* name;
        std::string steps;
    };
    const Case cases[] = {
        {"one action undone and redone", "nur"},
        {"undo everything, redo everything", "ntnuuurrr"},
        {"undo past the start is a no-op", "tuuu"},
        {"redo past the end is a no-op", "tnurrr"},
        {"new action after undo drops the tail", "ntnuutr"},
        {"mixed", "ttnuntuurrur"},
    };
    for (const Case& c : cases) {
        CProjectDocument fresh;
        fresh.OnNewDocument();
        CActionHistory& history = fresh.GetHistory();
        std::vector<SState> states{StateOf(fresh)}; // states[i]: after i done actions
        int counter = 0;
        for (const char step : c.steps) {
            ++counter;
            if (step == 'n' || step == 't') {
                // Forgets the states of undone actions, as the history drops their redo tail. In
                // "ntnuutr" one action is done when the second 't' comes: four states shrink to
                // two, and the new one makes three.
                states.resize(static_cast<size_t>(history.GetDoneCount()) + 1);
                // The step number makes each name and key unique within a case, so two different
                // states cannot compare equal by chance.
                if (step == 'n')
                    history.AddAction(std::make_unique<CRenameAction>(QString::number(counter)));
                else
                    history.AddAction(std::make_unique<CAddTaskAction>(100 + counter, &alive));
                states.push_back(StateOf(fresh));
                EXPECT_EQ(history.GetCount(), history.GetDoneCount()) << c.name << ": no redo tail";
            } else if (step == 'u') {
                history.Undo();
            } else {
                history.Redo();
            }
            // Guards the index in the next check: a done count beyond the recorded states ends the
            // test here instead of reading past the vector.
            ASSERT_LT(static_cast<size_t>(history.GetDoneCount()), states.size()) << c.name;
            EXPECT_TRUE(StateOf(fresh) == states[static_cast<size_t>(history.GetDoneCount())])
                << c.name << " after step " << counter;
        }
    }
    // Each fresh document ends with its pass of the loop, and its history with it, so no counted
    // action may be left by now.
    EXPECT_EQ(alive, 0) << "every action is freed with its history";
}

TEST_F(ActionHistoryTest, AddingAfterTwoUndosDropsBothAndFreesThem)
{
    CActionHistory& history = document.GetHistory();
    history.AddAction(std::make_unique<CAddTaskAction>(101, &alive));
    history.AddAction(std::make_unique<CAddTaskAction>(102, &alive));
    history.AddAction(std::make_unique<CAddTaskAction>(103, &alive));
    history.Undo();
    history.Undo();
    EXPECT_EQ(RedoText(), QStringLiteral("Redo Insert Task"));
    history.AddAction(std::make_unique<CRenameAction>(QStringLiteral("x")));
    // Only the action for 101 is still alive; 102 and 103 were in the redo tail. The count of 2
    // below is 101 and the rename.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(RedoText(), QStringLiteral("Can't Redo"));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Rename"));
}

TEST_F(ActionHistoryTest, UndoOfTheOnlyActionThenRedoPerformsItAgain)
{
    CActionHistory& history = document.GetHistory();
    history.AddAction(std::make_unique<CRenameAction>(QStringLiteral("Plan")));
    history.Undo();
    EXPECT_EQ(history.GetDoneCount(), 0);
    EXPECT_EQ(UndoText(), QStringLiteral("Can't Undo"));
    EXPECT_EQ(RedoText(), QStringLiteral("Redo Rename"));
    history.Redo();
    EXPECT_EQ(document.GetProject().Summary().GetText(FieldId::ProjectName), QStringLiteral("Plan"));
}

TEST_F(ActionHistoryTest, AddingMarksModifiedUndoAndRedoDoNot)
{
    CActionHistory& history = document.GetHistory();
    EXPECT_FALSE(document.IsModified());
    history.AddAction(std::make_unique<CRenameAction>(QStringLiteral("Plan")));
    EXPECT_TRUE(document.IsModified());
    // Clears the flag that adding set, so that the last check sees whether Undo or Redo sets it
    // again.
    document.SetModifiedFlag(false);
    history.Undo();
    history.Redo();
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ActionHistoryTest, ClearLeavesNothingToUndoOrRedo)
{
    CActionHistory& history = document.GetHistory();
    history.AddAction(std::make_unique<CAddTaskAction>(101, &alive));
    history.AddAction(std::make_unique<CAddTaskAction>(102, &alive));
    // Leaves one done and one undone action, so that Clear has to free both sides of the history.
    history.Undo();
    history.Clear();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(UndoText(), QStringLiteral("Can't Undo"));
    EXPECT_EQ(RedoText(), QStringLiteral("Can't Redo"));
    // Both calls must do nothing on the emptied history; the task count below would show a change.
    history.Undo();
    history.Redo();
    EXPECT_EQ(document.GetProject().GetTaskCount(), 2); // the top task and 101, as Clear left them
}

TEST_F(ActionHistoryTest, TypingInTheEntryFieldTakesUndoAway)
{
    CActionHistory& history = document.GetHistory();
    history.AddAction(std::make_unique<CRenameAction>(QStringLiteral("Plan")));
    history.AddAction(std::make_unique<CRenameAction>(QStringLiteral("Build")));
    // Leaves one rename done and one undone, so the history by itself could go either way when the
    // field takes over.
    history.Undo();
    FakeEntryField field;
    // Declared after the field, so the scope ends before the field it points to is destroyed.
    const CServiceScope fieldScope(SetEntryField, &field);

    EXPECT_EQ(UndoText(), QStringLiteral("Undo Typing"));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(RedoText(), QStringLiteral("Can't Redo"));
    // Goes to the field: its counter rises, and the done count stays at 1.
    history.Undo();
    EXPECT_EQ(field.undos, 1);
    EXPECT_EQ(history.GetDoneCount(), 1);
    history.Redo();
    EXPECT_EQ(history.GetDoneCount(), 1);

    // A field being typed into with nothing to undo still hides the history, although one rename
    // is done.
    field.canUndo = false;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(UndoText(), QStringLiteral("Can't Undo"));

    // A read-only field, or one without the focus, leaves the history its own.
    field.readOnly = true;
    // canUndo is still false here, but the history no longer asks the field, so its own two
    // renames show again.
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Rename"));
    EXPECT_EQ(RedoText(), QStringLiteral("Redo Rename"));
    history.Undo();
    EXPECT_EQ(field.undos, 1);
    EXPECT_EQ(history.GetDoneCount(), 0);
}

} // namespace
