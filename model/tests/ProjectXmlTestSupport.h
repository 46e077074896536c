/*
 * Gives the project element tests a fixture with small makers of durations, dates and texts, a
 * reader and a builder of one well-filled project. A test usually passes the built project to the
 * writer, hands the bytes to the reader, and compares the project that comes back or its second
 * writing. The reader's messages go to the caller's context and message boxes to a recorder, so a
 * test can check that both stayed empty. The makers, reader and builder are static and share no
 * state; each project belongs to its caller. The builder adds tasks before it sets their values
 * and links them, and schedules last.
 */
#pragma once

#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectElementText.h"
#include "model/project/ResourceTable.h"
#include "model/tests/ProjectTestSupport.h"
#include "model/xml/ReadContext.h"
#include "platform/UiServices.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// Project element tests: a U.S. English user, an empty registry, recorded
// message boxes, and a rich project that uses every kind of value.
class ProjectXmlTest : public ProjectTest
{
protected:
    // Combined with a task's own number by |, so b's task 7 has the key 0x00400007 and cannot meet
    // a key of the first plan, whose base is 0. This holds while task numbers stay below the base.
    static constexpr std::uint32_t kOtherBase = 0x00400000; // the key base of project b

    // Always counts 480 minutes to a day and ignores the project's hours per day. In the rich
    // project, with its 7.5-hour day, Days(1) is 480 / 450, about 1.07 days, so uneven numbers
    // have to survive the round trip too.
    static int Days(double days) { return CPackedDuration(static_cast<int>(days * 480), DurationUnit::Days).Packed(); }
    static COleDateTime At(int year, int month, int day, int hour = 8, int minute = 0)
    {
        return COleDateTime(year, month, day, hour, minute, 0);
    }
    // Decodes UTF-8, for literals with letters or signs outside ASCII.
    static QString Text(const char* text) { return QString::fromUtf8(text); }

    // Reads the text into a new project; the context receives the messages.
    static std::unique_ptr<CProjectData> Read(const QByteArray& text, CReadContext& context, bool* parsed = nullptr)
    {
        // The project is returned even when reading failed, holding whatever was read by then. A
        // caller that cares must pass parsed or look at the context.
        auto project = std::make_unique<CProjectData>();
        const bool ok = ReadProjectElementText(*project, text, context, QStringLiteral("plan.vok"));
        if (parsed)
            *parsed = ok;
        return project;
    }

