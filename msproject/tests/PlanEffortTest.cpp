// An edit of a task's duration, work or resources brings its work and its
// assignments in line, as a scheduling engine of fixed units does.
#include "document/DocumentLink.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "msproject/link/LinkServices.h"
#include "msproject/link/LinkedFieldEdit.h"
#include "msproject/link/PlanFetch.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TaskFields.h"
#include "msproject/tests/InstalledLink.h"
#include "msproject/tests/LinkFixture.h"
#include "msproject/tests/PlanFixture.h"

#include <QFile>

namespace {

// A task "Tile" of 4 days (UID 1) with Bob (UID 5) at the units given, of
// the type given (-1 for none), work and assignment as the plan had them.
QByteArray TilePlanXml(const char* units, int type)
{
    // Without a type the whole element is left out, so the plan has to choose a default itself.
    const QByteArray typeElement = type >= 0 ? "<Type>" + QByteArray::number(type) + "</Type>" : QByteArray();
    // Four days of eight hours are 32 hours, so units of "0.5" give 16 and the work PT16H0M0S. The
    // units should give whole hours, as the number is put straight before the H.
    const double hours = 32 * QByteArray(units).toDouble();
    const QByteArray work = "PT" + QByteArray::number(hours) + "H0M0S";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project "
           "xmlns=\"http://schemas.microsoft.com/project\">\n"
           "<Name>Tile.xml</Name><StartDate>2026-03-02T08:00:00</StartDate><MinutesPerDay>480</"
           "MinutesPerDay>\n"
           "<Tasks><Task><UID>0</UID><ID>0</ID><Name>Tile</Name><OutlineLevel>0</OutlineLevel></Task>\n"
           "<Task><UID>1</UID><ID>1</ID><Name>Tile</Name>" +
           typeElement +
           "<OutlineLevel>1</OutlineLevel><Start>2026-03-02T08:00:00</Start>"
           "<Finish>2026-03-05T17:00:00</Finish><Duration>PT32H0M0S</Duration><DurationFormat>7</"
           "DurationFormat>"
           "<Work>" +
           work +
           "</Work></Task></Tasks>\n<Resources><Resource><UID>5</UID><ID>1</ID><Name>Bob</Name></Resource>"
           "</Resources>\n<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>5</"
           "ResourceUID>"
           "<Finish>2026-03-05T17:00:00</Finish><RemainingWork>" +
           work + "</RemainingWork><Start>2026-03-02T08:00:00</Start><Units>" + units + "</Units><Work>" +
           work + "</Work></Assignment></Assignments>\n</Project>\n";
}

} // namespace

