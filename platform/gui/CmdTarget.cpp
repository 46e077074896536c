/*
 * Keeps command and update handlers by id and offers a command to a chain of targets until one
 * takes it. Handlers are entered through the OnCommand and OnUpdateCommand functions; OnCmdMsg and
 * OnUpdateCmdUI look them up and answer whether one was found, which tells the routing functions
 * when to stop.
 */
#include "platform/gui/CmdTarget.h"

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
    // The wrapper drops the id, so single and range handlers share one type and FindHandler can
    // return either. A second handler for the same id replaces the first.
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

const CCmdTarget::RangeHandler* CCmdTarget::FindHandler(int id) const
{
    if (const auto it = m_handlers.find(id); it != m_handlers.end())
        return &it->second;
    // Both ends belong to the range, and the first registered of overlapping ranges wins: with
    // 10-20 entered before 15-30, id 17 goes to 10-20.
    for (const Range& range : m_ranges)
        if (id >= range.first && id <= range.last)
            return &range.handler;
    return nullptr;
}

const CCmdTarget::UpdateHandler* CCmdTarget::FindUpdateHandler(int id) const
{
    if (const auto it = m_updateHandlers.find(id); it != m_updateHandlers.end())
        return &it->second;
    for (const UpdateRange& range : m_updateRanges)
        if (id >= range.first && id <= range.last)
            return &range.handler;
    return nullptr;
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
    // The whole chain is asked for update handlers first, so one in a later target outranks a
    // plain command handler in an earlier one.
    for (CCmdTarget* target : chain)
        if (target && target->OnUpdateCmdUI(ui))
            return;
    // Without an update handler, the item is enabled only if some target could carry out the
    // command; this looks the handler up without running it.
    bool handled = false;
    for (CCmdTarget* target : chain)
        handled = handled || (target && target->HasCommandHandler(ui.Id()));
    ui.Enable(handled);
}
