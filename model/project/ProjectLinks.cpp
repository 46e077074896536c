/*
 * Keeps and queries the dependency links in m_links, where each link names its two tasks by key,
 * while most callers pass row numbers that GetTaskUID turns into keys. A link may name a task that
 * has no row here, so the queries about the chart filter ends with IsInChart. New links from the
 * user's side go through AddLinkChecked, which runs the loop and summary tests before it calls
 * AddLink; AddLink itself tests nothing. Bulk edits of tasks use the remap, duplicate and remove
 * methods to keep the links in step.
 */
#include "model/project/ProjectData.h"

#include "platform/StringTable.h"

#include <QSet>

#include <algorithm>
#include <deque>
#include <span>

namespace {

// Pairs the lists by position and ignores the surplus of the longer one. When an old key occurs
// twice the first pair wins: old {A, A} with new {B, C} maps A to B.
QHash<CTaskKey, CTaskKey> PairMap(const std::vector<CTaskKey>& newKeys, const std::vector<CTaskKey>& oldKeys)
{
    QHash<CTaskKey, CTaskKey> newKeyOfOld;
    const size_t count = std::min(newKeys.size(), oldKeys.size());
    for (size_t n = 0; n < count; ++n)
        if (!newKeyOfOld.contains(oldKeys[n]))
            newKeyOfOld.insert(oldKeys[n], newKeys[n]);
    return newKeyOfOld;
}

} // namespace

// Callers must have settled that the link is valid and that type fits in 16 bits, since it is
// narrowed here.
void CProjectData::AddLink(CTaskKey predecessor, CTaskKey successor, int type, int lag)
{
    m_links.Add(CTaskLink{predecessor, successor, static_cast<std::int16_t>(type), lag});
}

// On false, link keeps whatever the caller had in it.
bool CProjectData::GetLink(int index, CTaskLink& link) const
{
    if (index < 0 || index >= GetLinkCount())
        return false;
    link = m_links.At(index);
    return true;
}

// Appends without clearing, so a caller can collect the links of several tasks in one list.
void CProjectData::FindLinksToSuccessor(CTaskKey key, std::vector<int>& indices) const
{
    const std::span<const int> found = m_links.IndicesToSuccessor(key);
    indices.insert(indices.end(), found.begin(), found.end());
}

void CProjectData::FindLinksFromPredecessor(CTaskKey key, std::vector<int>& indices) const
{
    const std::span<const int> found = m_links.IndicesFromPredecessor(key);
    indices.insert(indices.end(), found.begin(), found.end());
}

// Needs the tasks still in their rows, because their keys are read from there. Rows outside the
// chart are skipped: first -2 with count 5 covers rows 0 to 2. Gathering the keys first lets one
// sweep drop links that touch the range at either end.
void CProjectData::RemoveLinksOfTasks(int first, int count)
{
    QSet<CTaskKey> keys;
    for (int i = std::max(first, 0); i < first + count && i < GetTaskCount(); ++i)
        keys.insert(GetTaskUID(i));
    if (!keys.isEmpty())
        m_links.RemoveIf([&](const CTaskLink& link) {
            return keys.contains(link.predecessor) || keys.contains(link.successor);
        });
}

bool CProjectData::AreTasksLinked(int a, int b) const
{
    return GetTask(a) && GetTask(b) && HasLinkBetween(GetTaskUID(a), GetTaskUID(b));
}

// Tries incoming links before outgoing ones and stops at the first far end that passes the test. A
// row without a task has no links.
template <class Test> bool CProjectData::HasLinkWhoseOtherEnd(int i, Test test) const
{
    if (!GetTask(i))
        return false;
    const CTaskKey key = GetTaskUID(i);
    for (int index : m_links.IndicesToSuccessor(key))
        if (test(m_links.At(index).predecessor))
            return true;
    for (int index : m_links.IndicesFromPredecessor(key))
        if (test(m_links.At(index).successor))
            return true;
    return false;
}

bool CProjectData::HasLinks(int i) const
{
    return HasLinkWhoseOtherEnd(i, [this](CTaskKey other) { return IsInChart(other); });
}

bool CProjectData::HasShownLinks(int i) const
{
    return HasLinkWhoseOtherEnd(
        i, [this](CTaskKey other) { return IsInChart(other) && !HiddenKeys().Contains(other); });
}

bool CProjectData::HasPredecessorInChart(int i) const
{
    if (!GetTask(i))
        return false;
    const std::span<const int> found = m_links.IndicesToSuccessor(GetTaskUID(i));
    return std::any_of(found.begin(), found.end(),
                       [this](int index) { return IsInChart(m_links.At(index).predecessor); });
}

void CProjectData::RemapLinkUIDs(const std::vector<CTaskKey>& newKeys, const std::vector<CTaskKey>& oldKeys)
{
    m_links.RemapEnds(PairMap(newKeys, oldKeys));
}

