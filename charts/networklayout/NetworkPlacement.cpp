/*
 * Gives the boxes of a network chart their group, band, row and column. PositionBoxes runs a whole
 * pass and LayoutTasks moves chosen boxes only; both work through a CLayoutPass, which orders the
 * boxes into chains along their links and then places them one by one, each relative to boxes
 * already placed. The order therefore decides the picture. The links and the cell map hold box
 * indices, so they must be rebuilt after the box list is reordered. Rows and columns are counted
 * last, when no box moves any more.
 */
#include "charts/networklayout/NetworkPlacement.h"

#include "charts/networklayout/NetworkGroupFolding.h"
#include "charts/networklayout/NetworkStartOrder.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace netlayout {

namespace {

// Tolerance for dates that should meet but differ by rounding, about 0.00035 of a day. BuildBands
// and AssignBands must use the same value, so that a date just short of a band's start finds that
// band made.
constexpr double kHalfMinute = 30.0 / 86400.0;

// False as soon as either date is missing, so a false answer does not prove the opposite order. In
// Place, undated boxes therefore fall through to the last case.
bool StartsAfter(double later, double earlier)
{
    return IsValidDate(later) && IsValidDate(earlier) && later > earlier;
}

// The links of the pass, by box index, built once.
struct SLinkTable
{
    struct SEnd
    {
        int box = -1;
        int type = LinkType::FinishToStart;
    };
    std::vector<std::vector<SEnd>> predecessors; // per box, in link order
    std::vector<std::vector<SEnd>> successors;

    bool HasLink(int from, int to) const
    {
        for (const SEnd& end : successors[static_cast<std::size_t>(from)]) {
            if (end.box == to)
                return true;
        }
        return false;
    }
};

// Holds the working state of one pass over one grid. The grid and the input are kept by reference,
// the settings too as a part of the input, so both must outlive the object. The members build on
// each other: the uid table comes before TaskOf, the links before chains and bands, and the cell
// map before any box is placed.
class CLayoutPass
{
public:
    CLayoutPass(CNetworkLayoutGrid& grid, const SLayoutInput& input)
        : m_grid(grid), m_input(input), m_settings(input.settings)
    {
        for (const SLayoutTask& task : input.tasks) {
            if (task.unloaded)
                m_unloaded.insert(task.uid);
        }
    }

    SLayoutResult Run(const std::vector<SSavedCell>& saved);
    void Relayout(const std::vector<int>& uids);

private:
    SLayoutBox MakeBox(int taskIndex) const;
    void AssignGroup(SLayoutBox& box, const SLayoutTask& task) const;
    void BuildLinks();
    bool GroupShowsBoxes(int group) const;
    bool IsShown(const SLayoutBox& box) const;
    std::vector<int> OrderCandidates(const std::vector<int>& candidates, const std::vector<int>& unlinked);
    std::vector<int> SortedByStart(const std::vector<int>& candidates);
    // Puts each box into a chain after its predecessors; returns the boxes
    // left waiting for a predecessor that never came.
    std::list<int> BuildChains(const std::vector<int>& candidates);
    std::vector<int> ChainingOrder(const std::vector<int>& candidates, std::list<int>& left) const;
    void JoinChains(std::vector<std::pair<int, int>>& noted, int box);
    std::vector<int> ChainedOrder(const std::list<int>& pending, const std::vector<int>& unlinked);
    void InsertAfterPredecessor(int chain, int predecessor, int box);
    void InsertIntoChain(int chain, std::size_t at, int box);
    // A box's place in its chain (from 0).
    int Position(int box) const;
    void LabelInserted(std::vector<int>& boxes, std::size_t at);
    bool ChainBefore(int a, int b) const;
    void BuildBands();
    void AssignBands(std::size_t from);
    void PlaceFrom(std::size_t from, bool closeGaps);
    // Places a box; returns the predecessor link it was placed from (box -1 none).
    SLinkTable::SEnd Place(int box);
    SLinkTable::SEnd RightmostPredecessor(int index) const;
    void Straighten(int box, std::size_t from, bool closeGaps);
    void CountRowsAndColumns();
    // Throws for a uid without a task, since at() is used. Run and Relayout therefore fill
    // m_taskOfUid first and drop boxes whose task is gone.
    const SLayoutTask& TaskOf(const SLayoutBox& box) const
    {
        return m_input.tasks[static_cast<std::size_t>(m_taskOfUid.at(box.uid))];
    }
    SLayoutBox& Box(int index) { return m_grid.boxes[static_cast<std::size_t>(index)]; }
    bool IsTaken(int group, int band, int row, int column) const
    {
        return m_cells.IsTaken({group, band, row, column});
    }

