/*
 * Covers page layouts from the list that manages them to the page they print on. The list dialog
 * changes the shared layouts directly, while the dialog for one layout edits a working copy that
 * reaches a CPrintStyle through Store(). The editors it opens are replaced by answer objects that
 * are in force only while they live, which is why many steps sit in their own braces. The
 * placement tests set the chart cell's alignment, call GetStatusText and then read the placement.
 * The printer's orientation is checked apart from the dialogs.
 */
#include "dialogs/print/PageLayoutsDialog.h"
#include "charts/network/ProjectNetworkView.h"
#include "charts/print/ChartPrinting.h"
#include "charts/print/PrintPageModes.h"
#include "charts/tests/PrintTestSupport.h"
#include "dialogs/print/BorderChooser.h"
#include "dialogs/tests/PageLayoutAnswers.h"
#include "platform/SettingScope.h"
#include "platform/StringTable.h"
#include "platform/gui/PrintDevice.h"
#include "samples/SampleCharts.h"
#include "styles/NetworkViewStyle.h"
#include "styles/ViewList.h"
#include "styles/ViewStyle.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The text must match in full, including any & that marks a shortcut key. Null means there is no
// such entry.
QAction* MenuAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

TEST_F(PrintTest, PageLayoutsDialogAddsCopiesRenamesAndDeletes)
{
    // Cleared so that the modified state seen after New and Copy can only come from them.
    chart->SetModifiedFlag(false);
    CPrintStylesDlg dialog(*chart, Layouts());
    ASSERT_EQ(dialog.List()->count(), 1);
    // With a single layout left there is nothing to fall back on, so both ways to delete are off
    // until a second one exists.
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    EXPECT_FALSE(MenuAction(dialog.ContextMenu(), QStringLiteral("Delete"))->isEnabled());

    // New selects the layout it adds and Copy works on the selection. The other way round, the
    // copy would have been made from "Default".
    dialog.OnNew();
    dialog.OnCopy();
    EXPECT_EQ(Layouts().GetNames(), (QStringList{"Default", "Page Layout", "Copy of Page Layout"}));
    EXPECT_EQ(dialog.Selected()->GetName(), QStringLiteral("Copy of Page Layout"));
    EXPECT_TRUE(dialog.DeleteButton()->isEnabled());
    EXPECT_TRUE(MenuAction(dialog.ContextMenu(), QStringLiteral("Delete"))->isEnabled());
    EXPECT_TRUE(chart->IsModified());

    // A used name is refused with the program's message and the label keeps its text.
    QListWidgetItem* item = dialog.List()->currentItem();
    // Setting the item's text stands for editing the label in place. The dialog puts the old text
    // back through the same item, and the single message shows that this is not taken for another
    // rename.
    item->setText(QStringLiteral("Default"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Page Layout names must be unique"));
    EXPECT_EQ(item->text(), QStringLiteral("Copy of Page Layout"));
    EXPECT_EQ(dialog.Selected()->GetName(), QStringLiteral("Copy of Page Layout"));

    // A rename reaches the views that print with the layout.
    chart->GetViewList().GetCurrentView()->SetPageLayoutName(QStringLiteral("Copy of Page Layout"));
    // The view refers to its layout by name, so a rename that stopped at the list would leave the
    // view pointing at a name that no longer exists.
    item->setText(QStringLiteral("Wall"));
    EXPECT_EQ(Layouts().GetAt(2)->GetName(), QStringLiteral("Wall"));
    EXPECT_EQ(chart->GetViewList().GetCurrentView()->GetPageLayoutName(), QStringLiteral("Wall"));

    // A description typed and left by choosing another layout stays with the first.
    dialog.Select(QStringLiteral("Default"));
    dialog.Description()->setText(QStringLiteral("Plain pages"));
    // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal is
    // sent by hand.
    Q_EMIT dialog.Description()->textEdited(QStringLiteral("Plain pages"));
    dialog.Select(QStringLiteral("Wall"));
    EXPECT_EQ(Layouts().GetAt(0)->GetDescription(), QStringLiteral("Plain pages"));
    EXPECT_TRUE(Layouts().GetAt(0)->IsModified());
    EXPECT_TRUE(dialog.Description()->text().isEmpty());

    // Delete asks first (No is the default); Yes removes it and selects the next one.
    ui.answers = {ID::NO, ID::YES};
    // The answers are used up in order: this first call gets No and leaves three layouts, the
    // second gets Yes.
    dialog.OnDelete();
    EXPECT_EQ(Layouts().GetCount(), 3);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Are you sure you want to delete Page Layout 'Wall' ?"));
    EXPECT_NE(ui.messages.back().type & MB::DEFBUTTON2, 0u);
    dialog.OnDelete();
    EXPECT_EQ(Layouts().GetNames(), (QStringList{"Default", "Page Layout"}));
    // "Wall" was the last entry, at index 2, so the selection moves to the one that is now last,
    // at index 1.
    EXPECT_EQ(dialog.Selected()->GetName(), QStringLiteral("Page Layout"));
}

TEST_F(PrintTest, EditingALayoutStoresItsSwitches)
{
    CPrintStylesDlg dialog(*chart, Layouts());
    {
        // The answer object must be alive when OnEdit() asks for an editor. Returning true
        // confirms the changes, and the layout in the list takes them.
        const CPageLayoutAnswer switches([](CPrintStyle& layout) {
            layout.SetBorderEveryPage(true);
            layout.SetSheetNumbers(true);
            return true;
        });
        dialog.OnEdit();
    }
    EXPECT_TRUE(Layouts().GetAt(0)->GetBorderEveryPage());
    EXPECT_TRUE(Layouts().GetAt(0)->GetSheetNumbers());
    EXPECT_TRUE(chart->IsModified());

    CPageLayoutDlg edit(*Layouts().GetAt(0));
    EXPECT_TRUE(edit.EveryPage()->isChecked());
    edit.SheetNumbers()->setChecked(false);
    edit.ApplyBorder({.preset = BorderOutline::Rounded,
                      .width = BorderWidth::Thick,
                      .shadow = BorderShadowOf(LtShadowDirection::TopRight, BorderShadowDepth::Medium)});
    // A copy receives the result, so the layout in the list keeps its own switches and border.
    // Thick comes out as width 40 and a medium shadow as depth 60.
    CPrintStyle stored = *Layouts().GetAt(0);
    edit.Store(stored);
    EXPECT_FALSE(stored.GetSheetNumbers());
    EXPECT_EQ(GetBorderPreset(stored.Border()).preset, BorderOutline::Rounded);
    EXPECT_EQ(stored.Border().Value(CBorderStyle::Width), 40);
    EXPECT_EQ(stored.Border().Value(CBorderStyle::ShadowDepth), 60);
}

TEST_F(PrintTest, TheBorderChooserOffersColoursAndTheDialogShowsThem)
{
    MakeTitleBlock(false);
    CPageLayoutDlg edit(*Layouts().GetAt(0), nullptr, chart.get());
    CBorderChooser chooser(GetBorderPreset(edit.Working().Border()));
    // The standard colours, "None" for the box's fill, and a colour of one's own.
    EXPECT_GE(chooser.ColourBox(CBorderChooser::Line)->findText(QStringLiteral("Dark Blue")), 0);
    EXPECT_GE(chooser.ColourBox(CBorderChooser::Fill)->findText(QStringLiteral("None")), 0);
    // findText gives -1 for a missing entry, so below zero means that a line, unlike a fill,
    // cannot be set to "None".
    EXPECT_LT(chooser.ColourBox(CBorderChooser::Line)->findText(QStringLiteral("None")), 0);
    EXPECT_EQ(chooser.ColourBox(CBorderChooser::Line)
                  ->itemText(chooser.ColourBox(CBorderChooser::Line)->count() - 1),
              QStringLiteral("Custom..."));
    CBorderChooser::SelectColour(*chooser.ColourBox(CBorderChooser::Line), 0x800000); // dark blue
    // Colours hold blue in the high byte and red in the low one: 0x12 is 18 blue, 0x34 is 52 green
    // and 0x56 is 86 red, which reads RGB(86, 52, 18). It is not a listed colour, so the box shows
    // its numbers.
    CBorderChooser::SelectColour(*chooser.ColourBox(CBorderChooser::Fill), 0x123456);
    EXPECT_EQ(chooser.ColourBox(CBorderChooser::Fill)->currentText(), QStringLiteral("RGB(86, 52, 18)"));
    edit.ApplyBorder(chooser.Choice());
    CPrintStyle stored = *Layouts().GetAt(0);
    edit.Store(stored);
    const SBorderPreset back = GetBorderPreset(stored.Border());
    EXPECT_EQ(back.color, 0x800000u);
    EXPECT_EQ(back.fill, 0x123456u);
    EXPECT_EQ(back.width, GetBorderPreset(Layouts().GetAt(0)->Border()).width); // left as it was
    // The shown block takes the border at once.
    LumTreeBoxFormat shown;
    shown.mask = LTBF::ALL;
    ASSERT_TRUE(edit.Block().GetItemFormat(edit.BlockItem(), shown));
    EXPECT_EQ(shown.color, 0x800000u);
    EXPECT_EQ(shown.fill, 0x123456u);

    // A fill of none reads back as none; colours the edges do not share stay as they are.
    CBorderChooser::SelectColour(*chooser.ColourBox(CBorderChooser::Fill), kBorderNoFill);
    EXPECT_EQ(chooser.Choice().fill, kBorderNoFill);
    CBorderStyle mixed = stored.Border();
    SetBorderPreset(mixed, {.preset = SidesOutline(LtEdgeShape::Rectangle, BorderSides::Left)});
    // One edge that differs is enough to leave the border without a common colour. The chooser
    // then answers kBorderColourKept instead of a colour, so that edges of different colours are
    // not painted alike by accident.
    mixed.Edge(LtSide::Left).SetValue(CBorderEdgeStyle::Color, 0x00FF00);
    CBorderChooser unsure(GetBorderPreset(mixed));
    EXPECT_EQ(unsure.ColourBox(CBorderChooser::Line)->currentText(), QStringLiteral("(as it is)"));
    EXPECT_EQ(unsure.Choice().color, kBorderColourKept);

    // What it shows: the three lists and the four colours, each labelled.
    const QImage shot = chooser.grab().toImage();
    EXPECT_EQ(chooser.findChildren<QComboBox*>().size(), 7);
    // Taller than seven boxes, so there is room for all of them one below another.
    EXPECT_GT(shot.height(), 7 * chooser.ColourBox(CBorderChooser::Line)->sizeHint().height());
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
        shot.save(QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS"))
                      .filePath(QStringLiteral("border-chooser.png")));
}

TEST_F(PrintTest, TheBlocksCellsGoThroughTheCellEditorWhichSaysWhenItIsMissing)
{
    CPageLayoutDlg edit(*Layouts().GetAt(0), nullptr, chart.get());
    ASSERT_NE(edit.BlockItem(), 0u);
    // Taken as a copy, because Working() shows the state that the click might change.
    const CGridStyle before = edit.Working().Grid();
    // Without the editor: a plain message, nothing changes.
    edit.CellsButton()->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), LoadResourceString(StringId::BlockCellsNotAvailable));
    EXPECT_TRUE(edit.Working().Grid().IsEqual(before));
    // With an editor: its grid becomes the layout's and the block shows it.
    {
        const CBlockCellsAnswer titleOverChart([](CGridStyle& grid) {
            // Two rows and one column: cell 0 is the top row with the title, cell 1 the chart
            // below it. That is why ChartCell() is 1 after storing.
            grid.SetSize(2, 1);
            grid.GetCell(0)->SetValue(CCellStyle::Field, FieldId::ProjectTitle);
            grid.GetCell(1)->SetValue(CCellStyle::Field, FieldId::Chart);
            return true;
        });
        edit.CellsButton()->click();
    }
    EXPECT_EQ(edit.Working().Grid().GetRows(), 2);
    LumTreeRect title, chartCell;
    EXPECT_TRUE(edit.Block().GetItemBox(edit.BlockItem(), 0, 0, title));
    EXPECT_TRUE(edit.Block().GetItemBox(edit.BlockItem(), 1, 0, chartCell));
    // The two cells may share their border line, so an overlap of one pixel is allowed.
    EXPECT_LE(title.bottom, chartCell.top + 1);
    CPrintStyle stored = *Layouts().GetAt(0);
    edit.Store(stored);
    EXPECT_EQ(stored.Grid().GetRows(), 2);
    EXPECT_EQ(stored.ChartCell(), 1);

    // What the dialog shows: the block above the switches, its chart cell
    // shaded under the title's text.
    edit.resize(520, 360);
    edit.show();
    const QImage shot = edit.grab().toImage();
    const QImage block = edit.Block().Window()->grab().toImage();
    QRect shaded, text;
    // Grows two bounding rectangles pixel by pixel. The exact grey 0xE0 marks the shaded chart
    // cell, and anything darker than 160 counts as text; 0xE0 is 224, well clear of that limit.
    for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x) {
            const QRgb pixel = block.pixel(x, y);
            if (pixel == qRgb(0xE0, 0xE0, 0xE0))
                shaded |= QRect(x, y, 1, 1);
            else if (qGray(pixel) < 160)
                text |= QRect(x, y, 1, 1);
        }
    EXPECT_GT(shaded.width(), block.width() / 2);
    EXPECT_GT(shaded.height(), block.height() / 3);
    EXPECT_FALSE(text.isEmpty());
    // This holds for every dark pixel found, so a single one within or below the shading would
    // fail it.
    EXPECT_LT(text.bottom(), shaded.top());
    EXPECT_GT(shot.height(), block.height());
    if (!qEnvironmentVariableIsEmpty("TESSIVAL_SCREENSHOTS"))
        shot.save(
            QDir(qEnvironmentVariable("TESSIVAL_SCREENSHOTS")).filePath(QStringLiteral("page-layout.png")));
}

