/*
 * Computes summary values from the direct children, field by field, as each field's rollup mode
 * says. The modes sit in m_rollups, one code per field, which a project can take from the
 * application-wide defaults. Setting a mode or recalculating leads to RollUpRow, which passes each
 * active field of one summary to RollUpField. Since only direct children are read, deeper
 * summaries must be done before the ones above them, so the loops over rows run from the last row
 * to the first.
 */
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"

#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/format/NumberFormat.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>

namespace {

// The application's defaults that new projects copy; the program settings
// fill them.
std::array<std::uint8_t, FieldRange::RollupCount> g_defaultRollups{};

// Guards writes to the rollup tables: the field must index the table and the mode must have a
// valid code.
bool IsInTable(int field, RollupMode mode)
{
    return field >= 0 && field < FieldRange::RollupCount && IsRollupCode(RollupCode(mode));
}

// First comes up for dates alone: LargestOrFirst gives First for a date field but Largest for a
// number.
enum class Combine { Sum, Smallest, Largest, First };

// Dates roll up as their earliest, their latest or the first child's date;
// other values sum, take the smallest or the largest.
Combine CombineOf(int kind, RollupMode mode)
{
    switch (mode) {
    case RollupMode::SumOrEarliest:
        return kind == FieldKind::Date ? Combine::Smallest : Combine::Sum;
    case RollupMode::SmallestOrLatest:
        return kind == FieldKind::Date ? Combine::Largest : Combine::Smallest;
    case RollupMode::Smallest:
        return Combine::Smallest;
    case RollupMode::LargestOrFirst:
        if (kind == FieldKind::Date)
            return Combine::First;
        break;
    case RollupMode::None:
    case RollupMode::Largest:
        break;
    }
    return Combine::Largest;
}

template <class T, class Less> T Pick(Combine combine, const T& a, const T& b, Less less)
{
    // Both directions share one comparison. For Largest with a = 3 and b = 5, less(b, a) is false
    // and so is the test for Smallest; they match, so b is taken. With a = 5 and b = 3 they differ
    // and a stays.
    return (combine == Combine::Smallest) == less(b, a) ? b : a;
}

// A rolled-up kind's stored value to the bit (0 and -0 differ); none for a
// cleared date (whatever number it keeps) and for kinds that do not roll up.
std::optional<std::uint64_t> StoredBits(const CTaskFieldValues& task, int field, int kind)
{
    switch (kind) {
    case FieldKind::Number:
        return std::bit_cast<std::uint64_t>(task.GetNumber(field));
    case FieldKind::Cost:
        return static_cast<std::uint64_t>(task.GetCostRef(field).m_cur);
    case FieldKind::Date: {
        const COleDateTime date = task.GetDateRef(field);
        return date.IsNull() ? std::nullopt : std::optional(std::bit_cast<std::uint64_t>(date.m_dt));
    }
    case FieldKind::Duration:
        return task.GetDuration(field);
    case FieldKind::Work:
        return task.GetWork(field);
    default:
        return std::nullopt;
    }
}

// Rolls one field of the summary at row up from its direct children.
void RollUpField(CProjectData& project, int row, int field, int kind, RollupMode mode)
{
    const Combine combine = CombineOf(kind, mode);
    CTaskFieldValues& summary = *project.GetTask(row);
    // Stays true until a child has contributed. That child's value replaces whatever the summary
    // held, so an earlier result never enters the new one.
    bool first = true;
    for (int child = project.GetFirstChildIndex(row); child >= 0; child = project.NextSiblingIndex(child)) {
        const CTaskFieldValues& task = *project.GetTask(child);
        switch (kind) {
        case FieldKind::Cost: {
            const COleCurrency value = task.GetCostRef(field);
            summary.SetCost(field, first ? value
                                   : combine == Combine::Sum
                                       ? summary.GetCostRef(field) + value
                                       : Pick(combine, summary.GetCostRef(field), value,
                                              [](const COleCurrency& a, const COleCurrency& b) {
                                                  return a.m_cur < b.m_cur;
                                              }));
            break;
        }
        case FieldKind::Duration:
        case FieldKind::Work: {
            // Amounts combine; the summary shows them in the project's default
            // unit, elapsed when any child's is.
            const bool work = kind == FieldKind::Work;
            // Packed values hold amount and unit together, so they are unpacked before amounts are
            // combined and packed again afterwards.
            const CPackedDuration value = CPackedDuration::FromPacked(
                static_cast<int>(work ? task.GetWork(field) : task.GetDuration(field)));
            const CPackedDuration sofar = CPackedDuration::FromPacked(
                static_cast<int>(work ? summary.GetWork(field) : summary.GetDuration(field)));
            const int amount = first ? value.Amount()
                               : combine == Combine::Sum
                                   ? sofar.Amount() + value.Amount()
                                   : Pick(combine, sofar.Amount(), value.Amount(), std::less<int>());
            const CScheduleSettings& settings = project.Settings();
            int unit = CPackedDuration::FromPacked(work ? settings.DefaultWorkUnit()
                                                        : settings.DefaultDurationUnit())
                           .Unit();
            // The summary's value so far carries the elapsed mark on from earlier children. For
            // the first child it is still the old result and must not count. Work has no elapsed
            // form here.
            const bool elapsed = !work && ((!first && sofar.IsElapsed()) || value.IsElapsed());
            // A default unit that is already elapsed must not be shifted a second time.
            if (elapsed && !DurationUnit::IsElapsed(unit))
                unit += DurationUnit::ElapsedOffset;
            const auto result = static_cast<std::uint32_t>(CPackedDuration(amount, unit).Packed());
            work ? summary.SetWork(field, result) : summary.SetDuration(field, result);
            break;
        }
        case FieldKind::Number: {
            const double value = task.GetNumber(field);
            summary.SetNumber(field, first                     ? value
                                     : combine == Combine::Sum ? summary.GetNumber(field) + value
                                                               : Pick(combine, summary.GetNumber(field),
                                                                      value, std::less<double>()));
            break;
        }
        case FieldKind::Date: {
            // Children without the date take no part.
            const COleDateTime value = task.GetDateRef(field);
            // Skipping here leaves first true, so the next child with a date still starts the
            // result. If no child has one, the summary keeps the date it had.
            if (!value.IsValid())
                continue;
            const COleDateTime sofar = summary.GetDateRef(field);
            // With children dated none, day 5 and day 2, the first is skipped above, day 5 is
            // stored, and day 2 stops here.
            if (!first && combine == Combine::First)
                continue;
            summary.SetDate(field, first || !sofar.IsValid()
                                       ? value
                                       : Pick(combine, sofar, value, std::less<COleDateTime>()));
            break;
        }
        default:
            return; // other kinds do not roll up
        }
        first = false;
    }
}

// The same, telling whether the field's stored value changed.
bool RollUpFieldChanged(CProjectData& project, int row, int field, int kind, RollupMode mode)
{
    // A reference to the record itself, so the second reading below sees what RollUpField has just
    // written.
    const CTaskFieldValues& summary = *project.GetTask(row);
    const std::optional<std::uint64_t> before = StoredBits(summary, field, kind);
    RollUpField(project, row, field, kind, mode);
    return StoredBits(summary, field, kind) != before;
}

} // namespace

