/*
 * Keeps the tree of model elements and the id index of the project at its root in step. An element
 * belongs to a project only through its chain of owners, so addAggregate and removeAggregate
 * register and unregister the ids of a whole subtree. An element without an owner can be parked in
 * one shared store; detach takes it from there or from its owner. moveTo and placeAggregates build
 * on detach, and both refuse to take parts from another owner that is read-only or to put an
 * element inside itself.
 */
#include "platform/repository/IDObject.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/repository/CMetaClassAssociationDetails.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/StringPool.h"
#include "platform/repository/UnownedElements.h"
#include "platform/repository/Undoer.h"

AttrKey attrKey(std::string_view name) { return StringPool::intern(name); }
const std::string& attrKeyName(AttrKey key) { return StringPool::str(key); }

IDObject::IDObject() = default;

IDObject::~IDObject()
{
    // Children go first, so that their owner pointers never dangle while they die.
    m_aggrs.clear();
    if (Undoer::The_undoer && Undoer::The_undoer->remembers()) Undoer::The_undoer->forget(this);
}

// The index is keyed by id, so the old entry has to go while m_id still holds the old value. A
// null id leaves the element out of the index, and outside a project only the field changes.
void IDObject::qlxSetId(const QlId& id)
{
    IProject* project = GetMyProject();
    if (project) project->idManager().remove(m_id, this);
    m_id = id;
    if (project && !id.isNull()) project->idManager().add(id, this);
}

void IDObject::swapIds(IDObject& other)
{
    QlId mine = m_id;
    QlId theirs = other.m_id;
    IProject* p1 = GetMyProject();
    IProject* p2 = other.GetMyProject();
    // Both old entries go before either new one is added; within one project, adding first would
    // have two elements claim the same id for a moment.
    if (p1) p1->idManager().remove(mine, this);
    if (p2) p2->idManager().remove(theirs, &other);
    m_id = theirs;
    other.m_id = mine;
    if (p1 && !m_id.isNull()) p1->idManager().add(m_id, this);
    if (p2 && !other.m_id.isNull()) p2->idManager().add(other.m_id, &other);
}

void IDObject::deregisterAllIds()
{
    if (IProject* project = GetMyProject()) unregisterSubtree(project);
}

void IDObject::reregisterAllIds()
{
    IProject* project = GetMyProject();
    if (!project) return;
    QlIdManager& ids = project->idManager();
    std::vector<IDObject*> todo{this};
    while (!todo.empty()) {
        IDObject* o = todo.back();
        todo.pop_back();
        if (!o->m_id.isNull()) {
            // Another element found under this id loses its entry first, so the one in this
            // subtree wins. Should two elements of the subtree share an id, the one visited later
            // keeps it.
            if (IDObject* holder = ids.getById(o->m_id); holder && holder != o) ids.remove(o->m_id, holder);
            ids.add(o->m_id, o);
        }
        for (auto& c : o->m_aggrs) todo.push_back(c.get());
    }
}

// Walks up to the root on each call, so nothing needs updating when a subtree moves. A loop over
// one tree does better to fetch the project once.
IProject* IDObject::GetMyProject() const
{
    const IDObject* top = root();
    // The C++ classes mirror the metaclasses: the metaclass test is the cast's test.
    if (!top->metaClass().isA(IProject::staticMetaClass())) return nullptr;
    return const_cast<IProject*>(static_cast<const IProject*>(top));
}

const IDObject* IDObject::root() const
{
    const IDObject* o = this;
    while (o->m_owner) o = o->m_owner;
    return o;
}

IUnit* IDObject::getSaveUnit() const
{
    for (const IDObject* o = this; o; o = o->m_owner)
        if (o->hasFlag(UnitFlags::SavedUnit))
            if (auto* u = dynamic_cast<const IUnit*>(o)) return const_cast<IUnit*>(u);
    return nullptr;
}

IDObject* IDObject::getOwnerByTypeRecursive(const MetaClass& mc) const
{
    for (IDObject* o = m_owner; o; o = o->m_owner)
        if (o->metaClass().isA(mc)) return o;
    return nullptr;
}

bool IDObject::isURorStub() const { return isUR() || hasFlag(UnitFlags::NotLoaded); }

