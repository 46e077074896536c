#pragma once

#include "model/project/TaskKeyIndex.h"
#include "model/project/TaskLink.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The link indexes at one end task. Most tasks have one or two links each
// way: those are kept in place, so that the index holds no block of its own
// for them; more go to the heap.
class CLinkIndexList
{
public:
    CLinkIndexList() = default;
    CLinkIndexList(const CLinkIndexList& other);
    CLinkIndexList(CLinkIndexList&& other) noexcept { Take(other); }
    CLinkIndexList& operator=(CLinkIndexList other) noexcept
    {
        Free();
        Take(other);
        return *this;
    }
    ~CLinkIndexList() { Free(); }

    std::span<const int> View() const
    {
        return {InPlace() ? m_inPlace : m_heap, static_cast<size_t>(m_size)};
    }
    void Push(int index);

private:
    static constexpr int kInPlace = 2;
    bool InPlace() const { return m_capacity == kInPlace; }
    void Free() noexcept;
    void Take(CLinkIndexList& other) noexcept;

    union {
        int m_inPlace[kInPlace] = {};
        int* m_heap;
    };
    int m_size = 0;
    int m_capacity = kInPlace;
};

// The link lists of the tasks at one end of links, by key. The lists sit in
// one array in the order their tasks first appeared, found through a key
// index, so that the neighbouring tasks of a chart have their lists side by
// side. A no-task end has a list of its own.
class CLinkEndLists
{
public:
    // The key's list; null when no link ends there.
    const CLinkIndexList* Find(CTaskKey key) const
    {
        if (key.IsNone())
            return &m_ofNone;
        const int place = m_placeOfKey.Find(key);
        return place < 0 ? nullptr : &m_lists[static_cast<size_t>(place)];
    }
    // The key's list, added empty when there was none.
    CLinkIndexList& Get(CTaskKey key);
    void Reserve(int ends) { m_lists.reserve(static_cast<size_t>(std::max(ends, 0))); }
    void Clear();

private:
    CTaskKeyIndex m_placeOfKey;
    std::vector<CLinkIndexList> m_lists;
    CLinkIndexList m_ofNone;
};

// The dependency links of a project in the order in which they were added;
// every search reports them in that order. Links are found by either end
// through indexes that follow every change, so a project of 20,000 links
// answers "which links end at task 17" without walking them all.
//
// The same container serves the project's links and the side arrays in which
// an edit keeps the links it may have to put back.
class CLinkTable
{
public:
    int Count() const { return static_cast<int>(m_links.size()); }
    bool IsEmpty() const { return m_links.empty(); }
    // The link at an index 0 to Count() - 1.
    const CTaskLink& At(int index) const { return m_links[static_cast<size_t>(index)]; }
    const std::vector<CTaskLink>& Links() const { return m_links; }
    // Changes with every change of the links, and is never the same for two
    // tables of different links: a calculation kept for the links of one
    // revision holds for the same revision only.
    std::uint64_t Revision() const { return m_revision; }

    void Add(const CTaskLink& link);
    // Room for count links in all and ends tasks at either end: for adding
    // many at once.
    void Reserve(int count, int ends);
    void Clear();
    // Removes the links for which the test holds, keeping the others in
    // order; the number removed.
    int RemoveIf(const std::function<bool(const CTaskLink&)>& test);
    // Replaces the whole array (the indexes follow).
    void Assign(std::vector<CTaskLink> links);
    // Every end found in the map is replaced by its mapped key at once (a
    // chain old -> new -> newer is not followed).
    void RemapEnds(const QHash<CTaskKey, CTaskKey>& newKeyOfOld);

    // Indices of the links ending at, or starting from, a key, in order.
    std::span<const int> IndicesToSuccessor(CTaskKey successor) const;
    std::span<const int> IndicesFromPredecessor(CTaskKey predecessor) const;
    // A link runs from a to b (direction counts).
    bool HasLinkFromTo(CTaskKey a, CTaskKey b) const;

private:
    void EnsureIndexes() const;
    void IndexLink(int index) const;
    void Changed();

    std::vector<CTaskLink> m_links;
    std::uint64_t m_revision = 0; // of no links
    // Rebuilt after removals; kept in step by Add.
    mutable CLinkEndLists m_bySuccessor;
    mutable CLinkEndLists m_byPredecessor;
    mutable bool m_indexesStale = false;
};

// Whether a link of the array joins a and b in either direction.
inline bool LinkExistsBetween(CTaskKey a, CTaskKey b, const CLinkTable& links)
{
    return links.HasLinkFromTo(a, b) || links.HasLinkFromTo(b, a);
}