// Works on a plan in memory, with no application behind it: each case reads the plan afresh, puts
// one field and compares the task with its assignment. Work is duration times units, and the
// task's type decides which of the three gives way.
TEST(PlanEffort, EditsBringWorkUnitsAndDatesInLine)
{
    struct Case
    {
        const char* name;
        const char* units;
        // As the case names tell, 0 is fixed units, 1 fixed duration and 2 fixed work; -1 leaves
        // the type out.
        int type;
        int field;
        const char* value;
        const char* duration; // of the task afterwards
        const char* work;     // of the task and of Bob's assignment
        const char* bobUnits;
        const char* finish; // of the task and of the assignment
    };
    // In the first case six days are 48 hours, and half of Bob's time makes 24 hours of work. From
    // Monday 2 March the six days are 2 to 6 and 9 March. With fixed work, 32 hours spread over 64
    // give units of 0.5. For work of 24 hours at 0.5 the sum runs backwards to a duration of 48. A
    // quarter of Bob over 32 hours is 8 hours.
    const Case cases[] = {
        {"fixed units: six days of Bob at half his time", "0.5", 0, FieldId::Duration, "6d", "PT48H0M0S",
         "PT24H0M0S", "0.5", "2026-03-09T17:00:00"},
        {"a task of no type has fixed units", "1", -1, FieldId::Duration, "2d", "PT16H0M0S", "PT16H0M0S", "1",
         "2026-03-03T17:00:00"},
        {"fixed duration: the work follows the duration too", "1", 1, FieldId::Duration, "5d", "PT40H0M0S",
         "PT40H0M0S", "1", "2026-03-06T17:00:00"},
        {"fixed work: the units spread the same work", "1", 2, FieldId::Duration, "8d", "PT64H0M0S",
         "PT32H0M0S", "0.5", "2026-03-11T17:00:00"},
        {"work of fixed units: the duration follows", "0.5", 0, FieldId::Work, "24h", "PT48H0M0S",
         "PT24H0M0S", "0.5", "2026-03-09T17:00:00"},
        {"work of fixed duration: the units follow", "1", 1, FieldId::Work, "16h", "PT32H0M0S", "PT16H0M0S",
         "0.5", "2026-03-05T17:00:00"},
        {"new units through the resource names", "1", 0, FieldId::ResourceNames, "Bob[25%]", "PT32H0M0S",
         "PT8H0M0S", "0.25", "2026-03-05T17:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new plan for each case, so no edit builds on the one before.
        CPlan plan;
        QString error;
        ASSERT_TRUE(plan.Read(TilePlanXml(c.units, c.type), QStringLiteral("Tile.xml"), error));
        CPlanElement& task = *plan.TaskByUniqueId(1);
        // The chart's field id is turned into the plan's member and that into the description of
        // the field. The result is dereferenced at once, so a case may name just the fields that
        // have one.
        ASSERT_TRUE(PutTaskField(plan, task, *TaskFieldOfMember(TaskFieldMember(c.field)),
                                 CVariant::FromText(QString::fromLatin1(c.value)))
                        .Ok());
        // Looked up after the edit, so that it is the assignment the plan has by then.
        const CPlanElement& bob = *plan.Assignments().at(0);
        EXPECT_EQ(task.ChildText(u"Duration"), QLatin1String(c.duration));
        EXPECT_EQ(task.ChildText(u"Work"), QLatin1String(c.work));
        EXPECT_EQ(bob.ChildText(u"Work"), QLatin1String(c.work));
        EXPECT_EQ(bob.ChildText(u"RemainingWork"), QLatin1String(c.work)) << "nothing is done yet";
        EXPECT_EQ(bob.ChildText(u"Units"), QLatin1String(c.bobUnits));
        EXPECT_EQ(task.ChildText(u"Finish"), QLatin1String(c.finish));
        EXPECT_EQ(bob.ChildText(u"Start"), task.ChildText(u"Start"));
        EXPECT_EQ(bob.ChildText(u"Finish"), task.ChildText(u"Finish"));
        EXPECT_EQ(bob.ChildText(u"UID"), QStringLiteral("1")) << "Bob's assignment stays the one it was";
    }
}

class PlanEffortLinkTest : public CLinkFixture
{
protected:
    CInstalledMSProjectLink m_link;
};

// Through the link: a chart's duration edit, saved, leaves a plan whose
// assignment ends with its task and whose work is that of the new duration;
// the task after it moves with its assignment too.
TEST_F(PlanEffortLinkTest, ASavedDurationEditEndsTheAssignmentWithItsTask)
{
    // The current date is what lets the chart stay linked, which the test asserts below; without a
    // link there would be no plan to save to.
    QByteArray xml =
        SmallPlanXml().replace("<StartDate>", "<CurrentDate>2026-03-02T08:00:00</CurrentDate><StartDate>");
    // Ann works on Sow, which follows Beds.
    xml.replace("</Resources>", "<Resource><UID>6</UID><ID>2</ID><Name>Ann</Name></Resource></Resources>");
    // The text searched for includes its two leading spaces. If the small plan's layout changed,
    // nothing would be replaced, Ann's assignment would be absent and no error would tell.
    xml.replace("  </Assignments>",
                "    <Assignment><UID>2</UID><TaskUID>12</TaskUID><ResourceUID>6</ResourceUID>"
                "<Finish>2026-03-05T17:00:00</Finish><Start>2026-03-05T08:00:00</Start>"
                "<Units>1</Units><Work>PT8H0M0S</Work></Assignment>\n  </Assignments>");
    const QString path = m_files.filePath(QStringLiteral("Small.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    CProjectData model;
    ASSERT_TRUE(OpenDataSource(model, path, QString(), QString()));
    ASSERT_TRUE(model.IsLinked());

    // The edit goes to the current row, so Beds is found by its key and made current first.
    ASSERT_TRUE(model.SetCurrentRow(model.FindTaskIndex(CTaskKey(11))));
    // Four days from Monday 2 March end on Thursday 5 March at 17:00, and Bob's 32 hours follow.
    // Any result but a refusal will do here.
    ASSERT_NE(SetLinkedField(model, model.GetCurrentRow(), FieldId::Duration, QStringLiteral("4d"), nullptr),
              FieldEditResult::Refused);
    EXPECT_TRUE(DocumentLink().SaveLinkedPlan(model));

    // The file is read again into a plan of its own, so the checks see what was saved and not what
    // the application still holds.
    CPlan saved;
    QString error;
    ASSERT_TRUE(saved.Open(path, error)) << error.toStdString();
    const CPlanElement& beds = *saved.TaskByUniqueId(11);
    const CPlanElement& sow = *saved.TaskByUniqueId(12);
    EXPECT_EQ(beds.ChildText(u"Finish"), QStringLiteral("2026-03-05T17:00:00"));
    EXPECT_EQ(beds.ChildText(u"Work"), QStringLiteral("PT32H0M0S"));
    // Beds ends on Thursday, the lag takes up Friday the 6th, and the weekend follows, so Sow
    // starts on Monday the 9th.
    EXPECT_EQ(sow.ChildText(u"Start"), QStringLiteral("2026-03-09T08:00:00")) << "a day's lag after Beds";
    // There are two assignments: the one of task 11 is measured against Beds, the other against
    // Sow.
    for (const CPlanElement* assignment : saved.Assignments()) {
        const CPlanElement& task = assignment->ChildText(u"TaskUID") == u"11" ? beds : sow;
        SCOPED_TRACE(task.ChildText(u"Name").toStdString());
        EXPECT_EQ(assignment->ChildText(u"Start"), task.ChildText(u"Start"));
        EXPECT_EQ(assignment->ChildText(u"Finish"), task.ChildText(u"Finish"));
        EXPECT_FALSE(assignment->HasChild(u"TimephasedData")) << "the old days' work is gone with them";
    }
    // Ann's assignment was added just before the closing tag, so the one of Beds still comes
    // first.
    EXPECT_EQ(saved.Assignments().at(0)->ChildText(u"Work"), QStringLiteral("PT32H0M0S"));
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.LastMessage().toStdString();
}
