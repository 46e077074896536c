#pragma once

#include "model/project/TaskLink.h"

#include <QHash>
#include <QSet>

#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

// The indices of the links that share one end, in the order they were added:
// a chain through the table's own arrays, read with a range-for. It is valid
// until the table changes.
class CLinkIndexRange
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int*;
        using reference = int;

        const_iterator() = default;
        const_iterator(const std::vector<int>* next, int index) : m_next(next), m_index(index) {}
        int operator*() const { return m_index; }
        const_iterator& operator++()
        {
            m_index = (*m_next)[static_cast<size_t>(m_index)];
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b)
        {
            return a.m_index == b.m_index;
        }

    private:
        const std::vector<int>* m_next = nullptr;
        int m_index = -1;
    };
    using iterator = const_iterator;

    CLinkIndexRange() = default;
    CLinkIndexRange(const std::vector<int>* next, int first) : m_next(next), m_first(first) {}
    const_iterator begin() const { return {m_next, m_first}; }
    const_iterator end() const { return {m_next, -1}; }
    bool empty() const { return m_first < 0; }

private:
    const std::vector<int>* m_next = nullptr;
    int m_first = -1;
};

// The dependency links of a project in the order in which they were added;
// every search reports them in that order. Links are found by either end
// through indexes that follow every change, so a project of 20,000 links
// answers "which links end at task 17" without walking them all. The indexes
// chain the links of one end through two arrays beside the links, so a task
// costs its index two small entries, not a list of its own.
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
    // Room for count links in all, their pairs, and ends tasks at either
    // end: for adding many at once.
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
    CLinkIndexRange IndicesToSuccessor(CTaskKey successor) const;
    CLinkIndexRange IndicesFromPredecessor(CTaskKey predecessor) const;
    // A link runs from a to b (direction counts).
    bool HasLinkFromTo(CTaskKey a, CTaskKey b) const;

private:
    // The first and last link of one end's chain.
    struct SChain
    {
        int first = -1;
        int last = -1;
    };

    void EnsureIndexes() const;
    void IndexLink(int index) const;
    static void Append(QHash<CTaskKey, SChain>& chains, std::vector<int>& next, CTaskKey key, int index);
    static quint64 PairOf(CTaskKey from, CTaskKey to) { return (quint64(from.Value()) << 32) | to.Value(); }

    std::vector<CTaskLink> m_links;
    // Rebuilt after removals; kept in step by Add.
    mutable QHash<CTaskKey, SChain> m_bySuccessor;
    mutable QHash<CTaskKey, SChain> m_byPredecessor;
    mutable std::vector<int> m_nextToSuccessor;     // per link: the next link to its successor, -1 at the end
    mutable std::vector<int> m_nextFromPredecessor; // per link: the next link from its predecessor
    mutable QSet<quint64> m_pairs;                  // (predecessor, successor) of every link
    mutable bool m_indexesStale = false;
};

// Whether a link of the array joins a and b in either direction.
inline bool LinkExistsBetween(CTaskKey a, CTaskKey b, const CLinkTable& links)
{
    return links.HasLinkFromTo(a, b) || links.HasLinkFromTo(b, a);
}
