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
    if (extra == kNoExtra)
        m_extra.reset();
    else if (alike != nullptr && alike->m_extra && *alike->m_extra == extra)
        m_extra = alike->m_extra;
    else
        m_extra = std::make_shared<CScheduleNodeExtra>(extra);
}
