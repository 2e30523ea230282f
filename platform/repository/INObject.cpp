#include "platform/repository/Metaclasses.h"
#include "platform/repository/StringPool.h"

AttrKey INObject::nameKey()
{
    static const AttrKey key = attrKey("name");
    return key;
}

const std::string& INObject::name() const
{
    static const std::string empty;
    const std::string* v = findAttr(nameKey());
    return v ? *v : empty;
}

std::string INObject::getFullPathName() const
{
    std::vector<const INObject*> chain;
    for (const IDObject* o = this; o && !dynamic_cast<const IProject*>(o); o = o->getOwner())
        if (auto* n = dynamic_cast<const INObject*>(o)) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += "::";
        out += (*it)->name();
    }
    return out;
}

ITag* INObject::getLocalTag(std::string_view tagName) const
{
    for (auto& c : aggregates())
        if (auto* t = dynamic_cast<ITag*>(c.get()); t && t->name() == tagName) return t;
    return nullptr;
}

IStereotype* INObject::getStereotype() const
{
    return dynamic_cast<IStereotype*>(getRefObject("stereotypes"));
}

bool INObject::isNewTermElement() const { return getNewTermStereotype() != nullptr; }

IStereotype* INObject::getNewTermStereotype() const
{
    IStereotype* st = getStereotype();
    return st && st->getAttr("isNewTerm") == "1" ? st : nullptr;
}

IDObject* INObject::getObjectFromHandle(IProject* project, const IHandle& handle, bool createUnresolved)
{
    if (handle.isEmpty()) return nullptr;
    IHandle h = handle;
    if (project) h.setProject(project);
    if (IDObject* o = h.doGetObject()) return o;
    if (!createUnresolved || !project || !handle.getMetaClass() || !handle.getMetaClass()->create) return nullptr;
    // An unresolved placeholder standing for the missing element.
    std::unique_ptr<IDObject> ur(handle.getMetaClass()->create());
    ur->qlxSetId(handle.getId());
    ur->setUR(true);
    if (auto* n = dynamic_cast<INObject*>(ur.get())) n->setName(handle.getNameString());
    return project->addAggregate(std::move(ur));
}