    CNetworkLayoutGrid& m_grid;
    const SLayoutInput& m_input;
    const SLayoutSettings& m_settings;
    std::unordered_set<int> m_unloaded;
    std::unordered_map<int, int> m_taskOfUid;
    SLinkTable m_links;
    CCellMap m_cells;
    std::map<int, int> m_placedByPosition; // task position -> box
    // A chain joined into another stays here as an empty list, so the chain numbers in m_chainOf
    // keep their meaning. Code that walks the chains has to skip the empty ones.
    std::vector<std::vector<int>> m_chains;
    std::vector<int> m_chainOf; // per box
    // Per box: labels that rise along each chain, so that a box's place is
    // found by a search and an insertion renumbers no box behind it.
    std::vector<std::uint64_t> m_chainLabel;
    std::vector<int> m_lastCritical; // per chain: its critical box furthest along, -1 none
    QString m_message;
};

SLayoutBox CLayoutPass::MakeBox(int taskIndex) const
{
    const SLayoutTask& task = m_input.tasks[static_cast<std::size_t>(taskIndex)];
    SLayoutBox box;
    box.taskPosition = taskIndex;
    box.uid = task.uid;
    box.start = task.start;
    box.finish = task.finish;
    box.bandDate = task.bandDate;
    box.milestone = task.milestone;
    box.critical = task.critical;
    AssignGroup(box, task);
    return box;
}

// The groups must be indexed before this is called. A milestone goes to the milestones group only
// when the setting asks for it and the group list contains that group; otherwise it stays in its
// task's own group like any other box.
void CLayoutPass::AssignGroup(SLayoutBox& box, const SLayoutTask& task) const
{
    box.group = -1;
    if (!m_settings.groupsShown)
        return;
    if (box.milestone && m_settings.milestonesGroup && m_grid.FindGroup(kMilestonesGroup))
        box.group = kMilestonesGroup;
    else
        box.group = task.group;
}

void CLayoutPass::BuildLinks()
{
    m_grid.IndexBoxes();
    const std::size_t count = m_grid.boxes.size();
    m_links.predecessors.assign(count, {});
    m_links.successors.assign(count, {});
    for (const SLayoutLink& link : m_input.links) {
        const int from = m_grid.FindBox(link.predecessor);
        const int to = m_grid.FindBox(link.successor);
        // A link is dropped when one of its ends has no box. So is a link from a box to itself,
        // which would make ChainingOrder wait for a box that waits for itself.
        if (from < 0 || to < 0 || from == to)
            continue;
        m_links.predecessors[static_cast<std::size_t>(to)].push_back({from, link.type});
        m_links.successors[static_cast<std::size_t>(from)].push_back({to, link.type});
    }
}

bool CLayoutPass::GroupShowsBoxes(int group) const
{
    const SLayoutGroup* node = m_settings.groupsShown ? m_grid.FindGroup(group) : nullptr;
    return !node || node->ShowsBoxes();
}

bool CLayoutPass::IsShown(const SLayoutBox& box) const
{
    if (m_settings.locked) {
        const SLayoutTask& task = TaskOf(box);
        if (task.excluded || task.unloaded)
            return false;
    }
    return GroupShowsBoxes(box.group);
}

// Chains are taken in the order of their first box's start (undated last),
// then of its task order.
bool CLayoutPass::ChainBefore(int a, int b) const
{
    // Both chains must hold a box, since front() of an empty list is undefined. JoinChains and
    // ChainedOrder ask only about chains that do.
    const SLayoutBox& first =
        m_grid.boxes[static_cast<std::size_t>(m_chains[static_cast<std::size_t>(a)].front())];
    const SLayoutBox& second =
        m_grid.boxes[static_cast<std::size_t>(m_chains[static_cast<std::size_t>(b)].front())];
    const bool firstDated = IsValidDate(first.start);
    const bool secondDated = IsValidDate(second.start);
    if (firstDated != secondDated)
        return firstDated;
    if (firstDated && first.start != second.start)
        return first.start < second.start;
    return first.taskPosition < second.taskPosition;
}

void CLayoutPass::InsertIntoChain(int chain, std::size_t at, int box)
{
    std::vector<int>& boxes = m_chains[static_cast<std::size_t>(chain)];
    at = std::min(at, boxes.size());
    boxes.insert(boxes.begin() + static_cast<std::ptrdiff_t>(at), box);
    m_chainOf[At(box)] = chain;
    LabelInserted(boxes, at);
    // The box is remembered, not its label, because LabelInserted may renumber the chain. The
    // comparison has to come after the insertion, when both labels are up to date.
    int& lastCritical = m_lastCritical[At(chain)];
    if (m_grid.boxes[At(box)].critical &&
        (lastCritical < 0 || m_chainLabel[At(box)] > m_chainLabel[At(lastCritical)]))
        lastCritical = box;
}

// Labels rise strictly along a chain between insertions, so a binary search for the box's own
// label lands on the box itself. The box must already be in a chain, because m_chainOf serves as
// an index.
int CLayoutPass::Position(int box) const
{
    const std::vector<int>& boxes = m_chains[At(m_chainOf[At(box)])];
    const auto found = std::lower_bound(
        boxes.begin(), boxes.end(), m_chainLabel[At(box)],
        [this](int listed, std::uint64_t label) { return m_chainLabel[At(listed)] < label; });
    return static_cast<int>(found - boxes.begin());
}

// The box inserted at `at` takes a label between its neighbours'. Where
// they leave no room, the boxes of the smallest aligned label range around
// it that is sparse enough (the larger the range, the denser it may be)
// are spread evenly over that range: a list-order labelling that costs
// a logarithmic number of relabelled boxes an insertion, spread over many.
void CLayoutPass::LabelInserted(std::vector<int>& boxes, std::size_t at)
{
    constexpr int kLabelBits = 62;
    constexpr std::uint64_t kLabelEnd = std::uint64_t(1) << kLabelBits; // labels lie in [1, kLabelEnd)
    constexpr std::uint64_t kAppendStep = std::uint64_t(1) << 32;
    const auto label = [this, &boxes](std::size_t i) -> std::uint64_t& { return m_chainLabel[At(boxes[i])]; };
    // The chain's ends count as labels 0 and kLabelEnd, so a first box gets 2^32. A second one
    // appended gets twice that, and a box put between the two gets the midpoint, 2^32 + 2^31.
    const std::uint64_t low = at > 0 ? label(at - 1) : 0;
    const std::uint64_t high = at + 1 < boxes.size() ? label(at + 1) : kLabelEnd;
    // Most boxes go to a chain's end: a fixed step leaves room for many.
    if (high == kLabelEnd && high - low > kAppendStep) {
        label(at) = low + kAppendStep;
        return;
    }
    if (high - low >= 2) {
        label(at) = low + (high - low) / 2;
        return;
    }
    label(at) = low; // for the searches below: the labels still never fall along the chain
    const auto firstFrom = [&](std::uint64_t value) {
        return static_cast<std::size_t>(
            std::lower_bound(boxes.begin(), boxes.end(), value,
                             [this](int listed, std::uint64_t v) { return m_chainLabel[At(listed)] < v; }) -
            boxes.begin());
    };
    double allowed = 1.0; // (4/3)^k: the boxes a range of 2^k labels may hold
    for (int k = 1; k <= kLabelBits; ++k) {
        // Take a box put in front of one labelled 1, with the next box at 8 or later. It borrows
        // label 0, and the ranges of 2 and 4 labels allow only 1.33 and 1.78 boxes for the 2 they
        // hold. The range of 8 allows 2.37, so the step 8 / 3 = 2 gives the labels 2 and 4.
        allowed *= 4.0 / 3.0;
        const std::uint64_t size = std::uint64_t(1) << k;
        const std::uint64_t base = low & ~(size - 1);
        const std::size_t first = firstFrom(base);
        const std::size_t end = firstFrom(base + size);
        const std::size_t count = end - first;
        if (static_cast<double>(count) > allowed && k < kLabelBits)
            continue;
        // Dividing by count + 1 keeps the first label above base and the last below base + size,
        // so the order towards boxes outside the range holds too.
        const std::uint64_t step = size / (count + 1);
        for (std::size_t i = first; i < end; ++i)
            label(i) = base + (i - first + 1) * step;
        return;
    }
}

void CLayoutPass::InsertAfterPredecessor(int chain, int predecessor, int box)
{
    const std::vector<int>& boxes = m_chains[At(chain)];
    if (predecessor == boxes.back()) {
        InsertIntoChain(chain, boxes.size(), box);
        return;
    }
    // After the furthest of the predecessor, its other successors in the
    // chain and theirs (critical first: and the chain's last critical box).
    int furthest = predecessor;
    const auto note = [&](int other) {
        if (other >= 0 && other != box && m_chainOf[At(other)] == chain &&
            m_chainLabel[At(other)] > m_chainLabel[At(furthest)])
            furthest = other;
    };
    // Two steps of links are followed, not the whole tree. In a chain A, B, C with links from A to
    // B and from B to C, a new successor of A goes behind C, so the branch already there is not
    // split. Boxes of other chains are passed over, as labels can be compared only within one
    // chain.
    for (const SLinkTable::SEnd& successor : m_links.successors[At(predecessor)]) {
        if (successor.box == box || m_chainOf[At(successor.box)] != chain)
            continue;
        note(successor.box);
        for (const SLinkTable::SEnd& next : m_links.successors[At(successor.box)])
            note(next.box);
    }
    if (m_settings.arrangement == NetworkArrangement::CriticalFirst)
        note(m_lastCritical[At(chain)]);
    InsertIntoChain(chain, static_cast<std::size_t>(Position(furthest)) + 1, box);
}

std::vector<int> CLayoutPass::SortedByStart(const std::vector<int>& candidates)
{
    CStartOrder order(m_settings.arrangement == NetworkArrangement::CriticalFirst);
    for (const int box : candidates)
        order.Add(box, Box(box).start, Box(box).critical);
    return order.Boxes();
}

// The chaining walks the candidate list in passes: a box waits while a box
// it follows is still a candidate, and the passes go on while one takes
// anybody. Rather than walking the list once a pass, each box's pass is
// worked out from the boxes it waits for: the latest pass among them, one
// more when that box stands behind it in the list. The boxes are then
// taken by pass and list position, just as the passes would take them.
// Boxes caught in a loop of links never come and are left in list order.
std::vector<int> CLayoutPass::ChainingOrder(const std::vector<int>& candidates, std::list<int>& left) const
{
    const bool criticalFirst = m_settings.arrangement == NetworkArrangement::CriticalFirst;
    const std::size_t count = candidates.size();
    std::vector<int> listAt(m_grid.boxes.size(), -1);
    for (std::size_t i = 0; i < count; ++i)
        listAt[At(candidates[i])] = static_cast<int>(i);
    std::vector<std::pair<int, int>> waits; // list positions: the box waited for, the box waiting
    const auto waitFor = [&](std::size_t waiting, int box) {
        if (const int at = listAt[At(box)]; at >= 0)
            waits.emplace_back(at, static_cast<int>(waiting));
    };
    for (std::size_t i = 0; i < count; ++i) {
        const int box = candidates[i];
        const auto& predecessors = m_links.predecessors[At(box)];
        // Critical first: a box that ends a chain lets the critical
        // successors of its predecessors go first.
        if (criticalFirst && !m_grid.boxes[At(box)].critical && m_links.successors[At(box)].empty()) {
            for (const SLinkTable::SEnd& predecessor : predecessors) {
                for (const SLinkTable::SEnd& sibling : m_links.successors[At(predecessor.box)]) {
                    if (m_grid.boxes[At(sibling.box)].critical)
                        waitFor(i, sibling.box);
                }
            }
        }
        for (const SLinkTable::SEnd& predecessor : predecessors)
            waitFor(i, predecessor.box);
    }
    // The boxes waiting for each box, by list position, in one array.
    std::vector<int> firstWaiting(count + 1, 0);
    std::vector<int> waitingFor(waits.size());
    std::vector<int> awaited(count, 0);
    // Counts go one slot further on, so that the running sum turns them into offsets: the boxes
    // waiting for position p lie from firstWaiting[p] up to firstWaiting[p + 1]. A box that waits
    // twice for the same one is stored twice and counted twice in awaited, so its count still
    // comes down to zero.
    for (const auto& wait : waits)
        ++firstWaiting[At(wait.first) + 1];
    std::partial_sum(firstWaiting.begin(), firstWaiting.end(), firstWaiting.begin());
    std::vector<int> filled(firstWaiting.begin(), firstWaiting.end() - 1);
    for (const auto& [awaitedAt, waiting] : waits) {
        waitingFor[At(filled[At(awaitedAt)]++)] = waiting;
        ++awaited[At(waiting)];
    }
    std::vector<int> pass(count, 0);
    std::vector<int> taken;
    taken.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (awaited[i] == 0)
            taken.push_back(static_cast<int>(i));
    }
    // The list grows while it is walked. A box is added when the last box it waits for has been
    // handled, so its pass is final by then. For positions 0, 1 and 2, where 0 waits for 2 and 1
    // waits for 0, box 2 gets pass 0 and the others pass 1, and the order is 2, 0, 1.
    for (std::size_t next = 0; next < taken.size(); ++next) {
        const int awaitedAt = taken[next];
        for (int w = firstWaiting[At(awaitedAt)]; w < firstWaiting[At(awaitedAt) + 1]; ++w) {
            const int waiting = waitingFor[At(w)];
            pass[At(waiting)] =
                std::max(pass[At(waiting)], pass[At(awaitedAt)] + (awaitedAt > waiting ? 1 : 0));
            if (--awaited[At(waiting)] == 0)
                taken.push_back(waiting);
        }
    }
    std::sort(taken.begin(), taken.end(),
              [&](int a, int b) { return std::pair(pass[At(a)], a) < std::pair(pass[At(b)], b); });
    left.clear();
    for (std::size_t i = 0; i < count; ++i) {
        // A count still above zero means the box is in a loop or waits for one that is.
        if (awaited[i] > 0)
            left.push_back(candidates[i]);
    }
    for (int& at : taken)
        at = candidates[At(at)];
    return taken;
}

