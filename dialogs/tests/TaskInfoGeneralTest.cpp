/*
 * Tests the task sheet as a whole and its General page: what OK writes, what it refuses, how undo
 * takes it back, and which controls a task allows. Tests of the window use OpenOn with a callback
 * that edits controls and then accepts or rejects. Tests of the change logic build a
 * CTaskInfoSheet without showing it, alter the values of the General page and let CollectChanges
 * compare them with those loaded by InitWithFieldList. The resulting record lists fields with
 * their old and new texts in parallel. The field list in the service and the remembered page are
 * state that outlasts a single sheet.
 */
#include "TaskInfoTestSupport.h"

#include "dialogs/controls/StepEdit.h"
#include "dialogs/tests/RefusalCase.h"
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/TaskFieldValues.h"
#include "model/schedule/ScheduleNode.h"
#include "model/schedule/ScheduleSettings.h"
#include "platform/InstalledService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTabWidget>

namespace {

constexpr int kSignLease = 3;     // "Sign the lease", 1 day
constexpr int kPlanningPhase = 1; // a summary task

TEST_F(TaskInfoTest, OkWithoutChangesRecordsNothingAndAddsNoUndoStep)
{
    // The list shows fields of every kind, each as the task has it.
    service.CustomFields() = {FieldId::Text1,        FieldId::Duration1,     FieldId::Cost1,
                              FieldId::Number1,      FieldId::Date1,         FieldId::Predecessors,
                              FieldId::Successors,   FieldId::ResourceNames, FieldId::ActualStart,
                              FieldId::ActualFinish, FieldId::Priority,      FieldId::Milestone,
                              FieldId::Start,        FieldId::Flag3,         FieldId::HyperlinkHref};
    Project().GetTask(kSignLease)->SetText(FieldId::HyperlinkHref, QStringLiteral("lease.doc#Terms"));
    // Three rows times four pages gives twelve openings, since merely visiting a page must not
    // turn an untouched value into a change.
    for (const int row : {kPlanningPhase, kSignLease, 13}) {
        for (int page = 0; page < 4; ++page) {
            // The count is compared with the one before each opening, so a stray step is reported
            // for the row and page that caused it.
            const int before = document.GetHistory().GetCount();
            EXPECT_TRUE(OpenOn(row, [page](CTaskInfoSheet& sheet) {
                sheet.SetActivePage(page);
                sheet.accept();
            })) << row;
            EXPECT_EQ(document.GetHistory().GetCount(), before) << "row " << row << " page " << page;
            EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage().toStdString();
        }
    }
}

TEST_F(TaskInfoTest, GeneralPageChangesTheTaskInOneUndoableStep)
{
    const QString name = Text(kSignLease, FieldId::Name);
    const QString duration = Text(kSignLease, FieldId::Duration);
    ASSERT_TRUE(OpenOn(kSignLease, [](CTaskInfoSheet& sheet) {
        CTaskInfoGeneralPage& page = sheet.GeneralPage();
        page.Edit(CTaskInfoGeneralPage::NameEdit)->setText(QStringLiteral("Sign the new lease"));
        page.Edit(CTaskInfoGeneralPage::DurationEdit)->setText(QStringLiteral("3d"));
        // The edits lie on two pages, General and Flags. One OK must gather them into a single
        // undo step, and the first check box stands for Flag1.
        sheet.SetActivePage(2);
        sheet.FlagsPage().Check(0)->setChecked(true);
        sheet.accept();
    }));
    ASSERT_EQ(document.GetHistory().GetCount(), 1);
    EXPECT_EQ(Text(kSignLease, FieldId::Name), QStringLiteral("Sign the new lease"));
    EXPECT_EQ(Text(kSignLease, FieldId::Duration), QStringLiteral("3d"));
    EXPECT_TRUE(Project().GetTask(kSignLease)->GetFlag(FieldId::Flag1));
    QString undo;
    document.GetHistory().GetUndoText(undo);
    EXPECT_TRUE(undo.contains(QStringLiteral("Task Information"))) << undo.toStdString();

    // One Undo must take back all three fields, including the flag from the other page, and one
    // Redo must bring the texts back.
    document.GetHistory().Undo();
    EXPECT_EQ(Text(kSignLease, FieldId::Name), name);
    EXPECT_EQ(Text(kSignLease, FieldId::Duration), duration);
    EXPECT_FALSE(Project().GetTask(kSignLease)->GetFlag(FieldId::Flag1));
    document.GetHistory().Redo();
    EXPECT_EQ(Text(kSignLease, FieldId::Name), QStringLiteral("Sign the new lease"));
    EXPECT_EQ(Text(kSignLease, FieldId::Duration), QStringLiteral("3d"));
}

// Values more exact than their texts (500 minutes show as "1.04d", money
// has four decimals, a year of 1925 shows in two digits): renaming the
// task, every page and the custom list visited, records the name alone,
// and Undo leaves every value as it was. Typed exactly, a value is taken
// exactly.
TEST_F(TaskInfoTest, OnlyWhatTheUserChangedIsWrittenAndExactly)
{
    CTaskFieldValues& task = *Project().GetTask(kSignLease);
    const COleDateTime in1925(1925, 3, 4, 8, 0, 0);
    task.SetDuration(FieldId::Duration, CPackedDuration(500, DurationUnit::Days).Packed());
    task.SetDuration(FieldId::RemainingDuration, CPackedDuration(500, DurationUnit::Days).Packed());
    task.SetWork(FieldId::Work, CPackedDuration(500, DurationUnit::Days).Packed());
    task.SetListValue(FieldId::ConstraintType, ConstraintType::StartNoEarlierThan);
    task.SetDate(FieldId::ConstraintDate, in1925);
    task.SetNumber(FieldId::Number1, 1.23456);
    task.SetCost(FieldId::Cost1, COleCurrency(123456));
    task.SetDate(FieldId::Date1, in1925);
    task.SetDuration(FieldId::Duration1, CPackedDuration(500, DurationUnit::Days).Packed());
    // Reads the stored values instead of their texts, because a text can hide a loss: 500 minutes
    // show as "1.04d", and reading that back would give 1.04 x 480 = 499.2 minutes. The task is
    // fetched anew on each call, so the lambda serves before the edit, after it and after Undo.
    const auto values = [this] {
        const CTaskFieldValues& t = *Project().GetTask(kSignLease);
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
            .arg(t.GetDuration(FieldId::Duration))
            .arg(t.GetDuration(FieldId::RemainingDuration))
            .arg(t.GetWork(FieldId::Work))
            .arg(t.GetCostRef(FieldId::Cost).m_cur)
            .arg(t.GetDateRef(FieldId::ConstraintDate).ToLinearDays())
            .arg(t.GetNumber(FieldId::Number1))
            .arg(t.GetCostRef(FieldId::Cost1).m_cur)
            .arg(t.GetDateRef(FieldId::Date1).ToLinearDays())
            .arg(t.GetDuration(FieldId::Duration1))
            .arg(t.GetListValue(FieldId::ConstraintType));
    };
    // A cost as typed, with what it works out.
    std::vector<int> costFields;
    QStringList costTexts;
    // Setting a cost can entail other fields. CalcTaskFields returns them as parallel lists of
    // fields and texts, and the loop writes each pair to the task.
    Project().CalcTaskFields(kSignLease, FieldId::Cost, QStringLiteral("12.3456"), costFields, costTexts);
    for (std::size_t n = 0; n < costFields.size(); ++n)
        Project().SetFieldFromText(kSignLease, costFields[n], costTexts[qsizetype(n)], true);
    // The schedule is worked out before the snapshot is taken, so that later differences come from
    // the sheet and not from a calculation still due.
    Project().CalculateSchedule(false);
    const QString before = values();
    // Money is counted in ten-thousandths, so 12.3456 is stored as 123456; a cost cut to two
    // decimals would be 123500 and fail here.
    ASSERT_EQ(task.GetCostRef(FieldId::Cost).m_cur, 123456);
    // Several of the exact values also stand in the custom list, so they pass through its rows as
    // well as through the controls of the other pages.
    service.CustomFields() = {FieldId::Number1,   FieldId::Cost1,    FieldId::Date1,
                              FieldId::Duration1, FieldId::Duration, FieldId::RemainingDuration};
    ASSERT_TRUE(OpenOn(kSignLease, [](CTaskInfoSheet& sheet) {
        sheet.GeneralPage().Edit(CTaskInfoGeneralPage::NameEdit)->setText(QStringLiteral("Sign"));
        // Each switch makes the sheet pass its values between pages, which is where a rounded text
        // could replace the exact value. Page 0 is shown again last, so the way back is covered
        // too.
        for (int page = 1; page < 4; ++page)
            sheet.SetActivePage(page);
        sheet.SetActivePage(0);
        sheet.accept();
    }));
    EXPECT_EQ(Text(kSignLease, FieldId::Name), QStringLiteral("Sign"));
    EXPECT_EQ(values().toStdString(), before.toStdString()) << "only the name changes";
    document.GetHistory().Undo();
    EXPECT_EQ(values().toStdString(), before.toStdString());

    // A duration typed as exactly as shown is the one typed.
    ASSERT_TRUE(OpenOn(kSignLease, [](CTaskInfoSheet& sheet) {
        sheet.GeneralPage().Edit(CTaskInfoGeneralPage::DurationEdit)->setText(QStringLiteral("0.2083d"));
        sheet.accept();
    }));
    // With a day of 480 minutes, 0.2083d is 99.98 minutes, taken as 100. The remaining duration
    // follows the new duration.
    EXPECT_EQ(CPackedDuration::FromPacked(task.GetDuration(FieldId::Duration)).Amount(), 100);
    EXPECT_EQ(CPackedDuration::FromPacked(task.GetDuration(FieldId::RemainingDuration)).Amount(), 100);
}

TEST_F(TaskInfoTest, GeneralPageRefusesBadValuesAndStaysOnTheControl)
{
    const SRefusalCase cases[] = {
        {"negative percentage", CTaskInfoGeneralPage::PercentEdit, "-5", "Invalid Percentage"},
        {"percentage above 100", CTaskInfoGeneralPage::PercentEdit, "101%", "Invalid Percentage"},
        {"duration", CTaskInfoGeneralPage::DurationEdit, "abc", "Invalid Duration"},
        {"work", CTaskInfoGeneralPage::WorkEdit, "3 apples", "Invalid Duration"},
        {"cost", CTaskInfoGeneralPage::CostEdit, "12x", "Invalid Currency Value"},
        {"start", CTaskInfoGeneralPage::StartEdit, "32/13/2024", "Invalid Date or Time"},
        {"constraint date", CTaskInfoGeneralPage::ConstraintDateEdit, "soon", "Invalid Date or Time"},
        {"resource", CTaskInfoGeneralPage::ResourceEdit, "Nobody Known", "Invalid Resource Name"},
    };
    for (const auto& c : cases) {
        // Needed for the count of exactly one message below, which would otherwise include those
        // of earlier cases.
        ui.messages.clear();
        bool stayedOpen = false;
        QWidget* focused = nullptr;
        QWidget* control = nullptr;
        const bool accepted = OpenOn(kSignLease, [&](CTaskInfoSheet& sheet) {
            CTaskInfoGeneralPage& page = sheet.GeneralPage();
            // Each case opens a new sheet and spoils a single control, so the message and the
            // focus can be traced to that control.
            page.Edit(c.control)->setText(QString::fromUtf8(c.typed));
            sheet.accept();
            stayedOpen = sheet.isVisible();
            // Focus is read while the sheet is still open; after reject it would say nothing about
            // where the refusal left the user.
            focused = sheet.focusWidget();
            control = page.Control(c.control);
            sheet.reject();
        });
        EXPECT_FALSE(accepted) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.LastMessage(), QString::fromUtf8(c.message)) << c.name;
        // Some controls are made of several widgets, and then the focus lies on a child of the
        // control, so either the control itself or its direct child is accepted.
        EXPECT_TRUE(focused == control || (focused && focused->parentWidget() == control)) << c.name;
        EXPECT_EQ(document.GetHistory().GetCount(), 0) << c.name;
    }
}

