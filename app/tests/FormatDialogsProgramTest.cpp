// The view styles' format dialogs in the program: each command of the
// Format menu opens its real dialog on the sample chart, and OK changes the
// chart as one step that Edit Undo takes back and Edit Redo makes again.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ProgramDocument.h"
#include "app/ViewBar.h"
#include "app/tests/AppFixture.h"
#include "app/tests/CommandDialogAnswers.h"
#include "app/tests/NetworkViewSupport.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/sheet/ProjectTaskSheetView.h"
#include "charts/tree/ProjectVOKView.h"
#include "dialogs/boxlayout/BoxLayoutDialog.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/ImagePicker.h"
#include "dialogs/controls/LinePicker.h"
#include "dialogs/controls/MixedValues.h"
#include "dialogs/format/BorderDialogs.h"
#include "dialogs/format/LineDialogs.h"
#include "dialogs/format/StyleTableDialogs.h"
#include "dialogs/print/PageLayoutEditors.h"
#include "dialogs/print/PageLayoutsDialog.h"
#include "document/DocumentApp.h"
#include "lumtree/LumTreeChart.h"
#include "model/fields/FieldIds.h"
#include "platform/UiServices.h"
#include "platform/gui/MDIChildWnd.h"
#include "styles/NetworkViewStyle.h"
#include "styles/TaskSheetViewStyle.h"
#include "styles/VOKViewStyle.h"
#include "styles/ViewList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QListWidget>

#include <functional>

namespace {

// Executes format commands on the sample chart while scripted answers stand in for the user, and
// compares the chart's styles before and after. A test registers with Answer what happens in one
// class of dialog and then executes the command, in that order, because the dialog runs and
// finishes inside ExecuteCommand. ExpectUndoable reads one value through a function before the
// command, after it, after Undo and after Redo. Messages go to a recorder, so a command that
// complains shows up as a non-empty list. The page layout test calls its editor directly instead
// of a command.
class FormatDialogsProgramTest : public ChartApp, protected CommandDialogAnswers
{
protected:
    void SetUp() override { StartOnSample(); }
    // Null when the active view is of another kind, so the tests assert the result before they use
    // it.
    CProjectVOKView* TreeView() const { return dynamic_cast<CProjectVOKView*>(ActiveView()); }
    CProjectNetworkView* ShowNetwork() { return ShowNetworkOfSample(*GetMainFrame(), *chart); }
    // The command changes what `state` reads; Undo brings the old back and Redo the new.
    template <class State> void ExpectUndoable(int command, const QString& undo, std::function<State()> state)
    {
        // Held by value, since state() reads the live chart anew at each call and this copy is the
        // record of the old value.
        const State before = state();
        GetMainFrame()->ExecuteCommand(command);
        // The messages pile up over a whole test, so a second call in the same test also fails on
        // a message left by the first.
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        const State after = state();
        // If nothing changed, the Undo and Redo comparisons below would hold trivially. An answer
        // therefore has to pick a value that differs from the sample's.
        EXPECT_FALSE(after == before);
        EXPECT_EQ(chart->GetUndoDescription(), undo);
        GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
        EXPECT_TRUE(state() == before);
        GetMainFrame()->ExecuteCommand(Cmd::EditRedo);
        // The chart is left in its changed state, which is what the next command or check in the
        // test starts from.
        EXPECT_TRUE(state() == after);
    }

