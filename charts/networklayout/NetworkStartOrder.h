#pragma once

#include <list>
#include <map>
#include <vector>

// The order in which the layout takes its linked boxes before it chains
// them: by start, in the order they arrive. Each box in turn: one without
// a start is appended; a dated one goes before the first listed dated box
// that starts later, so equal starts keep their arrival order. Arrivals
// A (day 3), B (day 1), C (no start), D (day 2) give B D A C: D goes before
// A, the first later start, and C stays behind A where it arrived.
//
// Critical first: a critical box goes before the first box that is not
// critical at the latest, and any other box after the last critical one.
// A critical box without a start is still appended at the end, so the
// boxes before it can no longer take anyone in.
//
// Each box costs a logarithmic look-up: the dated boxes of a run are
// indexed by start.
namespace netlayout {

class CStartOrder
{
public:
    explicit CStartOrder(bool criticalFirst) : m_criticalFirst(criticalFirst) {}

    // start: NaN when the box has none.
    void Add(int box, double start, bool critical);
    std::vector<int> Boxes() const;

private:
    // A stretch of the list that takes boxes in by start: its dated boxes
    // stand in order of start, the others where they arrived.
    struct SRun
    {
        std::list<int> boxes;
        std::multimap<double, std::list<int>::iterator> dated; // by start, equal ones in list order

        void Add(int box, double start);
    };

    bool m_criticalFirst = false;
    SRun m_front;               // critical first: the critical boxes before the first other one
    std::vector<int> m_settled; // boxes no later arrival goes between
    SRun m_tail;                // where a box that is not critical goes
};

} // namespace netlayout
