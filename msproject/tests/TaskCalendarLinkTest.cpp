// A plan's task on a calendar of its own, through the link: the chart shows
// the plan's dates, and an edit in the chart leaves the task where its own
// calendar puts it.
#include "document/DocumentLink.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectElementText.h"
#include "model/xml/ReadContext.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/LinkedFieldEdit.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/link/Refetch.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanSchedule.h"
#include "msproject/tests/InstalledLink.h"
#include "msproject/tests/LinkDialogAnswers.h"
#include "msproject/tests/LinkFixture.h"
#include "msproject/tests/PlanFixture.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

#include <QFile>

namespace {

// The small plan, linked, with Sow (UID 12) working three days of a
// calendar "Every day" from Thursday: it ends on Saturday.
QByteArray EveryDaySowPlanXml()
{
    QByteArray xml = SmallPlanXml();
    xml.replace("<StartDate>", "<CurrentDate>2026-03-02T08:00:00</CurrentDate><StartDate>");
    xml.replace("  <Tasks>\n",
                "  <CalendarUID>1</CalendarUID>\n  <Calendars>"
                "<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar>"
                "<Calendar><UID>3</UID><Name>Every day</Name><IsBaseCalendar>1</IsBaseCalendar><WeekDays>"
                "<WeekDay><DayType>1</DayType><DayWorking>1</DayWorking></WeekDay>"
                "<WeekDay><DayType>7</DayType><DayWorking>1</DayWorking></WeekDay>"
                "</WeekDays></Calendar></Calendars>\n  <Tasks>\n");
    xml.replace("      <Duration>PT8H0M0S</Duration><DurationFormat>7</DurationFormat>\n"
                "      <Start>2026-03-05T08:00:00</Start><Finish>2026-03-05T17:00:00</Finish>\n",
                "      <Duration>PT24H0M0S</Duration><DurationFormat>7</DurationFormat>\n"
                "      <Start>2026-03-05T08:00:00</Start><Finish>2026-03-07T17:00:00</Finish>\n"
                "      <CalendarUID>3</CalendarUID>\n");
    return xml;
}

class TaskCalendarLinkTest : public CLinkFixture
{
protected:
    // The plan written into the test's folder; its path.
    QString WritePlanFile(const QString& name, const QByteArray& xml)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
        return path;
    }

    // Moves the chart into a new plan of that name, as Transfer does: the
    // user agrees and names the file; the chart then shows the plan's tasks
    // under the plan's keys, fetched again. False when it was not moved.
    bool Transfer(CProjectData& model, const QString& planPath)
    {
        const CPlanFileAnswer file([planPath](const SPlanFileRequest&, QString& path, int&) {
            path = planPath;
            return true;
        });
        m_ui.answers = {ID::OK};
        std::vector<CTaskKey> oldKeys, newKeys;
        if (!DocumentLink().TransferToPlan(model, oldKeys, newKeys))
            return false;
        model.ReplaceTaskKeys(oldKeys, newKeys);
        model.SetLinkActive(true);
        return RefetchAllTasks(model);
    }

    // Each row's start and finish, in row order.
    static std::vector<std::pair<COleDateTime, COleDateTime>> Dates(const CProjectData& model)
    {
        std::vector<std::pair<COleDateTime, COleDateTime>> dates;
        for (int row = 1; row < model.GetTaskCount(); ++row)
            dates.emplace_back(model.GetTask(row)->GetDateRef(FieldId::Start),
                               model.GetTask(row)->GetDateRef(FieldId::Finish));
        return dates;
    }

    // The name of the calendar each task of a saved plan works in, in the
    // plan's order ("" for the project's).
    static QStringList PlanTaskCalendars(const CPlan& plan)
    {
        QStringList names;
        for (const CPlanElement* task : plan.VisibleTasks()) {
            const CPlanElement* calendar = PlanTaskCalendar(plan, *task);
            names << (calendar ? calendar->ChildText(u"Name") : QString());
        }
        return names;
    }

    CInstalledMSProjectLink m_link;
};

