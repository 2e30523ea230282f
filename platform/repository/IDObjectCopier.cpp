/*
 * Clones an element tree in memory by recursion, creating each copy through its metaclass and
 * filling it from the source's stored lists. The finished root goes to the store of unowned
 * elements, which owns it until it is placed.
 */
#include "platform/repository/IDObjectCopier.h"

#include <memory>

#include "platform/repository/Metaclasses.h"

namespace {
std::unique_ptr<IDObject> copyTree(const IDObject& source, IProject* target)
{
    const MetaClass& mc = source.metaClass();
    if (mc.isAbstract || !mc.create) return nullptr;
    std::unique_ptr<IDObject> copy(mc.create());
    copy->qlxSetId(source.getID());   // not registered anywhere until the copy is placed
    copy->setFlags(source.getFlags() & ~UnitFlags::ReadOnly);   // read-only is the compared side's state, not the copy's
    copy->setArchiveVersion(source.getArchiveVersion());
    copy->setAttributes(source.attributes());
    std::vector<SRefList> refs = source.references();
    // With a null target the handles keep the project they were made for.
    if (target)
        for (SRefList& r : refs)
            for (IHandle& h : r.handles) h.setProject(target);
    copy->setReferences(std::move(refs));
    if (auto* unit = dynamic_cast<const IUnit*>(&source)) static_cast<IUnit&>(*copy).setFileName(unit->getFileName());
    copy->reserveAggregates(source.aggregates().size());
    // A child that cannot be created is skipped together with everything below it.
    for (const auto& child : source.aggregates())
        if (std::unique_ptr<IDObject> c = copyTree(*child, target)) copy->addAggregate(std::move(c));
    return copy;
}
} // namespace

IDObject* IDObjectCopier::copyToProject(const IDObject* element, IProject* target)
{
    if (!element) return nullptr;
    std::unique_ptr<IDObject> copy = copyTree(*element, target);
    return copy ? IDObject::keepUnowned(std::move(copy)) : nullptr;
}