std::list<int> CLayoutPass::BuildChains(const std::vector<int>& candidates)
{
    const std::size_t count = m_grid.boxes.size();
    m_chains.clear();
    m_lastCritical.clear();
    m_chainOf.assign(count, -1);
    m_chainLabel.assign(count, 0);
    std::list<int> left;
    std::vector<std::pair<int, int>> noted; // chain, the predecessor furthest along it
    for (const int box : ChainingOrder(candidates, left)) {
        noted.clear();
        // One entry per chain is enough, because the box has to go behind the furthest of its
        // predecessors there. A predecessor without a chain, such as a kept box or one caught in a
        // loop, gives no entry; a box that has only those starts a chain of its own.
        for (const SLinkTable::SEnd& predecessor : m_links.predecessors[At(box)]) {
            const std::size_t at = At(predecessor.box);
            const int chain = m_chainOf[at];
            if (chain < 0)
                continue;
            const auto found = std::find_if(noted.begin(), noted.end(),
                                            [&](const auto& entry) { return entry.first == chain; });
            if (found == noted.end())
                noted.emplace_back(chain, predecessor.box);
            else if (m_chainLabel[at] > m_chainLabel[At(found->second)])
                found->second = predecessor.box;
        }
        if (noted.empty()) {
            m_chains.push_back({});
            m_lastCritical.push_back(-1);
            InsertIntoChain(static_cast<int>(m_chains.size()) - 1, 0, box);
        } else if (noted.size() == 1) {
            InsertAfterPredecessor(noted.front().first, noted.front().second, box);
        } else {
            JoinChains(noted, box);
        }
    }
    return left;
}

