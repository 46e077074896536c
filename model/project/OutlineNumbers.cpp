/*
 * Numbers the rows of a task outline in dotted form and caches the texts by row. Get hands out
 * cached texts and has Build redo the whole cache once the outline's revision or row count no
 * longer matches it.
 */
#include "model/project/OutlineNumbers.h"

#include "model/project/TaskOutline.h"

#include <algorithm>

int COutlineNumbers::CountedLevel(int level)
{
    return std::clamp(level, 1, kMaxDepth);
}

const QString& COutlineNumbers::Get(const CTaskOutline& outline, int i) const
{
    static const QString none;
    if (!outline.IsValidIndex(i))
        return none;
    // The size test keeps the index below within m_numbers even when the revision happens to
    // match.
    if (!m_built || m_revision != outline.Revision() ||
        m_numbers.size() != static_cast<size_t>(outline.Count()))
        Build(outline);
    return m_numbers[static_cast<size_t>(i)];
}

void COutlineNumbers::Build(const CTaskOutline& outline) const
{
    const int count = outline.Count();
    m_numbers.assign(static_cast<size_t>(count), QString());
    if (count > 0)
        m_numbers.front() = QStringLiteral("0");
    // counters[l] is the number of level l; index 0 stays unused.
    std::vector<int> counters(kMaxDepth + 1, 0);
    int previous = 0;
    QString text;
    for (int i = 1; i < count; ++i) {
        const int level = CountedLevel(outline.Level(i));
        if (level <= previous) {
            ++counters[static_cast<size_t>(level)];
        } else {
            // Starting deeper levels at 1 overwrites stale counters: levels 1, 2, 1, 2 give "1",
            // "1.1", "2", "2.1".
            for (int skipped = previous + 1; skipped <= level; ++skipped)
                counters[static_cast<size_t>(skipped)] = 1;
        }
        previous = level;
        text.clear();
        for (int l = 1; l <= level; ++l) {
            if (l > 1)
                text += QLatin1Char('.');
            text += QString::number(counters[static_cast<size_t>(l)]);
        }
        m_numbers[static_cast<size_t>(i)] = text;
    }
    m_revision = outline.Revision();
    m_built = true;
}
