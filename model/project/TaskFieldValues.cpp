/*
 * Keeps one task's field values by turning a field id and a value kind into a slot, then reading
 * or writing that slot in the store for the kind. In the sparse stores a slot is present only
 * while its value differs from the initial one, so setters remove slots as well as fill them, and
 * readers supply the initial value for an absent slot. Writers of many tasks look slots up once
 * with ValueSlotOf and use the Update methods, which compare before they write. A date is split
 * between its day number and a bit in m_invalidDates, and the two have to change together.
 */
#include "model/project/TaskFieldValues.h"

#include "model/fields/FieldIds.h"
#include "model/fields/FieldKind.h"
#include "model/fields/FieldTable.h"
#include "model/format/TextUtil.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace {

// The slot of a task field of the given kind within an array of slotCount;
// -1 for a field of another kind, a project or pseudo-field, an unknown id or
// a slot past the array.
int SlotOf(int field, int kind, int slotCount)
{
    // Only ids in the task range go on to the catalogue; the test below compares nothing but kind
    // and slot.
    if (field < FieldRange::FirstTask || field > FieldRange::LastTask)
        return -1;
    const FieldEntry& entry = FieldEntryOf(field);
    // A negative slot in the entry would be passed on as it is, so callers test for a slot below 0
    // and not for -1 alone.
    return entry.kind == kind && entry.slot < slotCount ? entry.slot : -1;
}

// The array's own extent is the bound for the slot, so no separate count can get out of step with
// it.
template <class T, std::size_t N> T ReadSlot(const std::array<T, N>& values, int field, int kind, T initial)
{
    const int slot = SlotOf(field, kind, static_cast<int>(N));
    return slot >= 0 ? values[slot] : initial;
}

template <class T, std::size_t N> void WriteSlot(std::array<T, N>& values, int field, int kind, T value)
{
    const int slot = SlotOf(field, kind, static_cast<int>(N));
    if (slot >= 0)
        values[slot] = value;
}

// Find is also asked for -1 here, and has to answer null for it as for a slot that is not held.
template <class T> T ReadSparse(const CSparseSlots<T>& values, int field, int kind, int slotCount)
{
    const T* value = values.Find(SlotOf(field, kind, slotCount));
    return value ? *value : T();
}

// Keeps a value only when it differs from the kind's initial one.
template <class T>
void WriteSparse(CSparseSlots<T>& values, int field, int kind, int slotCount, const T& value, bool isInitial)
{
    const int slot = SlotOf(field, kind, slotCount);
    if (slot < 0)
        return;
    // Storing an initial value instead of removing the slot would make HoldsValue and HeldSlots
    // report something to show, since they test presence only for the sparse kinds.
    if (isInitial)
        values.Remove(slot);
    else
        values.Set(slot, value);
}

// Compares bits because -0.0 == 0.0 is true: -0.0 has its sign bit set, so it counts as a value of
// its own and is kept.
bool IsPositiveZero(double value)
{
    return std::bit_cast<std::uint64_t>(value) == 0;
}

} // namespace

CTaskFieldValues::CTaskFieldValues(int id, std::uint32_t taskKey, int outlineLevel)
    : m_id(id), m_taskKey(taskKey), m_outlineLevel(outlineLevel)
{
}

// The members start from their initialisers in the class, so the predecessor and successor texts
// that CopyFrom preserves are the empty ones of a new record.
CTaskFieldValues::CTaskFieldValues(const CTaskFieldValues& other)
{
    CopyFrom(other);
}

CTaskFieldValues& CTaskFieldValues::operator=(const CTaskFieldValues& other)
{
    Assign(other);
    return *this;
}

void CTaskFieldValues::CopyFrom(const CTaskFieldValues& other)
{
    if (&other == this)
        return;
    // These two texts share m_texts with the field texts (slots 42 and 43), so they have to be
    // read before the store is replaced. Writing them back afterwards also removes the other
    // record's texts when this record had none.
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
    m_invalidDates = other.m_invalidDates;
    m_durations = other.m_durations;
    m_costs = other.m_costs;
    m_dates = other.m_dates;
    m_numbers = other.m_numbers;
    m_listValues = other.m_listValues;
    m_sourcePosition = other.m_sourcePosition;
    SetPredecessorText(predecessors);
    SetSuccessorText(successors);
}