// A box after predecessors in several chains joins them into the first of
// them, which the box then follows.
void CLayoutPass::JoinChains(std::vector<std::pair<int, int>>& noted, int box)
{
    const bool criticalFirst = m_settings.arrangement == NetworkArrangement::CriticalFirst;
    std::stable_sort(noted.begin(), noted.end(),
                     [&](const auto& a, const auto& b) { return ChainBefore(a.first, b.first); });
    const int first = noted.front().first;
    auto& target = m_chains[static_cast<std::size_t>(first)];
    // The box enters the last chain while that chain still holds its predecessor, and then travels
    // with it into the target. After the loop below, the chain would be empty.
    if (!criticalFirst)
        InsertAfterPredecessor(noted.back().first, noted.back().second, box);
    for (std::size_t n = 1; n < noted.size(); ++n) {
        std::vector<int> other;
        // Swapping empties the old chain, and each insertion then points m_chainOf of one box to
        // the target. The reference to the target stays valid, as no chain is added here.
        other.swap(m_chains[static_cast<std::size_t>(noted[n].first)]);
        std::size_t rest = 0;
        if (criticalFirst) {
            // Critical boxes at the head of each chain are gathered at the head of the target, and
            // the rest of the chain goes to the end. A target of critical K and plain p joined
            // with critical L and plain q gives K, L, p, q.
            std::size_t at = 0;
            while (at < target.size() && Box(target[at]).critical)
                ++at;
            while (rest < other.size() && Box(other[rest]).critical)
                InsertIntoChain(first, at++, other[rest++]);
        }
        for (; rest < other.size(); ++rest)
            InsertIntoChain(first, target.size(), other[rest]);
    }
    if (criticalFirst) {
        // After the last of its predecessors in the joined chain (its first box when none).
        int last = target.front();
        bool found = false;
        for (const SLinkTable::SEnd& predecessor : m_links.predecessors[At(box)]) {
            if (m_chainOf[At(predecessor.box)] == first &&
                (!found || m_chainLabel[At(predecessor.box)] > m_chainLabel[At(last)])) {
                last = predecessor.box;
                found = true;
            }
        }
        InsertAfterPredecessor(first, last, box);
    }
}

// The chains one after another; the boxes without links fall in by their
// task position (critical first: after every chain), the boxes left
// waiting last.
std::vector<int> CLayoutPass::ChainedOrder(const std::list<int>& pending, const std::vector<int>& unlinked)
{
    const bool criticalFirst = m_settings.arrangement == NetworkArrangement::CriticalFirst;
    std::vector<int> order;
    order.reserve(m_grid.boxes.size());
    std::size_t nextUnlinked = 0;
    if (criticalFirst) {
        std::vector<int> chainOrder;
        for (std::size_t c = 0; c < m_chains.size(); ++c) {
            if (!m_chains[c].empty())
                chainOrder.push_back(static_cast<int>(c));
        }
        std::stable_sort(chainOrder.begin(), chainOrder.end(),
                         [&](int a, int b) { return ChainBefore(a, b); });
        for (const int chain : chainOrder)
            order.insert(order.end(), m_chains[static_cast<std::size_t>(chain)].begin(),
                         m_chains[static_cast<std::size_t>(chain)].end());
    } else {
        for (const std::vector<int>& chain : m_chains) {
            if (chain.empty())
                continue;
            const int firstPosition = Box(chain.front()).taskPosition;
            // Unlinked boxes at task positions 2 and 8 with chains starting at 5 and 9 give 2, the
            // chain of 5, then 8, then the chain of 9.
            while (nextUnlinked < unlinked.size() && Box(unlinked[nextUnlinked]).taskPosition < firstPosition)
                order.push_back(unlinked[nextUnlinked++]);
            order.insert(order.end(), chain.begin(), chain.end());
        }
    }
    order.insert(order.end(), pending.begin(), pending.end());
    // Under critical first no unlinked box has been taken yet, so all of them follow here;
    // otherwise only those the chains did not pass are left.
    order.insert(order.end(), unlinked.begin() + static_cast<std::ptrdiff_t>(nextUnlinked), unlinked.end());
    return order;
}

std::vector<int> CLayoutPass::OrderCandidates(const std::vector<int>& candidates,
                                              const std::vector<int>& unlinked)
{
    return ChainedOrder(BuildChains(SortedByStart(candidates)), unlinked);
}

int BandLimitCount(const SLayoutSettings& settings)
{
    // At least one band is allowed, so that AssignBands has something to fall back on when
    // maxBands is zero or less.
    return std::max(settings.maxBands, 1);
}

} // namespace

// Ids step by the number of units in a band: with a count of 2, the bands from the range start on
// are 1, 3, 5 and those before it -2, -4. Ids rise from the earliest band to the latest, so
// RightmostPredecessor can compare bands by id.
int BandIdForward(int index, int count)
{
    return 1 + index * std::max(count, 1);
}

int BandIdBackward(int index, int count)
{
    return -(index + 1) * std::max(count, 1);
}

