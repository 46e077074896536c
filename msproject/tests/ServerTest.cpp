/*
 * Drives the project server by member ids and variant arguments and checks its answers together
 * with the plan, file or store behind them. The CServer tests start from the fixture's open
 * Small.xml, whose rows are Dig (unique id 10), Beds (11) and Sow (12), and reach deeper objects
 * by chained gets from m_server or m_project. The active plan, current row, cut or copied rows,
 * switches and organizer store live in the server, so steps within a test depend on their order,
 * while googletest gives each test a fresh fixture and so a fresh server. Where saving matters,
 * the file is read back with a separate CPlan or a second server. The two plain TEST cases do
 * without the fixture because they need their own registry or store file.
 */
#include "model/calendar/Calendar.h"
#include "model/fields/FieldIds.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/link/MSProjectDriver.h"
#include "msproject/server/PlanSchedule.h"
#include "msproject/server/TaskFields.h"
#include "msproject/tests/ServerFixture.h"
#include "platform/automation/ObjectRegistry.h"

#include <utility>
#include <vector>

namespace {

using CServer = CServerFixture;

// Follows one application object from its first answers to Quit. The order matters: the project
// count and the active plan at each point result from the opens and closes before it.
TEST_F(CServer, ApplicationAnswersVersionPlansAndSwitches)
{
    // A raw pointer is enough here because m_server owns the application object for the whole
    // test.
    IDispatchObject* app = m_server.get();
    EXPECT_EQ(Get(app, AppMember::Version), CVariant::FromText(QStringLiteral("12.0")));
    // The collection is fetched once and kept, so the later count of 2 also shows that it follows
    // the server's open plans and is not a snapshot.
    const DispatchPtr projects = Get(app, AppMember::Projects).Dispatch();
    EXPECT_EQ(Get(projects.get(), CollectionMember::Count), CVariant::FromI2(1));
    // The objects in the middle of the chain are temporaries that live until the end of the full
    // expression. Storing the raw pointer from .get() for a later statement could leave it
    // dangling.
    EXPECT_EQ(Get(Get(projects.get(), CollectionMember::Item, {CVariant::FromI4(1)}).Dispatch().get(),
                  ProjectMember::Name),
              CVariant::FromText(QStringLiteral("Small.xml")));

    // A switch the link turns off while it writes and restores afterwards.
    EXPECT_EQ(Get(app, AppMember::Calculation), CVariant::FromI2(-1));
    // The value goes in as a four-byte integer but is expected back as a two-byte one, the same
    // kind the first read of -1 gave.
    EXPECT_TRUE(PutProperty(app, AppMember::Calculation, CVariant::FromI4(0)).Ok());
    EXPECT_EQ(m_server->Switch(AppMember::Calculation), CVariant::FromI2(0));
    // This switch takes and gives back a boolean, unlike Calculation, which is a number.
    EXPECT_TRUE(PutProperty(app, AppMember::Interruptions, CVariant::FromBool(false)).Ok());
    EXPECT_EQ(Get(app, AppMember::Interruptions), CVariant::FromBool(false));

    // New plans become active and are named in turn; closing one activates the rest.
    CVariant ignored;
    // Small.xml is still open after this call, so the project count rises from 1 to 2.
    ASSERT_TRUE(CallMethod(app, AppMember::FileNew, ignored, {CVariant::FromBool(false)}).Ok());
    EXPECT_EQ(Get(Get(app, AppMember::ActiveProject).Dispatch().get(), ProjectMember::Name),
              CVariant::FromText(QStringLiteral("Project1")));
    EXPECT_EQ(Get(projects.get(), CollectionMember::Count), CVariant::FromI2(2));
    // FileClose acts on the active plan, which is Project1 at this point, and that leaves
    // Small.xml to become active again.
    ASSERT_TRUE(
        CallMethod(app, AppMember::FileClose, ignored, {CVariant::FromI4(0), CVariant::FromBool(false)})
            .Ok());
    EXPECT_EQ(Get(Get(app, AppMember::ActiveProject).Dispatch().get(), ProjectMember::Name),
              CVariant::FromText(QStringLiteral("Small.xml")));
    // Asking for the active project after Quit is still a successful call: Get reports a failed
    // status as a test failure, so the answer must be Ok with an empty variant.
    ASSERT_TRUE(CallMethod(app, AppMember::Quit, ignored, {CVariant::FromI4(0)}).Ok());
    EXPECT_TRUE(Get(app, AppMember::ActiveProject).IsEmpty()) << "no plan is open";
}

// Checks both the status and the text of refused calls, since a caller may show the text to the
// user as it stands.
TEST_F(CServer, FailedCallsAnswerAutomationErrors)
{
    IDispatchObject* app = m_server.get();
    CVariant result;
    // The test never creates this file, so the refusal of binary plans has to come before any
    // complaint that the file cannot be opened.
    const QString mpp = m_dir.filePath(QStringLiteral("old.mpp"));
    // One refused call with the answer it gave and the answer it should give.
    struct Case
    {
        const char* name;
        // Holds the result of a call already made while the table was being built, not a call
        // still to be made.
        SDispResult answer;
        DispStatus status;
        // The full message in UTF-8. It is compared whole, so any change of wording in the server
        // must be made here too.
        const char* text;
    };
    // Kept past the Quit below, where it serves to show that an object outlives the closing of its
    // plan.
    const DispatchPtr tasks = Get(m_project.get(), ProjectMember::Tasks).Dispatch();
    // The calls run here, in the order written, as the array is initialised. They share one result
    // variable, which is fine because only the returned status and text are looked at later.
    const Case cases[] = {
        {"unknownMember", GetProperty(app, 0x7777, result), DispStatus::UnknownMember, "Member not found."},
        {"methodAsProperty", GetProperty(app, AppMember::FileSave, result), DispStatus::UnknownMember,
         "Member not found."},
        {"versionIsReadOnly", PutProperty(app, AppMember::Version, CVariant::FromText(QStringLiteral("9.0"))),
         DispStatus::WrongKind, "The member cannot be called this way."},
        {"switchOfWrongKind",
         PutProperty(app, AppMember::Calculation, CVariant::FromText(QStringLiteral("on"))),
         DispStatus::TypeMismatch, "Type mismatch."},
        {"binaryPlan", CallMethod(app, AppMember::FileOpen, result, {CVariant::FromText(mpp)}),
         DispStatus::Exception,
         "\"old.mpp\" is a binary Microsoft Project plan (.mpp), which cannot be read on this system. Save "
         "it in "
         "Microsoft Project as a Microsoft Project XML plan (.xml) and open that."},
        {"noSuchTask", GetProperty(tasks.get(), CollectionMember::Item, result, {CVariant::FromI4(9)}),
         DispStatus::BadIndex, "There is no item 9."},
        {"noSuchUniqueId",
         GetProperty(tasks.get(), CollectionMember::ItemByUniqueId, result, {CVariant::FromI4(99)}),
         DispStatus::BadIndex, "There is no item with the unique id 99."},
        {"itemWithoutIndex", GetProperty(tasks.get(), CollectionMember::Item, result),
         DispStatus::BadParamCount, "Invalid number of parameters."},
    };
    // By now all calls are done, so the loop only compares. The trace adds the case name to a
    // failure, which the line number alone would not give.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.answer.status, c.status);
        EXPECT_EQ(c.answer.Text(), QString::fromUtf8(c.text));
    }
    // Closing everything leaves calls that need a plan answering, not crashing.
    ASSERT_TRUE(CallMethod(app, AppMember::Quit, result, {CVariant::FromI4(0)}).Ok());
    // With no plan open the save is refused with a message, while reading the active project in
    // the same state succeeds with an empty answer.
    EXPECT_EQ(CallMethod(app, AppMember::FileSave, result).Text(), QStringLiteral("No plan is open."));
    EXPECT_EQ(Get(tasks.get(), CollectionMember::Count), CVariant::FromI2(3))
        << "objects keep their closed plan alive";
}

