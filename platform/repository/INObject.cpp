#include <algorithm>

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
enum class OwnerKind { Other, Named, Project };

OwnerKind walkOwnerKind(const MetaClass* mc)
{
    static const MetaClass& project = IProject::staticMetaClass();
    static const MetaClass& named = INObject::staticMetaClass();
    for (; mc; mc = mc->parent) {
        if (mc == &project) return OwnerKind::Project;
        if (mc == &named) return OwnerKind::Named;
    }
    return OwnerKind::Other;
}

// One walk up the metaclass chain answers both tests of the path walk. The answers for the
// last few metaclasses are kept (metaclasses never change): an owner chain has few kinds.
OwnerKind ownerKindOf(const IDObject& element)
{
    constexpr std::size_t Kept = 4;
    thread_local const MetaClass* keptClass[Kept] = {};
    thread_local OwnerKind keptKind[Kept] = {};
    thread_local std::size_t next = 0;
    const MetaClass* const of = &element.metaClass();
    for (std::size_t i = 0; i < Kept; ++i)
        if (keptClass[i] == of) return keptKind[i];
    const OwnerKind kind = walkOwnerKind(of);
    keptClass[next] = of;
    keptKind[next] = kind;
    next = (next + 1) % Kept;
    return kind;
}

// Appends the names of the named owners of element below the project, outermost first, joined
// by "::" (no separator before the first name written after start). Chains deeper than the
// array are joined owner by owner.
void appendPathName(std::string& out, std::size_t start, const IDObject* element)
{
    constexpr std::size_t MaxDepth = 64;
    const std::string* names[MaxDepth];
    std::size_t count = 0;
    std::size_t length = 0;
    const IDObject* o = element;
    OwnerKind kind = OwnerKind::Other;
    for (; o && count < MaxDepth; o = o->getOwner()) {
        kind = ownerKindOf(*o);
        if (kind == OwnerKind::Project) break;
        if (kind != OwnerKind::Named) continue;
        names[count] = &static_cast<const INObject*>(o)->name();
        length += names[count]->size() + 2;
        ++count;
    }
    if (o && kind != OwnerKind::Project) appendPathName(out, start, o);
    out.reserve(out.size() + length);
    while (count > 0) {
        if (out.size() != start) out += "::";
        out += *names[--count];
    }
}
} // namespace

std::string INObject::getFullPathName() const
{
    std::string out;
    appendPathName(out, 0, this);
    return out;
}

void INObject::appendFullPathName(std::string& out) const { appendPathName(out, out.size(), this); }

void INObject::prefetchPathNames(const IDObject* const* elements, std::size_t count)
{
    // Up to the root: the owners above the project are few and already loaded. A name is
    // usually the first attribute; one stored elsewhere is only not started early.
    constexpr std::size_t MaxChains = 8;
    const IDObject* at[MaxChains];
    const std::size_t n = std::min(count, MaxChains);
    std::copy_n(elements, n, at);
    const AttrKey name = nameKey();
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < n; ++i) {
            const IDObject* o = at[i];
            if (!o) continue;
            const std::vector<SAttr>& attributes = o->attributes();
            if (!attributes.empty() && attributes.front().key == name)
                __builtin_prefetch(attributes.front().value.data());
            at[i] = o->getOwner();
            more = true;
        }
    }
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
