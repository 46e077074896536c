/*
 * Drives the command dialogs as a user would and checks what they hand back in their public
 * members. A test fills the members, show() loads them into the controls, clicks and typing change
 * the controls, and accept() checks and stores them. On a bad value the dialog stays open, sends
 * one message and names the refused control. Buttons such as Show All Tasks, Delete and Best Fit
 * end a dialog past that check and set a flag for the caller. A message recorder is created ahead
 * of each dialog, so it also outlives it.
 */
#include "dialogs/commands/CommandDialogs.h"
#include "charts/lumtreeview/ZoomSteps.h"
#include "charts/network/NetworkDialogs.h"
#include "charts/sheet/TaskSheetEditing.h"
#include "dialogs/controls/StepEdit.h"
#include "dialogs/tests/RefusalCase.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldTable.h"
#include "model/format/NumberFormat.h"
#include "model/project/ProjectData.h"
#include "platform/LocaleInfo.h"
#include "platform/UiServices.h"
#include "samples/SampleCharts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

namespace Z = ZoomChoice;

// A radio group's value of a choice, and of none chosen.
constexpr int kNoneChosen = -1;
// The dialogs keep a group's choice as a plain int, which can also hold kNoneChosen, so enum
// values are cast before they are set or compared.
template <class Choice> int Radio(Choice choice)
{
    return static_cast<int>(choice);
}

// Types a text into an edit key by key, as the user does (the edit's
// "edited" signal fires only for typing).
void TypeInto(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text) {
        // The line edit inserts the event's text, so the key code can stay 0. sendEvent delivers
        // straight to the widget before it returns; the edit needs no focus for this, and the
        // first key replaces any selected text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

class CommandDialogTest : public ::testing::Test
{
protected:
    CommandDialogTest() : m_locale(CFixedLocaleInfo::UsEnglish()), m_scope(m_locale)
    {
        // The body runs after the member initialisers, so the sample project is built with the US
        // English locale already in place.
        BuildSampleProject(project);
    }
    static QLineEdit* LineOf(QWidget* control)
    {
        // A null control also fails this cast and falls through to the null test below. For a
        // compound control such as a step edit, the line edit inside it is returned; null means
        // that there is none.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit;
        return control != nullptr ? control->findChild<QLineEdit*>() : nullptr;
    }
    // Types a value into a control and presses OK: true when the dialog
    // refused it with the message, stayed open and focused the control.
    static void ExpectRefused(CDataDialog& dialog, CRecordingUiServices& ui, const SRefusalCase& c)
    {
        QLineEdit* edit = LineOf(dialog.Control(c.control));
        ASSERT_NE(edit, nullptr) << c.name;
        // The text is set in one go rather than typed, so nothing that reacts to typing takes part
        // in the refusal.
        edit->setText(QString::fromUtf8(c.typed));
        dialog.accept();
        // Counts all messages so far, so the caller must pass a recorder that is still empty. A
        // failing ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.LastMessage(), QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(dialog.isVisible()) << c.name;
        EXPECT_EQ(dialog.RefusedControlId(), c.control) << c.name;
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed)) << c.name << ": nothing clamped";
    }

    // The scope is built from the locale, so the locale has to be declared before it.
    CFixedLocaleInfo m_locale;
    CScopedLocaleInfo m_scope;
    CProjectData project;
};

