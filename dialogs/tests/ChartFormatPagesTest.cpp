/*
 * Puts chart formatting pages into a property sheet and checks how values travel between their
 * public members and their controls. Members set before the sheet is shown must appear in the
 * controls. Edits come back either when StoreData runs or through signals, which have to find the
 * new value already stored in the page. A recording UI service catches the refusal message and
 * must be alive before StoreData is called. The last test makes the pages by class name instead,
 * which needs the registration call first.
 */
#include "dialogs/format/ChartFormatPages.h"
#include "dialogs/base/PropertySheet.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/ImagePicker.h"
#include "dialogs/controls/StepEdit.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ChartFormatPagesTest : public ::testing::Test
{
protected:
    ChartFormatPagesTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale) {}

    // Shows a page in a sheet of its own, as the formatting sheets hold it.
    template <class Page> void Open(Page& page)
    {
        // The sheet gets a bare pointer to a page that is a local of the test body, so the page is
        // destroyed before the fixture's sheet.
        m_sheet.AddPage(&page);
        // The tests read the controls right after this call, so the page's members have to be set
        // before Open.
        m_sheet.show();
    }

    // The scope is built from m_locale, and members are constructed in declaration order and
    // destroyed in reverse. Keep the locale first, the scope second and the sheet last, so that
    // the sheet lives wholly within the scope.
    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
    CPropertySheet m_sheet{QStringLiteral("Format")};
};