// Copies only links with both ends among the old keys. With A to B and B to C, duplicating A and B
// yields just the link between their two copies.
void CProjectData::DuplicateLinks(const std::vector<CTaskKey>& newKeys, const std::vector<CTaskKey>& oldKeys)
{
    const QHash<CTaskKey, CTaskKey> newKeyOfOld = PairMap(newKeys, oldKeys);
    // Fixed before the loop, so that links added during it are not duplicated in turn.
    const int existing = GetLinkCount();
    for (int index = 0; index < existing; ++index) {
        // Held by value, since Add may move the stored links while this one is still being read.
        const CTaskLink link = m_links.At(index);
        const auto predecessor = newKeyOfOld.constFind(link.predecessor);
        const auto successor = newKeyOfOld.constFind(link.successor);
        if (predecessor != newKeyOfOld.constEnd() && successor != newKeyOfOld.constEnd())
            m_links.Add(CTaskLink{*predecessor, *successor, link.type, link.lag});
    }
}

// With links A to B, B to C, C to B and C to D, A is peeled and B drops from 2 to 1, then nothing
// is free. The result is B, C and D in row order, D being merely behind the loop.
bool CProjectData::FindLinkLoop(std::vector<CTaskKey>& keys) const
{
    keys.clear();
    // Peel off, task by task, every task none of whose predecessors in the
    // chart is still left; what cannot be peeled lies in or behind a loop.
    QHash<CTaskKey, int> waitingOn;
    std::deque<CTaskKey> free;
    for (int i = 0; i < GetTaskCount(); ++i) {
        const CTaskKey key = GetTaskUID(i);
        // A key found on a second row must not be queued again, or its successors would be counted
        // down twice.
        if (waitingOn.contains(key))
            continue;
        int predecessors = 0;
        // A predecessor outside the chart is never peeled, so counting it would leave this task
        // stuck and reported as looping.
        for (int index : m_links.IndicesToSuccessor(key))
            if (IsInChart(m_links.At(index).predecessor))
                ++predecessors;
        waitingOn.insert(key, predecessors);
        if (predecessors == 0)
            free.push_back(key);
    }
    while (!free.empty()) {
        const CTaskKey key = free.front();
        free.pop_front();
        for (int index : m_links.IndicesFromPredecessor(key)) {
            const auto successor = waitingOn.find(m_links.At(index).successor);
            if (successor != waitingOn.end() && --*successor == 0)
                free.push_back(successor.key());
        }
    }
    for (int i = 0; i < GetTaskCount(); ++i) {
        const CTaskKey key = GetTaskUID(i);
        // Reports a key that sits on several rows once, at the row FindTaskIndex gives.
        if (waitingOn.value(key) > 0 && FindTaskIndex(key) == i)
            keys.push_back(key);
    }
    return !keys.empty();
}

// Searches breadth first from the successor. If B to C and C to A exist, proposing A to B reaches
// A by way of C and returns true.
bool CProjectData::WouldCloseLoop(CTaskKey predecessor, CTaskKey successor) const
{
    if (predecessor == successor)
        return true;
    if (!IsInChart(predecessor) || !IsInChart(successor))
        return false;
    // Is the predecessor reachable from the successor along links in the chart?
    QSet<CTaskKey> seen{successor};
    std::deque<CTaskKey> open{successor};
    while (!open.empty()) {
        const CTaskKey key = open.front();
        open.pop_front();
        for (int index : m_links.IndicesFromPredecessor(key)) {
            const CTaskKey next = m_links.At(index).successor;
            if (next == predecessor)
                return true;
            if (IsInChart(next) && !seen.contains(next)) {
                seen.insert(next);
                open.push_back(next);
            }
        }
    }
    return false;
}

// Climbs the parents of each row in turn, so a summary at any level above counts, not only the
// direct parent.
bool CProjectData::JoinsTaskAndItsSummary(CTaskKey first, CTaskKey second) const
{
    const int a = FindTaskIndex(first), b = FindTaskIndex(second);
    if (a < 0 || b < 0)
        return false;
    const auto isAbove = [this](int summary, int row) {
        for (int up = FindParentIndex(row); up >= 0; up = FindParentIndex(up))
            if (up == summary)
                return true;
        return false;
    };
    return isAbove(a, b) || isAbove(b, a);
}

// Row 0 is refused as either end, while a key without a row gives a negative index and passes that
// test. messageId is written in both outcomes, 0 on success.
bool CProjectData::AddLinkChecked(CTaskKey predecessor, CTaskKey successor, int type, int lag, int& messageId)
{
    const bool valid = predecessor.IsReferable() && successor.IsReferable() && LinkType::IsValid(type) &&
                       FindTaskIndex(predecessor) != 0 && FindTaskIndex(successor) != 0 &&
                       !LinkExistsBetween(predecessor, successor, m_links) &&
                       !WouldCloseLoop(predecessor, successor) &&
                       !JoinsTaskAndItsSummary(predecessor, successor);
    messageId = valid ? 0 : StringId::InvalidDependency;
    if (valid)
        AddLink(predecessor, successor, type, lag);
    return valid;
}