namespace {

void CLayoutPass::BuildBands()
{
    m_grid.bands.clear();
    if (!m_settings.bandsShown) {
        m_grid.IndexGroupsAndBands();
        return;
    }
    const int count = std::max(m_settings.bandCount, 1);
    const double unit = m_settings.bandUnit > 0 ? m_settings.bandUnit : 1.0;
    const double length = unit * count;
    double earliest = kNoDate;
    double latest = kNoDate;
    for (const SLayoutBox& box : m_grid.boxes) {
        const SLayoutTask& task = TaskOf(box);
        if (task.excluded || task.unloaded || !IsValidDate(box.bandDate))
            continue;
        earliest = IsValidDate(earliest) ? std::min(earliest, box.bandDate) : box.bandDate;
        latest = IsValidDate(latest) ? std::max(latest, box.bandDate) : box.bandDate;
    }
    const double rangeStart = m_settings.bandRangeStart;
    if (!IsValidDate(latest)) {
        earliest = latest = rangeStart;
    }
    // Band k starts k bands from the range start: whole calendar months
    // for units of a month and more, else a fixed number of days.
    const int months = m_settings.bandMonths > 0 ? m_settings.bandMonths * count : 0;
    const auto bandStart = [&](int k) {
        // Each start is counted from the range start, not from the band before, so a short month
        // does not shift the rest: monthly bands from 31 January start at the end of February and
        // then on 31 March.
        return months > 0 ? AddCalendarMonths(rangeStart, k * months) : rangeStart + k * length;
    };
    const int limit = BandLimitCount(m_settings);
    int made = 0;
    // The band at the range start is made even when all dates lie before it. A range start of 1000
    // with bands of 7 days and a latest date of 1015 gives the starts 1000, 1007 and 1014; the
    // next, 1021, ends the loop.
    for (int index = 0; made < limit; ++index) {
        const double start = bandStart(index);
        if (index > 0 && start > latest + kHalfMinute)
            break;
        m_grid.bands.push_back({BandIdForward(index, count), start, bandStart(index + 1), 0, 0});
        ++made;
    }
    std::vector<SLayoutBand> front;
    for (int index = 0; earliest + kHalfMinute < bandStart(-index) && made < limit; ++index) {
        front.push_back({BandIdBackward(index, count), bandStart(-(index + 1)), bandStart(-index), 0, 0});
        ++made;
    }
    if (made >= limit) {
        m_message =
            QStringLiteral("The plan spans more time bands than the chart can show; only the first %1 "
                           "are shown. Choose a longer band.")
                .arg(limit);
    }
    // The bands before the range start were made walking backwards, so they go in reversed.
    // AssignBands searches the list by band end and needs it in rising order.
    m_grid.bands.insert(m_grid.bands.begin(), front.rbegin(), front.rend());
    m_grid.IndexGroupsAndBands();
}

void CLayoutPass::AssignBands(std::size_t from)
{
    if (!m_settings.bandsShown || m_grid.bands.empty())
        return;
    const SLayoutBand* firstForward = m_grid.FindBand(1);
    const int fallback = firstForward ? 1 : m_grid.bands.front().id;
    for (std::size_t i = from; i < m_grid.boxes.size(); ++i) {
        SLayoutBox& box = m_grid.boxes[i];
        box.band = -1;
        if (IsValidDate(box.bandDate)) {
            // A date of 1006.9999 counts as 1007 here and goes into the band that starts there,
            // not into the one that ends there.
            const double date = box.bandDate + kHalfMinute;
            const auto it =
                std::upper_bound(m_grid.bands.begin(), m_grid.bands.end(), date,
                                 [](double value, const SLayoutBand& band) { return value < band.end; });
            if (it != m_grid.bands.end() && it->start <= date)
                box.band = it->id;
        }
        if (box.band != -1)
            continue;
        // A box whose date gives no band takes the greatest band found among its predecessors, and
        // the fallback only when they have none to offer.
        for (const SLinkTable::SEnd& predecessor : m_links.predecessors[i]) {
            const int band = Box(predecessor.box).band;
            if (band != -1 && m_grid.FindBand(band) && (box.band == -1 || band > box.band))
                box.band = band;
        }
        if (box.band == -1)
            box.band = fallback;
    }
}

} // namespace