// Reads project properties of several kinds through a table, including values that the plan leaves
// out.
TEST_F(CServer, ProjectMembersReadThePlan)
{
    IDispatchObject* project = m_project.get();
    // One property read with the exact variant it should answer, so that the kind of value is
    // stated along with the value.
    struct Case
    {
        const char* name;
        DispId member;
        CVariant expected;
    };
    // Missing values have their own forms: an absent text is empty, an absent date is the text NA
    // and absent work is 0. Duration is in minutes of working time: Monday 2 March 08:00 to Friday
    // 6 March 17:00 is 5 days of 8 hours, and 5 x 8 x 60 = 2400.
    const Case cases[] = {
        {"name", ProjectMember::Name, CVariant::FromText(QStringLiteral("Small.xml"))},
        {"fullName", ProjectMember::FullName.newer, CVariant::FromText(m_path)},
        {"company", ProjectMember::Company, CVariant::FromText(QStringLiteral("Green & Co"))},
        {"manager", ProjectMember::Manager, CVariant::FromText(QStringLiteral("Ann"))},
        {"title", ProjectMember::Title, CVariant::FromText(QStringLiteral("Garden"))},
        {"subjectMissing", ProjectMember::Subject, CVariant::FromText(QString())},
        {"start", ProjectMember::Start, CVariant::FromDate(COleDateTime(2026, 3, 2, 8, 0, 0))},
        {"finish", ProjectMember::Finish, CVariant::FromDate(COleDateTime(2026, 3, 6, 17, 0, 0))},
        {"hoursPerDay", ProjectMember::HoursPerDay, CVariant::FromDouble(8.0)},
        {"hoursPerWeek", ProjectMember::HoursPerWeek, CVariant::FromDouble(40.0)},
        {"currencySymbol", ProjectMember::CurrencySymbol, CVariant::FromText(QStringLiteral("$"))},
        {"scheduleFromStart", ProjectMember::ScheduleFromStart, CVariant::FromBool(true)},
        {"taskCount", ProjectMember::TaskCount, CVariant::FromI4(3)},
        {"actualStartOfNone", ProjectMember::ActualStart, CVariant::FromText(QStringLiteral("NA"))},
        {"durationInMinutes", ProjectMember::Duration, CVariant::FromI4(2400)},
        {"workOfNone", ProjectMember::Work, CVariant::FromI4(0)},
        {"neutralSetting", ProjectMember::PlanOptionFlag, CVariant::FromBool(false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Get(project, c.member), c.expected);
    }
}

// Writes one project text, one project number and one task field, saves, and checks the file
// itself rather than the server's memory.
TEST_F(CServer, WrittenFieldsAreSavedThroughATemporaryFile)
{
    IDispatchObject* project = m_project.get();
    ASSERT_TRUE(PutProperty(project, ProjectMember::Manager, CVariant::FromText(QStringLiteral("Eve"))).Ok());
    // The property is in hours but the plan answers in minutes, so 7.5 should come back as 7.5 x
    // 60 = 450 below.
    ASSERT_TRUE(PutProperty(project, ProjectMember::HoursPerDay, CVariant::FromDouble(7.5)).Ok());
    // Position 2 in the task collection is Beds, which the saved plan is asked for by its unique
    // id 11.
    ASSERT_TRUE(PutProperty(Task(2).get(), TaskFieldMember(FieldId::Name),
                            CVariant::FromText(QStringLiteral("Raised beds")))
                    .Ok());
    CVariant ignored;
    ASSERT_TRUE(CallMethod(m_server.get(), AppMember::FileSave, ignored).Ok());

    // A second plan object that knows only what is on disk. Asking the server's own plan would
    // pass even if the save had written nothing.
    CPlan saved;
    QString error;
    ASSERT_TRUE(saved.Open(m_path, error)) << error.toStdString();
    EXPECT_EQ(saved.ProjectText(u"Manager"), QStringLiteral("Eve"));
    EXPECT_EQ(saved.MinutesPerDay(), 450);
    EXPECT_EQ(saved.TaskByUniqueId(11)->ChildText(u"Name"), QStringLiteral("Raised beds"));
    // Elements that the server has no use for must survive being opened and saved, or a user would
    // lose data by a round trip.
    EXPECT_TRUE(saved.Write().contains("<TimephasedData>")) << "what the server does not use stays";

    const QString copy = m_dir.filePath(QStringLiteral("Copy.xml"));
    // Saving under another name renames the open plan as well: the project object fetched before
    // the call answers Copy.xml afterwards.
    ASSERT_TRUE(CallMethod(m_server.get(), AppMember::FileSaveAs, ignored, {CVariant::FromText(copy)}).Ok());
    EXPECT_EQ(Get(project, ProjectMember::Name), CVariant::FromText(QStringLiteral("Copy.xml")));
}

// Reads the fields of Beds first, while they hold the file's values, then writes to the same task
// and reads each field back.
TEST_F(CServer, TaskMembersReadAndWriteFields)
{
    // Fields are written with calculation off, as the link's write-back does,
    // so that each value reads back as written.
    ASSERT_TRUE(PutProperty(m_server.get(), AppMember::Calculation, CVariant::FromI2(0)).Ok());
    // One task object serves all reads and writes below, so it must show each change without being
    // fetched again.
    const DispatchPtr beds = Task(2);
    struct Case
    {
        const char* name;
        DispId member;
        CVariant expected;
    };
    // Currency is counted in ten-thousandths, so 1255000 is 125.50. The link to Sow is given
    // twice: by ID as 3FS+1d and by unique id as 12FS+1d, because Sow is row 3 and has the unique
    // id 12. A deadline that is not set answers the text NA, not an empty date.
    const Case reads[] = {
        {"uniqueId", TaskMember::UniqueId.newer, CVariant::FromI4(11)},
        {"id", TaskFieldMember(FieldId::Id), CVariant::FromI4(2)},
        {"outlineLevel", TaskFieldMember(FieldId::OutlineLevel), CVariant::FromI4(2)},
        {"name", TaskFieldMember(FieldId::Name), CVariant::FromText(QStringLiteral("Beds"))},
        {"duration", TaskFieldMember(FieldId::Duration), CVariant::FromText(QStringLiteral("2d"))},
        {"start", TaskFieldMember(FieldId::Start), CVariant::FromDate(COleDateTime(2026, 3, 2, 8, 0, 0))},
        {"cost", TaskFieldMember(FieldId::Cost), CVariant::FromCurrency(COleCurrency(1255000))},
        {"summary", TaskFieldMember(FieldId::Summary), CVariant::FromBool(false)},
        {"outlineNumber", TaskFieldMember(FieldId::OutlineNumber), CVariant::FromText(QStringLiteral("1.1"))},
        {"successors", TaskFieldMember(FieldId::Successors), CVariant::FromText(QStringLiteral("3FS+1d"))},
        {"uniqueIdSuccessors", TaskFieldMember(FieldId::UniqueIdSuccessors),
         CVariant::FromText(QStringLiteral("12FS+1d"))},
        {"resourceNames", TaskFieldMember(FieldId::ResourceNames), CVariant::FromText(QStringLiteral("Bob"))},
        {"deadlineOfNone", TaskFieldMember(FieldId::Deadline), CVariant::FromText(QStringLiteral("NA"))},
        {"externalTask", TaskMember::ExternalTask, CVariant::FromBool(false)},
    };
    for (const Case& c : reads) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Get(beds.get(), c.member), c.expected);
    }
    CVariant text;
    // The field is named by its member id, passed as a plain integer. The answer is the display
    // text, whereas reading the same field as a property gives a number, as the constraint cases
    // below show.
    ASSERT_TRUE(CallMethod(beds.get(), TaskMember::FieldText.newer, text,
                           {CVariant::FromI4(TaskFieldMember(FieldId::ConstraintType))})
                    .Ok());
    EXPECT_EQ(text, CVariant::FromText(QStringLiteral("Start No Earlier Than")));

    // One write, the status it should give and what the field should hold afterwards.
    struct Write
    {
        const char* name;
        int field;
        CVariant value;
        // Exception covers values that cannot be understood and fields that cannot be written;
        // Overflow covers numbers outside the field's range.
        DispStatus status;
        // For a refused write this is the value from before it, which may come from an earlier row
        // of the table.
        CVariant readBack;
    };
    // The rows build on each other, so they cannot be reordered freely. "soon" is refused and
    // leaves the 3w of the row above; constraint 12 is refused and leaves the 3 that "Must Finish
    // On" was turned into. A cost of 99.5 reads back as 99.5 x 10000 = 995000.
    const Write writes[] = {
        {"durationText", FieldId::Duration, CVariant::FromText(QStringLiteral("3w")), DispStatus::Ok,
         CVariant::FromText(QStringLiteral("3w"))},
        {"durationWord", FieldId::Duration, CVariant::FromText(QStringLiteral("soon")), DispStatus::Exception,
         CVariant::FromText(QStringLiteral("3w"))},
        {"constraintByName", FieldId::ConstraintType, CVariant::FromText(QStringLiteral("Must Finish On")),
         DispStatus::Ok, CVariant::FromI4(3)},
        {"constraintOutOfRange", FieldId::ConstraintType, CVariant::FromI4(12), DispStatus::Overflow,
         CVariant::FromI4(3)},
        {"costFromDouble", FieldId::Cost, CVariant::FromDouble(99.5), DispStatus::Ok,
         CVariant::FromCurrency(COleCurrency(995000))},
        {"finishFromText", FieldId::Finish, CVariant::FromText(QStringLiteral("2026-03-09T17:00:00")),
         DispStatus::Ok, CVariant::FromDate(COleDateTime(2026, 3, 9, 17, 0, 0))},
        {"calculatedField", FieldId::Summary, CVariant::FromBool(true), DispStatus::Exception,
         CVariant::FromBool(false)},
        {"percentTooHigh", FieldId::PercentComplete, CVariant::FromI4(150), DispStatus::Overflow,
         CVariant::FromI4(0)},
    };
    // The read after the write is made for refused values too, since a refusal must not leave the
    // field half changed.
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(PutProperty(beds.get(), TaskFieldMember(w.field), w.value).status, w.status);
        EXPECT_EQ(Get(beds.get(), TaskFieldMember(w.field)), w.readBack);
    }
}

