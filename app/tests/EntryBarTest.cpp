/*
 * Exercises the entry field of the main frame's bar, and the view list of a stand-alone view bar.
 * The entry tests run on a real frame with one child window, whose view handles the entry
 * commands. A commit reaches that view as EntryOk; it records the key and then takes the focus,
 * does nothing or locks the field, and CommitIfEditing answers from the state this leaves. The
 * view bar tests need no frame: they hand Update a fake chart with its names and read the combo
 * back.
 */
#include "app/CommandIds.h"
#include "app/EntryBar.h"
#include "app/MDIChildFrame.h"
#include "app/MainFrame.h"
#include "app/tests/FakeChartDocument.h"
#include "app/ViewBar.h"
#include "app/tests/AppFixture.h"
#include "platform/gui/View.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QToolButton>

namespace {

// A chart view that takes the entry field's commands the way a test says.
class EntryView : public CView
{
public:
    // Accept moves the focus to the view, Refuse leaves field and focus as they are, and ReadOnly
    // locks the field but leaves the focus in it.
    enum class Commit { Accept, Refuse, ReadOnly };

    EntryView(CEntryBar& bar) : m_bar(bar)
    {
        setFocusPolicy(Qt::StrongFocus);
        OnUpdateCommand(Cmd::EntryOk, [this](CCmdUI& ui) {
            // A command update unlocks the field, except in ReadOnly mode, where it would undo the
            // lock that the commit handler has just set.
            if (m_bar.Edit()->isReadOnly() && commit != Commit::ReadOnly)
                m_bar.Edit()->setReadOnly(false);
            ui.Enable(true);
        });
        OnCommand(Cmd::EntryOk, [this] {
            committed.push_back(m_bar.Edit()->m_lastKey);
            if (commit == Commit::Accept)
                setFocus();
            else if (commit == Commit::ReadOnly)
                m_bar.Edit()->setReadOnly(true);
        });
        for (int id : {Cmd::EntryCancel, Cmd::EntryCancelReadOnly})
            OnCommand(id, [this, id] { cancelled.push_back(id); });
        // The command carries no step of its own, so the delta is read from the bar while the
        // command is being handled.
        OnCommand(Cmd::EntrySpin, [this] { steps.push_back(m_bar.m_spinDelta); });
    }

    Commit commit = Commit::Accept;
    std::vector<int> committed; // the last key of each commit
    std::vector<int> cancelled;
    std::vector<int> steps; // the spin delta of each spin command

private:
    CEntryBar& m_bar;
};

class EntryBarTest : public AppEnvironment
{
protected:
    EntryBarTest()
    {
        // Must come before the view is made, because the view's constructor takes the frame's
        // entry bar by reference.
        frame.LoadFrame();
        auto* child = new CMDIChildFrame;
        view = new EntryView(*frame.EntryBar());
        child->SetView(view);
        frame.AddChildFrame(child);
        child->ActivateFrame();
        frame.resize(1200, 800); // room for the whole entry field on its bar
        frame.show();
        // Qt gives a widget the keyboard focus only in the active window, and the tests wait on
        // hasFocus().
        QApplication::setActiveWindow(&frame);
        frame.UpdateCommandUI();
    }

    CEntryEdit* Edit() const { return frame.EntryBar()->Edit(); }

    // A failed wait ends only this helper, not the test that called it. The field is unlocked
    // here, so a test that wants it read-only must lock it afterwards.
    void StartEditing(const QString& text)
    {
        Edit()->setReadOnly(false);
        Edit()->setText(text);
        Edit()->setFocus();
        ASSERT_TRUE(WaitFor([this] { return Edit()->hasFocus(); }));
    }

    // Sends the key straight to the field, wherever the focus is, and returns once it has been
    // handled.
    void Press(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(Edit(), &press);
    }