TEST_F(ChartFormatPagesTest, PositionValuesGoThroughTheControlsAndABadLengthIsRefused)
{
    CSpacingPage page;
    page.m_before = 1440;
    // The sign tells the two kinds of stem apart: -30 is shown as "30%", while a length is stored
    // as a positive number, as the 720 further down.
    page.m_stem = -30;
    page.m_alignConnectors = true;
    page.m_siblingAlign = 2;
    page.m_subtaskAlign = 5;
    Open(page);
    const auto edit = [&page](int id) { return dynamic_cast<CStepEdit*>(page.Control(id)); };
    EXPECT_EQ(edit(CSpacingPage::StemCtl)->Text(), QStringLiteral("30%"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(page.Control(CSpacingPage::AlignConnectorsCtl))->isChecked());
    auto* siblings = qobject_cast<CImagePicker*>(page.Control(CSpacingPage::SiblingAlignCtl));
    auto* subtasks = qobject_cast<CImagePicker*>(page.Control(CSpacingPage::SubtaskAlignCtl));
    EXPECT_EQ(siblings->m_selected, 2);
    EXPECT_EQ(subtasks->m_selected, 5);
    // The two alignments have picture sets of their own, so an index is probed in each beyond the
    // one selected.
    EXPECT_TRUE(siblings->Images().IsImage(4));
    EXPECT_TRUE(subtasks->Images().IsImage(6));
    EXPECT_TRUE(page.Control(CSpacingPage::SubtaskAlignCtl)->isVisible());

    {
        // The recorder lives only in this block; the later StoreData is expected to succeed and
        // needs none.
        CRecordingUiServices ui;
        edit(CSpacingPage::MarginCtl)->SetText(QStringLiteral("wide"));
        EXPECT_FALSE(page.StoreData());
        EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Measurement"));
        EXPECT_EQ(page.RefusedControlId(), int(CSpacingPage::MarginCtl));
    }
    // Lengths are stored at 1440 to the inch: 0.25in gives 360 and 0.5in gives 720. The stem
    // thereby changes from a percentage to a length, while m_before, which nobody edits, keeps its
    // 1440.
    edit(CSpacingPage::MarginCtl)->SetText(QStringLiteral("0.25in"));
    edit(CSpacingPage::StemCtl)->SetText(QStringLiteral("0.5in"));
    siblings->SetSelected(0);
    ASSERT_TRUE(page.StoreData());
    EXPECT_EQ(page.m_margin, 360);
    EXPECT_EQ(page.m_stem, 720);
    EXPECT_EQ(page.m_before, 1440);
    EXPECT_EQ(page.m_siblingAlign, 0);
}

TEST_F(ChartFormatPagesTest, APositionPageInSimpleModeShowsOnlyBeforeMarginAndTheSiblingAlignment)
{
    CSpacingPage page;
    page.m_simpleMode = true;
    // Children of a window that is not shown report isVisible() as false, so without this step the
    // checks for hidden controls would pass for the wrong reason.
    Open(page);
    for (const int id :
         {int(CSpacingPage::BeforeCtl), int(CSpacingPage::MarginCtl), int(CSpacingPage::SiblingAlignCtl)})
        EXPECT_TRUE(page.Control(id)->isVisible()) << id;
    // Labels are checked along with their controls, so that no caption is left standing without
    // its field.
    for (const int id :
         {int(CSpacingPage::SubtaskAlignCtl), int(CSpacingPage::ToSubtasksCtl), int(CSpacingPage::StemCtl),
          int(CSpacingPage::ToSubtasksLabel), int(CSpacingPage::StemLabel),
          int(CSpacingPage::AlignConnectorsCtl), int(CSpacingPage::WithSubtasksLabel)})
        EXPECT_FALSE(page.Control(id)->isVisible()) << id;
}

TEST_F(ChartFormatPagesTest, GridButtonsSendTheirCommandsAndChecksTheirValues)
{
    CGridRowPage page;
    std::vector<int> commands;
    int checks = 0;
    std::vector<bool> activations;
    // All three signals are connected before Open, because the first PageActivated(true) already
    // arrives while the sheet is being shown.
    QObject::connect(&page, &CGridRowPage::GridCommandPressed,
                     [&commands](int code) { commands.push_back(code); });
    // The handler runs inside the emit, so it sees whether the page stored the check before
    // telling of it. A page that signalled first would still hold the old value here.
    QObject::connect(&page, &CGridRowPage::ChecksChanged, [&checks, &page] {
        ++checks;
        EXPECT_TRUE(page.m_rowsStretch) << "read before the sheet hears of it";
    });
    QObject::connect(&page, &CGridRowPage::PageActivated,
                     [&activations](bool on) { activations.push_back(on); });
    Open(page);
    EXPECT_EQ(activations, (std::vector<bool>{true}));
    QComboBox* edge = page.EdgeStyleCombo();
    ASSERT_EQ(edge->count(), 5);
    EXPECT_EQ(edge->currentText(), QStringLiteral("Hairline"));
    EXPECT_EQ(edge->itemText(4), QStringLiteral("DashDotDot"));
    EXPECT_EQ(page.EdgeColorPicker()->GetColour(), 0u);
    EXPECT_TRUE(page.EdgeColorPicker()->DefaultText().isEmpty());

    struct Press
    {
        int control;
        int command;
    };
    // MergeCellsCtl is listed twice on purpose: it is a check, so the first click sends MergeOn
    // and the second MergeOff. The order of these two rows matters.
    const Press presses[] = {
        {CGridRowPage::InsertAboveCtl, GridCommand::InsertAbove},
        {CGridRowPage::InsertBelowCtl, GridCommand::InsertBelow},
        {CGridRowPage::DeleteRowCtl, GridCommand::DeleteRow},
        {CGridRowPage::InsertLeftCtl, GridCommand::InsertLeft},
        {CGridRowPage::InsertRightCtl, GridCommand::InsertRight},
        {CGridRowPage::DeleteColumnCtl, GridCommand::DeleteColumn},
        {CGridRowPage::MergeCellsCtl, GridCommand::MergeOn},
        {CGridRowPage::MergeCellsCtl, GridCommand::MergeOff},
        {CGridRowPage::SetInteriorCtl, GridCommand::SetInterior},
        {CGridRowPage::GridOnCtl, GridCommand::GridOn},
        {CGridRowPage::GridOffCtl, GridCommand::GridOff},
    };
    std::vector<int> expected;
    for (const Press& press : presses) {
        qobject_cast<QAbstractButton*>(page.Control(press.control))->click();
        expected.push_back(press.command);
    }
    // Comparing the whole lists catches a missing, doubled or misplaced command, not just a wrong
    // code.
    EXPECT_EQ(commands, expected);
    EXPECT_FALSE(page.m_mergeCells) << "ticked, then cleared";
    qobject_cast<QAbstractButton*>(page.Control(CGridRowPage::RowStretchCtl))->click();
    // The count runs from the start of the test, so 1 also proves that the two merge clicks raised
    // no ChecksChanged.
    EXPECT_EQ(checks, 1);
    // Leaving the page must be allowed, and it reports PageActivated(false) as the counterpart of
    // the one sent on opening.
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(activations, (std::vector<bool>{true, false}));
}

TEST_F(ChartFormatPagesTest, TheBorderPageTellsOfAnotherItemAndOfChangedValues)
{
    CMultiBoxPage page;
    page.m_itemNames = {QStringLiteral("Summary Tasks"), QStringLiteral("Tasks"),
                        QStringLiteral("Milestones")};
    page.m_selectedItem = 1;
    page.m_boxFill = 0x00FFFF;
    page.m_borderStyle = 2;
    int selections = 0;
    int changes = 0;
    // Connected before Open, so that a selection signalled while the list is being filled would be
    // counted and fail the zero check below.
    QObject::connect(&page, &CMultiBoxPage::ItemSelected, [&selections] { ++selections; });
    QObject::connect(&page, &CMultiBoxPage::ValuesChanged, [&changes, &page] {
        ++changes;
        EXPECT_EQ(page.m_shadowColor, 0x0000FFu) << "read before the sheet hears of it";
    });
    Open(page);
    EXPECT_EQ(page.ItemList()->count(), 3);
    EXPECT_EQ(page.ItemList()->currentRow(), 1);
    EXPECT_EQ(selections, 0) << "loading chooses nothing";
    // The test sets no border colour, so the picker has to show the page's start colour.
    EXPECT_EQ(page.ColorPicker(CMultiBoxPage::BorderColorCtl)->GetColour(), CMultiBoxPage::kStartColor);
    EXPECT_EQ(page.ColorPicker(CMultiBoxPage::BoxFillCtl)->GetColour(), 0x00FFFFu);
    EXPECT_EQ(page.ColorPicker(CMultiBoxPage::BoxFillCtl)->DefaultText(), QStringLiteral("None"));
    EXPECT_TRUE(page.ColorPicker(CMultiBoxPage::ShadowColorCtl)->DefaultText().isEmpty());
    EXPECT_EQ(page.ImagePicker(CMultiBoxPage::BorderStyleCtl)->m_selected, 2);
    EXPECT_EQ(page.ImagePicker(CMultiBoxPage::ShadowCtl)->DefaultText(), QStringLiteral("None"));
    EXPECT_GT(page.ImagePicker(CMultiBoxPage::BorderStyleCtl)->Images().Count(), 2);
    EXPECT_GT(page.ImagePicker(CMultiBoxPage::ShadowCtl)->Images().Count(), 2);

    page.ItemList()->setCurrentRow(2);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(page.m_selectedItem, 2);
    // Ends the popup directly, without opening one. The page must store the colour before it emits
    // ValuesChanged, which the handler above checks.
    page.ColorPicker(CMultiBoxPage::ShadowColorCtl)->OnPopupEnd(PickerEnd::Select, 0x0000FF, 0);
    EXPECT_EQ(changes, 1);
    page.ColorPicker(CMultiBoxPage::ShadowColorCtl)->OnPopupEnd(PickerEnd::Cancel, 0x0000FF, 0);
    EXPECT_EQ(changes, 1) << "a cancelled popup changes nothing";
}

TEST_F(ChartFormatPagesTest, ABorderPageWithoutItsListExchangesNoSelectionNorOverride)
{
    CMultiBoxPage page;
    page.m_itemListShown = false;
    page.m_itemNames = {QStringLiteral("Tasks")};
    page.m_selectedItem = 0;
    page.m_override = true;
    Open(page);
    EXPECT_FALSE(page.ItemList()->isVisible());
    EXPECT_EQ(page.ItemList()->count(), 0);
    // Changes the members after loading to values the controls do not hold. With a single name, 7
    // cannot be a row of the list, so it survives only if StoreData leaves the selection alone.
    page.m_selectedItem = 7;
    page.m_override = true;
    ASSERT_TRUE(page.StoreData());
    EXPECT_EQ(page.m_selectedItem, 7);
    EXPECT_TRUE(page.m_override);
}

TEST_F(ChartFormatPagesTest, ThePagesAreMadeByTheirClassNames)
{
    RegisterChartFormatPages();
    // The caller owns what the factory returns. These pages are put in no sheet, so their captions
    // must be there from construction.
    const std::unique_ptr<CSpacingPage> position = CreateObjectAs<CSpacingPage>(u"CSpacingPage");
    const std::unique_ptr<CGridRowPage> grid = CreateObjectAs<CGridRowPage>(u"CGridRowPage");
    const std::unique_ptr<CMultiBoxPage> border = CreateObjectAs<CMultiBoxPage>(u"CMultiBoxPage");
    ASSERT_TRUE(position && grid && border);
    EXPECT_EQ(position->Caption(), QStringLiteral("Position"));
    EXPECT_EQ(grid->Caption(), QStringLiteral("Grid"));
    EXPECT_EQ(border->Caption(), QStringLiteral("Border"));
}

} // namespace