// The pointer leads into m_attrs, so adding or removing an attribute may invalidate it.
const std::string* IDObject::findAttr(AttrKey key) const
{
    for (const SAttr& a : m_attrs)
        if (a.key == key) return &a.value;
    return nullptr;
}

const std::string* IDObject::findAttr(std::string_view name) const
{
    // find gives 0 for a name without a key, and then the scan is skipped.
    AttrKey key = StringPool::find(name);
    return key ? findAttr(key) : nullptr;
}

std::string IDObject::getAttr(std::string_view name) const
{
    const std::string* v = findAttr(name);
    return v ? *v : std::string();
}

void IDObject::setAttr(AttrKey key, std::string value)
{
    for (SAttr& a : m_attrs)
        if (a.key == key) {
            a.value = std::move(value);
            return;
        }
    m_attrs.push_back({key, std::move(value)});
}

bool IDObject::removeAttr(std::string_view name)
{
    AttrKey key = StringPool::find(name);
    auto it = std::find_if(m_attrs.begin(), m_attrs.end(), [&](const SAttr& a) { return a.key == key; });
    if (!key || it == m_attrs.end()) return false;
    m_attrs.erase(it);
    return true;
}

const std::vector<IHandle>* IDObject::findRefs(AttrKey key) const
{
    for (const SRefList& r : m_refs)
        if (r.key == key) return &r.handles;
    return nullptr;
}

const std::vector<IHandle>* IDObject::findRefs(std::string_view name) const
{
    AttrKey key = StringPool::find(name);
    return key ? findRefs(key) : nullptr;
}

IDObject* IDObject::getRefObject(std::string_view name) const
{
    const std::vector<IHandle>* refs = findRefs(name);
    if (!refs || refs->empty()) return nullptr;
    // A reference resolves in the element's own project, wherever its handle was made.
    if (IProject* project = GetMyProject()) return project->findById(refs->front().getId());
    return refs->front().getObject();
}

void IDObject::setRefs(AttrKey key, std::vector<IHandle> handles)
{
    auto it = std::find_if(m_refs.begin(), m_refs.end(), [&](const SRefList& r) { return r.key == key; });
    if (handles.empty()) {
        if (it != m_refs.end()) m_refs.erase(it);
        return;
    }
    if (it != m_refs.end())
        it->handles = std::move(handles);
    else
        m_refs.push_back({key, std::move(handles)});
}

void IDObject::setRef(std::string_view name, const IDObject* target)
{
    std::vector<IHandle> list;
    if (target) list.emplace_back(target);
    setRefs(attrKey(name), std::move(list));
}

// Duplicates are not filtered: adding a handle twice lists its target twice. Handles keep the
// order of the calls, and getRefObject reads the first.
void IDObject::addRef(std::string_view name, IHandle handle)
{
    AttrKey key = attrKey(name);
    for (SRefList& r : m_refs)
        if (r.key == key) {
            r.handles.push_back(std::move(handle));
            return;
        }
    m_refs.push_back({key, {std::move(handle)}});
}

IDObject* IDObject::addAggregate(std::unique_ptr<IDObject> child, std::size_t position)
{
    IDObject* raw = child.get();
    if (!raw) return nullptr;
    // The old owner pointer is simply overwritten, so the child must already be out of any former
    // owner's list.
    raw->m_owner = this;
    // With three children, position 3 and the default both append, while position 1 puts the child
    // between the first and the second.
    if (position >= m_aggrs.size())
        m_aggrs.push_back(std::move(child));
    else
        m_aggrs.insert(m_aggrs.begin() + std::ptrdiff_t(position), std::move(child));
    countLinkAggregate(*raw, true);
    if (IProject* project = GetMyProject()) raw->registerSubtree(project);
    return raw;
}

IDObject* IDObject::appendUnregistered(std::unique_ptr<IDObject> child)
{
    IDObject* raw = child.get();
    if (!raw) return nullptr;
    raw->m_owner = this;
    m_aggrs.push_back(std::move(child));
    countLinkAggregate(*raw, true);
    return raw;
}

std::unique_ptr<IDObject> IDObject::removeAggregate(IDObject* child)
{
    auto it = std::find_if(m_aggrs.begin(), m_aggrs.end(), [&](const auto& p) { return p.get() == child; });
    if (it == m_aggrs.end()) return nullptr;
    std::unique_ptr<IDObject> out = std::move(*it);
    m_aggrs.erase(it);
    countLinkAggregate(*out, false);
    if (IProject* project = GetMyProject()) out->unregisterSubtree(project);
    out->m_owner = nullptr;
    return out;
}