// The temporary selects the move assignment, which replaces the predecessor and successor texts
// too. Assigning from a named record would go through CopyFrom and leave them in place.
void CTaskFieldValues::Reset()
{
    *this = CTaskFieldValues();
}

QString CTaskFieldValues::TextOfSlot(int slot) const
{
    const QString* text = m_texts.Find(slot);
    return text ? *text : QString();
}

// A null and an empty text both drop the slot, so either reads back as a null QString.
void CTaskFieldValues::SetTextOfSlot(int slot, const QString& text)
{
    if (text.isEmpty())
        m_texts.Remove(slot);
    else
        m_texts.Set(slot, text);
}

// The assignment text's field lies outside the task range, where SlotOf would answer -1, so it is
// tested first and given slot 41, just after the fields' own 0-40.
int CTaskFieldValues::TextSlotOf(int field)
{
    return field == FieldId::TaskResourceInfo ? kResourceSlot : SlotOf(field, FieldKind::Text, kTexts);
}

QString CTaskFieldValues::GetText(int field) const
{
    const int slot = TextSlotOf(field);
    return slot >= 0 ? TextOfSlot(slot) : QString();
}

void CTaskFieldValues::SetText(int field, const QString& text)
{
    const int slot = TextSlotOf(field);
    if (slot >= 0)
        SetTextOfSlot(slot, text);
}

// Gathers non-empty texts in batches of up to 8 and hands each batch to SetMany. Two texts for one
// slot can land in the same batch, so the result of setting them in turn then rests on SetMany's
// own order.
void CTaskFieldValues::SetTexts(const int* fields, const QString* texts, int count)
{
    constexpr int kBatch = 8;
    int slots[kBatch];
    QString values[kBatch];
    int kept = 0;
    const auto flush = [&] {
        m_texts.SetMany(slots, values, kept);
        kept = 0;
    };
    for (int i = 0; i < count; ++i) {
        const int slot = TextSlotOf(fields[i]);
        if (slot < 0)
            continue;
        if (texts[i].isEmpty()) {
            flush(); // in turn: a later empty text undoes an earlier one
            m_texts.Remove(slot);
            continue;
        }
        // Makes room before the arrays overflow: a ninth text first sends off the eight gathered,
        // then goes to index 0.
        if (kept == kBatch)
            flush();
        slots[kept] = slot;
        values[kept] = texts[i];
        ++kept;
    }
    flush();
}

void CTaskFieldValues::SplitText(int field, QStringList& words) const
{
    SplitWords(GetText(field), words);
}

int CTaskFieldValues::GetPercent(int field) const
{
    return ReadSlot(m_percents, field, FieldKind::Percent, 0);
}

void CTaskFieldValues::SetPercent(int field, int value)
{
    WriteSlot(m_percents, field, FieldKind::Percent, value);
}

bool CTaskFieldValues::GetFlag(int field) const
{
    const int slot = SlotOf(field, FieldKind::Flag, kFlags);
    // The shift binds tighter than the &, so this tests bit 0 of the shifted flags.
    return slot >= 0 && (m_flags >> slot & 1) != 0;
}

void CTaskFieldValues::SetFlag(int field, bool on)
{
    const int slot = SlotOf(field, FieldKind::Flag, kFlags);
    if (slot < 0)
        return;
    // The one has to be 64 bits wide, because flag slots go up to 63.
    const std::uint64_t bit = std::uint64_t{1} << slot;
    m_flags = on ? m_flags | bit : m_flags & ~bit;
}

// Takes an index into the store that durations and work share, and the caller supplies the initial
// value: 2 for a duration, 1 for work. A duration of zero hours (packed 1) is therefore kept, as
// it differs from zero days.
void CTaskFieldValues::SetPackedOfSlot(int slot, std::uint32_t packed, std::uint32_t initial)
{
    if (packed == initial)
        m_durations.Remove(slot);
    else
        m_durations.Set(slot, packed);
}

