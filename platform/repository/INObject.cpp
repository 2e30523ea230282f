#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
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

namespace {
// Appends the names of the named owners of element below the project, outermost first, joined
// by "::". Chains deeper than the array are joined owner by owner.
void appendPathName(std::string& out, const IDObject* element)
{
    constexpr std::size_t MaxDepth = 64;
    const std::string* names[MaxDepth];
    std::size_t count = 0;
    std::size_t length = 0;
    const IDObject* o = element;
    for (; o && !qlIsA<IProject>(o) && count < MaxDepth; o = o->getOwner()) {
        if (!qlIsA<INObject>(o)) continue;
        names[count] = &static_cast<const INObject*>(o)->name();
        length += names[count]->size() + 2;
        ++count;
    }
    if (o && !qlIsA<IProject>(o)) appendPathName(out, o);
    out.reserve(out.size() + length);
    while (count > 0) {
        if (!out.empty()) out += "::";
        out += *names[--count];
    }
}
} // namespace

std::string INObject::getFullPathName() const
{
    std::string out;
    appendPathName(out, this);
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
