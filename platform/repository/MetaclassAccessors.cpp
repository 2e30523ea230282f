/*
 * Derives answers about model elements from what is stored in them: attributes, named references
 * and the aggregates they own. Most accessors look a reference up or scan the direct children and
 * cast the result, so a missing or wrongly typed target comes back as null. The few writers keep
 * two sides in step: a transition's ends with the edge lists of its states, and a diagram's
 * property attributes with the objects handed out for them.
 */
#include <algorithm>
#include <atomic>

#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/repository/StringPool.h"

// Collects the class's own operations first, then, if asked, those of its superclasses through the
// generalizations it owns. An operation redefined in a subclass is listed along with the inherited
// one.
std::vector<IDObject*> IClassifier::getOperations(bool withInherited) const
{
    std::vector<IDObject*> out;
    std::vector<const IClassifier*> todo{this};
    std::vector<const IClassifier*> seen;
    while (!todo.empty()) {
        const IClassifier* c = todo.back();
        todo.pop_back();
        // A class reached by two paths is visited once, and a cycle of generalizations ends.
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.push_back(c);
        for (auto& a : c->aggregates()) {
            if (dynamic_cast<IOperation*>(a.get())) out.push_back(a.get());
            if (withInherited)
                if (auto* g = dynamic_cast<IGeneralization*>(a.get()))
                    if (auto* super = dynamic_cast<IClassifier*>(g->getSuperClass())) todo.push_back(super);
        }
    }
    return out;
}

bool IClass::isTopLevel() const { return name() == "TopLevel"; }

bool IClass::isDefaultComposite() const
{
    auto* pkg = dynamic_cast<ISubsystem*>(getOwner());
    return pkg && pkg->getDefaultComposite() == this;
}

IClass* ISubsystem::getDefaultComposite() const { return dynamic_cast<IClass*>(getRefObject("defaultComposite")); }

ICodeGenConfigInfo* IComponent::getActiveConfig() const
{
    return dynamic_cast<ICodeGenConfigInfo*>(getRefObject("configActive"));
}

// The explicit reference wins; without one, a diagram stored inside a statechart belongs to that
// chart.
IStateChart* IStateChartDiagram::getItsStateChart() const
{
    if (auto* sc = dynamic_cast<IStateChart*>(getRefObject("itsStateChart"))) return sc;
    return dynamic_cast<IStateChart*>(getOwner());
}

ICollaboration* IMSC::getCollaboration() const
{
    for (auto& a : aggregates())
        if (auto* c = dynamic_cast<ICollaboration*>(a.get())) return c;
    return nullptr;
}

std::string ITransition::getTriggerGuardString() const
{
    std::string trigger = getAttr("trigger");
    std::string guard = getAttr("guard");
    // Trigger "evGo" with guard "x>0" gives "evGo[x>0]"; a guard alone gives "[x>0]".
    if (!guard.empty()) trigger += "[" + guard + "]";
    return trigger;
}

namespace {
// The pool id of a key name, looked up until the name is interned; pool ids never change, so
// threads comparing at once may each store the same id.
AttrKey knownKey(std::atomic<AttrKey>& cached, std::string_view name)
{
    AttrKey key = cached.load(std::memory_order_relaxed);
    // Zero means the name was not in the pool yet, so the lookup is repeated on the next call
    // instead of being remembered as a failure.
    if (!key) {
        key = StringPool::find(name);
        cached.store(key, std::memory_order_relaxed);
    }
    return key;
}
} // namespace

// Builds the name followed by the argument types, such as "move(int,Point)". Argument names are
// not part of it.
std::string IInterfaceItem::getSignature() const
{
    static std::atomic<AttrKey> typeOfKey{0};
    static std::atomic<AttrKey> typeNameKey{0};
    // Built in a reused buffer: the result is allocated once, at its final size.
    thread_local std::string sig;
    sig.assign(name());
    sig += '(';
    bool first = true;
    // Arguments resolve their types in this element's project: they share its root.
    IProject* project = nullptr;
    // A separate flag, because a null project is a valid outcome that should not be looked up
    // again.
    bool projectKnown = false;
    const AttrKey typeOf = knownKey(typeOfKey, "typeOf");
    // The arguments' type lookups start together.
    for (const auto& aggregate : aggregates()) {
        const IArgument* argument = qlCast<IArgument>(aggregate.get());
        const std::vector<IHandle>* refs = argument && typeOf ? argument->findRefs(typeOf) : nullptr;
        if (!refs || refs->empty()) continue;
        if (!projectKnown) {
            project = GetMyProject();
            projectKnown = true;
        }
        // Only the first reference counts as the type; the second loop reads the same one, by
        // which time the lookup may have advanced.
        if (project) project->prefetchId(refs->front().getId());
    }
    for (const auto& aggregate : aggregates()) {
        const IArgument* argument = qlCast<IArgument>(aggregate.get());
        if (!argument) continue;
        if (!first) sig += ',';
        first = false;
        const IDObject* type = nullptr;
        if (const std::vector<IHandle>* refs = typeOf ? argument->findRefs(typeOf) : nullptr; refs && !refs->empty()) {
            if (!projectKnown) {
                project = GetMyProject();
                projectKnown = true;
            }
            // Without a project the handle has to resolve itself.
            type = project ? project->findById(refs->front().getId()) : refs->front().getObject();
        }
        if (const INObject* named = qlCast<INObject>(type)) {
            sig += named->name();
        } else {
            // Reached when there is no type reference or it doesn't lead to a named element. With
            // no "typeName" text either, the argument adds nothing but its comma, so the argument
            // count still shows.
            const AttrKey typeName = knownKey(typeNameKey, "typeName");
            if (const std::string* text = typeName ? argument->findAttr(typeName) : nullptr) sig += *text;
        }
    }
    sig += ')';
    return sig;
}

