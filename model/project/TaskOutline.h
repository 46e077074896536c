#pragma once

#include "model/project/TaskFieldValues.h"
#include "model/project/TaskKey.h"
#include "model/project/TaskKeyIndex.h"

#include <QHash>

#include <cstdint>
#include <memory>
#include <vector>

// The task records of a project in two orders. Insertion order owns every
// record in the order it was created; display order is the outline in
// pre-order (the rows every view shows) and holds the same records without
// owning them. A record removed from the display stays in insertion order
// until it is destroyed by key, so an undone delete can put it back.
//
// Outline: row 0 is the project's top task (level 0); the parent of row i is
// the nearest earlier row with a lower level, its subtree the following rows
// deeper than it. With levels 0, 1, 2, 1 the parent of row 3 is row 0 and the
// next sibling of row 1 is row 3.
//
// Lookups by key and the parent and subtree of a row answer in constant time
// from indexes that are rebuilt once after a change, so bulk edits and a walk
// over all rows stay linear. Keys and levels change through SetKey and
// SetLevel; code that writes "Unique ID" (86) or "Outline Level" (85) into a
// record directly calls Invalidate afterwards.
class CTaskOutline
{
public:
    CTaskOutline() = default;
    CTaskOutline(const CTaskOutline&) = delete;
    CTaskOutline& operator=(const CTaskOutline&) = delete;

    // Display order.
    int Count() const { return static_cast<int>(m_byDisplay.size()); }
    bool IsValidIndex(int i) const { return i >= 0 && i < Count(); }
    // The record at a row, or null outside 0 to Count() - 1.
    CTaskFieldValues* At(int i) const
    {
        return IsValidIndex(i) ? m_byDisplay[static_cast<size_t>(i)] : nullptr;
    }
    const std::vector<CTaskFieldValues*>& Rows() const { return m_byDisplay; }

    // Insertion order.
    int RecordCount() const { return static_cast<int>(m_byInsertion.size()); }
    CTaskFieldValues* RecordAt(int i) const;

    // The first row, respectively the first record in insertion order, with
    // the key; -1 or null when none.
    int IndexOf(CTaskKey key) const;
    CTaskFieldValues* RecordOf(CTaskKey key) const;
    bool IsShown(CTaskKey key) const { return IndexOf(key) >= 0; }

    // Appends a record to insertion order and places it at row i of the
    // display (clamped to 0 to Count()); returns the row.
    int Insert(int i, std::unique_ptr<CTaskFieldValues> record);
    int Append(std::unique_ptr<CTaskFieldValues> record) { return Insert(Count(), std::move(record)); }
    // Opens count rows at i and fills them from the count rows at from (read
    // after the gap when from is not before i): the same records, or with
    // copy new records copied from them and appended to insertion order.
    // False, changing nothing, when a range lies outside the rows.
    bool InsertRows(int i, int count, int from, bool copy);
    // Removes display rows only; the range is clipped to the rows.
    void RemoveRows(int i, int count);
    // Replaces the display order (records must be owned here).
    void SetRows(std::vector<CTaskFieldValues*> rows);
    // Destroys the records with these keys that no row shows; the number
    // destroyed. A key given n times destroys up to n records with it.
    int DestroyRecords(const std::vector<CTaskKey>& keys);
    void Clear();

    // Per-row values kept in step with the indexes; inline, as walks over
    // every row ask them.
    CTaskKey Key(int i) const
    {
        const CTaskFieldValues* record = At(i);
        return record ? CTaskKey(record->TaskKeyValue()) : CTaskKey::None();
    }
    void SetKey(int i, CTaskKey key);
    // The row's level; -1 outside the rows.
    int Level(int i) const
    {
        const CTaskFieldValues* record = At(i);
        return record ? record->OutlineLevelValue() : -1;
    }
    void SetLevel(int i, int level);
    // The first record of the display that is the record; -1 when none.
    int IndexOfRecord(const CTaskFieldValues* record) const;

    // Outline structure; -1 when there is none.
    int ParentIndex(int i) const;
    // One past the last row of i's subtree (i + 1 for a row without
    // children); -1 outside the rows.
    int SubtreeEnd(int i) const;
    int FirstChildIndex(int i) const;
    int NextSiblingIndex(int i) const;
    // Whether the next row is deeper.
    bool HasChildren(int i) const { return IsValidIndex(i + 1) && Level(i + 1) > Level(i); }

    // After records were edited directly.
    void Invalidate();
    // Grows with every change of the rows or their levels, so that values
    // derived from the whole outline (outline numbers) know when to rebuild.
    std::uint64_t Revision() const { return m_revision; }

private:
    void EnsureKeyIndex() const;
    void EnsureRecordIndex() const;
    void EnsureStructure() const;
    void DisplayChanged();
    void StructureChanged();

    std::vector<std::unique_ptr<CTaskFieldValues>> m_byInsertion; // owns every record
    std::vector<CTaskFieldValues*> m_byDisplay;                   // not owned: records of m_byInsertion

    mutable CTaskKeyIndex m_rowOfKey;    // first row of each key
    mutable CTaskKeyIndex m_recordOfKey; // place in insertion order of the first record of each key
    mutable std::vector<int> m_parent;                        // per row
    mutable std::vector<int> m_subtreeEnd;                    // per row
    mutable bool m_keyIndexStale = false;
    mutable bool m_recordIndexStale = false;
    mutable bool m_structureStale = false;
    std::uint64_t m_revision = 0;
};