TEST_F(TaskInfoTest, ReadOnlyFieldsOfASummaryAreDisabled)
{
    OpenOn(kPlanningPhase, [](CTaskInfoSheet& sheet) {
        CTaskInfoGeneralPage& page = sheet.GeneralPage();
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Summary Task Information (ID: 1)"));
        // The dates and duration of a summary come from its subtasks and are locked, the label
        // with its edit, while the name stays open to change.
        for (const int id :
             {int(CTaskInfoGeneralPage::DurationEdit), int(CTaskInfoGeneralPage::DurationLabel),
              int(CTaskInfoGeneralPage::StartEdit), int(CTaskInfoGeneralPage::FinishEdit)})
            EXPECT_FALSE(page.Control(id)->isEnabled()) << id;
        EXPECT_TRUE(page.Control(CTaskInfoGeneralPage::NameEdit)->isEnabled());
        sheet.reject();
    });
}

TEST_F(TaskInfoTest, AProjectWithoutResourcesDisablesTheResourceControls)
{
    // The resources are removed before the sheet opens, as the state of the controls is checked
    // right after opening. The duration control shows that the rest of the page stays usable.
    Project().Resources().RemoveAll();
    OpenOn(kSignLease, [](CTaskInfoSheet& sheet) {
        CTaskInfoGeneralPage& page = sheet.GeneralPage();
        for (const int id :
             {int(CTaskInfoGeneralPage::ResourceEdit), int(CTaskInfoGeneralPage::ResourceButton),
              int(CTaskInfoGeneralPage::ResourceLabel)})
            EXPECT_FALSE(page.Control(id)->isEnabled()) << id;
        EXPECT_TRUE(page.Control(CTaskInfoGeneralPage::DurationEdit)->isEnabled());
        sheet.reject();
    });
}