namespace {
// Picks the direct children of type T in model order; deeper elements are not searched.
template <class T> std::vector<T*> aggregatesOf(const IDObject& owner)
{
    std::vector<T*> out;
    for (const auto& a : owner.aggregates())
        if (auto* t = qlCast<T>(a.get())) out.push_back(t);
    return out;
}
} // namespace

std::vector<IClassifierRole*> ICollaboration::GetRoles() const { return aggregatesOf<IClassifierRole>(*this); }
std::vector<IMessage*> ICollaboration::GetMessages() const { return aggregatesOf<IMessage>(*this); }
std::vector<IExecutionOccurrence*> ICollaboration::GetExecutionOccurrences() const
{
    return aggregatesOf<IExecutionOccurrence>(*this);
}
std::vector<IInteractionOperand*> ICollaboration::GetOperands() const { return aggregatesOf<IInteractionOperand>(*this); }

std::string IClassifierRole::GetName() const
{
    std::string role = getAttr("roleName");
    return role.empty() ? name() : role;
}

IMessage* CollEvent::getMessage() const { return const_cast<IMessage*>(dynamic_cast<const IMessage*>(this)); }

// Mode 4 lists the chart's contents flat, without the chart itself; other modes are left to
// IClass.
void IStateChart::packAggregates(std::vector<IDObject*>& out, int mode) const
{
    if (mode != 4) {
        IClass::packAggregates(out, mode);
        return;
    }
    // Depth first, in model order: a node is followed by the nodes stored inside it.
    std::vector<const IDObject*> todo{this};
    while (!todo.empty()) {
        const IDObject* o = todo.back();
        todo.pop_back();
        const auto& aggrs = o->aggregates();
        for (auto it = aggrs.rbegin(); it != aggrs.rend(); ++it) {
            IDObject* a = it->get();
            bool nested = o != this;
            // Direct children are taken whatever their type. Further down only nodes, transitions
            // and swimlanes are, and nothing below a rejected element is visited.
            if (nested && !dynamic_cast<ISCNode*>(a) && !dynamic_cast<ITransition*>(a) && !dynamic_cast<ISwimlane*>(a))
                continue;
            todo.push_back(a);
        }
        if (o != this) out.push_back(const_cast<IDObject*>(o));
    }
}

IVeryAbsDiagram::IVeryAbsDiagram() = default;
IVeryAbsDiagram::~IVeryAbsDiagram() = default;

namespace {
// The attribute name under which a diagram stores its own property, "subject::metaclass::key";
// reading and writing must both use it. The 4 extra characters reserved are the two "::".
std::string ownPropertyName(std::string_view subject, std::string_view metaclass, std::string_view key)
{
    std::string name;
    name.reserve(subject.size() + metaclass.size() + key.size() + 4);
    return name.append(subject).append("::").append(metaclass).append("::").append(key);
}
} // namespace

// A value stored on the diagram itself wins over what IUnit finds. The attribute holds the truth;
// m_ownProperties only provides an object to point to, made on first request and brought up to
// date when the attribute's text has changed. Updating in place keeps earlier returned pointers
// valid, but they then show the new value.
const IProperty* IVeryAbsDiagram::doGetProperty(std::string_view subject, std::string_view metaclass,
                                                std::string_view key) const
{
    const std::string name = ownPropertyName(subject, metaclass, key);
    if (const std::string* value = findAttr(name)) {
        if (!m_ownProperties) m_ownProperties = std::make_unique<std::map<std::string, IProperty, std::less<>>>();
        auto it = m_ownProperties->find(name);
        if (it == m_ownProperties->end())
            it = m_ownProperties->emplace(name, IProperty(IProperty::String, *value)).first;
        else if (it->second.getValue() != *value)
            it->second.setValue(*value);
        return &it->second;
    }
    return IUnit::doGetProperty(subject, metaclass, key);
}

// Writes the attribute first, since doGetProperty ignores the map when the attribute is absent.
// The map entry keeps the given type, whereas one made from the attribute alone is a String.
bool IVeryAbsDiagram::doSetProperty(std::string_view subject, std::string_view metaclass, std::string_view key,
                                    const IProperty& value)
{
    const std::string name = ownPropertyName(subject, metaclass, key);
    setAttr(name, value.getValue());
    if (!m_ownProperties) m_ownProperties = std::make_unique<std::map<std::string, IProperty, std::less<>>>();
    m_ownProperties->insert_or_assign(name, value);
    return true;
}

