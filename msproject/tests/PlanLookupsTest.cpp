// A plan answers its link texts and resource names from what it found once,
// until something changes: asked for every task, it reads each link a few
// times, not once a task; changed, it answers what it holds now.
#include "model/fields/FieldIds.h"
#include "msproject/server/Plan.h"
#include "msproject/server/TaskFields.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tasks 1 to n in a chain, each after the one before (finish-to-start, no
// lag), each on one of the resources Ann, Bob and Cy in turn.
QByteArray ChainPlanXml(int n)
{
    // Task 0 is the plan's own summary row at outline level 0. No link and no assignment names it.
    QByteArray tasks = "<Task><UID>0</UID><ID>0</ID><Name>Chain</Name><OutlineLevel>0</OutlineLevel></Task>";
    QByteArray assignments;
    for (int i = 1; i <= n; ++i) {
        const QByteArray uid = QByteArray::number(i);
        tasks += "<Task><UID>" + uid + "</UID><ID>" + uid + "</ID><Name>T" + uid +
                 "</Name><OutlineLevel>1</OutlineLevel><Duration>PT8H0M0S</Duration>";
        // Task 1 gets no link, so a chain of n tasks holds n - 1 links. The bound on link reads
        // below counts on that.
        if (i > 1)
            tasks += "<PredecessorLink><PredecessorUID>" + QByteArray::number(i - 1) +
                     "</PredecessorUID><Type>1</Type></PredecessorLink>";
        tasks += "</Task>";
        // The remainder picks the resource: task 1 gets 1 + 1 = 2 (Bob), task 2 gets 3 (Cy), task
        // 3 gets 1 (Ann), and so on around.
        assignments += "<Assignment><UID>" + uid + "</UID><TaskUID>" + uid + "</TaskUID><ResourceUID>" +
                       QByteArray::number(1 + i % 3) + "</ResourceUID></Assignment>";
    }
    return "<Project "
           "xmlns=\"http://schemas.microsoft.com/project\"><StartDate>2026-03-02T08:00:00</StartDate>"
           "<Tasks>" +
           tasks +
           "</Tasks><Resources><Resource><UID>1</UID><Name>Ann</Name></Resource>"
           "<Resource><UID>2</UID><Name>Bob</Name></Resource><Resource><UID>3</UID><Name>Cy</Name>"
           "</Resource></Resources><Assignments>" +
           assignments + "</Assignments></Project>";
}

// What the texts of a task are, found by reading the whole plan for it.
struct SScanned
{
    // Unique ids of the linked tasks, and names of the resources, each list joined by commas
    // without spaces as the plan's own texts are.
    QString successors, predecessors, resources;
};

// Works from the raw child texts of the elements and asks none of the plan's text methods, so a
// stale answer of the plan cannot slip into the expected value.
SScanned Scan(const CPlan& plan, const CPlanElement& task)
{
    SScanned scanned;
    QStringList successors;
    // A link is stored under the task that comes after and names the one before. Finding who
    // follows a task therefore means looking through the links of the other tasks, and the result
    // comes in the order of the tasks.
    for (const CPlanElement* other : plan.VisibleTasks())
        for (const CPlanElement* link : other->ChildrenNamed(u"PredecessorLink"))
            if (link->ChildText(u"PredecessorUID") == task.ChildText(u"UID"))
                successors << other->ChildText(u"UID");
    scanned.successors = successors.join(QLatin1Char(','));
    QStringList predecessors;
    // Here the order is that of the task's links. A link whose unique id no task bears adds
    // nothing to the text.
    for (const CPlanElement* link : task.ChildrenNamed(u"PredecessorLink"))
        for (const CPlanElement* other : plan.Tasks())
            if (other->ChildText(u"UID") == link->ChildText(u"PredecessorUID"))
                predecessors << other->ChildText(u"UID");
    scanned.predecessors = predecessors.join(QLatin1Char(','));
    QStringList resources;
    // An assignment leads from the task to a resource by unique id. If that resource is gone, the
    // assignment adds no name, which is what the case of the removed resource needs.
    for (const CPlanElement* assignment : plan.Assignments())
        if (assignment->ChildText(u"TaskUID") == task.ChildText(u"UID"))
            for (const CPlanElement* resource : plan.Resources())
                if (resource->ChildText(u"UID") == assignment->ChildText(u"ResourceUID"))
                    resources << resource->ChildText(u"Name");
    scanned.resources = resources.join(QLatin1Char(','));
    return scanned;
}

// Every task's texts as the plan answers them, asked twice so that what
// the plan finds once it keeps.
void ExpectTextsAsScanned(const CPlan& plan)
{
    for (int round = 0; round < 2; ++round) {
        for (const CPlanElement* task : plan.VisibleTasks()) {
            const SScanned scanned = Scan(plan, *task);
            const std::string name = task->ChildText(u"Name").toStdString();
            // Asked with true, the plan answers in unique ids, the same ids Scan collects.
            EXPECT_EQ(plan.SuccessorText(*task, true).toStdString(), scanned.successors.toStdString())
                << name;
            EXPECT_EQ(plan.PredecessorText(*task, true).toStdString(), scanned.predecessors.toStdString())
                << name;
            EXPECT_EQ(plan.ResourceNames(*task).toStdString(), scanned.resources.toStdString()) << name;
            // Compares addresses: the lookup must give the very element in the plan, also after a
            // task was removed or took another unique id.
            EXPECT_EQ(plan.TaskByUniqueId(task->ChildText(u"UID").toInt()), task) << name;
        }
    }
}

} // namespace

