#pragma once

#include "model/fields/FieldKind.h"
#include "model/project/SparseSlots.h"
#include "platform/Currency.h"
#include "platform/OleDateTime.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

// The record of one task: the values of its task fields (ids 0-231 of the
// field catalogue) stored by value kind, read and written by field id, plus
// the numbers and states the project model and the views keep per task.
// `SetDate(FieldId::Start, d)` stores the task's "Start" in date slot 1;
// `GetDuration(FieldId::Duration)` of a new record answers 2 (zero days).
//
// The catalogue's kind and slot decide where a value lives. An accessor asked
// with a field of another kind, a project or pseudo-field, or an unknown id
// changes nothing and answers the kind's initial value. Field 269
// ("TaskResourceInfo") reads and writes the resource assignment text.
//
// Projects hold 100,000 tasks, so the record is compact: percents, flags and
// list values sit in fixed arrays; texts, dates, durations, work, costs and
// numbers keep only the slots that differ from their initial value (a task
// has a duration and a handful of dates), dates as their bare day numbers
// with a mark for the invalid ones.
//
// Copies (construction and assignment) take every value except the
// predecessor and successor texts, which belong to one fetch from a linked
// plan; a move keeps them.
class CTaskFieldValues
{
public:
    CTaskFieldValues() = default;
    CTaskFieldValues(int id, std::uint32_t taskKey, int outlineLevel);
    CTaskFieldValues(const CTaskFieldValues& other);
    CTaskFieldValues(CTaskFieldValues&& other) noexcept = default;
    CTaskFieldValues& operator=(const CTaskFieldValues& other);
    CTaskFieldValues& operator=(CTaskFieldValues&& other) noexcept = default;
    ~CTaskFieldValues() = default;

    // Copies every value of the other record but its predecessor and
    // successor texts; nothing when other is this record.
    void CopyFrom(const CTaskFieldValues& other);
    void Assign(const CTaskFieldValues& other) { CopyFrom(other); }
    // Every value to its initial state.
    void Reset();

    // Values by field id.
    QString GetText(int field) const;
    void SetText(int field, const QString& text);
    // Several texts at once, as SetText on each in turn (a task read from a
    // file sets its name and more, and this keeps them in one allocation).
    void SetTexts(const int* fields, const QString* texts, int count);
    // The stored text split into words at punctuation (the VOK code "1.2.3"
    // gives 1, 2 and 3); replaces the contents of words.
    void SplitText(int field, QStringList& words) const;
    int GetPercent(int field) const;
    void SetPercent(int field, int value);
    bool GetFlag(int field) const;
    void SetFlag(int field, bool on);
    std::uint32_t GetDuration(int field) const;
    void SetDuration(int field, std::uint32_t packed);
    std::uint32_t GetWork(int field) const;
    void SetWork(int field, std::uint32_t packed);
    void GetCost(int field, COleCurrency& value) const { value = GetCostRef(field); }
    // The value itself (the record keeps costs packed, so this is a copy).
    COleCurrency GetCostRef(int field) const;
    void SetCost(int field, const COleCurrency& value);
    void GetDate(int field, COleDateTime& value) const { value = GetDateRef(field); }
    // The value itself (a copy, as for costs).
    COleDateTime GetDateRef(int field) const;
    void SetDate(int field, const COleDateTime& value);
    // Several dates at once, as SetDate on each in turn (a task read from a
    // file sets many, and this keeps them in one allocation).
    void SetDates(const int* fields, const COleDateTime* values, int count);
    double GetNumber(int field) const;
    // Writers of many tasks (a schedule's results) look each field's slot up
    // once (ValueSlotOf) and write by slot: a value that differs from the
    // stored one is written as the field's setter would write it, an equal
    // one leaves the record untouched. Slots of no field are ignored; the
    // slots of one call are distinct.
    void UpdateDates(const int* slots, const COleDateTime* values, int count);
    // Date slots written together into many records, looked up once. A task
    // holds its start, finish, early and late dates in slots 1-6, side by
    // side: in a record that holds every slot of the run, valid, and no other
    // between them, the run's dates sit one after another after those below
    // it, so that one count of bits finds them all.
    class CDateRun
    {
    public:
        // As UpdateDates takes them (distinct, a slot of no date ignored),
        // up to 64. Found in place only in rising order, as a record keeps
        // them.
        CDateRun(const int* slots, int count);

