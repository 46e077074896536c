// A plan with values no task can hold, or with links in a loop, opens as a
// chart all the same, and the user is told of each value, by task, and of
// the loop, as the program's other opens tell of theirs.
#include "model/fields/FieldIds.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "msproject/link/LinkServices.h"
#include "msproject/server/Plan.h"
#include "msproject/tests/RunningLinkFixture.h"
#include "platform/StringTable.h"

#include <QFile>

namespace {

// Five tasks from Monday 2 March 2026, one after another; with a current
// date the chart stays linked to the plan. extra goes into each task by
// its unique id.
QByteArray OddPlanXml(bool currentDate, const std::map<int, QByteArray>& extra)
{
    QByteArray tasks = "<Task><UID>0</UID><ID>0</ID><Name>Odd</Name><OutlineLevel>0</OutlineLevel></Task>\n";
    const char* names[] = {"Neg", "Huge", "Fruit", "Feb", "Late"};
    for (int uid = 1; uid <= 5; ++uid) {
        // An entry in extra takes the place of the default one-day Duration, so it has to bring
        // its own Duration where the task needs one.
        const auto own = extra.find(uid);
        tasks += "<Task><UID>" + QByteArray::number(uid) + "</UID><ID>" + QByteArray::number(uid) +
                 "</ID><Name>" + names[uid - 1] +
                 "</Name><OutlineLevel>1</OutlineLevel><DurationFormat>7</DurationFormat>" +
                 (own != extra.end() ? own->second : QByteArray("<Duration>PT8H0M0S</Duration>"));
        // This link is added whatever extra holds. A task whose entry already brings a link
        // therefore ends with two.
        if (uid > 1)
            tasks += "<PredecessorLink><PredecessorUID>" + QByteArray::number(uid - 1) +
                     "</PredecessorUID><Type>1</Type></PredecessorLink>";
        tasks += "</Task>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project "
           "xmlns=\"http://schemas.microsoft.com/project\">"
           "<Name>Odd.xml</Name>" +
           QByteArray(currentDate ? "<CurrentDate>2026-03-02T08:00:00</CurrentDate>" : "") +
           "<StartDate>2026-03-02T08:00:00</StartDate><MinutesPerDay>480</MinutesPerDay>\n<Tasks>\n" + tasks +
           "</Tasks></Project>\n";
}

// The chart holds a duration packed with its unit in one number. The amount unpacked from it is in
// minutes, so a day of this plan is 480.
int DurationMinutes(const CTaskFieldValues& task)
{
    return CPackedDuration::FromPacked(static_cast<int>(task.GetDuration(FieldId::Duration))).Amount();
}

} // namespace

class PlanMendTest : public CRunningLinkFixture
{
protected:
    // Opens the plan as the program opens a plan file of that name; the
    // chart holds starts and finishes.
    void Open(const QString& name, const QByteArray& xml, CProjectData& model)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        // Closing writes out what is still buffered, so the open below reads the whole plan.
        file.close();
        // Leaves only the messages of this open, as the tests count them and a test opens two
        // plans in turn.
        m_ui.messages.clear();
        SetChangedFields(model, {FieldId::Start, FieldId::Finish});
        // A failed ASSERT leaves only this helper. The calling test goes on and fails at its own
        // checks of the messages.
        ASSERT_TRUE(OpenDataSource(model, path, QString(), QString()));
    }
};

