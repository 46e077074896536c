// A plan written back through the link stays consistent as a planning
// program keeps it: what remains of a task's duration and work follows
// its duration, work and percentages, and the saved plan is what a whole
// recalculation of it gives.
#include "document/DocumentLink.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/LinkedFieldEdit.h"
#include "msproject/server/Plan.h"
#include "msproject/server/PlanEffort.h"
#include "msproject/server/TaskFields.h"
#include "msproject/tests/InstalledLink.h"
#include "msproject/tests/LinkFixture.h"

#include <QFile>
#include <QLocale>

#include <cmath>

namespace {

// "Wall" (UID 1): ten days from Monday 2 March 2026 with Bob on it whole,
// done to the percentage given; "Paint" (UID 2) two days after it. Every
// value a planning program derives is there, in line with the rest.
QByteArray WallPlanXml(int percent)
{
    const auto hours = [](double h) { return "PT" + QByteArray::number(h) + "H0M0S"; };
    const QByteArray done = hours(80 * percent / 100.0), left = hours(80 - 80 * percent / 100.0);
    const QByteArray pc = QByteArray::number(percent);
    const QByteArray actualStart = percent > 0 ? "<ActualStart>2026-03-02T08:00:00</ActualStart>" : "";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project "
           "xmlns=\"http://schemas.microsoft.com/project\">\n"
           "<Name>Wall.xml</Name><CurrentDate>2026-03-02T08:00:00</CurrentDate>"
           "<StartDate>2026-03-02T08:00:00</StartDate><MinutesPerDay>480</MinutesPerDay>\n<Tasks>"
           "<Task><UID>0</UID><ID>0</ID><Name>Wall</Name><OutlineLevel>0</OutlineLevel></Task>\n"
           "<Task><UID>1</UID><ID>1</ID><Name>Wall</Name><OutlineLevel>1</OutlineLevel>"
           "<Start>2026-03-02T08:00:00</Start><Finish>2026-03-13T17:00:00</Finish>" +
           actualStart + "<Duration>PT80H0M0S</Duration><DurationFormat>7</DurationFormat><Work>" +
           hours(80) + "</Work><PercentComplete>" + pc + "</PercentComplete><PercentWorkComplete>" + pc +
           "</PercentWorkComplete><ActualDuration>" + done + "</ActualDuration><RemainingDuration>" + left +
           "</RemainingDuration><ActualWork>" + done + "</ActualWork><RemainingWork>" + left +
           "</RemainingWork></Task>\n"
           "<Task><UID>2</UID><ID>2</ID><Name>Paint</Name><OutlineLevel>1</OutlineLevel>"
           "<Start>2026-03-16T08:00:00</Start><Finish>2026-03-17T17:00:00</Finish>"
           "<Duration>PT16H0M0S</Duration><DurationFormat>7</DurationFormat><PercentComplete>0</"
           "PercentComplete>"
           "<RemainingDuration>PT16H0M0S</RemainingDuration><PredecessorLink><PredecessorUID>1</"
           "PredecessorUID>"
           "<Type>1</Type></PredecessorLink></Task>\n</Tasks>\n"
           "<Resources><Resource><UID>5</UID><ID>1</ID><Name>Bob</Name></Resource></Resources>\n"
           "<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>5</ResourceUID>"
           "<Units>1</Units><Start>2026-03-02T08:00:00</Start><Finish>2026-03-13T17:00:00</Finish><Work>" +
           hours(80) + "</Work><PercentWorkComplete>" + pc + "</PercentWorkComplete><ActualWork>" + done +
           "</ActualWork><RemainingWork>" + left +
           "</RemainingWork></Assignment></Assignments>\n</Project>\n";
}

double Minutes(const CPlanElement& element, QStringView name)
{
    double minutes = 0;
    EXPECT_TRUE(PlanText::ParseDuration(element.ChildText(name), minutes))
        << element.ChildText(name).toStdString();
    return minutes;
}

// The plan as a whole recalculation makes it from what it holds as given
// (durations, percentages, units, links and the calendar).
QByteArray Recalculated(const QByteArray& xml)
{
    CPlan plan;
    QString error;
    EXPECT_TRUE(plan.Read(xml, QStringLiteral("Wall.xml"), error)) << error.toStdString();
    // Each assignment works its units over its task's duration.
    for (CPlanElement* task : plan.VisibleTasks())
        if (!plan.ResourceNames(*task).isEmpty())
            PlanEffort::FollowAssignments(plan, *task);
    EXPECT_TRUE(plan.Calculate());
    return plan.Write();
}

// Each derived value against its inputs, as a reader of the plan checks it.
void ExpectDerivedValuesInLine(const CPlan& plan)
{
    for (const CPlanElement* task : plan.VisibleTasks()) {
        SCOPED_TRACE(task->ChildText(u"Name").toStdString());
        const double duration = Minutes(*task, u"Duration");
        const double percent = task->ChildText(u"PercentComplete").toInt() / 100.0;
        EXPECT_EQ(Minutes(*task, u"RemainingDuration"), duration - std::round(duration * percent));
        if (task->HasChild(u"ActualDuration")) {
            EXPECT_EQ(Minutes(*task, u"ActualDuration"), std::round(duration * percent));
        }
        double work = 0;
        for (const CPlanElement* assignment : plan.Assignments()) {
            if (assignment->ChildText(u"TaskUID") != task->ChildText(u"UID"))
                continue;
            const double units = QLocale::c().toDouble(assignment->ChildText(u"Units"));
            const double own = Minutes(*assignment, u"Work");
            const double workPercent = assignment->ChildText(u"PercentWorkComplete").toInt() / 100.0;
            EXPECT_EQ(own, std::round(units * duration));
            EXPECT_EQ(Minutes(*assignment, u"RemainingWork"), own - std::round(own * workPercent));
            EXPECT_EQ(assignment->ChildText(u"Start"), task->ChildText(u"Start"));
            EXPECT_EQ(assignment->ChildText(u"Finish"), task->ChildText(u"Finish"));
            work += own;
        }
        if (task->HasChild(u"Work")) {
            const double workPercent = task->ChildText(u"PercentWorkComplete").toInt() / 100.0;
            EXPECT_EQ(Minutes(*task, u"Work"), work);
            EXPECT_EQ(Minutes(*task, u"RemainingWork"), work - std::round(work * workPercent));
        }
    }
}

} // namespace

