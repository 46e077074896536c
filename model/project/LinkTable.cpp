#include "model/project/LinkTable.h"

#include <algorithm>
#include <utility>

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
    m_nextToSuccessor.reserve(static_cast<size_t>(count));
    m_nextFromPredecessor.reserve(static_cast<size_t>(count));
    m_pairs.reserve(count);
    m_bySuccessor.reserve(std::min(count, ends));
    m_byPredecessor.reserve(std::min(count, ends));
}

void CLinkTable::Clear()
{
    m_links.clear();
    m_bySuccessor.clear();
    m_byPredecessor.clear();
    m_nextToSuccessor.clear();
    m_nextFromPredecessor.clear();
    m_pairs.clear();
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

CLinkIndexRange CLinkTable::IndicesToSuccessor(CTaskKey successor) const
{
    EnsureIndexes();
    const auto it = m_bySuccessor.constFind(successor);
    return it == m_bySuccessor.constEnd() ? CLinkIndexRange()
                                          : CLinkIndexRange(&m_nextToSuccessor, it->first);
}

CLinkIndexRange CLinkTable::IndicesFromPredecessor(CTaskKey predecessor) const
{
    EnsureIndexes();
    const auto it = m_byPredecessor.constFind(predecessor);
    return it == m_byPredecessor.constEnd() ? CLinkIndexRange()
                                            : CLinkIndexRange(&m_nextFromPredecessor, it->first);
}

bool CLinkTable::HasLinkFromTo(CTaskKey a, CTaskKey b) const
{
    EnsureIndexes();
    return m_pairs.contains(PairOf(a, b));
}

void CLinkTable::EnsureIndexes() const
{
    if (!m_indexesStale)
        return;
    m_bySuccessor.clear();
    m_byPredecessor.clear();
    m_nextToSuccessor.clear();
    m_nextFromPredecessor.clear();
    m_pairs.clear();
    m_indexesStale = false;
    m_nextToSuccessor.reserve(m_links.size());
    m_nextFromPredecessor.reserve(m_links.size());
    for (int index = 0; index < Count(); ++index)
        IndexLink(index);
}

void CLinkTable::Append(QHash<CTaskKey, SChain>& chains, std::vector<int>& next, CTaskKey key, int index)
{
    next.push_back(-1);
    SChain& chain = chains[key];
    if (chain.last >= 0)
        next[static_cast<size_t>(chain.last)] = index;
    else
        chain.first = index;
    chain.last = index;
}

void CLinkTable::IndexLink(int index) const
{
    const CTaskLink& link = At(index);
    Append(m_bySuccessor, m_nextToSuccessor, link.successor, index);
    Append(m_byPredecessor, m_nextFromPredecessor, link.predecessor, index);
    m_pairs.insert(PairOf(link.predecessor, link.successor));
}