    private:
        friend class CTaskFieldValues;
        static constexpr int kMaxDates = CSparseSlots<double>::kMaxSlots;
        std::array<int, kMaxDates> m_slots{};
        size_t m_count = 0;
        bool m_inOrder = false;      // every slot a date's, each above the one before
        std::uint64_t m_run = 0;     // bit n: slot n is one of the run's
        std::uint64_t m_between = 0; // every slot from the run's lowest to its highest
        std::uint64_t m_below = 0;   // every slot below the run's lowest
    };
    // UpdateDates of the run's slots with one value a slot. Inline for the
    // case a schedule's results meet in nearly every task: a record that
    // holds the run as above, valid, given valid dates, whose days are
    // compared and written in place; with a fixed extent the loops unroll
    // and read the values where the caller keeps them.
    template <size_t N> void UpdateDates(const CDateRun& run, std::span<const COleDateTime, N> values)
    {
        if (values.size() == run.m_count && run.m_inOrder &&
            (m_dates.Present() & run.m_between) == run.m_run && (m_invalidDates & run.m_run) == 0 &&
            AllValid(values)) {
            const std::uint64_t below = m_dates.Present() & run.m_below;
            double* const stored = m_dates.Data() + (below != 0 ? CountSetBits(below) : 0);
            for (size_t i = 0; i < values.size(); ++i)
                if (stored[i] != values[i].m_dt)
                    stored[i] = values[i].m_dt;
            return;
        }
        UpdateRunApart(run, values.data(), std::min(values.size(), run.m_count));
    }
    // Duration or Work kind. Inline: a schedule's results compare two or
    // more of them for every task it writes, and most are equal.
    void UpdatePacked(int kind, int slot, std::uint32_t packed)
    {
        if (slot < 0)
            return;
        if (kind == FieldKind::Work && slot < kWork) {
            if (PackedOfSlot(kDurations + slot, kZeroHours) != packed)
                SetPackedOfSlot(kDurations + slot, packed, kZeroHours);
        } else if (kind == FieldKind::Duration && slot < kDurations) {
            if (PackedOfSlot(slot, kZeroDays) != packed)
                SetPackedOfSlot(slot, packed, kZeroDays);
        }
    }
    // True when the percent differed and was written.
    bool UpdatePercent(int slot, int value)
    {
        if (slot < 0 || slot >= kPercents || m_percents[static_cast<size_t>(slot)] == value)
            return false;
        m_percents[static_cast<size_t>(slot)] = value;
        return true;
    }
    void UpdateCost(int slot, const COleCurrency& value);
    // UpdateCost with a valid 0 of each cost slot of the mask (bit n: slot
    // n; none held stays none held): a task without costs costs one test.
    void ZeroCosts(std::uint64_t slots)
    {
        for (std::uint64_t held = m_costs.Present() & slots; held != 0; held &= held - 1)
            UpdateCost(std::countr_zero(held), COleCurrency());
    }
    // Where a field of a kind keeps its value: its slot among the task's
    // values of that kind, -1 when the field keeps none, kNoSlot for a kind
    // the record does not keep by slot (and for the assignment text).
    static constexpr int kNoSlot = -2;
    static int ValueSlotOf(int field, int kind);
    // The slots of a kind whose fields HoldsValue would tell (bit n: slot
    // n), all at once; every bit for a kind not kept by slot.
    std::uint64_t HeldSlots(int kind) const
    {
        std::uint64_t held = 0;
        switch (kind) {
        case FieldKind::Text:
            return m_texts.Present();
        case FieldKind::Date:
            return m_dates.Present();
        case FieldKind::Cost:
            return m_costs.Present();
        case FieldKind::Number:
            return m_numbers.Present();
        case FieldKind::Duration:
            return m_durations.Present() & ((std::uint64_t{1} << kDurations) - 1);
        case FieldKind::Work:
            return m_durations.Present() >> kDurations;
        case FieldKind::Flag:
            return m_flags;
        case FieldKind::Percent:
            for (size_t slot = 0; slot < m_percents.size(); ++slot)
                held |= std::uint64_t{m_percents[slot] != 0} << slot;
            return held;
        case FieldKind::List:
            for (size_t slot = 0; slot < m_listValues.size(); ++slot)
                held |= std::uint64_t{m_listValues[slot] != 0} << slot;
            return held;
        default:
            return ~std::uint64_t{0};
        }
    }
    // False when the field whose kind and value slot are given holds its
    // initial value (empty, null, zero, no flag, the first list word) and so
    // has nothing to show; true for kNoSlot. Cheaper than reading the value:
    // writers of many tasks look the slot up once.
    bool HoldsValue(int kind, int slot) const
    {
        if (slot == kNoSlot)
            return true;
        switch (kind) {
        case FieldKind::Text:
            return m_texts.Has(slot);
        case FieldKind::Date:
            return m_dates.Has(slot);
        case FieldKind::Cost:
            return m_costs.Has(slot);
        case FieldKind::Number:
            return m_numbers.Has(slot);
        case FieldKind::Duration:
            return m_durations.Has(slot);
        case FieldKind::Work:
            return slot >= 0 && m_durations.Has(kDurations + slot);
        case FieldKind::Percent:
            return slot >= 0 && m_percents[static_cast<size_t>(slot)] != 0;
        case FieldKind::Flag:
            return slot >= 0 && (m_flags >> slot & 1) != 0;
        case FieldKind::List:
            return slot >= 0 && m_listValues[static_cast<size_t>(slot)] != 0;
        default:
            return true;
        }
    }
    void SetNumber(int field, double value);
    // List values are 0-255; others are ignored.
    int GetListValue(int field) const;
    void SetListValue(int field, int value);
    // "ID" (23), "Outline Level" (85), "Unique ID" (86, the task key) and
    // "Objects" (97); 0 for any other field, whose setting is ignored.
    int GetInt(int field) const;
    // GetInt(FieldId::UniqueId) and GetInt(FieldId::OutlineLevel) without
    // the lookup: the outline asks them of every row it walks.
    std::uint32_t TaskKeyValue() const { return m_taskKey; }
    int OutlineLevelValue() const { return m_outlineLevel; }
    void SetInt(int field, int value);
    // 1-10 for the first set flag among "Flag1" to "Flag10", else 11-20 for
    // "Flag11" to "Flag20", else 0.
    int GetFirstSetFlag() const;