class PlanProgressTest : public CLinkFixture
{
protected:
    CInstalledMSProjectLink m_link;
};

TEST_F(PlanProgressTest, AWrittenBackPlanIsWhatAWholeRecalculationOfItGives)
{
    struct Case
    {
        const char* name;
        int percent; // of Wall as the plan holds it
        int field;   // typed into Wall in the chart
        const char* text;
        const char* duration; // of Wall in the saved plan, and what remains of it
        const char* remaining;
    };
    const Case cases[] = {
        {"nothing done: ten days become five", 0, FieldId::Duration, "5d", "PT40H0M0S", "PT40H0M0S"},
        {"four tenths done: ten days become five", 40, FieldId::Duration, "5d", "PT40H0M0S", "PT24H0M0S"},
        {"four tenths done become seven", 40, FieldId::PercentComplete, "70%", "PT80H0M0S", "PT24H0M0S"},
        {"nothing done: the work halved", 0, FieldId::Work, "40h", "PT40H0M0S", "PT40H0M0S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_files.filePath(QStringLiteral("Wall%1.xml").arg(&c - cases));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WallPlanXml(c.percent));
        file.close();
        CProjectData model;
        ASSERT_TRUE(OpenDataSource(model, path, QString(), QString()));
        ASSERT_TRUE(model.IsLinked());
        const int wall = model.FindTaskIndex(CTaskKey(1));
        ASSERT_TRUE(model.SetCurrentRow(wall));
        ASSERT_NE(SetLinkedField(model, wall, c.field, QString::fromLatin1(c.text), nullptr),
                  FieldEditResult::Refused);
        ASSERT_TRUE(DocumentLink().SaveLinkedPlan(model));

        QFile savedFile(path);
        ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
        const QByteArray bytes = savedFile.readAll();
        CPlan saved;
        QString error;
        ASSERT_TRUE(saved.Read(bytes, QStringLiteral("Wall.xml"), error)) << error.toStdString();
        const CPlanElement& task = *saved.TaskByUniqueId(1);
        EXPECT_EQ(task.ChildText(u"Duration").toStdString(), c.duration);
        EXPECT_EQ(task.ChildText(u"RemainingDuration").toStdString(), c.remaining);
        ExpectDerivedValuesInLine(saved);
        EXPECT_EQ(Recalculated(bytes), saved.Write()) << "a whole recalculation changes nothing";
        EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
    }
}

// With calculation on demand (as the link's write-back of a new plan has
// it) what remains follows an edit at once all the same.
TEST(PlanProgress, WhatRemainsFollowsAnEditWithCalculationOnDemand)
{
    CPlan plan;
    QString error;
    ASSERT_TRUE(plan.Read(WallPlanXml(40), QStringLiteral("Wall.xml"), error)) << error.toStdString();
    plan.SetCalculatesAutomatically(false);
    CPlanElement& wall = *plan.TaskByUniqueId(1);
    ASSERT_TRUE(PutTaskField(plan, wall, *TaskFieldOfMember(TaskFieldMember(FieldId::Duration)),
                             CVariant::FromText(QStringLiteral("5d")))
                    .Ok());
    EXPECT_EQ(wall.ChildText(u"ActualDuration").toStdString(), "PT16H0M0S");
    EXPECT_EQ(wall.ChildText(u"RemainingDuration").toStdString(), "PT24H0M0S");
    EXPECT_EQ(wall.ChildText(u"RemainingWork").toStdString(), "PT24H0M0S");
    EXPECT_EQ(plan.Assignments().at(0)->ChildText(u"RemainingWork").toStdString(), "PT24H0M0S");
}