CProjectData::SRollupDefaults CProjectData::SetDefaultRollups(const SRollupDefaults& defaults)
{
    // Fields and modes are parallel lists, one entry for each field with a nonzero code. Passing
    // the returned value back in restores the earlier defaults.
    SRollupDefaults previous;
    for (size_t field = 0; field < g_defaultRollups.size(); ++field)
        if (g_defaultRollups[field] != 0) {
            previous.fields.push_back(static_cast<int>(field));
            previous.modes.push_back(static_cast<RollupMode>(g_defaultRollups[field]));
        }
    // The new defaults replace the whole table: a field they don't mention ends up without a
    // rollup.
    g_defaultRollups.fill(0);
    // Entries beyond the shorter list are dropped. If a field is named twice, its last valid entry
    // wins.
    const size_t count = std::min(defaults.fields.size(), defaults.modes.size());
    for (size_t n = 0; n < count; ++n)
        if (IsInTable(defaults.fields[n], defaults.modes[n]))
            g_defaultRollups[static_cast<size_t>(defaults.fields[n])] =
                static_cast<std::uint8_t>(RollupCode(defaults.modes[n]));
    return previous;
}

RollupMode CProjectData::GetFieldRollup(int field) const
{
    return field >= 0 && field < FieldRange::RollupCount
               ? static_cast<RollupMode>(m_rollups[static_cast<size_t>(field)])
               : RollupMode::None;
}

