/*
 * These tests open in-place editors on cells of a small grid, feed them keys, characters, clicks
 * and composed text, and check what ends up in the cell, where the focus goes and what the owner
 * is told. The tests on EditFixture send events straight to a chosen widget or call the grid
 * directly. Those on FocusFixture put the grid in an active dialog and send each key to the widget
 * that has the keyboard, so they also cover the handover between grid, editor and dialog. In both,
 * cell (1, 1) starts as "xyz" with the focus on it, and the recording owner can refuse the start
 * or the end of an edit.
 */
#include "GridTestSupport.h"

#include "grid/GridCellCombo.h"
#include "grid/GridInPlaceEdit.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

#include <gtest/gtest.h>

namespace {
// Delivers the key synchronously: sendEvent returns only after the widget has handled it, so a
// test can check the result on the next line and the event may live on the stack. The key goes to
// the given widget whether or not that has the focus.
void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
}

// Four rows by three columns with one heading row and column, so the editable cells run from (1,
// 1) to (3, 2). The owner is declared before the grid because members are destroyed in reverse
// order: the grid, which was given the owner's address, goes first.
struct EditFixture
{
    CRecordingOwner owner;
    std::unique_ptr<CGridCtrl> grid = MakeTestGrid(4, 3, 1, 1);

    EditFixture()
    {
        grid->SetOwner(&owner, 9);
        grid->SetItemText(1, 1, QStringLiteral("xyz"));
        grid->SetFocusCell(1, 1);
    }
    // Null means either that no editor is open or that the open one is of another class, such as
    // the drop-down list or the multi-line editor; tests of those cast the edit window themselves.
    CGridInPlaceEdit* Editor() { return dynamic_cast<CGridInPlaceEdit*>(grid->GetCell(1, 1)->GetEditWnd()); }
};
} // namespace

// The first character decides three things: whether the old text is replaced, whether it is
// selected, and whether arrow keys end the edit or move the caret. Key codes and characters
// overlap: '(' and VK_DOWN are both 40, '$' and VK_HOME both 36. GridTypedChar tells them apart,
// so plain 40 keeps "xyz" selected while 40 with the flag replaces it by "(".
TEST(GridEditor, FirstCharacterRules)
{
    struct Case
    {
        const char* name;
        unsigned firstChar;
        QString text;
        bool selected;
        bool arrowsEnd;
    } cases[] = {
        {"typed letter replaces", 'a', "a", false, true},
        {"mouse puts the caret at the end", VK_LBUTTON, "xyz", false, false},
        // Typing after a click into the current cell replaces its text.
        {"a click into the current cell selects", GridClickOnCurrent, "xyz", true, false},
        {"tab selects all", VK_TAB, "xyz", true, true},
        {"arrow selects all", VK_DOWN, "xyz", true, true},
        // Typed, the characters that share their numbers with the keys are text.
        {"typed dollar replaces", '$' | GridTypedChar, "$", false, true},
        {"typed bracket replaces", '(' | GridTypedChar, "(", false, true},
        {"typed letter marked as typed", 'a' | GridTypedChar, "a", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), c.firstChar);
        CGridInPlaceEdit* editor = f.Editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), c.text);
        EXPECT_EQ(editor->hasSelectedText(), c.selected);
        EXPECT_EQ(editor->ExitsOnArrows(), c.arrowsEnd);
        // Without a selection the caret stands behind the last character: position 3 for "xyz"
        // after a click, 1 for a typed "a". The position is left unchecked for selected text.
        if (!c.selected) {
            EXPECT_EQ(editor->cursorPosition(), int(c.text.size()));
        }
    }
}

// The 'q' that opens the edit has already replaced "xyz" in the editor, so Enter stores "q" alone.
// The focus goes from row 1 to row 2 in the same column, and the owner hears of the end exactly
// once.
TEST(GridEditor, EnterStoresTheTextAndMovesDown)
{
    EditFixture f;
    f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), 'q');
    Press(f.Editor(), Qt::Key_Return);
    EXPECT_EQ(f.grid->GetItemText(1, 1), QStringLiteral("q"));
    EXPECT_EQ(f.grid->GetFocusCell(), CellId(2, 1));
    EXPECT_FALSE(f.grid->GetCell(1, 1)->IsEditing());
    EXPECT_EQ(f.owner.NotesWith(GridNotifyEndLabelEdit).size(), 1u);
}

