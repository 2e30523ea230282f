/*
 * Owns the packed form of one element and answers questions about the handle lists its references
 * hold. The constructor packs the element once, and the other methods read or trim that result. A
 * holder made from null stays empty: its queries then give null, false or an empty string, and
 * removals do nothing.
 */
#include "gemdi/engine/PackedObjectHolder.h"

#include "gemdi/engine/CZVProjectSwitchGuard.h"
#include "gemdi/engine/IZVCmpObject.h"
#include "gemdi/engine/ZVMatchingEnvironment.h"
#include "platform/repository/INObject.h"
#include "platform/repository/PackedObject.h"

// The repository's pack already leaves out a sequence diagram message's "Sequence" for
// pack mode 0 and odd modes.
PackedObjectHolder::PackedObjectHolder(const IDObject* element, int packMode)
{
    if (!element) return;
    // Packing runs with the element's own project active; the guard covers the rest of the
    // constructor.
    CZVProjectSwitchGuard guard(element->GetMyProject());
    m_packed.reset(element->pack(ZVMatchingEnvironment::managerMode(), 1, packMode));
}

PackedObjectHolder::~PackedObjectHolder() = default;
PackedObjectHolder::PackedObjectHolder(PackedObjectHolder&&) noexcept = default;
PackedObjectHolder& PackedObjectHolder::operator=(PackedObjectHolder&&) noexcept = default;

IDObject* PackedObjectHolder::getOwner() const { return m_packed ? m_packed->getOwner() : nullptr; }

INObject* PackedObjectHolder::getOwnerNObject() const { return dynamic_cast<INObject*>(getOwner()); }

const std::vector<IHandle>* PackedObjectHolder::lookupHandles(std::string_view reference) const
{
    return m_packed ? m_packed->getNamesAndValuesHandles().find(reference) : nullptr;
}

void PackedObjectHolder::removeHandles(std::string_view reference)
{
    if (m_packed) m_packed->getNamesAndValuesHandles().remove(reference);
}

// Null covers an empty holder, an unlisted reference and an empty list alike. The result points
// into the pack's own list, so it must not be used after the holder is gone.
const IHandle* PackedObjectHolder::getFirstHandle(std::string_view reference) const
{
    const std::vector<IHandle>* handles = lookupHandles(reference);
    return handles && !handles->empty() ? &handles->front() : nullptr;
}

// Looks at the first handle only; on false, out is left as it was.
bool PackedObjectHolder::tryGetReferencedName(std::string_view reference, std::string& out) const
{
    const IHandle* first = getFirstHandle(reference);
    if (!first || first->isEmpty()) return false;
    IZVCmpObject(first).getDisplayName(out);
    return true;
}

std::string PackedObjectHolder::getReferencedName(std::string_view reference) const
{
    std::string name;
    tryGetReferencedName(reference, name);
    return name;
}
