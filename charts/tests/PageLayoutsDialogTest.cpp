/*
 * Checks the dialog that manages a document's page layouts, the editor for one layout, loading a
 * layout from a file, and the step from a chart cell's alignment to the placement on the page. The
 * dialog tests call its handlers directly, then look at the layout list, the document's modified
 * flag and the messages recorded by the fixture. The steps of the first test build on each other,
 * so their order matters.
 */
#include "charts/print/PageLayoutsDialog.h"
#include "charts/print/ChartPrinting.h"
#include "charts/tests/PrintTestSupport.h"
#include "samples/SampleCharts.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Compares the whole text, so an entry with a shortcut marker such as "&Delete" would not match
// "Delete". Gives null when there is no such entry.
QAction* MenuAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

TEST_F(PrintTest, PageLayoutsDialogAddsCopiesRenamesAndDeletes)
{
    // Cleared first, so that the flag checked further down can only come from the dialog's own
    // changes.
    chart->SetModifiedFlag(false);
    CPrintStylesDlg dialog(*chart, Layouts());
    // The only layout can't be deleted, so both the button and the menu entry start disabled.
    ASSERT_EQ(dialog.List()->count(), 1);
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    EXPECT_FALSE(MenuAction(dialog.ContextMenu(), QStringLiteral("Delete"))->isEnabled());

    // OnNew selects the layout it adds, and OnCopy works on the selection, hence "Copy of Page
    // Layout" rather than a copy of "Default".
    dialog.OnNew();
    dialog.OnCopy();
    EXPECT_EQ(Layouts().GetNames(), (QStringList{"Default", "Page Layout", "Copy of Page Layout"}));
    EXPECT_EQ(dialog.Selected()->GetName(), QStringLiteral("Copy of Page Layout"));
    EXPECT_TRUE(dialog.DeleteButton()->isEnabled());
    EXPECT_TRUE(MenuAction(dialog.ContextMenu(), QStringLiteral("Delete"))->isEnabled());
    EXPECT_TRUE(chart->IsModified());

    // A used name is refused with the program's message and the label keeps its text.
    QListWidgetItem* item = dialog.List()->currentItem();
    // Setting the item's text sends the list's change signal, as an edit in place does. Putting
    // the old text back changes the item again, and the single message shows that this isn't taken
    // for another rename.
    item->setText(QStringLiteral("Default"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Page Layout names must be unique"));
    EXPECT_EQ(item->text(), QStringLiteral("Copy of Page Layout"));
    EXPECT_EQ(dialog.Selected()->GetName(), QStringLiteral("Copy of Page Layout"));

    // A rename reaches the views that print with the layout.
    chart->GetViewList().GetCurrentView()->SetPageLayoutName(QStringLiteral("Copy of Page Layout"));
    item->setText(QStringLiteral("Wall"));
    EXPECT_EQ(Layouts().GetAt(2)->GetName(), QStringLiteral("Wall"));
    EXPECT_EQ(chart->GetViewList().GetCurrentView()->GetPageLayoutName(), QStringLiteral("Wall"));

    // A description typed and left by choosing another layout stays with the first.
    dialog.Select(QStringLiteral("Default"));
    dialog.Description()->setText(QStringLiteral("Plain pages"));
    // QLineEdit sends textEdited only for typing, not for setText, so the signal is sent by hand.
    Q_EMIT dialog.Description()->textEdited(QStringLiteral("Plain pages"));
    dialog.Select(QStringLiteral("Wall"));
    EXPECT_EQ(Layouts().GetAt(0)->GetDescription(), QStringLiteral("Plain pages"));
    EXPECT_TRUE(Layouts().GetAt(0)->IsModified());
    EXPECT_TRUE(dialog.Description()->text().isEmpty());

    // Delete asks first (No is the default); Yes removes it and selects the next one.
    ui.answers = {ID::NO, ID::YES};
    dialog.OnDelete();
    EXPECT_EQ(Layouts().GetCount(), 3);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Are you sure you want to delete Page Layout 'Wall' ?"));
    EXPECT_NE(ui.messages.back().type & MB::DEFBUTTON2, 0u);
    dialog.OnDelete();
    EXPECT_EQ(Layouts().GetNames(), (QStringList{"Default", "Page Layout"}));
    // "Wall" was the last row, so the selection falls to the row before it.
    EXPECT_EQ(dialog.Selected()->GetName(), QStringLiteral("Page Layout"));
}

TEST_F(PrintTest, EditingALayoutStoresItsSwitches)
{
    // Stands in for the modal editor, which would wait for a user. Returning true accepts the
    // changes.
    SetPageLayoutEditor([](CPrintStyle& layout) {
        layout.SetBorderEveryPage(true);
        layout.SetSheetNumbers(true);
        return true;
    });
    CPrintStylesDlg dialog(*chart, Layouts());
    dialog.OnEdit();
    // The editor hook is not part of the fixture, so it is cleared here to keep it from reaching
    // later tests.
    SetPageLayoutEditor(nullptr);
    EXPECT_TRUE(Layouts().GetAt(0)->GetBorderEveryPage());
    EXPECT_TRUE(Layouts().GetAt(0)->GetSheetNumbers());
    EXPECT_TRUE(chart->IsModified());

    CPageLayoutDlg edit(*Layouts().GetAt(0));
    EXPECT_TRUE(edit.EveryPage()->isChecked());
    edit.SheetNumbers()->setChecked(false);
    edit.ApplyBorder({.preset = 2, .width = 2, .shadow = 4});
    // Store writes the controls into whichever layout it is given. Using a copy leaves the
    // document's own layout as it was.
    CPrintStyle stored = *Layouts().GetAt(0);
    edit.Store(stored);
    EXPECT_FALSE(stored.GetSheetNumbers());
    EXPECT_EQ(GetBorderPreset(stored.Border()).preset, 2);
    // Width 2 is stored as 40 and shadow 4 as 60, so the two don't share one conversion factor.
    EXPECT_EQ(stored.Border().Value(CBorderStyle::Width), 40);
    EXPECT_EQ(stored.Border().Value(CBorderStyle::ShadowDepth), 60);
}

TEST_F(PrintTest, AddingAPageLayoutFileMergesItUnderItsTitle)
{
    MakeTitleBlock(false);
    QFile file(Path(QStringLiteral("Title Block.vop")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CPrintStyleList::FileBytes(*Layouts().GetAt(0)));
    // Closing writes out the buffered bytes before LoadFile opens the same file.
    file.close();
    ASSERT_TRUE(Layouts().LoadFile(file.fileName()));
    EXPECT_EQ(Layouts().GetNames(), (QStringList{"Default", "Title Block"}));
}

// A chart cell stores its alignment as 0 left, 1 centre, 2 right; the page
// places the chart by the codes 1 left, 2 right, anything else centred.
struct AlignmentCase
{
    const char* name;
    int horizontal, vertical;
    int hPlacement, vPlacement;
};

// The number 1 means centre in the cell but left or top on the page, so values can't be passed
// through unchanged. LeftBottom uses a different value for each direction and would show the two
// being swapped.
const AlignmentCase kAlignmentCases[] = {
    {"LeftTop", 0, 0, 1, 1},
    {"Centred", 1, 1, 0, 0},
    {"RightBottom", 2, 2, 2, 2},
    {"LeftBottom", 0, 2, 1, 2},
};

// PrintTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ChartCellAlignment : public PrintTest, public testing::WithParamInterface<AlignmentCase>
{
};

TEST_P(ChartCellAlignment, BecomesThePagePlacement)
{
    const AlignmentCase& c = GetParam();
    BuildSampleProject(chart->GetProject());
    CProjectVOKView& chartView = OpenView();
    CCellStyle& cell = *Layouts().GetAt(0)->Grid().GetCell(Layouts().GetAt(0)->ChartCell());
    cell.SetValue(CCellStyle::HAlign, c.horizontal);
    cell.SetValue(CCellStyle::VAlign, c.vertical);
    CBorderPageInfo& setup = PageSetupOf(chartView);
    const std::unique_ptr<QPrinter> printer = DefaultLayoutPrinter(setup.Settings());
    SPrintInfo info;
    // The alignment is set before this call and the placement read after it, since paginating is
    // the last step that can carry one over to the other.
    setup.GetStatusText(SPageDevice::Of(*printer), info);
    EXPECT_EQ(setup.GetHPlacement(), c.hPlacement);
    EXPECT_EQ(setup.GetVPlacement(), c.vPlacement);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartCellAlignment, testing::ValuesIn(kAlignmentCases),
                         [](const testing::TestParamInfo<AlignmentCase>& info) { return info.param.name; });

} // namespace