TEST_F(CommandDialogTest, GoToGivesBackTheTypedText)
{
    CRecordingUiServices ui;
    CGoToDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Go To"));
    EXPECT_TRUE(dialog.Edit()->text().isEmpty()) << "empty by default";
    TypeInto(dialog.Edit(), QStringLiteral("1.2"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_text, QStringLiteral("1.2"));
}

// Each case is loaded, checked in the controls, turned into its opposite and stored, so every
// choice is seen both coming in and going out.
TEST_F(CommandDialogTest, TraceLoadsAndStoresItsChoices)
{
    const struct
    {
        const char* name;
        int direction;
        bool critical;
        bool limited;
        int count;
    } cases[] = {
        {"nothing chosen", kNoneChosen, false, false, 1},
        {"backwards, critical, three steps", Radio(TraceDirection::Backwards), true, true, 3},
        {"both ways, 999 steps", Radio(TraceDirection::Both), false, true, 999},
    };
    for (const auto& c : cases) {
        CRecordingUiServices ui;
        CTraceDlg dialog;
        dialog.m_direction = c.direction;
        dialog.m_criticalOnly = c.critical;
        dialog.m_limited = c.limited;
        dialog.m_count = c.count;
        dialog.show();
        for (const TraceDirection d :
             {TraceDirection::Forwards, TraceDirection::Backwards, TraceDirection::Both})
            EXPECT_EQ(dialog.DirectionButton(d)->isChecked(), Radio(d) == c.direction) << c.name;
        EXPECT_EQ(dialog.CriticalCheck()->isChecked(), c.critical) << c.name;
        EXPECT_EQ(dialog.LimitCheck()->isChecked(), c.limited) << c.name;
        EXPECT_EQ(dialog.CountEdit()->Text(), QString::number(c.count)) << c.name;
        // The user turns every choice around.
        const TraceDirection other =
            c.direction == Radio(TraceDirection::Forwards) ? TraceDirection::Both : TraceDirection::Forwards;
        // Clicking a radio button that is already checked would change nothing, so the new
        // direction must differ from the loaded one. All three cases end at Forwards, the one with
        // nothing chosen included.
        dialog.DirectionButton(other)->click();
        dialog.CriticalCheck()->click();
        dialog.LimitCheck()->setChecked(!c.limited);
        // SetText does not count as typing, so it must not tick the limit again in the cases where
        // the line above has just cleared it.
        dialog.CountEdit()->SetText(QStringLiteral("7"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(dialog.m_direction, Radio(other)) << c.name;
        EXPECT_EQ(dialog.m_criticalOnly, !c.critical) << c.name;
        EXPECT_EQ(dialog.m_limited, !c.limited) << c.name;
        // The first case goes from unlimited to limited and stores the 7. The other two go the
        // opposite way, so the 7 in the edit is ignored and they keep 3 and 999.
        EXPECT_EQ(dialog.m_count, c.limited ? c.count : 7) << c.name << ": an unlimited trace takes no count";
        EXPECT_FALSE(dialog.m_showAll) << c.name;
    }
}

TEST_F(CommandDialogTest, TypingATraceCountLimitsTheTraceAndArrowsStayInRange)
{
    CRecordingUiServices ui;
    CTraceDlg dialog;
    dialog.m_count = 998;
    dialog.show();
    EXPECT_FALSE(dialog.LimitCheck()->isChecked()) << "loading checks nothing";
    // 998 + 5 would be 1003, so the step stops at the upper end of 1 to 999.
    dialog.CountEdit()->stepBy(5);
    EXPECT_EQ(dialog.CountEdit()->Text(), QStringLiteral("999"));
    // Without the selection the typed keys would be added to the 999 instead of replacing it.
    LineOf(dialog.CountEdit())->selectAll();
    TypeInto(LineOf(dialog.CountEdit()), QStringLiteral("12"));
    EXPECT_TRUE(dialog.LimitCheck()->isChecked());
    dialog.accept();
    EXPECT_EQ(dialog.m_count, 12);
    EXPECT_TRUE(dialog.m_limited);
}

TEST_F(CommandDialogTest, TraceRefusesACountOutsideItsRangeUnlessAllTasksAreShown)
{
    // 0 and 1000 lie just outside the range on either side. Text that is no number gets a message
    // of its own, without the range.
    const SRefusalCase cases[] = {
        {"zero", CTraceDlg::CountCtl, "0", "Please enter an integer between 1 and 999."},
        {"above", CTraceDlg::CountCtl, "1000", "Please enter an integer between 1 and 999."},
        {"no number", CTraceDlg::CountCtl, "two", "Please enter an integer."},
    };
    for (const auto& c : cases) {
        CRecordingUiServices ui;
        CTraceDlg dialog;
        // The count is stored only for a limited trace, so the limit is switched on for the
        // refusal to be tested.
        dialog.m_limited = true;
        dialog.show();
        ExpectRefused(dialog, ui, c);
        // "Show All Tasks" ends the trace whatever the count says.
        dialog.ShowAllButton()->click();
        // The refused text is still in the edit at this point, so the button has to end the dialog
        // without checking it. The result is Accepted, and m_showAll is what tells the caller that
        // this was no ordinary OK.
        EXPECT_FALSE(dialog.isVisible()) << c.name;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_TRUE(dialog.m_showAll) << c.name;
    }
}

// The percentage is stored only for the custom choice. Otherwise m_percent keeps what was loaded,
// as in the third case, which ends with Percent200 and still 100, so a caller has to look at
// m_choice first.
TEST_F(CommandDialogTest, ZoomChoosesAPercentageOrAFit)
{
    const struct
    {
        const char* name;
        int choice;
        int percent;
        int click;
        int storedChoice;
        int storedPercent;
    } cases[] = {
        {"75 % stays", Z::Percent75, 75, kNoneChosen, Z::Percent75, 75},
        {"own 120 % to fit width", Z::Custom, 120, Z::FitWidth, Z::FitWidth, 120},
        {"fit chart to 200 %", Z::FitChart, 100, Z::Percent200, Z::Percent200, 100},
        // The fit left the chart at 5 %: choosing a fixed size is no error.
        {"fit at 5 % to 75 %", Z::FitChart, 5, Z::Percent75, Z::Percent75, 5},
    };
    for (const auto& c : cases) {
        CRecordingUiServices ui;
        CZoomDlg dialog;
        dialog.m_choice = c.choice;
        dialog.m_percent = c.percent;
        dialog.show();
        EXPECT_TRUE(dialog.ChoiceButton(c.choice)->isChecked()) << c.name;
        EXPECT_EQ(dialog.PercentEdit()->Text(), QString::number(c.percent)) << c.name;
        // kNoneChosen is -1 and stands for a case without a click, where the loaded choice must
        // come back unchanged.
        if (c.click >= 0)
            dialog.ChoiceButton(c.click)->click();
        dialog.accept();
        // Matters most for the last case: its 5 lies below the 10 allowed for an own percentage,
        // yet it must raise no message, since a fixed size was chosen.
        EXPECT_TRUE(ui.messages.empty()) << c.name << ": " << ui.LastMessage().toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(dialog.m_choice, c.storedChoice) << c.name;
        EXPECT_EQ(dialog.m_percent, c.storedPercent) << c.name;
    }
}

TEST_F(CommandDialogTest, ZoomCustomTakesTheFocusAndTypingChoosesIt)
{
    CRecordingUiServices ui;
    CZoomDlg dialog;
    dialog.m_choice = ZoomChoice::Percent100;
    dialog.m_percent = 100;
    dialog.show();
    // Keyboard focus goes to a widget in the active window, and the next click is meant to move it
    // into the percentage.
    dialog.activateWindow();
    dialog.ChoiceButton(ZoomChoice::Custom)->click();
    // Choosing the custom entry selects the old number, so that the user can type over it at once.
    EXPECT_EQ(LineOf(dialog.PercentEdit())->selectedText(), QStringLiteral("100"));
    // Moves away from the custom entry, so that its button can only be checked again by the typing
    // that follows.
    dialog.ChoiceButton(ZoomChoice::Percent50)->click();
    LineOf(dialog.PercentEdit())->selectAll();
    TypeInto(LineOf(dialog.PercentEdit()), QStringLiteral("130"));
    EXPECT_TRUE(dialog.ChoiceButton(ZoomChoice::Custom)->isChecked());
    // 130 - 200 would be -70, so the step stops at the lower end, 10, and that is the value
    // stored.
    dialog.PercentEdit()->stepBy(-200);
    EXPECT_EQ(dialog.PercentEdit()->Text(), QStringLiteral("10")) << "the arrows keep to 10-400";
    dialog.accept();
    EXPECT_EQ(dialog.m_choice, ZoomChoice::Custom);
    EXPECT_EQ(dialog.m_percent, 10);
}

TEST_F(CommandDialogTest, ZoomRefusesAnOwnPercentageOutsideItsRange)
{
    const SRefusalCase cases[] = {
        {"below", CZoomDlg::PercentCtl, "9", "Please enter an integer between 10 and 400."},
        {"above", CZoomDlg::PercentCtl, "401", "Please enter an integer between 10 and 400."},
        {"no number", CZoomDlg::PercentCtl, "half", "Please enter an integer."},
    };
    for (const auto& c : cases) {
        CRecordingUiServices ui;
        CZoomDlg dialog;
        // The custom choice is needed here, because with a fixed size or a fit the percentage is
        // not checked.
        dialog.m_choice = ZoomChoice::Custom;
        dialog.show();
        ExpectRefused(dialog, ui, c);
    }
}

TEST_F(CommandDialogTest, PlanningWizardShowsTheNameInEachTextAndGivesTheChoice)
{
    const QString longName = QStringLiteral("Move the archive boxes to the second flo") + QStringLiteral("X");
    // The cases depend on the exact length: 40 characters are shown whole, while 41 are cut to the
    // first 40 plus three dots. An edit to the literal that shifts this boundary stops the test
    // here.
    ASSERT_EQ(longName.size(), 41);
    const QString shown = longName.left(40) + QStringLiteral("...");
    const struct
    {
        const char* name;
        QString task;
        QString shown;
    } cases[] = {
        {"short", QStringLiteral("Pack"), QStringLiteral("Pack")},
        {"forty", longName.left(40), longName.left(40)},
        {"forty-one", longName, shown},
    };
    for (const auto& c : cases) {
        CRecordingUiServices ui;
        CPlanningWizardDlg dialog(c.task);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Planning Wizard"));
        EXPECT_EQ(dialog.Explanation()->text(),
                  QStringLiteral("'%1' is a summary task.\nDeleting it will delete all its subtasks as "
                                 "well.\n\nYou can:")
                      .arg(c.shown))
            << c.name;
        EXPECT_EQ(dialog.ChoiceButton(SummaryDeletion::WithSubtasks)->text(),
                  QStringLiteral("Delete '%1' and its subtasks.").arg(c.shown));
        EXPECT_EQ(dialog.ChoiceButton(SummaryDeletion::KeepSubtasks)->text(),
                  QStringLiteral("Delete '%1' but keep its subtasks.").arg(c.shown));
        // The only one of the three choices whose text does not contain the task name.
        EXPECT_EQ(dialog.ChoiceButton(SummaryDeletion::Nothing)->text(),
                  QStringLiteral("Cancel: don't delete any tasks."));
        // The dialog must not suggest an answer, as two of the three delete something.
        for (const SummaryDeletion choice :
             {SummaryDeletion::WithSubtasks, SummaryDeletion::KeepSubtasks, SummaryDeletion::Nothing})
            EXPECT_FALSE(dialog.ChoiceButton(choice)->isChecked()) << "none chosen at first";
        dialog.ChoiceButton(SummaryDeletion::KeepSubtasks)->click();
        dialog.accept();
        EXPECT_EQ(dialog.m_choice, Radio(SummaryDeletion::KeepSubtasks)) << c.name;
    }
}

TEST_F(CommandDialogTest, TaskDependencyEditsTypeAndLagAndNoneDisablesTheLag)
{
    const CNumberFormat& format = project.GetNumberFormat();
    // A day counts as 480 here. The arrow test at the end starts from these 2 * 480, and one step
    // must give 3 * 480.
    const int twoDays = CPackedDuration(2 * 480, DurationUnit::Days).Packed();
    const struct
    {
        const char* name;
        int type;     // list index shown
        int newIndex; // chosen
        const char* lag;
        bool lagEnabled;
        int storedType;
    } cases[] = {
        {"FS to SS with two days", 0, 1, "2d", true, 1},
        {"SF to FF", 3, 2, "0d", true, 2},
        {"to none", 0, CTaskDependencyDlg::kNone, "2d", false, CTaskDependencyDlg::kNone},
    };
    for (const auto& c : cases) {
        CRecordingUiServices ui;
        CTaskDependencyDlg dialog(project.GetNumberFormat(), project.Settings().DefaultDurationUnit());
        dialog.m_from = QStringLiteral("Pack (ID 4)");
        dialog.m_to = QStringLiteral("Move");
        dialog.m_type = c.type;
        dialog.m_lag = 0;
        dialog.show();
        EXPECT_EQ(dialog.TypeCombo()->currentIndex(), c.type) << c.name;
        EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(CTaskDependencyDlg::FromCtl))->text(),
                  QStringLiteral("Pack (ID 4)"));
        EXPECT_TRUE(dialog.LagEdit()->isEnabled()) << c.name;
        dialog.TypeCombo()->setCurrentIndex(c.newIndex);
        EXPECT_EQ(dialog.LagEdit()->isEnabled(), c.lagEnabled) << c.name;
        // The text is set even when the edit is disabled. For the change to none this leaves "2d"
        // in the control, and the stored lag must be 0 all the same.
        dialog.LagEdit()->SetText(QString::fromUtf8(c.lag));
        dialog.accept();
        EXPECT_TRUE(ui.messages.empty()) << c.name << ": " << ui.LastMessage().toStdString();
        EXPECT_EQ(dialog.m_type, c.storedType) << c.name;
        if (c.lagEnabled) {
            // The packed lag is made from an amount and a unit, so it is compared as formatted
            // text, which shows both.
            EXPECT_EQ(format.FormatPackedDurationEx(dialog.m_lag, DurationStyle::Letters),
                      QString::fromUtf8(c.lag))
                << c.name;
        } else {
            EXPECT_EQ(dialog.m_lag, 0) << c.name << ": (None) keeps no lag";
        }
    }
    // The arrows step in the project's default unit (days).
    CRecordingUiServices ui;
    CTaskDependencyDlg dialog(project.GetNumberFormat(), project.Settings().DefaultDurationUnit());
    dialog.m_lag = twoDays;
    dialog.show();
    EXPECT_EQ(dialog.LagEdit()->Text(), format.FormatPackedDurationEx(twoDays, DurationStyle::Letters));
    dialog.LagEdit()->stepBy(1);
    dialog.accept();
    EXPECT_EQ(dialog.m_lag, CPackedDuration(3 * 480, DurationUnit::Days).Packed());
}

TEST_F(CommandDialogTest, TaskDependencyMapsLinkTypesToItsList)
{
    // The 9 stands for a value outside the four link types and must lead to the none entry.
    for (const auto& [type, index] :
         {std::pair(LinkType::FinishToStart, 0), std::pair(LinkType::StartToStart, 1),
          std::pair(LinkType::FinishToFinish, 2), std::pair(LinkType::StartToFinish, 3),
          std::pair(9, CTaskDependencyDlg::kNone)}) {
        EXPECT_EQ(CTaskDependencyDlg::IndexOfLinkType(type), index) << type;
        // Only real types can make the round trip. From the none entry the way back gives -1, not
        // the 9 that led there.
        if (index < CTaskDependencyDlg::kNone) {
            EXPECT_EQ(CTaskDependencyDlg::LinkTypeOfIndex(index), type) << type;
        }
    }
    EXPECT_EQ(CTaskDependencyDlg::LinkTypeOfIndex(CTaskDependencyDlg::kNone), -1);
}

TEST_F(CommandDialogTest, TaskDependencyRefusesABadLagButDeleteEndsTheDialog)
{
    CRecordingUiServices ui;
    CTaskDependencyDlg dialog(project.GetNumberFormat(), project.Settings().DefaultDurationUnit());
    dialog.show();
    dialog.LagEdit()->SetText(QStringLiteral("soon"));
    dialog.accept();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), QStringLiteral("Invalid Duration"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.RefusedControlId(), int(CTaskDependencyDlg::LagCtl));
    // The bad lag is still in the edit, so Delete must close the dialog without checking it. As
    // the result is Accepted here too, a caller has to test m_delete before using the type or the
    // lag.
    dialog.DeleteButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_delete);
}

