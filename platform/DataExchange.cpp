#include "platform/DataExchange.h"

QString ReadWindowText(const CTextWindow& window, int maxChars)
{
    return window.GetWindowText().left(maxChars);
}

CTextWindow* CDataExchange::Control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}