// Moves rows through the outline, adds one at the top and then removes it without the server's
// objects being told.
TEST_F(CServer, TasksIndentOutdentAndAdd)
{
    const DispatchPtr tasks = Get(m_project.get(), ProjectMember::Tasks).Dispatch();
    const DispatchPtr dig = Task(1);
    // Beds and Sow are the children at first. The collection is held through the moves below, so
    // its count has to be worked out from the plan at each read.
    const DispatchPtr children = Get(dig.get(), TaskMember::OutlineChildren.newer).Dispatch();
    EXPECT_EQ(Get(children.get(), CollectionMember::Count), CVariant::FromI2(2));

    CVariant result;
    // Dig is the first row, so there is no task above it that could become its parent.
    EXPECT_EQ(CallMethod(dig.get(), TaskMember::Indent.newer, result).Text(),
              QStringLiteral("The task cannot be indented further."));
    // Sow moves up to Dig's level, which leaves Beds as the only child, and Dig therefore stays a
    // summary task.
    ASSERT_TRUE(CallMethod(Task(3).get(), TaskMember::Outdent.newer, result).Ok());
    EXPECT_EQ(Get(children.get(), CollectionMember::Count), CVariant::FromI2(1));
    EXPECT_EQ(Get(dig.get(), TaskFieldMember(FieldId::Summary)), CVariant::FromBool(true));
    // Sow still follows Dig's branch, so indenting puts it back under Dig and the count returns to
    // 2.
    ASSERT_TRUE(CallMethod(Task(3).get(), TaskMember::Indent.newer, result).Ok());
    EXPECT_EQ(Get(children.get(), CollectionMember::Count), CVariant::FromI2(2));

    // The second argument is the position of the new row. Position 1 puts it before Dig and shifts
    // the IDs of the rows below by one, while their unique ids stay.
    ASSERT_TRUE(CallMethod(tasks.get(), CollectionMember::Add, result,
                           {CVariant::FromText(QStringLiteral("Plan")), CVariant::FromI4(1)})
                    .Ok());
    const DispatchPtr added = result.Dispatch();
    // The highest unique id in use was 12, so the new task gets 13.
    EXPECT_EQ(Get(added.get(), TaskMember::UniqueId.newer), CVariant::FromI4(13)) << "a new unique id";
    EXPECT_EQ(Get(added.get(), TaskFieldMember(FieldId::Id)), CVariant::FromI4(1));
    EXPECT_EQ(Get(Task(2).get(), TaskMember::UniqueId.newer), CVariant::FromI4(10));
    // Unique id 0 stands for the project summary row, which is not one of the three counted tasks
    // and carries the project's title as its name.
    EXPECT_EQ(Get(Get(tasks.get(), CollectionMember::ItemByUniqueId, {CVariant::FromI4(0)}).Dispatch().get(),
                  TaskFieldMember(FieldId::Name)),
              CVariant::FromText(QStringLiteral("Garden")))
        << "the summary row is found by its unique id";

    // A task object whose task is gone answers an error.
    ASSERT_TRUE(m_server->ActivePlan()->RemoveTask(m_server->ActivePlan()->TaskByUniqueId(13)));
    // The task was removed straight from the plan, so the object can learn of it only by looking
    // its task up at the time of the call.
    EXPECT_EQ(GetProperty(added.get(), TaskMember::UniqueId.newer, result).status, DispStatus::NoObject);
}

// Takes resources through reading, adding, changing and deleting, and ends by checking that the
// tasks no longer name the deleted one.
TEST_F(CServer, ResourcesAreReadAddedChangedAndDeleted)
{
    const DispatchPtr resources = Get(m_project.get(), ProjectMember::Resources).Dispatch();
    ASSERT_EQ(Get(resources.get(), CollectionMember::Count), CVariant::FromI2(1));
    const DispatchPtr bob = Get(resources.get(), CollectionMember::Item, {CVariant::FromI4(1)}).Dispatch();
    EXPECT_EQ(Get(bob.get(), ResourceMember::UniqueId.newer), CVariant::FromI4(5));
    EXPECT_EQ(Get(bob.get(), ResourceMember::Name.newer), CVariant::FromText(QStringLiteral("Bob")));
    EXPECT_EQ(Get(bob.get(), ResourceMember::Initials.newer), CVariant::FromText(QStringLiteral("B")));
    EXPECT_EQ(Get(bob.get(), ResourceMember::Group.newer), CVariant::FromText(QStringLiteral("Crew")));

    CVariant result;
    // Bob has the unique id 5, so Cat gets 6, even though Cat stands at position 2 in the
    // collection.
    ASSERT_TRUE(CallMethod(resources.get(), CollectionMember::Add, result,
                           {CVariant::FromText(QStringLiteral("Cat")), CVariant::FromI4(2)})
                    .Ok());
    const DispatchPtr cat = result.Dispatch();
    ASSERT_TRUE(
        PutProperty(cat.get(), ResourceMember::Group.newer, CVariant::FromText(QStringLiteral("Crew"))).Ok());
    EXPECT_EQ(Get(resources.get(), CollectionMember::Count), CVariant::FromI2(2));
    // Looking Cat up by unique id shows that the object returned by Add belongs to a resource that
    // is really in the plan.
    EXPECT_EQ(
        Get(Get(resources.get(), CollectionMember::ItemByUniqueId, {CVariant::FromI4(6)}).Dispatch().get(),
            ResourceMember::Name.newer),
        CVariant::FromText(QStringLiteral("Cat")));

    // Bob is assigned to Beds, so this deletion must also clean up data that lies outside the
    // resource list.
    ASSERT_TRUE(CallMethod(bob.get(), ResourceMember::Delete.newer, result).Ok());
    EXPECT_EQ(Get(resources.get(), CollectionMember::Count), CVariant::FromI2(1));
    EXPECT_EQ(Get(Task(2).get(), TaskFieldMember(FieldId::ResourceNames)), CVariant::FromText(QString()))
        << "the assignment went with Bob";
}

} // namespace

