// Values a plan holds read as it holds them: baselines, variances, earned
// value, leveling delay, estimates and assignment units; and tasks a plan
// gives no unique id of their own are kept.
#include "model/fields/FieldIds.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TaskFields.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A task "Pour" of three estimated days with a baseline of two, its
// variances, earned value and a day's leveling delay as Microsoft Project
// writes them (variances in thousandths of a minute, the delay in tenths),
// and Bob on it at half his time.
const QByteArray kPourPlan =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
    "<Name>Pour.xml</Name><StartDate>2026-03-02T08:00:00</StartDate><MinutesPerDay>480</MinutesPerDay>\n"
    "<Tasks><Task><UID>0</UID><ID>0</ID><Name>Pour</Name><OutlineLevel>0</OutlineLevel></Task>\n"
    "<Task><UID>1</UID><ID>1</ID><Name>Pour</Name><Duration>PT24H0M0S</Duration><DurationFormat>39</"
    "DurationFormat>"
    "<Work>PT12H0M0S</Work><Start>2026-03-03T08:00:00</Start><Finish>2026-03-05T17:00:00</Finish>"
    "<Estimated>1</Estimated><OutlineLevel>1</OutlineLevel><Cost>30000</Cost><BCWS>25000</BCWS>"
    "<BCWP>20000</BCWP><ACWP>22000</ACWP><StartVariance>480000</StartVariance>"
    "<FinishVariance>960000</FinishVariance><WorkVariance>-240000</WorkVariance>"
    "<LevelingDelay>4800</LevelingDelay><LevelingDelayFormat>7</LevelingDelayFormat>"
    "<Baseline><Number>0</Number><Start>2026-03-02T08:00:00</Start><Finish>2026-03-03T17:00:00</Finish>"
    "<Duration>PT16H0M0S</Duration><DurationFormat>7</DurationFormat><Work>PT16H0M0S</Work><Cost>20000</Cost>"
    "</Baseline>"
    "<Baseline><Number>1</Number><Duration>PT80H0M0S</Duration><Cost>99900</Cost></Baseline></Task>\n"
    "</Tasks>\n<Resources><Resource><UID>5</UID><ID>1</ID><Name>Bob</Name></Resource></Resources>\n"
    "<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>5</ResourceUID><Units>0.5</Units>"
    "<Work>PT12H0M0S</Work></Assignment></Assignments>\n</Project>\n";

// Reads a field the way the link does, from field id to member to field description. Both lookups
// are dereferenced unchecked, so the task must exist in the plan and the field must have a member.
QString FieldText(const CPlan& plan, int uid, int field)
{
    return GetTaskFieldText(plan, *plan.TaskByUniqueId(uid), *TaskFieldOfMember(TaskFieldMember(field)));
}

} // namespace

// Some of these values stand in the file and are only scaled and formatted, such as the start,
// finish and work variances. Others have no element of their own and are worked out from several:
// the duration and cost variances, the schedule variance and both percentages.
TEST(PlanValues, BaselinesVariancesEarnedValueEstimatesAndUnitsReadAsThePlanHoldsThem)
{
    CPlan plan;
    QString error;
    ASSERT_TRUE(plan.Read(kPourPlan, QStringLiteral("Pour.xml"), error)) << error.toStdString();
    struct Case
    {
        const char* name;
        int field;
        const char* text;
    };
    // At 480 minutes a day, 24 hours read as 3d, and the question mark marks an estimate, which
    // the duration variance (24 - 16 = 8 hours) carries on. Costs are in hundredths: 300.00 -
    // 200.00 leaves a variance of 100.00. The schedule variance is 200.00 - 250.00 = -50.00, or
    // -20 percent of 250.00; the cost variance in percent is (200.00 - 220.00) / 200.00 = -10.
    // Baseline 1 holds 80 hours and 999.00, so taking the wrong baseline would show at once.
    const Case cases[] = {
        {"the estimated duration", FieldId::Duration, "3d?"},
        {"the baseline duration", FieldId::BaselineDuration, "2d"},
        {"the baseline work", FieldId::BaselineWork, "16h"},
        {"the baseline cost", FieldId::BaselineCost, "200.00"},
        {"the duration variance", FieldId::DurationVariance, "1d?"},
        {"the start variance", FieldId::StartVariance, "1d"},
        {"the finish variance", FieldId::FinishVariance, "2d"},
        {"the work variance", FieldId::WorkVariance, "-4h"},
        {"the cost variance", FieldId::CostVariance, "100.00"},
        {"earned value", FieldId::Bcwp, "200.00"},
        {"the schedule variance", FieldId::Sv, "-50.00"},
        {"the schedule variance in percent", FieldId::SvPercent, "-20"},
        {"the cost variance in percent", FieldId::CvPercent, "-10"},
        {"the leveling delay", FieldId::Delay, "1d"},
        {"assignment units", FieldId::ResourceNames, "Bob[50%]"},
    };
    // The summary task 0 has the same name, "Pour", so the task is picked by its unique id 1.
    for (const Case& c : cases)
        EXPECT_EQ(FieldText(plan, 1, c.field), QString::fromUtf8(c.text)) << c.name;
}

