#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class CTaskOutline;

// The outline numbers the program computes for tasks without one of their
// own: levels 0, 1, 2, 2, 1, 2 number as "0", "1", "1.1", "1.2", "2", "2.1".
// The top task (row 0) is "0" and takes no part; every later row counts
// within its level: one not deeper than the row before it takes the next
// number of its level, one deeper starts its level at 1.
//
// Imported plans may carry bad levels. A level below 1 after the top task
// counts as 1; a jump of several levels counts the skipped levels as 1, as
// if their tasks were there ("1", then level 3 gives "1.1.1"); levels deeper
// than kMaxDepth count as kMaxDepth. So no number ever reads a counter that
// was not set, and a corrupt level cannot make a text of a billion parts.
//
// The numbers of all rows are built in one pass when first asked for after
// the outline changed, so a sheet that shows them for every row stays linear.
class COutlineNumbers
{
public:
    static constexpr int kMaxDepth = 100;

    // The number of row i; "0" for row 0, empty outside the rows.
    const QString& Get(const CTaskOutline& outline, int i) const;

    // A level as the numbering counts it (row 0 aside).
    static int CountedLevel(int level);

private:
    void Build(const CTaskOutline& outline) const;

    mutable std::vector<QString> m_numbers;
    mutable std::uint64_t m_revision = 0;
    mutable bool m_built = false;
};