TEST_F(TaskInfoTest, TypingTheAutomaticOutlineNumberAsksForTheAutomaticCode)
{
    SFieldChangeRecord record;
    Project().SetCurrentRow(kSignLease);
    // The task needs a code of its own first; otherwise going back to the automatic one would
    // change nothing and leave the record empty.
    Project().GetTask(Project().GetCurrentRow())->SetText(FieldId::Vok, QStringLiteral("A-7"));
    CTaskInfoSheet sheet(QStringLiteral("Task Information"));
    sheet.InitWithFieldList(Project(), kSignLease, {}, false);
    // The value is set to the outline number the project itself would give the row. CollectChanges
    // recognises it and records an empty text, which asks for the automatic code, in place of the
    // number, which would then stay fixed when the outline changes.
    sheet.GeneralPage().Values().vok = Project().FormatOutlineNumber(kSignLease);
    std::vector<int> fields;
    sheet.CollectChanges(Project(), fields, record);
    ASSERT_EQ(record.fields, std::vector<int>{FieldId::Vok});
    EXPECT_EQ(record.newTexts[0], QString());
    EXPECT_EQ(record.oldTexts[0], QStringLiteral("A-7"));
}

TEST_F(TaskInfoTest, ANewConstraintTakesTheMovedStart)
{
    Project().SetCurrentRow(kSignLease);
    CTaskInfoSheet sheet(QStringLiteral("Task Information"));
    sheet.InitWithFieldList(Project(), kSignLease, {}, false);
    STaskInfoValues& values = sheet.GeneralPage().Values();
    // Start and constraint type are changed together. The start moves from 9/9 to 9/11, and that
    // becomes the constraint date, recorded ahead of the type. The start is not recorded as a
    // field of its own.
    values.start = AddDays(values.start, 2);
    values.constraintType = 4; // Start No Earlier Than
    SFieldChangeRecord record;
    std::vector<int> fields;
    sheet.CollectChanges(Project(), fields, record);
    ASSERT_EQ(record.fields, (std::vector<int>{FieldId::ConstraintDate, FieldId::ConstraintType}));
    EXPECT_EQ(record.newTexts[0], QStringLiteral("9/11/2024 8:00 AM")) << "with its century";
}