    CRecordingUiServices ui;
};

TEST_F(FormatDialogsProgramTest, TaskBoxesDialogChangesTheChartUndoably)
{
    CProjectVOKView* view = TreeView();
    ASSERT_NE(view, nullptr);
    // A copy, so that it still shows the old boxes once the command has changed the view's style.
    const CGridStyle before = view->CurrentStyle().Grid(1);
    Answer<CBoxesDlg>([](CBoxesDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Task Boxes"));
        dialog.SelectRange(0, 0);
        // The click flips whatever the sample has. The check afterwards therefore compares bold
        // before and after instead of expecting it to be on.
        dialog.BoldCheck()->click();
        dialog.accept();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatTaskBoxes);
    // count runs on through the test: 1 here, 2 after the cancelled dialog further down.
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(ui.messages.empty());
    const CGridStyle after = view->CurrentStyle().Grid(1);
    EXPECT_FALSE(after.IsEqual(before));
    // IsEqual says that something in the grid differs; this pins the change to cell 0, the one
    // that was selected.
    EXPECT_NE(after.GetCell(0)->Font().IsBold(), before.GetCell(0)->Font().IsBold());
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Format Task Boxes"));

    GetMainFrame()->ExecuteCommand(Cmd::EditUndo);
    EXPECT_TRUE(view->CurrentStyle().Grid(1).IsEqual(before));
    GetMainFrame()->ExecuteCommand(Cmd::EditRedo);
    EXPECT_TRUE(view->CurrentStyle().Grid(1).IsEqual(after));

    // Cancel changes nothing and leaves no step.
    Answer<CBoxesDlg>([](CBoxesDlg& dialog) {
        // Something is edited before the reject, so the test covers a dialog with a pending change
        // and not merely an untouched one.
        dialog.BoldCheck()->click();
        dialog.reject();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatSummaryBoxes);
    EXPECT_EQ(count, 2);
    // Redo put the task boxes step back on top. A step left by the cancelled summary boxes command
    // would replace this description.
    EXPECT_EQ(chart->GetUndoDescription(), QStringLiteral("Undo Format Task Boxes"));
}

TEST_F(FormatDialogsProgramTest, BordersAndLinesOfTheTreeChart)
{
    CProjectVOKView* view = TreeView();
    ASSERT_NE(view, nullptr);
    Answer<CBordersDlg>([](CBordersDlg& dialog) {
        dialog.SelectRows({0});
        // Hands the picker the choice as its popup would on closing, so no popup has to open.
        dialog.Values().Fill()->OnPopupEnd(PickerEnd::Select, 0x00FFFF, 0);
        dialog.accept();
    });
    ExpectUndoable<int>(Cmd::FormatBorders, QStringLiteral("Undo Format Borders"), [view] {
        return view->CurrentStyle().Borders().Get(0).Value(CBorderStyle::BkColor);
    });
    Answer<CLinesDialog>([](CLinesDialog& dialog) {
        dialog.LineColour()->OnPopupEnd(PickerEnd::Select, 0x0000FF, 0);
        dialog.accept();
    });
    // The answer picks no particular line in the dialog, and the colour is expected on the
    // connector's Common line.
    ExpectUndoable<int>(Cmd::FormatLines, QStringLiteral("Undo Format Lines"), [view] {
        return view->CurrentStyle().Connector().GetLine(CConnectorStyle::Common).Value(CLineStyle::Color);
    });
    // Two commands, two dialogs: Undo and Redo work from the stored step and do not ask the user
    // again.
    EXPECT_EQ(count, 2);
}

TEST_F(FormatDialogsProgramTest, CustomBoxSettingsOfTheCurrentBox)
{
    CProjectVOKView* view = TreeView();
    ASSERT_NE(view, nullptr);
    const LumTreeHandle box = view->ItemOfTask(2);
    // Zero stands for a task without a box. The command works on the current box, so there has to
    // be one to make current.
    ASSERT_NE(box, 0u);
    view->Chart().SetCurrent(box);
    Answer<CCustomBoxDlg>([](CCustomBoxDlg& dialog) {
        // The enum's value is used as the index, so the combo must list its widths in the order of
        // BorderWidth.
        dialog.Values().Width()->setCurrentIndex(static_cast<int>(BorderWidth::Thick));
        dialog.accept();
    });
    // Reads the border from the item in the tree and not from the view's style, because the
    // setting belongs to this one box. The same handle is read after Undo and Redo, so it has to
    // stay valid through both.
    ExpectUndoable<int>(Cmd::CustomBoxSettings, QStringLiteral("Undo Custom Box Settings"), [view, box] {
        CBorderStyle border;
        border.ReadFromItem(box, view->Chart());
        return border.Value(CBorderStyle::Width);
    });
}

TEST_F(FormatDialogsProgramTest, TextStylesOfTheTaskSheet)
{
    // The sheet must be the active view first: the cast below and the style that the test reads
    // both depend on it.
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    auto* sheet = dynamic_cast<CProjectTaskSheetView*>(ActiveView());
    ASSERT_NE(sheet, nullptr);
    Answer<CTextStylesDlg>([](CTextStylesDlg& dialog) {
        dialog.SelectRows({1});
        dialog.BoldCheck()->click();
        dialog.accept();
    });
    ExpectUndoable<int>(Cmd::FormatTextStyles, QStringLiteral("Undo Format Text Styles"),
                        [sheet] { return sheet->CurrentStyle().GetTextStyle(1).Font().GetStyle(); });
}

TEST_F(FormatDialogsProgramTest, FieldsAndDependencyLinesOfTheNetworkChart)
{
    CProjectNetworkView* network = ShowNetwork();
    ASSERT_NE(network, nullptr);
    Answer<CBoxesDlg>([](CBoxesDlg& dialog) {
        // The same dialog class serves Format Task Boxes, so the title tells the two uses apart.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Format Fields"));
        dialog.CommandButton(CBoxLayoutDlg::InsertBelow)->click();
        dialog.accept();
    });
    ExpectUndoable<int>(Cmd::FormatFields, QStringLiteral("Undo Format Fields"),
                        [network] { return network->CurrentStyle().Grid(1).GetRows(); });
    Answer<CDependencyLinesDlg>([](CDependencyLinesDlg& dialog) {
        dialog.RoutingButton(CDependencyLinesDlg::DiagonalLines)->click();
        dialog.ArrowPicker()->OnPopupEnd(PickerEnd::Select, 7, 0);
        dialog.accept();
    });
    // On the tree chart this command opened CLinesDialog; the active view decides which dialog
    // comes.
    ExpectUndoable<int>(Cmd::FormatLines, QStringLiteral("Undo Format Lines"), [network] {
        const CLineStyle& line = network->CurrentStyle().Dependencies().GetLine(CDependencyStyle::Critical);
        // Packs style and size into one int so that a single comparison covers both: style 2 with
        // size 180 would read as 2180. Pairs stay distinct while the size is below 1000.
        return line.Arrow(CLineStyle::To).Value(CArrowStyle::Style) * 1000 +
               line.Arrow(CLineStyle::To).Value(CArrowStyle::Size);
    });
    // ExpectUndoable ended with Redo, so this reads the style with the new arrow in place.
    EXPECT_EQ(network->CurrentStyle()
                  .Dependencies()
                  .GetLine(CDependencyStyle::Critical)
                  .Arrow(CLineStyle::To)
                  .Value(CArrowStyle::Size),
              180);
}

TEST_F(FormatDialogsProgramTest, ThePageLayoutsBlockCellsOpenTheBoxLayoutOfProjectFields)
{
    CGridStyle grid;
    grid.Reset(GridContent::PageChart);
    Answer<CBoxLayoutDlg>([](CBoxLayoutDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Page Layout"));
        // findData gives -1 for an entry that is not in the list, so a project field must be
        // offered and a task field must not.
        EXPECT_GE(dialog.FieldCombo()->findData(FieldId::ProjectTitle), 0);
        EXPECT_LT(dialog.FieldCombo()->findData(FieldId::Duration), 0);
        dialog.CommandButton(CBoxLayoutDlg::InsertAbove)->click();
        dialog.accept();
    });
    EXPECT_TRUE(EditBlockCells(grid, nullptr));
    // One row after Reset and the one inserted above it; the editor writes its result back into
    // the grid it was given.
    EXPECT_EQ(grid.GetRows(), 2);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FormatDialogsProgramTest, ScreenshotsOfTheBordersTextStylesAndLinesDialogs)
{
    // Each dialog as its command opens it on the sample chart; the picture
    // is kept beside the tests to look at.
    const auto shoot = [](QDialog& dialog, const QString& file) {
        dialog.resize(dialog.sizeHint());
        // Rendering with grab also brings pending layouts up to date, so the position checks come
        // after the picture is taken.
        const QImage shot = dialog.grab().toImage();
        shot.save(file);
        return shot;
    };
    Answer<CBordersDlg>([&shoot](CBordersDlg& dialog) {
        const QImage shot = shoot(dialog, QStringLiteral("tessival-borders-dialog.png"));
        EXPECT_FALSE(shot.isNull());
        // The style list stands left of the border values, the list shows the chart's names.
        EXPECT_LT(dialog.List()->mapTo(&dialog, QPoint()).x(),
                  dialog.ValuesPanel()->mapTo(&dialog, QPoint()).x());
        EXPECT_EQ(dialog.List()->count(), 7);
        EXPECT_TRUE(dialog.List()->item(0)->isSelected());
        // Each dialog in this test is rejected, so the next one still opens on an unchanged chart.
        dialog.reject();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatBorders);
    Answer<CLinesDialog>([&shoot](CLinesDialog& dialog) {
        shoot(dialog, QStringLiteral("tessival-lines-dialog.png"));
        // Exiting arrow, line, entering arrow, top to bottom.
        const int exiting = dialog.ArrowShape(CLinesDialog::Exiting)->mapTo(&dialog, QPoint()).y();
        // mapTo gives positions in the dialog's coordinates, which makes controls with different
        // parents comparable.
        const int line = dialog.LinePicker()->mapTo(&dialog, QPoint()).y();
        const int entering = dialog.ArrowShape(CLinesDialog::Entering)->mapTo(&dialog, QPoint()).y();
        EXPECT_LT(exiting, line);
        EXPECT_LT(line, entering);
        dialog.reject();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatLines);
    GetMainFrame()->ExecuteCommand(Cmd::TaskSheetView);
    Answer<CTextStylesDlg>([&shoot](CTextStylesDlg& dialog) {
        shoot(dialog, QStringLiteral("tessival-text-styles-dialog.png"));
        EXPECT_LT(dialog.List()->mapTo(&dialog, QPoint()).x(),
                  dialog.FontCombo()->mapTo(&dialog, QPoint()).x());
        EXPECT_FALSE(dialog.FontCombo()->FontName().isEmpty());
        dialog.reject();
    });
    GetMainFrame()->ExecuteCommand(Cmd::FormatTextStyles);
    // The checks above sit inside the answers and would be skipped silently if a dialog did not
    // open; the count catches that.
    EXPECT_EQ(count, 3);
}

} // namespace
