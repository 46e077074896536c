/*
 * Keeps a target's command and update handlers and passes commands along a chain of targets.
 * Registration fills one table for single ids and one for ranges, and both lookups go through
 * FindIn. RouteCommand stops at the first target that takes the command, while RouteUpdate falls
 * back on the command handlers when no update handler answers.
 */
#include "platform/CmdTarget.h"

#include <utility>

bool CCmdTarget::OnCmdMsg(int id)
{
    const RangeHandler* handler = FindHandler(id);
    if (!handler)
        return false;
    (*handler)(id);
    return true;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& ui)
{
    const UpdateHandler* handler = FindUpdateHandler(ui.Id());
    if (!handler)
        return false;
    (*handler)(ui);
    return true;
}

bool CCmdTarget::HasCommandHandler(int id) const
{
    return FindHandler(id) != nullptr;
}

void CCmdTarget::OnCommand(int id, Handler handler)
{
    // Wrapped to take an id it ignores, so single and range handlers share one type and
    // FindHandler can return either. Registering an id again replaces its handler.
    m_handlers[id] = [handler = std::move(handler)](int) { handler(); };
}

void CCmdTarget::OnCommandRange(int first, int last, RangeHandler handler)
{
    m_ranges.push_back({first, last, std::move(handler)});
}

void CCmdTarget::OnUpdateCommand(int id, UpdateHandler handler)
{
    m_updateHandlers[id] = std::move(handler);
}

void CCmdTarget::OnUpdateCommandRange(int first, int last, UpdateHandler handler)
{
    m_updateRanges.push_back({first, last, std::move(handler)});
}

namespace {

// The handler of one id, else of the first range that holds it.
template <class Handler, class Ranges>
const Handler* FindIn(const std::unordered_map<int, Handler>& handlers, const Ranges& ranges, int id)
{
    // A single id wins over a range: with a range 100 to 199 and a handler for 150, 150 gets its
    // own. Among overlapping ranges the one registered first wins; both ends belong to the range.
    if (const auto it = handlers.find(id); it != handlers.end())
        return &it->second;
    for (const auto& range : ranges)
        if (id >= range.first && id <= range.last)
            return &range.handler;
    return nullptr;
}

} // namespace

const CCmdTarget::RangeHandler* CCmdTarget::FindHandler(int id) const
{
    return FindIn(m_handlers, m_ranges, id);
}

const CCmdTarget::UpdateHandler* CCmdTarget::FindUpdateHandler(int id) const
{
    return FindIn(m_updateHandlers, m_updateRanges, id);
}

bool RouteCommand(const CommandChain& chain, int id)
{
    for (CCmdTarget* target : chain)
        if (target && target->OnCmdMsg(id))
            return true;
    return false;
}

void RouteUpdate(const CommandChain& chain, CCmdUI& ui)
{
    for (CCmdTarget* target : chain)
        if (target && target->OnUpdateCmdUI(ui))
            return;
    bool handled = false;
    // Only asks who could take the command and runs nothing.
    for (CCmdTarget* target : chain)
        handled = handled || (target && target->HasCommandHandler(ui.Id()));
    ui.Enable(handled);
}