// A new task takes one working day in the default unit, as one inserted
// in a chart does.
TEST_F(TaskInfoTest, NewTaskDefaults)
{
    // The last case ties the default to the project settings: with days of 7.5 hours and hours as
    // the unit, one working day must read "7.5h" and not "8h".
    const struct
    {
        const char* name;
        bool fromStart;
        int constraint;
        double hoursPerDay;
        int unit;
        const char* duration;
    } cases[] = {{"scheduled from its start", true, 0, 8, DurationUnit::Days, "1d"},
                 {"scheduled from its finish", false, 1, 8, DurationUnit::Days, "1d"},
                 {"a day of 7.5 hours, in hours", true, 0, 7.5, DurationUnit::Hours, "7.5h"}};
    for (const auto& c : cases) {
        Project().SetScheduleFromStart(c.fromStart);
        ASSERT_TRUE(Project().SetHoursPerDay(c.hoursPerDay));
        Project().SetDefaultDurationUnit(c.unit);
        CTaskInfoSheet sheet(QStringLiteral("Task Information (ID: 14)"));
        sheet.InitDefaults(Project(), {FieldId::Id, FieldId::Text1}, 14);
        EXPECT_EQ(sheet.InitialValues().constraintType, c.constraint) << c.name;
        // The packed value holds the unit along with the amount, so this comparison covers both;
        // the text below shows them in readable form.
        EXPECT_EQ(sheet.InitialValues().duration, static_cast<int>(Project().Settings().OneWorkingDay()));
        EXPECT_EQ(Project().GetNumberFormat().FormatPackedDurationEx(sheet.InitialValues().duration,
                                                                     DurationStyle::Letters),
                  QString::fromLatin1(c.duration))
            << c.name;
        // The ID shown is the 14 passed to InitDefaults, as the new task is not in the project
        // yet. Its start stays null, so no date is claimed for it.
        EXPECT_EQ(sheet.GetCustomText(0), QStringLiteral("14")) << c.name;
        EXPECT_TRUE(sheet.InitialValues().start.IsNull()) << c.name;
    }
}