// Typing 'q' changes the editor's text but not the cell's, so after Escape the cell still reads
// "xyz". Unlike Enter, Escape leaves the focus where it was.
TEST(GridEditor, EscapeRestoresAndStillReports)
{
    EditFixture f;
    f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), 'q');
    Press(f.Editor(), Qt::Key_Escape);
    EXPECT_EQ(f.grid->GetItemText(1, 1), QStringLiteral("xyz"));
    EXPECT_EQ(f.grid->GetFocusCell(), CellId(1, 1));
}

TEST(GridEditor, ArrowsMoveTheCaretAfterAClickUnlessCtrlIsHeld)
{
    EditFixture f;
    // An edit opened by the mouse keeps the arrows for the caret, which starts at 3, behind "xyz";
    // one Left therefore gives 2.
    f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), VK_LBUTTON);
    CGridInPlaceEdit* editor = f.Editor();
    Press(editor, Qt::Key_Left);
    EXPECT_EQ(editor->cursorPosition(), 2);
    EXPECT_TRUE(f.grid->GetCell(1, 1)->IsEditing());
    // Ctrl overrides that: the same kind of arrow now ends the edit and moves the focus one
    // column, from (1, 1) to (1, 2).
    Press(editor, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_FALSE(f.grid->GetCell(1, 1)->IsEditing());
    EXPECT_EQ(f.grid->GetFocusCell(), CellId(1, 2));
}

// An edit can be asked to end from more than one side, for instance by a key and by a loss of
// focus. The second EndEdit must do nothing, or the owner would be told twice. The test calls it
// through the same pointer, so the editor object has to survive its first EndEdit.
TEST(GridEditor, AnEditEndsOnce)
{
    EditFixture f;
    f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), 'q');
    CGridInPlaceEdit* editor = f.Editor();
    editor->EndEdit();
    editor->EndEdit();
    EXPECT_EQ(f.owner.NotesWith(GridNotifyEndLabelEdit).size(), 1u);
}

TEST(GridEditor, RefusedBeginOpensNothing)
{
    EditFixture f;
    // An answer of -1 from the owner vetoes the start of the edit.
    f.owner.beginAnswer = -1;
    f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), 'q');
    EXPECT_EQ(f.Editor(), nullptr);
    // The owner agrees again, so that in the second half only SetEditable(false) can be what keeps
    // F2 from opening an editor.
    f.owner.beginAnswer = 0;
    f.grid->SetEditable(false);
    f.grid->OnKeyDown(VK_F2, 0);
    EXPECT_EQ(f.Editor(), nullptr);
}

TEST(GridEditor, ComboListShowsAtMostTenLines)
{
    EditFixture f;
    ASSERT_TRUE(f.grid->SetCellType(1, 1, &CGridCellCombo::kRuntimeClass));
    // The static_cast is valid only because SetCellType has just succeeded, and the cell is
    // fetched after that call so that the pointer is to the combo cell.
    auto* combo = static_cast<CGridCellCombo*>(f.grid->GetCell(1, 1));
    QStringList options;
    for (int i = 0; i < 15; ++i)
        options << QStringLiteral("Option %1").arg(i);
    combo->SetOptions(options);
    f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), VK_LBUTTON);
    // The qualified call bypasses the combo cell's own GetEditWnd and takes the base class's
    // answer, which is the list widget itself. Calling it unqualified, as below, may give a
    // different window, so that one is only checked for not being null.
    auto* list = dynamic_cast<CGridInPlaceList*>(combo->CGridCell::GetEditWnd());
    ASSERT_NE(list, nullptr);
    // Fifteen options are offered but the list shows ten lines. A click given as (-1, -1) opens
    // the editor without dropping the list down.
    EXPECT_EQ(list->LineCount(), 10);
    EXPECT_FALSE(list->DropDownRequested());
    EXPECT_NE(combo->GetEditWnd(), nullptr);
    // Indexes count from 0, as do the option names, so index 3 stores "Option 3".
    list->setCurrentIndex(3);
    list->EndEdit();
    EXPECT_EQ(f.grid->GetItemText(1, 1), QStringLiteral("Option 3"));
}