namespace {

// Covers the two ways to reach a day, by weekday and by date, and checks that a change made one
// way does not spill over into the other.
TEST_F(CServer, CalendarByWeekdayAndDate)
{
    const DispatchPtr calendar = Get(m_project.get(), ProjectMember::Calendar).Dispatch();
    const DispatchPtr weekDays = Get(calendar.get(), CalendarMember::Weekdays.newer).Dispatch();
    // Weekdays are numbered from 1 for Sunday to 7 for Saturday.
    const DispatchPtr sunday = Get(weekDays.get(), CollectionMember::Item, {CVariant::FromI4(1)}).Dispatch();
    const DispatchPtr monday = Get(weekDays.get(), CollectionMember::Item, {CVariant::FromI4(2)}).Dispatch();
    // In the table of day members, index 0 is the working flag and index n is the n-th shift, so
    // Newer[2] below is the afternoon shift.
    EXPECT_EQ(Get(sunday.get(), DayMember::Newer[0]), CVariant::FromBool(false));
    EXPECT_EQ(Get(monday.get(), DayMember::Newer[0]), CVariant::FromBool(true));
    const DispatchPtr mondayShift2 = Get(monday.get(), DayMember::Newer[2]).Dispatch();
    // A shift holds a time of day only. It is carried on 30 December 1899, the zero day of
    // automation dates, so that the date part adds nothing.
    EXPECT_EQ(Get(mondayShift2.get(), ShiftMember::Start.newer),
              CVariant::FromDate(COleDateTime(1899, 12, 30, 13, 0, 0)));
    EXPECT_EQ(Get(mondayShift2.get(), ShiftMember::Finish.newer),
              CVariant::FromDate(COleDateTime(1899, 12, 30, 17, 0, 0)));
    CVariant result;
    // 8 is one past Saturday, and the message speaks of a weekday where other collections speak of
    // an item.
    EXPECT_EQ(GetProperty(weekDays.get(), CollectionMember::Item, result, {CVariant::FromI4(8)}).Text(),
              QStringLiteral("There is no weekday 8."));

    // A Saturday made working, one shift from 09:00 to 13:00.
    const DispatchPtr saturday =
        Get(weekDays.get(), CollectionMember::Item, {CVariant::FromI4(7)}).Dispatch();
    // The day is made working before its shift is written, so the two times below belong to a
    // working day.
    ASSERT_TRUE(PutProperty(saturday.get(), DayMember::Newer[0], CVariant::FromBool(true)).Ok());
    const DispatchPtr saturdayShift = Get(saturday.get(), DayMember::Newer[1]).Dispatch();
    ASSERT_TRUE(PutProperty(saturdayShift.get(), ShiftMember::Start.newer,
                            CVariant::FromDate(COleDateTime(1899, 12, 30, 9, 0, 0)))
                    .Ok());
    ASSERT_TRUE(PutProperty(saturdayShift.get(), ShiftMember::Finish.newer,
                            CVariant::FromDate(COleDateTime(1899, 12, 30, 13, 0, 0)))
                    .Ok());

    // A Monday holiday is an exception of that date only.
    const CVariant holiday = CVariant::FromDate(COleDateTime(2026, 3, 9, 0, 0, 0));
    // Period with a single date answers a day object for that date, which takes the same working
    // flag as a weekday does.
    ASSERT_TRUE(CallMethod(calendar.get(), CalendarMember::Period.newer, result, {holiday}).Ok());
    ASSERT_TRUE(PutProperty(result.Dispatch().get(), DayMember::Newer[0], CVariant::FromBool(false)).Ok());
    // The day is fetched anew so that the flag comes from the calendar and not from the object
    // that was just written to.
    ASSERT_TRUE(CallMethod(calendar.get(), CalendarMember::Period.newer, result, {holiday}).Ok());
    EXPECT_EQ(Get(result.Dispatch().get(), DayMember::Newer[0]), CVariant::FromBool(false));
    // 16 March is the Monday after the holiday, and would be off as well if the change had gone to
    // the weekday.
    ASSERT_TRUE(CallMethod(calendar.get(), CalendarMember::Period.newer, result,
                           {CVariant::FromDate(COleDateTime(2026, 3, 16, 0, 0, 0))})
                    .Ok());
    EXPECT_EQ(Get(result.Dispatch().get(), DayMember::Newer[0]), CVariant::FromBool(true))
        << "the next Monday works";
    // The weekday object from the start of the test still says working, so the exception is kept
    // apart from the week's pattern.
    EXPECT_EQ(Get(monday.get(), DayMember::Newer[0]), CVariant::FromBool(true));

    // Saved and read again, the calendar holds both changes.
    ASSERT_TRUE(CallMethod(m_server.get(), AppMember::FileSave, result).Ok());
    // Read from disk by a separate plan, so the two texts looked for below show what was saved:
    // the Saturday shift's start and the holiday's date.
    CPlan saved;
    QString error;
    ASSERT_TRUE(saved.Open(m_path, error));
    const QByteArray xml = saved.Write();
    EXPECT_TRUE(xml.contains("<FromTime>09:00:00</FromTime>"));
    EXPECT_TRUE(xml.contains("<FromDate>2026-03-09T00:00:00</FromDate>"));

    // Reset gives the standard week back.
    ASSERT_TRUE(CallMethod(calendar.get(), CalendarMember::Reset.newer, result).Ok());
    // The Saturday object was fetched before the reset and must show the week as it is now.
    EXPECT_EQ(Get(saturday.get(), DayMember::Newer[0]), CVariant::FromBool(false));
    ASSERT_TRUE(CallMethod(calendar.get(), CalendarMember::Period.newer, result, {holiday}).Ok());
    // The reset also drops exceptions by date: 9 March is an ordinary Monday again.
    EXPECT_EQ(Get(result.Dispatch().get(), DayMember::Newer[0]), CVariant::FromBool(true));
}

// A task answers the name of its own calendar; the plan's base calendars
// answer each calendar by name, a derived one with its base's weekdays.
TEST_F(CServer, TasksNameTheirOwnCalendarsAndCalendarsAnswerByName)
{
    // Opens a second plan over the one from SetUp. Week.xml becomes active, and m_path and
    // m_project now belong to it.
    OpenPlan(QStringLiteral("Week.xml"), TwoTaskCalendarsPlanXml());
    CVariant result;
    // A names none (-1), D the project's own.
    const char* const names[] = {"", "Seven days", "Fridays off", ""};
    // Positions count from 1 and the array from 0, hence the shift by one. Tasks without a
    // calendar of their own answer an empty text, not the project calendar's name.
    for (int position = 1; position <= 4; ++position)
        EXPECT_EQ(Get(Task(position).get(), TaskMember::Calendar).Text(),
                  QString::fromUtf8(names[position - 1]))
            << position;

    const DispatchPtr calendars = Get(m_project.get(), ProjectMember::BaseCalendars).Dispatch();
    EXPECT_EQ(VariantInteger(Get(calendars.get(), CollectionMember::Count)), 3);
    // Sunday (weekday 1) and Monday (2) of a calendar by name.
    const auto working = [&](const char* name, int weekday) {
        // Walks from the calendar's name to its weekdays, to one day and to that day's working
        // flag, with fresh objects on each call.
        const DispatchPtr calendar =
            Get(calendars.get(), CollectionMember::Item, {CVariant::FromText(QString::fromUtf8(name))})
                .Dispatch();
        const DispatchPtr weekDays = Get(calendar.get(), CalendarMember::Weekdays.newer).Dispatch();
        const DispatchPtr day =
            Get(weekDays.get(), CollectionMember::Item, {CVariant::FromI4(weekday)}).Dispatch();
        return Get(day.get(), DayMember::Newer[0]).Bool();
    };
    // Sunday tells the calendars apart: it works in "Seven days" and is off in "Night shift",
    // whose Monday works. Checking both days rules out a calendar that answers the same for the
    // whole week.
    EXPECT_TRUE(working("Seven days", 1));
    EXPECT_FALSE(working("Night shift", 1));
    EXPECT_TRUE(working("Night shift", 2));
    const CVariant fridayOff = CVariant::FromDate(COleDateTime(2026, 3, 6, 0, 0, 0));
    const DispatchPtr fridaysOff =
        Get(calendars.get(), CollectionMember::Item, {CVariant::FromText(QStringLiteral("Fridays off"))})
            .Dispatch();
    // 6 March 2026 is a Friday. It is asked for by date here, while the checks above go by
    // weekday.
    ASSERT_TRUE(CallMethod(fridaysOff.get(), CalendarMember::Period.newer, result, {fridayOff}).Ok());
    EXPECT_FALSE(Get(result.Dispatch().get(), DayMember::Newer[0]).Bool());
    // An unknown name is an error that quotes the name, so a misspelt calendar does not quietly
    // turn into the standard one.
    EXPECT_EQ(GetProperty(calendars.get(), CollectionMember::Item, result,
                          {CVariant::FromText(QStringLiteral("Nowhere"))})
                  .Text(),
              QStringLiteral("The plan has no calendar \"Nowhere\"."));
    EXPECT_TRUE(Get(m_project.get(), ProjectMember::Saved).Bool()) << "reading changes nothing";
}

// A base calendar made by name, as a copy of another or on the standard
// week, and tasks put on a calendar by its name; a name taken or unknown is
// refused, saying which.
TEST_F(CServer, BaseCalendarsAreMadeByNameAndTasksPutOnThemByName)
{
    OpenPlan(QStringLiteral("Week.xml"), TwoTaskCalendarsPlanXml());
    CVariant result;
    // The first argument names the new calendar and the optional second one names the calendar to
    // copy; without it the new calendar has the standard week.
    const auto create = [&](std::initializer_list<CVariant> args) {
        return CallMethod(m_server.get(), AppMember::BaseCalendarCreate, result, args);
    };
    ASSERT_TRUE(create({CVariant::FromText(QStringLiteral("Weekend too")),
                        CVariant::FromText(QStringLiteral("Seven days"))})
                    .Ok());
    ASSERT_TRUE(create({CVariant::FromText(QStringLiteral("Plain"))}).Ok());
    // The second attempt with the same name is refused and must not replace or double the first.
    EXPECT_EQ(create({CVariant::FromText(QStringLiteral("Plain"))}).Text(),
              QStringLiteral("The plan already has a calendar \"Plain\"."));
    EXPECT_EQ(create({CVariant::FromText(QStringLiteral("X")), CVariant::FromText(QStringLiteral("Nowhere"))})
                  .Text(),
              QStringLiteral("The plan has no calendar \"Nowhere\"."));
    const DispatchPtr calendars = Get(m_project.get(), ProjectMember::BaseCalendars).Dispatch();
    // Three calendars from the file plus the two made above. The refused "X" is not among them, so
    // a failed copy leaves nothing behind.
    EXPECT_EQ(VariantInteger(Get(calendars.get(), CollectionMember::Count)), 5);

    // B works 5 days from Thursday 5 March: to Wednesday 11 on the standard
    // week of "Plain", to Monday 9 on the copy of "Seven days".
    const DispatchPtr b = Task(2);
    // The reference stays good because the server keeps this plan open and active to the end of
    // the test.
    const CPlan& plan = *m_server->ActivePlan();
    // Calculation is left on in this test, so setting the calendar must reschedule the task at
    // once. The last round leaves B on "Weekend too", which the check after the refused write
    // relies on.
    for (const auto& [name, finish] :
         {std::pair{"Plain", "2026-03-11T17:00:00"}, std::pair{"Weekend too", "2026-03-09T17:00:00"}}) {
        const QString calendar = QString::fromUtf8(name);
        ASSERT_TRUE(PutProperty(b.get(), TaskMember::Calendar, CVariant::FromText(calendar)).Ok());
        EXPECT_EQ(Get(b.get(), TaskMember::Calendar).Text(), calendar);
        // Read from the plan's own data, to show that the new finish is stored there.
        EXPECT_EQ(plan.TaskByUniqueId(2)->ChildText(u"Finish"), QString::fromUtf8(finish)) << name;
    }

    EXPECT_EQ(
        PutProperty(b.get(), TaskMember::Calendar, CVariant::FromText(QStringLiteral("Nowhere"))).Text(),
        QStringLiteral("The plan has no calendar \"Nowhere\"."));
    EXPECT_EQ(Get(b.get(), TaskMember::Calendar).Text(), QStringLiteral("Weekend too"))
        << "the task keeps its calendar";
    // Making calendars and moving the task counts as a change, in contrast to the reading test
    // above, which leaves the plan marked as saved.
    EXPECT_FALSE(Get(m_project.get(), ProjectMember::Saved).Bool());
}

// The project names its calendar by an id with blanks around it: the
// project's calendar object shows the calendar its tasks are scheduled in.
TEST_F(CServer, TheProjectsCalendarObjectIsTheCalendarItSchedulesIn)
{
    QByteArray xml = TwoTaskCalendarsPlanXml();
    // Points the project at calendar 2, with blanks around the number. If the text to replace were
    // not found, the plan would stay on its first calendar and the assertion on 1 March would stop
    // the test.
    xml.replace("<CalendarUID>1</CalendarUID>\n<Calendars>", "<CalendarUID> 2 </CalendarUID>\n<Calendars>");
    OpenPlan(QStringLiteral("Week.xml"), xml);
    // Sunday 1 March 2026 works in "Seven days", not in "Standard".
    ASSERT_FALSE(PlanWorkingCalendar(*m_server->ActivePlan()).GetDayHours(2026, 3, 1).empty());
    // The scheduling side is settled by the assertion above; from here on the automation side has
    // to come to the same calendar.
    const DispatchPtr calendar = Get(m_project.get(), ProjectMember::Calendar).Dispatch();
    const DispatchPtr weekDays = Get(calendar.get(), CalendarMember::Weekdays.newer).Dispatch();
    const DispatchPtr sunday = Get(weekDays.get(), CollectionMember::Item, {CVariant::FromI4(1)}).Dispatch();
    EXPECT_TRUE(Get(sunday.get(), DayMember::Newer[0]).Bool());
}

} // namespace

