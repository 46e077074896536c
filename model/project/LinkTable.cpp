/*
 * Stores links in the order added and finds them by either end through two indexes of positions in
 * the link array. Adding extends the indexes at once; removing, replacing or remapping links marks
 * them stale, and the next lookup rebuilds them, even on a const table. Each change also draws a
 * new revision. The spans that lookups return point into the indexes, so they hold only until the
 * table changes.
 */
#include "model/project/LinkTable.h"

#include <algorithm>
#include <atomic>
#include <utility>

CLinkIndexList::CLinkIndexList(const CLinkIndexList& other)
{
    // Pushing one by one gives the copy a heap block of its own when it needs one, never a shared
    // one.
    for (const int index : other.View())
        Push(index);
}

void CLinkIndexList::Push(int index)
{
    if (m_size == m_capacity) {
        const int capacity = 2 * m_capacity;
        int* block = new int[static_cast<size_t>(capacity)];
        // m_heap shares its storage with the two in-place values, so these must be copied out
        // before the pointer is written. The capacity changes last, since View and InPlace go by
        // it to tell which member is in use.
        const std::span<const int> held = View();
        std::copy(held.begin(), held.end(), block);
        if (!InPlace())
            delete[] m_heap;
        m_heap = block;
        m_capacity = capacity;
    }
    (InPlace() ? m_inPlace : m_heap)[m_size++] = index;
}

void CLinkIndexList::Free() noexcept
{
    if (!InPlace())
        delete[] m_heap;
    // Back in the in-place state, so a second call deletes nothing.
    m_size = 0;
    m_capacity = kInPlace;
}

void CLinkIndexList::Take(CLinkIndexList& other) noexcept
{
    m_size = other.m_size;
    // Set before InPlace is asked, which must answer for the list taken over. Any block held
    // before is not freed here: the caller must have done so.
    m_capacity = other.m_capacity;
    if (InPlace())
        std::copy(other.m_inPlace, other.m_inPlace + kInPlace, m_inPlace);
    else
        m_heap = other.m_heap;
    // The source gives up its block, so that its destructor does not delete it too.
    other.m_size = 0;
    other.m_capacity = kInPlace;
}

CLinkIndexList& CLinkEndLists::Get(CTaskKey key)
{
    if (key.IsNone())
        return m_ofNone;
    // The next free place is offered before it is known whether the key is new; if the key is
    // there already, its old place is used. A new list must be appended at once to match that
    // place. The returned reference may dangle after the next Get, which can move the array.
    const int place = static_cast<int>(m_lists.size());
    if (!m_placeOfKey.Insert(key, place))
        return m_lists[static_cast<size_t>(m_placeOfKey.Find(key))];
    return m_lists.emplace_back();
}

void CLinkEndLists::Clear()
{
    // The room stays: the lists are mostly cleared to be built again.
    m_placeOfKey.Reset(static_cast<int>(m_lists.size()));
    m_lists.clear();
    m_ofNone = CLinkIndexList();
}

void CLinkTable::Changed()
{
    // One count for every table of the program: two tables changed apart
    // never share a revision.
    static std::atomic<std::uint64_t> revisions{0};
    // The first change gets 1, so 0 stays with tables that were never changed.
    m_revision = ++revisions;
}

void CLinkTable::Add(const CTaskLink& link)
{
    Changed();
    m_links.push_back(link);
    // With stale indexes the link is left out, as the coming rebuild reads it from the array.
    if (!m_indexesStale)
        IndexLink(Count() - 1);
}

void CLinkTable::Reserve(int count, int ends)
{
    if (count <= Count())
        return;
    m_links.reserve(static_cast<size_t>(count));
    if (m_indexesStale)
        return;
    // Each listed task has at least one link, so there are never more lists than links.
    m_bySuccessor.Reserve(std::min(count, ends));
    m_byPredecessor.Reserve(std::min(count, ends));
}

void CLinkTable::Clear()
{
    Changed();
    m_links.clear();
    m_bySuccessor.Clear();
    m_byPredecessor.Clear();
    m_indexesStale = false;
}

int CLinkTable::RemoveIf(const std::function<bool(const CTaskLink&)>& test)
{
    const auto end = std::remove_if(m_links.begin(), m_links.end(), test);
    const int removed = static_cast<int>(m_links.end() - end);
    if (removed > 0) {
        Changed();
        m_links.erase(end, m_links.end());
        // The links behind a removed one move up: without link 1 of four, links 2 and 3 become 1
        // and 2, so the stored positions no longer fit.
        m_indexesStale = true;
    }
    return removed;
}

void CLinkTable::Assign(std::vector<CTaskLink> links)
{
    Changed();
    m_links = std::move(links);
    m_indexesStale = true;
}

void CLinkTable::RemapEnds(const QHash<CTaskKey, CTaskKey>& newKeyOfOld)
{
    if (newKeyOfOld.isEmpty())
        return;
    // The revision changes even when no link has an end in the map.
    Changed();
    for (CTaskLink& link : m_links) {
        link.predecessor = newKeyOfOld.value(link.predecessor, link.predecessor);
        link.successor = newKeyOfOld.value(link.successor, link.successor);
    }
    m_indexesStale = true;
}

std::span<const int> CLinkTable::IndicesToSuccessor(CTaskKey successor) const
{
    EnsureIndexes();
    const CLinkIndexList* list = m_bySuccessor.Find(successor);
    return list == nullptr ? std::span<const int>() : list->View();
}

std::span<const int> CLinkTable::IndicesFromPredecessor(CTaskKey predecessor) const
{
    EnsureIndexes();
    const CLinkIndexList* list = m_byPredecessor.Find(predecessor);
    return list == nullptr ? std::span<const int>() : list->View();
}

bool CLinkTable::HasLinkFromTo(CTaskKey a, CTaskKey b) const
{
    // The shorter of the two ends' lists: a task has few links at one end
    // or the other, so no index of pairs is kept.
    const std::span<const int> from = IndicesFromPredecessor(a);
    // This second lookup cannot rebuild the indexes, since the first has just done so if needed;
    // the span in from therefore stays valid.
    const std::span<const int> to = IndicesToSuccessor(b);
    if (from.size() <= to.size())
        return std::any_of(from.begin(), from.end(), [&](int index) { return At(index).successor == b; });
    return std::any_of(to.begin(), to.end(), [&](int index) { return At(index).predecessor == a; });
}

void CLinkTable::EnsureIndexes() const
{
    if (!m_indexesStale)
        return;
    m_bySuccessor.Clear();
    m_byPredecessor.Clear();
    m_indexesStale = false;
    // Going through the links in ascending order keeps each end's list in the order of adding.
    for (int index = 0; index < Count(); ++index)
        IndexLink(index);
}

void CLinkTable::IndexLink(int index) const
{
    const CTaskLink& link = At(index);
    m_bySuccessor.Get(link.successor).Push(index);
    m_byPredecessor.Get(link.predecessor).Push(index);
}
