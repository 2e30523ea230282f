/*
 * Builds the sorted property list of one object from its member table. Load walks the table,
 * CreateProperty turns a member into a property if its type is supported, and InsertProperty puts
 * it in its place by name. Only then does Load read the values from the object, so each property
 * gets its choices and its value in one final pass. The holder owns the properties; the pointers
 * it hands out are valid until Clear.
 */
#include "gemdi/panels/propertybrowser/CGEPropertyHolder.h"

#include "platform/fx/CFxDispatch.h"

namespace {
// Returns the member's own description, or else fills the caller's plain with the bare type and
// returns its address. The caller must therefore keep plain alive while it uses the result.
const SFxTypeDesc* descOf(const SFxMember& member, SFxTypeDesc& plain)
{
    if (member.desc) return member.desc;
    plain = SFxTypeDesc{member.type, nullptr, nullptr};
    return &plain;
}

bool browsable(const SFxMember& member) { return (member.flags & (FUNCFLAG_FHIDDEN | FUNCFLAG_FNONBROWSABLE)) == 0; }
} // namespace

void CGEPropertyHolder::Clear() { m_properties.clear(); }

CGEProperty* CGEPropertyHolder::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_properties[static_cast<std::size_t>(index)].get();
}

CGEProperty* CGEPropertyHolder::FindByDispID(DISPID dispid) const
{
    for (const auto& p : m_properties)
        if (p->m_dispid == dispid) return p.get();
    return nullptr;
}

void CGEPropertyHolder::InsertProperty(std::unique_ptr<CGEProperty> property)
{
    // Stops at the first name that is not smaller, so a property with an equal name goes before
    // the one already there.
    auto at = m_properties.begin();
    while (at != m_properties.end() && (*at)->m_name.compare(property->m_name, Qt::CaseInsensitive) < 0) ++at;
    m_properties.insert(at, std::move(property));
}

HRESULT CGEPropertyHolder::CreateProperty(const SFxMember& member, std::unique_ptr<CGEProperty>& property)
{
    property.reset();
    auto made = std::make_unique<CGEProperty>();
    made->m_dispid = member.dispid;
    made->m_name = QString::fromUtf8(member.name ? member.name : "");
    made->m_description = QString::fromUtf8(member.doc ? member.doc : "");
    SFxTypeDesc plain;
    VARTYPE declared = VT_NULL;
    made->m_kind = GetPropertyKind(descOf(member, plain), &declared);
    if (made->m_kind == GEPropertyKind::Unsupported) return E_INVALIDARG;
    // A starting type only: in Load, SetValue replaces it with the type of the value read.
    made->m_valueType = declared;
    // Exact lower-case matches only. The sort ignores case, so the capital does not affect the
    // position.
    if (made->m_name == QLatin1String("state") || made->m_name == QLatin1String("value"))
        made->m_name[0] = made->m_name[0].toUpper();
    property = std::move(made);
    return S_OK;
}

bool CGEPropertyHolder::Load(CFxDispatch* object)
{
    if (!object) return false;
    const std::vector<SFxMember>& members = object->GetMembers();
    auto take = [this](const SFxMember& member) {
        // The first member with a dispid wins: a put and a put-by-reference function sharing one
        // give a single property. It also makes a repeated Load without Clear add nothing twice.
        if (!browsable(member) || FindByDispID(member.dispid)) return;
        // a member of an unsupported type makes no property
        std::unique_ptr<CGEProperty> property;
        if (SUCCEEDED(CreateProperty(member, property))) InsertProperty(std::move(property));
    };
    // put functions first, then variables
    for (const SFxMember& member : members)
        if ((member.invoke == INVOKE_PROPERTYPUT || member.invoke == INVOKE_PROPERTYPUTREF) && member.params == 1)
            take(member);
    for (const SFxMember& member : members)
        if (member.invoke == INVOKE_VARIABLE) take(member);
    for (const auto& property : m_properties) {
        COleVariant value;
        // A property that cannot be read stays in the list, with a default-constructed value.
        if (!object->GetProperty(property->m_dispid, value)) value = COleVariant();
        // Must precede SetValue, which looks its display text up in these lists.
        property->LoadValueList(*object);
        property->SetValue(value);
    }
    return true;
}
