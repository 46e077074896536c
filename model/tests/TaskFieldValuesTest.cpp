/*
 * Writes values into task records and checks what comes back, for each kind of value a record
 * stores. Values go in through a setter that takes a field id, through batch calls such as
 * SetDates and SetTexts, or through update calls that take a slot found beforehand with
 * ValueSlotOf. The batch and slot paths are checked against a second record written one field at a
 * time, which serves as the reference. A value equal to its kind's initial one takes up no slot,
 * so the tests compare HeldSlots and HoldsValue as well as the values read. No test depends on
 * another, since each builds its own records.
 */
#include "model/project/TaskFieldValues.h"
#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

namespace {

// The initial values are not all zero: packed durations start at 2, packed work at 1 and the
// integer ids at -1. Code that tests for an unset field has to compare with the initial value of
// its kind.
TEST(TaskFieldValues, NewRecordHoldsInitialValues)
{
    const CTaskFieldValues task;
    EXPECT_EQ(task.GetDuration(FieldId::Duration), 2u);
    EXPECT_EQ(task.GetWork(FieldId::Work), 1u);
    // The date starts out as a real day, so the null check below passes only if GetDate overwrites
    // its output argument for an unset field.
    COleDateTime start(2024, 1, 1);
    task.GetDate(FieldId::Start, start);
    EXPECT_TRUE(start.IsNull());
    EXPECT_EQ(task.GetInt(FieldId::Id), -1);
    EXPECT_EQ(task.GetInt(FieldId::UniqueId), -1);
    EXPECT_EQ(task.GetInt(FieldId::OutlineLevel), -1);
    EXPECT_EQ(task.GetInt(FieldId::Objects), 0);
    EXPECT_EQ(task.GetSpareNumber(), -1);
    EXPECT_EQ(task.GetSourcePosition(), -1);
    EXPECT_TRUE(task.GetText(FieldId::Name).isEmpty());
    EXPECT_EQ(task.GetCostRef(FieldId::Cost), COleCurrency());
    EXPECT_EQ(task.GetNumber(FieldId::Number1), 0.0);
    EXPECT_EQ(task.GetPercent(FieldId::PercentComplete), 0);
    EXPECT_FALSE(task.GetFlag(FieldId::Critical));
    EXPECT_EQ(task.GetListValue(FieldId::Priority), 0);
    EXPECT_EQ(task.GetFirstSetFlag(), 0);

    // The three arguments land in Id, UniqueId and OutlineLevel in that order, while the other
    // values keep their initial state. The key 0x00400009 is 1 << 22 plus 9, so it also shows that
    // bits far above a small row number survive the unsigned to int round trip.
    const CTaskFieldValues keyed(7, 0x00400009u, 2);
    EXPECT_EQ(keyed.GetInt(FieldId::Id), 7);
    EXPECT_EQ(keyed.GetInt(FieldId::UniqueId), 0x00400009);
    EXPECT_EQ(keyed.GetInt(FieldId::OutlineLevel), 2);
    EXPECT_EQ(keyed.GetDuration(FieldId::Duration), 2u);
}

// Every kind is stored by field id, at its first and last slot, without
// touching the fields beside it.
TEST(TaskFieldValues, EachKindStoredByFieldId)
{
    // One record receives values of all these kinds before anything is read back. A setter that
    // wrote into the storage of another field or kind would therefore spoil a later expectation.
    CTaskFieldValues task;
    task.SetText(FieldId::Name, QStringLiteral("Design"));
    task.SetText(FieldId::Status, QStringLiteral("Late"));
    task.SetPercent(FieldId::PercentComplete, 40);
    // A negative percent has to come back with its sign, so percents cannot be kept as unsigned
    // numbers.
    task.SetPercent(FieldId::CvPercent, -12);
    task.SetFlag(FieldId::Critical, true);
    task.SetFlag(FieldId::Flag20, true);
    // The shift binds tighter than the bitwise or, so the amount lands above the five low bits and
    // the small number within them. Here 5 * 480 is 2400, shifted by five bits 76800, and with 2
    // it becomes 76802.
    task.SetDuration(FieldId::Duration, 5 * 480 << 5 | 2);
    // Both shifts are done before the or: 60 << 5 is 1920 and 1 << 4 is 16, giving 1936. The fifth
    // low bit must be kept just like the smaller ones.
    task.SetDuration(FieldId::AssignmentDelay, 60 << 5 | 1 << 4);
    task.SetWork(FieldId::Work, 40 * 60 << 5 | 1);
    task.SetWork(FieldId::RegularWork, 8 * 60 << 5 | 1);
    task.SetCost(FieldId::Cost, COleCurrency(1500, 2500));
    task.SetCost(FieldId::Cost10, COleCurrency(-7, 0));
    task.SetDate(FieldId::Start, COleDateTime(2024, 3, 4, 8, 0, 0));
    task.SetDate(FieldId::Deadline, COleDateTime(2024, 4, 30));
    task.SetDate(FieldId::ConstraintDate, COleDateTime(2024, 3, 1));
    task.SetNumber(FieldId::Number1, 2.5);
    // The magnitude is far outside the range of a float or an integer, so this number survives
    // only if the full double is stored.
    task.SetNumber(FieldId::Number20, -1e300);
    task.SetListValue(FieldId::ConstraintType, 7);
    task.SetListValue(FieldId::CostRateTable, 4);
    task.SetInt(FieldId::Id, 12);
    // A negative id other than the initial -1 is an ordinary value and must not be mistaken for an
    // unset one.
    task.SetInt(FieldId::UniqueId, -2);
    task.SetInt(FieldId::OutlineLevel, 3);
    task.SetInt(FieldId::Objects, 1);
    // The source position and the spare number have accessors of their own and take no field id.
    task.SetSourcePosition(1024);
    task.SetSpareNumber(4);

    EXPECT_EQ(task.GetText(FieldId::Name), QStringLiteral("Design"));
    EXPECT_EQ(task.GetText(FieldId::Status), QStringLiteral("Late"));
    // Vok was never written. Like Marked, Delay and Priority further down, it must still read as
    // initial although other fields of its kind now hold values.
    EXPECT_TRUE(task.GetText(FieldId::Vok).isEmpty());
    EXPECT_EQ(task.GetPercent(FieldId::PercentComplete), 40);
    EXPECT_EQ(task.GetPercent(FieldId::CvPercent), -12);
    EXPECT_TRUE(task.GetFlag(FieldId::Critical));
    EXPECT_TRUE(task.GetFlag(FieldId::Flag20));
    EXPECT_FALSE(task.GetFlag(FieldId::Marked));
    EXPECT_EQ(task.GetDuration(FieldId::Duration), 5u * 480 << 5 | 2);
    EXPECT_EQ(task.GetDuration(FieldId::AssignmentDelay), 60u << 5 | 1 << 4);
    EXPECT_EQ(task.GetDuration(FieldId::Delay), 2u);
    EXPECT_EQ(task.GetWork(FieldId::Work), 40u * 60 << 5 | 1);
    EXPECT_EQ(task.GetWork(FieldId::RegularWork), 8u * 60 << 5 | 1);
    EXPECT_EQ(task.GetCostRef(FieldId::Cost), COleCurrency(1500, 2500));
    // GetCost copies into the caller's variable while GetCostRef returns its result. The two forms
    // are used on different fields so that both are covered.
    COleCurrency cost;
    task.GetCost(FieldId::Cost10, cost);
    EXPECT_EQ(cost, COleCurrency(-7, 0));
    EXPECT_EQ(task.GetDateRef(FieldId::Start), COleDateTime(2024, 3, 4, 8, 0, 0));
    EXPECT_EQ(task.GetDateRef(FieldId::Deadline), COleDateTime(2024, 4, 30));
    EXPECT_EQ(task.GetDateRef(FieldId::ConstraintDate), COleDateTime(2024, 3, 1));
    EXPECT_EQ(task.GetNumber(FieldId::Number1), 2.5);
    EXPECT_EQ(task.GetNumber(FieldId::Number20), -1e300);
    EXPECT_EQ(task.GetListValue(FieldId::ConstraintType), 7);
    EXPECT_EQ(task.GetListValue(FieldId::CostRateTable), 4);
    EXPECT_EQ(task.GetListValue(FieldId::Priority), 0);
    EXPECT_EQ(task.GetInt(FieldId::Id), 12);
    EXPECT_EQ(task.GetInt(FieldId::UniqueId), -2);
    EXPECT_EQ(task.GetInt(FieldId::OutlineLevel), 3);
    EXPECT_EQ(task.GetInt(FieldId::Objects), 1);
    EXPECT_EQ(task.GetSourcePosition(), 1024);
    EXPECT_EQ(task.GetSpareNumber(), 4);
}

// Follows single fields through setting, replacing and clearing, with the values that an equality
// test alone would treat wrongly: null and invalid dates, an invalid cost and negative zero.
TEST(TaskFieldValues, ValuesChangeAndReturnToTheirInitialState)
{
    CTaskFieldValues task;
    task.SetDate(FieldId::Start, COleDateTime(2024, 3, 4));
    task.SetDate(FieldId::Start, COleDateTime(2025, 1, 2));
    EXPECT_EQ(task.GetDateRef(FieldId::Start), COleDateTime(2025, 1, 2));
    // Setting a null date is the way to clear a field. There is no separate call for it here.
    task.SetDate(FieldId::Start, COleDateTime());
    EXPECT_TRUE(task.GetDateRef(FieldId::Start).IsNull());
    // Invalid is a state apart from null: it must be stored and read back as invalid, not treated
    // as a cleared field.
    task.SetDate(FieldId::Start, COleDateTime::Invalid());
    EXPECT_EQ(task.GetDateRef(FieldId::Start).GetStatus(), COleDateTime::invalid);

    // A cost carries a status beside its amount, and the status has to survive storage. Setting a
    // default cost afterwards must remove the invalid mark as well as the amount.
    COleCurrency invalid(5);
    invalid.SetStatus(COleCurrency::invalid);
    task.SetCost(FieldId::Cost, invalid);
    EXPECT_EQ(task.GetCostRef(FieldId::Cost).GetStatus(), COleCurrency::invalid);
    task.SetCost(FieldId::Cost, COleCurrency());
    EXPECT_EQ(task.GetCostRef(FieldId::Cost), COleCurrency());

    // Negative zero compares equal to 0.0, so a setter that recognised the initial value with ==
    // alone would drop it. The sign bit is the one thing that tells the two apart, which is why
    // signbit is used instead of EXPECT_EQ.
    task.SetNumber(FieldId::Number1, -0.0);
    EXPECT_TRUE(std::signbit(task.GetNumber(FieldId::Number1)));
    task.SetNumber(FieldId::Number1, 0.0);
    EXPECT_FALSE(std::signbit(task.GetNumber(FieldId::Number1)));

    task.SetText(FieldId::Name, QStringLiteral("A"));
    task.SetText(FieldId::Name, QString());
    EXPECT_TRUE(task.GetText(FieldId::Name).isEmpty());
    task.SetFlag(FieldId::Flag3, true);
    task.SetFlag(FieldId::Flag3, false);
    EXPECT_FALSE(task.GetFlag(FieldId::Flag3));
}

// Dates set together come out as set one after another: new ones in any
// order, one replaced, a null one cleared, a field of another kind ignored.
TEST(TaskFieldValues, DatesSetTogetherAsOneByOne)
{
    // Two dates are held before the batch, so it meets one field to replace and one to clear
    // besides those it has to add. Both records get the same start.
    const auto seed = [](CTaskFieldValues& task) {
        task.SetDate(FieldId::Start, COleDateTime(2024, 3, 4));
        task.SetDate(FieldId::ActualStart, COleDateTime(2024, 3, 5));
    };
    // Fields and values are paired by index. LateFinish and EarlyStart are new, Start is replaced,
    // ActualStart receives a null date, Name is no date field, and ConstraintDate receives an
    // invalid date.
    const int fields[] = {FieldId::LateFinish, FieldId::Start,      FieldId::ActualStart,
                          FieldId::Name,       FieldId::EarlyStart, FieldId::ConstraintDate};
    const COleDateTime values[] = {COleDateTime(2024, 4, 1), COleDateTime(2024, 3, 6),
                                   COleDateTime(),           COleDateTime(2024, 1, 1),
                                   COleDateTime(2024, 3, 7), COleDateTime::Invalid()};
    CTaskFieldValues together, oneByOne;
    seed(together);
    seed(oneByOne);
    // The count is passed separately because the arrays arrive without their length. It must match
    // both arrays.
    together.SetDates(fields, values, 6);
    for (int i = 0; i < 6; ++i)
        oneByOne.SetDate(fields[i], values[i]);
    // A field given twice in one call takes its later date.
    const int again[] = {FieldId::Finish,      FieldId::Finish, FieldId::EarlyFinish,
                         FieldId::EarlyFinish, FieldId::Start,  FieldId::Start};
    // Each pair changes state between its two entries: Finish goes from a day to null and ends
    // cleared, EarlyFinish goes from null to 2 May, and Start goes from invalid to 3 May. A batch
    // that dropped nulls first, or kept the first entry of a field, would differ from the
    // reference.
    const COleDateTime twice[] = {COleDateTime(2024, 5, 1), COleDateTime(),
                                  COleDateTime(),           COleDateTime(2024, 5, 2),
                                  COleDateTime::Invalid(),  COleDateTime(2024, 5, 3)};
    together.SetDates(again, twice, 6);
    for (int i = 0; i < 6; ++i)
        oneByOne.SetDate(again[i], twice[i]);
    // The whole task range is compared, not just the fields written, so a date that slipped into a
    // neighbouring field is found too.
    for (int field = FieldRange::FirstTask; field <= FieldRange::LastTask; ++field) {
        const COleDateTime a = together.GetDateRef(field), b = oneByOne.GetDateRef(field);
        // Days are compared only between valid dates. For null and invalid ones an equal status is
        // enough here, whereas the slot test further down compares their days as well.
        EXPECT_TRUE(a.GetStatus() == b.GetStatus() && (a.GetStatus() != COleDateTime::valid || a == b))
            << field;
    }
    EXPECT_EQ(together.GetDateRef(FieldId::LateFinish), COleDateTime(2024, 4, 1));
    EXPECT_TRUE(together.GetDateRef(FieldId::ActualStart).IsNull());
    EXPECT_TRUE(together.GetDateRef(FieldId::Finish).IsNull());
    EXPECT_EQ(together.GetDateRef(FieldId::EarlyFinish), COleDateTime(2024, 5, 2));
    EXPECT_EQ(together.GetDateRef(FieldId::Start), COleDateTime(2024, 5, 3));
    // Equal reads do not prove equal storage, since a cleared field could still occupy a slot.
    // Comparing the slot masks shows that null dates were dropped.
    EXPECT_EQ(together.HeldSlots(FieldKind::Date), oneByOne.HeldSlots(FieldKind::Date));
}

// A writer by slot, or by a run of slots looked up once, leaves the record
// as reading each date and setting those that differ would, whatever a date
// held and is given: an invalid date equals any other invalid one and keeps
// its own days. Each set of fields comes with dates no one writes held
// beside them: within the run's slots, a run cannot find its dates by place.
TEST(TaskFieldValues, DatesUpdatedBySlotAsReadAndSetByField)
{
    // The days are given first and the status is changed afterwards, so the result is invalid but
    // still carries the days in m_dt.
    const auto invalid = [](double days) {
        COleDateTime date(days);
        date.SetStatus(COleDateTime::invalid);
        return date;
    };
    // The two valid dates differ by half a day, so a loss of the time part would show. The two
    // invalid ones differ in their days yet compare equal, so updating one with the other must
    // leave the held days alone.
    const COleDateTime states[] = {COleDateTime(), COleDateTime(45355.0), COleDateTime(45355.5),
                                   invalid(45355.0), invalid(45356.0)};
    constexpr int kStates = static_cast<int>(std::size(states));
    struct SCase
    {
        // Names the case in failure messages, where a pair number alone would not tell which set
        // of fields was in use.
        const char* name;
        std::vector<int> fields;
        std::vector<int> others; // held, written by no one
    };
    const SCase cases[] = {
        {"gap held between",
         {FieldId::Start, FieldId::Finish, FieldId::EarlyStart, FieldId::ActualFinish},
         {FieldId::LateStart}},
        {"a task's results, held below and above",
         {FieldId::Start, FieldId::Finish, FieldId::EarlyStart, FieldId::EarlyFinish, FieldId::LateStart,
          FieldId::LateFinish},
         {FieldId::ConstraintDate, FieldId::ActualStart}},
        {"a task's results alone",
         {FieldId::Start, FieldId::Finish, FieldId::EarlyStart, FieldId::EarlyFinish, FieldId::LateStart,
          FieldId::LateFinish},
         {}},
        {"a task's results out of their slots' order",
         {FieldId::EarlyStart, FieldId::EarlyFinish, FieldId::LateStart, FieldId::LateFinish, FieldId::Start,
          FieldId::Finish},
         {FieldId::ConstraintDate}},
        {"a field of no date among them", {FieldId::Start, FieldId::Name, FieldId::Finish}, {}},
    };
    for (const SCase& c : cases) {
        const int fieldCount = static_cast<int>(c.fields.size());
        std::vector<int> slots;
        // For a field that is no date field the slot is -1. It stays in the list so that slots and
        // given dates keep matching by index, and the writers have to pass over it.
        for (const int field : c.fields)
            slots.push_back(CTaskFieldValues::ValueSlotOf(field, FieldKind::Date));
        // The run is prepared once from the slots and then used on the records of all the pairs.
        // It therefore cannot rely on what any particular record holds.
        const CTaskFieldValues::CDateRun run(slots.data(), fieldCount);
        // Each field meets every pair of held and given state, in turn with
        // the others' pairs, so that slots are added, dropped and rewritten
        // together; then all fields with the same pair (every date held and
        // given valid is the writers' usual case, done apart).
        for (int pair = 0; pair < 2 * kStates * kStates; ++pair) {
            // With stride 7 the fields of one round get different pairs. For pair 0, field 1 gets
            // 7, which is held state 1 and given state 2, and field 4 gets 28 % 25 = 3. In the
            // second half the stride is 0, so pair 32 gives every field pair 7.
            const int stride = pair < kStates * kStates ? 7 : 0;
            CTaskFieldValues byField;
            std::vector<COleDateTime> given(c.fields.size());
            for (int f = 0; f < fieldCount; ++f) {
                // One number encodes both states: the quotient by kStates picks the held date and
                // the remainder picks the given one. There are 25 combinations, and over the first
                // half each field meets all of them.
                const int p = (pair + stride * f) % (kStates * kStates);
                // Days of their own for each field, so that none is taken for another's.
                COleDateTime held = states[p / kStates];
                // The held and the given date of a field are moved by the same f, so two states
                // that were equal remain equal and the pair keeps its meaning.
                held.m_dt += f;
                byField.SetDate(c.fields[static_cast<size_t>(f)], held);
                given[static_cast<size_t>(f)] = states[p % kStates];
                given[static_cast<size_t>(f)].m_dt += f;
            }
            // These dates must come through unchanged. Their days are derived from the field id,
            // so an exchange between two of them would be noticed.
            for (const int other : c.others)
                byField.SetDate(other, COleDateTime(45000.0 + other));
            // The copies have to be made before byField is updated below, so that all three
            // records start from the same held dates.
            CTaskFieldValues bySlot = byField, byRun = byField;
            // This is the reference behaviour. The comparison comes before the set because an
            // invalid date given over another invalid one counts as equal and must not replace the
            // held days.
            for (int f = 0; f < fieldCount; ++f)
                if (byField.GetDateRef(c.fields[static_cast<size_t>(f)]) != given[static_cast<size_t>(f)])
                    byField.SetDate(c.fields[static_cast<size_t>(f)], given[static_cast<size_t>(f)]);
            bySlot.UpdateDates(slots.data(), given.data(), fieldCount);
            byRun.UpdateDates(run, std::span<const COleDateTime>(given));
            for (const CTaskFieldValues* written : {&bySlot, &byRun}) {
                const char* const how = written == &bySlot ? "by slot" : "by run";
                for (int field = FieldRange::FirstTask; field <= FieldRange::LastTask; ++field) {
                    const COleDateTime a = written->GetDateRef(field), b = byField.GetDateRef(field);
                    // m_dt is compared directly because == treats two invalid dates as equal and
                    // would hide a change in their days.
                    EXPECT_TRUE(a.GetStatus() == b.GetStatus() && a.m_dt == b.m_dt)
                        << c.name << ' ' << how << " pair " << pair << " field " << field;
                }
                // A null date given over a held one has to free its slot, and a date given to an
                // empty field has to take one. The mask shows both, even where the reads agree.
                EXPECT_EQ(written->HeldSlots(FieldKind::Date), byField.HeldSlots(FieldKind::Date))
                    << c.name << ' ' << how << ' ' << pair;
            }
        }
    }
}

// Durations, work and costs by slot: a value equal to the kind's initial
// one drops the slot, as the field's setter does; a slot past the kind's
// or of no field changes nothing.
TEST(TaskFieldValues, NumbersUpdatedBySlot)
{
    // ValueSlotOf takes the kind along with the field, since slots are numbered within a kind. The
    // same number may stand for a duration in one call and for a cost in another.
    const int duration = CTaskFieldValues::ValueSlotOf(FieldId::TotalSlack, FieldKind::Duration);
    const int work = CTaskFieldValues::ValueSlotOf(FieldId::RemainingWork, FieldKind::Work);
    const int cost = CTaskFieldValues::ValueSlotOf(FieldId::ActualCost, FieldKind::Cost);
    CTaskFieldValues task;
    task.UpdatePacked(FieldKind::Duration, duration, 480u << 5 | 2);
    task.UpdatePacked(FieldKind::Work, work, 60u << 5 | 1);
    task.UpdateCost(cost, COleCurrency(7, 0));
    EXPECT_EQ(task.GetDuration(FieldId::TotalSlack), 480u << 5 | 2);
    EXPECT_EQ(task.GetWork(FieldId::RemainingWork), 60u << 5 | 1);
    EXPECT_EQ(task.GetCostRef(FieldId::ActualCost), COleCurrency(7, 0));
    // The amount is still that of a default cost and just the status differs. UpdateCost must take
    // the status into account, or it would drop this cost as an initial value.
    COleCurrency invalidCost;
    invalidCost.SetStatus(COleCurrency::invalid);
    task.UpdateCost(cost, invalidCost);
    EXPECT_EQ(task.GetCostRef(FieldId::ActualCost).GetStatus(), COleCurrency::invalid);

    // Keeps a copy to compare with after the calls that must do nothing: a negative slot, slot 64,
    // and a kind whose values are not packed numbers.
    const CTaskFieldValues before = task;
    task.UpdatePacked(FieldKind::Duration, -1, 1);
    // HeldSlots describes slots as bits of a 64-bit mask, so 63 is the highest slot it can show.
    // Slot 64 has to be rejected before it is used as a shift count.
    task.UpdatePacked(FieldKind::Work, 64, 1);
    task.UpdatePacked(FieldKind::Text, 0, 1);
    task.UpdateCost(-1, COleCurrency(1, 0));
    task.UpdateCost(64, COleCurrency(1, 0));
    for (const int kind : {FieldKind::Duration, FieldKind::Work, FieldKind::Cost})
        EXPECT_EQ(task.HeldSlots(kind), before.HeldSlots(kind)) << kind;

    // A percent tells whether it changed.
    const int percent = CTaskFieldValues::ValueSlotOf(FieldId::PercentWorkComplete, FieldKind::Percent);
    // The first call changes 0 to 40 and returns true. The second finds 40 already there and
    // returns false, so a caller can tell whether anything that depends on the percent needs
    // attention.
    EXPECT_TRUE(task.UpdatePercent(percent, 40));
    EXPECT_FALSE(task.UpdatePercent(percent, 40));
    EXPECT_EQ(task.GetPercent(FieldId::PercentWorkComplete), 40);
    EXPECT_EQ(task.GetPercent(FieldId::PercentComplete), 0);
    // A slot that cannot be used is reported as no change, so the caller needs no check of its own
    // before the call.
    for (const int wrong : {-1, 6, CTaskFieldValues::kNoSlot})
        EXPECT_FALSE(task.UpdatePercent(wrong, 50)) << wrong;
    // Bit n of the mask stands for slot n. Exactly one bit is set, so the rejected calls left
    // nothing behind.
    EXPECT_EQ(task.HeldSlots(FieldKind::Percent), std::uint64_t{1} << percent);

    // Giving the initial value through a slot has to remove the entry instead of storing it, so
    // the record ends as if these three fields had never been written.
    task.UpdatePacked(FieldKind::Duration, duration, CTaskFieldValues::kZeroDays);
    task.UpdatePacked(FieldKind::Work, work, CTaskFieldValues::kZeroHours);
    task.UpdateCost(cost, COleCurrency());
    EXPECT_FALSE(task.HoldsValue(FieldKind::Duration, duration));
    EXPECT_FALSE(task.HoldsValue(FieldKind::Work, work));
    EXPECT_FALSE(task.HoldsValue(FieldKind::Cost, cost));
}

// A field of another kind, a project or pseudo-field, or an unknown id
// changes nothing and reads as the kind's initial value.
TEST(TaskFieldValues, CallsWithTheWrongFieldChangeNothing)
{
    CTaskFieldValues task;
    // One field holds a proper value throughout. This way the wrong calls are also shown not to
    // disturb stored data, besides adding nothing themselves.
    task.SetText(FieldId::Name, QStringLiteral("Build"));
    const COleDateTime date(2024, 5, 6);

    // Ids 268 and 270 are rejected here, although the resource assignments are accepted as text
    // under the id between them. The limits of the text fields therefore cannot be tested with a
    // simple upper bound.
    for (int field : {FieldId::ProjectName, FieldId::Duration, FieldId::Notes, FieldId::Predecessors,
                      FieldId::ResourceNames, 267, 268, -1, 270, 511})
        task.SetText(field, QStringLiteral("wrong"));
    for (int field : {FieldId::Work, FieldId::ProjectDuration, FieldId::Name, -1, 1000})
        task.SetDuration(field, 99);
    for (int field : {FieldId::Duration, FieldId::ProjectWork, 600})
        task.SetWork(field, 99);
    for (int field : {FieldId::ProjectStart, 244, FieldId::Duration, FieldId::Name, -1, 300})
        task.SetDate(field, date);
    for (int field : {FieldId::ProjectCost, FieldId::Work, 512})
        task.SetCost(field, COleCurrency(1, 0));
    for (int field : {FieldId::ProjectPercentComplete, FieldId::Duration, -7})
        task.SetPercent(field, 50);
    for (int field : {FieldId::Chart, FieldId::ProjectCalendar, 238, FieldId::Name, 400})
        task.SetListValue(field, 3);
    for (int field : {FieldId::Name, FieldId::ProjectStart, 511})
        task.SetFlag(field, true);
    for (int field : {FieldId::Name, -1, 232})
        task.SetNumber(field, 4.0);
    // Priority does read as a number, but its kind is a list, so SetInt must not reach it. Each
    // field has one setter that applies.
    for (int field : {FieldId::Priority, FieldRange::PageConnector, FieldId::Name, -1})
        task.SetInt(field, 8);
    // Here the field is right and the value is not. List values of 256 and -1 are ignored, so
    // Priority still reads 0 below instead of a shortened number such as 255.
    task.SetListValue(FieldId::Priority, 256);
    task.SetListValue(FieldId::Priority, -1);

    EXPECT_EQ(task.GetText(FieldId::Name), QStringLiteral("Build"));
    for (int field : {FieldId::ProjectName, FieldId::Duration, -1, 511})
        EXPECT_TRUE(task.GetText(field).isEmpty()) << field;
    EXPECT_EQ(task.GetDuration(FieldId::Duration), 2u);
    // The fallback follows the getter and not the field: asking for the duration of a work field
    // gives 2, and asking for the work of a duration field gives 1.
    EXPECT_EQ(task.GetDuration(FieldId::Work), 2u);
    EXPECT_EQ(task.GetWork(FieldId::Work), 1u);
    EXPECT_EQ(task.GetWork(FieldId::Duration), 1u);
    for (int field : {FieldId::Start, FieldId::ConstraintDate, FieldId::ProjectStart, FieldId::Duration, -1})
        EXPECT_TRUE(task.GetDateRef(field).IsNull()) << field;
    EXPECT_EQ(task.GetCostRef(FieldId::Cost), COleCurrency());
    EXPECT_EQ(task.GetCostRef(FieldId::ProjectCost), COleCurrency());
    EXPECT_EQ(task.GetPercent(FieldId::PercentComplete), 0);
    EXPECT_EQ(task.GetListValue(FieldId::ConstraintType), 0);
    EXPECT_EQ(task.GetListValue(FieldId::Priority), 0);
    EXPECT_EQ(task.GetListValue(FieldId::Chart), 0);
    EXPECT_FALSE(task.GetFlag(FieldId::Critical));
    EXPECT_EQ(task.GetNumber(FieldId::Number1), 0.0);
    // For a field that is not an integer field GetInt falls back to 0, while an unset Id reads -1.
    // The two results must not be confused when looking for tasks without an id.
    EXPECT_EQ(task.GetInt(FieldId::Priority), 0);
    EXPECT_EQ(task.GetInt(FieldId::Id), -1);
    EXPECT_EQ(task.GetInt(FieldId::UniqueId), -1);
    EXPECT_EQ(task.GetFirstSetFlag(), 0);
}

// GetFirstSetFlag returns the number of the lowest numbered flag that is set, so Flag3 with Flag12
// gives 3. It returns 0 when none of them is set, and Marked and Critical do not count although
// they are flags too.
TEST(TaskFieldValues, FirstSetFlag)
{
    const struct
    {
        // An initializer_list does not own its elements. The braces of the aggregate below keep
        // the arrays behind it alive as long as cases exists, which would not hold if a list were
        // assigned to the member later.
        std::initializer_list<int> flags;
        int first;
    } cases[] = {
        {{FieldId::Flag3, FieldId::Flag12}, 3},
        {{FieldId::Flag12}, 12},
        {{FieldId::Flag10, FieldId::Flag20}, 10},
        {{FieldId::Flag20}, 20},
        {{FieldId::Flag1}, 1},
        {{FieldId::Marked, FieldId::Critical}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh record, since a flag left from the case before could be the
        // lower one.
        CTaskFieldValues task;
        for (int flag : c.flags)
            task.SetFlag(flag, true);
        EXPECT_EQ(task.GetFirstSetFlag(), c.first);
    }
}

// The assignment text goes through the ordinary text accessors but has an id outside those of the
// neighbouring text fields. Reading Name and ProjectName shows that it does not land in either.
TEST(TaskFieldValues, ResourceAssignmentsAreField269)
{
    CTaskFieldValues task;
    task.SetText(FieldId::TaskResourceInfo, QStringLiteral("Ann[50%],Bob"));
    EXPECT_EQ(task.GetText(FieldId::TaskResourceInfo), QStringLiteral("Ann[50%],Bob"));
    EXPECT_TRUE(task.GetText(FieldId::Name).isEmpty());
    EXPECT_TRUE(task.GetText(FieldId::ProjectName).isEmpty());
}

// Copying takes over the field values and ids but not the predecessor and successor texts. A
// copied record starts with empty ones, an assigned record keeps its own, and only Reset clears
// them.
TEST(TaskFieldValues, CopiesLeaveTheLinkTextsBehind)
{
    CTaskFieldValues source(3, 30, 1);
    source.SetText(FieldId::Name, QStringLiteral("Test"));
    source.SetText(FieldId::TaskResourceInfo, QStringLiteral("Ann"));
    source.SetDate(FieldId::Start, COleDateTime(2024, 1, 2));
    source.SetPredecessorText(QStringLiteral("12FS+1d"));
    source.SetSuccessorText(QStringLiteral("14"));

    CTaskFieldValues copy(source);
    EXPECT_EQ(copy.GetText(FieldId::Name), QStringLiteral("Test"));
    EXPECT_EQ(copy.GetText(FieldId::TaskResourceInfo), QStringLiteral("Ann"));
    EXPECT_EQ(copy.GetDateRef(FieldId::Start), COleDateTime(2024, 1, 2));
    EXPECT_EQ(copy.GetInt(FieldId::Id), 3);
    EXPECT_TRUE(copy.GetPredecessorText().isEmpty());
    EXPECT_TRUE(copy.GetSuccessorText().isEmpty());

    CTaskFieldValues assigned;
    // The target has a link text of its own before the assignment. It must be neither replaced by
    // the one in the source nor cleared.
    assigned.SetPredecessorText(QStringLiteral("own"));
    assigned = source;
    EXPECT_EQ(assigned.GetText(FieldId::Name), QStringLiteral("Test"));
    EXPECT_EQ(assigned.GetPredecessorText(), QStringLiteral("own"));

    // The copy is independent of its source.
    copy.SetDate(FieldId::Start, COleDateTime(2030, 1, 1));
    copy.SetText(FieldId::Name, QStringLiteral("Changed"));
    EXPECT_EQ(source.GetDateRef(FieldId::Start), COleDateTime(2024, 1, 2));
    EXPECT_EQ(source.GetText(FieldId::Name), QStringLiteral("Test"));

    // Copying a record onto itself must change nothing. An implementation that emptied the target
    // before reading the source would lose the name here.
    source.CopyFrom(source);
    EXPECT_EQ(source.GetPredecessorText(), QStringLiteral("12FS+1d"));
    EXPECT_EQ(source.GetText(FieldId::Name), QStringLiteral("Test"));

    // Reset goes further than copying an empty record would, because it clears the link texts too.
    // The Id returns to -1 and not to the 3 given at construction.
    source.Reset();
    EXPECT_TRUE(source.GetText(FieldId::Name).isEmpty());
    EXPECT_TRUE(source.GetPredecessorText().isEmpty());
    EXPECT_TRUE(source.GetDateRef(FieldId::Start).IsNull());
    EXPECT_EQ(source.GetInt(FieldId::Id), -1);
}

TEST(TaskFieldValues, SplitText)
{
    CTaskFieldValues task;
    task.SetText(FieldId::Vok, QStringLiteral("1.2.10"));
    // The list is not empty at the start, which shows that SplitText replaces its contents instead
    // of appending. The text is cut at the dots, so 1.2.10 gives three words and the last stays
    // 10.
    QStringList words{QStringLiteral("replaced")};
    task.SplitText(FieldId::Vok, words);
    EXPECT_EQ(words, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10")}));
}

} // namespace

// The record keeps dates as day numbers with a mark for the invalid ones, and
// only the durations and work that differ from their initial value: nothing
// of a value is lost on the way, nor in a copy.
TEST(TaskFieldValues, CompactValuesKeepEverythingOfAValue)
{
    CTaskFieldValues task;
    // The quarter day can be represented exactly in binary, so the days may be compared with ==
    // after storage.
    COleDateTime invalid(45000.25);
    invalid.SetStatus(COleDateTime::invalid);
    task.SetDate(FieldId::Finish, invalid);
    task.SetDate(FieldId::Start, COleDateTime(45000.5));
    // Zero hours is not the initial zero days, and the other way round for work.
    task.SetDuration(FieldId::Duration, CTaskFieldValues::kZeroHours);
    task.SetWork(FieldId::Work, CTaskFieldValues::kZeroDays);
    // The copy is made while the invalid date and the unusual zeros are held, so the loop below
    // proves that copying carries the invalid mark and the packed values along.
    const CTaskFieldValues copy(task);
    // The cast gives both pointers the same type. One record is const and the other is not, and a
    // braced list of differing types could not be deduced for the loop.
    for (const CTaskFieldValues* record : {static_cast<const CTaskFieldValues*>(&task), &copy}) {
        const COleDateTime finish = record->GetDateRef(FieldId::Finish);
        EXPECT_EQ(finish.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(finish.m_dt, 45000.25);
        EXPECT_EQ(record->GetDateRef(FieldId::Start), COleDateTime(45000.5));
        EXPECT_EQ(record->GetDuration(FieldId::Duration), CTaskFieldValues::kZeroHours);
        EXPECT_EQ(record->GetWork(FieldId::Work), CTaskFieldValues::kZeroDays);
        // A duration that was never set must still read as zero days, even though the Duration
        // field beside it now holds zero hours.
        EXPECT_EQ(record->GetDuration(FieldId::RemainingDuration), CTaskFieldValues::kZeroDays);
    }
    // A valid date replacing an invalid one has to remove the mark too, or the new day would read
    // as invalid.
    task.SetDate(FieldId::Finish, COleDateTime(45001.0));
    EXPECT_TRUE(task.GetDateRef(FieldId::Finish).IsValid());
    // Clearing drops the date from the record, and the next set has to add it again from nothing.
    task.SetDate(FieldId::Finish, COleDateTime());
    task.SetDate(FieldId::Finish, COleDateTime(45002.0));
    EXPECT_EQ(task.GetDateRef(FieldId::Finish), COleDateTime(45002.0));
}

// What a writer passes over: a field holding its kind's initial value, of
// every kind the record keeps by slot.
TEST(TaskFieldValues, HoldsValueOnlyAwayFromTheInitialValue)
{
    const struct
    {
        const char* name;
        int field, kind;
        // A plain function pointer is enough since the lambdas capture nothing. The flag chooses
        // between the initial value of the kind and some other value.
        void (*set)(CTaskFieldValues&, int field, bool initial);
    } cases[] = {
        {"text", FieldId::Name, FieldKind::Text,
         [](CTaskFieldValues& t, int f, bool initial) {
             t.SetText(f, initial ? QString() : QStringLiteral("x"));
         }},
        {"date", FieldId::Start, FieldKind::Date,
         [](CTaskFieldValues& t, int f, bool initial) {
             t.SetDate(f, initial ? COleDateTime() : COleDateTime(2024, 3, 4));
         }},
        {"cost", FieldId::Cost, FieldKind::Cost,
         [](CTaskFieldValues& t, int f, bool initial) { t.SetCost(f, COleCurrency(initial ? 0 : 5, 0)); }},
        {"number", FieldId::Number1, FieldKind::Number,
         [](CTaskFieldValues& t, int f, bool initial) { t.SetNumber(f, initial ? 0.0 : 1.5); }},
        {"duration", FieldId::Duration, FieldKind::Duration,
         [](CTaskFieldValues& t, int f, bool initial) {
             t.SetDuration(f, initial ? CTaskFieldValues::kZeroDays : 480u << 5 | 2);
         }},
        {"work", FieldId::Work, FieldKind::Work,
         [](CTaskFieldValues& t, int f, bool initial) {
             t.SetWork(f, initial ? CTaskFieldValues::kZeroHours : 60u << 5 | 1);
         }},
        {"percent", FieldId::PercentComplete, FieldKind::Percent,
         [](CTaskFieldValues& t, int f, bool initial) { t.SetPercent(f, initial ? 0 : -3); }},
        {"flag", FieldId::Critical, FieldKind::Flag,
         [](CTaskFieldValues& t, int f, bool initial) { t.SetFlag(f, !initial); }},
        {"list", FieldId::ConstraintType, FieldKind::List,
         [](CTaskFieldValues& t, int f, bool initial) { t.SetListValue(f, initial ? 0 : 2); }},
    };
    for (const auto& c : cases) {
        // HoldsValue takes a slot and not a field, so the slot is looked up once for the case.
        // ASSERT_GE ends the test on a negative slot, because the checks after it would have no
        // meaning.
        const int slot = CTaskFieldValues::ValueSlotOf(c.field, c.kind);
        ASSERT_GE(slot, 0) << c.name;
        CTaskFieldValues task;
        // The three checks follow one slot through its life: empty in a new record, held after a
        // value such as percent -3, and empty again after the initial value is set.
        EXPECT_FALSE(task.HoldsValue(c.kind, slot)) << c.name;
        c.set(task, c.field, false);
        EXPECT_TRUE(task.HoldsValue(c.kind, slot)) << c.name;
        c.set(task, c.field, true);
        EXPECT_FALSE(task.HoldsValue(c.kind, slot)) << c.name;
    }
    EXPECT_EQ(CTaskFieldValues::ValueSlotOf(FieldId::Name, FieldKind::Date), -1);
    // Even an empty record answers true for kNoSlot. A writer that skips whatever is not held will
    // therefore not skip a field that has no slot and must be looked at in another way.
    EXPECT_TRUE(CTaskFieldValues().HoldsValue(FieldKind::Text, CTaskFieldValues::kNoSlot));
}

namespace {

// Texts set together end as set one by one: repeated fields (the last
// wins), empty texts that undo earlier ones, the resource assignments,
// fields of other kinds, and more texts than one batch holds.
TEST(TaskFieldValues, TextsSetTogetherAsOneByOne)
{
    // Both records begin with a name and a Vok text, so the batch has to replace and remove held
    // texts, not just add new ones.
    const auto seed = [](CTaskFieldValues& task) {
        task.SetText(FieldId::Name, QStringLiteral("old name"));
        task.SetText(FieldId::Vok, QStringLiteral("1.2"));
    };
    // Name and Vok appear twice, and Vok first receives an empty text and then 3.4, so the removal
    // must not win over the later text. Start is no text field and has to be passed over.
    std::vector<int> fields = {FieldId::Name,  FieldId::Vok,  FieldId::TaskResourceInfo,
                               FieldId::Start, FieldId::Name, FieldId::Vok};
    std::vector<QString> texts = {QStringLiteral("A"), QString(),           QStringLiteral("1[50%]"),
                                  QStringLiteral("x"), QStringLiteral("B"), QStringLiteral("3.4")};
    // Fills the list up to 40 entries if the task range allows. Ids divisible by 5 get an empty
    // text, and ids of other kinds are included on purpose, so held, dropped and ignored entries
    // are mixed.
    for (int field = FieldRange::FirstTask; field <= FieldRange::LastTask && fields.size() < 40; ++field) {
        fields.push_back(field);
        texts.push_back(field % 5 == 0 ? QString() : QStringLiteral("text %1").arg(field));
    }
    CTaskFieldValues together, oneByOne;
    seed(together);
    seed(oneByOne);
    together.SetTexts(fields.data(), texts.data(), static_cast<int>(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i)
        oneByOne.SetText(fields[i], texts[i]);
    // Reads 40 ids beyond the last task field as well, so a text stored under an id outside the
    // task range would be noticed.
    for (int field = FieldRange::FirstTask; field <= FieldRange::LastTask + 40; ++field) {
        EXPECT_EQ(together.GetText(field), oneByOne.GetText(field)) << field;
    }
    // The name was set three times: to A, to B, and by the filling loop to the text made from its
    // own id, 14. The last one has to win across the whole list.
    EXPECT_EQ(together.GetText(FieldId::Name), QStringLiteral("text 14"));
    EXPECT_EQ(together.GetText(FieldId::TaskResourceInfo), QStringLiteral("1[50%]"));
    // Empty texts must leave no slot behind, which reading alone could not show because an empty
    // slot and an unset one both read as empty.
    EXPECT_EQ(together.HeldSlots(FieldKind::Text), oneByOne.HeldSlots(FieldKind::Text));
}

} // namespace