    CMainFrame frame;
    EntryView* view; // owned by its child frame
};

TEST_F(EntryBarTest, WithTheFocusInTheViewCommandsGoOnAndNothingIsCommitted)
{
    view->setFocus();
    ASSERT_TRUE(WaitFor([this] { return view->hasFocus(); }));
    EXPECT_TRUE(frame.EntryBar()->CommitIfEditing());
    EXPECT_TRUE(view->committed.empty());
}

TEST_F(EntryBarTest, ClearDeletesOnlyTheSelectedText)
{
    StartEditing(QStringLiteral("12 days"));
    Edit()->setCursorPosition(2);
    frame.EntryBar()->Clear();
    EXPECT_EQ(Edit()->text(), QStringLiteral("12 days")) << "nothing selected: nothing deleted";
    // Five characters from position 2 are " days", so "12" remains.
    Edit()->setSelection(2, 5);
    frame.EntryBar()->Clear();
    EXPECT_EQ(Edit()->text(), QStringLiteral("12"));
}

TEST_F(EntryBarTest, AReadOnlyFieldIsNotCommitted)
{
    StartEditing(QStringLiteral("12d"));
    Edit()->setReadOnly(true);
    EXPECT_TRUE(frame.EntryBar()->CommitIfEditing());
    EXPECT_TRUE(view->committed.empty());
}

TEST_F(EntryBarTest, AnAcceptedEntryLetsTheCommandGoOn)
{
    StartEditing(QStringLiteral("12d"));
    // A stale Tab is left in the field to show that CommitIfEditing sets the key itself: the view
    // records VK_RETURN, not VK_TAB.
    Edit()->m_lastKey = VK_TAB;
    EXPECT_TRUE(frame.EntryBar()->CommitIfEditing());
    EXPECT_EQ(view->committed, std::vector<int>{VK_RETURN});
    EXPECT_FALSE(Edit()->hasFocus());
}

TEST_F(EntryBarTest, ARefusedEntryKeepsTheFieldAndStopsTheCommand)
{
    view->commit = EntryView::Commit::Refuse;
    StartEditing(QStringLiteral("twelve days"));
    EXPECT_FALSE(frame.EntryBar()->CommitIfEditing());
    EXPECT_TRUE(Edit()->hasFocus());
    EXPECT_EQ(Edit()->text(), QStringLiteral("twelve days"));
    // Find is such a command: it opens nothing while the entry is refused.
    frame.ExecuteCommand(Cmd::EditFind);
    EXPECT_EQ(frame.FindDialog(), nullptr);
}

// The focus stays in the field here, so the lock alone has to make CommitIfEditing return true.
TEST_F(EntryBarTest, AFieldTheViewMadeReadOnlyCountsAsCommitted)
{
    view->commit = EntryView::Commit::ReadOnly;
    StartEditing(QStringLiteral("12d"));
    EXPECT_TRUE(frame.EntryBar()->CommitIfEditing());
}

TEST_F(EntryBarTest, KeysCommitWithTheirLastKeyAndEscapeCancels)
{
    // Refusing keeps the focus and the text in place, so all the keys meet the same open entry.
    view->commit = EntryView::Commit::Refuse;
    StartEditing(QStringLiteral("3"));
    for (int key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Up, Qt::Key_Down})
        Press(key);
    // Qt's key codes arrive as virtual key codes: Return 13, Tab 9, Up 38, Down 40.
    EXPECT_EQ(view->committed, (std::vector<int>{13, 9, 38, 40}));
    Press(Qt::Key_Escape);
    // The same key now has to send the other command: Escape gives EntryCancel in an editable
    // field and EntryCancelReadOnly in a locked one.
    Edit()->setReadOnly(true);
    Press(Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([this] { return view->cancelled.size() == 2; }));
    EXPECT_EQ(view->cancelled, (std::vector<int>{Cmd::EntryCancel, Cmd::EntryCancelReadOnly}));
}

// Shift+Tab and Ctrl+Tab leave the field as Tab does: the typed text is
// committed first.
TEST_F(EntryBarTest, TabWithShiftOrCtrlCommitsToo)
{
    view->commit = EntryView::Commit::Refuse;
    StartEditing(QStringLiteral("3"));
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, yet the view must record 9 as for
    // Tab.
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(Edit(), &backtab);
    QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(Edit(), &ctrlTab);
    EXPECT_EQ(view->committed, (std::vector<int>{9, 9}));
    EXPECT_TRUE(Edit()->hasFocus());
}

// The arrows ask as a spin control without a range does: up -1, down +1.
TEST_F(EntryBarTest, SpinUpAsksForMinusOneAndDownForPlusOne)
{
    frame.EntryBar()->ShowSpin(true);
    frame.EntryBar()->Spin()->UpButton()->click();
    // The bar holds a single delta, so the first step must be recorded before the second click.
    ASSERT_TRUE(WaitFor([this] { return view->steps.size() == 1; }));
    frame.EntryBar()->Spin()->DownButton()->click();
    ASSERT_TRUE(WaitFor([this] { return view->steps.size() == 2; }));
    EXPECT_EQ(view->steps, (std::vector<int>{-1, 1}));
}

