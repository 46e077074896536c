/*
 * Keeps task records in an owning insertion order and a borrowed display order, and answers
 * questions by key, parent and subtree from caches beside them. An edit changes the vectors first
 * and then marks caches stale or, where the new entry comes last, extends them. The next lookup
 * rebuilds what it needs through the Ensure methods, so even const calls write the mutable
 * members. Both key indexes refuse a key they already hold, which is why the first row or record
 * with it wins. The revision follows rows and levels, not keys.
 */
#include "model/project/TaskOutline.h"

#include "model/fields/FieldIds.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

CTaskKey KeyOfRecord(const CTaskFieldValues& record)
{
    return CTaskKey(record.TaskKeyValue());
}

} // namespace

CTaskFieldValues* CTaskOutline::RecordAt(int i) const
{
    return i >= 0 && i < RecordCount() ? m_byInsertion[static_cast<size_t>(i)].get() : nullptr;
}

int CTaskOutline::IndexOf(CTaskKey key) const
{
    if (key.IsNone())
        return -1; // no task, even where a record still lacks its key
    EnsureKeyIndex();
    int row = m_rowOfKey.Find(key);
    // Only a hit can show that the index is out of date: the row found now bears another key. A
    // key written directly and never indexed still gives -1, which is why such writers call
    // Invalidate.
    if (row >= 0 && Key(row) != key) {
        // A record's key was written directly: catch up once.
        m_keyIndexStale = m_recordIndexStale = true;
        EnsureKeyIndex();
        row = m_rowOfKey.Find(key);
    }
    return row;
}

// Searches insertion order, so it also finds a record whose rows were removed from the display.
CTaskFieldValues* CTaskOutline::RecordOf(CTaskKey key) const
{
    if (key.IsNone())
        return nullptr;
    EnsureRecordIndex();
    const int place = m_recordOfKey.Find(key);
    return place < 0 ? nullptr : m_byInsertion[static_cast<size_t>(place)].get();
}

int CTaskOutline::Insert(int i, std::unique_ptr<CTaskFieldValues> record)
{
    i = std::clamp(i, 0, Count());
    // Taken before the move below empties record, which must not be null. The object itself stays
    // where it is when m_byInsertion grows, so the pointer stays good.
    CTaskFieldValues* row = record.get();
    const CTaskKey key = KeyOfRecord(*row);
    m_byInsertion.push_back(std::move(record));
    if (!m_recordIndexStale)
        m_recordOfKey.Insert(key, RecordCount() - 1); // an earlier record keeps its key
    m_byDisplay.insert(m_byDisplay.begin() + i, row);
    // Count() already includes the new row: with 3 rows before, i = 3 is an append as the count is
    // now 4. Anywhere else the rows behind i have moved and their indexed numbers are wrong.
    if (i == Count() - 1 && !m_keyIndexStale) {
        // Appending keeps every other row where it was.
        m_rowOfKey.Insert(key, i);
        // Parents and subtree ends still need a rebuild: a level 2 row appended to levels 0, 1
        // moves the end of both earlier subtrees from 2 to 3.
        StructureChanged();
    } else {
        DisplayChanged();
    }
    return i;
}

bool CTaskOutline::InsertRows(int i, int count, int from, bool copy)
{
    // Comparing from with Count() - count avoids a sum that could overflow. With 5 rows and count
    // 3, from may be at most 2.
    if (count <= 0 || i < 0 || i > Count() || from < 0 || from > Count() - count)
        return false;
    // The pointers are copied out first because inserting a vector's own range into itself is not
    // allowed. Without copy the same records then stand in two places, and key lookups give the
    // earlier row.
    std::vector<CTaskFieldValues*> source(m_byDisplay.begin() + from, m_byDisplay.begin() + from + count);
    if (copy) {
        for (CTaskFieldValues*& row : source) {
            m_byInsertion.push_back(std::make_unique<CTaskFieldValues>(*row));
            row = m_byInsertion.back().get();
        }
        m_recordIndexStale = true;
    }
    m_byDisplay.insert(m_byDisplay.begin() + i, source.begin(), source.end());
    DisplayChanged();
    return true;
}

void CTaskOutline::RemoveRows(int i, int count)
{
    const int first = std::clamp(i, 0, Count());
    // A negative start shortens the range instead of shifting it: i = -2 with count 5 removes rows
    // 0 to 2. A negative count removes nothing, and an empty range leaves the revision alone.
    const int last = std::clamp(i + std::max(count, 0), first, Count());
    if (first == last)
        return;
    m_byDisplay.erase(m_byDisplay.begin() + first, m_byDisplay.begin() + last);
    DisplayChanged();
}

// No row may be null, as rebuilding the key index dereferences each of them.
void CTaskOutline::SetRows(std::vector<CTaskFieldValues*> rows)
{
    m_byDisplay = std::move(rows);
    DisplayChanged();
}

int CTaskOutline::DestroyRecords(const std::vector<CTaskKey>& keys)
{
    QHash<CTaskKey, int> wanted;
    // A key that a row shows is skipped whole, so a hidden record sharing it stays too. Destroying
    // a shown record would leave a dangling pointer in m_byDisplay.
    for (CTaskKey key : keys)
        if (!IsShown(key))
            ++wanted[key];
    if (wanted.isEmpty())
        return 0;
    int destroyed = 0;
    // Each match uses up one of the key's count: a key given twice with three hidden records
    // destroys two. The survivors keep their order but move to new places, so the record index
    // goes stale while the rows do not change.
    const auto end = std::remove_if(m_byInsertion.begin(), m_byInsertion.end(),
                                    [&](const std::unique_ptr<CTaskFieldValues>& record) {
                                        const auto it = wanted.find(KeyOfRecord(*record));
                                        if (it == wanted.end() || *it == 0)
                                            return false;
                                        --*it;
                                        ++destroyed;
                                        return true;
                                    });
    m_byInsertion.erase(end, m_byInsertion.end());
    m_recordIndexStale = true;
    return destroyed;
}