// Two ways to open the list at once: the Down key, whatever the point, and a click at (90, 5),
// where the button is. The test before this one shows that a click with no such point leaves the
// list closed.
TEST(GridEditor, ComboDropsDownOnDownArrowOrAButtonClick)
{
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey);
        EditFixture f;
        ASSERT_TRUE(f.grid->SetCellType(1, 1, &CGridCellCombo::kRuntimeClass));
        auto* combo = static_cast<CGridCellCombo*>(f.grid->GetCell(1, 1));
        combo->SetOptions({QStringLiteral("a"), QStringLiteral("b")});
        f.grid->SetRowHeight(1, 24);
        if (byKey)
            f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), VK_DOWN);
        else
            f.grid->BeginCellEdit(1, 1, QPoint(90, 5), VK_LBUTTON);
        auto* list = dynamic_cast<CGridInPlaceList*>(combo->CGridCell::GetEditWnd());
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->DropDownRequested());
        list->EndEdit();
    }
}

TEST(GridEditor, WrappedIndentedCellsEditOnSeveralLinesAndGrowByLines)
{
    EditFixture f;
    ASSERT_TRUE(f.grid->SetCellType(1, 1, &CGridCellIndented::kRuntimeClass));
    // DT_WORDBREAK on an indented cell selects the multi-line editor, hence the cast to another
    // class than Editor() uses.
    f.grid->GetCell(1, 1)->SetFormat(DT_WORDBREAK);
    f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), VK_LBUTTON);
    auto* editor = dynamic_cast<CGridInPlaceTextEdit*>(f.grid->GetCell(1, 1)->GetEditWnd());
    ASSERT_NE(editor, nullptr);
    // Measured before typing, as the editor grows while the text does. The 40 letters force
    // further lines, yet the lower edge must not pass that of the client area.
    const int height = editor->height();
    for (int i = 0; i < 40; ++i)
        Press(editor, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
    EXPECT_GT(editor->height(), height);
    EXPECT_LE(editor->geometry().bottom(), f.grid->ClientRect().bottom());
    // Tab ends a multi-line edit too and is not put into the text. The click left the caret behind
    // "xyz", so the letters were appended and the cell holds all 43 characters.
    Press(editor, Qt::Key_Tab);
    EXPECT_EQ(f.grid->GetItemText(1, 1), QStringLiteral("xyz") + QString(40, QLatin1Char('w')));
    EXPECT_EQ(f.grid->GetFocusCell(), CellId(1, 2));
}

// The single-line counterpart: the editor grows sideways instead of by lines, and 60 letters are
// enough to make it wider than it opened. Its right edge has to stay inside the client area.
TEST(GridEditor, TypingWidensASingleLineEditorWithinTheClientArea)
{
    EditFixture f;
    f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), VK_LBUTTON);
    CGridInPlaceEdit* editor = f.Editor();
    const int width = editor->width();
    for (int i = 0; i < 60; ++i)
        Press(editor, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
    EXPECT_GT(editor->width(), width);
    EXPECT_LE(editor->geometry().right(), f.grid->ClientRect().right());
}

// OnChar opens an edit for a plain letter only. With Ctrl the letter is left for commands, and
// Escape and Tab are control characters that must not end up as the text of a new edit.
TEST(GridEditor, TypedCharactersStartAnEditOnlyWhenTheyMay)
{
    struct Case
    {
        const char* name;
        unsigned ch;
        unsigned modifiers;
        bool opens;
    } cases[] = {
        {"letter", 'k', 0, true},
        {"with ctrl", 'k', GridKeyCtrl, false},
        {"escape", VK_ESCAPE, 0, false},
        {"tab while the grid handles it", VK_TAB, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        f.grid->OnChar(c.ch, c.modifiers);
        EXPECT_EQ(f.Editor() != nullptr, c.opens);
    }
}

TEST(GridEditor, TheWindowFontReachesDefaultCellsOnly)
{
    EditFixture f;
    GridFont own;
    own.face = QStringLiteral("Own");
    own.height = 30;
    // The cell's own font is set before the grid's, so the test shows that a later SetGridFont
    // does not overwrite it. Cell (1, 1) and the heading cell (0, 1) have none of their own and
    // follow the grid.
    f.grid->GetCell(1, 2)->SetFont(&own);
    GridFont window;
    window.face = QStringLiteral("Window");
    window.height = 12;
    f.grid->SetGridFont(window);
    EXPECT_EQ(f.grid->GetCell(1, 1)->GetFont()->face, QStringLiteral("Window"));
    EXPECT_EQ(f.grid->GetCell(1, 2)->GetFont()->face, QStringLiteral("Own"));
    EXPECT_EQ(f.grid->GetCell(0, 1)->GetFont()->face, QStringLiteral("Window"));
}

TEST(GridEditor, TabEndsASingleLineEditAndMovesRight)
{
    EditFixture f;
    f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), 'n');
    Press(f.Editor(), Qt::Key_Tab);
    EXPECT_EQ(f.grid->GetItemText(1, 1), QStringLiteral("n"));
    EXPECT_EQ(f.grid->GetFocusCell(), CellId(1, 2));
}