TEST_F(TaskCalendarLinkTest, AnEditLeavesATaskOnItsOwnCalendarWhereItsCalendarPutsIt)
{
    const QString path = WritePlanFile(QStringLiteral("Small.xml"), EveryDaySowPlanXml());
    CProjectData model;
    // The chart shows the tasks' dates.
    SetChangedFields(model, {FieldId::Start, FieldId::Finish});
    ASSERT_TRUE(OpenDataSource(model, path, QString(), QString()));
    ASSERT_TRUE(model.IsLinked());
    const int sowRow = model.FindTaskIndex(CTaskKey(12));
    EXPECT_EQ(model.GetTask(sowRow)->GetDateRef(FieldId::Finish), COleDateTime(2026, 3, 7, 17, 0, 0));

    // Three days for Beds: Sow starts on Friday, a day's lag later, and
    // works through the weekend.
    ASSERT_TRUE(model.SetCurrentRow(model.FindTaskIndex(CTaskKey(11))));
    ASSERT_NE(SetLinkedField(model, model.GetCurrentRow(), FieldId::Duration, QStringLiteral("3d"), nullptr),
              FieldEditResult::Refused);
    EXPECT_TRUE(DocumentLink().SaveLinkedPlan(model));

    CPlan saved;
    QString error;
    ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
    const CPlanElement& sow = *saved.TaskByUniqueId(12);
    EXPECT_EQ(sow.ChildText(u"Start"), QStringLiteral("2026-03-06T08:00:00"));
    EXPECT_EQ(sow.ChildText(u"Finish"), QStringLiteral("2026-03-08T17:00:00"));
    EXPECT_EQ(sow.ChildText(u"CalendarUID"), QStringLiteral("3"));
    EXPECT_EQ(saved.TaskByUniqueId(10)->ChildText(u"Finish"), QStringLiteral("2026-03-08T17:00:00"));
    // Fetched again, the chart shows the plan's new dates.
    ASSERT_TRUE(RefetchAllTasks(model));
    EXPECT_EQ(model.GetTask(model.FindTaskIndex(CTaskKey(12)))->GetDateRef(FieldId::Finish),
              COleDateTime(2026, 3, 8, 17, 0, 0));
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
}

TEST_F(TaskCalendarLinkTest, APlanReadIntoAChartOfItsOwnKeepsEachTasksCalendar)
{
    const QString path = WritePlanFile(QStringLiteral("Week.xml"), TwoTaskCalendarsPlanXml());
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, path, QString(), QString()));
    ASSERT_FALSE(model.IsLinked());
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
    struct Expected
    {
        std::uint32_t key;
        const char* calendar;
        COleDateTime finish;
    };
    // Counted by hand: B works the weekend to Monday; C skips both Fridays.
    const auto expect = [](const CProjectData& chart, const std::vector<Expected>& table) {
        for (const Expected& row : table) {
            SCOPED_TRACE(row.key);
            EXPECT_EQ(chart.TaskCalendars().NameOf(CTaskKey(row.key)), QString::fromUtf8(row.calendar));
            EXPECT_EQ(chart.FindTaskByUID(CTaskKey(row.key))->GetDateRef(FieldId::Finish), row.finish);
        }
    };
    const std::vector<Expected> fetched = {{1, "", COleDateTime(2026, 3, 4, 17, 0, 0)},
                                           {2, "Seven days", COleDateTime(2026, 3, 9, 17, 0, 0)},
                                           {3, "Fridays off", COleDateTime(2026, 3, 12, 17, 0, 0)},
                                           {4, "", COleDateTime(2026, 3, 6, 17, 0, 0)}};
    expect(model, fetched);
    EXPECT_EQ(model.TaskCalendars().Count(), 2) << "each calendar named is read once";

    // Saved and opened again, the chart keeps them.
    const QByteArray saved = WriteProjectElementText(model);
    CProjectData reopened;
    CReadContext context;
    ASSERT_TRUE(ReadProjectElementText(reopened, saved, context)) << context.Text().toStdString();
    EXPECT_TRUE(context.Messages().empty()) << context.Text().toStdString();
    expect(reopened, fetched);

    // A day more for A moves each of them a day on in its own calendar:
    // B to Tuesday, C over Friday 13 to Monday 16, D over the weekend.
    const int a = reopened.FindTaskIndex(CTaskKey(1));
    ASSERT_NE(reopened.SetFieldFromText(a, FieldId::Duration, QStringLiteral("4d"), true),
              FieldEditResult::Refused);
    reopened.CalculateSchedule(false);
    expect(reopened, {{1, "", COleDateTime(2026, 3, 5, 17, 0, 0)},
                      {2, "Seven days", COleDateTime(2026, 3, 10, 17, 0, 0)},
                      {3, "Fridays off", COleDateTime(2026, 3, 16, 17, 0, 0)},
                      {4, "", COleDateTime(2026, 3, 9, 17, 0, 0)}});
}