std::uint32_t CTaskFieldValues::GetDuration(int field) const
{
    const int slot = SlotOf(field, FieldKind::Duration, kDurations);
    return slot >= 0 ? PackedOfSlot(slot, kZeroDays) : kZeroDays;
}

void CTaskFieldValues::SetDuration(int field, std::uint32_t packed)
{
    const int slot = SlotOf(field, FieldKind::Duration, kDurations);
    if (slot >= 0)
        SetPackedOfSlot(slot, packed, kZeroDays);
}

// Work follows the durations in their store.
std::uint32_t CTaskFieldValues::GetWork(int field) const
{
    const int slot = SlotOf(field, FieldKind::Work, kWork);
    // Work slot 0 is store slot 21 and work slot 8 is 29. The slot is checked against kWork before
    // the offset is added, so work cannot run into durations.
    return slot >= 0 ? PackedOfSlot(kDurations + slot, kZeroHours) : kZeroHours;
}

void CTaskFieldValues::SetWork(int field, std::uint32_t packed)
{
    const int slot = SlotOf(field, FieldKind::Work, kWork);
    if (slot >= 0)
        SetPackedOfSlot(kDurations + slot, packed, kZeroHours);
}

COleCurrency CTaskFieldValues::GetCostRef(int field) const
{
    return ReadSparse(m_costs, field, FieldKind::Cost, kCosts);
}

void CTaskFieldValues::SetCost(int field, const COleCurrency& value)
{
    // The amount alone is not enough: a cost that is null or invalid has to be stored even if its
    // amount is 0, or it would read back as the initial value.
    const bool isInitial = value.GetStatus() == COleCurrency::valid && value.m_cur == 0;
    WriteSparse(m_costs, field, FieldKind::Cost, kCosts, value, isInitial);
}

COleDateTime CTaskFieldValues::GetDateRef(int field) const
{
    const int slot = SlotOf(field, FieldKind::Date, kDates);
    const double* days = m_dates.Find(slot);
    // A null date has no slot. Returning here also keeps the shift below from running with a
    // negative slot.
    if (days == nullptr)
        return COleDateTime::Null();
    COleDateTime date(*days);
    if ((m_invalidDates >> slot & 1) != 0)
        date.SetStatus(COleDateTime::invalid);
    return date;
}

void CTaskFieldValues::SetDate(int field, const COleDateTime& value)
{
    SetDates(&field, &value, 1);
}

void CTaskFieldValues::SetDates(const int* fields, const COleDateTime* values, int count)
{
    // Fields that are not dates become negative slots, which SetDateSlots skips, so slots and
    // values stay aligned. Batches go in order, so a later batch still overrides an earlier one.
    constexpr int kBatch = CSparseSlots<double>::kMaxSlots;
    int slots[kBatch];
    for (int first = 0; first < count; first += kBatch) {
        const int batch = std::min(kBatch, count - first);
        for (int i = 0; i < batch; ++i)
            slots[i] = SlotOf(fields[first + i], FieldKind::Date, kDates);
        SetDateSlots(slots, values + first, batch);
    }
}