// Typing into the grid: every printable character starts the edit with
// itself, also those that share their numbers with the paging and arrow
// keys, and text composed by an input method arrives whole.
TEST(GridEditor, TypedCharactersAndComposedTextStartTheEditWithThemselves)
{
    for (const QString& first :
         {QStringLiteral("$"), QStringLiteral("("), QStringLiteral("&"), QStringLiteral("x")}) {
        SCOPED_TRACE(first.toStdString());
        EditFixture f;
        f.grid->SetFocusCell(1, 1);
        // The key code is 0, so the grid can go by the event's text only. '$', '(' and '&' are 36,
        // 40 and 38, the numbers of VK_HOME, VK_DOWN and VK_UP; taken for keys, they would not
        // start an edit with themselves.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, first);
        QCoreApplication::sendEvent(f.grid.get(), &key);
        CGridInPlaceEdit* editor = f.Editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), first);
    }
    EditFixture f;
    f.grid->SetFocusCell(1, 1);
    QInputMethodEvent composed;
    // Both characters come in one commit, with no key press for either. The editor must open with
    // the two of them, not just the first.
    composed.setCommitString(QStringLiteral("\u65e5\u672c"));
    QCoreApplication::sendEvent(f.grid.get(), &composed);
    CGridInPlaceEdit* editor = f.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("\u65e5\u672c"));

    // On a combo cell a typed '(' is text too: it opens no drop-down.
    EditFixture c;
    ASSERT_TRUE(c.grid->SetCellType(1, 1, &CGridCellCombo::kRuntimeClass));
    auto* combo = static_cast<CGridCellCombo*>(c.grid->GetCell(1, 1));
    combo->SetOptions({QStringLiteral("a"), QStringLiteral("b")});
    c.grid->SetRowHeight(1, 24);
    // Without GridTypedChar this value would equal VK_DOWN, which does drop the list down on a
    // combo cell.
    c.grid->BeginCellEdit(1, 1, QPoint(-1, -1), '(' | GridTypedChar);
    auto* list = dynamic_cast<CGridInPlaceList*>(combo->CGridCell::GetEditWnd());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->DropDownRequested());
    EXPECT_EQ(list->currentText(), QStringLiteral("("));
    list->EndEdit();
}

// A grid in an active window, so that the keyboard focus is real.
struct FocusFixture
{
    QDialog dialog;
    CRecordingOwner owner;
    CGridCtrl* grid = new CGridCtrl(4, 3, 1, 1, &dialog);

    FocusFixture()
    {
        grid->SetOwner(&owner, 9);
        grid->SetItemText(1, 1, QStringLiteral("xyz"));
        // Has to be set before show(): the dialog then counts as visible for Qt without appearing
        // on the screen. The order below matters as well, since the grid gets the real keyboard
        // focus only in a window that is shown and active.
        dialog.setAttribute(Qt::WA_DontShowOnScreen);
        dialog.resize(400, 200);
        grid->resize(400, 200);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        grid->setFocus();
        grid->SetFocusCell(1, 1);
    }
    CGridInPlaceEdit* Editor() { return dynamic_cast<CGridInPlaceEdit*>(grid->GetCell(1, 1)->GetEditWnd()); }
    // A key as the user types it, to whichever widget has the focus.
    void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        // The focus widget is looked up at each key. The first letter goes to the grid, the
        // following ones to the editor it opened, and the key after the end of the edit to whoever
        // has the focus by then.
        Press(QApplication::focusWidget(), key, modifiers, text);
    }
};