// Five tasks bring six bad values, as Fruit has a bad Duration and a bad Work. Both ways of
// opening must say the same.
TEST_F(PlanMendTest, EveryValueNoTaskCanHoldIsSaidByTaskAndMended)
{
    const std::map<int, QByteArray> odd = {
        {1, "<Duration>-PT8H0M0S</Duration>"},
        {2, "<Duration>PT99999999999H0M0S</Duration>"},
        {3, "<Duration>banana</Duration><Work>lots</Work>"},
        {4, "<Duration>PT8H0M0S</Duration><Start>2026-02-31T08:00:00</Start>"},
        {5, "<Duration>PT8H0M0S</Duration><Deadline>2026-13-01T17:00:00</Deadline>"},
    };
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a plan the chart stays linked to" : "a plan read once");
        CProjectData model;
        // The name is kept because the message quotes the file's name.
        const QString name = linked ? QStringLiteral("Linked.xml") : QStringLiteral("Once.xml");
        Open(name, OddPlanXml(linked, odd), model);
        EXPECT_EQ(model.IsLinked(), linked);
        // The six values come in one message, not in one each.
        ASSERT_EQ(m_ui.messages.size(), 1u) << m_ui.LastMessage().toStdString();
        // The whole text is compared, so the order counts too: by task, and for Fruit the Duration
        // before the Work.
        EXPECT_EQ(
            m_ui.LastMessage().toStdString(),
            "Microsoft Project mended '" + name.toStdString() +
                "' as it opened it:\n\n"
                "Task \"Neg\" (unique id 1): the Duration \"-PT8H0M0S\" is negative; it is read as 0d.\n"
                "Task \"Huge\" (unique id 2): the Duration \"PT99999999999H0M0S\" cannot be read; the task "
                "takes one working day.\n"
                "Task \"Fruit\" (unique id 3): the Duration \"banana\" cannot be read; the task takes one "
                "working day.\n"
                "Task \"Fruit\" (unique id 3): the Work \"lots\" cannot be read; it is left empty.\n"
                "Task \"Feb\" (unique id 4): the Start \"2026-02-31T08:00:00\" cannot be read; it is left "
                "empty.\n"
                "Task \"Late\" (unique id 5): the Deadline \"2026-13-01T17:00:00\" cannot be read; it is "
                "left empty.");
        // A negative duration becomes 0 and an unreadable one a day of 480 minutes. Feb and Late
        // keep their own 480, since only a date of theirs is bad. Neg taking no time, Huge fills
        // Monday, Fruit Tuesday, and Feb starts on Wednesday 4 March.
        const std::pair<int, int> durations[] = {{1, 0}, {2, 480}, {3, 480}, {4, 480}, {5, 480}};
        for (const auto& [uid, minutes] : durations) {
            SCOPED_TRACE(uid);
            const CTaskFieldValues& task = *model.FindTaskByUID(CTaskKey(static_cast<std::uint32_t>(uid)));
            EXPECT_EQ(DurationMinutes(task), minutes);
            // Feb's Start could not be read, yet the chart must hold a valid one, worked out from
            // the links.
            const COleDateTime start = task.GetDateRef(FieldId::Start);
            const COleDateTime finish = task.GetDateRef(FieldId::Finish);
            ASSERT_TRUE(start.IsValid() && finish.IsValid());
            // Neg has no length, so an equal start and finish must pass; only a finish before the
            // start fails.
            EXPECT_FALSE(finish < start) << "no task ends before it starts";
        }
        // Each task follows the one before it: Feb on Wednesday.
        EXPECT_EQ(model.FindTaskByUID(CTaskKey(4))->GetDateRef(FieldId::Start),
                  COleDateTime(2026, 3, 4, 8, 0, 0));
    }
}

// Task 2 follows 3 by its extra link and 1 by the chain, while 3 follows 2. Only 2 and 3 are in
// the loop; 4 and 5 merely come after it and must not be named.
TEST_F(PlanMendTest, LinksInALoopAreSaidAsAChartsOwnLoopIs)
{
    // Fruit, after Huge, comes before Huge too.
    const std::map<int, QByteArray> loop = {
        {2, "<Duration>PT8H0M0S</Duration><PredecessorLink><PredecessorUID>3</PredecessorUID><Type>1</Type>"
            "</PredecessorLink>"}};
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a plan the chart stays linked to" : "a plan read once");
        CProjectData model;
        Open(linked ? QStringLiteral("Linked.xml") : QStringLiteral("Once.xml"), OddPlanXml(linked, loop),
             model);
        // The values in this plan can all be read, so the loop is the only thing to tell.
        ASSERT_EQ(m_ui.messages.size(), 1u) << m_ui.LastMessage().toStdString();
        EXPECT_EQ(m_ui.LastMessage(), FormatResourceString(StringId::LinkLoop, QStringLiteral("2, 3")));
        // The check above takes its wording from the string table and would pass with other words
        // there; this one pins the words the user reads.
        EXPECT_TRUE(
            m_ui.LastMessage().startsWith(QStringLiteral("The links of these tasks form a loop: 2, 3.")));
        // The loop costs no task: the five are there, and the summary with unique id 0.
        EXPECT_EQ(model.GetTaskCount(), 6);
    }
}