std::size_t IDObject::indexOfAggregate(const IDObject* child) const
{
    for (std::size_t i = 0; i < m_aggrs.size(); ++i)
        if (m_aggrs[i].get() == child) return i;
    return std::size_t(-1);
}

void IDObject::registerSubtree(IProject* project)
{
    QlIdManager& ids = project->idManager();
    if (m_aggrs.empty()) {
        if (!m_id.isNull()) ids.add(m_id, this);
        return;
    }
    // The subtree in pre-order first, so that each id's slot is asked for a few elements ahead of
    // its add: the slots of a big index are far apart.
    std::vector<IDObject*> order;
    std::vector<IDObject*> todo{this};
    while (!todo.empty()) {
        IDObject* o = todo.back();
        todo.pop_back();
        order.push_back(o);
        // Children are pushed last to first because the stack hands back the newest: with children
        // A and B, A comes out first, and its whole subtree precedes B.
        for (auto it = o->m_aggrs.rbegin(); it != o->m_aggrs.rend(); ++it) todo.push_back(it->get());
    }
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // With 20 elements, step 0 prefetches for element 8 and step 11 for element 19; the last
        // eight steps only add. With eight elements or fewer nothing is prefetched.
        if (i + kAhead < order.size()) ids.prefetch(order[i + kAhead]->m_id);
        if (!order[i]->m_id.isNull()) ids.add(order[i]->m_id, order[i]);
    }
}

void IDObject::unregisterSubtree(IProject* project)
{
    if (!m_id.isNull()) project->idManager().remove(m_id, this);
    for (auto& c : m_aggrs) c->unregisterSubtree(project);
}

namespace {
// The properties elements keep as attributes, by element and attribute name; an entry follows the attribute's
// value at each lookup.
std::map<std::pair<const IDObject*, std::string>, IProperty>& ownProperties()
{
    static std::map<std::pair<const IDObject*, std::string>, IProperty> properties;
    return properties;
}
std::mutex g_ownPropertiesMutex;
} // namespace

const IProperty* IDObject::doGetProperty(std::string_view subject, std::string_view metaclass,
                                         std::string_view key) const
{
    // Subject A, metaclass B and key C give the attribute name A::B::C; the 4 extra characters
    // reserved are the two separators.
    std::string name;
    name.reserve(subject.size() + metaclass.size() + key.size() + 4);
    name.append(subject).append("::").append(metaclass).append("::").append(key);
    if (const std::string* value = findAttr(name)) {
        std::lock_guard<std::mutex> lock(g_ownPropertiesMutex);
        // The attribute text is the master: a differing entry is overwritten from it. A std::map
        // keeps its nodes in place, so the returned pointer survives later insertions, and the
        // lock guards the map because all elements share it.
        auto [it, made] = ownProperties().try_emplace({this, std::move(name)}, IProperty::String, *value);
        if (!made && it->second.getValue() != *value) it->second.setValue(*value);
        return &it->second;
    }
    IProject* project = GetMyProject();
    if (!project) return nullptr;
    // Reached only when the element has no attribute of its own for the property; a site value
    // then hides the factory value.
    if (const IProperty* p = project->doGetSiteProperty(subject, metaclass, key)) return p;
    return project->doGetFactoryProperty(subject, metaclass, key);
}

bool IDObject::doSetProperty(std::string_view, std::string_view, std::string_view, const IProperty&) { return false; }

namespace {
// Elements without owner that the repository keeps until they are placed.
UnownedElements& unownedElements()
{
    static UnownedElements kept;
    return kept;
}

// Marks the aggregates being reordered by placeAggregates.
constexpr std::uint32_t PlacingMark = 0x80000000u;

// An element counts as inside itself, so moveTo refuses to move it under itself as well as under
// its descendants.
bool isInside(const IDObject* element, const IDObject* container)
{
    for (const IDObject* o = element; o; o = o->getOwner())
        if (o == container) return true;
    return false;
}
} // namespace