namespace {

// Each search starts from the row the last one left, so the steps form one sequence and cannot be
// run singly or in another order.
TEST_F(CServer, FindNeverWrapsAndSelectsTheRow)
{
    IDispatchObject* app = m_server.get();
    CVariant found;
    // One call of Find or FindNext, whether it should hit, and the current row afterwards.
    struct Step
    {
        const char* name;
        DispId member;
        std::vector<CVariant> args;
        bool found;
        // Counts from 1. After a miss it is the row from before the search.
        int row;
    };
    const auto text = [](const char* t) { return CVariant::FromText(QString::fromUtf8(t)); };
    // From row 3 a backward search finds unique id 10 in row 1. Going forward for names with "s"
    // gives Beds in row 2, then Sow in row 3, so letter case does not count. The next FindNext has
    // no row left and stays on 3. The field may be written "UniqueID" or "Unique ID".
    const Step steps[] = {
        {"uniqueIdEquals",
         AppMember::Find,
         {text("UniqueID"), text("equals"), CVariant::FromI4(12), CVariant::FromBool(true), CVariant()},
         true,
         3},
        {"backwardFromThere",
         AppMember::Find,
         {text("Unique ID"), text("equals"), CVariant::FromI4(10), CVariant::FromBool(false)},
         true,
         1},
        {"nameContains",
         AppMember::Find,
         {text("Name"), text("contains"), text("s"), CVariant::FromBool(true)},
         true,
         2},
        {"findNext", AppMember::FindNext, {}, true, 3},
        {"noWrap", AppMember::FindNext, {}, false, 3},
        {"greaterThan",
         AppMember::Find,
         {text("ID"), text("is greater than"), text("5"), CVariant::FromBool(true)},
         false,
         3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const SDispResult r = app->Invoke(s.member, InvokeKind::Method, s.args, found);
        // A search without a hit is still a successful call. Only the value in found tells a hit
        // from a miss.
        ASSERT_TRUE(r.Ok()) << r.Text().toStdString();
        EXPECT_EQ(found, CVariant::FromBool(s.found));
        EXPECT_EQ(m_server->CurrentRow(), s.row);
    }
    // An unknown field is an error, unlike a miss, so a caller can tell a wrong question from an
    // empty answer.
    const CVariant badField[] = {text("Colour"), text("equals"), text("red")};
    EXPECT_EQ(app->Invoke(AppMember::Find, InvokeKind::Method, badField, found).Text(),
              QStringLiteral("The plan has no field \"Colour\"."));

    // Go to a task by ID; the selection object answers its task.
    CVariant ignored;
    // The 2 is a task ID, and the selected task is then checked by its unique id, 11, to be Beds.
    ASSERT_TRUE(CallMethod(app, AppMember::GotoTask, ignored, {CVariant::FromI4(2), CVariant()}).Ok());
    const DispatchPtr selection = Get(app, AppMember::SelectedTask).Dispatch();
    EXPECT_EQ(
        Get(Get(selection.get(), SelectedTaskMember::Task).Dispatch().get(), TaskMember::UniqueId.newer),
        CVariant::FromI4(11));
    EXPECT_EQ(CallMethod(app, AppMember::GotoTask, ignored, {CVariant::FromI4(9)}).Text(),
              QStringLiteral("There is no task 9."));
}

// Follows rows through copy, paste and cut. The number of rows goes 3, 5, 3, 5, 3, and each stage
// uses the selection and the kept rows of the stage before.
TEST_F(CServer, CutCopyAndPasteRowsGiveNewUniqueIds)
{
    IDispatchObject* app = m_server.get();
    CVariant ignored;
    // Select Beds and Sow, copy, and paste them before Dig.
    ASSERT_TRUE(CallMethod(app, AppMember::GotoTask, ignored, {CVariant::FromI4(2)}).Ok());
    // The second argument extends the selection rather than moving it, so rows 2 and 3 are both
    // selected, as the count below confirms.
    ASSERT_TRUE(
        CallMethod(app, AppMember::RowStep, ignored, {CVariant::FromI2(1), CVariant::FromBool(true)}).Ok());
    const DispatchPtr selected =
        Get(Get(app, AppMember::Selection).Dispatch().get(), SelectionMember::Tasks).Dispatch();
    EXPECT_EQ(Get(selected.get(), CollectionMember::Count), CVariant::FromI2(2));
    ASSERT_TRUE(CallMethod(app, AppMember::CopyRows, ignored).Ok());
    // Without extending, the selection shrinks to Dig's row, and the paste goes in above it.
    ASSERT_TRUE(
        CallMethod(app, AppMember::SelectRow, ignored, {CVariant::FromI2(1), CVariant::FromBool(false)})
            .Ok());
    ASSERT_TRUE(CallMethod(app, AppMember::PasteRows, ignored).Ok());
    // The copies continue after the highest unique id in use, 12, in the order of the rows copied.
    EXPECT_EQ(m_server->PastedUniqueIds(), (std::vector<int>{13, 14}));
    const std::shared_ptr<CPlan> plan = m_server->ActivePlan();
    ASSERT_EQ(plan->VisibleTasks().size(), 5u);
    EXPECT_EQ(plan->VisibleTasks()[0]->ChildText(u"Name"), QStringLiteral("Beds"));
    // The copy of Sow (14) depends on the copy of Beds (13), not on the original with the id 11.
    // The next check shows that the original link is left alone.
    EXPECT_EQ(plan->PredecessorText(*plan->TaskByUniqueId(14), true), QStringLiteral("13FS+1d"))
        << "the link between the pasted rows follows them";
    EXPECT_EQ(plan->PredecessorText(*plan->TaskByUniqueId(12), true), QStringLiteral("11FS+1d"));

    // Cut removes the rows and keeps them for pasting.
    ASSERT_TRUE(CallMethod(app, AppMember::CutRows, ignored).Ok());
    EXPECT_EQ(plan->VisibleTasks().size(), 3u);
    EXPECT_EQ(plan->TaskByUniqueId(13), nullptr);
    ASSERT_TRUE(CallMethod(app, AppMember::PasteRows, ignored).Ok());
    // The cut freed 13 and 14, and the highest id was 12 again, so the pasted rows get the same
    // ids as before.
    EXPECT_EQ(m_server->PastedUniqueIds(), (std::vector<int>{13, 14}));
    EXPECT_EQ(CallMethod(app, AppMember::CutRows, ignored, {}).status, DispStatus::Ok);
    // The row count below is still 3, so the refused call has not pasted the rows kept by the cut.
    EXPECT_EQ(GetProperty(app, AppMember::PasteRows, ignored).status, DispStatus::WrongKind)
        << "a paste read as a property does nothing";
    EXPECT_EQ(plan->VisibleTasks().size(), 3u);

    // Rows removed behind the selection's back leave it on the rows that remain.
    ASSERT_TRUE(CallMethod(app, AppMember::GotoTask, ignored, {CVariant::FromI4(3)}).Ok());
    // The last row is removed first. Taking out index 1 first would leave two rows, and index 2
    // would then be past the end.
    ASSERT_TRUE(plan->RemoveTask(plan->VisibleTasks()[2]));
    ASSERT_TRUE(plan->RemoveTask(plan->VisibleTasks()[1]));
    EXPECT_TRUE(CallMethod(app, AppMember::CopyRows, ignored).Ok());
    // The selection stood on row 3, but only Dig is left, so the current row is brought back to 1.
    EXPECT_EQ(m_server->CurrentRow(), 1);
}

// Reads a field's title, renames it and reads it again, then looks for the new title in the plan's
// XML.
TEST_F(CServer, PlanFieldTitlesAreRenamedAndRead)
{
    IDispatchObject* app = m_server.get();
    CVariant title;
    // A field that was never renamed answers an empty text, not an error.
    ASSERT_TRUE(CallMethod(app, AppMember::FieldTitle, title, {CVariant::FromI4(188743731)}).Ok());
    EXPECT_EQ(title, CVariant::FromText(QString()));
    ASSERT_TRUE(CallMethod(app, AppMember::FieldRename, title,
                           {CVariant::FromI4(188743731), CVariant::FromText(QStringLiteral("Site"))})
                    .Ok());
    ASSERT_TRUE(CallMethod(app, AppMember::FieldTitle, title, {CVariant::FromI4(188743731)}).Ok());
    EXPECT_EQ(title, CVariant::FromText(QStringLiteral("Site")));
    EXPECT_TRUE(m_server->ActivePlan()->Write().contains("<Alias>Site</Alias>"));
}

} // namespace

namespace {

// Sends rows out as tab-separated text and back in, first merged into the open plan and then as a
// new plan. The table "Exchange" sets which columns the files have and in what order.
TEST_F(CServer, RowsTravelThroughTablesAsText)
{
    IDispatchObject* app = m_server.get();
    CVariant ignored;
    const auto text = [](const char* t) { return CVariant::FromText(QString::fromUtf8(t)); };
    const CVariant yes = CVariant::FromBool(true);
    // A table of four columns, built as the link builds it.
    ASSERT_TRUE(CallMethod(app, AppMember::TableEdit, ignored,
                           {text("Exchange"), yes, yes, yes, CVariant(), CVariant(), text("ID"), CVariant(),
                            CVariant(), CVariant(), CVariant(), CVariant(), CVariant::FromI2(0)})
                    .Ok());
    // These calls leave the third argument empty, so they add to the table just made. With the ID
    // column from the first call, each line has five values in this order.
    for (const char* column : {"Unique ID", "Name", "Duration", "Outline Level"})
        ASSERT_TRUE(CallMethod(app, AppMember::TableEdit, ignored,
                               {text("Exchange"), yes, CVariant(), yes, CVariant(), CVariant(), text(column)})
                        .Ok())
            << column;
    // The refused column is not added: the exported lines below still have five values.
    EXPECT_EQ(CallMethod(app, AppMember::TableEdit, ignored,
                         {text("Exchange"), yes, CVariant(), yes, CVariant(), CVariant(), text("Colour")})
                  .Text(),
              QStringLiteral("The plan has no field \"Colour\"."));

    // Export all rows, then only the selected one.
    const QString all = m_dir.filePath(QStringLiteral("all.txt"));
    // The flag chooses between the selected rows and all rows; the last argument names the table
    // whose columns are written.
    const auto exportRows = [&](const QString& path, bool selected) {
        return CallMethod(app, AppMember::FileSaveAs, ignored,
                          {CVariant::FromText(path), CVariant::FromI2(3), CVariant::FromBool(false),
                           CVariant::FromBool(false), yes, CVariant::FromBool(selected), text("Exchange")});
    };
    ASSERT_TRUE(exportRows(all, false).Ok());
    QFile file(all);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file has no heading line, ends its lines with CR LF and gives durations as text with
    // their unit.
    EXPECT_EQ(file.readAll(), QByteArray("1\t10\tDig\t5d\t1\r\n2\t11\tBeds\t2d\t2\r\n3\t12\tSow\t1d\t2\r\n"));
    // Sets the selection that the next export goes by, so it has to come first.
    ASSERT_TRUE(CallMethod(app, AppMember::GotoTask, ignored, {CVariant::FromI4(3)}).Ok());
    const QString one = m_dir.filePath(QStringLiteral("one.txt"));
    ASSERT_TRUE(exportRows(one, true).Ok());
    QFile oneFile(one);
    ASSERT_TRUE(oneFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(oneFile.readAll(), QByteArray("3\t12\tSow\t1d\t2\r\n"));

    // Merged by ID: names and durations change.
    const QString edits = m_dir.filePath(QStringLiteral("edits.txt"));
    QFile editFile(edits);
    ASSERT_TRUE(editFile.open(QIODevice::WriteOnly));
    // The name holds a comma and is in quotes, which must be gone once it is read. The 3d become 3
    // x 8 = 24 working hours, stored as PT24H0M0S.
    editFile.write("2\t11\t\"Beds, raised\"\t3d\t2\r\n");
    editFile.close();
    // Merge 1 changes the tasks of the active plan, and merge 0 reads the file as a new plan.
    const auto importRows = [&](const QString& path, int merge) {
        return CallMethod(app, AppMember::FileOpen, ignored,
                          {CVariant::FromText(path), CVariant::FromBool(false),
                           CVariant::FromI2(static_cast<qint16>(merge)), yes, text("Exchange"), CVariant(),
                           CVariant::FromBool(true), CVariant(), CVariant(), text("MSProject.txt"),
                           CVariant(), CVariant()});
    };
    ASSERT_TRUE(importRows(edits, 1).Ok());
    // Holding the plan keeps it alive and lets the test show later that the last import made a
    // different one.
    const std::shared_ptr<CPlan> plan = m_server->ActivePlan();
    EXPECT_EQ(plan->TaskByUniqueId(11)->ChildText(u"Name"), QStringLiteral("Beds, raised"));
    EXPECT_EQ(plan->TaskByUniqueId(11)->ChildText(u"Duration"), QStringLiteral("PT24H0M0S"));

    // A bad value says where it stands and changes nothing.
    ASSERT_TRUE(editFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Only the second line is wrong. The first is valid on its own, so Dig keeping its old name
    // shows that no part of a faulty file is applied.
    editFile.write("1\t10\tDig deep\t4d\t1\r\n2\t11\tBeds\tsoon\t2\r\n");
    editFile.close();
    // The message gives the file, the row and the column counted from 1: the duration is the
    // fourth column.
    EXPECT_EQ(importRows(edits, 1).Text(),
              QStringLiteral("edits.txt: Row 2, column 4 (\"soon\"): \"soon\" is not a duration."));
    EXPECT_EQ(plan->TaskByUniqueId(10)->ChildText(u"Name"), QStringLiteral("Dig"));

    // Read as a new plan: unique id = ID, outline kept.
    ASSERT_TRUE(importRows(all, 0).Ok());
    const std::shared_ptr<CPlan> imported = m_server->ActivePlan();
    ASSERT_NE(imported, plan);
    ASSERT_EQ(imported->VisibleTasks().size(), 3u);
    // all.txt was written before the edits, so the name is still "Beds". The task is found under
    // 2, its ID, although the file lists 11 as its unique id.
    EXPECT_EQ(imported->TaskByUniqueId(2)->ChildText(u"Name"), QStringLiteral("Beds"));
    EXPECT_EQ(imported->TaskByUniqueId(2)->ChildText(u"OutlineNumber"), QStringLiteral("1.1"));
    // A plan read from text is named after the file without its extension.
    EXPECT_EQ(Get(Get(app, AppMember::ActiveProject).Dispatch().get(), ProjectMember::Name),
              CVariant::FromText(QStringLiteral("all")));
}

// Moves a table from the plan to the store and back, then deletes it from the store. Each step
// names its source or target by file name.
TEST_F(CServer, OrganizerCopiesAndDeletesTables)
{
    IDispatchObject* app = m_server.get();
    CVariant ignored;
    const auto text = [](const char* t) { return CVariant::FromText(QString::fromUtf8(t)); };
    // Put straight into the plan so that the test does not depend on TableEdit.
    m_server->ActivePlan()->Tables()[QStringLiteral("Exchange")] = {23, 14};
    // A copy by value, which later changes to the store cannot reach.
    const SOrganizerStore before = m_server->GlobalStore();
    // The plan's table goes to the store, comes back under a new name, and
    // its removal leaves the store as it was.
    ASSERT_TRUE(CallMethod(app, AppMember::OrganizerCopy, ignored,
                           {CVariant::FromI4(1), text("Small.xml"), text("global.mpt"), text("Exchange"),
                            CVariant::FromBool(true)})
                    .Ok());
    SOrganizerStore store = m_server->GlobalStore();
    EXPECT_EQ(store.Tables().at(QStringLiteral("Exchange")), (std::vector<int>{23, 14}));
    // With the plan's tables emptied, the table "Copy" found below can only have come from the
    // store.
    m_server->ActivePlan()->Tables().clear();
    ASSERT_TRUE(CallMethod(app, AppMember::OrganizerTransfer, ignored,
                           {CVariant::FromI2(1), text("global.mpt"), text("Exchange"), text("Copy")})
                    .Ok());
    EXPECT_EQ(m_server->ActivePlan()->Tables().at(QStringLiteral("Copy")), (std::vector<int>{23, 14}));
    ASSERT_TRUE(
        CallMethod(app, AppMember::OrganizerDelete, ignored,
                   {CVariant::FromI4(1), text("global.mpt"), text("Exchange"), CVariant::FromBool(true)})
            .Ok());
    // Compares the whole store, so anything left over from the copy would show as well.
    EXPECT_EQ(m_server->GlobalStore(), before);
    // The table is already gone, so the same deletion now fails, naming both the item and the file
    // searched.
    EXPECT_EQ(CallMethod(app, AppMember::OrganizerDelete, ignored,
                         {CVariant::FromI4(1), text("global.mpt"), text("Exchange")})
                  .Text(),
              QStringLiteral("There is no item \"Exchange\" in \"global.mpt\"."));
}

// Opens and closes the setup plan and then the removal plan, and compares the organizer store
// before and after.
TEST_F(CServer, SetupThenRemovalLeavesTheStoreAsItWas)
{
    IDispatchObject* app = m_server.get();
    CVariant ignored;
    const auto text = [](const char* t) { return CVariant::FromText(QString::fromUtf8(t)); };
    const SOrganizerStore before = m_server->GlobalStore();
    const QString view = QStringLiteral("Quorvane Update View 12.0");
    // Applying the view must fail first; otherwise the later success would not prove that the
    // setup brought it in.
    EXPECT_EQ(CallMethod(app, AppMember::ViewApply, ignored, {CVariant::FromText(view), CVariant()}).Text(),
              QStringLiteral("There is no view \"Quorvane Update View 12.0\"."));

    // This path is accepted, whereas the failed-calls test expects an ordinary .mpp file to be
    // refused as binary.
    ASSERT_TRUE(CallMethod(app, AppMember::FileOpen, ignored,
                           {text("/opt/tessival/SetupVOK2007.mpp"), CVariant::FromBool(true)})
                    .Ok());
    ASSERT_TRUE(
        CallMethod(app, AppMember::FileClose, ignored, {CVariant::FromI4(0), CVariant::FromBool(false)})
            .Ok());
    // Taken after the setup plan is closed, so what it installed has to outlast that plan.
    SOrganizerStore installed = m_server->GlobalStore();
    EXPECT_EQ(installed.Views().count(view), 1u);
    EXPECT_EQ(installed.Tables().count(QStringLiteral("Quorvane Base Table2 12.0")), 1u);

    // The installed view applies to the plan, which then shows it.
    ASSERT_TRUE(CallMethod(app, AppMember::ViewApply, ignored, {CVariant::FromText(view), CVariant()}).Ok());
    // Closing the setup plan made Small.xml active again, so it is this project that the view was
    // applied to.
    EXPECT_EQ(Get(m_project.get(), ProjectMember::CurrentView), CVariant::FromText(view));

    ASSERT_TRUE(CallMethod(app, AppMember::FileOpen, ignored,
                           {text("/opt/tessival/RemoveVOK2007.mpp"), CVariant::FromBool(true)})
                    .Ok());
    ASSERT_TRUE(
        CallMethod(app, AppMember::FileClose, ignored, {CVariant::FromI4(0), CVariant::FromBool(false)})
            .Ok());
    // The removal must take out everything the setup added, not just the view and the table
    // checked above.
    EXPECT_EQ(m_server->GlobalStore(), before);
}

// Runs the same import twice, before and after the setup, to show that the setup supplies the
// import map.
TEST_F(CServer, TheSetUpsImportMapReadsTheScratchFileAsANewPlan)
{
    IDispatchObject* app = m_server.get();
    CVariant ignored;
    const auto text = [](const QString& t) { return CVariant::FromText(t); };
    // Asks for merge 0, a new plan, and gives the map's name where the table test gives a table
    // name.
    const auto importNew = [&]() {
        // File open with the long form: path, read-only, merge, (macros), map name.
        return CallMethod(app, AppMember::FileOpen, ignored,
                          {text(m_dir.filePath(QStringLiteral("Quorvane.txt"))), CVariant::FromBool(false),
                           CVariant::FromI4(0), CVariant(), text(QStringLiteral("Quorvane Import Table1"))});
    };
    QFile scratch(m_dir.filePath(QStringLiteral("Quorvane.txt")));
    ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
    // The first column is the row's ID and the second its outline level: Phase is on level 1, with
    // Work and Check below it on level 2.
    scratch.write("1\t1\tPhase\t0\r\n2\t2\tWork\t0\r\n3\t2\tCheck\t0\r\n");
    scratch.close();
    // The scratch file is complete and closed by now, so the refusal is due to the missing map
    // alone.
    EXPECT_EQ(importNew().Text(),
              QStringLiteral("There is no table or import map \"Quorvane Import Table1\"."));

    ASSERT_TRUE(CallMethod(app, AppMember::FileOpen, ignored,
                           {text(QStringLiteral("/opt/tessival/SetupVOK2007.mpp")), CVariant::FromBool(true)})
                    .Ok());
    ASSERT_TRUE(
        CallMethod(app, AppMember::FileClose, ignored, {CVariant::FromI4(0), CVariant::FromBool(false)})
            .Ok());
    ASSERT_TRUE(importNew().Ok());
    // Has to be taken after the import, which makes the new plan the active one.
    const CPlan& plan = *m_server->ActivePlan();
    ASSERT_EQ(plan.VisibleTasks().size(), 3u);
    // Phase becomes a summary task because the row after it is one level deeper.
    EXPECT_EQ(plan.TaskById(1)->ChildText(u"Summary"), QStringLiteral("1"));
    EXPECT_EQ(plan.TaskById(3)->ChildText(u"Name"), QStringLiteral("Check"));
    // Check is the second child of the first top-level row, which gives 1.2.
    EXPECT_EQ(plan.TaskById(3)->ChildText(u"OutlineNumber"), QStringLiteral("1.2"));
}

} // namespace

namespace {

// Uses a registry of its own, so nothing can be running before the test creates it.
TEST(MSProjectServerRegistry, InstalledAsVersion12AndRunningOnceCreated)
{
    CAutomationRegistry registry;
    RegisterMSProjectServer(registry);
    EXPECT_TRUE(registry.IsInstalled(QStringLiteral("MSProject.Application.12")));
    DispatchPtr running;
    // Registering only makes the server known. A running object is not found until one has been
    // created.
    EXPECT_FALSE(registry.GetActiveObject(QStringLiteral("MSProject.Application"), running).Ok());
    DispatchPtr app;
    ASSERT_TRUE(registry.CreateObject(QStringLiteral("MSProject.Application"), app).Ok());
    CVariant version;
    ASSERT_TRUE(GetProperty(app.get(), AppMember::Version, version).Ok());
    EXPECT_EQ(version, CVariant::FromText(QStringLiteral("12.0")));
    // Created by the name without a version and found by the one with it, so both names must lead
    // to the same running object.
    ASSERT_TRUE(registry.GetActiveObject(QStringLiteral("MSProject.Application.12"), running).Ok());
    EXPECT_EQ(running, app);
}

} // namespace

namespace {

// A plan without inserted projects still answers a collection, an empty one, so callers can count
// it without a special case.
TEST_F(CServer, PlansHoldNoInsertedProjects)
{
    const DispatchPtr subprojects = Get(m_project.get(), ProjectMember::InsertedProjects).Dispatch();
    EXPECT_EQ(Get(subprojects.get(), CollectionMember::Count), CVariant::FromI2(0));
}

} // namespace

// Covers application answers that need no particular plan content, and the options call with its
// long argument list.
TEST_F(CServer, ApplicationAnswersTimeTextsServerStateAndPlanOptions)
{
    EXPECT_EQ(Get(m_server.get(), AppMember::AmText), CVariant::FromText(QStringLiteral("AM")));
    EXPECT_EQ(Get(m_server.get(), AppMember::PmText), CVariant::FromText(QStringLiteral("PM")));
    // Not connected to a Project Server.
    const DispatchPtr state = Get(m_server.get(), AppMember::ServerState).Dispatch();
    const DispatchPtr connection = Get(state.get(), ServerStateMember::Connection).Dispatch();
    EXPECT_EQ(Get(connection.get(), ServerStateMember::Mode), CVariant::FromI2(0));
    EXPECT_EQ(Get(connection.get(), ServerStateMember::Online), CVariant::FromI2(0));

    // Arguments count by position, and the default variants stand for those left out. Only indexes
    // 11 and 12 are filled, and they come back as the pair (true, 2).
    std::vector<CVariant> args(18);
    args[11] = CVariant::FromBool(true);
    args[12] = CVariant::FromI4(2);
    CVariant ignored;
    ASSERT_TRUE(m_server->Invoke(AppMember::PlanOptions, InvokeKind::Method, args, ignored).Ok());
    EXPECT_EQ(m_server->PlanOptions(), std::make_pair(true, qint32(2)));
    // Cuts the list off before both filled positions, so the call has too few arguments to find
    // them.
    args.resize(5);
    EXPECT_EQ(m_server->Invoke(AppMember::PlanOptions, InvokeKind::Method, args, ignored).status,
              DispStatus::BadParamCount);
}

// Installs the setup's tables through one server and looks for them through another that shares
// only the store file.
TEST(MSProjectServerStore, TheOrganizersStoreOutlivesTheServerInItsFile)
{
    QTemporaryDir dir;
    // The temporary folder starts out empty, so the server has to create the config folder before
    // it can write the file.
    const QString path = dir.filePath(QStringLiteral("config/global.mpt"));
    CVariant ignored;
    {
        // Lives only inside the block. It is gone before the next server is made, so whatever that
        // one knows must come from the file.
        const std::shared_ptr<CMSProjectServer> server = CMSProjectServer::Create(path);
        ASSERT_TRUE(CallMethod(server.get(), AppMember::FileOpen, ignored,
                               {CVariant::FromText(QStringLiteral("/opt/tessival/SetupVOK2007.mpp")),
                                CVariant::FromBool(true)})
                        .Ok());
    }
    const std::shared_ptr<CMSProjectServer> again = CMSProjectServer::Create(path);
    SOrganizerStore store = again->GlobalStore();
    EXPECT_EQ(store.Tables().count(QStringLiteral("Quorvane Base Table2 12.0")), 1u);
    EXPECT_EQ(store.ImportMaps().count(QStringLiteral("Quorvane Import Table1")), 1u);
    // Checks a table's columns as well as its name, since a file with only the names would satisfy
    // the counts above.
    EXPECT_EQ(store.Tables()[QStringLiteral("Quorvane Base Table1 12.0")], std::vector<int>{FieldId::Id});

    // A store that does not read starts empty; the next change writes it anew.
    QFile bad(path);
    // Opening for writing empties the file, so just the broken piece of XML remains.
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<Organizer><Item");
    bad.close();
    // Equal to a store made from nothing: no part of the unreadable file is taken over, and
    // creating the server still works.
    EXPECT_EQ(CMSProjectServer::Create(path)->GlobalStore(), SOrganizerStore());
}