    // A project of two plans (its own and "b"), with settings, calendar,
    // currency, summary, titles, roll-ups, resources, tasks with a value of
    // every kind, links of every type and lag unit, and outline state;
    // scheduled, as a project is whenever it has been read.
    static std::unique_ptr<CProjectData> RichProject()
    {
        auto project = std::make_unique<CProjectData>();
        CProjectData& p = *project;
        // Differs from the separator used inside stored assignments, so a test can see the writer
        // translate one into the other.
        p.SetListSeparator(QLatin1Char(';'));
        // Only the unit matters in these two defaults, so the amount is 0. Weeks and minutes
        // differ from the days and hours in which most values below are given.
        p.SetDefaultDurationUnit(CPackedDuration(0, DurationUnit::Weeks).Packed());
        p.SetDefaultWorkUnit(CPackedDuration(0, DurationUnit::Minutes).Packed());
        p.SetHoursPerDay(7.5);
        p.SetHoursPerWeek(37.5);
        p.SetDaysPerMonth(21);
        p.SetDefaultStartTime(CScheduleSettings::TimeOfDay(9, 0));
        p.SetDefaultFinishTime(CScheduleSettings::TimeOfDay(16, 30));
        p.SetNotAvailableText(QStringLiteral("n/a"));
        p.SetMultipleCriticalPaths(true);
        p.SetCriticalSlack(Days(1));
        // No end date means a single day, and an empty list of hours makes it a day off. 15 March
        // 2024 is a Friday, which would otherwise be worked.
        p.GetCalendar().SetExceptionRange(At(2024, 3, 15), COleDateTime::Null(), {});
        CCurrencyFormat money;
        money.SetSymbol(Text("€"));
        // Two digits, although costs are written with four decimals: the file form must not follow
        // this setting.
        money.SetDigits(2);
        money.SetPositiveOrder(3);
        p.SetCurrencyFormat(money);

        CProjectSummary& summary = p.Summary();
        // Holds the characters XML must escape, and a letter outside ASCII.
        summary.SetText(FieldId::ProjectTitle, Text("Bridge & <Tunnel> \"Süd\""));
        summary.SetText(FieldId::ProjectCompany, QStringLiteral("Quorvane"));
        // By the rules of XML a plain CR LF is read as LF, and inside an attribute line breaks and
        // tabs become spaces. This text comes back whole only if the writer escapes them.
        summary.SetText(FieldId::ProjectComments, QStringLiteral("line one\r\nline two\ttabbed"));
        summary.SetDate(FieldId::ProjectStart, At(2024, 3, 4, 9));
        summary.SetDate(FieldId::ProjectBaselineStart, At(2024, 3, 1, 9));
        summary.SetDuration(FieldId::ProjectBaselineDuration, Days(12));
        // -960 minutes, two 480-minute days early: a variance may be negative.
        summary.SetDuration(FieldId::ProjectFinishVariance,
                            CPackedDuration(-960, DurationUnit::Days).Packed());
        summary.SetCost(FieldId::ProjectBaselineCost, COleCurrency(12345, 5000));
        summary.SetPercent(FieldId::ProjectPercentComplete, 35);

        p.FieldTitles().SetTitle(51, QStringLiteral("Supplier"));
        // The number here is a column style's, not a field's as in SetTitle above.
        p.FieldTitles().SetColumnTitle(12, QStringLiteral("Urgent flag")); // "Flag4"
        p.FieldTitles().SetColumnTitle(0, QStringLiteral("Hot"));
        // Each field has a different mode, and its type picks the meaning: a sum for the cost, the
        // latest for the date, the largest for the number.
        p.SetFieldRollup(FieldId::Cost1, RollupMode::SumOrEarliest);
        p.SetFieldRollup(FieldId::Date1, RollupMode::SmallestOrLatest);
        p.SetFieldRollup(FieldId::Number1, RollupMode::LargestOrFirst);

        CResourceTable& resources = p.Resources();
        // The first number is the ID, the second the one that assignments use. They differ for
        // Bärbel, 2 and 5, so mixing them up shows.
        resources.Add(1, 1, QStringLiteral("Ann Lee"), QStringLiteral("AL"), QStringLiteral("Design"));
        resources.Add(2, 5, Text("Bärbel"), QStringLiteral("B"), QString());
        resources.Add(3, 3, QStringLiteral("Crane"), QString(), QStringLiteral("Plant"));

        p.AddSubproject(QStringLiteral("C:\\plans\\a.mpp"), QStringLiteral("a"), 0, 0);
        p.AddSubproject(QStringLiteral("C:\\plans\\b.mpp"), QStringLiteral("b"), kOtherBase, 1);

        // Levels: 1 Design (summary) 2 Survey 2 Drawings 1 Build 2 Pour, then b's 1 Deliver.
        const struct
        {
            int level;
            std::uint32_t key;
            const char* name;
            double days;
        } rows[] = {{1, 10, "Design", 0},        {2, 11, "Survey", 3},  {2, 12, "Drawings", 2.5},
                    {1, 20, "Build", 0},         {2, 21, "Pour", 4},    {1, kOtherBase | 7, "Deliver", 1}};
        // IDs count on through both plans while the keys do not: Deliver is ID 6 with key
        // 0x00400007.
        int id = 1;
        for (const auto& row : rows) {
            const int i = p.AddTask(id++, CTaskKey(row.key), row.level);
            CTaskFieldValues& task = *p.GetTask(i);
            task.SetText(FieldId::Name, Text(row.name));
            // Design and Build have 0 days and get no duration of their own, as they are summaries
            // of the rows below them.
            if (row.days > 0)
                task.SetDuration(FieldId::Duration, static_cast<std::uint32_t>(Days(row.days)));
        }
        // Row 0 comes before the six added here, so Design is row 1 and Survey row 2.
        CTaskFieldValues& survey = *p.GetTask(2);
        survey.SetText(FieldId::Vok, QStringLiteral("D.1"));
        survey.SetText(FieldId::Text1, Text("Ærø \"Survey\" Ltd"));
        // Together with Text1 this covers both ends of a numbered range, as do Flag1 with Flag20
        // and Number1 with Number20 below.
        survey.SetText(FieldId::Text30, QStringLiteral("last text"));
        survey.SetText(FieldId::Contact, QStringLiteral("ann@example.com"));
        survey.SetPercent(FieldId::PercentComplete, 40);
        survey.SetPercent(FieldId::PhysicalPercentComplete, -5);
        survey.SetFlag(FieldId::Flag1, true);
        survey.SetFlag(FieldId::Flag20, true);
        survey.SetFlag(FieldId::Milestone, false);
        survey.SetDuration(
            FieldId::Duration1,
            static_cast<std::uint32_t>(CPackedDuration(1440 * 3, DurationUnit::ElapsedDays).Packed()));
        // 90 minutes in hours, that is 1.5, so the written number needs a fraction.
        survey.SetDuration(FieldId::Duration2, static_cast<std::uint32_t>(
                                                   CPackedDuration(90, DurationUnit::Hours, true).Packed()));
        survey.SetWork(FieldId::Work,
                       static_cast<std::uint32_t>(CPackedDuration(24 * 60, DurationUnit::Hours).Packed()));
        survey.SetCost(FieldId::FixedCost, COleCurrency(1234, 5000));
        survey.SetCost(FieldId::Cost1, COleCurrency(-20, 0));
        survey.SetDate(FieldId::Date1, At(2024, 4, 1, 13, 45));
        survey.SetNumber(FieldId::Number1, 2.5);
        // Exact in binary, but it takes ten significant digits to write; printing with the common
        // default of six would lose the fraction.
        survey.SetNumber(FieldId::Number20, -1000000.125);
        survey.SetListValue(FieldId::Priority, 7); // Priority
        survey.SetText(FieldId::TaskResourceInfo,
                       QStringLiteral("1[50%]") + AssignmentSeparator() + QStringLiteral("3"));
        CTaskFieldValues& drawings = *p.GetTask(3);
        drawings.SetListValue(FieldId::ConstraintType, 4); // Start No Earlier Than
        drawings.SetDate(FieldId::ConstraintDate, At(2024, 3, 11, 9));
        // This is Bärbel by her second number; no resource has the ID 5.
        drawings.SetText(FieldId::TaskResourceInfo, QStringLiteral("5"));
        drawings.SetFlag(FieldId::ExternalTask, true);

        // Links name tasks by key, not by row: 11 to 12 is Survey to Drawings.
        p.AddLink(CTaskKey(11), CTaskKey(12), LinkType::FinishToStart, Days(1)); // +1d
        p.AddLink(CTaskKey(12), CTaskKey(21), LinkType::StartToStart,
                  CPackedDuration(-240, DurationUnit::Hours).Packed()); // -4h
        p.AddLink(CTaskKey(11), CTaskKey(21), LinkType::FinishToFinish,
                  CPackedDuration(50, DurationUnit::Percent).Packed()); // 50%
        p.AddLink(CTaskKey(kOtherBase | 7), CTaskKey(21), 2,
                  CPackedDuration(2880, DurationUnit::ElapsedDays).Packed()); // SF 2ed, across projects

        p.CollapsedKeys().Append(CTaskKey(10));
        p.HiddenKeys().Append(CTaskKey(kOtherBase | 7));
        p.SetFocusTask(2);
        p.SetCurrentRow(4);
        p.CalculateSchedule(false);
        p.RecalculateRollups();
        // Set again after scheduling and roll-ups, so the row is 4 whatever they did to it. The
        // linked save test counts on 4 here and on focus index 2.
        p.SetCurrentRow(4);
        return project;
    }

    // One recorder per test, since each test has its own fixture object.
    CRecordingUiServices ui;
};
