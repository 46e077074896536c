// Random charts written as MPX and read back: the same project, field by
// field, and a second export the same bytes as the first. Every field the
// export carries holds a value at full precision (costs with four decimals,
// dates from 1900 to 2100 to the minute, durations to the minute in every
// unit), with every constraint and task type, tasks with several resources
// of unequal work, links of every type, a calendar of its own and the
// project's own settings.
#include "model/exchange/AssignmentWork.h"
#include "model/exchange/MpxFields.h"
#include "model/exchange/MpxReader.h"
#include "model/exchange/MpxWriter.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/format/DelimitedText.h"
#include "model/format/PackedDuration.h"
#include "model/project/ProjectData.h"
#include "model/project/ProjectLocale.h"
#include "model/tests/LanguagesLocale.h"
#include "model/tests/ProjectTestSupport.h"
#include "model/tests/SeedRange.h"
#include "model/xml/ReadContext.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <set>

namespace {

// The sanitizers look for memory and undefined-behaviour faults, not wrong
// values: a third of the charts (still over a thousand random tasks with
// every field filled, from all three users) serves them; the optimised run
// tries every chart.
constexpr int kSeeds = kUnderSanitizers ? 34 : 100;

// One seeded engine stands behind every draw, so a seed names a whole chart. Each call moves the
// engine on: a draw added, removed or moved changes the values that follow it for the same seed.
// The standard leaves the distributions' algorithm to the library, so another standard library may
// build another chart from the same seed.
class CRandom
{
public:
    explicit CRandom(unsigned seed) : m_engine(seed) {}
    // Both ends are included, and low must not exceed high.
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    long long Long(long long low, long long high)
    {
        return std::uniform_int_distribution<long long>(low, high)(m_engine);
    }
    // Draws from 1 to 100, so 0 is never true and 100 always; at 30 the draws 1 to 30 count as
    // true.
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    // The array size is deduced, so a braced list works as well as a named table. The result then
    // refers to a temporary array that lives only to the end of the full expression, so the caller
    // must copy the value.
    template <class T, size_t N> const T& Pick(const T (&items)[N]) { return items[Int(0, N - 1)]; }

private:
    std::mt19937 m_engine;
};

// Texts that test the quoting: separators, quotes, blanks, line ends and
// letters beyond ASCII that the Windows code page holds.
QString RandomText(CRandom& random)
{
    // The pieces are joined without anything between them, so a quote, a separator or a line end
    // can fall at the start, in the middle or at the end of a text.
    static const char* const kPieces[] = {"Dig",        "pour", "a, b",         "x;y",
                                          "\"quoted\"", " ",    "Caf\u00e9",    "Gr\u00fc\u00dfe",
                                          "1.2",        "50%",  "two\r\nlines", "\u20ac"};
    QString text;
    const int count = random.Int(1, 3);
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf8(random.Pick(kPieces));
    // Only a text of nothing but blanks is replaced; any other keeps its outer blanks, which must
    // survive the file too. The result is therefore never empty.
    return text.trimmed().isEmpty() ? QStringLiteral("T") : text;
}

COleDateTime RandomDate(CRandom& random)
{
    // The day stops at 28, so every month of every year gives a valid date. Seconds are not set,
    // as the round trip is checked to the minute.
    const int year = random.Int(1900, 2100);
    const int month = random.Int(1, 12);
    const int day = random.Int(1, 28);
    return COleDateTime(year, month, day, random.Int(0, 23), random.Int(0, 59));
}

// A duration in any unit but percent, to the minute; estimated now and then.
int RandomDuration(CRandom& random, bool negative)
{
    static const int kUnits[] = {DurationUnit::Minutes,      DurationUnit::Hours,
                                 DurationUnit::Days,         DurationUnit::Weeks,
                                 DurationUnit::Months,       DurationUnit::ElapsedMinutes,
                                 DurationUnit::ElapsedHours, DurationUnit::ElapsedDays,
                                 DurationUnit::ElapsedWeeks, DurationUnit::ElapsedMonths};
    // The amount is in minutes whatever the unit. Half of the draws are whole hours (0 to 24000
    // minutes), the rest any minute up to 200000, which seldom comes out even in days, weeks or
    // months.
    int amount = random.Chance(50) ? random.Int(0, 400) * 60 : random.Int(0, 200000);
    if (negative && random.Chance(30))
        amount = -amount;
    return CPackedDuration(amount, random.Pick(kUnits), random.Chance(15)).Packed();
}

COleCurrency RandomCost(CRandom& random, bool negative)
{
    // The count is in ten-thousandths, so 12345 stands for 1.2345 and the limit for a thousand
    // million. That is beyond 32 bits, hence the long long draw.
    const long long count = random.Long(negative ? -10000000000000LL : 0, 10000000000000LL);
    return COleCurrency(count);
}

bool MayBeNegative(int field)
{
    // Slacks and variances are the values that get a negative sign; a field not named here is
    // filled from zero upwards. FillValue asks this for durations, work and costs, but not for
    // plain numbers, which take both signs anyway.
    switch (field) {
    case FieldId::FreeSlack:
    case FieldId::TotalSlack:
    case FieldId::StartVariance:
    case FieldId::FinishVariance:
    case FieldId::DurationVariance:
    case FieldId::WorkVariance:
    case FieldId::CostVariance:
    case FieldId::Sv:
    case FieldId::Cv:
        return true;
    default:
        return false;
    }
}

// The task fields the export carries whose values the tasks hold themselves
// (not the outline's, the links' or the assignments').
std::vector<int> ValueFields()
{
    // FillValue's loop and ExpectSameTasks both take their fields from here, so a field left out
    // is neither filled nor compared, and the test stays green without covering it.
    std::vector<int> fields;
    for (const STextField& column : MpxDefaultColumns(false)) {
        const int field = column.field;
        const int kind = GetFieldTable().GetFieldType(field);
        // Resources and links are set by Assign and AddLinks, which need the whole chart, and are
        // compared on their own.
        const bool derived = kind == FieldKind::Resource || kind == FieldKind::Links;
        // These follow from the key, the row and the outline level given to AddTask, or from the
        // chart's shape; a random value would contradict them.
        const bool structural = field == FieldId::Id || field == FieldId::UniqueId ||
                                field == FieldId::OutlineLevel || field == FieldId::Summary ||
                                field == FieldId::OutlineNumber || field == FieldId::Project ||
                                field == FieldId::Subproject;
        if (MpxFieldNumber(field) >= 0 && !derived && !structural && field != FieldId::Fixed)
            fields.push_back(field);
    }
    fields.push_back(FieldId::Type); // the export's "Fixed"
    return fields;
}

void FillValue(CTaskFieldValues& task, int field, CRandom& random)
{
    // The field's kind picks the setter, and ExpectSameTasks picks the getter by the same kinds. A
    // new kind needs a case in both, or its fields fall through to default unnoticed.
    switch (GetFieldTable().GetFieldType(field)) {
    case FieldKind::Text:
        task.SetText(field, RandomText(random));
        break;
    case FieldKind::Flag:
        task.SetFlag(field, random.Chance(50));
        break;
    case FieldKind::Date:
        // One date in five is not set, so that a task without a date has to come back as it was
        // too.
        if (random.Chance(80))
            task.SetDate(field, RandomDate(random));
        break;
    case FieldKind::Duration:
        task.SetDuration(field, static_cast<std::uint32_t>(RandomDuration(random, MayBeNegative(field))));
        break;
    case FieldKind::Work:
        task.SetWork(field, static_cast<std::uint32_t>(RandomDuration(random, MayBeNegative(field))));
        break;
    case FieldKind::Cost:
        task.SetCost(field, RandomCost(random, MayBeNegative(field)));
        break;
    case FieldKind::Integer:
        task.SetInt(field, random.Int(0, 1000));
        break;
    case FieldKind::Number:
        // Four decimals between -1000 and 1000: 12345 gives 1.2345. Dividing two exact whole
        // numbers yields the double nearest to that decimal, the same one a correct parse of the
        // written text gives, so the comparison can be exact.
        task.SetNumber(field, static_cast<double>(random.Int(-10000000, 10000000)) / 10000.0);
        break;
    case FieldKind::List:
        // The value is an index from 0 to the count less one. The count is asked by the field's
        // slot, not by its id.
        task.SetListValue(
            field, random.Int(0, GetFieldTable().GetEnumValueCount(GetFieldTable().GetFieldSlot(field)) - 1));
        break;
    case FieldKind::Percent:
        task.SetPercent(field, random.Int(0, 100));
        break;
    default:
        break;
    }
}

void AddResources(CProjectData& project, CRandom& random)
{
    const int count = random.Int(1, 5);
    // The set drops repeated draws and sorts the rest, so the ids run in order of the unique ids:
    // draws of 500, 7, 7 and 42 become 7, 42 and 500 with the ids 1, 2 and 3.
    std::set<int> uids;
    while (static_cast<int>(uids.size()) < count)
        uids.insert(random.Int(1, 999));
    int id = 1;
    for (const int uid : uids)
        project.Resources().Add(id++, uid, RandomText(random), RandomText(random).left(3),
                                random.Chance(50) ? RandomText(random) : QString());
}

// Up to three resources, each at its own units and with work of its own;
// the task's work is theirs together.
void Assign(CProjectData& project, CTaskFieldValues& task, CRandom& random)
{
    const CResourceTable& resources = project.Resources();
    // These are positions in the resource table, not unique ids. Shuffling them and keeping the
    // first few picks different resources, so none is assigned twice to one task.
    std::vector<int> indexes(static_cast<size_t>(resources.GetCount()));
    for (size_t k = 0; k < indexes.size(); ++k)
        indexes[k] = static_cast<int>(k);
    // The shuffle has an engine of its own, seeded by a single draw, so it takes one draw from the
    // chart's sequence however many resources there are.
    std::shuffle(indexes.begin(), indexes.end(), std::mt19937(static_cast<unsigned>(random.Int(0, 1 << 30))));
    indexes.resize(static_cast<size_t>(random.Int(0, std::min(3, resources.GetCount()))));
    QStringList entries;
    std::vector<std::pair<int, int>> works;
    int total = 0;
    for (const int index : indexes) {
        const int uid = resources.At(index).uid;
        // 100 stands in the list twice and comes up one time in three, so the short form without
        // units is tried often.
        const int percent = random.Pick({25, 50, 100, 100, 150, 300});
        // Full units are left out of the entry: resource 7 gives "7" at 100 percent and "7[50%]"
        // at 50. The text must match what the import builds, as the two are compared as strings.
        entries << (percent == 100 ? QString::number(uid) : QStringLiteral("%1[%2%]").arg(uid).arg(percent));
        const int minutes = random.Int(1, 500) * 60;
        total += minutes;
        works.emplace_back(uid, CPackedDuration(minutes, DurationUnit::Hours).Packed());
    }
    task.SetText(FieldId::TaskResourceInfo, entries.join(AssignmentSeparator()));
    task.SetAssignmentWork(FormatAssignmentWork(works));
    // Each resource brings at least an hour, so the total is zero only without resources; the task
    // then keeps the random work FillValue gave it. Otherwise the sum replaces it: 120 and 600
    // minutes make 720.
    if (total > 0)
        task.SetWork(FieldId::Work,
                     static_cast<std::uint32_t>(CPackedDuration(total, DurationUnit::Hours).Packed()));
}

void AddLinks(CProjectData& project, CRandom& random)
{
    // Row 1 has no earlier task to follow, so successors start at row 2. Predecessors come from
    // the rows above, which rules out a circle of links.
    for (int successor = 2; successor < project.GetTaskCount(); ++successor)
        for (int k = random.Int(0, 2); k > 0; --k) {
            const int predecessor = random.Int(1, successor - 1);
            const CTaskKey from = project.GetTaskUID(predecessor), to = project.GetTaskUID(successor);
            // A pair is linked only once; a repeated draw is dropped, so a task may end up with
            // fewer links than were drawn.
            if (project.HasLinkBetween(from, to))
                continue;
            // A percent lag holds the percentage itself as its amount, from -50 to 200, not
            // minutes. RandomDuration leaves that unit out, so it is made here.
            int lag = random.Chance(20)
                          ? CPackedDuration(random.Int(-50, 200), DurationUnit::Percent).Packed()
                          : RandomDuration(random, true);
            // A link without lag is written without one, whatever its unit.
            if (!CPackedDuration::FromPacked(lag).HasAmount())
                lag = CPackedDuration(0, DurationUnit::Days).Packed();
            project.AddLink(from, to, random.Int(0, 3), lag);
        }
}

void SetCalendar(CProjectData& project, CRandom& random)
{
    CCalendar& calendar = project.GetCalendar();
    for (int weekday = 0; weekday < 7; ++weekday) {
        WorkingHours hours;
        // Up to three shifts as pairs of start and end in minutes since midnight. A shift lasts
        // half an hour to four hours, and at least 15 minutes lie before the next, so shifts never
        // touch or overlap: 480 to 720 may be followed by 780. Three days in ten fail the first
        // chance and stay without hours.
        for (int start = random.Int(0, 8) * 60; hours.size() < 6 && start < 22 * 60 && random.Chance(70);) {
            const int end = start + random.Int(1, 8) * 30;
            if (end > 24 * 60)
                break;
            hours.push_back(start);
            hours.push_back(end);
            start = end + random.Int(1, 4) * 15;
        }
        calendar.SetDayOfWeekHours(weekday, hours);
    }
    for (int k = random.Int(0, 4); k > 0; --k) {
        const COleDateTime day(random.Int(1990, 2060), random.Int(1, 12), random.Int(1, 28), 0, 0);
        // The exception has either no hours at all or two shifts, 9:00 to 12:00 and 13:00 to
        // 16:00.
        calendar.SetExceptionRange(day, COleDateTime(),
                                   random.Chance(50) ? WorkingHours{} : WorkingHours{540, 720, 780, 960});
    }
}

void SetProjectValues(CProjectData& project, CRandom& random)
{
    // These values are drawn apart from the tasks and need not agree with them: the file has to
    // carry them as they stand. Only the two variances may be negative.
    CProjectSummary& summary = project.Summary();
    for (const int field :
         {FieldId::ProjectTitle, FieldId::ProjectCompany, FieldId::ProjectManager, FieldId::ProjectComments,
          FieldId::ProjectSubject, FieldId::ProjectAuthor, FieldId::ProjectKeywords})
        summary.SetText(field, RandomText(random));
    for (const int field :
         {FieldId::ProjectStart, FieldId::ProjectFinish, FieldId::ProjectBaselineStart,
          FieldId::ProjectBaselineFinish, FieldId::ProjectActualStart, FieldId::ProjectActualFinish})
        summary.SetDate(field, RandomDate(random));
    for (const int field : {FieldId::ProjectCost, FieldId::ProjectBaselineCost, FieldId::ProjectActualCost})
        summary.SetCost(field, RandomCost(random, false));
    // The project's work goes through SetDuration like its durations, unlike a task's work, which
    // has a setter of its own.
    for (const int field :
         {FieldId::ProjectWork, FieldId::ProjectBaselineWork, FieldId::ProjectActualWork,
          FieldId::ProjectDuration, FieldId::ProjectBaselineDuration, FieldId::ProjectActualDuration})
        summary.SetDuration(field, RandomDuration(random, false));
    for (const int field : {FieldId::ProjectStartVariance, FieldId::ProjectFinishVariance})
        summary.SetDuration(field, RandomDuration(random, true));
    for (const int field : {FieldId::ProjectPercentComplete, FieldId::ProjectPercentWorkComplete})
        summary.SetPercent(field, random.Int(0, 100));
}

void SetSettings(CProjectData& project, CRandom& random)
{
    // Halves from 4 to 10 hours, and a week of 4 to 6 such days: 7.5 hours may give 37.5. Halves
    // are exact in binary, so ExpectSameProject can compare the doubles without a tolerance.
    const double hoursPerDay = random.Int(8, 20) * 0.5;
    project.SetHoursPerDay(hoursPerDay);
    project.SetHoursPerWeek(hoursPerDay * random.Int(4, 6));
    // Draws any number between the two units, so every value from Minutes to Months must be a
    // valid unit.
    project.SetDefaultDurationUnit(random.Int(DurationUnit::Minutes, DurationUnit::Months));
    project.SetDefaultWorkUnit(random.Int(DurationUnit::Minutes, DurationUnit::Months));
    project.SetDefaultStartTime(CScheduleSettings::TimeOfDay(random.Int(0, 12), random.Int(0, 3) * 15));
    project.SetScheduleFromStart(random.Chance(70));
    // This is a copy; the changes reach the project only through SetCurrencyFormat below.
    CCurrencyFormat currency = project.GetCurrencyFormat();
    static const char* const kSymbols[] = {"$", "\u20ac", "\u00a3", "CHF"};
    currency.SetSymbol(QString::fromUtf8(random.Pick(kSymbols)));
    currency.SetPositiveOrder(random.Int(0, 3));
    // The digits may be as few as none, yet costs are still expected back with all four decimals.
    currency.SetDigits(random.Int(0, 4));
    project.SetCurrencyFormat(currency);
}

// A chart of up to 30 tasks in a random outline.
void BuildRandomChart(CProjectData& project, CRandom& random)
{
    // The order matters: Assign picks from the resource table, so the resources must be there
    // before the tasks, and links need both of their tasks.
    SetSettings(project, random);
    SetProjectValues(project, random);
    SetCalendar(project, random);
    AddResources(project, random);
    const std::vector<int> fields = ValueFields();
    std::set<std::uint32_t> keys;
    int level = 0;
    for (int id = 1, count = random.Int(1, 30); id <= count; ++id) {
        std::uint32_t key = 0;
        // Zero marks a key not yet drawn; the loop repeats until the key is new, as tasks and
        // links are told apart by it.
        while (key == 0 || keys.count(key) > 0)
            key = static_cast<std::uint32_t>(random.Int(1, 100000));
        keys.insert(key);
        // A task goes at most one level below the one before it, so no level is skipped: after
        // level 3 come 1 to 4. The first task is always at level 1.
        level = random.Int(1, level + 1);
        // The reference is used only within this turn, before the next AddTask.
        CTaskFieldValues& task = *project.GetTask(project.AddTask(id, CTaskKey(key), level));
        for (const int field : fields)
            FillValue(task, field, random);
    }
    // Summary tasks take their work from their tasks. A code that repeats
    // the outline number is none: the export writes the number for it.
    for (int i = 0; i < project.GetTaskCount(); ++i) {
        if (project.GetTask(i)->GetText(FieldId::Vok) == project.FormatOutlineNumber(i))
            project.GetTask(i)->SetText(FieldId::Vok, QString());
        // This waits for a second pass because a task becomes a summary through the rows below it,
        // which do not exist yet while tasks are being added.
        project.GetTask(i)->SetFlag(FieldId::Summary, project.IsSummaryTask(i));
        if (!project.IsSummaryTask(i))
            Assign(project, *project.GetTask(i), random);
    }
    AddLinks(project, random);
    // Comes last, after the work of the assignments is set, so that the original already holds its
    // final totals when it is exported and compared.
    project.RecalculateRollups();
}

QByteArray Export(CProjectData& project, int language)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Both exports of a chart pass the same version, options and language, so a difference in
    // bytes can only come from the project. A failed write is recorded but does not stop the test
    // here.
    EXPECT_TRUE(MpxWriteFile(project, buffer, {}, MpxFileVersion::Version4, language, false));
    return buffer.data();
}

