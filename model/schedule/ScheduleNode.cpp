#include "model/schedule/ScheduleNode.h"

const CScheduleNodeExtra CScheduleNode::kNoExtra;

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
    else
        m_extra = std::make_shared<CScheduleNodeExtra>(extra);
}