TEST_F(CommandDialogTest, ColumnDefinitionLoadsAndStoresTheColumn)
{
    CRecordingUiServices ui;
    CColumnDefinitionDlg dialog(project);
    dialog.m_fieldId = FieldId::Start;
    dialog.m_title = QStringLiteral("Begins");
    dialog.m_formatIndex = 3;
    dialog.m_titleAlign = ColumnAlign::Left;
    dialog.m_dataAlign = ColumnAlign::Centre;
    dialog.m_width = 80;
    dialog.show();
    EXPECT_EQ(dialog.FieldCombo()->currentData().toInt(), FieldId::Start);
    EXPECT_EQ(dialog.TitleEdit()->text(), QStringLiteral("Begins"));
    QStringList dates;
    // Asks the project for the date formats, so that the combo is compared with the project's own
    // list and not with a fixed count. The test loads format 3, so the list needs more than three
    // entries.
    project.GetFieldChoices(FieldKind::Date, 0, dates);
    ASSERT_GT(dates.size(), 3);
    EXPECT_EQ(dialog.FormatCombo()->count(), dates.size());
    EXPECT_EQ(dialog.FormatCombo()->currentIndex(), 3) << "start-up keeps the column's format";
    EXPECT_EQ(dialog.TitleAlignCombo()->currentText(), QStringLiteral("Left"));
    EXPECT_EQ(dialog.DataAlignCombo()->currentText(), QStringLiteral("Center"));
    EXPECT_EQ(dialog.WidthEdit()->Text(), QStringLiteral("80"));

    // Another date keeps the format; a duration brings its own list, from the first entry.
    const auto choose = [&dialog](int field) {
        // Looks the field up by its id, since its position in the list is not known here. A
        // failing ASSERT leaves only the lambda, not the test.
        const int index = dialog.FieldCombo()->findData(field);
        ASSERT_GE(index, 0) << field;
        dialog.FieldCombo()->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which a combo box sends only when the user
        // picks an entry, so the test sends it itself.
        Q_EMIT dialog.FieldCombo()->activated(index);
    };
    choose(FieldId::Finish);
    EXPECT_EQ(dialog.FormatCombo()->currentIndex(), 3);
    choose(FieldId::Duration);
    QStringList durations;
    project.GetFieldChoices(FieldKind::Duration, 0, durations);
    EXPECT_EQ(dialog.FormatCombo()->count(), durations.size());
    // Format 3 belonged to the date list and means nothing among the durations, so the choice must
    // go back to the first entry.
    EXPECT_EQ(dialog.FormatCombo()->currentIndex(), 0);
    dialog.FormatCombo()->setCurrentIndex(1);
    dialog.TitleEdit()->setText(QStringLiteral("Length"));
    dialog.DataAlignCombo()->setCurrentIndex(2);
    // Three steps up from the loaded 80 give the 83 expected below.
    dialog.WidthEdit()->stepBy(3);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_fieldId, FieldId::Duration);
    EXPECT_EQ(dialog.m_title, QStringLiteral("Length"));
    EXPECT_EQ(dialog.m_formatIndex, 1);
    // The title alignment was not touched and must come back as loaded, next to the data alignment
    // that was changed.
    EXPECT_EQ(dialog.m_titleAlign, ColumnAlign::Left);
    EXPECT_EQ(dialog.m_dataAlign, ColumnAlign::Right);
    EXPECT_EQ(dialog.m_width, 83);
    EXPECT_FALSE(dialog.m_bestFit);
}

TEST_F(CommandDialogTest, ColumnDefinitionRefusesAWidthOutsideItsRangeButBestFitEnds)
{
    const SRefusalCase cases[] = {
        {"zero", CColumnDefinitionDlg::WidthCtl, "0", "Please enter an integer between 1 and 999."},
        {"above", CColumnDefinitionDlg::WidthCtl, "1000", "Please enter an integer between 1 and 999."},
        {"no number", CColumnDefinitionDlg::WidthCtl, "wide", "Please enter an integer."},
    };
    for (const auto& c : cases) {
        CRecordingUiServices ui;
        CColumnDefinitionDlg dialog(project);
        dialog.m_fieldId = FieldId::Name;
        dialog.show();
        ExpectRefused(dialog, ui, c);
        // The refused width is still in the edit, and Best Fit has to close the dialog in spite of
        // it. The field must still be in m_fieldId afterwards, with m_bestFit telling the caller
        // which button ended the dialog.
        dialog.BestFitButton()->click();
        EXPECT_FALSE(dialog.isVisible()) << c.name;
        EXPECT_TRUE(dialog.m_bestFit) << c.name;
        EXPECT_EQ(dialog.m_fieldId, FieldId::Name) << c.name;
    }
}

} // namespace
