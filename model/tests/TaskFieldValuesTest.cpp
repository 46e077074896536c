#include "model/project/TaskFieldValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

// Fields by name, for readability.
constexpr int Work = 0, RegularWork = 121, Cost = 5, Cost10 = 146, Name = 14, Vok = 16, Status = 228,
              ConstraintType = 17, CostRateTable = 222, Priority = 25, Critical = 19, Marked = 71, Flag1 = 72,
              Flag3 = 74, Flag10 = 81, Flag12 = 175, Flag20 = 183, Delay = 20, Duration = 29,
              AssignmentDelay = 220, Id = 23, OutlineLevel = 85, UniqueId = 86, Objects = 97,
              PercentComplete = 32, CvPercent = 231, Number1 = 87, Number20 = 198, ConstraintDate = 18,
              Start = 35, Deadline = 227, Notes = 15, Predecessors = 47, ResourceNames = 49,
              PageConnector = 232, ChartList = 237, ProjectName = 240, Calendar = 243, ProjectStart = 245,
              ProjectPercent = 254, ProjectWork = 256, ProjectDuration = 259, ProjectCost = 264,
              ResourceInfo = 269;

TEST(TaskFieldValues, NewRecordHoldsInitialValues)
{
    const CTaskFieldValues task;
    EXPECT_EQ(task.GetDuration(Duration), 2u);
    EXPECT_EQ(task.GetWork(Work), 1u);
    COleDateTime start(2024, 1, 1);
    task.GetDate(Start, start);
    EXPECT_TRUE(start.IsNull());
    EXPECT_EQ(task.GetInt(Id), -1);
    EXPECT_EQ(task.GetInt(UniqueId), -1);
    EXPECT_EQ(task.GetInt(OutlineLevel), -1);
    EXPECT_EQ(task.GetInt(Objects), 0);
    EXPECT_EQ(task.GetSpareNumber(), -1);
    EXPECT_EQ(task.GetSourcePosition(), -1);
    EXPECT_TRUE(task.GetText(Name).isEmpty());
    EXPECT_EQ(task.GetCostRef(Cost), COleCurrency());
    EXPECT_EQ(task.GetNumber(Number1), 0.0);
    EXPECT_EQ(task.GetPercent(PercentComplete), 0);
    EXPECT_FALSE(task.GetFlag(Critical));
    EXPECT_EQ(task.GetListValue(Priority), 0);
    EXPECT_EQ(task.GetFirstSetFlag(), 0);

    const CTaskFieldValues keyed(7, 0x00400009u, 2);
    EXPECT_EQ(keyed.GetInt(Id), 7);
    EXPECT_EQ(keyed.GetInt(UniqueId), 0x00400009);
    EXPECT_EQ(keyed.GetInt(OutlineLevel), 2);
    EXPECT_EQ(keyed.GetDuration(Duration), 2u);
}

// Every kind is stored by field id, at its first and last slot, without
// touching the fields beside it.
TEST(TaskFieldValues, EachKindStoredByFieldId)
{
    CTaskFieldValues task;
    task.SetText(Name, QStringLiteral("Design"));
    task.SetText(Status, QStringLiteral("Late"));
    task.SetPercent(PercentComplete, 40);
    task.SetPercent(CvPercent, -12);
    task.SetFlag(Critical, true);
    task.SetFlag(Flag20, true);
    task.SetDuration(Duration, 5 * 480 << 5 | 2);
    task.SetDuration(AssignmentDelay, 60 << 5 | 1 << 4);
    task.SetWork(Work, 40 * 60 << 5 | 1);
    task.SetWork(RegularWork, 8 * 60 << 5 | 1);
    task.SetCost(Cost, COleCurrency(1500, 2500));
    task.SetCost(Cost10, COleCurrency(-7, 0));
    task.SetDate(Start, COleDateTime(2024, 3, 4, 8, 0, 0));
    task.SetDate(Deadline, COleDateTime(2024, 4, 30));
    task.SetDate(ConstraintDate, COleDateTime(2024, 3, 1));
    task.SetNumber(Number1, 2.5);
    task.SetNumber(Number20, -1e300);
    task.SetListValue(ConstraintType, 7);
    task.SetListValue(CostRateTable, 4);
    task.SetInt(Id, 12);
    task.SetInt(UniqueId, -2);
    task.SetInt(OutlineLevel, 3);
    task.SetInt(Objects, 1);
    task.SetSourcePosition(1024);
    task.SetSpareNumber(4);

    EXPECT_EQ(task.GetText(Name), QStringLiteral("Design"));
    EXPECT_EQ(task.GetText(Status), QStringLiteral("Late"));
    EXPECT_TRUE(task.GetText(Vok).isEmpty());
    EXPECT_EQ(task.GetPercent(PercentComplete), 40);
    EXPECT_EQ(task.GetPercent(CvPercent), -12);
    EXPECT_TRUE(task.GetFlag(Critical));
    EXPECT_TRUE(task.GetFlag(Flag20));
    EXPECT_FALSE(task.GetFlag(Marked));
    EXPECT_EQ(task.GetDuration(Duration), 5u * 480 << 5 | 2);
    EXPECT_EQ(task.GetDuration(AssignmentDelay), 60u << 5 | 1 << 4);
    EXPECT_EQ(task.GetDuration(Delay), 2u);
    EXPECT_EQ(task.GetWork(Work), 40u * 60 << 5 | 1);
    EXPECT_EQ(task.GetWork(RegularWork), 8u * 60 << 5 | 1);
    EXPECT_EQ(task.GetCostRef(Cost), COleCurrency(1500, 2500));
    COleCurrency cost;
    task.GetCost(Cost10, cost);
    EXPECT_EQ(cost, COleCurrency(-7, 0));
    EXPECT_EQ(task.GetDateRef(Start), COleDateTime(2024, 3, 4, 8, 0, 0));
    EXPECT_EQ(task.GetDateRef(Deadline), COleDateTime(2024, 4, 30));
    EXPECT_EQ(task.GetDateRef(ConstraintDate), COleDateTime(2024, 3, 1));
    EXPECT_EQ(task.GetNumber(Number1), 2.5);
    EXPECT_EQ(task.GetNumber(Number20), -1e300);
    EXPECT_EQ(task.GetListValue(ConstraintType), 7);
    EXPECT_EQ(task.GetListValue(CostRateTable), 4);
    EXPECT_EQ(task.GetListValue(Priority), 0);
    EXPECT_EQ(task.GetInt(Id), 12);
    EXPECT_EQ(task.GetInt(UniqueId), -2);
    EXPECT_EQ(task.GetInt(OutlineLevel), 3);
    EXPECT_EQ(task.GetInt(Objects), 1);
    EXPECT_EQ(task.GetSourcePosition(), 1024);
    EXPECT_EQ(task.GetSpareNumber(), 4);
}