void CTaskFieldValues::SetDateSlots(const int* slots, const COleDateTime* values, int count)
{
    // In turn, a later date of a slot undoes an earlier one: only the last
    // of each counts, and the record takes its new slots at once.
    std::uint64_t given = 0;
    // Left uninitialised: an entry is read only where given has its bit. Slots 1, 3, 1 give the
    // bits 1010, with last[1] = 2 and last[3] = 1.
    int last[kDates];
    for (int i = 0; i < count; ++i) {
        if (slots[i] < 0 || slots[i] >= kDates)
            continue;
        given |= std::uint64_t{1} << slots[i];
        last[slots[i]] = i;
    }
    std::uint64_t dated = 0, invalid = 0;
    // rest & (rest - 1) clears the lowest set bit, so this visits the given slots from the lowest
    // up, each once.
    for (std::uint64_t rest = given; rest != 0; rest &= rest - 1) {
        const int slot = std::countr_zero(rest);
        const COleDateTime::DateTimeStatus status = values[last[slot]].GetStatus();
        if (status != COleDateTime::null)
            dated |= std::uint64_t{1} << slot;
        if (status == COleDateTime::invalid)
            invalid |= std::uint64_t{1} << slot;
    }
    // Adds the dated slots and drops those given as null. With slots 1 and 2 held (0110), slot 2
    // given null and slot 3 given a date, this is (0110 | 1000) & ~0100 = 1010, slots 1 and 3.
    const std::uint64_t present = (m_dates.Present() | dated) & ~(given & ~dated);
    m_dates.Reshape(present);
    // Taken after Reshape, as a pointer from before it may no longer be to the block in use.
    double* const stored = m_dates.Data();
    for (std::uint64_t rest = dated; rest != 0; rest &= rest - 1) {
        const int slot = std::countr_zero(rest);
        // Values lie in slot order, so a slot's index is the number of present slots below it:
        // with 1010 present, slot 3 has one below it and sits at index 1.
        stored[CountSetBits(present & ((std::uint64_t{1} << slot) - 1))] = values[last[slot]].m_dt;
    }
    // Marks of all given slots are cleared first, so one that is now null or valid keeps no old
    // mark.
    m_invalidDates = (m_invalidDates & ~given) | invalid;
}

void CTaskFieldValues::UpdateDates(const int* slots, const COleDateTime* values, int count)
{
    // A date whose slot is held is written in place; those that add or
    // drop a slot go in together, with one allocation.
    constexpr int kBatch = kDates;
    int reshaped[kBatch]; // the slot of each date that adds or drops one, else -1
    for (int first = 0; first < count; first += kBatch) {
        const int batch = std::min(kBatch, count - first);
        bool reshapes = false;
        // Held bits and block pointer stay right for the whole batch because the loop only writes
        // in place; the reshaping waits until its end, and the next batch reads both again.
        const std::uint64_t held = m_dates.Present();
        double* const stored = m_dates.Data();
        // Each held slot's place in the block, in one pass over the held bits.
        std::uint8_t place[kDates];
        std::uint8_t next = 0;
        // Holding slots 1 and 4 gives place[1] = 0 and place[4] = 1. Other entries stay unset and
        // are read only after a test of the held bit.
        for (std::uint64_t rest = held; rest != 0; rest &= rest - 1)
            place[std::countr_zero(rest)] = next++;
        for (int i = 0; i < batch; ++i) {
            reshaped[i] = -1;
            const int slot = slots[first + i];
            if (slot < 0 || slot >= kDates)
                continue;
            const COleDateTime& value = values[first + i];
            const std::uint64_t bit = std::uint64_t{1} << slot;
            double* const days = (held & bit) != 0 ? stored + place[slot] : nullptr;
            const bool null = value.GetStatus() == COleDateTime::null;
            if (days == nullptr || null) {
                // True when a date is given for an absent slot (adds it) or null for a held one
                // (drops it). Null for an absent slot changes nothing.
                if ((days == nullptr) != null) {
                    reshaped[i] = slot;
                    reshapes = true;
                }
                continue;
            }
            // Two invalid dates are equal whatever their days.
            const bool invalid = (m_invalidDates & bit) != 0;
            if (value.GetStatus() == COleDateTime::invalid) {
                if (!invalid) {
                    *days = value.m_dt;
                    m_invalidDates |= bit;
                }
            } else if (invalid || *days != value.m_dt) {
                *days = value.m_dt;
                // An invalid date that becomes valid is written even if its days are equal, since
                // its mark has to go.
                m_invalidDates &= ~bit;
            }
        }
        // Dates already written in place are -1 in reshaped and get skipped, which keeps each
        // remaining slot at the index of its value.
        if (reshapes)
            SetDateSlots(reshaped, values + first, batch);
    }
}

