/*
 * Holds a task's field values and finds them by field id. SlotOf turns an id into an index within
 * the storage of one kind, and the typed getters and setters go through it, so an id of the wrong
 * kind reads as a default and is ignored on writing. Texts, costs, dates and numbers are kept
 * sparsely: storing the empty value removes the entry. The id, task key, outline level and object
 * count are plain members served by GetInt and SetInt. Predecessor and successor texts have slots
 * of their own, which CopyFrom treats specially.
 */
#include "model/TaskFieldValues.h"

#include "model/FieldKind.h"
#include "model/FieldTable.h"

#include <bit>

namespace {

constexpr int kResourceInfoField = 269;
constexpr int kIdField = 23, kOutlineLevelField = 85, kTaskKeyField = 86, kObjectsField = 97;
constexpr int kFlag1Field = 72, kFlag11Field = 174, kFlagsPerRange = 10;

// The slot of a task field of the given kind within an array of slotCount;
// -1 for a field of another kind, a project or pseudo-field, an unknown id or
// a slot past the array.
int SlotOf(int field, int kind, int slotCount)
{
    // Tested before the table lookup, so FieldEntryOf is asked about task fields only.
    if (field < FieldRange::FirstTask || field > FieldRange::LastTask)
        return -1;
    const FieldEntry& entry = FieldEntryOf(field);
    return entry.kind == kind && entry.slot < slotCount ? entry.slot : -1;
}

// Compares the bits because -0.0 == 0.0 is true. Negative zero has its sign bit set, so it counts
// as a value and is stored.
bool IsPositiveZero(double value)
{
    return std::bit_cast<std::uint64_t>(value) == 0;
}

} // namespace

CTaskFieldValues::CTaskFieldValues(int id, std::uint32_t taskKey, int outlineLevel)
    : m_id(id), m_taskKey(taskKey), m_outlineLevel(outlineLevel)
{
}

// The new object has no link texts yet and CopyFrom keeps the target's own, so the copy does not
// take over the predecessors and successors of the other.
CTaskFieldValues::CTaskFieldValues(const CTaskFieldValues& other)
{
    CopyFrom(other);
}

CTaskFieldValues& CTaskFieldValues::operator=(const CTaskFieldValues& other)
{
    Assign(other);
    return *this;
}

// Copies everything except the predecessor and successor texts. A task with predecessors "3" that
// copies from one with "5" still has "3" afterwards.
void CTaskFieldValues::CopyFrom(const CTaskFieldValues& other)
{
    if (&other == this)
        return;
    // Must be read before m_texts is replaced, since both texts live in it; they are put back at
    // the end.
    const QString predecessors = GetPredecessorText();
    const QString successors = GetSuccessorText();
    m_id = other.m_id;
    m_taskKey = other.m_taskKey;
    m_outlineLevel = other.m_outlineLevel;
    m_objects = other.m_objects;
    m_spareNumber = other.m_spareNumber;
    m_texts = other.m_texts;
    m_percents = other.m_percents;
    m_flags = other.m_flags;
    m_durations = other.m_durations;
    m_work = other.m_work;
    m_costs = other.m_costs;
    m_dates = other.m_dates;
    m_numbers = other.m_numbers;
    m_listValues = other.m_listValues;
    m_borderKey = other.m_borderKey;
    m_sourcePosition = other.m_sourcePosition;
    m_chartItem = other.m_chartItem;
    SetPredecessorText(predecessors);
    SetSuccessorText(successors);
}

// Goes through operator=, and so through Assign; CopyFrom by itself would keep the link texts.
void CTaskFieldValues::Reset()
{
    *this = CTaskFieldValues();
}

QString CTaskFieldValues::TextOfSlot(int slot) const
{
    const QString* text = m_texts.Find(slot);
    return text ? *text : QString();
}