TEST(TaskFieldValues, ValuesChangeAndReturnToTheirInitialState)
{
    CTaskFieldValues task;
    task.SetDate(Start, COleDateTime(2024, 3, 4));
    task.SetDate(Start, COleDateTime(2025, 1, 2));
    EXPECT_EQ(task.GetDateRef(Start), COleDateTime(2025, 1, 2));
    task.SetDate(Start, COleDateTime());
    EXPECT_TRUE(task.GetDateRef(Start).IsNull());
    task.SetDate(Start, COleDateTime::Invalid());
    EXPECT_EQ(task.GetDateRef(Start).GetStatus(), COleDateTime::invalid);

    COleCurrency invalid(5);
    invalid.SetStatus(COleCurrency::invalid);
    task.SetCost(Cost, invalid);
    EXPECT_EQ(task.GetCostRef(Cost).GetStatus(), COleCurrency::invalid);
    task.SetCost(Cost, COleCurrency());
    EXPECT_EQ(task.GetCostRef(Cost), COleCurrency());

    task.SetNumber(Number1, -0.0);
    EXPECT_TRUE(std::signbit(task.GetNumber(Number1)));
    task.SetNumber(Number1, 0.0);
    EXPECT_FALSE(std::signbit(task.GetNumber(Number1)));

    task.SetText(Name, QStringLiteral("A"));
    task.SetText(Name, QString());
    EXPECT_TRUE(task.GetText(Name).isEmpty());
    task.SetFlag(Flag3, true);
    task.SetFlag(Flag3, false);
    EXPECT_FALSE(task.GetFlag(Flag3));
}

// A field of another kind, a project or pseudo-field, or an unknown id
// changes nothing and reads as the kind's initial value.
TEST(TaskFieldValues, CallsWithTheWrongFieldChangeNothing)
{
    CTaskFieldValues task;
    task.SetText(Name, QStringLiteral("Build"));
    const COleDateTime date(2024, 5, 6);

    for (int field : {ProjectName, Duration, Notes, Predecessors, ResourceNames, 267, 268, -1, 270, 511})
        task.SetText(field, QStringLiteral("wrong"));
    for (int field : {Work, ProjectDuration, Name, -1, 1000})
        task.SetDuration(field, 99);
    for (int field : {Duration, ProjectWork, 600})
        task.SetWork(field, 99);
    for (int field : {ProjectStart, 244, Duration, Name, -1, 300})
        task.SetDate(field, date);
    for (int field : {ProjectCost, Work, 512})
        task.SetCost(field, COleCurrency(1, 0));
    for (int field : {ProjectPercent, Duration, -7})
        task.SetPercent(field, 50);
    for (int field : {ChartList, Calendar, 238, Name, 400})
        task.SetListValue(field, 3);
    for (int field : {Name, ProjectStart, 511})
        task.SetFlag(field, true);
    for (int field : {Name, -1, 232})
        task.SetNumber(field, 4.0);
    for (int field : {Priority, PageConnector, Name, -1})
        task.SetInt(field, 8);
    task.SetListValue(Priority, 256);
    task.SetListValue(Priority, -1);

    EXPECT_EQ(task.GetText(Name), QStringLiteral("Build"));
    for (int field : {ProjectName, Duration, -1, 511})
        EXPECT_TRUE(task.GetText(field).isEmpty()) << field;
    EXPECT_EQ(task.GetDuration(Duration), 2u);
    EXPECT_EQ(task.GetDuration(Work), 2u);
    EXPECT_EQ(task.GetWork(Work), 1u);
    EXPECT_EQ(task.GetWork(Duration), 1u);
    for (int field : {Start, ConstraintDate, ProjectStart, Duration, -1})
        EXPECT_TRUE(task.GetDateRef(field).IsNull()) << field;
    EXPECT_EQ(task.GetCostRef(Cost), COleCurrency());
    EXPECT_EQ(task.GetCostRef(ProjectCost), COleCurrency());
    EXPECT_EQ(task.GetPercent(PercentComplete), 0);
    EXPECT_EQ(task.GetListValue(ConstraintType), 0);
    EXPECT_EQ(task.GetListValue(Priority), 0);
    EXPECT_EQ(task.GetListValue(ChartList), 0);
    EXPECT_FALSE(task.GetFlag(Critical));
    EXPECT_EQ(task.GetNumber(Number1), 0.0);
    EXPECT_EQ(task.GetInt(Priority), 0);
    EXPECT_EQ(task.GetInt(Id), -1);
    EXPECT_EQ(task.GetInt(UniqueId), -1);
    EXPECT_EQ(task.GetFirstSetFlag(), 0);
}