// A count outside 0 to kMaxDates is clamped. Slots out of order or of no date are still stored,
// for UpdateDates to take one by one.
CTaskFieldValues::CDateRun::CDateRun(const int* slots, int count)
    : m_count(static_cast<size_t>(std::clamp(count, 0, kMaxDates)))
{
    m_inOrder = m_count > 0;
    for (size_t i = 0; i < m_count; ++i) {
        m_slots[i] = slots[i];
        if (slots[i] < 0 || slots[i] >= kDates || (i > 0 && slots[i] <= slots[i - 1]))
            m_inOrder = false;
        else
            m_run |= std::uint64_t{1} << slots[i];
    }
    // Without order m_run may be incomplete or 0, and countr_zero of 0 is 64, too far for the
    // shifts below.
    if (!m_inOrder)
        return;
    const int lowest = std::countr_zero(m_run);
    const int highest = 63 - std::countl_zero(m_run);
    m_below = (std::uint64_t{1} << lowest) - 1;
    // Slots 1-6 give m_run = 0x7E, m_below = 1 and m_between = 127 & ~1 = 0x7E. Slots 1 and 3 give
    // m_run = 1010 but m_between = 1110, so the inline case also sees whether slot 2 is held in
    // the gap.
    m_between = ((std::uint64_t{2} << highest) - 1) & ~m_below;
}

void CTaskFieldValues::UpdateRunApart(const CDateRun& run, const COleDateTime* values, size_t count)
{
    // The order is tested first because only then does m_run cover every slot of the run.
    if (run.m_inOrder && (m_dates.Present() & run.m_run) == 0 &&
        std::all_of(values, values + count, [](const COleDateTime& value) { return value.IsNull(); }))
        return; // none held and none given, as a summary's actual dates before any progress
    UpdateDates(run.m_slots.data(), values, static_cast<int>(count));
}

void CTaskFieldValues::UpdateCost(int slot, const COleCurrency& value)
{
    if (slot < 0 || slot >= kCosts)
        return;
    const COleCurrency* stored = m_costs.Find(slot);
    // An absent slot counts as holding COleCurrency(), so writing that value to it leaves the
    // record untouched.
    if (stored != nullptr ? *stored == value : value == COleCurrency())
        return;
    const bool isInitial = value.GetStatus() == COleCurrency::valid && value.m_cur == 0;
    if (isInitial)
        m_costs.Remove(slot);
    else
        m_costs.Set(slot, value);
}

// A work slot comes back as 0-8, without the offset into the shared store; UpdatePacked and
// HoldsValue add that themselves.
int CTaskFieldValues::ValueSlotOf(int field, int kind)
{
    switch (kind) {
    case FieldKind::Text:
        // With kNoSlot, HoldsValue answers true for the assignment text, so it is never taken for
        // empty unread.
        return field == FieldId::TaskResourceInfo ? kNoSlot : SlotOf(field, kind, kTexts);
    case FieldKind::Date:
        return SlotOf(field, kind, kDates);
    case FieldKind::Cost:
        return SlotOf(field, kind, kCosts);
    case FieldKind::Number:
        return SlotOf(field, kind, kNumbers);
    case FieldKind::Duration:
        return SlotOf(field, kind, kDurations);
    case FieldKind::Work:
        return SlotOf(field, kind, kWork);
    case FieldKind::Percent:
        return SlotOf(field, kind, kPercents);
    case FieldKind::Flag:
        return SlotOf(field, kind, kFlags);
    case FieldKind::List:
        return SlotOf(field, kind, kLists);
    default:
        return kNoSlot;
    }
}

double CTaskFieldValues::GetNumber(int field) const
{
    return ReadSparse(m_numbers, field, FieldKind::Number, kNumbers);
}

void CTaskFieldValues::SetNumber(int field, double value)
{
    WriteSparse(m_numbers, field, FieldKind::Number, kNumbers, value, IsPositiveZero(value));
}