TEST_F(PrintTest, AddingAPageLayoutFileMergesItUnderItsTitle)
{
    MakeTitleBlock(false);
    QFile file(Path(QStringLiteral("Title Block.vop")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CPrintStyleList::FileBytes(*Layouts().GetAt(0)));
    // Closing writes out what is still buffered; LoadFile opens the file by its name and might
    // otherwise find it incomplete.
    file.close();
    ASSERT_TRUE(Layouts().LoadFile(file.fileName()));
    // The bytes came from the layout listed as "Default", yet the loaded one appears as "Title
    // Block", the file's name without its extension, and the existing entry is not replaced.
    EXPECT_EQ(Layouts().GetNames(), (QStringList{"Default", "Title Block"}));
}

// The page places the chart by the codes 1 left, 2 right, anything else centred.
struct AlignmentCase
{
    const char* name;
    LtAlign horizontal, vertical;
    int hPlacement, vPlacement;
};

// The first three cases use the same alignment both ways. "LeftBottom" differs, 1 across and 2
// down, and so would show the two directions being swapped.
const AlignmentCase kAlignmentCases[] = {
    {"LeftTop", LtAlign::Start, LtAlign::Start, 1, 1},
    {"Centred", LtAlign::Centre, LtAlign::Centre, 0, 0},
    {"RightBottom", LtAlign::End, LtAlign::End, 2, 2},
    {"LeftBottom", LtAlign::Start, LtAlign::End, 1, 2},
};

class ChartCellAlignment : public PrintTest, public testing::WithParamInterface<AlignmentCase>
{
};

TEST_P(ChartCellAlignment, BecomesThePagePlacement)
{
    const AlignmentCase& c = GetParam();
    BuildSampleProject(chart->GetProject());
    CProjectVOKView& chartView = OpenView();
    // A reference into the layout in the list, so the alignment set here counts at once, with no
    // dialog or Store() between.
    CCellStyle& cell = *Layouts().GetAt(0)->Grid().GetCell(Layouts().GetAt(0)->ChartCell());
    cell.SetHAlign(c.horizontal);
    cell.SetVAlign(c.vertical);
    CBorderPageInfo& setup = PageSetupOf(chartView);
    // Printed as it stands: boxes moved off the breaks would start at the top left.
    setup.Settings().adjustPageBreaks = false;
    const std::unique_ptr<QPrinter> printer = DefaultLayoutPrinter(setup.Settings());
    SPrintInfo info;
    // The text in info is not used. The call is made because the placement read next is settled
    // along the way.
    setup.GetStatusText(SPageDevice::Of(*printer), info);
    EXPECT_EQ(setup.GetHPlacement(), c.hPlacement);
    EXPECT_EQ(setup.GetVPlacement(), c.vPlacement);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, ChartCellAlignment, testing::ValuesIn(kAlignmentCases),
                         [](const testing::TestParamInfo<AlignmentCase>& info) { return info.param.name; });

TEST_F(PrintTest, ANetworkChartWithBandsIsPlacedAtTheTopLeftWhateverTheChartCellSays)
{
    BuildSampleProject(chart->GetProject());
    SetSampleViews(chart->GetViewList());
    CCellStyle& cell = *Layouts().GetAt(0)->Grid().GetCell(Layouts().GetAt(0)->ChartCell());
    // Right and bottom give code 2, as far as possible from the 1 that bands force, so the two
    // halves of the test cannot be confused.
    cell.SetHAlign(LtAlign::End);
    cell.SetVAlign(LtAlign::End);
    cell.SetLabel(QStringLiteral("Plan"));
    CProjectNetworkView network;
    network.resize(800, 600);
    network.AttachDocument(chart.get());
    network.OnInitialUpdate();
    CBorderPageInfo& setup = PageSetupOf(network);
    // Printed as it stands: boxes moved off the breaks would start at the top left.
    setup.Settings().adjustPageBreaks = false;
    const std::unique_ptr<QPrinter> printer = DefaultLayoutPrinter(setup.Settings());
    SPrintInfo info;
    ASSERT_FALSE(network.HasBands());
    setup.GetStatusText(SPageDevice::Of(*printer), info);
    EXPECT_EQ(setup.GetHPlacement(), 2);
    EXPECT_EQ(setup.GetVPlacement(), 2);
    // With its group headings laid out the chart keeps to the top left.
    network.CurrentStyle().Timeband().SetValue(CTimebandStyle::Show, 1);
    // Show only changes the style; the bands exist once the chart has been rebuilt with it.
    network.RebuildChart();
    ASSERT_TRUE(network.HasBands());
    // The pages were already worked out without bands. They have to be dropped so that the next
    // GetStatusText starts afresh and sees them.
    setup.ResetPagination();
    setup.GetStatusText(SPageDevice::Of(*printer), info);
    EXPECT_EQ(setup.GetHPlacement(), 1);
    EXPECT_EQ(setup.GetVPlacement(), 1);
    // Fitted to one page in Page Layout mode, the banded chart shows no page
    // breaks; on pages at a scale it does.
    CPrintPageModes modes;
    const CServiceScope pageModes(SetChartPageModes, &modes);
    auto pageWidth = [&network] {
        // Starts at -1, so a 0 must have been written by the chart and means that no page breaks
        // are shown.
        int width = -1;
        network.Chart().GetItemLayout(nullptr, nullptr, &width, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
        return width;
    };
    network.SetViewMode(CViewList::Page, false);
    EXPECT_GT(pageWidth(), 0);
    setup.Settings().mode = SPageSettings::Fit;
    network.SetViewMode(CViewList::Page, true);
    EXPECT_EQ(pageWidth(), 0);
}

} // namespace

namespace {

TEST(PageSetupPrinter, TheApplicationsPrinterFollowsThePageSetupsOrientation)
{
    // Page setup sets the application's orientation; the test's setting ends with it.
    const CSettingScope orientation(SetPrinterOrientation, IsDefaultPrinterLandscape());
    SPageSettings settings;
    for (const int orient : {int(SPageSettings::Portrait), int(SPageSettings::Landscape)}) {
        settings.orient = orient;
        // Making the printer has a side effect: it passes the page setup's orientation on to the
        // application, where the next line reads it.
        const std::unique_ptr<QPrinter> printer = DefaultLayoutPrinter(settings);
        const bool landscape = orient == SPageSettings::Landscape;
        EXPECT_EQ(IsDefaultPrinterLandscape(), landscape);
        EXPECT_EQ(printer->pageLayout().orientation() == QPageLayout::Landscape, landscape);
        // A device made afterwards, outside page setup, starts the same way.
        EXPECT_EQ(NewAppPrinter()->pageLayout().orientation() == QPageLayout::Landscape, landscape);
    }
}

} // namespace

namespace {

TEST_F(PrintTest, TheBorderButtonGoesThroughTheInstalledBorderDialog)
{
    CPageLayoutDlg edit(*Layouts().GetAt(0), nullptr, chart.get());
    QPushButton* border = nullptr;
    // The dialog's border button is found by its caption, which has to match exactly, dots
    // included.
    for (QPushButton* button : edit.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Border..."))
            border = button;
    ASSERT_NE(border, nullptr);
    const int before = edit.Working().Border().Value(CBorderStyle::BkColor);
    // Cancelled: the working border stays.
    {
        // The border is changed before the answer is no, so the check below shows that a cancelled
        // edit is really dropped.
        const CLayoutBorderAnswer cancel([](CBorderStyle& b, const CBorderStyle&) {
            b.SetValue(CBorderStyle::BkColor, 0x0000FF);
            return false;
        });
        border->click();
    }
    EXPECT_EQ(edit.Working().Border().Value(CBorderStyle::BkColor), before);
    {
        // Confirmed: it becomes the layout's, and Reset is offered the layout default.
        const CLayoutBorderAnswer confirm([](CBorderStyle& b, const CBorderStyle& defaults) {
            // Compared with the border of a newly made layout and not with the one being edited,
            // since Reset has to lead back to the former.
            EXPECT_EQ(defaults.Value(CBorderStyle::BkColor),
                      CPrintStyle().Border().Value(CBorderStyle::BkColor));
            b.SetValue(CBorderStyle::BkColor, 0x0000FF);
            return true;
        });
        border->click();
    }
    EXPECT_EQ(edit.Working().Border().Value(CBorderStyle::BkColor), 0x0000FF);
    CPrintStyle stored = *Layouts().GetAt(0);
    // Confirming has changed only the dialog's working copy; Store() carries the border on into a
    // layout.
    edit.Store(stored);
    EXPECT_EQ(stored.Border().Value(CBorderStyle::BkColor), 0x0000FF);
}

} // namespace