// Two levels only: all children first, then all grandchildren.
std::vector<IDObject*> IVeryAbsDiagram::getAggregatesToResolve(int /*flags*/) const
{
    std::vector<IDObject*> out;
    for (auto& a : aggregates()) out.push_back(a.get());
    for (auto& a : aggregates())
        for (auto& item : a->aggregates()) out.push_back(item.get());
    return out;
}

// Makes sub inherit from this class by adding a generalization, owned by sub, that refers here.
// Returns false and changes nothing for null, for the class itself or when sub already has a
// generalization to it.
bool IClass::doAddSubclass(IClass* sub)
{
    if (!sub || sub == this) return false;
    for (const auto& a : sub->aggregates())
        if (auto* g = dynamic_cast<IGeneralization*>(a.get()); g && g->getSuperClass() == this) return false;
    auto generalization = std::make_unique<IGeneralization>();
    generalization->setName(name());
    generalization->setRef("dependsOn", this);
    sub->addAggregate(std::move(generalization));
    return true;
}

ISCNode* IStateChart::getRootState() const
{
    for (const auto& a : aggregates())
        if (auto* s = dynamic_cast<ISCNode*>(a.get()); s && s->name() == "ROOT") return s;
    return nullptr;
}

// Looks among the chart's own children first, then among its siblings. A sibling counts only if
// its "itsStateChart" refers to this chart, because the owner may hold diagrams of other charts.
IStateChartDiagram* IStateChart::getStateChartDiagram() const
{
    for (const auto& a : aggregates())
        if (auto* d = dynamic_cast<IStateChartDiagram*>(a.get())) return d;
    if (const IDObject* owner = getOwner())
        for (const auto& a : owner->aggregates())
            if (auto* d = dynamic_cast<IStateChartDiagram*>(a.get()); d && d->getRefObject("itsStateChart") == this)
                return d;
    return nullptr;
}

// The state this chart details: the owner if that is a state, otherwise the referenced one. Null
// means a chart that is not nested, which is what isNestedStateChart tests.
IState* IStateChart::getInstanceState() const
{
    if (auto* owner = dynamic_cast<IState*>(getOwner())) return owner;
    return dynamic_cast<IState*>(getRefObject("instanceState"));
}

bool IStateChart::isNestedStateChart() const { return getInstanceState() != nullptr; }

IStateChart* IStateChart::getInheritsFrom() const { return dynamic_cast<IStateChart*>(getRefObject("inheritsFrom")); }

IStateChart* ISCNode::getItsStateChart() const { return getOwnerByTypeRecursive<IStateChart>(); }

ITransition* IState::getDefaultTransition() const
{
    return dynamic_cast<ITransition*>(getRefObject("defaultTransition"));
}

ISubsystem* IAbsDiagram::getDefaultSubsystem() const { return dynamic_cast<ISubsystem*>(getRefObject("defaultSubsystem")); }

// The opposite direction of getInstanceState, again with containment before the reference.
IStateChart* IState::getNestedStateChart() const
{
    for (const auto& a : aggregates())
        if (auto* sc = dynamic_cast<IStateChart*>(a.get())) return sc;
    return dynamic_cast<IStateChart*>(getRefObject("nestedStateChart"));
}

ISCNode* ITransition::getTargetState() const { return dynamic_cast<ISCNode*>(getItsTarget()); }

namespace {
// Moves transition from the edge list of old to that of now.
void moveEdge(ITransition* transition, IDObject* old, ISCNode* now, std::string_view edges)
{
    // When the state stays the same nothing is removed, and the search below finds the existing
    // entry, so its place in the list is kept.
    if (old && old != now)
        if (const std::vector<IHandle>* list = old->findRefs(edges)) {
            // The list is read-only, so the remaining edges are copied in their order and then
            // replace it as a whole.
            std::vector<IHandle> kept;
            for (const IHandle& h : *list)
                if (h.getObject() != transition) kept.push_back(h);
            old->setRefs(edges, std::move(kept));
        }
    // A null state only detaches the transition from its old one.
    if (!now) return;
    if (const std::vector<IHandle>* list = now->findRefs(edges))
        for (const IHandle& h : *list)
            if (h.getObject() == transition) return;
    now->addRef(edges, IHandle(transition));
}
} // namespace

void ITransition::setItsSource(ISCNode* state)
{
    // Must come before setRef: getItsSource() still has to answer the old state, or the transition
    // would stay in that state's "outEdges".
    moveEdge(this, getItsSource(), state, "outEdges");
    setRef("itsSource", state);
}

void ITransition::setItsTarget(ISCNode* state)
{
    // The same order as for the source, with the target's "inEdges". A self-transition is thus in
    // both lists of one state.
    moveEdge(this, getItsTarget(), state, "inEdges");
    setRef("itsTarget", state);
}