int CTaskFieldValues::GetListValue(int field) const
{
    // The type is named because the plain 0 would otherwise be deduced as int, against the array's
    // bytes.
    return ReadSlot<std::uint8_t>(m_listValues, field, FieldKind::List, 0);
}

void CTaskFieldValues::SetListValue(int field, int value)
{
    // Tested before the cast, which would turn 256 into 0 and overwrite the stored value.
    if (value >= 0 && value <= 0xFF)
        WriteSlot(m_listValues, field, FieldKind::List, static_cast<std::uint8_t>(value));
}

int CTaskFieldValues::GetInt(int field) const
{
    switch (field) {
    case FieldId::Id:
        return m_id;
    case FieldId::UniqueId:
        // The key 0xFFFFFFFF of a new record reads as -1, and SetInt turns -1 back into the same
        // key.
        return static_cast<int>(m_taskKey);
    case FieldId::OutlineLevel:
        return m_outlineLevel;
    case FieldId::Objects:
        return m_objects;
    default:
        return 0;
    }
}

void CTaskFieldValues::SetInt(int field, int value)
{
    switch (field) {
    case FieldId::Id:
        m_id = value;
        break;
    case FieldId::UniqueId:
        m_taskKey = static_cast<std::uint32_t>(value);
        break;
    case FieldId::OutlineLevel:
        m_outlineLevel = value;
        break;
    case FieldId::Objects:
        m_objects = value;
        break;
    default:
        break;
    }
}

namespace {

// The flag slots of "Flag1" to "Flag20" in that order, and all of them as
// one mask: a chart's border styles ask every task for its first set flag,
// and most tasks have none.
struct SNumberedFlagSlots
{
    // Index i belongs to flag number i + 1; a negative entry is a flag without a slot.
    std::array<int, 2 * FieldRange::FlagsPerBlock> slots{};
    std::uint64_t mask = 0;
};

// flagSlots: how many flags a record holds (the same at every call).
const SNumberedFlagSlots& NumberedFlagSlots(int flagSlots)
{
    // Built by the first call only; later calls get the same table whatever count they pass.
    static const SNumberedFlagSlots table = [flagSlots] {
        SNumberedFlagSlots flags;
        for (int i = 0; i < 2 * FieldRange::FlagsPerBlock; ++i) {
            // The two blocks are counted from their own first ids, so nothing depends on Flag11
            // following Flag10 in the catalogue.
            const int field = i < FieldRange::FlagsPerBlock ? FieldId::Flag1 + i
                                                            : FieldId::Flag11 + i - FieldRange::FlagsPerBlock;
            flags.slots[static_cast<std::size_t>(i)] = SlotOf(field, FieldKind::Flag, flagSlots);
            if (const int slot = flags.slots[static_cast<std::size_t>(i)]; slot >= 0)
                flags.mask |= std::uint64_t{1} << slot;
        }
        return flags;
    }();
    return table;
}

} // namespace

int CTaskFieldValues::GetFirstSetFlag() const
{
    const SNumberedFlagSlots& flags = NumberedFlagSlots(kFlags);
    // Masked because m_flags also holds flags outside these twenty, which must not start the
    // search.
    if ((m_flags & flags.mask) == 0)
        return 0;
    // Goes by flag number and not by bit, since the slots need not rise with the numbers. Index 0
    // answers 1, which leaves 0 free for none.
    for (int i = 0; i < 2 * FieldRange::FlagsPerBlock; ++i)
        if (const int slot = flags.slots[static_cast<std::size_t>(i)];
            slot >= 0 && (m_flags >> slot & 1) != 0)
            return i + 1;
    return 0;
}

// Slots 42 and 43 are out of reach of GetText and SetText, as TextSlotOf goes no higher than 41.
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

// Kept in slot 44, which CopyFrom does not restore, so a copy takes the other record's text here.
QString CTaskFieldValues::GetAssignmentWork() const
{
    return TextOfSlot(kAssignmentWorkSlot);
}

void CTaskFieldValues::SetAssignmentWork(const QString& text)
{
    SetTextOfSlot(kAssignmentWorkSlot, text);
}