void ExpectSameTasks(const CProjectData& back, const CProjectData& original)
{
    // A failed ASSERT leaves only this function, not the test; the test asks HasFailure
    // afterwards. The counts must agree before rows are read by index.
    ASSERT_EQ(back.GetTaskCount(), original.GetTaskCount());
    const std::vector<int> fields = ValueFields();
    // Row 0 is not compared here; the project's own values are checked in ExpectSameProject.
    for (int i = 1; i < original.GetTaskCount(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(back.GetTaskUID(i), original.GetTaskUID(i));
        EXPECT_EQ(back.GetTaskID(i), original.GetTaskID(i));
        EXPECT_EQ(back.GetOutlineLevel(i), original.GetOutlineLevel(i));
        const CTaskFieldValues& a = *back.GetTask(i);
        const CTaskFieldValues& b = *original.GetTask(i);
        for (const int field : fields) {
            SCOPED_TRACE(GetFieldTable().GetFieldName(field).toStdString());
            switch (GetFieldTable().GetFieldType(field)) {
            case FieldKind::Text:
                EXPECT_EQ(a.GetText(field), b.GetText(field));
                break;
            case FieldKind::Flag:
                EXPECT_EQ(a.GetFlag(field), b.GetFlag(field));
                break;
            case FieldKind::Date:
                EXPECT_EQ(a.GetDateRef(field), b.GetDateRef(field));
                break;
            case FieldKind::Duration:
                EXPECT_EQ(a.GetDuration(field), b.GetDuration(field));
                break;
            case FieldKind::Work:
                EXPECT_EQ(a.GetWork(field), b.GetWork(field));
                break;
            case FieldKind::Cost:
                EXPECT_EQ(a.GetCostRef(field), b.GetCostRef(field));
                break;
            case FieldKind::Integer:
                EXPECT_EQ(a.GetInt(field), b.GetInt(field));
                break;
            case FieldKind::Number:
                EXPECT_EQ(a.GetNumber(field), b.GetNumber(field));
                break;
            case FieldKind::List:
                EXPECT_EQ(a.GetListValue(field), b.GetListValue(field));
                break;
            case FieldKind::Percent:
                EXPECT_EQ(a.GetPercent(field), b.GetPercent(field));
                break;
            default:
                break;
            }
        }
        // ValueFields leaves the resources out, so they are compared here, with their work. Both
        // are texts, so the order of the assignments must survive as well.
        EXPECT_EQ(a.GetText(FieldId::TaskResourceInfo), b.GetText(FieldId::TaskResourceInfo));
        EXPECT_EQ(a.GetAssignmentWork(), b.GetAssignmentWork());
    }
}

void ExpectSameProject(const CProjectData& back, const CProjectData& original)
{
    ASSERT_EQ(back.GetLinkCount(), original.GetLinkCount());
    // Links are compared by position, so the import must also keep their order.
    for (int k = 0; k < original.GetLinkCount(); ++k) {
        CTaskLink a, b;
        back.GetLink(k, a);
        original.GetLink(k, b);
        SCOPED_TRACE("link " + std::to_string(b.predecessor.Value()) + " to " +
                     std::to_string(b.successor.Value()));
        EXPECT_EQ(a.predecessor, b.predecessor);
        EXPECT_EQ(a.successor, b.successor);
        EXPECT_EQ(a.type, b.type);
        // The lag is compared in parts rather than as a packed number, so a failure tells whether
        // the amount, the unit or the estimate went wrong.
        EXPECT_EQ(CPackedDuration::FromPacked(a.lag).Amount(), CPackedDuration::FromPacked(b.lag).Amount());
        EXPECT_EQ(CPackedDuration::FromPacked(a.lag).Unit(), CPackedDuration::FromPacked(b.lag).Unit());
        EXPECT_EQ(CPackedDuration::FromPacked(a.lag).IsEstimated(),
                  CPackedDuration::FromPacked(b.lag).IsEstimated());
    }
    EXPECT_EQ(back.Resources().Resources(), original.Resources().Resources());
    const CScheduleSettings& a = back.Settings();
    const CScheduleSettings& b = original.Settings();
    EXPECT_EQ(a.HoursPerDay(), b.HoursPerDay());
    EXPECT_EQ(a.HoursPerWeek(), b.HoursPerWeek());
    EXPECT_EQ(a.DefaultDurationUnit(), b.DefaultDurationUnit());
    EXPECT_EQ(a.DefaultWorkUnit(), b.DefaultWorkUnit());
    EXPECT_EQ(a.DefaultStartTime(), b.DefaultStartTime());
    EXPECT_EQ(a.ScheduleFromStart(), b.ScheduleFromStart());
    EXPECT_EQ(back.GetCurrencyFormat().GetSymbol(), original.GetCurrencyFormat().GetSymbol());
    EXPECT_EQ(back.GetCurrencyFormat().GetPositiveOrder(), original.GetCurrencyFormat().GetPositiveOrder());
    EXPECT_EQ(back.GetCurrencyFormat().GetDigits(), original.GetCurrencyFormat().GetDigits());
    for (int weekday = 0; weekday < 7; ++weekday)
        EXPECT_EQ(back.GetCalendar().GetDayOfWeekHours(weekday),
                  original.GetCalendar().GetDayOfWeekHours(weekday));
    // An ASSERT, as the loop below reads both calendars up to the original's count.
    ASSERT_EQ(back.GetCalendar().GetExceptionCount(), original.GetCalendar().GetExceptionCount());
    for (int k = 0; k < original.GetCalendar().GetExceptionCount(); ++k) {
        COleDateTime dayA, dayB;
        bool workingA = false, workingB = false;
        EXPECT_EQ(back.GetCalendar().GetException(k, dayA, workingA),
                  original.GetCalendar().GetException(k, dayB, workingB));
        EXPECT_EQ(dayA, dayB);
        EXPECT_EQ(workingA, workingB);
    }
    const CProjectSummary& x = back.Summary();
    const CProjectSummary& y = original.Summary();
    // Walks the ids in sequence and reads each field through all five getters without asking its
    // kind. Fields that SetProjectValues never fills are compared too, so a value the import makes
    // up shows as well.
    for (int field = FieldRange::FirstProject; field <= FieldId::ProjectComments; ++field) {
        SCOPED_TRACE(GetFieldTable().GetFieldName(field).toStdString());
        if (field == FieldId::ProjectName || field == FieldId::ProjectCalendar ||
            field == FieldId::ProjectCurrentDate)
            continue; // the file's name, the calendar's, today
        EXPECT_EQ(x.GetText(field), y.GetText(field));
        EXPECT_EQ(x.GetDate(field), y.GetDate(field));
        EXPECT_EQ(x.GetDuration(field), y.GetDuration(field));
        EXPECT_EQ(x.GetCost(field), y.GetCost(field));
        EXPECT_EQ(x.GetPercent(field), y.GetPercent(field));
    }
}

// The records of an export as they stand, byte for byte (read as Latin-1),
// but for the current date of the header record (30), which is the moment
// of writing.
QStringList RecordsOf(const QByteArray& bytes)
{
    // Latin-1 turns each byte into exactly one character, so comparing these strings compares
    // bytes, whatever code page the export used.
    const QString text = QString::fromLatin1(bytes);
    // The file opens with the letters MPX, and the character after them is the separator, which
    // can differ between users. The text must therefore have at least four characters.
    const QChar separator = text.at(3);
    // The split is given the quote character because task texts contain line ends of their own;
    // cutting at each line end would tear such records apart.
    QStringList records = SplitDelimitedRecords(text, QLatin1Char('"'));
    for (QString& record : records) {
        QStringList fields;
        SplitDelimitedLine(record, separator, QLatin1Char('"'), fields);
        // Index 8 is the ninth field, counting the record number at 0. Both exports pass through
        // here, so the rejoined record is quoted the same way on both sides.
        if (fields.front() == QLatin1String("30") && fields.size() > 8) {
            fields[8].clear();
            record = JoinDelimitedLine(fields, separator, QLatin1Char('"'));
        }
    }
    return records;
}

void ExpectSameRecords(const QByteArray& second, const QByteArray& first)
{
    const QStringList a = RecordsOf(second), b = RecordsOf(first);
    // Not an ASSERT: when the counts differ, the loop still goes on to show the first record that
    // does. If one export is merely longer, this line alone reports it.
    EXPECT_EQ(a.size(), b.size());
    for (qsizetype k = 0; k < std::min(a.size(), b.size()); ++k)
        if (a[k] != b[k]) {
            ADD_FAILURE() << "the second export differs in record " << k + 1 << ":\n"
                          << a[k].toStdString() << "\ninstead of\n"
                          << b[k].toStdString();
            // One missing record shifts all that follow, so only the first difference is reported.
            return;
        }
}

struct SExchangeUser
{
    const char* name;
    // A function rather than a locale, so that each chart starts with a freshly made one.
    CLanguagesLocaleInfo (*locale)();
    int language; // the words of the file; 0 the user's
};

class MpxRoundTripTest : public ProjectTest
{
protected:
    // The directory is removed together with the fixture, along with the chart file in it.
    QTemporaryDir m_dir;
};

// Each chart is built, exported, saved, imported into an empty project, compared and exported
// again. The field comparison finds values lost or altered on the way; the second export finds
// differences in what the writer makes of the project read back.
TEST_F(MpxRoundTripTest, RandomChartsReadBackFieldByFieldAndWriteTheSameBytesAgain)
{
    const SExchangeUser users[] = {
        {"English user", EnglishUser, 0},
        {"German user", GermanUser, 0},
        {"German user, English words", GermanUser, Lang::English},
    };
    // One path serves all the charts; Truncate empties the file before each is written.
    const QString path = m_dir.filePath(QStringLiteral("chart.mpx"));
    for (const SExchangeUser& user : users)
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE(std::string(user.name) + ", seed " + std::to_string(seed));
            CLanguagesLocaleInfo locale = user.locale();
            // The user's locale has to cover building, both exports and the import alike. It is
            // declared before the scope, so it is destroyed after it and outlives its use.
            const CScopedLocaleInfo scope(locale);
            // Every user starts from the same seeds.
            CRandom random(seed);
            CProjectData original;
            BuildRandomChart(original, random);
            const QByteArray first = Export(original, user.language);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(first);
            // Closing flushes the bytes to disk before the import opens the file by its path.
            file.close();
            CProjectData back;
            CReadContext report;
            ASSERT_TRUE(ImportMpxFile(back, path, report)) << report.Text().toStdString();
            // A successful import is not enough: any message about a file this program has just
            // written counts as a failure.
            EXPECT_TRUE(report.Messages().empty()) << report.Text().toStdString();
            ExpectSameTasks(back, original);
            ExpectSameProject(back, original);
            ExpectSameRecords(Export(back, user.language), first);
            if (HasFailure())
                return; // one seed's report is enough to read
        }
}

} // namespace
