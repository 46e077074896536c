#pragma once

#include "model/project/TaskLink.h"

#include <QHash>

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

    std::vector<CTaskLink> m_links;
    // Rebuilt after removals; kept in step by Add.
    mutable QHash<CTaskKey, CLinkIndexList> m_bySuccessor;
    mutable QHash<CTaskKey, CLinkIndexList> m_byPredecessor;
    mutable bool m_indexesStale = false;
};

// Whether a link of the array joins a and b in either direction.
inline bool LinkExistsBetween(CTaskKey a, CTaskKey b, const CLinkTable& links)
{
    return links.HasLinkFromTo(a, b) || links.HasLinkFromTo(b, a);
}