IDObject* IDObject::keepUnowned(std::unique_ptr<IDObject> element)
{
    IDObject* raw = element.get();
    if (!raw) return nullptr;
    if (raw->m_owner) {
        (void)element.release();   // owned elsewhere already: not ours to keep or delete
        return nullptr;
    }
    unownedElements().keep(std::move(element));
    return raw;
}

// take hands back a unique_ptr that is dropped at once, and that is what deletes the element with
// its subtree.
void IDObject::releaseUnowned(IDObject* element) { unownedElements().take(element); }

std::size_t IDObject::unownedCount() { return unownedElements().size(); }

bool IDObject::isKeptUnowned() const { return !m_owner && unownedElements().contains(this); }

std::unique_ptr<IDObject> IDObject::detach()
{
    if (m_owner) return m_owner->removeAggregate(this);
    return unownedElements().take(this);
}

bool IDObject::moveTo(IDObject* newOwner, std::size_t position)
{
    if (!newOwner || isInside(newOwner, this)) return false;
    if (m_owner && m_owner != newOwner && m_owner->isReadOnly()) return false;   // a read-only owner keeps its parts
    if (m_owner == newOwner) {
        // Reorder in place: the element stays registered.
        auto& list = newOwner->m_aggrs;
        // The position counts after the element has been lifted out: in [a, b, c], moving a to 1
        // gives [b, a, c] and moving it to 2 gives [b, c, a].
        std::size_t from = newOwner->indexOfAggregate(this);
        std::unique_ptr<IDObject> self = std::move(list[from]);
        list.erase(list.begin() + std::ptrdiff_t(from));
        if (position >= list.size())
            list.push_back(std::move(self));
        else
            list.insert(list.begin() + std::ptrdiff_t(position), std::move(self));
        return true;
    }
    std::unique_ptr<IDObject> self = detach();
    if (!self) return false;
    newOwner->addAggregate(std::move(self), position);
    return true;
}

// Unlisted aggregates come first in their old order, then the listed ones in list order: an
// element owning [a, b, c] and given [c, x, a] ends with [b, c, x, a]. Null entries are skipped.
// The mark borrows a flag bit above the UnitFlags values, and the second pass over the list clears
// it again.
void IDObject::placeAggregates(const std::vector<IDObject*>& list)
{
    // Listed aggregates of this element are marked; the others come from elsewhere.
    for (IDObject* x : list)
        if (x && x->m_owner == this) x->m_flags |= PlacingMark;
    std::vector<std::unique_ptr<IDObject>> placed;
    placed.reserve(m_aggrs.size() + list.size());
    for (auto& a : m_aggrs) {
        if (a->m_flags & PlacingMark)
            (void)a.release();   // still this element's: placed again below, from the list
        else
            placed.push_back(std::move(a));
    }
    m_aggrs.clear();
    IProject* project = GetMyProject();
    for (IDObject* x : list) {
        if (!x) continue;
        if (x->m_flags & PlacingMark) {
            // Clearing the mark at the first meeting sends a repeated entry on to the owner test
            // below, so no element ends up in two unique_ptrs.
            x->m_flags &= ~PlacingMark;
            placed.emplace_back(x);
            continue;
        }
        if (x->m_owner == this || isInside(this, x)) continue;   // listed twice, or would own itself
        if (x->m_owner && x->m_owner->isReadOnly()) continue;     // a read-only owner keeps its parts
        std::unique_ptr<IDObject> moved = x->detach();
        if (!moved) continue;
        moved->m_owner = this;
        if (project) moved->registerSubtree(project);
        placed.push_back(std::move(moved));
    }
    m_aggrs = std::move(placed);
    // Counted afresh, because the elements were placed here without addAggregate.
    m_linkAggrs = 0;
    for (const auto& a : m_aggrs) countLinkAggregate(*a, true);
}

// The check against 0 keeps the unsigned counter from wrapping round to a huge value.
void IDObject::countLinkAggregate(const IDObject& child, bool added)
{
    if (!child.metaClass().isA(IMHyperLink::staticMetaClass())) return;
    if (added)
        ++m_linkAggrs;
    else if (m_linkAggrs > 0)
        --m_linkAggrs;
}

bool IDObject::isSingleValuedReference(std::string_view reference) const
{
    return CMetaClassAssociationDetails::getMultiplicity(metaClass(), reference) == 1;
}
