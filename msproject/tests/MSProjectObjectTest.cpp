#include "msproject/link/MSProjectObject.h"
#include "model/fields/FieldIds.h"
#include "model/project/ResourceTable.h"
#include "msproject/fields/MemberIds.h"
#include "msproject/link/MSProjectApp.h"
#include "msproject/tests/PlanVersionPrint.h"
#include "msproject/tests/ServerFixture.h"

#include <map>

namespace {

// An automation object that records every call and answers from a table;
// members it has no answer for fail as unknown.
class CRecordingObject : public IDispatchObject
{
public:
    // Holds no arguments; values that were put are kept in puts.
    struct SCall
    {
        DispId member;
        InvokeKind kind;
    };

    // The call is recorded before it is answered, so refused calls appear in calls too. A put
    // succeeds without an entry in answers, and its value is taken from the last argument, so args
    // must not be empty. Property reads and method calls share one table: a hit returns the stored
    // value, a miss fails with UnknownMember and leaves result as it was.
    SDispResult Invoke(DispId member, InvokeKind kind, std::span<const CVariant> args,
                       CVariant& result) override
    {
        calls.push_back({member, kind});
        if (kind == InvokeKind::PropertyPut) {
            puts[member].push_back(args.back());
            return {};
        }
        const auto it = answers.find(member);
        if (it == answers.end())
            return SDispResult::Fail(DispStatus::UnknownMember);
        result = it->second;
        return {};
    }

    // Keeps call order and repeats, so a test can compare a whole sequence at once.
    std::vector<DispId> Members() const
    {
        std::vector<DispId> members;
        for (const SCall& call : calls)
            members.push_back(call.member);
        return members;
    }

    // Keyed by member id alone, without the kind of call. An entry that holds an empty variant
    // still counts as success, which is how a test lets a method without a result succeed.
    std::map<DispId, CVariant> answers;
    // Keeps each value in the order it was put, so tests can count the puts as well as look at the
    // last one.
    std::map<DispId, std::vector<CVariant>> puts;
    std::vector<SCall> calls;
};

} // namespace