// An empty text is stored as no entry, which TextOfSlot reads back as empty.
void CTaskFieldValues::SetTextOfSlot(int slot, const QString& text)
{
    if (text.isEmpty())
        m_texts.Remove(slot);
    else
        m_texts.Set(slot, text);
}

QString CTaskFieldValues::GetText(int field) const
{
    // The resource field has a fixed slot of its own and is handled before the lookup by kind.
    if (field == kResourceInfoField)
        return TextOfSlot(kResourceSlot);
    const int slot = SlotOf(field, FieldKind::Text, kTexts);
    return slot >= 0 ? TextOfSlot(slot) : QString();
}

void CTaskFieldValues::SetText(int field, const QString& text)
{
    const int slot = field == kResourceInfoField ? kResourceSlot : SlotOf(field, FieldKind::Text, kTexts);
    if (slot >= 0)
        SetTextOfSlot(slot, text);
}

// Appends to words without clearing it, and splits at each punctuation character. Spaces do not
// split. "a,,b" gives "a", "" and "b", while "a," gives just "a", because only the last word is
// dropped when empty.
void CTaskFieldValues::SplitText(int field, QStringList& words) const
{
    const QString text = GetText(field);
    QString word;
    for (const QChar c : text) {
        if (c.isPunct()) {
            words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
}

int CTaskFieldValues::GetPercent(int field) const
{
    const int slot = SlotOf(field, FieldKind::Percent, kPercents);
    return slot >= 0 ? m_percents[slot] : 0;
}

void CTaskFieldValues::SetPercent(int field, int value)
{
    const int slot = SlotOf(field, FieldKind::Percent, kPercents);
    if (slot >= 0)
        m_percents[slot] = value;
}

bool CTaskFieldValues::GetFlag(int field) const
{
    const int slot = SlotOf(field, FieldKind::Flag, kFlags);
    // The slot is tested first, as shifting by -1 would be undefined.
    return slot >= 0 && (m_flags >> slot & 1) != 0;
}

void CTaskFieldValues::SetFlag(int field, bool on)
{
    const int slot = SlotOf(field, FieldKind::Flag, kFlags);
    if (slot < 0)
        return;
    // The 64-bit one is needed for slots from 31 up, where shifting a plain int would not do.
    const std::uint64_t bit = std::uint64_t{1} << slot;
    m_flags = on ? m_flags | bit : m_flags & ~bit;
}

std::uint32_t CTaskFieldValues::GetDuration(int field) const
{
    const int slot = SlotOf(field, FieldKind::Duration, kDurations);
    // Values are packed, so the fallback is the constant for zero days; GetWork uses zero hours in
    // the same way.
    return slot >= 0 ? m_durations[slot] : kZeroDays;
}

void CTaskFieldValues::SetDuration(int field, std::uint32_t packed)
{
    const int slot = SlotOf(field, FieldKind::Duration, kDurations);
    if (slot >= 0)
        m_durations[slot] = packed;
}

std::uint32_t CTaskFieldValues::GetWork(int field) const
{
    const int slot = SlotOf(field, FieldKind::Work, kWork);
    return slot >= 0 ? m_work[slot] : kZeroHours;
}

void CTaskFieldValues::SetWork(int field, std::uint32_t packed)
{
    const int slot = SlotOf(field, FieldKind::Work, kWork);
    if (slot >= 0)
        m_work[slot] = packed;
}

COleCurrency CTaskFieldValues::GetCostRef(int field) const
{
    const COleCurrency* value = m_costs.Find(SlotOf(field, FieldKind::Cost, kCosts));
    return value ? *value : COleCurrency();
}

void CTaskFieldValues::SetCost(int field, const COleCurrency& value)
{
    const int slot = SlotOf(field, FieldKind::Cost, kCosts);
    if (slot < 0)
        return;
    // Only a valid zero is dropped. A cost with another status is stored even if its amount is 0,
    // so the status is not lost.
    if (value.GetStatus() == COleCurrency::valid && value.m_cur == 0)
        m_costs.Remove(slot);
    else
        m_costs.Set(slot, value);
}

COleDateTime CTaskFieldValues::GetDateRef(int field) const
{
    const COleDateTime* value = m_dates.Find(SlotOf(field, FieldKind::Date, kDates));
    return value ? *value : COleDateTime();
}

void CTaskFieldValues::SetDate(int field, const COleDateTime& value)
{
    const int slot = SlotOf(field, FieldKind::Date, kDates);
    if (slot < 0)
        return;
    // A null date is kept as no entry; a date with any other status is stored with it.
    if (value.GetStatus() == COleDateTime::null)
        m_dates.Remove(slot);
    else
        m_dates.Set(slot, value);
}

double CTaskFieldValues::GetNumber(int field) const
{
    const double* value = m_numbers.Find(SlotOf(field, FieldKind::Number, kNumbers));
    return value ? *value : 0.0;
}

void CTaskFieldValues::SetNumber(int field, double value)
{
    const int slot = SlotOf(field, FieldKind::Number, kNumbers);
    if (slot < 0)
        return;
    if (IsPositiveZero(value))
        m_numbers.Remove(slot);
    else
        m_numbers.Set(slot, value);
}

int CTaskFieldValues::GetListValue(int field) const
{
    const int slot = SlotOf(field, FieldKind::List, kLists);
    return slot >= 0 ? m_listValues[slot] : 0;
}

void CTaskFieldValues::SetListValue(int field, int value)
{
    const int slot = SlotOf(field, FieldKind::List, kLists);
    // Values outside 0 to 255 are ignored, not cut down: 256 would otherwise turn into 0 in the
    // byte.
    if (slot >= 0 && value >= 0 && value <= 0xFF)
        m_listValues[slot] = static_cast<std::uint8_t>(value);
}

int CTaskFieldValues::GetInt(int field) const
{
    switch (field) {
    case kIdField:
        return m_id;
    case kTaskKeyField:
        // A key above 0x7FFFFFFF comes out negative, and SetInt's cast restores it: 0xFFFFFFFF
        // reads as -1 and is written back as 0xFFFFFFFF.
        return static_cast<int>(m_taskKey);
    case kOutlineLevelField:
        return m_outlineLevel;
    case kObjectsField:
        return m_objects;
    default:
        return 0;
    }
}

void CTaskFieldValues::SetInt(int field, int value)
{
    switch (field) {
    case kIdField:
        m_id = value;
        break;
    case kTaskKeyField:
        m_taskKey = static_cast<std::uint32_t>(value);
        break;
    case kOutlineLevelField:
        m_outlineLevel = value;
        break;
    case kObjectsField:
        m_objects = value;
        break;
    default:
        break;
    }
}

// Returns the flag's number from 1 to 20, or 0 when none is set. The lower range is searched
// first, so with fields 75 and 176 both set the answer is 4; with 176 alone it is 10 + 2 + 1 = 13.
int CTaskFieldValues::GetFirstSetFlag() const
{
    for (int i = 0; i < kFlagsPerRange; ++i)
        if (GetFlag(kFlag1Field + i))
            return i + 1;
    for (int i = 0; i < kFlagsPerRange; ++i)
        if (GetFlag(kFlag11Field + i))
            return kFlagsPerRange + i + 1;
    return 0;
}

QString CTaskFieldValues::GetPredecessorText() const
{
    return TextOfSlot(kPredecessorSlot);
}

void CTaskFieldValues::SetPredecessorText(const QString& text)
{
    SetTextOfSlot(kPredecessorSlot, text);
}

QString CTaskFieldValues::GetSuccessorText() const
{
    return TextOfSlot(kSuccessorSlot);
}

void CTaskFieldValues::SetSuccessorText(const QString& text)
{
    SetTextOfSlot(kSuccessorSlot, text);
}