// A plan whose elements carry a prefix reads as the same plan, and is
// written in the plain form other programs read.
TEST(PlanValues, APlanWithPrefixedElementsIsRead)
{
    QByteArray prefixed = kPourPlan;
    // The root is changed apart from the rest because its start tag carries the namespace. Turning
    // the default declaration into one for the prefix leaves every element without a prefix
    // outside the namespace.
    prefixed.replace("<Project xmlns=", "<p:Project xmlns:p=");
    prefixed.replace("</Project>", "</p:Project>");
    // The list has to name each element used in kPourPlan other than the root. An element added
    // there and not here would stay without a prefix, and the test would then read a mixed plan.
    for (const char* name : {"Name",
                             "StartDate",
                             "MinutesPerDay",
                             "Tasks",
                             "Task",
                             "UID",
                             "ID",
                             "OutlineLevel",
                             "Duration",
                             "DurationFormat",
                             "Work",
                             "Start",
                             "Finish",
                             "Estimated",
                             "Cost",
                             "BCWS",
                             "BCWP",
                             "ACWP",
                             "StartVariance",
                             "FinishVariance",
                             "WorkVariance",
                             "LevelingDelay",
                             "LevelingDelayFormat",
                             "Baseline",
                             "Number",
                             "Resources",
                             "Resource",
                             "Assignments",
                             "Assignment",
                             "TaskUID",
                             "ResourceUID",
                             "Units"}) {
        const QByteArray n(name);
        // The angle brackets are part of the match, so "Work" does not touch "WorkVariance", nor
        // "Task" the tags of "Tasks" or "TaskUID".
        prefixed.replace("<" + n + ">", "<p:" + n + ">");
        prefixed.replace("</" + n + ">", "</p:" + n + ">");
    }
    CPlan plan;
    QString error;
    ASSERT_TRUE(plan.Read(prefixed, QStringLiteral("Pour.xml"), error)) << error.toStdString();
    EXPECT_EQ(FieldText(plan, 1, FieldId::Duration), QStringLiteral("3d?"));
    EXPECT_EQ(FieldText(plan, 1, FieldId::ResourceNames), QStringLiteral("Bob[50%]"));
    // The same plan read without prefixes gives the text to compare with. Equal bytes mean that
    // neither the prefix nor its declaration survives into what is written.
    CPlan plain;
    ASSERT_TRUE(plain.Read(kPourPlan, QStringLiteral("Pour.xml"), error));
    EXPECT_EQ(plan.Write(), plain.Write());
}

// Tasks without a unique id of their own are kept, each given the next free
// one, and the plan's read notes say which.
TEST(PlanValues, TasksWithoutAUniqueIdOfTheirOwnAreKeptWithANewOne)
{
    // Below the summary task come one task with a good id and the three ways to lack one: no UID
    // at all, the UID of an earlier task, and a UID that is no number.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project "
        "xmlns=\"http://schemas.microsoft.com/project\">\n"
        "<Tasks><Task><UID>0</UID><ID>0</ID><Name>Site</Name><OutlineLevel>0</OutlineLevel></Task>\n"
        "<Task><UID>7</UID><ID>1</ID><Name>Clear</Name><OutlineLevel>1</OutlineLevel></Task>\n"
        "<Task><ID>2</ID><Name>Fence</Name><OutlineLevel>1</OutlineLevel></Task>\n"
        "<Task><UID>7</UID><ID>3</ID><Name>Gate</Name><OutlineLevel>1</OutlineLevel></Task>\n"
        "<Task><UID>x9</UID><ID>4</ID><Name>Sign</Name><OutlineLevel>1</OutlineLevel></Task>\n"
        "</Tasks></Project>\n";
    CPlan plan;
    QString error;
    ASSERT_TRUE(plan.Read(xml, QStringLiteral("Site.xml"), error)) << error.toStdString();
    QStringList names;
    // The summary task "Site" at outline level 0 is not among the visible tasks, so the list
    // starts with "Clear".
    for (const CPlanElement* task : plan.VisibleTasks())
        names << task->ChildText(u"Name") + QLatin1Char('=') + task->ChildText(u"UID");
    // The first task with id 7 keeps it, and the others get 8, 9 and 10 in file order, counting on
    // from the highest number in use. "x9" is not read as 9, which is why "Gate" can have that
    // number.
    EXPECT_EQ(names, QStringList({"Clear=7", "Fence=8", "Gate=9", "Sign=10"}));
    // One note for each changed task, in file order, and none for "Clear" or "Site". Each names
    // the task by name and ID and gives its own reason, so the wording differs between a missing,
    // a repeated and an unreadable id.
    EXPECT_EQ(
        plan.ReadNotes(),
        QStringList({"The task \"Fence\" (ID 2) had no unique id; it was given the unique id 8.",
                     "The task \"Gate\" (ID 3) had the unique id 7 of another task; it was given the "
                     "unique id 9.",
                     "The task \"Sign\" (ID 4) had the unique id \"x9\", which is no number; it was given "
                     "the unique id 10."}));
}
