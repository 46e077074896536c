/*
 * Drives the dialogs for the tree chart, the network chart and the timescale through their own
 * widgets, from loaded settings to stored ones. A test fills item styles or timebands,
 * LoadSettings puts them into the controls, the test changes some, and StoreSettings writes the
 * result back. Before that the controls must have been read, either by a successful StoreData or
 * by accept(). Text that does not fit is refused there, with a message and the dialog left open.
 * The last test runs the same dialogs through the functions the shell calls, with a runner in
 * place of the user.
 */
#include "dialogs/format/ChartFormatDialogs.h"
#include "dialogs/commands/CommandDialogs.h"
#include "dialogs/controls/ColorPicker.h"
#include "dialogs/controls/FontCombos.h"
#include "dialogs/controls/LinePicker.h"
#include "dialogs/controls/StepEdit.h"
#include "dialogs/tests/RefusalCase.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "platform/InstalledService.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"
#include "styles/ItemStyle.h"
#include "styles/TextFont.h"
#include "styles/TimebandStyle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Gives the inner edit of a compound control, so that a test can put raw text there as a user
// would, including text that is no valid value. A null control gives null, and so does one without
// an edit; the callers use the result unchecked.
QLineEdit* LineEditIn(QWidget* control)
{
    return control != nullptr ? control->findChild<QLineEdit*>() : nullptr;
}

// The locale is declared before the scope that is built from it, and both come before the project,
// which is filled in the constructor body with the US locale already in force.
class ChartFormatDialogTest : public ::testing::Test
{
protected:
    ChartFormatDialogTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale)
    {
        BuildSampleProject(project);
    }

    // The format holds pointers to the fixture's two styles, so StoreSettings changes summary and
    // task themselves, and tests read the results there. The numbers are orientation 0, outline
    // symbol place 1, hyperlink symbol place 4 and a white background; the flag is applyToAll.
    IViewFormatDialogs::SChartFormat Format() { return {&summary, &task, 0, 1, 4, 0xFFFFFF, false}; }

    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
    CProjectData project;
    CItemStyle summary;
    CItemStyle task;
};

