/*
 * Looks members up in the class's table and gets or puts their values through the table's
 * functions. Several entries may share a dispid, so each access passes over entries that lack the
 * function it needs.
 */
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
    for (const SFxMember& m : GetMembers())
        if (m.dispid == dispid && m.get) {
            out = m.get(*this);
            return true;
        }
    return false;
}

bool CFxDispatch::SetProperty(DISPID dispid, const COleVariant& value, const QLocale& locale)
{
    for (const SFxMember& m : GetMembers()) {
        // With a get entry followed by a put entry of the same dispid, the first has no put and is
        // passed over.
        if (m.dispid != dispid || !m.put || m.invoke == INVOKE_PROPERTYPUTREF) continue;
        COleVariant typed = value;
        // Conversion works on a copy and comes before the put, so a failure leaves the object
        // unchanged and sends no notification.
        if (!typed.ChangeType(m.type, locale)) return false;
        m.put(*this, typed);
        if (m.notify) m.notify(*this);
        return true;
    }
    return false;
}

bool CFxDispatch::SetPropertyRef(DISPID dispid, const COleVariant& value)
{
    for (const SFxMember& m : GetMembers()) {
        if (m.dispid != dispid || !m.put || m.invoke != INVOKE_PROPERTYPUTREF) continue;
        // A reference is not converted: the type must match exactly.
        if (value.vt() != m.type) return false;
        m.put(*this, value);
        if (m.notify) m.notify(*this);
        return true;
    }
    return false;
}