void CTaskOutline::Clear()
{
    m_byDisplay.clear();
    m_byInsertion.clear();
    m_rowOfKey.Clear();
    m_recordOfKey.Clear();
    m_parent.clear();
    m_subtreeEnd.clear();
    // Empty caches match an empty outline, so nothing is stale. The revision goes on rising rather
    // than restarting, so values derived before the clear are not taken for current.
    m_keyIndexStale = m_recordIndexStale = m_structureStale = false;
    ++m_revision;
}

void CTaskOutline::SetKey(int i, CTaskKey key)
{
    if (CTaskFieldValues* record = At(i)) {
        record->SetInt(FieldId::UniqueId, static_cast<int>(key.Value()));
        // Both indexes go stale, as another row or record may now be the first with the old key.
        // The revision stays, since no row or level changed.
        m_keyIndexStale = m_recordIndexStale = true;
    }
}

void CTaskOutline::SetLevel(int i, int level)
{
    if (CTaskFieldValues* record = At(i)) {
        record->SetInt(FieldId::OutlineLevel, level);
        StructureChanged();
    }
}

int CTaskOutline::IndexOfRecord(const CTaskFieldValues* record) const
{
    if (!record)
        return -1;
    // The key lookup spares a search over all rows in the usual case. It reads the record, so the
    // pointer must be to a living one even if no row shows it.
    const int row = IndexOf(KeyOfRecord(*record));
    if (row >= 0 && At(row) == record)
        return row;
    // Another record shares the key (a copy not yet given its own).
    const auto it = std::find(m_byDisplay.begin(), m_byDisplay.end(), record);
    return it == m_byDisplay.end() ? -1 : static_cast<int>(it - m_byDisplay.begin());
}

int CTaskOutline::ParentIndex(int i) const
{
    if (!IsValidIndex(i))
        return -1;
    EnsureStructure();
    return m_parent[static_cast<size_t>(i)];
}

int CTaskOutline::SubtreeEnd(int i) const
{
    if (!IsValidIndex(i))
        return -1;
    EnsureStructure();
    return m_subtreeEnd[static_cast<size_t>(i)];
}

int CTaskOutline::FirstChildIndex(int i) const
{
    // The next row must be exactly one level deeper: a level 3 row after level 1 gives -1 here,
    // though HasChildren is true.
    return IsValidIndex(i) && IsValidIndex(i + 1) && Level(i + 1) == Level(i) + 1 ? i + 1 : -1;
}

int CTaskOutline::NextSiblingIndex(int i) const
{
    // The subtree ends at the first row that is not deeper, which may also be shallower. With
    // levels 0, 1, 2, 1, row 1 ends at row 3, its sibling; row 2 ends there too but has none.
    const int next = SubtreeEnd(i);
    return IsValidIndex(i) && IsValidIndex(next) && Level(next) == Level(i) ? next : -1;
}

void CTaskOutline::Invalidate()
{
    m_keyIndexStale = m_recordIndexStale = true;
    StructureChanged();
}

void CTaskOutline::EnsureKeyIndex() const
{
    if (!m_keyIndexStale)
        return;
    m_rowOfKey.Reset(Count());
    // Rows go in from the top, so a key on several rows keeps the lowest row number.
    for (int i = 0; i < Count(); ++i)
        m_rowOfKey.Insert(KeyOfRecord(*m_byDisplay[static_cast<size_t>(i)]), i);
    m_keyIndexStale = false;
}

void CTaskOutline::EnsureRecordIndex() const
{
    if (!m_recordIndexStale)
        return;
    m_recordOfKey.Reset(RecordCount());
    for (int place = 0; place < RecordCount(); ++place)
        m_recordOfKey.Insert(KeyOfRecord(*m_byInsertion[static_cast<size_t>(place)]), place);
    m_recordIndexStale = false;
}

void CTaskOutline::EnsureStructure() const
{
    if (!m_structureStale && m_parent.size() == m_byDisplay.size())
        return;
    const size_t count = m_byDisplay.size();
    m_parent.assign(count, -1);
    // Rows still open after the last one keep this default: their subtrees run to the end of the
    // outline.
    m_subtreeEnd.assign(count, static_cast<int>(count));
    // Open rows with strictly rising levels: a row closes the subtrees of
    // every open row that is not shallower than it.
    std::vector<int> open;
    // With levels 0, 1, 2, 1, row 3 closes rows 2 and 1 with end 3 and takes row 0 as parent; row
    // 0 keeps end 4. A row is pushed once and popped at most once, so the pass is linear.
    for (size_t i = 0; i < count; ++i) {
        const int level = Level(static_cast<int>(i));
        while (!open.empty() && Level(open.back()) >= level) {
            m_subtreeEnd[static_cast<size_t>(open.back())] = static_cast<int>(i);
            open.pop_back();
        }
        m_parent[i] = open.empty() ? -1 : open.back();
        open.push_back(static_cast<int>(i));
    }
    m_structureStale = false;
}

void CTaskOutline::DisplayChanged()
{
    m_keyIndexStale = true;
    StructureChanged();
}

void CTaskOutline::StructureChanged()
{
    m_structureStale = true;
    ++m_revision;
}