// A chart whose tasks work in calendars of their own, moved into a new
// plan: the plan gets the calendars and puts the tasks on them, so that its
// dates are the chart's; the saved plan keeps them. A calendar named as the
// new plan's own ("Standard") goes under a numbered name. A chart without
// them gives the plan none.
TEST_F(TaskCalendarLinkTest, AChartMovedIntoANewPlanGivesThePlanItsTasksCalendars)
{
    QByteArray standardTaken = TwoTaskCalendarsPlanXml();
    standardTaken.replace("<Name>Standard</Name>", "<Name>Company</Name>")
        .replace("<Name>Seven days</Name>", "<Name>Standard</Name>");
    struct Case
    {
        const char* name;
        QByteArray plan;
        bool ownCalendars;
        QStringList planCalendars;
        int tableFrom; // "GotoTaskCount2000": the chart's 5 rows go value by value below it
    };
    const QStringList own = {"", "Seven days", "Fridays off", ""};
    for (const Case& c : {Case{"Own", TwoTaskCalendarsPlanXml(), true, own, 100},
                          Case{"OwnByTable", TwoTaskCalendarsPlanXml(), true, own, 5},
                          Case{"Taken", standardTaken, true, {"", "Standard (2)", "Fridays off", ""}, 100},
                          Case{"Project", TwoTaskCalendarsPlanXml(), false, {"", "", "", ""}, 100}}) {
        SCOPED_TRACE(c.name);
        WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GotoTaskCount2000"), c.tableFrom);
        const QString source = WritePlanFile(QString::fromUtf8(c.name) + QStringLiteral("Week.xml"), c.plan);
        CProjectData model;
        ASSERT_TRUE(OpenDataSource(model, source, QString(), QString()));
        ASSERT_FALSE(model.IsLinked());
        ASSERT_EQ(model.TaskCalendars().Count(), 2);
        if (!c.ownCalendars) {
            model.TaskCalendars().Clear();
            model.CalculateSchedule(false);
        }
        const auto before = Dates(model);
        m_ui.messages.clear();

        const QString planPath = m_files.filePath(QString::fromUtf8(c.name) + QStringLiteral("Plan.xml"));
        ASSERT_TRUE(Transfer(model, planPath)) << m_ui.LastMessage().toStdString();
        EXPECT_EQ(model.GetLinkPath(), planPath);
        EXPECT_EQ(Dates(model), before) << "the plan schedules the tasks where the chart did";
        // The question, then where the plan is: nothing about calendars.
        ASSERT_EQ(m_ui.messages.size(), 2u) << m_ui.LastMessage().toStdString();
        EXPECT_TRUE(m_ui.LastMessage().startsWith(QStringLiteral("The chart was saved as")));

        CPlan saved;
        QString error;
        ASSERT_TRUE(saved.Open(planPath, error)) << error.toStdString();
        EXPECT_EQ(PlanTaskCalendars(saved), c.planCalendars);
        EXPECT_EQ(saved.Root().Child(u"Calendars")->ChildrenNamed(u"Calendar").size(),
                  c.ownCalendars ? 3u : 1u);
        // Read back into a chart of its own, the plan gives the same dates.
        CProjectData reread;
        ASSERT_TRUE(OpenDataSource(reread, planPath, QString(), QString()));
        EXPECT_EQ(Dates(reread), before);
        EXPECT_EQ(reread.TaskCalendars().Count(), c.ownCalendars ? 2 : 0);
    }
}

} // namespace
