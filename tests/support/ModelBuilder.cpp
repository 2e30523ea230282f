/*
 * Turns short calls into attached model elements with repeatable ids, then sets the attributes and
 * references that tie them together. Creation methods go through make() to attach(), which takes
 * the next id, sets the name and hands the element to its owner. An owner's id feeds the ids of
 * its children, and m_occurrences counts equal siblings, so call order matters among elements with
 * the same owner, metaclass and name.
 */
#include "tests/support/ModelBuilder.h"

namespace {
// Unsigned arithmetic wraps, so results do not vary by platform, and each step can be undone, so
// different inputs give different outputs.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t hashText(std::uint64_t h, std::string_view text)
{
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    return mix(h ^ text.size());
}

// A version-4 style id from two hash words.
QlId makeId(std::uint64_t a, std::uint64_t b)
{
    // Bits 12 to 15 become the version digit 4: low bits 0xABCD turn into 0x4BCD.
    std::uint64_t hi = (mix(a) & ~0xF000ull) | 0x4000ull;
    // The top two bits become binary 10, the variant: a top byte of 0xFF turns into 0xBF.
    std::uint64_t lo = (mix(b) & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    return QlId(hi, lo);
}
} // namespace

ModelBuilder::ModelBuilder(std::string projectName, std::uint64_t seed)
    : m_seed(seed), m_project(std::make_unique<IProject>())
{
    std::uint64_t h = hashText(mix(seed), projectName);
    // Must be set before anything is made, as the children's keys start with it. Builders that
    // should agree need the same project name as well as the same seed.
    m_project->qlxSetId(makeId(h, h ^ 0x5bd1e995ull));
    m_project->setName(std::move(projectName));
}

ModelBuilder::~ModelBuilder() = default;

std::string ModelBuilder::occurrenceKey(const IDObject* owner, const MetaClass& mc, std::string_view name) const
{
    std::string key = (owner ? owner->getID() : m_project->getID()).getGuidStr();
    key += '/';
    key += mc.name;
    key += '/';
    key += name;
    return key;
}

QlId ModelBuilder::peekId(const IDObject* owner, const MetaClass& mc, std::string_view name) const
{
    std::string key = occurrenceKey(owner, mc, name);
    auto it = m_occurrences.find(key);
    std::uint32_t n = it == m_occurrences.end() ? 0 : it->second;
    std::uint64_t h = hashText(mix(m_seed), key);
    // n is 0 for the first element with this key and 1 for the second, which tells equally named
    // siblings apart.
    h = mix(h ^ n);
    return makeId(h, hashText(h, key));
}

QlId ModelBuilder::nextId(const IDObject* owner, const MetaClass& mc, std::string_view name)
{
    // Read before the count goes up, so it equals what peekId() gave just before. The count never
    // goes down: renaming or removing an element does not free its number.
    QlId id = peekId(owner, mc, name);
    ++m_occurrences[occurrenceKey(owner, mc, name)];
    return id;
}

IDObject* ModelBuilder::attach(std::unique_ptr<IDObject> element, IDObject* owner, std::string name)
{
    if (!owner) owner = m_project.get();
    // Uses the name before the next line moves it away. The name shapes the id even when the
    // element is no INObject and cannot carry it.
    element->qlxSetId(nextId(owner, element->metaClass(), name));
    if (auto* named = dynamic_cast<INObject*>(element.get()); named && !name.empty()) named->setName(std::move(name));
    return owner->addAggregate(std::move(element));
}

ISubsystem* ModelBuilder::package(std::string name, IDObject* owner)
{
    auto* pkg = make<ISubsystem>(owner, std::move(name));
    pkg->setSaveUnit(true);
    return pkg;
}

ISubsystem* ModelBuilder::defaultPackage()
{
    if (ISubsystem* pkg = m_project->getDefaultSubsystem()) return pkg;
    // An existing "Default" package that is not set as the project's default is not reused; this
    // one then gets the id for count 1.
    ISubsystem* pkg = package("Default");
    auto* top = make<IClass>(pkg, "TopLevel");
    pkg->setDefaultComposite(top);
    m_project->setDefaultSubsystem(pkg);
    return pkg;
}

IClass* ModelBuilder::cls(IDObject* owner, std::string name)
{
    auto* c = make<IClass>(owner, std::move(name));
    c->setSaveUnit(true);
    return c;
}

IType* ModelBuilder::type(IDObject* owner, std::string name, std::string declaration)
{
    auto* t = make<IType>(owner, std::move(name));
    if (!declaration.empty()) t->setAttr("declaration", std::move(declaration));
    return t;
}

IAttribute* ModelBuilder::attribute(IClassifier* owner, std::string name, const IDObject* type)
{
    auto* a = make<IAttribute>(owner, std::move(name));
    if (type) a->setRef("typeOf", type);
    return a;
}

IPrimitiveOperation* ModelBuilder::operation(IClassifier* owner, std::string name,
                                             const std::vector<std::pair<std::string, const IDObject*>>& args,
                                             const IDObject* returnType)
{
    auto* op = make<IPrimitiveOperation>(owner, std::move(name));
    for (const auto& [argName, argType] : args) argument(op, argName, argType);
    if (returnType) op->setRef("returnType", returnType);
    return op;
}

IArgument* ModelBuilder::argument(IOperation* operation, std::string name, const IDObject* type)
{
    auto* a = make<IArgument>(operation, std::move(name));
    if (type) a->setRef("typeOf", type);
    return a;
}

IDependency* ModelBuilder::dependency(INObject* from, const IDObject* to, std::string name)
{
    // Settled before make() because the name is part of the id. A target that is not an INObject
    // leaves it empty.
    if (name.empty())
        if (auto* target = dynamic_cast<const INObject*>(to)) name = target->name();
    auto* d = make<IDependency>(from, std::move(name));
    d->setRef("dependsOn", to);
    return d;
}

IGeneralization* ModelBuilder::generalization(IClass* sub, const IClass* super)
{
    auto* g = make<IGeneralization>(sub, super->name());
    g->setRef("dependsOn", super);
    return g;
}

IAssociationEnd* ModelBuilder::association(IClass* from, const IClass* to, std::string roleName)
{
    auto* end = make<IAssociationEnd>(from, std::move(roleName));
    end->setRef("otherClass", to);
    return end;
}

ITag* ModelBuilder::tag(INObject* owner, std::string name, std::string value)
{
    auto* t = make<ITag>(owner, std::move(name));
    t->setAttr("value", std::move(value));
    return t;
}

IComment* ModelBuilder::comment(INObject* owner, std::string text)
{
    auto* c = make<IComment>(owner);
    describe(c, std::move(text));
    return c;
}

IStateChart* ModelBuilder::statechart(IClass* cls, std::string name)
{
    auto* sc = make<IStateChart>(cls, std::move(name));
    make<IState>(sc, "ROOT");
    return sc;
}

IState* ModelBuilder::root(IStateChart* statechart) const
{
    for (auto& a : statechart->aggregates())
        if (auto* s = dynamic_cast<IState*>(a.get()); s && s->name() == "ROOT") return s;
    return nullptr;
}

// The chart owns nested states too, so the parent is not part of the id: with "Idle" made under A
// and then under B, the counts are 0 and 1, and swapping the calls swaps the ids.
IState* ModelBuilder::state(IStateChart* statechart, std::string name, IState* parent)
{
    auto* s = make<IState>(statechart, std::move(name));
    s->setRef("parent", parent ? parent : root(statechart));
    return s;
}

// Transitions are made without a name, so their order in the chart decides their ids. Both states
// must be non-null; a self-transition enters both edge lists of the one state.
ITransition* ModelBuilder::transition(IStateChart* statechart, IState* from, IState* to, std::string trigger,
                                      std::string guard)
{
    auto* t = make<ITransition>(statechart);
    t->setRef("itsSource", from);
    t->setRef("itsTarget", to);
    if (!trigger.empty()) t->setAttr("trigger", std::move(trigger));
    if (!guard.empty()) t->setAttr("guard", std::move(guard));
    from->addRef("outEdges", IHandle(t));
    to->addRef("inEdges", IHandle(t));
    return t;
}

IDefaultDrvdTrans* ModelBuilder::defaultTransition(IStateChart* statechart, IState* state, IState* target)
{
    // Needs the ROOT state that statechart() makes. No "itsSource" is set below: the state points
    // to the transition through "defaultTransition" instead of "outEdges".
    if (!state) state = root(statechart);
    auto* t = make<IDefaultDrvdTrans>(statechart);
    t->setRef("itsTarget", target);
    target->addRef("inEdges", IHandle(t));
    state->setRef("defaultTransition", t);
    return t;
}

IMSC* ModelBuilder::sequenceDiagram(IDObject* owner, std::string name)
{
    auto* msc = make<IMSC>(owner, std::move(name));
    // Asks the attached diagram, not the parameter, because attach() replaces a null owner with
    // the project.
    if (!dynamic_cast<IClass*>(msc->getOwner())) msc->setSaveUnit(true);
    // role() and message() use the collaboration as owner; if they passed null, attach() would put
    // their elements under the project.
    make<ICollaboration>(msc);
    return msc;
}

IClassifierRole* ModelBuilder::role(IMSC* diagram, std::string name, const IDObject* classifier)
{
    auto* r = make<IClassifierRole>(diagram->getCollaboration(), std::move(name));
    if (classifier) r->setRef("formalClassifier", classifier);
    return r;
}

IMessage* ModelBuilder::message(IMSC* diagram, std::string name, IClassifierRole* from, IClassifierRole* to,
                                std::string sequence)
{
    auto* m = make<IMessage>(diagram->getCollaboration(), std::move(name));
    m->setRef("sender", from);
    m->setRef("receiver", to);
    if (!sequence.empty()) m->setAttr("Sequence", std::move(sequence));
    return m;
}

IComponent* ModelBuilder::component(std::string name, IDObject* owner)
{
    auto* c = make<IComponent>(owner, std::move(name));
    c->setSaveUnit(true);
    // Only a component directly under the project can take this place, and a later one does not
    // replace it.
    if (!m_project->getComponent() && (!owner || owner == m_project.get())) m_project->setComponent(c);
    return c;
}

ICodeGenConfigInfo* ModelBuilder::configuration(IComponent* component, std::string name, bool active)
{
    auto* cfg = make<ICodeGenConfigInfo>(component, std::move(name));
    // Making A, then B, then C with active set leaves A active after the first two calls and C
    // after the third.
    if (active || !component->getActiveConfig()) component->setRef("configActive", cfg);
    return cfg;
}