namespace {

SLinkTable::SEnd CLayoutPass::RightmostPredecessor(int index) const
{
    // The greater band first, then the greater or equal column: a later link wins a tie.
    SLinkTable::SEnd rightmost;
    for (const SLinkTable::SEnd& predecessor : m_links.predecessors[static_cast<std::size_t>(index)]) {
        const SLayoutBox& candidate = m_grid.boxes[static_cast<std::size_t>(predecessor.box)];
        if (candidate.column < 0 || candidate.row < 0)
            continue;
        const SLayoutBox* best =
            rightmost.box < 0 ? nullptr : &m_grid.boxes[static_cast<std::size_t>(rightmost.box)];
        if (!best || candidate.band > best->band ||
            (candidate.band == best->band && candidate.column >= best->column))
            rightmost = predecessor;
    }
    return rightmost;
}

// Chooses a cell for one box and enters it in the cell map, so the result depends on the boxes
// placed before. With a placed predecessor the cell is taken relative to the rightmost of them;
// without one it follows the nearest placed box that comes earlier in task order, and with neither
// it starts from row 0 and column 0.
SLinkTable::SEnd CLayoutPass::Place(int index)
{
    SLayoutBox& box = Box(index);
    const auto& predecessors = m_links.predecessors[static_cast<std::size_t>(index)];
    const SLinkTable::SEnd anchorLink = RightmostPredecessor(index);
    const int from = anchorLink.box;
    const int fromType = anchorLink.type;

    int row = 0;
    int column = 0;
    if (from >= 0) {
        const SLayoutBox& anchor = Box(from);
        // The highest predecessor row that runs clear to the anchor's column.
        int best = -1;
        for (const SLinkTable::SEnd& predecessor : predecessors) {
            const SLayoutBox& other = Box(predecessor.box);
            if (other.column < 0 || other.row < 0 || other.group != box.group || other.band != anchor.band)
                continue;
            if (best >= 0 && other.row >= best)
                continue;
            if (!m_cells.IsTakenBetween({box.group, anchor.band, other.row, 0}, other.column, anchor.column))
                best = other.row;
        }
        row = std::max(best, 0);
        if (anchor.band != box.band) {
            column = 0;
        } else {
            column = anchor.column;
            // With these two link types the box may share the anchor's column one row below, as
            // long as it does not start after the anchor's finish. It goes one column on when that
            // cell is taken or, for finish to finish, when it ends later than the anchor. A
            // missing date is treated like a later start: next column, same row.
            if (fromType == LinkType::FinishToFinish || fromType == LinkType::StartToStart) {
                if (!IsValidDate(box.start) || !IsValidDate(anchor.finish) || box.start > anchor.finish) {
                    column = anchor.column + 1;
                } else {
                    ++row;
                    if (fromType == LinkType::FinishToFinish && StartsAfter(box.finish, anchor.finish))
                        column = anchor.column + 1;
                    else if (IsTaken(box.group, box.band, row, anchor.column))
                        column = anchor.column + 1;
                }
            } else {
                column = anchor.column + 1;
            }
        }
    } else {
        // lower_bound finds the first placed box at or behind this task position, so the entry
        // before it is the nearest earlier one. Its row is used only within the same group and its
        // column only within the same band, since rows count from 0 in each group and columns in
        // each band.
        const auto previousIt = m_placedByPosition.lower_bound(box.taskPosition);
        if (box.taskPosition >= 0 && previousIt != m_placedByPosition.begin()) {
            const SLayoutBox& previous = Box(std::prev(previousIt)->second);
            const bool sameGroup = previous.group == box.group;
            const bool sameBand = previous.band == box.band;
            row = sameGroup ? previous.row : 0;
            column = sameBand ? previous.column : 0;
            if (IsValidDate(box.start) && IsValidDate(previous.finish) && box.start >= previous.finish) {
                if (sameBand)
                    ++column;
                if (sameGroup) {
                    const auto& successors =
                        m_links.successors[static_cast<std::size_t>(std::prev(previousIt)->second)];
                    // When a successor of the earlier box is placed already, the row is left to
                    // that line and the new box goes one row down.
                    if (std::any_of(successors.begin(), successors.end(),
                                    [&](const SLinkTable::SEnd& next) { return Box(next.box).row >= 0; }))
                        ++row;
                }
            } else if (StartsAfter(box.start, previous.start)) {
                if (sameGroup)
                    ++row;
            } else {
                if (sameGroup)
                    ++row;
                // Slide left while the columns to the left leave room.
                const int firstColumn = column;
                // A free cell lets the column fall by one, and a taken cell restarts the walk one
                // row lower from the first column. The walk stops early below a box that starts
                // before this one, or to the right of a box that finishes before this one starts.
                while (column > 0) {
                    if (IsTaken(box.group, box.band, row, column)) {
                        ++row;
                        column = firstColumn;
                        continue;
                    }
                    const int above = m_cells.FindBoxAbove({box.group, box.band, row, column});
                    if (above >= 0 && StartsAfter(box.start, Box(above).start))
                        break;
                    int left = m_cells.Lookup({box.group, box.band, row, column - 1});
                    if (left < 0)
                        left = m_cells.FindBoxAbove({box.group, box.band, row, column - 1});
                    if (left >= 0 && StartsAfter(box.start, Box(left).finish))
                        break;
                    if (IsTaken(box.group, box.band, row, column - 1)) {
                        ++row;
                        column = firstColumn;
                        continue;
                    }
                    --column;
                }
                // A box with no links at all is pulled up to the row right under the box above it,
                // which closes rows the walk has skipped.
                if (predecessors.empty() && m_links.successors[static_cast<std::size_t>(index)].empty()) {
                    const int above = m_cells.FindBoxAbove({box.group, box.band, row, column});
                    if (above >= 0)
                        row = Box(above).row + 1;
                }
            }
        }
    }
    // The column is settled by now; only the row still gives way when the cell is taken.
    row = m_cells.FirstFreeRow({box.group, box.band, row, column});
    box.row = row;
    box.column = column;
    m_cells.Enter(CellOf(box), index);
    if (box.taskPosition >= 0)
        m_placedByPosition[box.taskPosition] = index;
    return anchorLink;
}

// Moves predecessors of a box just placed towards its row, so that their links run level. Only
// boxes from `from` up to this one are candidates, so the boxes before `from` are not picked for a
// move.
void CLayoutPass::Straighten(int index, std::size_t from, bool closeGaps)
{
    const SLayoutBox& box = Box(index);
    if (!IsShown(box))
        return;
    std::vector<std::pair<int, std::size_t>> order; // box, successor count
    for (const SLinkTable::SEnd& predecessor : m_links.predecessors[static_cast<std::size_t>(index)]) {
        const std::size_t at = static_cast<std::size_t>(predecessor.box);
        if (at >= from && at < static_cast<std::size_t>(index))
            order.emplace_back(predecessor.box, m_links.successors[at].size());
    }
    if (order.empty())
        return;
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });

    // Each move brings a predecessor nearer to the box's row, so the moves end.
    for (std::size_t guard = 0; guard <= 2 * order.size(); ++guard) {
        bool moved = false;
        for (const auto& [q, count] : order) {
            (void)count;
            // Both boxes are read again each time, because a move changes rows, and after each
            // move the list is walked again from its first predecessor.
            const SLayoutBox& target = Box(index);
            const SLayoutBox& other = Box(q);
            if (other.group != target.group || !IsShown(other) || other.row == target.row || other.row < 0)
                continue;
            // A predecessor whose right neighbour is its own successor already has a level link,
            // which a move would break. Moves upward are refused likewise when the nearest box on
            // the left links to it.
            const int right = m_cells.Lookup({other.group, other.band, other.row, other.column + 1});
            if (right >= 0 && m_links.HasLink(q, right))
                continue;
            if (other.row > target.row) {
                const int left = m_cells.FindBoxLeft(CellOf(other));
                if (left >= 0 && m_links.HasLink(left, q))
                    continue;
            }
            int newRow = -1;
            // The box's own row is the first choice, unless the cell is taken or the box to the
            // left of it also leads to this box, as that link would then run through the moved
            // one.
            const SCellKey wanted{other.group, other.band, target.row, other.column};
            const int leftOfWanted = m_cells.FindBoxLeft(wanted);
            if (!m_cells.IsTaken(wanted) && (leftOfWanted < 0 || !m_links.HasLink(leftOfWanted, index))) {
                newRow = target.row;
            } else {
                // Otherwise the free row nearest to the target is taken, strictly between the two,
                // so each move shortens the distance. Only one of the loops can run: with the
                // target in row 2 and the predecessor in row 5, rows 3 and 4 are tried.
                for (int r = target.row + 1; r < other.row && newRow < 0; ++r) {
                    if (!IsTaken(other.group, other.band, r, other.column))
                        newRow = r;
                }
                for (int r = target.row - 1; r > other.row && newRow < 0; --r) {
                    if (!IsTaken(other.group, other.band, r, other.column))
                        newRow = r;
                }
            }
            if (newRow < 0)
                continue;
            m_grid.MoveBoxToRow(m_cells, q, newRow, !closeGaps);
            moved = true;
            break;
        }
        if (!moved)
            break;
    }
}

// Cells that boxes already have are entered first, kept and saved ones alike, so that new boxes go
// around them wherever those boxes stand in the list.
void CLayoutPass::PlaceFrom(std::size_t from, bool closeGaps)
{
    m_cells.Clear();
    m_cells.Reserve(m_grid.boxes.size());
    m_placedByPosition.clear();
    for (std::size_t i = 0; i < m_grid.boxes.size(); ++i) {
        const SLayoutBox& box = m_grid.boxes[i];
        if (box.row >= 0 && box.column >= 0) {
            m_cells.Enter(CellOf(box), static_cast<int>(i));
            if (box.taskPosition >= 0)
                m_placedByPosition[box.taskPosition] = static_cast<int>(i);
        }
    }
    for (std::size_t i = from; i < m_grid.boxes.size(); ++i) {
        const int index = static_cast<int>(i);
        if (Box(index).row >= 0 && Box(index).column >= 0)
            continue; // a saved cell stands as it is
        // Straighten the predecessors of a box placed from a finish link.
        const SLinkTable::SEnd anchor = Place(index);
        if (anchor.box >= 0 && Box(anchor.box).band == Box(index).band &&
            (anchor.type == LinkType::FinishToStart || anchor.type == LinkType::StartToFinish))
            Straighten(index, from, closeGaps);
    }
}

