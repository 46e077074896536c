/*
 * Finds a dialog's controls by id, with a separate map for each kind, and shows the message for a
 * refused value before marking the exchange failed.
 */
#include "platform/DataExchange.h"

#include "platform/UiServices.h"

QString ReadWindowText(const CTextWindow& window, int maxChars)
{
    return window.GetWindowText().left(maxChars);
}

namespace {

template <class Window>
Window* FindControl(const std::map<int, Window*>& controls, int id)
{
    const auto it = controls.find(id);
    // An id registered only for another kind of control gives nullptr as well.
    return it == controls.end() ? nullptr : it->second;
}

} // namespace

CTextWindow* CDataExchange::Control(int id) const
{
    return FindControl(m_controls, id);
}

CComboWindow* CDataExchange::ComboControl(int id) const
{
    return FindControl(m_combos, id);
}

CCheckWindow* CDataExchange::CheckControl(int id) const
{
    return FindControl(m_checks, id);
}

CColorWindow* CDataExchange::ColorControl(int id) const
{
    return FindControl(m_colours, id);
}

void CDataExchange::Fail(int id, int messageId, MessageIcon icon)
{
    AfxMessageBox(messageId, icon == MessageIcon::Warning ? MB::OK | MB::ICONWARNING : MB::OK);
    // Keeps the first failing control: later failures show their message but leave FailedId
    // unchanged.
    Fail(id);
}