TEST_F(TaskInfoTest, ANewTaskGetsTheTypedFields)
{
    std::vector<int> fields;
    QStringList texts;
    // The runner takes the place of the usual way of running the sheet: it shows it, types a name,
    // presses OK and returns the result to the service. It is installed by address and so must be
    // declared before the scope that uses it.
    CTaskInfoSheetService::Runner runner = [](CTaskInfoSheet& sheet) {
        sheet.show();
        sheet.GeneralPage()
            .Edit(CTaskInfoGeneralPage::NameEdit)
            ->setText(QStringLiteral("Hand over the keys"));
        sheet.accept();
        return sheet.result();
    };
    CServiceScope<CTaskInfoSheetService::Runner> running(CTaskInfoSheetService::SetRunner, &runner);
    ASSERT_TRUE(service.ShowForNewTask(document, 14, fields, texts));
    // Stops the test before the first elements are read, which an empty list does not have.
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields[0], FieldId::Name);
    EXPECT_EQ(texts[0], QStringLiteral("Hand over the keys"));
}

TEST_F(TaskInfoTest, TheSheetReopensOnItsLastPage)
{
    OpenOn(kSignLease, [](CTaskInfoSheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        sheet.SetActivePage(2);
        // Closing by Cancel is enough to remember the page; unlike the values, it does not depend
        // on OK.
        sheet.reject();
    });
    OpenOn(kSignLease, [](CTaskInfoSheet& sheet) {
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        EXPECT_EQ(sheet.Tabs()->tabText(2), QStringLiteral("Flags"));
        sheet.reject();
    });
}

TEST_F(TaskInfoTest, StepArrowsStayWithinTheirRange)
{
    OpenOn(kSignLease, [](CTaskInfoSheet& sheet) {
        CStepEdit* percent = sheet.GeneralPage().StepEdit(CTaskInfoGeneralPage::PercentEdit);
        percent->SetText(QStringLiteral("98%"));
        // Five steps from 98% would reach 103%, so the value stops at the upper limit of 100%. The
        // duration has room, and two steps take 1d to 3d.
        percent->stepBy(5);
        EXPECT_EQ(percent->Text(), QStringLiteral("100%"));
        CStepEdit* duration = sheet.GeneralPage().StepEdit(CTaskInfoGeneralPage::DurationEdit);
        duration->SetText(QStringLiteral("1d"));
        duration->stepBy(2);
        EXPECT_EQ(duration->Text(), QStringLiteral("3d"));
        sheet.reject();
    });
}