void CLayoutPass::CountRowsAndColumns()
{
    for (SLayoutGroup& group : m_grid.groups)
        group.rowCount = 0;
    for (SLayoutBand& band : m_grid.bands)
        band.columnCount = 0;
    int maxRow = -1;
    int maxColumn = -1;
    for (const SLayoutBox& box : m_grid.boxes) {
        // Only shown boxes are counted. A box hidden in a closed group still marks that group as
        // having hidden content, which keeps it from being treated as empty below.
        SLayoutGroup* group = m_settings.groupsShown ? m_grid.FindGroup(box.group) : nullptr;
        if (!IsShown(box)) {
            if (group && group->closed)
                group->hiddenContent = true;
            continue;
        }
        if (box.row < 0 || box.column < 0)
            continue;
        if (group)
            group->rowCount = std::max(group->rowCount, box.row + 1);
        if (SLayoutBand* band = m_settings.bandsShown ? m_grid.FindBand(box.band) : nullptr)
            band->columnCount = std::max(band->columnCount, box.column + 1);
        maxRow = std::max(maxRow, box.row);
        maxColumn = std::max(maxColumn, box.column);
    }

    int running = 0;
    GroupList& groups = m_grid.groups;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        SLayoutGroup& group = groups[i];
        // Rows are stacked group by group, and only groups that show their boxes take up any:
        // counts of 3, 0 and 2 give the base rows 0, 3 and 3 and a total of 5.
        group.baseRow = running;
        group.omitted = false;
        if (group.rowCount == 0) {
            bool decided = false;
            // Under outline grouping the id is the uid of a summary task. An empty group is left
            // out when that task is unloaded, and otherwise marked as having hidden content.
            if (!group.hiddenContent && m_settings.groupByOutline && group.id >= 0) {
                if (m_unloaded.contains(group.id))
                    group.omitted = true;
                else
                    group.hiddenContent = true;
                decided = true;
            }
            const bool hasSubGroups = i + 1 < groups.size() && groups[i + 1].level > group.level;
            if (!decided && !hasSubGroups && !group.hiddenContent) {
                // Any other empty group without subgroups is kept only when hiding is off, the
                // project flag is set and no task is unloaded.
                if (!m_settings.hideEmpty && m_settings.projectFlag && m_unloaded.empty())
                    group.hiddenContent = true;
                else
                    group.omitted = true;
            }
        }
        if (group.ShowsBoxes())
            running += group.rowCount;
    }
    // Walked from the end, so that subgroups are settled before the group above them.
    for (std::size_t i = groups.size(); i-- > 0;) {
        if (!groups[i].hiddenContent && groups[i].rowCount == 0)
            MarkEmptyGroup(groups, static_cast<int>(i), true);
        else if (groups[i].hiddenContent)
            ClearHiddenMark(groups, static_cast<int>(i));
    }

    int columns = 0;
    for (SLayoutBand& band : m_grid.bands) {
        band.baseColumn = columns;
        columns += band.columnCount;
    }
    const bool groupsPresent = m_settings.groupsShown && !groups.empty();
    const int rows = groupsPresent ? running : maxRow + 1;
    if (!m_settings.bandsShown || m_grid.bands.empty())
        columns = maxColumn + 1;
    m_grid.rowHeights.assign(static_cast<std::size_t>(std::max(rows, 0)), 0);
    m_grid.columnWidths.assign(static_cast<std::size_t>(std::max(columns, 0)), 0);
}

// Works in steps that each need the ones before: groups, boxes to keep, new boxes, their order,
// bands, cells and counts. A locked pass updates the old boxes and adds only the missing ones; a
// full pass makes all boxes anew. Saved cells apply to new boxes in both.
SLayoutResult CLayoutPass::Run(const std::vector<SSavedCell>& saved)
{
    SLayoutResult result;
    m_grid.groupsShown = m_settings.groupsShown;
    m_grid.bandsShown = m_settings.bandsShown;
    m_grid.groups = m_settings.groupsShown ? m_input.groups : std::vector<SLayoutGroup>{};
    for (SLayoutGroup& group : m_grid.groups) {
        group.omitted = false;
        group.hiddenContent = false;
    }
    m_grid.IndexGroupsAndBands();
    for (std::size_t i = 0; i < m_input.tasks.size(); ++i)
        m_taskOfUid[m_input.tasks[i].uid] = static_cast<int>(i);

    // Boxes that stay: all of them in a locked pass (they keep their cells
    // unless their group or band changed), none in a full one.
    std::vector<SLayoutBox> kept;
    std::unordered_set<int> hasBox;
    if (m_settings.locked) {
        for (SLayoutBox box : m_grid.boxes) {
            const auto task = m_taskOfUid.find(box.uid);
            if (task == m_taskOfUid.end())
                continue;
            const SLayoutTask& source = m_input.tasks[static_cast<std::size_t>(task->second)];
            box.taskPosition = task->second;
            box.start = source.start;
            box.finish = source.finish;
            box.critical = source.critical;
            const double oldBandDate = box.bandDate;
            box.bandDate = source.bandDate;
            if (m_settings.groupsShown) {
                SLayoutBox regrouped = box;
                AssignGroup(regrouped, source);
                // A box whose group changed or disappeared is not kept. Its uid stays out of
                // hasBox, so it is made anew below and placed like a new one.
                if (!m_grid.FindGroup(regrouped.group) || regrouped.group != box.group)
                    continue;
            }
            // An undated box keeps its band: only a changed date moves it.
            if (!IsValidDate(source.bandDate) && !IsValidDate(oldBandDate))
                box.bandDate = kNoDate;
            kept.push_back(box);
            hasBox.insert(box.uid);
        }
    }

    // New boxes, filtered, then ordered behind the kept ones.
    std::unordered_map<int, int> savedCells; // uid -> index in saved
    // The first entry wins when a uid is saved twice, since emplace does not overwrite.
    for (std::size_t i = 0; i < saved.size(); ++i)
        savedCells.emplace(saved[i].uid, static_cast<int>(i));
    m_grid.boxes = kept;
    const std::size_t firstNew = kept.size();
    for (std::size_t t = 0; t < m_input.tasks.size(); ++t) {
        if (!hasBox.contains(m_input.tasks[t].uid))
            m_grid.boxes.push_back(MakeBox(static_cast<int>(t)));
    }
    BuildLinks();

    std::vector<char> drop(m_grid.boxes.size(), 0);
    std::vector<int> savedBoxes;
    std::vector<int> unlinked;
    std::vector<int> candidates;
    const auto isCharted = [&](int index) {
        const SLayoutTask& task = TaskOf(Box(index));
        return !task.excluded && !task.unloaded;
    };
    for (std::size_t i = firstNew; i < m_grid.boxes.size(); ++i) {
        const int index = static_cast<int>(i);
        SLayoutBox& box = Box(index);
        const SLayoutTask& task = TaskOf(box);
        if (task.excluded || task.unloaded) {
            drop[i] = 1;
            continue;
        }
        // The box is dropped but leaves its mark on the group, because no box will remain for
        // CountRowsAndColumns to notice.
        if (SLayoutGroup* group = m_settings.groupsShown ? m_grid.FindGroup(box.group) : nullptr;
            group && !group->ShowsBoxes()) {
            group->hiddenContent = true;
            drop[i] = 1;
            continue;
        }
        bool linked = false;
        // A link counts only when the task at its other end is charted, so a box linked solely to
        // excluded or unloaded tasks is treated as unlinked. A summary in that position gets no
        // box.
        for (const auto& end : m_links.predecessors[i])
            linked = linked || isCharted(end.box);
        for (const auto& end : m_links.successors[i])
            linked = linked || isCharted(end.box);
        if (!linked && task.summary) {
            drop[i] = 1;
            continue;
        }
        if (const auto cell = savedCells.find(box.uid); cell != savedCells.end()) {
            const SSavedCell& entry = saved[static_cast<std::size_t>(cell->second)];
            if (entry.row >= 0 && entry.column >= 0) {
                box.row = entry.row;
                box.column = entry.column;
                savedBoxes.push_back(index);
                continue;
            }
        }
        if (!linked)
            unlinked.push_back(index);
        else
            candidates.push_back(index);
    }
    std::vector<int> order;
    // Kept boxes stay at the front, so an index below firstNew still means a kept box after the
    // reordering, and kept[i] can be compared with it further down.
    for (std::size_t i = 0; i < firstNew; ++i)
        order.push_back(static_cast<int>(i));
    order.insert(order.end(), savedBoxes.begin(), savedBoxes.end());
    const std::vector<int> ordered = OrderCandidates(candidates, unlinked);
    order.insert(order.end(), ordered.begin(), ordered.end());

    std::vector<SLayoutBox> boxes;
    boxes.reserve(order.size());
    for (const int index : order)
        boxes.push_back(Box(index));
    for (std::size_t i = 0; i < drop.size(); ++i) {
        if (drop[i])
            result.hiddenUids.push_back(m_grid.boxes[i].uid);
    }
    m_grid.boxes = std::move(boxes);
    BuildLinks();

    BuildBands();
    // Kept boxes whose band changed with their dates are laid out anew.
    const std::size_t placeFrom = firstNew;
    AssignBands(0);
    if (m_settings.locked && m_settings.bandsShown) {
        for (std::size_t i = 0; i < firstNew; ++i) {
            SLayoutBox& box = m_grid.boxes[i];
            const SLayoutBox before = kept[i];
            // A dated box that now falls into another band loses its cell. Any other box gets its
            // old band back, which undoes what AssignBands chose for an undated one.
            if (box.band != before.band && IsValidDate(box.bandDate)) {
                box.row = -1;
                box.column = -1;
            } else {
                box.band = before.band;
            }
        }
    }
    PlaceFrom(placeFrom, !m_settings.locked);
    // Boxes kept without a cell (their band changed) are placed last.
    for (std::size_t i = 0; i < firstNew; ++i) {
        if (m_grid.boxes[i].row < 0 || m_grid.boxes[i].column < 0) {
            Place(static_cast<int>(i));
        }
    }
    CountRowsAndColumns();
    result.message = m_message;
    return result;
}

