#include "charts/networklayout/NetworkStartOrder.h"

#include "charts/networklayout/NetworkLayoutGrid.h"

#include <iterator>

namespace netlayout {

void CStartOrder::SRun::Add(int box, double start)
{
    if (!IsValidDate(start)) {
        boxes.push_back(box);
        return;
    }
    // Starts mostly come in order: one no earlier than every listed start
    // goes to the end without a search.
    if (dated.empty() || !(start < dated.rbegin()->first)) {
        boxes.push_back(box);
        dated.emplace_hint(dated.end(), start, std::prev(boxes.end()));
        return;
    }
    const auto later = dated.upper_bound(start);
    dated.emplace(start, boxes.insert(later->second, box));
}

void CStartOrder::Add(int box, double start, bool critical)
{
    if (!m_criticalFirst || !critical) {
        m_tail.Add(box, start);
        return;
    }
    if (IsValidDate(start) || (m_settled.empty() && m_tail.boxes.empty())) {
        m_front.Add(box, start);
        return;
    }
    // Appended behind the other boxes: they now lie before a critical box.
    m_settled.insert(m_settled.end(), m_tail.boxes.begin(), m_tail.boxes.end());
    m_settled.push_back(box);
    m_tail = {};
}

std::vector<int> CStartOrder::Boxes() const
{
    std::vector<int> order;
    order.reserve(m_front.boxes.size() + m_settled.size() + m_tail.boxes.size());
    order.insert(order.end(), m_front.boxes.begin(), m_front.boxes.end());
    order.insert(order.end(), m_settled.begin(), m_settled.end());
    order.insert(order.end(), m_tail.boxes.begin(), m_tail.boxes.end());
    return order;
}

} // namespace netlayout