TEST_F(TaskInfoTest, ScreenshotsOfEachPage)
{
    service.CustomFields() = {FieldId::Text1, FieldId::ActualStart, FieldId::Predecessors, FieldId::Flag1};
    OpenOn(kSignLease, [](CTaskInfoSheet& sheet) {
        // A fixed size keeps the pictures comparable from run to run. They are saved in the
        // working directory, while the test itself judges just the tabs, the visibility and the
        // texts.
        sheet.resize(520, 420);
        const char* names[] = {"general", "custom", "flags", "hyperlink"};
        for (int page = 0; page < 4; ++page) {
            // The page must be active before the grab, since the tab widget shows one page at a
            // time.
            ASSERT_TRUE(sheet.SetActivePage(page));
            const QImage shot = sheet.grab().toImage();
            shot.save(QStringLiteral("taskinfo-%1.png").arg(QLatin1String(names[page])));
            // Structure: the active page fills the sheet and shows its caption on the tab.
            EXPECT_EQ(sheet.Tabs()->currentIndex(), page);
            EXPECT_TRUE(sheet.GetPage(page)->isVisible());
            EXPECT_FALSE(shot.isNull());
        }
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Task Information (ID: 3)"));
        EXPECT_EQ(sheet.GeneralPage().Edit(CTaskInfoGeneralPage::NameEdit)->text(),
                  QStringLiteral("Sign the lease"));
        sheet.reject();
    });
}

} // namespace

namespace {

TEST_F(TaskInfoTest, MovingBothEndsSetsTheDurationBetweenThem)
{
    const struct
    {
        const char* name;
        // The unit decides how the same span is measured. From 9/10 8:00 AM to 9/12 5:00 PM there
        // are three working days, but 57 hours of elapsed time, and 57 / 24 = 2.375.
        int unit; // of the task's duration
        const char* duration;
    } cases[] = {
        {"working days", DurationUnit::Days, "3d"},
        {"elapsed days", DurationUnit::ElapsedDays, "2.375ed"}, // 57 hours, to the minute
    };
    for (const auto& c : cases) {
        Project().SetCurrentRow(kSignLease);
        // The old duration is 480 minutes in the unit of the case. The new one is worked out in
        // that same unit, so it has to be set before the sheet loads the task.
        Project()
            .GetTask(Project().GetCurrentRow())
            ->SetDuration(FieldId::Duration, CPackedDuration(480, c.unit).Packed());
        CTaskInfoSheet sheet(QStringLiteral("Task Information"));
        sheet.InitWithFieldList(Project(), kSignLease, {}, false);
        STaskInfoValues& values = sheet.GeneralPage().Values();
        // Both ends are set and the duration is left alone, so CollectChanges has to derive the
        // duration from the two dates.
        values.start = COleDateTime(2024, 9, 10, 8, 0, 0);
        values.finish = COleDateTime(2024, 9, 12, 17, 0, 0);
        SFieldChangeRecord record;
        std::vector<int> fields;
        sheet.CollectChanges(Project(), fields, record);
        const auto duration = std::find(record.fields.begin(), record.fields.end(), FieldId::Duration);
        // Guards the next line, which uses the position found as an index into the texts.
        ASSERT_NE(duration, record.fields.end()) << c.name;
        EXPECT_EQ(record.newTexts[duration - record.fields.begin()], QString::fromUtf8(c.duration)) << c.name;
        // A moved start becomes a constraint, which the record carries as well.
        EXPECT_NE(std::find(record.fields.begin(), record.fields.end(), FieldId::ConstraintDate),
                  record.fields.end())
            << c.name;
        EXPECT_EQ(std::find(record.fields.begin(), record.fields.end(), FieldId::ActualStart),
                  record.fields.end())
            << c.name << ": derived fields that keep their value are no change";
    }
}

} // namespace