// Stores a field's mode and, if it is a new one other than None, recalculates that field for the
// whole project. Switching to None leaves the summaries with the values they last had.
void CProjectData::SetFieldRollup(int field, RollupMode mode)
{
    if (!IsInTable(field, mode))
        return;
    const bool changed = m_rollups[static_cast<size_t>(field)] != RollupCode(mode);
    m_rollups[static_cast<size_t>(field)] = static_cast<std::uint8_t>(RollupCode(mode));
    if (changed && mode != RollupMode::None)
        for (int row = GetTaskCount() - 1; row >= 0; --row)
            RollUpRow(row, field);
}

int CProjectData::CountFieldRollups() const
{
    return static_cast<int>(std::count_if(m_rollups.begin(), m_rollups.end(), [](std::uint8_t code) {
        return code != RollupCode(RollupMode::None);
    }));
}

void CProjectData::RecalculateRollups()
{
    if (CountFieldRollups() == 0)
        return;
    // Children stand below their summary in row order, so going upwards finishes each inner
    // summary before the outer one reads it.
    for (int row = GetTaskCount() - 1; row >= 0; --row)
        RollUpRow(row, -1);
}

// For a change confined to one task: updates row i, if it is a summary, and then each ancestor up
// to the top. Summaries on other branches are not touched.
void CProjectData::RecalculateAncestorRollups(int i)
{
    if (CountFieldRollups() == 0)
        return;
    // The order matters, as each parent reads the value just rolled up for the row below it on
    // this path.
    for (int row = i; row >= 0; row = FindParentIndex(row))
        RollUpRow(row, -1);
}

// Rolls up one summary, either a single field or, with onlyField negative, all that have a mode.
// With changed given, it reports whether any stored value became different, at the cost of reading
// each field before and after.
void CProjectData::RollUpRow(int i, int onlyField, bool* changed)
{
    // Set before the early return, so a row that is no summary or has no children reports no
    // change.
    if (changed != nullptr)
        *changed = false;
    if (!IsSummaryTask(i) || !m_outline.HasChildren(i))
        return;
    // The old state is put back at the end instead of false, because a caller such as PasteTasks
    // may already have set the flag for a longer operation.
    const bool wasRollingUp = m_rollingUp;
    m_rollingUp = true;
    for (int field = 0; field < FieldRange::RollupCount; ++field) {
        const auto mode = static_cast<RollupMode>(m_rollups[static_cast<size_t>(field)]);
        // Microsoft Project rolls up the fields it takes one by one.
        if (mode == RollupMode::None || (onlyField >= 0 && field != onlyField) || IsRolledUpByPlan(field))
            continue;
        const int kind = FieldEntryOf(field).kind;
        if (changed == nullptr)
            RollUpField(*this, i, field, kind, mode);
        else if (RollUpFieldChanged(*this, i, field, kind, mode))
            *changed = true;
    }
    m_rollingUp = wasRollingUp;
}

// Takes a copy, so later changes to the defaults don't reach this project. No summary is
// recalculated here; that takes a call to RecalculateRollups.
void CProjectData::CopyDefaultRollups()
{
    m_rollups = g_defaultRollups;
}
