#include "model/project/LinkTable.h"

#include <algorithm>
#include <utility>

namespace {

const std::vector<int> kNoIndices;

} // namespace

void CLinkTable::Add(const CTaskLink& link)
{
    m_links.push_back(link);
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
    m_pairCounts.reserve(count);
    m_bySuccessor.reserve(std::min(count, ends));
    m_byPredecessor.reserve(std::min(count, ends));
}

void CLinkTable::Clear()
{
    m_links.clear();
    m_bySuccessor.clear();
    m_byPredecessor.clear();
    m_pairCounts.clear();
    m_indexesStale = false;
}

int CLinkTable::RemoveIf(const std::function<bool(const CTaskLink&)>& test)
{
    const auto end = std::remove_if(m_links.begin(), m_links.end(), test);
    const int removed = static_cast<int>(m_links.end() - end);
    if (removed > 0) {
        m_links.erase(end, m_links.end());
        m_indexesStale = true;
    }
    return removed;
}

void CLinkTable::Assign(std::vector<CTaskLink> links)
{
    m_links = std::move(links);
    m_indexesStale = true;
}

void CLinkTable::RemapEnds(const QHash<CTaskKey, CTaskKey>& newKeyOfOld)
{
    if (newKeyOfOld.isEmpty())
        return;
    for (CTaskLink& link : m_links) {
        link.predecessor = newKeyOfOld.value(link.predecessor, link.predecessor);
        link.successor = newKeyOfOld.value(link.successor, link.successor);
    }
    m_indexesStale = true;
}

const std::vector<int>& CLinkTable::IndicesToSuccessor(CTaskKey successor) const
{
    EnsureIndexes();
    const auto it = m_bySuccessor.constFind(successor);
    return it == m_bySuccessor.constEnd() ? kNoIndices : *it;
}

const std::vector<int>& CLinkTable::IndicesFromPredecessor(CTaskKey predecessor) const
{
    EnsureIndexes();
    const auto it = m_byPredecessor.constFind(predecessor);
    return it == m_byPredecessor.constEnd() ? kNoIndices : *it;
}

bool CLinkTable::HasLinkFromTo(CTaskKey a, CTaskKey b) const
{
    EnsureIndexes();
    return m_pairCounts.contains(PairOf(a, b));
}

void CLinkTable::EnsureIndexes() const
{
    if (!m_indexesStale)
        return;
    m_bySuccessor.clear();
    m_byPredecessor.clear();
    m_pairCounts.clear();
    m_indexesStale = false;
    for (int index = 0; index < Count(); ++index)
        IndexLink(index);
}

void CLinkTable::IndexLink(int index) const
{
    const CTaskLink& link = At(index);
    m_bySuccessor[link.successor].push_back(index);
    m_byPredecessor[link.predecessor].push_back(index);
    ++m_pairCounts[PairOf(link.predecessor, link.successor)];
}