// After an edit ends by a key the grid has the keyboard, so that a plan is
// typed with keys alone; the key moves by itself, whatever modifiers the
// key that started the edit held.
TEST(GridEditor, EveryEndingKeyHandsTheKeyboardToTheGrid)
{
    struct Case
    {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        CellId focus;
        QString text;
    } cases[] = {
        {"Enter stores and moves down", Qt::Key_Return, Qt::NoModifier, {2, 1}, "Plan"},
        {"Tab moves right in the same row", Qt::Key_Tab, Qt::NoModifier, {1, 2}, "Plan"},
        {"Shift+Tab moves left", Qt::Key_Backtab, Qt::ShiftModifier, {1, 0}, "Plan"},
        {"Esc cancels in place", Qt::Key_Escape, Qt::NoModifier, {1, 1}, "xyz"},
        {"Down moves down", Qt::Key_Down, Qt::NoModifier, {2, 1}, "Plan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusFixture f;
        // Without a heading column, Shift+Tab from (1, 1) has a cell to its left to go to, (1, 0).
        // The focus is set again after the change of layout.
        f.grid->SetFixedColumnCount(0);
        f.grid->SetFocusCell(1, 1);
        // The edit starts with a capital typed into the grid: Shift held.
        f.Type(Qt::Key_P, Qt::ShiftModifier, QStringLiteral("P"));
        ASSERT_NE(f.Editor(), nullptr);
        ASSERT_TRUE(f.Editor()->hasFocus());
        f.Type(Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
        f.Type(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        f.Type(Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
        // The modifiers in the table belong to this key alone. The 'P' was typed with Shift, and
        // if that state were remembered, Tab would go left instead of right. Qt reports Shift+Tab
        // as Key_Backtab.
        f.Type(c.key, c.modifiers);
        EXPECT_EQ(f.grid->GetItemText(1, 1), c.text);
        EXPECT_EQ(f.grid->GetFocusCell(), c.focus);
        EXPECT_TRUE(f.grid->hasFocus());
        // The next key goes on in the grid: it opens the next edit.
        f.Type(Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
        auto* next = dynamic_cast<CGridInPlaceEdit*>(f.grid->GetCell(c.focus.row, c.focus.col)->GetEditWnd());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->text(), QStringLiteral("o"));
        // Closes the second editor before the fixture is torn down.
        f.Type(Qt::Key_Escape);
    }
}

// A text the owner refuses is not thrown away: the editor stays on it,
// selected, until it is mended; a click elsewhere asks no second time.
TEST(GridEditor, ARefusedTextStaysInItsEditorSelected)
{
    FocusFixture f;
    // From here on the owner refuses each text it is asked about, until the answer is set back to
    // 0.
    f.owner.endAnswer = GridEditRefused;
    f.Type(Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    f.Type(Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
    f.Type(Qt::Key_Return);
    CGridInPlaceEdit* editor = f.Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("tw"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("tw"));
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(f.grid->GetFocusCell(), CellId(1, 1));
    EXPECT_EQ(f.grid->GetItemText(1, 1), QStringLiteral("xyz"));
    EXPECT_EQ(f.owner.NotesWith(GridNotifyEndLabelEdit).size(), 1u);

    QRect other;
    ASSERT_TRUE(f.grid->GetCellRect(2, 2, other));
    // A full click, press and release, on cell (2, 2). The refused text has not changed since, so
    // the focus stays on (1, 1), the same editor stays open and the count of end notices remains
    // 1.
    f.grid->OnLButtonDown(other.center(), 0);
    f.grid->OnLButtonUp(other.center());
    EXPECT_EQ(f.Editor(), editor);
    EXPECT_EQ(f.grid->GetFocusCell(), CellId(1, 1));
    EXPECT_EQ(f.owner.NotesWith(GridNotifyEndLabelEdit).size(), 1u) << "the same text is refused once";

    f.owner.endAnswer = 0;
    // As "tw" is still selected, the "2" replaces it rather than making "tw2". The text is now a
    // new one, so Enter asks the owner again and this time it is stored.
    f.Type(Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    f.Type(Qt::Key_Return);
    EXPECT_EQ(f.grid->GetItemText(1, 1), QStringLiteral("2"));
    EXPECT_EQ(f.grid->GetFocusCell(), CellId(2, 1));
    EXPECT_TRUE(f.grid->hasFocus());
}

// Escape and Enter that the grid does not use belong to the dialog that
// holds it: Escape cancels the dialog, unless an editor is open, whose
// edit it cancels first.
TEST(GridEditor, EscapeInADialogsGridCancelsTheEditFirstThenTheDialog)
{
    FocusFixture f;
    f.Type(Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    ASSERT_NE(f.Editor(), nullptr);
    // This Escape goes to the editor, which has the focus, and must not travel on to the dialog.
    // Once the edit is gone the grid has the keyboard, so the second one finds nothing to cancel
    // there and rejects the dialog.
    f.Type(Qt::Key_Escape);
    EXPECT_TRUE(f.dialog.isVisible());
    EXPECT_EQ(f.grid->GetItemText(1, 1), QStringLiteral("xyz"));
    f.Type(Qt::Key_Escape);
    EXPECT_FALSE(f.dialog.isVisible());
    EXPECT_EQ(f.dialog.result(), QDialog::Rejected);
}

namespace {

// Alt with a letter while a cell is edited: the window's shortcut for it
// (a menu's letter) does not fire, nothing is typed and the edit goes on;
// Alt with a key that is no character keeps its meaning.
TEST(GridEditor, AltWithALetterIsSwallowedWhileEditing)
{
    struct Case
    {
        const char* name;
        // Prepares cell (1, 1) for the kind of editor under test; it must run before
        // BeginCellEdit, since the cell's type and format decide which editor opens.
        std::function<void(CGridCtrl&)> cell;
    } cases[] = {
        {"single-line edit", [](CGridCtrl&) {}},
        {"multi-line edit",
         [](CGridCtrl& grid) {
             ASSERT_TRUE(grid.SetCellType(1, 1, &CGridCellIndented::kRuntimeClass));
             grid.GetCell(1, 1)->SetFormat(DT_WORDBREAK);
         }},
        {"combo box with an edit",
         [](CGridCtrl& grid) {
             ASSERT_TRUE(grid.SetCellType(1, 1, &CGridCellCombo::kRuntimeClass));
             static_cast<CGridCellCombo*>(grid.GetCell(1, 1))->SetOptions({QStringLiteral("xyz")});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusFixture f;
        c.cell(*f.grid);
        f.grid->SetRowHeight(1, 24);
        int menuLetters = 0, altF4 = 0;
        QShortcut letter(QKeySequence(Qt::ALT | Qt::Key_F), &f.dialog);
        QObject::connect(&letter, &QShortcut::activated, [&] { ++menuLetters; });
        // The counterpart to Alt+F: this shortcut has to fire once. It shows that shortcuts do
        // work in this setup, so that a count of 0 for the letter means it was swallowed.
        QShortcut close(QKeySequence(Qt::ALT | Qt::Key_F4), &f.dialog);
        QObject::connect(&close, &QShortcut::activated, [&] { ++altF4; });
        // VK_RETURN opens the edit with the old text kept, which is why the cell still reads "xyz"
        // after the final Enter; an 'f' that slipped in would show there.
        f.grid->BeginCellEdit(1, 1, QPoint(-1, -1), VK_RETURN);
        ASSERT_TRUE(f.grid->GetCell(1, 1)->IsEditing());
        // The three editors are of different classes and the combo's may have the focus in an
        // inner widget, so the focus widget is taken as it is instead of asking the cell.
        const QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, f.grid);
        f.Type(Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
        EXPECT_EQ(menuLetters, 0);
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_TRUE(f.grid->GetCell(1, 1)->IsEditing());
        f.Type(Qt::Key_F4, Qt::AltModifier);
        EXPECT_EQ(altF4, 1);
        f.Type(Qt::Key_Return);
        EXPECT_EQ(f.grid->GetItemText(1, 1), QStringLiteral("xyz"));
    }
}

} // namespace