TEST_F(EntryBarTest, TypingInAViewStartsAnEntryWithTheCaretAtTheEnd)
{
    CEntryBar& bar = *frame.EntryBar();
    Edit()->setReadOnly(false);
    const QString longText(5000, u'x');
    Edit()->setText(longText);
    bar.BeginEntry(0); // keeps the text
    EXPECT_EQ(Edit()->cursorPosition(), longText.size());
    // A printable character replaces the whole text: 5000 letters become one, with the caret
    // behind it at 1.
    bar.BeginEntry(U'ä');
    EXPECT_EQ(Edit()->text(), QStringLiteral("ä"));
    EXPECT_EQ(Edit()->cursorPosition(), 1);
    // Backspace starts an entry too, with an empty field.
    bar.BeginEntry(8);
    EXPECT_TRUE(Edit()->text().isEmpty());
    Edit()->setText(QStringLiteral("kept"));
    bar.BeginEntry(27); // Escape is not printable
    // 0x85 is a control character above the ASCII range, so it must leave the text alone just as
    // 27 does.
    bar.BeginEntry(0x85);
    EXPECT_EQ(Edit()->text(), QStringLiteral("kept"));
    Edit()->setReadOnly(true);
    bar.BeginEntry(U'z');
    EXPECT_EQ(Edit()->text(), QStringLiteral("kept"));
}

TEST_F(EntryBarTest, WithoutAViewThatTakesItTheFieldIsEmptyAndReadOnly)
{
    view->parentWidget()->close(); // the chart window goes
    // Deferred deletions wait for an event loop, so they are delivered here by hand. The view must
    // not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Field and spin are put in the opposite state first, so that the checks below can only pass
    // if the update resets them.
    Edit()->setReadOnly(false);
    Edit()->setText(QStringLiteral("left over"));
    frame.EntryBar()->ShowSpin(true);
    frame.UpdateCommandUI();
    EXPECT_TRUE(Edit()->isReadOnly());
    EXPECT_TRUE(Edit()->text().isEmpty());
    EXPECT_FALSE(frame.EntryBar()->IsSpinShown());
}

TEST(ViewBar, ListsTheActiveChartsViewsSortedAndStepsRound)
{
    CViewBar bar(QStringLiteral("Views"));
    bar.AddViewCombo();
    FakeChartDocument chart({"Phases", "costs", "Default"});
    chart.current = QStringLiteral("Phases");
    bar.Update(&chart, chart.GetChartViewNames(), chart.current, false);
    ASSERT_EQ(bar.Combo()->count(), 3);
    // Sorting ignores case: "costs" comes before "Default" and "Phases", while a plain character
    // order would put it last.
    EXPECT_EQ(bar.Combo()->itemText(0), QStringLiteral("costs"));
    EXPECT_EQ(bar.GetComboText(), QStringLiteral("Phases"));
    EXPECT_EQ(bar.GetNextComboText(), QStringLiteral("costs")); // after the last: the first
    EXPECT_EQ(bar.GetPrevComboText(), QStringLiteral("Default"));
    chart.current = QStringLiteral("costs");
    bar.Update(&chart, chart.GetChartViewNames(), chart.current, false);
    EXPECT_EQ(bar.GetPrevComboText(), QStringLiteral("Phases")); // before the first: the last
    EXPECT_TRUE(bar.Combo()->isEnabled());
    bar.Update(&chart, chart.GetChartViewNames(), chart.current, true);
    EXPECT_FALSE(bar.Combo()->isEnabled());
}

TEST(ViewBar, RefillsWhenAnotherChartBecomesActive)
{
    CViewBar bar(QStringLiteral("Views"));
    bar.AddViewCombo();
    FakeChartDocument first({"Alpha"}), second({"Beta", "Gamma"});
    bar.Update(&first, first.GetChartViewNames(), QString(), false);
    EXPECT_EQ(bar.Combo()->count(), 1);
    // The count becomes 2, not 3, because the second chart's names replace the first's.
    bar.Update(&second, second.GetChartViewNames(), QStringLiteral("Gamma"), false);
    ASSERT_EQ(bar.Combo()->count(), 2);
    EXPECT_EQ(bar.GetComboText(), QStringLiteral("Gamma"));
    // Without a chart the list is emptied and disabled, and stepping gives an empty name.
    bar.Update(nullptr, {}, QString(), false);
    EXPECT_EQ(bar.Combo()->count(), 0);
    EXPECT_FALSE(bar.Combo()->isEnabled());
    EXPECT_TRUE(bar.GetNextComboText().isEmpty());
}

} // namespace
