#include "model/schedule/ScheduleNode.h"

const CScheduleNodeExtra CScheduleNode::kNoExtra;

CScheduleNode::SExtraSlot::SExtraSlot(const SExtraSlot& other)
    : value(other.value ? std::make_unique<CScheduleNodeExtra>(*other.value) : nullptr)
{
}

CScheduleNode::SExtraSlot& CScheduleNode::SExtraSlot::operator=(const SExtraSlot& other)
{
    if (this != &other)
        value = other.value ? std::make_unique<CScheduleNodeExtra>(*other.value) : nullptr;
    return *this;
}

CScheduleNodeExtra& CScheduleNode::EditExtra()
{
    if (!m_extra.value)
        m_extra.value = std::make_unique<CScheduleNodeExtra>();
    return *m_extra.value;
}

void CScheduleNode::SetExtra(const CScheduleNodeExtra& extra)
{
    if (extra == kNoExtra)
        m_extra.value.reset();
    else
        EditExtra() = extra;
}
