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
#include "msproject/tests/InstalledLink.h"
#include "msproject/tests/LinkFixture.h"
#include "msproject/tests/PlanFixture.h"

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
              0);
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
    ASSERT_NE(reopened.SetFieldFromText(a, FieldId::Duration, QStringLiteral("4d"), true), 0);
    reopened.CalculateSchedule(false);
    expect(reopened, {{1, "", COleDateTime(2026, 3, 5, 17, 0, 0)},
                      {2, "Seven days", COleDateTime(2026, 3, 10, 17, 0, 0)},
                      {3, "Fridays off", COleDateTime(2026, 3, 16, 17, 0, 0)},
                      {4, "", COleDateTime(2026, 3, 9, 17, 0, 0)}});
}

} // namespace