TEST(TaskFieldValues, FirstSetFlag)
{
    const struct
    {
        std::initializer_list<int> flags;
        int first;
    } cases[] = {
        {{Flag3, Flag12}, 3},    {{Flag12}, 12}, {{Flag10, Flag20}, 10}, {{Flag20}, 20}, {{Flag1}, 1},
        {{Marked, Critical}, 0}, {{}, 0},
    };
    for (const auto& c : cases) {
        CTaskFieldValues task;
        for (int flag : c.flags)
            task.SetFlag(flag, true);
        EXPECT_EQ(task.GetFirstSetFlag(), c.first);
    }
}

TEST(TaskFieldValues, ResourceAssignmentsAreField269)
{
    CTaskFieldValues task;
    task.SetText(ResourceInfo, QStringLiteral("Ann[50%],Bob"));
    EXPECT_EQ(task.GetText(ResourceInfo), QStringLiteral("Ann[50%],Bob"));
    EXPECT_TRUE(task.GetText(Name).isEmpty());
    EXPECT_TRUE(task.GetText(ProjectName).isEmpty());
}

TEST(TaskFieldValues, CopiesLeaveTheLinkTextsBehind)
{
    CTaskFieldValues source(3, 30, 1);
    source.SetText(Name, QStringLiteral("Test"));
    source.SetText(ResourceInfo, QStringLiteral("Ann"));
    source.SetDate(Start, COleDateTime(2024, 1, 2));
    source.SetPredecessorText(QStringLiteral("12FS+1d"));
    source.SetSuccessorText(QStringLiteral("14"));

    CTaskFieldValues copy(source);
    EXPECT_EQ(copy.GetText(Name), QStringLiteral("Test"));
    EXPECT_EQ(copy.GetText(ResourceInfo), QStringLiteral("Ann"));
    EXPECT_EQ(copy.GetDateRef(Start), COleDateTime(2024, 1, 2));
    EXPECT_EQ(copy.GetInt(Id), 3);
    EXPECT_TRUE(copy.GetPredecessorText().isEmpty());
    EXPECT_TRUE(copy.GetSuccessorText().isEmpty());

    CTaskFieldValues assigned;
    assigned.SetPredecessorText(QStringLiteral("own"));
    assigned = source;
    EXPECT_EQ(assigned.GetText(Name), QStringLiteral("Test"));
    EXPECT_EQ(assigned.GetPredecessorText(), QStringLiteral("own"));

    // The copy is independent of its source.
    copy.SetDate(Start, COleDateTime(2030, 1, 1));
    copy.SetText(Name, QStringLiteral("Changed"));
    EXPECT_EQ(source.GetDateRef(Start), COleDateTime(2024, 1, 2));
    EXPECT_EQ(source.GetText(Name), QStringLiteral("Test"));

    source.CopyFrom(source);
    EXPECT_EQ(source.GetPredecessorText(), QStringLiteral("12FS+1d"));
    EXPECT_EQ(source.GetText(Name), QStringLiteral("Test"));

    source.Reset();
    EXPECT_TRUE(source.GetText(Name).isEmpty());
    EXPECT_TRUE(source.GetPredecessorText().isEmpty());
    EXPECT_TRUE(source.GetDateRef(Start).IsNull());
    EXPECT_EQ(source.GetInt(Id), -1);
}

TEST(TaskFieldValues, SplitText)
{
    CTaskFieldValues task;
    task.SetText(Vok, QStringLiteral("1.2.10"));
    QStringList words{QStringLiteral("replaced")};
    task.SplitText(Vok, words);
    EXPECT_EQ(words, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10")}));
}

} // namespace
