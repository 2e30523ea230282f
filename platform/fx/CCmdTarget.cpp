/*
 * Keeps an object's command and update handlers in two lists and finds the one for an id. The
 * mapping calls bring their handlers into one entry form that covers a range of ids, a single id
 * being a range of one; dispatch then searches the list that fits the request, from the newest
 * entry back.
 */
#include "platform/fx/CCmdTarget.h"

#include "platform/fx/CCmdUI.h"

bool CCmdTarget::OnCmdMsg(unsigned id, FxCmd code, CCmdUI* ui) { return DispatchOwn(id, code, ui); }

void CCmdTarget::MapCommand(unsigned id, std::function<void()> handler)
{
    m_commands.push_back({id, id, [h = std::move(handler)](unsigned) { h(); return true; }, {}});
}

void CCmdTarget::MapCommandEx(unsigned id, std::function<bool(unsigned)> handler)
{
    m_commands.push_back({id, id, std::move(handler), {}});
}

void CCmdTarget::MapCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler)
{
    m_commands.push_back({first, last, [h = std::move(handler)](unsigned id) { h(id); return true; }, {}});
}

void CCmdTarget::MapCommandRangeEx(unsigned first, unsigned last, std::function<bool(unsigned)> handler)
{
    m_commands.push_back({first, last, std::move(handler), {}});
}

void CCmdTarget::MapUpdate(unsigned id, std::function<void(CCmdUI*)> handler)
{
    m_updates.push_back({id, id, {}, std::move(handler)});
}

void CCmdTarget::MapUpdateRange(unsigned first, unsigned last, std::function<void(CCmdUI*)> handler)
{
    m_updates.push_back({first, last, {}, std::move(handler)});
}

bool CCmdTarget::DispatchOwn(unsigned id, FxCmd code, CCmdUI* ui)
{
    const std::vector<Entry>& entries = code == FxCmd::Update ? m_updates : m_commands;
    // If 100 to 110 is mapped first and 105 later, 105 reaches the later handler and 104 still
    // reaches the range.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (id < it->first || id > it->last) continue;
        if (code == FxCmd::Probe) return true;
        if (code == FxCmd::Update) {
            if (!ui) return false;
            // A copy: the handler may destroy this object (closing a document, say).
            std::function<void(CCmdUI*)> update = it->update;
            update(ui);
            return true;
        }
        // Copied for the same reason as the update handler; a handler that maps another command
        // could also move the entries. Its false answer is returned at once, without trying older
        // mappings of this object.
        std::function<bool(unsigned)> run = it->run;
        return run(id);
    }
    return false;
}
