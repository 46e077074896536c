#pragma once

#include "model/calendar/Calendar.h"
#include "model/calendar/DayMinute.h"
#include "model/calendar/WorkingMinuteIndex.h"
#include "model/format/PackedDuration.h"

#include <cstdint>
#include <cstring>
#include <vector>

// The project calendar as one calculation reads it: the same answers as the
// calendar's, with working time added to a date, and a date moved to the
// start or the finish of working time, remembered. A calculation asks the
// same questions again and again (a task's finish for each of its links,
// every date once more when the passes run twice); a new answer is a sum
// on the calendar's count of working minutes (CWorkingMinuteIndex), a
// remembered one is a table look-up.
//
// The table is direct-mapped and sized to the project: a new question
// replaces whatever shared its slot. One calculation owns it; it is not
// shared between threads.
class CScheduleCalendar
{
public:
    // The calendar must outlive this and not change while it is used.
    CScheduleCalendar(const CCalendar& calendar, size_t nodeCount) : m_calendar(calendar), m_index(calendar)
    {
        // About four sums per task fit; a small project gets a small table.
        size_t slots = 64;
        while (slots < 4 * nodeCount && slots < kMaxSlots)
            slots *= 2;
        m_slots.resize(slots);
        m_mask = slots - 1;
    }

    COleDateTime AddDuration(const COleDateTime& start, int packed, bool negate = false) const
    {
        // Nothing to add and dates that are not valid come straight back.
        if (!CPackedDuration::FromPacked(packed).HasAmount() || !start.IsValid())
            return start;
        SSlot& slot = Find(start, packed, negate ? Kind::Subtract : Kind::Add);
        if (!slot.known) {
            slot.result = m_index.AddDuration(start, packed, negate);
            slot.known = true;
        }
        return slot.result;
    }
    bool SnapBackToWorkingFinish(COleDateTime& date, int packed) const
    {
        return Snap(date, packed, Kind::SnapBack);
    }
    bool SnapForwardToWorkingStart(COleDateTime& date, int packed) const
    {
        return Snap(date, packed, Kind::SnapForward);
    }

    // A task's start and finish from the date it may start at, or must
    // finish by (CWorkingMinuteIndex::SpanForward). A new date is answered
    // at once and its snap remembered: the task's links ask it again. From
    // a date asked before (tasks without links all ask the project's start)
    // the span's other end is remembered too, by the snapped date and the
    // duration: tasks of the same duration ask it alike.
    CWorkingMinuteIndex::SSpan SpanForward(const COleDateTime& from, int packed) const
    {
        return Span(from, packed, Kind::SnapForward);
    }
    CWorkingMinuteIndex::SSpan SpanBackward(const COleDateTime& by, int packed) const
    {
        return Span(by, packed, Kind::SnapBack);
    }

    int GetDuration(const COleDateTime& first, const COleDateTime& second, int unit) const
    {
        return m_index.GetDuration(first, second, unit);
    }
    bool IsWithinWorkingTime(const COleDateTime& date, bool orAtAnEnd = false) const
    {
        return m_index.IsWithinWorkingTime(date, orAtAnEnd);
    }
    bool HasWeeklyWorkingTime() const { return m_calendar.HasWeeklyWorkingTime(); }
    bool HasWorkingTime() const { return m_calendar.HasWorkingTime(); }

private:
    // SpanForward and SpanBack hold the other end of a span from a snapped date.
    enum class Kind : std::uint8_t { Add, Subtract, SnapForward, SnapBack, SpanForward, SpanBack };
    // A question's duration and kind in one word, so that a slot is
    // matched by two comparisons; all ones is none a question makes.
    static constexpr std::uint64_t kNoQuestion = ~std::uint64_t{0};
    static std::uint64_t Question(int packed, Kind kind)
    {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(packed)) << 3 |
               static_cast<unsigned>(kind);
    }
    struct SSlot
    {
        std::uint64_t date = 0; // the date asked about, bit for bit
        std::uint64_t question = kNoQuestion;
        bool known = false; // the slot holds the answer
        bool succeeded = false;
        COleDateTime result;
    };
    static constexpr size_t kMaxSlots = size_t{1} << 14;
    // What every snap of working time asks with.
    static constexpr int kWorkingMinute = CPackedDuration(1, DurationUnit::Minutes).Packed();

    // The slot of a question; not known when it held another.
    SSlot& Find(const COleDateTime& date, int packed, Kind kind) const
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &date.m_dt, sizeof bits);
        const std::uint64_t question = Question(packed, kind);
        SSlot& slot =
            m_slots[static_cast<size_t>(((bits ^ question) * 0x9E3779B97F4A7C15ull) >> 40) & m_mask];
        if (slot.date != bits || slot.question != question) {
            slot.date = bits;
            slot.question = question;
            slot.known = false;
        }
        return slot;
    }

    bool Snap(COleDateTime& date, int packed, Kind kind) const
    {
        // A snap reads of the duration only whether it is working time with
        // an amount: without, the date stays; with, tasks of any length ask
        // the same question (a task's successors snap its finish alike).
        if (!DayMinute::IsSnapped(packed))
            return true;
        packed = kWorkingMinute;
        const auto compute = [this, packed, kind](COleDateTime& at) {
            return kind == Kind::SnapBack ? m_index.SnapBackToWorkingFinish(at, packed)
                                          : m_index.SnapForwardToWorkingStart(at, packed);
        };
        if (!date.IsValid())
            return compute(date);
        SSlot& slot = Find(date, packed, kind);
        if (!slot.known) {
            slot.result = date;
            slot.succeeded = compute(slot.result);
            slot.known = true;
        }
        date = slot.result;
        return slot.succeeded;
    }

    CWorkingMinuteIndex::SSpan Span(const COleDateTime& date, int packed, Kind snap) const
    {
        const bool forward = snap == Kind::SnapForward;
        // Nothing to snap: the steps, whose sums are remembered.
        if (!DayMinute::IsSnapped(packed) || !date.IsValid())
            return forward ? CWorkingMinuteIndex::StepwiseForward(*this, date, packed)
                           : CWorkingMinuteIndex::StepwiseBackward(*this, date, packed);
        const auto answer = [this, &date, packed, forward] {
            return forward ? m_index.SpanForward(date, packed) : m_index.SpanBackward(date, packed);
        };
        SSlot& snapSlot = Find(date, kWorkingMinute, snap);
        if (!snapSlot.known) {
            const CWorkingMinuteIndex::SSpan span = answer();
            snapSlot.result = forward ? span.start : span.finish;
            snapSlot.succeeded = span.snapped;
            snapSlot.known = true;
            return span;
        }
        // Copied: the next question may take the slot.
        const COleDateTime snapped = snapSlot.result;
        const bool succeeded = snapSlot.succeeded;
        if (!snapped.IsValid())
            return answer();
        SSlot& endSlot = Find(snapped, packed, forward ? Kind::SpanForward : Kind::SpanBack);
        if (!endSlot.known) {
            const CWorkingMinuteIndex::SSpan span = answer();
            endSlot.result = forward ? span.finish : span.start;
            endSlot.known = true;
            return span;
        }
        return forward ? CWorkingMinuteIndex::SSpan{snapped, endSlot.result, succeeded}
                       : CWorkingMinuteIndex::SSpan{endSlot.result, snapped, succeeded};
    }

    const CCalendar& m_calendar; // not owned
    // Answers what the table does not hold.
    CWorkingMinuteIndex m_index;
    mutable std::vector<SSlot> m_slots;
    size_t m_mask = 0;
};