    // Per-task states beside the fields.
    // Children the task had in a linked plan when they were last fetched; -1
    // until then.
    int GetSpareNumber() const { return m_spareNumber; }
    void SetSpareNumber(int value) { m_spareNumber = value; }
    // Where the task's line starts in the text it was imported from; -1 when none.
    int GetSourcePosition() const { return m_sourcePosition; }
    void SetSourcePosition(int value) { m_sourcePosition = value; }
    // The "Unique ID Predecessors" and "Unique ID Successors" texts last read
    // from a linked plan.
    QString GetPredecessorText() const;
    void SetPredecessorText(const QString& text);
    QString GetSuccessorText() const;
    void SetSuccessorText(const QString& text);
    // The work of each assignment as an exchange file gave it, by the
    // resource's unique id: "7=<packed work>" entries joined by
    // AssignmentSeparator() (ResourceTable.h); empty when the assignments
    // share the task's work evenly. Copied with the record.
    QString GetAssignmentWork() const;
    void SetAssignmentWork(const QString& text);

    static constexpr std::uint32_t kZeroDays = 2;  // packed duration: 0, unit days
    static constexpr std::uint32_t kZeroHours = 1; // packed duration: 0, unit hours

private:
    static constexpr int kTexts = 41, kPercents = 6, kFlags = 64, kDurations = 21, kWork = 9, kCosts = 24,
                         kDates = 48, kNumbers = 20, kLists = 6;
    // Text slots after the fields' own.
    static constexpr int kResourceSlot = kTexts, kPredecessorSlot = kTexts + 1, kSuccessorSlot = kTexts + 2,
                         kAssignmentWorkSlot = kTexts + 3;

    // A text field's slot (the assignment text's own); -1 for none.
    static int TextSlotOf(int field);
    QString TextOfSlot(int slot) const;
    void SetTextOfSlot(int slot, const QString& text);

    template <size_t N> static bool AllValid(std::span<const COleDateTime, N> values)
    {
        for (const COleDateTime& value : values)
            if (value.GetStatus() != COleDateTime::valid)
                return false;
        return true;
    }
    // UpdateDates of the run's first count slots, those the inline case
    // leaves.
    void UpdateRunApart(const CDateRun& run, const COleDateTime* values, size_t count);

    // SetDates by slot; negative slots are skipped.
    void SetDateSlots(const int* slots, const COleDateTime* values, int count);

    std::uint32_t PackedOfSlot(int slot, std::uint32_t initial) const
    {
        const std::uint32_t* packed = m_durations.Find(slot);
        return packed ? *packed : initial;
    }
    void SetPackedOfSlot(int slot, std::uint32_t packed, std::uint32_t initial);

    std::int32_t m_id = -1;
    std::uint32_t m_taskKey = 0xFFFFFFFF;
    std::int32_t m_outlineLevel = -1;
    std::int32_t m_objects = 0;
    std::int32_t m_spareNumber = -1;
    std::int32_t m_sourcePosition = -1;
    std::uint64_t m_flags = 0;        // bit n: flag slot n
    std::uint64_t m_invalidDates = 0; // bit n: the date of slot n is invalid
    std::array<std::int32_t, kPercents> m_percents{};
    std::array<std::uint8_t, kLists> m_listValues{};
    // Field texts, then resource assignments, predecessor and successor
    // texts, assignment work.
    CSparseSlots<QString> m_texts;
    CSparseSlots<double> m_dates;  // days since 1899-12-30 of the dates that are not null
    CSparseSlots<std::uint32_t> m_durations; // packed durations, then packed work
    CSparseSlots<COleCurrency> m_costs;
    CSparseSlots<double> m_numbers;
};
