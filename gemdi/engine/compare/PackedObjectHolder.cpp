/*
 * Packs an element's attributes and handles into a PackedObject and gives access to them for as
 * long as the holder lives. Packs are reused: pack() takes a kept one or makes a new one, and the
 * deleter gives it back instead of freeing it. A holder made from a null element stays empty, and
 * its lookups then return null, false or an empty name.
 */
#include "gemdi/engine/compare/PackedObjectHolder.h"

#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/support/ZVScratchLease.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "platform/repository/INObject.h"
#include "platform/repository/PackedObject.h"

namespace {
// Holders live on the stack of nested children builds: a handful are alive at a time. A kept
// pack is emptied when it is filled again.
using KeptPacks = ZVKeptItems<std::unique_ptr<PackedObject>, 32, PackedObjectHolder>;

// The arguments count only when a new pack is made. A kept pack may still hold another element's
// content, so it must go through packInto() before anything reads it.
std::unique_ptr<PackedObject> takeKeptPack(const IDObject* element, int packMode)
{
    std::unique_ptr<PackedObject> packed;
    if (!KeptPacks::take(packed)) packed = std::make_unique<PackedObject>(element, packMode);
    return packed;
}
} // namespace

void PackedObjectHolder::Recycle::operator()(PackedObject* packed) const
{
    // Ownership passes to the store, so pointers into the pack must not outlive the holder: the
    // next one may refill it.
    KeptPacks::give(std::unique_ptr<PackedObject>(packed));
}

void removeSequenceNumberAttribute(PackedObject* packed)
{
    // The attribute is removed only for messages of a sequence diagram; other owners keep theirs.
    if (packed && isSequenceDiagramMessage(packed->getOwner())) packed->getNamesAndValuesAtt().remove(ZVStr::Sequence);
}

PackedObjectHolder::PackedObjectHolder(const IDObject* element, int packMode) { pack(element, packMode, false); }

PackedObjectHolder::PackedObjectHolder(const IDObject* element, int packMode, AttributesOnDemand)
{
    pack(element, packMode, true);
}

void PackedObjectHolder::pack(const IDObject* element, int packMode, bool attributesOnDemand)
{
    if (!element) return;
    // Stays in force until pack() returns, so it covers the whole of packInto().
    CZVProjectSwitchGuard guard(element->GetMyProject());
    std::unique_ptr<PackedObject> packed = takeKeptPack(element, packMode);
    element->packInto(*packed, packMode, attributesOnDemand);
    // Rows made on demand leave it out when they are made.
    if (PackMode::dropsSequence(packMode) && !attributesOnDemand) removeSequenceNumberAttribute(packed.get());
    // Handed over only once filled. Should packInto() throw, the local pointer deletes the pack
    // and no half-filled one is kept for reuse.
    m_packed.reset(packed.release());
}

PackedObjectHolder::~PackedObjectHolder() = default;
PackedObjectHolder::PackedObjectHolder(PackedObjectHolder&&) noexcept = default;
PackedObjectHolder& PackedObjectHolder::operator=(PackedObjectHolder&&) noexcept = default;

IDObject* PackedObjectHolder::getOwner() const { return m_packed ? m_packed->getOwner() : nullptr; }

// The cast of a null owner is null, so an empty holder needs no check of its own.
INObject* PackedObjectHolder::getOwnerNObject() const { return dynamic_cast<INObject*>(getOwner()); }

const std::vector<IHandle>* PackedObjectHolder::lookupHandles(std::string_view reference) const
{
    return m_packed ? m_packed->getNamesAndValuesHandles().find(reference) : nullptr;
}

const std::vector<IHandle>* PackedObjectHolder::lookupHandles(std::uint32_t referenceKey) const
{
    return m_packed ? m_packed->getNamesAndValuesHandles().find(AttrKey(referenceKey)) : nullptr;
}

void PackedObjectHolder::removeHandles(std::string_view reference)
{
    if (m_packed) m_packed->getNamesAndValuesHandles().remove(reference);
}

void PackedObjectHolder::removeHandles(std::uint32_t referenceKey)
{
    if (m_packed) m_packed->getNamesAndValuesHandles().remove(AttrKey(referenceKey));
}

const IHandle* PackedObjectHolder::getFirstHandle(std::string_view reference) const
{
    const std::vector<IHandle>* handles = lookupHandles(reference);
    // Points at the list's own element, so removeHandles() for the same reference ends its
    // validity.
    return handles && !handles->empty() ? &handles->front() : nullptr;
}

bool PackedObjectHolder::tryGetReferencedName(std::string_view reference, std::string& out) const
{
    const IHandle* first = getFirstHandle(reference);
    // Only the first handle counts: if it is empty, later ones are not tried. out is left
    // untouched on failure, which is why getReferencedName() returns an empty name then.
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