TEST(PlanLookups, TheSuccessorsOfEveryTaskReadEachLinkAFewTimesNotOnceATask)
{
    constexpr int kTasks = 300;
    CPlan plan;
    QString error;
    ASSERT_TRUE(plan.Read(ChainPlanXml(kTasks), QStringLiteral("Chain.xml"), error)) << error.toStdString();
    // Taken after the plan is read, so that links read while opening do not count against the
    // bound.
    const std::uint64_t before = plan.LinkReads();
    for (const CPlanElement* task : plan.VisibleTasks()) {
        const int uid = task->ChildText(u"UID").toInt();
        // The last task, 300, has no successor and answers an empty text. Task 0 would fail this
        // check, as nothing follows it, so it relies on VisibleTasks leaving task 0 out.
        EXPECT_EQ(plan.SuccessorText(*task, true), uid < kTasks ? QString::number(uid + 1) : QString());
    }
    // 299 links for 300 tasks. The bound allows 3 * 299 = 897 reads, while reading each link once
    // for each task would take 300 * 299 = 89,700.
    const std::uint64_t links = kTasks - 1;
    EXPECT_LE(plan.LinkReads() - before, 3 * links);
}

TEST(PlanLookups, TheTextsFollowEveryChangeOfThePlan)
{
    struct Case
    {
        const char* name;
        // An ASSERT inside one of these functions leaves only that function. The comparison after
        // the change still runs and reports its own differences.
        std::function<void(CPlan&)> change;
    };
    const auto field = [](int number) { return *TaskFieldOfMember(TaskFieldMember(number)); };
    const Case cases[] = {
        {"links set through a task's predecessors",
         [&](CPlan& plan) {
             // The edit is made on task 5, yet tasks 1 and 2 gain a successor by it. What was
             // found for other tasks has to be dropped too.
             ASSERT_TRUE(PutTaskField(plan, *plan.TaskByUniqueId(5), field(FieldId::UniqueIdPredecessors),
                                      CVariant::FromText(QStringLiteral("1,2")))
                             .Ok());
         }},
        {"links set through a task's successors",
         [&](CPlan& plan) {
             // The links this sets belong to tasks 4 and 6, so an edit of task 2 alters the
             // elements of other tasks.
             ASSERT_TRUE(PutTaskField(plan, *plan.TaskByUniqueId(2), field(FieldId::UniqueIdSuccessors),
                                      CVariant::FromText(QStringLiteral("4,6")))
                             .Ok());
         }},
        {"a task removed with its links",
         [](CPlan& plan) { ASSERT_TRUE(plan.RemoveTask(plan.TaskByUniqueId(3))); }},
        {"a task added", [](CPlan& plan) { plan.AddTask(QStringLiteral("T7"), 2); }},
        {"a link's predecessor changed in place",
         [](CPlan& plan) {
             // Goes past the plan's own methods and writes into the element, so the plan has to
             // notice changes made below it. Task 6 followed 5 and now follows 1: the successors
             // of 1 become "2,6" and those of 5 become empty.
             plan.TaskByUniqueId(6)
                 ->Child(u"PredecessorLink")
                 ->SetChildText(u"PredecessorUID", QStringLiteral("1"));
         }},
        {"a link taken off its task",
         [](CPlan& plan) {
             // Again a change to the elements alone: task 4 loses its only predecessor and task 3
             // its only successor.
             CPlanElement& task = *plan.TaskByUniqueId(4);
             task.RemoveChild(task.Child(u"PredecessorLink"));
         }},
        {"a task's unique id changed",
         [](CPlan& plan) { plan.TaskByUniqueId(2)->SetChildText(u"UID", QStringLiteral("20")); }},
        {"resources assigned anew",
         [](CPlan& plan) {
             QString error;
             // Task 1 had Bob. Dee is none of the three resources the plan was read with, so names
             // found earlier cannot answer for her.
             ASSERT_TRUE(plan.SetResourceNames(*plan.TaskByUniqueId(1), QStringLiteral("Cy,Dee"), error));
         }},
        {"a resource removed", [](CPlan& plan) { ASSERT_TRUE(plan.RemoveResource(plan.Resources().at(0))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh plan, so no change carries over into the next.
        CPlan plan;
        QString error;
        ASSERT_TRUE(plan.Read(ChainPlanXml(6), QStringLiteral("Chain.xml"), error)) << error.toStdString();
        // This first pass makes the plan find and keep its answers. Without it the pass after the
        // change would find everything for the first time and could not show a stale one.
        ExpectTextsAsScanned(plan);
        c.change(plan);
        ExpectTextsAsScanned(plan);
    }
}