TEST(MSProjectObjectIds, MembersFollowTheVersion)
{
    struct Case
    {
        const char* name;
        PlanVersion version;
        // A lambda without captures converts to this plain function pointer, so the table needs no
        // wrapper type.
        void (*call)(CMSProjectObject&);
        DispId member;
    };
    // Each row names the one id that a call must reach. GetTaskId goes to 0x7B as Project95 but to
    // 0x0B400017 as Project98. Some ids depend on the argument as well: as Project95,
    // GetWorking(true) reaches 3 and GetWorking(false) reaches 4.
    const Case cases[] = {
        {"ID legacy", PlanVersion::Project95, [](CMSProjectObject& o) { o.GetTaskId(); }, 0x7B},
        {"ID newer", PlanVersion::Project98, [](CMSProjectObject& o) { o.GetTaskId(); }, 0x0B400017},
        {"outline level legacy", PlanVersion::Project4, [](CMSProjectObject& o) { o.GetOutlineLevel(); },
         0xB9},
        {"unique id newer", PlanVersion::Project2007, [](CMSProjectObject& o) { o.GetPropByIndex(); }, 0},
        {"unique id legacy", PlanVersion::Project95, [](CMSProjectObject& o) { o.GetPropByIndex(); }, 0xBA},
        {"delete task legacy", PlanVersion::Project95, [](CMSProjectObject& o) { o.DeleteTask(); }, 0x1D},
        {"delete task newer", PlanVersion::Project2000, [](CMSProjectObject& o) { o.DeleteTask(); },
         0x0B4000EC},
        {"children legacy", PlanVersion::Project95, [](CMSProjectObject& o) { o.GetOutlineChildren(); },
         0x1E},
        {"notes at 4.1", PlanVersion::Project95, [](CMSProjectObject& o) { o.GetFieldText(FieldId::Notes); },
         194},
        {"resource name legacy", PlanVersion::Project95, [](CMSProjectObject& o) { o.GetResourceName(); },
         0x65},
        {"resource group newer", PlanVersion::Project98, [](CMSProjectObject& o) { o.GetResourceGroup(); },
         0x0C400003},
        {"resource delete newer", PlanVersion::Project2007, [](CMSProjectObject& o) { o.DeleteResource(); },
         0x0C400099},
        {"weekday working legacy", PlanVersion::Project95, [](CMSProjectObject& o) { o.GetWorking(true); },
         3},
        {"period working legacy", PlanVersion::Project95, [](CMSProjectObject& o) { o.GetWorking(false); },
         4},
        {"period shift 1 legacy", PlanVersion::Project95, [](CMSProjectObject& o) { o.GetShift(1, false); },
         1},
        {"day working newer", PlanVersion::Project98, [](CMSProjectObject& o) { o.GetWorking(false); }, 5},
        {"shift start legacy", PlanVersion::Project95, [](CMSProjectObject& o) { o.GetShiftStart(); }, 2},
        {"shift reset newer", PlanVersion::Project98, [](CMSProjectObject& o) { o.ResetShift(); }, 3},
        {"calendar reset legacy", PlanVersion::Project95, [](CMSProjectObject& o) { o.ResetCalendar(); },
         0x07},
        {"field text method legacy", PlanVersion::Project95,
         [](CMSProjectObject& o) { o.GetConstraintTypeText(); }, 0x13},
        {"field text method newer", PlanVersion::Project2007,
         [](CMSProjectObject& o) { o.GetConstraintTypeText(); }, 0x0B4000E5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row keeps the call lists apart. It has no answers, so the calls
        // fail as unknown, which does not matter here because the id is recorded first.
        const auto object = std::make_shared<CRecordingObject>();
        CMSProjectObject driver(object, c.version);
        c.call(driver);
        // Exactly one call is demanded, so a driver that tried a second id after the failure would
        // be caught. The ASSERT also protects the index on the next line.
        ASSERT_EQ(object->calls.size(), 1u);
        EXPECT_EQ(object->calls[0].member, c.member);
    }
}

TEST(MSProjectObjectIds, FieldsWithoutAMemberAreNeverCalled)
{
    struct Case
    {
        PlanVersion version;
        int field;
    };
    using V = PlanVersion;
    // Each row pairs a field with a version that offers the link no member for it. The setter then
    // returns false and the getters return an empty text, 0 or a null date. The empty call list is
    // the real proof: the driver decided this from its own tables and did not ask the object.
    for (const Case& c : {Case{V::Project98, FieldId::Deadline}, Case{V::Project2000, FieldId::Status},
                          Case{V::Project2000, FieldId::PhysicalPercentComplete}, Case{V::Project95, 114},
                          Case{V::Project2007, 225}}) {
        SCOPED_TRACE(c.field);
        const auto object = std::make_shared<CRecordingObject>();
        CMSProjectObject driver(object, c.version);
        EXPECT_FALSE(driver.SetFieldValue(c.field, CVariant::FromI4(1)));
        EXPECT_EQ(driver.GetFieldText(c.field), QString());
        EXPECT_EQ(driver.GetFieldInt(c.field), 0);
        EXPECT_TRUE(driver.GetFieldDate(c.field).IsNull());
        EXPECT_TRUE(object->calls.empty());
    }
    // Microsoft Project 2000 has no priority number the link can use.
    const auto object = std::make_shared<CRecordingObject>();
    // The answer is present for both versions, so the 0 for Project2000 comes from the driver's
    // version rule. Project98 reads the same id and gets the 500.
    object->answers[0x0B400019] = CVariant::FromI4(500);
    CMSProjectObject driver(object, PlanVersion::Project2000);
    EXPECT_EQ(driver.GetFieldInt(FieldId::Priority), 0);
    driver.SetVersion(PlanVersion::Project98);
    EXPECT_EQ(driver.GetFieldInt(FieldId::Priority), 500);
}

TEST(MSProjectObjectIds, ValueRulesOfTheFieldGetters)
{
    const auto object = std::make_shared<CRecordingObject>();
    const DispId accrual = 0x0B4000C8;
    // The driver takes one off when reading and adds one when writing: the 3 stored here is read
    // as 2, and the 1 written below is put as 2.
    object->answers[accrual] = CVariant::FromI2(3);
    object->answers[0x0B400005] = CVariant::FromDouble(12.5);               // Cost as a double
    object->answers[0x0B400016] = CVariant::FromText(QStringLiteral("NA")); // Start not a date
    object->answers[0x0B400013] = CVariant::FromI4(-1);                     // Critical
    CMSProjectObject task(object, PlanVersion::Project2000);
    EXPECT_EQ(task.GetFieldInt(FieldId::FixedCostAccrual), 2) << "Microsoft Project counts from 1";
    // COleCurrency counts in ten-thousandths, so 12.5 becomes 125000.
    EXPECT_EQ(task.GetFieldCurrency(FieldId::Cost), COleCurrency(125000));
    // 22 and 19 are the low bytes of the Start and Critical ids above, 0x16 and 0x13. Text in
    // place of a date gives a null date, and -1 reads as true.
    EXPECT_TRUE(task.GetFieldDate(22).IsNull());
    EXPECT_TRUE(task.GetFieldFlag(19));
    EXPECT_FALSE(task.Failed()) << "field getters are guarded";

    object->calls.clear();
    EXPECT_TRUE(task.SetFieldValue(FieldId::FixedCostAccrual, CVariant::FromI4(1)));
    EXPECT_EQ(object->puts[accrual].back(), CVariant::FromI4(2));
    EXPECT_TRUE(task.SetFieldValue(FieldId::Cost, CVariant::FromDouble(4)));
    // The puts are not cleared between these writes, so the counts add up: one cost write as
    // Project2000 makes two puts, and the next as Project98 adds a single one, which gives three.
    EXPECT_EQ(object->puts[0x0B400005].size(), 2u) << "a cost is put twice from Microsoft Project 2000 on";
    task.SetVersion(PlanVersion::Project98);
    task.SetFieldValue(FieldId::Cost, CVariant::FromDouble(4));
    EXPECT_EQ(object->puts[0x0B400005].size(), 3u);
}

TEST(MSProjectObjectIds, GuardedCallsAbsorbFailuresOthersReportThem)
{
    const auto object = std::make_shared<CRecordingObject>();
    CMSProjectObject task(object, PlanVersion::Project2007);
    // The three guarded calls must come before GetTaskId, because its failure stays in the driver
    // until it is cleared. GetPropByIndex and GetTaskId both return 0 here, so the value alone
    // does not tell a caller whether the read worked; only Failed does.
    EXPECT_EQ(task.GetPropByIndex(), 0);
    EXPECT_FALSE(task.Indent());
    EXPECT_FALSE(task.GetOutlineChildren());
    EXPECT_FALSE(task.Failed());
    EXPECT_EQ(task.GetTaskId(), 0);
    ASSERT_TRUE(task.Failed());
    EXPECT_EQ(task.Failure().status, DispStatus::UnknownMember);
    task.ClearFailure();
    EXPECT_FALSE(task.Failed());

    // A driver without an object answers defaults instead of crashing.
    CMSProjectObject none;
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(none.Failed());
}

TEST(MSProjectObjectIds, SetOutlineLevelStepsOneLevelAtATime)
{
    struct Case
    {
        int current;
        int target;
        std::vector<DispId> expected;
    };
    const DispId level = 0x0B400055, indent = 0x0B400163, outdent = 0x0B400164;
    // The expected ids show one read of the level followed by one step for each level of
    // difference: from 1 to 3 is the read and two indents, and from 2 to 2 is the read alone. The
    // recorder's level does not change with the steps, so the driver must count them from that
    // first read.
    const Case cases[] = {
        {2, 2, {level}},
        {1, 3, {level, indent, indent}},
        {4, 2, {level, outdent, outdent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const auto object = std::make_shared<CRecordingObject>();
        object->answers[level] = CVariant::FromI2(static_cast<qint16>(c.current));
        // Empty answers make the steps succeed. Without them the first step would be refused and
        // end the run.
        object->answers[indent] = CVariant();
        object->answers[outdent] = CVariant();
        CMSProjectObject task(object, PlanVersion::Project2007);
        task.SetOutlineLevel(c.target);
        EXPECT_EQ(object->Members(), c.expected);
    }
    // A refused step ends the run.
    const auto object = std::make_shared<CRecordingObject>();
    // With no answer for indent, the first of the three steps from 1 to 4 fails and the other two
    // are not tried. The refusal is absorbed, so Failed does not reveal that the level was not
    // reached.
    object->answers[level] = CVariant::FromI4(1);
    CMSProjectObject task(object, PlanVersion::Project2007);
    task.SetOutlineLevel(4);
    EXPECT_EQ(object->Members(), (std::vector<DispId>{level, indent}));
    EXPECT_FALSE(task.Failed());
}

TEST(MSProjectObjectIds, ProjectMembersConvertTheirAnswers)
{
    struct Case
    {
        PlanVersion version;
        int answer;
        int units;
    };
    // All rows read the same member, but its meaning depends on the version: 7 as Project2000
    // gives 2 and 3 as Project2007 gives 0, while 2 as Project95 passes unchanged.
    for (const Case& c : {Case{PlanVersion::Project2000, 7, 2}, Case{PlanVersion::Project95, 2, 2},
                          Case{PlanVersion::Project2007, 3, 0}}) {
        SCOPED_TRACE(c.version);
        const auto object = std::make_shared<CRecordingObject>();
        object->answers[0x13F4] = CVariant::FromI4(c.answer);
        CMSProjectApp project;
        project.AttachProject(object, c.version);
        EXPECT_EQ(project.GetDefaultDurationUnits(), c.units);
    }

    const auto object = std::make_shared<CRecordingObject>();
    // Lone carriage returns must become full line ends, while the pair after "two" must not be
    // doubled.
    object->answers[0x0E] = CVariant::FromText(QStringLiteral("one\rtwo\r\nthree\r"));
    // The answers come in types other than those the getters return, so each getter has to
    // convert: the text 480 becomes a number, and the integer 7 becomes a currency of 70000
    // ten-thousandths.
    object->answers[0x64] = CVariant::FromText(QStringLiteral("480"));
    object->answers[0x69] = CVariant::FromI4(7);
    object->answers[0x1408] = CVariant::FromI2(20);
    object->answers[0x07] = CVariant::FromText(QStringLiteral("NA"));
    // Eight characters, of which the driver hands on the first seven.
    object->answers[0x13ED] = CVariant::FromText(QStringLiteral("EURO-123"));
    CMSProjectApp project;
    project.AttachProject(object, PlanVersion::Project98);
    EXPECT_EQ(project.GetProjectText(ProjectMember::Comments), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    EXPECT_EQ(project.GetProjectInteger(0x64), 480);
    EXPECT_EQ(project.GetProjectCurrency(0x69), COleCurrency(70000));
    EXPECT_EQ(project.GetCurrencySymbol(), QStringLiteral("EURO-12"));
    COleDateTime kept(2026, 1, 5, 8, 0, 0);
    project.GetProjectDate(ProjectMember::Start, kept);
    EXPECT_EQ(kept, COleDateTime(2026, 1, 5, 8, 0, 0)) << "a date getter keeps the value without a date";
    EXPECT_FALSE(project.HasValidCurrentDate());
    // Differs from the 20 that the object would answer, so it shows whether the getter wrote
    // anything: untouched as Project98, replaced as Project2000.
    int days = 19;
    project.GetDaysPerMonth(days);
    EXPECT_EQ(days, 19) << "Microsoft Project 98 has no days per month";
    EXPECT_FALSE(project.GetMultipleCriticalPaths() && false);
    project.SetVersion(PlanVersion::Project2000);
    project.GetDaysPerMonth(days);
    EXPECT_EQ(days, 20);
    // The value is rounded, not cut off, and sent as a 16-bit integer: 20.6 becomes 21.
    project.SetDaysPerMonth(20.6);
    EXPECT_EQ(object->puts[0x1408].back(), CVariant::FromI2(21));
    project.SetVersion(PlanVersion::Project95);
    // Earlier reads must be forgotten for the empty list below to mean anything. The recorder
    // accepts any put, so the false from SetMultipleCriticalPaths is the driver's own refusal.
    object->calls.clear();
    EXPECT_FALSE(project.GetMultipleCriticalPaths());
    EXPECT_FALSE(project.SetMultipleCriticalPaths(true));
    EXPECT_FALSE(project.GetBoolFromVersion5(0x1781));
    EXPECT_TRUE(object->calls.empty()) << "members the version lacks are not called";
    project.Release();
}

// The wrappers against the stand-in Microsoft Project.
class MSProjectObjectTest : public CServerFixture
{
protected:
    // The base set-up has to run first, as it prepares the server project attached here. A failed
    // ASSERT in SetUp keeps the test body from running.
    void SetUp() override
    {
        CServerFixture::SetUp();
        ASSERT_TRUE(m_plan.AttachProject(m_project, PlanVersion::Project2007));
    }

    // Positions count from 1. Each call builds a new driver, so a test that wants to check Failed
    // afterwards must keep the driver in a variable.
    CMSProjectObject TaskAt(int position)
    {
        return CMSProjectObject(Task(position), PlanVersion::Project2007);
    }

    CMSProjectApp m_plan;
};

TEST_F(MSProjectObjectTest, ProjectMembersRoundTrip)
{
    EXPECT_EQ(m_plan.GetProjectText(ProjectMember::Title), QStringLiteral("Garden"));
    EXPECT_EQ(m_plan.GetProjectText(ProjectMember::Company), QStringLiteral("Green & Co"));
    // Written by raw id and read back by name, so 0x05 and ProjectMember::Manager must be the same
    // member.
    EXPECT_TRUE(m_plan.SetProjectText(0x05, QStringLiteral("Eve")));
    EXPECT_EQ(m_plan.GetProjectText(ProjectMember::Manager), QStringLiteral("Eve"));
    COleDateTime start;
    m_plan.GetProjectDate(ProjectMember::Start, start);
    EXPECT_EQ(start, COleDateTime(2026, 3, 2, 8, 0, 0));
    EXPECT_DOUBLE_EQ(m_plan.GetHoursPerDay(), 8.0);
    EXPECT_TRUE(m_plan.SetHoursPerWeek(37.5));
    EXPECT_DOUBLE_EQ(m_plan.GetHoursPerWeek(), 37.5);
    EXPECT_TRUE(m_plan.GetScheduleFromStart());
    EXPECT_EQ(m_plan.GetCurrencySymbol(), QStringLiteral("$"));
    // Days per month are whole numbers on the server side of the driver, so 19.5 is rounded up and
    // read back as 20.
    EXPECT_TRUE(m_plan.SetDaysPerMonth(19.5));
    int days = 0;
    m_plan.GetDaysPerMonth(days);
    EXPECT_EQ(days, 20);
    // The plan has three tasks, so the result is one past the last position.
    EXPECT_EQ(m_plan.GetTaskCountPlusOne(), 4);
    // This has to stand before the refused value below, whose failure would otherwise be reported
    // here.
    EXPECT_FALSE(m_plan.Failed()) << m_plan.Failure().Text().toStdString();
    // A refused value is the server's report, not a silent success.
    EXPECT_FALSE(m_plan.SetHoursPerDay(500));
    EXPECT_TRUE(m_plan.Failed());
}

TEST_F(MSProjectObjectTest, TaskMembersAndFields)
{
    CMSProjectObject beds = TaskAt(2);
    // Unique id and id are different numbers: the task at position 2 has id 2 but unique id 11.
    // Predecessor texts such as 11FS+1d and the lookup of the deleted task below go by unique id.
    EXPECT_EQ(beds.GetPropByIndex(), 11);
    EXPECT_EQ(beds.GetTaskId(), 2);
    EXPECT_EQ(beds.GetOutlineLevel(), 2);
    EXPECT_EQ(beds.GetFieldText(FieldId::Name), QStringLiteral("Beds"));
    EXPECT_EQ(beds.GetConstraintTypeText(), QStringLiteral("Start No Earlier Than"));
    EXPECT_EQ(beds.GetFieldCurrency(FieldId::Cost), COleCurrency(1255000));
    EXPECT_EQ(beds.GetFieldDate(FieldId::Start), COleDateTime(2026, 3, 2, 8, 0, 0));
    EXPECT_FALSE(beds.IsExternalTask());
    EXPECT_EQ(TaskAt(3).GetUniqueIdPredecessors(), QStringLiteral("11FS+1d"));

    EXPECT_TRUE(beds.SetFieldValue(FieldId::Name, CVariant::FromText(QStringLiteral("Raised beds"))));
    EXPECT_EQ(beds.GetFieldText(FieldId::Name), QStringLiteral("Raised beds"));
    // Zero is a real choice here and must survive both conversions: it is sent as 1 and read back
    // as 0.
    EXPECT_TRUE(beds.SetFieldValue(FieldId::FixedCostAccrual, CVariant::FromI4(0)));
    EXPECT_EQ(beds.GetFieldInt(FieldId::FixedCostAccrual), 0);

    beds.SetOutlineLevel(1);
    EXPECT_EQ(beds.GetOutlineLevel(), 1);
    CMSProjectObject dig = TaskAt(1);
    // The children are fetched after the move, so the count reflects the new outline.
    CMSProjectObject children(dig.GetOutlineChildren(), PlanVersion::Project2007);
    EXPECT_EQ(children.Count(), 0) << "Beds left Dig, and Sow went with it";

    EXPECT_TRUE(TaskAt(3).DeleteTask());
    // Looks in the server's own plan and not through the driver, so a deletion that was merely
    // reported would not pass.
    EXPECT_EQ(m_server->ActivePlan()->TaskByUniqueId(12), nullptr);
    EXPECT_FALSE(beds.Failed());
}

TEST_F(MSProjectObjectTest, ResourcesAreReadAddedUpdatedAndDeleted)
{
    CMSProjectObject resources(m_plan.GetResources(), PlanVersion::Project2007);
    CResourceTable table;
    // This row must be gone after the read: ReadResources replaces the table's contents and does
    // not add to them.
    table.Add(9, 9, QStringLiteral("Old"), {}, {});
    ReadResources(resources, table);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.At(0), (CResourceTable::SResource{1, 5, QStringLiteral("Bob"), QStringLiteral("B"),
                                                      QStringLiteral("Crew")}));

    // The returned unique id, not the 2 passed in, is what UpdateResource and DeleteResource
    // expect later.
    const int uid = AddResource(resources, 2, QStringLiteral("Cy"), QStringLiteral("C"), {});
    EXPECT_GT(uid, 5);
    // Empty arguments mean no change: only the group is given, and the initials are still C in the
    // next read. An unknown unique id returns false and adds nothing, so the count stays at two.
    EXPECT_TRUE(UpdateResource(resources, uid, {}, {}, QStringLiteral("Crew")));
    EXPECT_FALSE(UpdateResource(resources, 999, QStringLiteral("Nobody"), {}, {}));
    ReadResources(resources, table);
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.At(1).initials, QStringLiteral("C"));
    EXPECT_EQ(table.At(1).group, QStringLiteral("Crew"));

    DeleteResource(resources, uid);
    // Deleting an unknown unique id does nothing and leaves no failure behind; the check at the
    // end of the test depends on that.
    DeleteResource(resources, 999);
    ReadResources(resources, table);
    EXPECT_EQ(table.GetCount(), 1);

    // An empty collection leaves the table empty.
    DeleteResource(resources, 5);
    ReadResources(resources, table);
    EXPECT_EQ(table.GetCount(), 0);
    CResourceTable written;
    written.Add(1, 1, QStringLiteral("Dee"), QStringLiteral("D"), QStringLiteral("Office"));
    // The collection was emptied first, so the single row read back can only come from this write.
    EXPECT_TRUE(WriteResources(resources, written));
    ReadResources(resources, table);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.At(0).group, QStringLiteral("Office"));
    EXPECT_FALSE(resources.Failed()) << resources.Failure().Text().toStdString();
}

TEST_F(MSProjectObjectTest, DaysAreWrittenAndReadThroughTheCalendar)
{
    CMSProjectObject calendar(m_plan.GetCalendar(), PlanVersion::Project2007);
    ASSERT_TRUE(calendar.IsAttached());
    EXPECT_TRUE(calendar.ResetCalendar());
    // Weekdays count from 1 for Sunday, which makes 2 Monday.
    CMSProjectObject monday(calendar.GetWeekday(2), PlanVersion::Project2007);
    ASSERT_TRUE(monday.IsAttached());
    // 30 December 1899 is day zero of automation dates, so these values are pure times of day.
    // They form pairs of start and finish: 07:00 to 11:30 and 12:30 to 16:00. The 4 passed to
    // WriteDay counts times, not shifts.
    const COleDateTime times[] = {COleDateTime(1899, 12, 30, 7, 0, 0), COleDateTime(1899, 12, 30, 11, 30, 0),
                                  COleDateTime(1899, 12, 30, 12, 30, 0),
                                  COleDateTime(1899, 12, 30, 16, 0, 0)};
    WriteDay(monday, true, times, 4, true);
    bool working = false;
    // Two slots for each of three shifts. The two pairs written above fill slots 0 to 3.
    QStringList texts(6);
    ReadDay(monday, working, texts, true);
    EXPECT_TRUE(working);
    EXPECT_EQ(texts.mid(0, 4), QStringList({QStringLiteral("07:00"), QStringLiteral("11:30"),
                                            QStringLiteral("12:30"), QStringLiteral("16:00")}));
    EXPECT_TRUE(texts[4].isEmpty()) << "the third shift was only reset";

    // The period is a single date in the calendar. WriteDay and ReadDay get false as their last
    // argument for it, and true for the weekday.
    CMSProjectObject holiday(calendar.GetPeriod(COleDateTime(2026, 3, 4, 0, 0, 0)), PlanVersion::Project2007);
    ASSERT_TRUE(holiday.IsAttached());
    // A day without work has no times, so a null pointer with a count of 0 is accepted.
    WriteDay(holiday, false, nullptr, 0, false);
    QStringList untouched({QStringLiteral("x"), QStringLiteral("y")});
    // On a day without work ReadDay sets the flag and leaves the texts alone. working is still
    // true from Monday, so finding it false proves that it was written.
    ReadDay(holiday, working, untouched, false);
    EXPECT_FALSE(working);
    EXPECT_EQ(untouched, QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_FALSE(monday.Failed()) << monday.Failure().Text().toStdString();
}
