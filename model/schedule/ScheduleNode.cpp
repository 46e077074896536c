#include "model/schedule/ScheduleNode.h"

const CScheduleNodeExtra CScheduleNode::kNoExtra;

namespace {

// The fields made last for a node that had none, seen without holding
// them: a redo resets every summary to the same few input fields, and each
// would take a block of its own only to give it up to its kept roll-up.
// Apart from SetExtra, whose common cases it must not slow.
[[gnu::noinline]] std::shared_ptr<CScheduleNodeExtra> MakeOrShare(const CScheduleNodeExtra& extra)
{
    thread_local std::weak_ptr<CScheduleNodeExtra> lastMade;
    if (std::shared_ptr<CScheduleNodeExtra> last = lastMade.lock(); last && *last == extra)
        return last;
    std::shared_ptr<CScheduleNodeExtra> made = std::make_shared<CScheduleNodeExtra>(extra);
    lastMade = made;
    return made;
}

} // namespace

CScheduleNodeExtra& CScheduleNode::EditExtra()
{
    if (!m_extra)
        m_extra = std::make_shared<CScheduleNodeExtra>();
    else if (m_extra.use_count() > 1)
        m_extra = std::make_shared<CScheduleNodeExtra>(*m_extra);
    return *m_extra;
}

void CScheduleNode::SetExtra(const CScheduleNodeExtra& extra, const CScheduleNode* alike)
{
    // The most common case first: a task like the one before.
    if (alike != nullptr && alike->m_extra && *alike->m_extra == extra)
        m_extra = alike->m_extra;
    else if (extra == kNoExtra)
        m_extra.reset();
    else if (m_extra && *m_extra == extra)
        return; // as it was: a summary rolled up again mostly is, and its copy may be shared
    else if (m_extra && m_extra.use_count() == 1)
        *m_extra = extra; // its own already: written in place
    else if (m_extra)
        m_extra = std::make_shared<CScheduleNodeExtra>(extra);
    else
        m_extra = MakeOrShare(extra);
}
