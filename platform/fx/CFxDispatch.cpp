#include "platform/fx/CFxDispatch.h"

#include <cstring>

const SFxMember* CFxDispatch::FindMember(DISPID dispid) const
{
    for (const SFxMember& m : GetMembers())
        if (m.dispid == dispid) return &m;
    return nullptr;
}

const SFxMember* CFxDispatch::FindMember(const char* name) const
{
    for (const SFxMember& m : GetMembers())
        if (std::strcmp(m.name, name) == 0) return &m;
    return nullptr;
}

bool CFxDispatch::GetProperty(DISPID dispid, COleVariant& out) const
{
    const SFxMember* m = FindMember(dispid);
    if (!m || !m->get) return false;
    out = m->get(*this);
    return true;
}

bool CFxDispatch::SetProperty(DISPID dispid, const COleVariant& value, const QLocale& locale)
{
    const SFxMember* m = FindMember(dispid);
    if (!m || !m->put) return false;
    COleVariant typed = value;
    if (!typed.ChangeType(m->type, locale)) return false;
    m->put(*this, typed);
    if (m->notify) m->notify(*this);
    return true;
}