// Moves the chosen boxes only. Bands are neither rebuilt nor assigned again, so the grid must
// already carry them from an earlier pass. The chosen boxes lose their cells and go behind the
// others, so they are ordered among themselves and placed around the boxes that stay.
void CLayoutPass::Relayout(const std::vector<int>& uids)
{
    for (std::size_t i = 0; i < m_input.tasks.size(); ++i)
        m_taskOfUid[m_input.tasks[i].uid] = static_cast<int>(i);
    m_grid.IndexGroupsAndBands();
    std::unordered_set<int> chosen(uids.begin(), uids.end());
    std::vector<SLayoutBox> kept;
    std::vector<SLayoutBox> moved;
    for (const SLayoutBox& box : m_grid.boxes) {
        if (!m_taskOfUid.contains(box.uid))
            continue;
        if (chosen.contains(box.uid)) {
            moved.push_back(box);
            moved.back().row = -1;
            moved.back().column = -1;
        } else {
            kept.push_back(box);
        }
    }
    const std::size_t firstMoved = kept.size();
    m_grid.boxes = kept;
    m_grid.boxes.insert(m_grid.boxes.end(), moved.begin(), moved.end());
    BuildLinks();
    std::vector<int> candidates;
    std::vector<int> unlinked;
    for (std::size_t i = firstMoved; i < m_grid.boxes.size(); ++i) {
        const bool linked = !m_links.predecessors[i].empty() || !m_links.successors[i].empty();
        (linked ? candidates : unlinked).push_back(static_cast<int>(i));
    }
    const std::vector<int> ordered = OrderCandidates(candidates, unlinked);
    std::vector<SLayoutBox> boxes(m_grid.boxes.begin(),
                                  m_grid.boxes.begin() + static_cast<std::ptrdiff_t>(firstMoved));
    for (const int index : ordered)
        boxes.push_back(Box(index));
    m_grid.boxes = std::move(boxes);
    BuildLinks();
    // Only the chosen boxes move: rows left empty stay as they are.
    PlaceFrom(firstMoved, false);
    CountRowsAndColumns();
}

} // namespace

SLayoutResult PositionBoxes(CNetworkLayoutGrid& grid, SLayoutInput& input)
{
    CLayoutPass pass(grid, input);
    std::vector<SSavedCell> saved;
    // The saved positions are taken out of the input, so a second call with the same input lays
    // the chart out without them.
    saved.swap(input.saved);
    return pass.Run(saved);
}

void LayoutTasks(CNetworkLayoutGrid& grid, const SLayoutInput& input, const std::vector<int>& uids)
{
    CLayoutPass pass(grid, input);
    pass.Relayout(uids);
}

// Day 0 is 30 December 1899, so day 36526 is 1 January 2000, and one month later is 36557. The
// time of day is split off and added back. QDate moves a day the target month lacks to that
// month's last day, so 31 January plus one month is the end of February.
double AddCalendarMonths(double day, int months)
{
    const double whole = std::floor(day);
    const QDate base(1899, 12, 30);
    const QDate moved = base.addDays(static_cast<qint64>(whole)).addMonths(months);
    return static_cast<double>(base.daysTo(moved)) + (day - whole);
}

double CalendarPeriodStart(double day, int months)
{
    const QDate base(1899, 12, 30);
    const QDate date = base.addDays(static_cast<qint64>(std::floor(day)));
    // The span is held between 1 and 12, which rules out a division by zero. For a date in August
    // and 3 months, (8 - 1) / 3 * 3 + 1 is 7, so the quarter starts on 1 July.
    const int span = std::clamp(months, 1, 12);
    const int firstMonth = (date.month() - 1) / span * span + 1;
    return static_cast<double>(base.daysTo(QDate(date.year(), firstMonth, 1)));
}

} // namespace netlayout