TEST_F(ChartFormatDialogTest, TheStyleListFollowsTheListModesOfBothItemStyles)
{
    struct Case
    {
        const char* name;
        int summaryMode, taskMode;
        int style; // shown entry, -1 none
    };
    // An entry stands for a pair of modes, so both must match. STEMLEFT for summaries and
    // TWOCOLUMNS for tasks each occur in the list, but not together, which leaves the combo
    // without a choice.
    const Case cases[] = {
        {"org chart", LTAR::ACROSS, LTAR::ACROSS, 0},
        {"VOK chart", LTAR::ACROSS, LTAR::STEMLEFT, 1},
        {"list all", LTAR::STEMLEFT, LTAR::STEMLEFT, 2},
        {"two columns", LTAR::ACROSS, LTAR::TWOCOLUMNS, 3},
        {"a pair of no style", LTAR::STEMLEFT, LTAR::TWOCOLUMNS, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        summary.SetValue(CItemStyle::ListMode, c.summaryMode);
        task.SetValue(CItemStyle::ListMode, c.taskMode);
        // A shift other than zero is put in first, so that it can be seen whether storing clears
        // it.
        task.SetValue(CItemStyle::Adjust, 90);
        CFormatChartDlg dialog;
        dialog.LoadSettings(Format());
        dialog.show();
        QComboBox* style = dialog.Combo(CFormatChartDlg::StyleCtl);
        EXPECT_EQ(style->currentIndex(), c.style);
        // Nothing chosen keeps the modes; a choice sets both and clears the
        // task boxes' own shift.
        IViewFormatDialogs::SChartFormat format = Format();
        // StoreData reads the controls and reports whether they were all acceptable; StoreSettings
        // then hands the values on. The order matters in all these tests.
        ASSERT_TRUE(dialog.StoreData());
        dialog.StoreSettings(format);
        EXPECT_EQ(task.Value(CItemStyle::ListMode), c.taskMode);
        // An entry that was merely loaded and not touched also counts as a choice and clears the
        // shift. Only the pair of no style keeps its 90.
        EXPECT_EQ(task.Value(CItemStyle::Adjust), c.style < 0 ? 90 : 0);
        // This starts from any of the pairs above, the one without an entry included, and must
        // always end at ACROSS and TWOCOLUMNS.
        style->setCurrentIndex(3);
        ASSERT_TRUE(dialog.StoreData());
        dialog.StoreSettings(format);
        EXPECT_EQ(summary.Value(CItemStyle::ListMode), LTAR::ACROSS);
        EXPECT_EQ(task.Value(CItemStyle::ListMode), LTAR::TWOCOLUMNS);
        EXPECT_EQ(task.Value(CItemStyle::Adjust), 0);
    }
}

TEST_F(ChartFormatDialogTest, MatchEntriesLoadFromTheSizeGroupsAndStoreTheirPairs)
{
    struct Case
    {
        const char* name;
        int summaryGroup, taskGroup;
        int entry;
    };
    // A group of -1 means not matched. Two different groups count as "independently" when one of
    // them is 0, in either order, while 3 and 4 load as none. With -1 on one side, the number of
    // the other group does not matter: 5 and -1 still load as summary tasks.
    const Case cases[] = {
        {"all", 0, 0, 0},
        {"summary tasks", 0, -1, 1},
        {"tasks", -1, 0, 2},
        {"independently", 0, 1, 3},
        {"independently the other way", 1, 0, 3},
        {"summary in a group of its own", 5, -1, 1},
        {"tasks in a group of their own", -1, 2, 2},
        {"none", -1, -1, 4},
        {"two other groups", 3, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Heights and widths get the same groups, so that one expected entry serves both combos.
        summary.SetValue(CItemStyle::HeightGroup, c.summaryGroup);
        task.SetValue(CItemStyle::HeightGroup, c.taskGroup);
        summary.SetValue(CItemStyle::WidthGroup, c.summaryGroup);
        task.SetValue(CItemStyle::WidthGroup, c.taskGroup);
        CFormatChartDlg dialog;
        dialog.LoadSettings(Format());
        dialog.show();
        EXPECT_EQ(dialog.Combo(CFormatChartDlg::HeightMatchCtl)->currentIndex(), c.entry);
        EXPECT_EQ(dialog.Combo(CFormatChartDlg::WidthMatchCtl)->currentIndex(), c.entry);
    }
    // Storing writes one fixed pair for each entry, so several loaded pairs share one stored form.
    // Entry 3 is written as 0 and 1, although 1 and 0 load as entry 3 too.
    const std::pair<int, int> stored[] = {{0, 0}, {0, -1}, {-1, 0}, {0, 1}, {-1, -1}};
    for (int entry = 0; entry < 5; ++entry) {
        CFormatChartDlg dialog;
        // The styles carry over from pass to pass. The first starts from groups 3 and 4, which
        // show entry 4, and each later one from the pair just stored, so the choice below always
        // changes the entry.
        dialog.LoadSettings(Format());
        dialog.show();
        dialog.Combo(CFormatChartDlg::HeightMatchCtl)->setCurrentIndex(entry);
        IViewFormatDialogs::SChartFormat format = Format();
        ASSERT_TRUE(dialog.StoreData());
        dialog.StoreSettings(format);
        EXPECT_EQ(std::pair(summary.Value(CItemStyle::HeightGroup), task.Value(CItemStyle::HeightGroup)),
                  stored[entry])
            << entry;
    }
}

TEST_F(ChartFormatDialogTest, TreeChartValuesGoThroughTheControlsAndBadLengthsAreRefused)
{
    summary.SetValue(CItemStyle::ParentAlign, LTSA::LAST);
    summary.SetValue(CItemStyle::ConnectorAlign, 1);
    summary.SetValue(CItemStyle::Before, 360);
    summary.SetValue(CItemStyle::Drop, 720);
    // A negative stem is a percentage: -40 shows as "40%", and "25%" typed further down is stored
    // as -25.
    summary.SetValue(CItemStyle::Stem, -40); // 40 %
    task.SetValue(CItemStyle::Before, 1440);
    // In order: orientation 2, outline symbol place 7, hyperlink symbol place 11 and the
    // background. The texts expected below are the list entries for these numbers.
    IViewFormatDialogs::SChartFormat format{&summary, &task, 2, 7, 11, 0x00FF00, false};
    CFormatChartDlg dialog;
    dialog.LoadSettings(format);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Format Chart"));
    EXPECT_EQ(dialog.Combo(CFormatChartDlg::AlignCtl)->currentText(), QStringLiteral("Right"));
    EXPECT_TRUE(dialog.AlignConnectorsCheck()->isChecked());
    EXPECT_EQ(dialog.Combo(CFormatChartDlg::OrientationCtl)->currentText(), QStringLiteral("Left to Right"));
    EXPECT_EQ(dialog.Combo(CFormatChartDlg::OutlineSymbolCtl)->currentText(),
              QStringLiteral("Top edge, center"));
    EXPECT_EQ(dialog.Combo(CFormatChartDlg::HyperlinkSymbolCtl)->currentText(),
              QStringLiteral("Bottom edge, right"));
    EXPECT_EQ(dialog.Edit(CFormatChartDlg::StemCtl)->Text(), QStringLiteral("40%"));
    EXPECT_EQ(dialog.BackgroundPicker()->GetColour(), 0x00FF00u);
    EXPECT_TRUE(dialog.BackgroundPicker()->DefaultText().isEmpty()) << "no default entry";

    // Bad lengths are refused with their messages, the dialog staying open.
    const SRefusalCase refusals[] = {
        {"before tasks", CFormatChartDlg::BeforeTasksCtl, "far", "Invalid Measurement"},
        {"stem past 100 %", CFormatChartDlg::StemCtl, "150%", "Invalid Measurement or Percentage"},
    };
    for (const SRefusalCase& c : refusals) {
        // A recorder made for each case means that LastMessage cannot return the message of the
        // case before.
        CRecordingUiServices ui;
        // The refusals run in a dialog of their own, so the one loaded above keeps its good values
        // for the storing part.
        CFormatChartDlg refusing;
        refusing.LoadSettings(format);
        refusing.show();
        // The text goes into the inner edit as it is; accept() is what has to read and refuse it.
        LineEditIn(refusing.Control(c.control))->setText(QString::fromUtf8(c.typed));
        refusing.accept();
        EXPECT_EQ(ui.LastMessage(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(refusing.isVisible()) << c.name;
        // The dialog remembers which control was refused, so a message from the wrong field would
        // be noticed even where the texts are alike.
        EXPECT_EQ(refusing.RefusedControlId(), c.control) << c.name;
    }

    dialog.Combo(CFormatChartDlg::OrientationCtl)->setCurrentIndex(3);
    dialog.BackgroundPicker()->SetColour(0x0000FF);
    dialog.AlignConnectorsCheck()->setChecked(false);
    dialog.Edit(CFormatChartDlg::StemCtl)->SetText(QStringLiteral("25%"));
    // Lengths are kept in 1440ths of an inch, so half an inch is stored as 720.
    dialog.Edit(CFormatChartDlg::BeforeTasksCtl)->SetText(QStringLiteral("0.5in"));
    ASSERT_TRUE(dialog.StoreData());
    dialog.StoreSettings(format);
    EXPECT_EQ(format.orientation, 3);
    EXPECT_EQ(format.outlineSymbolPosition, 7);
    EXPECT_EQ(format.background, 0x0000FF);
    EXPECT_EQ(summary.Value(CItemStyle::ConnectorAlign), 0);
    EXPECT_EQ(summary.Value(CItemStyle::Stem), -25);
    // The summary boxes keep their 360 although the tasks' distance was changed to 720. The two
    // kinds have separate fields, and a mix-up between them would show here.
    EXPECT_EQ(summary.Value(CItemStyle::Before), 360);
    EXPECT_EQ(summary.Value(CItemStyle::Drop), 720);
    EXPECT_EQ(task.Value(CItemStyle::Before), 720);
    EXPECT_FALSE(format.applyToAll);
}

// Values the lists do not hold (a box stretched over its children, an
// orientation or symbol place from elsewhere) show no entry and come back
// as they were.
TEST_F(ChartFormatDialogTest, ValuesOutsideTheListsShowNothingAndStayAsTheyWere)
{
    // SURROUND is a valid alignment for the style but has no entry in the list, just like the
    // numbers 9, 15 and -2 in the format.
    summary.SetValue(CItemStyle::ParentAlign, LTSA::SURROUND);
    IViewFormatDialogs::SChartFormat format{&summary, &task, 9, 15, -2, 0xFFFFFF, false};
    CFormatChartDlg dialog;
    dialog.LoadSettings(format);
    dialog.show();
    // The index -1 is Qt's way of showing no entry. Storing has to take it as "leave the value
    // alone" and not write it as a number.
    for (const int id : {int(CFormatChartDlg::AlignCtl), int(CFormatChartDlg::OrientationCtl),
                         int(CFormatChartDlg::OutlineSymbolCtl), int(CFormatChartDlg::HyperlinkSymbolCtl)})
        EXPECT_EQ(dialog.Combo(id)->currentIndex(), -1) << id;
    // No StoreData is called here: accept() reads the controls itself, and combos without a choice
    // must not make it refuse.
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    dialog.StoreSettings(format);
    EXPECT_EQ(summary.Value(CItemStyle::ParentAlign), LTSA::SURROUND);
    EXPECT_EQ(format.orientation, 9);
    EXPECT_EQ(format.outlineSymbolPosition, 15);
    EXPECT_EQ(format.hyperlinkSymbolPosition, -2);
}

TEST_F(ChartFormatDialogTest, ResetAllEndsTheDialogAsOkWithTheResetFlag)
{
    IViewFormatDialogs::SChartFormat format = Format();
    CFormatChartDlg dialog;
    dialog.LoadSettings(format);
    dialog.show();
    // The click closes the dialog as OK, so the caller stores as usual and learns of the reset
    // from applyToAll alone.
    dialog.ResetAllButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    dialog.StoreSettings(format);
    EXPECT_TRUE(format.applyToAll);
}

TEST_F(ChartFormatDialogTest, NetworkChartMatchesBoxesOnlyWhenBothKindsShareGroupZero)
{
    struct Case
    {
        const char* name;
        int summaryHeight, taskHeight;
        bool checked;
    };
    // Equal groups are not enough. Both kinds in group 1 leave the box clear, because only group 0
    // on both sides counts as matched.
    const Case cases[] = {
        {"both in group 0", 0, 0, true},
        {"one apart", 0, -1, false},
        {"both in another group", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        summary.SetValue(CItemStyle::HeightGroup, c.summaryHeight);
        task.SetValue(CItemStyle::HeightGroup, c.taskHeight);
        // The widths are matched in every case, so a height box wired to the width groups would
        // fail in the rows that expect it clear. They must be set anew each time, as the end of
        // the loop stores -1 into them.
        summary.SetValue(CItemStyle::WidthGroup, 0);
        task.SetValue(CItemStyle::WidthGroup, 0);
        // After the chart part come the horizontal spacing of 720, the vertical spacing of 360 and
        // arrangement 1.
        IViewFormatDialogs::SNetworkChartFormat format{Format(), 720, 360, 1};
        CFormatNetworkChartDlg dialog;
        dialog.LoadSettings(format);
        dialog.show();
        EXPECT_EQ(dialog.MatchHeightsCheck()->isChecked(), c.checked);
        EXPECT_TRUE(dialog.MatchWidthsCheck()->isChecked());
        EXPECT_EQ(dialog.ArrangementCombo()->currentText(), QStringLiteral("Top Down - Critical First"));
        // The 4 comes from Format(), the hyperlink symbol place inside the chart part.
        EXPECT_EQ(dialog.HyperlinkSymbolCombo()->currentIndex(), 4);
        EXPECT_EQ(dialog.BackgroundPicker()->GetColour(), 0xFFFFFFu);
        dialog.BackgroundPicker()->SetColour(0x808080);
        // Ticked stores group 0 into both kinds, cleared -1.
        dialog.MatchHeightsCheck()->setChecked(true);
        // The two boxes are set to opposite states, so that storing one in place of the other
        // cannot go unnoticed.
        dialog.MatchWidthsCheck()->setChecked(false);
        dialog.ArrangementCombo()->setCurrentIndex(0);
        // One inch is 1440, and it belongs to the vertical spacing. The horizontal spacing was not
        // touched and must still be 720 after storing.
        dialog.Edit(CFormatNetworkChartDlg::RowSpacingCtl)->SetText(QStringLiteral("1in"));
        ASSERT_TRUE(dialog.StoreData());
        dialog.StoreSettings(format);
        for (const CItemStyle* item : {&summary, &task}) {
            EXPECT_EQ(item->Value(CItemStyle::HeightGroup), 0);
            EXPECT_EQ(item->Value(CItemStyle::WidthGroup), -1);
        }
        EXPECT_EQ(format.arrangement, 0);
        EXPECT_EQ(format.verticalSpacing, 1440);
        EXPECT_EQ(format.horizontalSpacing, 720);
        EXPECT_EQ(format.chart.background, 0x808080);
    }
}

// Adds the timebands to the chart fixture; the sample project built there is what the timescale
// dialog is constructed with.
class TimescaleDialogTest : public ChartFormatDialogTest
{
protected:
    // Qt emits activated only when the user picks an entry, not for setCurrentIndex. It is emitted
    // by hand here, so that what the dialog does upon a user's choice happens too.
    void Choose(QComboBox* combo, int index)
    {
        combo->setCurrentIndex(index);
        combo->activated(index);
    }
    CTimebandStyle bands;
};

TEST_F(TimescaleDialogTest, ValuesGoThroughTheControls)
{
    // The bands start out hidden, so that the stored 1 at the end can only come from the dialog.
    bands.SetValue(CTimebandStyle::Show, 0);
    bands.SetValue(CTimebandStyle::Count, 2);
    // The box has the opposite sense of the value: Empty 0 ticks "hide empty", and clearing the
    // box stores 1.
    bands.SetValue(CTimebandStyle::Empty, 0);
    bands.SetHeadings(BandHeadings::Bottom);
    bands.SetValue(CTimebandStyle::Range, 1);
    bands.LabelCell().SetHAlign(LtAlign::Start);
    CTimescaleDlg dialog(project);
    dialog.LoadSettings(bands);
    dialog.show();
    // The field is taken from the entry's data and not from its position, so the order of the list
    // does not matter here.
    EXPECT_EQ(dialog.Combo(CTimescaleDlg::BandByCtl)->currentData().toInt(), FieldId::Start);
    EXPECT_EQ(dialog.Combo(CTimescaleDlg::UnitsCtl)->currentText(), QStringLiteral("Weeks"));
    EXPECT_EQ(dialog.CountEdit()->Text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.Combo(CTimescaleDlg::WeekStartCtl)->currentText(), QStringLiteral("Monday"));
    EXPECT_TRUE(dialog.Check(CTimescaleDlg::HideEmptyCtl)->isChecked());
    EXPECT_EQ(dialog.Combo(CTimescaleDlg::PositionCtl)->currentText(), QStringLiteral("Bottom"));
    EXPECT_TRUE(dialog.Check(CTimescaleDlg::FullRangeCtl)->isChecked());
    EXPECT_EQ(dialog.Combo(CTimescaleDlg::AlignCtl)->currentText(), QStringLiteral("Left"));
    // A dated label (4) counts from nothing; weeks start on a day.
    EXPECT_FALSE(dialog.Combo(CTimescaleDlg::CountFromCtl)->isEnabled());
    EXPECT_TRUE(dialog.Combo(CTimescaleDlg::WeekStartCtl)->isEnabled());
    // Format 2 is not a dated label, so there is something to count from and the combo must wake
    // up. Choose() is needed because a bare change of index would not raise activated.
    Choose(dialog.Combo(CTimescaleDlg::FormatCtl), 2);
    EXPECT_TRUE(dialog.Combo(CTimescaleDlg::CountFromCtl)->isEnabled());
    // Entry 4 is stored as FromToday. The origin is taken from the list because the combo is
    // enabled for format 2.
    dialog.Combo(CTimescaleDlg::CountFromCtl)->setCurrentIndex(4);
    dialog.Check(CTimescaleDlg::HideEmptyCtl)->setChecked(false);

    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // A new style, not the one loaded. The count, the headings and the alignment can therefore
    // arrive only through the dialog, although nobody touched their controls.
    CTimebandStyle stored;
    dialog.StoreSettings(stored);
    EXPECT_EQ(stored.Value(CTimebandStyle::Show), 1) << "loading clears No Timescale";
    EXPECT_EQ(stored.Value(CTimebandStyle::Format), 2);
    EXPECT_EQ(stored.Value(CTimebandStyle::Origin), int(CTimebandStyle::FromToday));
    EXPECT_EQ(stored.Value(CTimebandStyle::Empty), 1);
    EXPECT_EQ(stored.Value(CTimebandStyle::Count), 2);
    EXPECT_EQ(stored.GetHeadings(), BandHeadings::Bottom);
    EXPECT_EQ(stored.LabelCell().GetHAlign(), LtAlign::Start);
}

TEST_F(TimescaleDialogTest, ANewUnitRefillsTheLabelsAndChoosesTheFirstDatedOne)
{
    bands.SetValue(CTimebandStyle::Units, CTimebandStyle::Months);
    // Format 2 is loaded on purpose: the change of unit below has to move the choice to 4 and not
    // keep the old index.
    bands.SetValue(CTimebandStyle::Format, 2);
    CTimescaleDlg dialog(project);
    dialog.LoadSettings(bands);
    dialog.show();
    EXPECT_FALSE(dialog.Combo(CTimescaleDlg::WeekStartCtl)->isEnabled());
    QComboBox* formats = dialog.Combo(CTimescaleDlg::FormatCtl);
    // The text is kept now, because the change of unit fills the same combo again.
    const QString monthLabel = formats->itemText(4);
    CRecordingUiServices ui;
    // "tw" is no number. If a change of unit read all the controls with their checks, it would
    // interrupt the user with a message about a count still being typed.
    dialog.CountEdit()->SetText(QStringLiteral("tw")); // being typed
    Choose(dialog.Combo(CTimescaleDlg::UnitsCtl), 2); // Weeks
    EXPECT_TRUE(ui.messages.empty()) << "a new unit refuses nothing";
    // A valid count is needed again before accept(), which does check it.
    dialog.CountEdit()->SetText(QStringLiteral("2"));
    EXPECT_TRUE(dialog.Combo(CTimescaleDlg::WeekStartCtl)->isEnabled());
    EXPECT_EQ(formats->currentIndex(), 4);
    // The same index with another text shows that the list was filled anew and not merely moved to
    // entry 4.
    EXPECT_NE(formats->itemText(4), monthLabel) << "the weeks' own labels";
    // Entry 4 is a dated label, so after the refill there is nothing to count from and the combo
    // is off again.
    EXPECT_FALSE(dialog.Combo(CTimescaleDlg::CountFromCtl)->isEnabled());
    dialog.accept();
    CTimebandStyle stored;
    dialog.StoreSettings(stored);
    EXPECT_EQ(stored.Value(CTimebandStyle::Units), int(CTimebandStyle::Weeks));
    EXPECT_EQ(stored.Value(CTimebandStyle::Format), 4);
}

// The labels' font, colours and margins and the dividing line: a fill of
// "None" is stored as no fill, and what the dialog does not show (the
// font's strike-out and rotation) stays.
TEST_F(TimescaleDialogTest, TheLabelCellAndTheDividingLineGoThroughTheirPickers)
{
    bands.SetLine(1, 20, 0x0000FF);
    CCellStyle& cell = bands.LabelCell();
    // The flags are bold, italic, underline and strike-out, followed by the rotation. A font size
    // is held as a negative number: -12 shows as "12", and the 9 typed later is stored as -9.
    cell.Font().Set(QStringLiteral("Serif"), -12, CTextFont::PackFontStyle(true, false, false, true, 2));
    cell.SetValue(CCellStyle::Color, 0x00FF00);
    // In the cell -1 means no fill, while the picker has its own value, kColorDefault, for its
    // "None" entry. Loading and storing must translate between the two.
    cell.SetValue(CCellStyle::BkColor, -1);
    CTimescaleDlg dialog(project);
    dialog.LoadSettings(bands);
    dialog.show();
    EXPECT_EQ(dialog.LinePicker()->m_style, 1);
    EXPECT_EQ(dialog.LinePicker()->m_width, 20);
    EXPECT_EQ(dialog.LinePicker()->DefaultText(), QStringLiteral("None"));
    EXPECT_EQ(dialog.ColorPicker(CTimescaleDlg::LineColorCtl)->GetColour(), 0x0000FFu);
    EXPECT_EQ(dialog.FontCombo()->FontName(), QStringLiteral("Serif"));
    EXPECT_EQ(dialog.SizeCombo()->SizeText(), QStringLiteral("12"));
    EXPECT_TRUE(dialog.Check(CTimescaleDlg::BoldCtl)->isChecked());
    EXPECT_FALSE(dialog.Check(CTimescaleDlg::ItalicCtl)->isChecked());
    EXPECT_EQ(dialog.ColorPicker(CTimescaleDlg::TextColorCtl)->GetColour(), 0x00FF00u);
    EXPECT_EQ(dialog.ColorPicker(CTimescaleDlg::FillCtl)->GetColour(), kColorDefault) << "no fill shows None";
    EXPECT_EQ(dialog.ColorPicker(CTimescaleDlg::FillCtl)->DefaultText(), QStringLiteral("None"));

    // A size that is no size is refused; the dialog stays open.
    {
        // The recorder lives for this block only, and the dialog is used further after it. Closing
        // the dialog for the refusal would spoil the rest of the test.
        CRecordingUiServices ui;
        dialog.SizeCombo()->setEditText(QStringLiteral("huge"));
        dialog.accept();
        EXPECT_EQ(ui.LastMessage(), QStringLiteral("Please enter an integer."));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.RefusedControlId(), int(CTimescaleDlg::SizeCtl));
    }
    dialog.SizeCombo()->setEditText(QStringLiteral("9"));
    // This gives a style and a width but no colour, so the loaded line colour must survive to the
    // stored style.
    dialog.LinePicker()->SetLine(0, 40);
    dialog.Check(CTimescaleDlg::BoldCtl)->setChecked(false);
    dialog.Check(CTimescaleDlg::UnderlineCtl)->setChecked(true);
    dialog.ColorPicker(CTimescaleDlg::FillCtl)->SetColour(0xC0C0C0);
    // It answers in place of the margins dialog: it fills in left, right, top and bottom in that
    // order and returns true, as if OK had been pressed. Four different numbers reveal any swapped
    // sides.
    CellMarginsPrompt prompt = [](SCellMargins& margins) {
        margins = {10, 20, 30, 40};
        return true;
    };
    // The scope is given a pointer to the prompt, so the prompt must be declared first and outlive
    // it. The click has to come while the scope is in force.
    CServiceScope<CellMarginsPrompt> prompting(SetCellMarginsPrompt, &prompt);
    dialog.MarginsButton()->click();
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    CTimebandStyle stored;
    dialog.StoreSettings(stored);
    EXPECT_EQ(stored.GetLineStyle(), 0);
    EXPECT_EQ(stored.GetLineWidth(), 40);
    EXPECT_EQ(stored.GetLineColor(), 0x0000FF);
    const CTextFont& font = stored.LabelCell().Font();
    EXPECT_EQ(font.GetFaceName(), QStringLiteral("Serif"));
    EXPECT_EQ(font.GetSize(), -9);
    EXPECT_FALSE(font.IsBold());
    EXPECT_TRUE(font.IsUnderline());
    EXPECT_TRUE(font.IsStrikeOut()) << "kept";
    // Bold went off and underline came on, while strike-out and the rotation of 2, for which the
    // dialog has no control, come back unchanged.
    EXPECT_EQ(font.GetStyle(), CTextFont::PackFontStyle(false, false, true, true, 2)) << "the rotation kept";
    EXPECT_EQ(stored.LabelCell().Value(CCellStyle::BkColor), 0xC0C0C0);
    EXPECT_EQ(stored.LabelCell().Value(CCellStyle::PadLeft), 10);
    EXPECT_EQ(stored.LabelCell().Value(CCellStyle::PadRight), 20);
    EXPECT_EQ(stored.LabelCell().Value(CCellStyle::PadTop), 30);
    EXPECT_EQ(stored.LabelCell().Value(CCellStyle::PadBottom), 40);

    // "None" again stores no fill.
    CTimescaleDlg again(project);
    again.LoadSettings(stored);
    again.show();
    again.ColorPicker(CTimescaleDlg::FillCtl)->SetColour(kColorDefault);
    again.accept();
    again.StoreSettings(stored);
    EXPECT_EQ(stored.LabelCell().Value(CCellStyle::BkColor), -1);
}

// A label format the unit's list does not reach shows the list's last
// entry rather than none.
TEST_F(TimescaleDialogTest, AFormatPastTheListShowsItsLastEntry)
{
    bands.SetValue(CTimebandStyle::Units, CTimebandStyle::Years);
    // Far past the end of any such list, so the index cannot be used as it is.
    bands.SetValue(CTimebandStyle::Format, 500);
    CTimescaleDlg dialog(project);
    dialog.LoadSettings(bands);
    dialog.show();
    QComboBox* formats = dialog.Combo(CTimescaleDlg::FormatCtl);
    // Makes sure the list was filled, so that the last entry checked next is not the -1 of an
    // empty combo.
    ASSERT_GT(formats->count(), 4);
    EXPECT_EQ(formats->currentIndex(), formats->count() - 1);
    dialog.accept();
    CTimebandStyle stored;
    dialog.StoreSettings(stored);
    // Unlike the combos of the chart dialog, which keep a value they cannot show, this one stores
    // the entry it fell back to. The 500 is gone after OK.
    EXPECT_EQ(stored.Value(CTimebandStyle::Format), formats->count() - 1);
}

TEST_F(TimescaleDialogTest, ABadCountIsRefusedAndNoTimescaleHidesTheBands)
{
    // The bands start out shown, so the 0 stored at the end is the work of the button.
    bands.SetValue(CTimebandStyle::Show, 1);
    CTimescaleDlg dialog(project);
    dialog.LoadSettings(bands);
    dialog.show();
    const SRefusalCase refusals[] = {
        {"zero", CTimescaleDlg::CountCtl, "0", "Please enter an integer between 1 and 2147483647."},
        {"no number", CTimescaleDlg::CountCtl, "many", "Please enter an integer."},
    };
    // One dialog serves both cases, which works because a refusal leaves it open. Zero is a number
    // outside the range and "many" is no number, so each gets its own message.
    for (const SRefusalCase& c : refusals) {
        CRecordingUiServices ui;
        LineEditIn(dialog.CountEdit())->setText(QString::fromUtf8(c.typed));
        dialog.accept();
        EXPECT_EQ(ui.LastMessage(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(dialog.isVisible()) << c.name;
        EXPECT_EQ(dialog.RefusedControlId(), c.control) << c.name;
    }
    // The count's arrows stop at the largest count.
    dialog.CountEdit()->SetText(QStringLiteral("2147483647"));
    // 2147483647 is the largest 32-bit int, so one more step would overflow. The text has to stay
    // as it is.
    dialog.CountEdit()->stepBy(1);
    EXPECT_EQ(dialog.CountEdit()->Text(), QStringLiteral("2147483647"));
    // The button closes the dialog as OK by itself, with no separate accept(), and StoreSettings
    // then turns Show off.
    dialog.NoTimescaleButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CTimebandStyle stored;
    dialog.StoreSettings(stored);
    EXPECT_EQ(stored.Value(CTimebandStyle::Show), 0);
}

// The dialog as the user sees it: the band controls over the labels'
// group, the buttons at the bottom.
TEST_F(TimescaleDialogTest, ScreenshotShowsTheBandsOverTheLabelsAndTheButtonsBelow)
{
    CTimescaleDlg dialog(project);
    dialog.LoadSettings(bands);
    dialog.show();
    const QImage shot = dialog.grab().toImage();
    shot.save(QStringLiteral("tessival-timescale-dialog.png")); // beside the tests, to look at
    ASSERT_FALSE(shot.isNull());
    // Each control's own position is relative to its parent, which may be a group box. Mapping to
    // the dialog makes the heights comparable.
    const auto top = [&dialog](QWidget* widget) { return widget->mapTo(&dialog, QPoint(0, 0)).y(); };
    QGroupBox* lines = nullptr;
    QGroupBox* labels = nullptr;
    // Every group not titled "Labels" lands in lines, so the title is checked below to make sure
    // it is the right one. The assertions against null come first because the titles and heights
    // are read through these pointers.
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
        (group->title() == QStringLiteral("Labels") ? labels : lines) = group;
    ASSERT_NE(labels, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->title(), QStringLiteral("Dividing Lines"));
    EXPECT_LT(top(dialog.Combo(CTimescaleDlg::BandByCtl)), top(lines));
    EXPECT_LT(top(lines), top(labels));
    // Adding 1 turns "less than" into "at most", so a picker level with the top of its group would
    // pass as well.
    EXPECT_LT(top(lines), top(dialog.LinePicker()) + 1);
    // The button has to begin above the lower edge of the labels' group.
    EXPECT_GT(top(labels) + labels->height(), top(dialog.MarginsButton()))
        << "Margins... among the labels' controls";
    EXPECT_LT(top(dialog.Combo(CTimescaleDlg::UnitsCtl)), top(dialog.Combo(CTimescaleDlg::FormatCtl)));
    EXPECT_GT(top(dialog.NoTimescaleButton()), top(dialog.Combo(CTimescaleDlg::AlignCtl)));
    // Every control lies inside the picture and none overlaps another.
    const QList<QComboBox*> combos = dialog.findChildren<QComboBox*>();
    // Starting j at i + 1 compares each pair once and never a combo with itself, which would
    // always overlap. The rectangles are in the dialog's coordinates, like the picture's.
    for (qsizetype i = 0; i < combos.size(); ++i) {
        const QRect a(combos[i]->mapTo(&dialog, QPoint(0, 0)), combos[i]->size());
        EXPECT_TRUE(shot.rect().contains(a)) << i;
        for (qsizetype j = i + 1; j < combos.size(); ++j)
            EXPECT_FALSE(a.intersects(QRect(combos[j]->mapTo(&dialog, QPoint(0, 0)), combos[j]->size())))
                << i << " " << j;
    }
}

} // namespace

namespace {

// The entry points the shell calls run the dialog on the values and store
// them only on OK.
TEST_F(ChartFormatDialogTest, TheEntryPointsStoreOnlyOnOk)
{
    // The cancelled run and the accepted one make the same changes to the controls, so any
    // difference in the results comes from OK alone.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // The entry points create their dialogs themselves, and the runner sees just the common
        // base. The casts find out which dialog it is, and one combo of each is moved away from
        // its starting entry.
        CommandDialogRunner runner = [ok](CDataDialog& dialog) {
            dialog.show();
            if (auto* tree = dynamic_cast<CFormatChartDlg*>(&dialog))
                tree->Combo(CFormatChartDlg::OrientationCtl)->setCurrentIndex(2);
            if (auto* network = dynamic_cast<CFormatNetworkChartDlg*>(&dialog))
                network->ArrangementCombo()->setCurrentIndex(1);
            if (auto* timescale = dynamic_cast<CTimescaleDlg*>(&dialog))
                timescale->Combo(CTimescaleDlg::PositionCtl)->setCurrentIndex(0);
            if (!ok) {
                dialog.reject();
                return int(QDialog::Rejected);
            }
            // The dialog's own result is returned and not a fixed Accepted, so a refusal in
            // accept() would show as a failed expectation below.
            dialog.accept();
            return dialog.result();
        };
        // The runner is passed by pointer and must outlive the scope. Each pass sets up its own,
        // since the runner has captured ok.
        CServiceScope<CommandDialogRunner> running(SetCommandDialogRunner, &runner);
        IViewFormatDialogs::SChartFormat tree = Format();
        EXPECT_EQ(EditTreeChartFormat(tree), ok);
        // On Cancel the orientation keeps the 0 of Format() although the combo was moved to 2; on
        // OK the 2 arrives.
        EXPECT_EQ(tree.orientation, ok ? 2 : 0);
        IViewFormatDialogs::SNetworkChartFormat network{Format(), 0, 0, 0};
        EXPECT_EQ(EditNetworkChartFormat(network), ok);
        EXPECT_EQ(network.arrangement, ok ? 1 : 0);
        CTimebandStyle bands;
        EXPECT_EQ(EditTimescale(bands, project), ok);
        // A new style has headings on both sides, which Cancel leaves in place. Entry 0 of the
        // position list is Top.
        EXPECT_EQ(bands.GetHeadings(), ok ? BandHeadings::Top : BandHeadings::Both);
    }
}

} // namespace
