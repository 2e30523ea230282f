/*
 * Builds the project of one side from a shared base plan and that side's edits. Ids, names and
 * texts are hashed from the seed and a node's key, so two sides agree on a base element wherever
 * their edits leave it alone. One index addresses a node throughout: base nodes come first, added
 * ones follow, and the liveness and object tables use the same numbering. The work goes in fixed
 * stages: decide which nodes live, group them by owner, create and fill them, join the tree, then
 * set references. References come last because a handle needs either the finished object or the
 * project pointer.
 */
#include "bench/ProjectAssembler.h"

#include <array>
#include <string>
#include <unordered_map>

#include "bench/GenHash.h"
#include "bench/NameMaker.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/UnitFormat.h"
#include "platform/repository/Metaclasses.h"

namespace {

using namemaker::Style;

// A type's stem picks its entry modulo the length, for both its name and its declaration: stem 13
// gives "long".
constexpr std::array<const char*, 12> kTypeNames = {"int",  "long",          "short",         "double",
                                                    "float", "bool",         "char",          "unsigned int",
                                                    "size_t", "unsigned long", "std::string", "uint8_t"};
// fill() picks from this and the next two tables with fixed moduli (3, 4 and 3), so a change of
// length must be made there too.
constexpr std::array<const char*, 3> kVisibility = {"public", "protected", "private"};
constexpr std::array<const char*, 4> kMultiplicity = {"1", "0..1", "*", "0..*"};
constexpr std::array<const char*, 3> kDirection = {"in", "out", "inOut"};

// Salts of the independent texts of one element.
enum Salt : std::uint64_t { SName = 1, SRename, SDescription, SDetail, SCode, SRotate, SId1, SId2 };

// The attribute keys are made once per assembler instead of from their names for each element.
struct Keys {
    AttrKey name = attrKey("name"), description = attrKey("description"), visibility = attrKey("visibility"),
            isStatic = attrKey("isStatic"), defaultValue = attrKey("defaultValue"), isVirtual = attrKey("isVirtual"),
            body = attrKey("body"), direction = attrKey("direction"), multiplicity = attrKey("multiplicity"),
            aggregationKind = attrKey("aggregationKind"), isActive = attrKey("isActive"),
            stateType = attrKey("stateType"), trigger = attrKey("trigger"), guard = attrKey("guard"),
            action = attrKey("action"), declaration = attrKey("declaration"),
            isPredefinedTypes = attrKey("isPredefinedTypes"), environment = attrKey("environment"),
            buildSet = attrKey("buildSet"), kind = attrKey("kind"), position = attrKey("position"),
            points = attrKey("points"), size = attrKey("size");
    AttrKey typeOf = attrKey("typeOf"), returnType = attrKey("returnType"), dependsOn = attrKey("dependsOn"),
            otherClass = attrKey("otherClass"), parent = attrKey("parent"), itsSource = attrKey("itsSource"),
            itsTarget = attrKey("itsTarget"), modelObject = attrKey("modelObject"),
            outEdges = attrKey("outEdges"), inEdges = attrKey("inEdges"),
            defaultTransition = attrKey("defaultTransition");
};

class Assembler {
public:
    // Plan, edits and options are kept by reference and must outlive the assembler.
    Assembler(const BasePlan& plan, const SideEdits& edits, const ModelGenOptions& options, ModelSide side)
        : m_plan(plan), m_edits(edits), m_o(options), m_base(std::uint32_t(plan.nodes.size())),
          m_total(m_base + std::uint32_t(edits.added.size())),
          m_sideTag(side == ModelSide::Left ? 1 : side == ModelSide::Right ? 2 : 0),
          m_changeSalt(side == ModelSide::Left ? 0x4c : 0x52)
    {
    }

    std::unique_ptr<IProject> run();

private:
    // Valid for i below m_total; indexes from m_base on are looked up in the side's added nodes.
    const PlanNode& node(std::uint32_t i) const { return i < m_base ? m_plan.nodes[i] : m_edits.added[i - m_base]; }
    Fate fate(std::uint32_t i) const { return m_edits.fateOf(i); }
    // Base nodes keep their key on every side; added ones get keys of their own side.
    std::uint64_t key(std::uint32_t i) const
    {
        // With 1,000 base nodes, node 1,002 on the right gets key (2 << 40) | 2. Base keys fit in
        // 32 bits, so nodes added on the left or right clash neither with them nor with each
        // other.
        return i < m_base ? i : (std::uint64_t(m_sideTag) << 40) | (i - m_base);
    }
    // Hashes the key and not the index, so the same base element draws the same value on each
    // side.
    std::uint64_t h(std::uint32_t i, std::uint64_t salt) const { return genhash::hash(m_o.seed, key(i), salt); }
    std::uint32_t ownerOf(std::uint32_t i) const
    {
        // A moved node must have an entry in the edits' owner map, as at() throws without one.
        if (fate(i) == Fate::Moved) return m_edits.owner.at(i);
        return node(i).parent;
    }
    QlId idOf(std::uint32_t i) const;
    std::string nameOf(std::uint32_t i, bool sideName) const;
    std::string textOf(std::uint32_t i, std::uint64_t salt, std::size_t minLen, std::size_t maxLen) const;
    std::string descriptionOf(std::uint32_t i) const;
    std::unique_ptr<IDObject> create(std::uint32_t i) const;
    void fill(std::uint32_t i, IDObject& element) const;
    std::string fileNameOf(std::uint32_t i, std::string_view extension) const;
    IHandle handleTo(std::uint32_t target) const;
    // Handles to types and classes, which most references point at, are made once.
    const IHandle& sharedHandleTo(std::uint32_t target);
    void addReferences(std::uint32_t i);
    void addStateEdges();

    const BasePlan& m_plan;
    const SideEdits& m_edits;
    const ModelGenOptions& m_o;
    // Must stay declared before m_total: members are initialised in order of declaration, and
    // m_total is computed from this one.
    const std::uint32_t m_base;
    const std::uint32_t m_total;
    const std::uint64_t m_sideTag;
    // Differs between left and right, so an element changed on both sides is given a different new
    // text on each.
    const std::uint64_t m_changeSalt;
    Keys m_k;
    // Final only after run() has created the elements, since a failed creation clears the entry.
    std::vector<bool> m_alive;
    // Does not own the elements; null for a node this side lacks.
    std::vector<IDObject*> m_obj;
    IProject* m_project = nullptr;
    std::unordered_map<std::uint32_t, IHandle> m_handles;
};

// How many attributes fill() gives a node of this kind, at most.
std::size_t attributeCount(const PlanNode& n)
{
    // Used only to reserve room, so a wrong number costs memory or a reallocation, not
    // correctness. An attribute reaches 5 with name, description, visibility, isStatic and the
    // optional defaultValue.
    switch (n.kind) {
    case NodeKind::Attribute:
    case NodeKind::Operation: return 5;
    case NodeKind::AssociationEnd: return 4;
    case NodeKind::Config:
    case NodeKind::Class:
    case NodeKind::Argument:
    case NodeKind::Dependency:
    case NodeKind::State:
    case NodeKind::Transition:
    case NodeKind::DefaultTransition: return 3;
    case NodeKind::StateChart:
    case NodeKind::StateDiagram:
    case NodeKind::StructureDiagram:
    case NodeKind::StateChartItem:
    case NodeKind::StateItem:
    case NodeKind::TransitionItem:
    case NodeKind::ClassChartItem:
    case NodeKind::ClassItem: return 1;
    default: return 2;
    }
}

QlId Assembler::idOf(std::uint32_t i) const
{
    // mix is a bijection: distinct keys give distinct high halves.
    std::uint64_t hi = genhash::mix(key(i) ^ genhash::mix(m_o.seed ^ SId1));
    // Taken from the high half before the version overwrites four of its bits. In the other order,
    // two elements whose high halves differ only in those bits would end up with the same id.
    std::uint64_t lo = genhash::mix(hi ^ genhash::mix(m_o.seed ^ SId2));
    hi = (hi & ~0xF000ULL) | 0x4000ULL;                                    // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;             // RFC variant
    return QlId(hi, lo);
}

// With sideName false the result is the base name even for a renamed node; references and file
// names ask for that one.
std::string Assembler::nameOf(std::uint32_t i, bool sideName) const
{
    const PlanNode& n = node(i);
    std::uint64_t prefix = h(i, SName);
    // The shift is 1 to 63 and so not zero: a renamed node gets a prefix other than its base one.
    if (sideName && fate(i) == Fate::Renamed) prefix += 1 + h(i, SRename) % 63;   // another first word
    // The rotation comes from the first owner, so a moved element keeps its name.
    std::uint32_t rotate = n.parent == kNoNode ? 0 : std::uint32_t(h(n.parent, SRotate) % 64);
    switch (n.kind) {
    case NodeKind::Project: return "SyntheticModel";
    case NodeKind::Package: return namemaker::name(Style::Package, prefix, n.stem, rotate);
    case NodeKind::TypesPackage: return "PredefinedTypes";
    case NodeKind::Type: return kTypeNames[n.stem % kTypeNames.size()];
    case NodeKind::Component: return "DefaultComponent";
    case NodeKind::Config: return "DefaultConfig";
    case NodeKind::Class: return namemaker::name(Style::Class, prefix, n.stem, rotate);
    case NodeKind::Attribute: return namemaker::name(Style::Attribute, prefix, n.stem, rotate);
    case NodeKind::Operation: return namemaker::name(Style::Operation, prefix, n.stem, rotate);
    case NodeKind::Argument: return namemaker::name(Style::Argument, prefix, n.stem, rotate);
    case NodeKind::Dependency:
    // Takes the target's base name, so renaming a class on one side does not also rename the
    // dependencies and generalizations that point at it.
    case NodeKind::Generalization: return n.ref1 == kNoNode ? std::string() : nameOf(n.ref1, false);
    case NodeKind::AssociationEnd: return n.ref1 == kNoNode ? std::string("itsEnd") : "its" + nameOf(n.ref1, false);
    case NodeKind::StateChart: return "statechart_0";
    case NodeKind::State: return n.isRoot ? std::string("ROOT") : namemaker::name(Style::State, prefix, n.stem, rotate);
    // Named after the owner of its statechart, two levels up, so both levels must exist in the
    // plan.
    case NodeKind::StateDiagram: return nameOf(node(n.parent).parent, false) + " behaviour";
    case NodeKind::StructureDiagram: return "Structure of " + nameOf(n.parent, false);
    // Kinds without a name get an empty string, and fill() then leaves the attribute out.
    default: return {};
    }
}

// Text for one use (the salt) of one element; a changed element gets a second sentence in place of
// the base one.
std::string Assembler::textOf(std::uint32_t i, std::uint64_t salt, std::size_t minLen, std::size_t maxLen) const
{
    std::uint64_t base = h(i, salt);
    if (fate(i) != Fate::Changed) return namemaker::sentence(base, minLen, maxLen);
    std::string before = namemaker::sentence(base, minLen, maxLen);
    std::string after = namemaker::sentence(base ^ genhash::mix(m_changeSalt), minLen, maxLen);
    // The two hashes can yield the same sentence, and the change would then vanish. The prefix
    // makes the texts differ, at the price of up to 9 characters beyond maxLen.
    if (after == before) after.insert(0, "Revised: ");
    return after;
}

std::string Assembler::descriptionOf(std::uint32_t i) const { return textOf(i, SDescription, 10, 80); }

std::unique_ptr<IDObject> Assembler::create(std::uint32_t i) const
{
    // Gives null for a kind without a metaclass or factory; run() then treats the node as absent.
    const MetaClass* mc = metaClassOf(node(i).kind);
    return std::unique_ptr<IDObject>(mc && mc->create ? mc->create() : nullptr);
}

std::string Assembler::fileNameOf(std::uint32_t i, std::string_view extension) const
{
    // The base name and the key keep file names stable across sides and unique within one.
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The base name is used so that a renamed element stays in the same file on both sides.
    std::string out = nameOf(i, false);
    out += '_';
    std::uint64_t k = key(i);
    // Base 36 with the lowest digit first: key 100 becomes "s2". The loop runs at least once, so
    // key 0 still gives "0".
    do {
        out += kDigits[k % 36];
        k /= 36;
    } while (k);
    out += extension;
    return out;
}

void Assembler::fill(std::uint32_t i, IDObject& e) const
{
    const PlanNode& n = node(i);
    // One hash feeds several choices, each from its own bits (from 0, 8, 16 or 24 up), so that
    // visibility, say, does not determine isStatic.
    const std::uint64_t detail = h(i, SDetail);
    std::vector<SAttr> a;
    a.reserve(attributeCount(n));
    // A renamed item is one drawn again: it keeps its name and gets another id.
    const bool redrawn = n.kind == NodeKind::ClassItem && fate(i) == Fate::Renamed;
    std::string name = nameOf(i, !redrawn);
    if (!name.empty()) a.push_back({m_k.name, std::move(name)});
    auto unit = [&] {
        // The cast is unchecked: call this only for kinds whose element is an IUnit.
        auto& u = static_cast<IUnit&>(e);
        u.setSaveUnit(true);
        u.setFileName(fileNameOf(i, UnitFormat::unitExtension(e.metaClass())));
    };
    switch (n.kind) {
    case NodeKind::Project: a.push_back({m_k.description, "Generated model for measuring loads and comparisons."}); break;
    case NodeKind::Package:
        a.push_back({m_k.description, descriptionOf(i)});
        unit();
        break;
    case NodeKind::TypesPackage:
        a.push_back({m_k.isPredefinedTypes, "1"});
        unit();
        break;
    case NodeKind::Type: a.push_back({m_k.declaration, kTypeNames[n.stem % kTypeNames.size()]}); break;
    case NodeKind::Component:
        a.push_back({m_k.description, descriptionOf(i)});
        unit();
        break;
    case NodeKind::Config:
        a.push_back({m_k.environment, "Linux"});
        a.push_back({m_k.buildSet, "Debug"});
        break;
    case NodeKind::Class:
        a.push_back({m_k.description, descriptionOf(i)});
        // About one class in ten is active.
        a.push_back({m_k.isActive, detail % 10 == 0 ? "1" : "0"});
        unit();
        break;
    case NodeKind::Attribute:
        a.push_back({m_k.description, descriptionOf(i)});
        a.push_back({m_k.visibility, kVisibility[detail % 3]});
        a.push_back({m_k.isStatic, (detail >> 8) % 8 == 0 ? "1" : "0"});
        // About two attributes in five get a default, from 0 to 999; the others have no such
        // attribute at all.
        if ((detail >> 16) % 5 < 2) a.push_back({m_k.defaultValue, std::to_string((detail >> 24) % 1000)});
        break;
    case NodeKind::Operation:
        a.push_back({m_k.description, descriptionOf(i)});
        a.push_back({m_k.visibility, kVisibility[detail % 3]});
        a.push_back({m_k.isVirtual, (detail >> 8) % 4 == 0 ? "1" : "0"});
        // Comes from the plain hash, not from textOf, so a changed operation differs in its
        // description and not in its body.
        a.push_back({m_k.body, namemaker::code(h(i, SCode))});
        break;
    case NodeKind::Argument:
        a.push_back({m_k.description, descriptionOf(i)});
        a.push_back({m_k.direction, kDirection[detail % 3]});
        break;
    case NodeKind::Dependency:
        a.push_back({m_k.description, descriptionOf(i)});
        a.push_back({m_k.kind, "Usage"});
        break;
    case NodeKind::Generalization: a.push_back({m_k.isVirtual, "0"}); break;
    case NodeKind::AssociationEnd:
        a.push_back({m_k.description, descriptionOf(i)});
        a.push_back({m_k.multiplicity, kMultiplicity[detail % 4]});
        a.push_back({m_k.aggregationKind, std::to_string((detail >> 8) % 3)});
        break;
    case NodeKind::State:
        if (!n.isRoot) a.push_back({m_k.description, descriptionOf(i)});
        a.push_back({m_k.stateType, n.isRoot ? "OR" : "Leaf"});
        break;
    case NodeKind::Transition:
        // The stem is cut to 64 values, so that many transitions can share an event.
        a.push_back({m_k.trigger, namemaker::name(Style::Event, detail, n.stem % 64, 0)});
        a.push_back({m_k.guard, textOf(i, SCode, 10, 40)});
        // The added 100 keeps this hash apart from the guard's, which uses SCode itself, and from
        // the other salts.
        a.push_back({m_k.action, namemaker::code(h(i, SCode + 100))});
        break;
    case NodeKind::StateChartItem:
    // Chart coordinates are in 1/100 mm, y downwards: boxes of 30 by 20 mm on a 40 by 30 mm grid.
    case NodeKind::ClassChartItem: a.push_back({m_k.size, "30000,22500"}); break;
    case NodeKind::StateItem:
    case NodeKind::ClassItem: {
        const int shift = fate(i) == Fate::Changed ? 500 : 0;   // a changed item is a moved one
        // Five boxes to a row: stem 7 is column 2 of row 1, "9000,4000,12000,6000". A changed item
        // moves right by 500, to "9500,4000,12500,6000", which is less than the gap of 1000
        // between boxes.
        const int left = 1000 + 4000 * (n.stem % 5) + shift, top = 1000 + 3000 * (n.stem / 5);
        a.push_back({m_k.position, std::to_string(left) + "," + std::to_string(top) + "," +
                                       std::to_string(left + 3000) + "," + std::to_string(top + 2000)});
        break;
    }
    case NodeKind::TransitionItem:
        // Each stem shifts the line by 500, so lines do not coincide: stem 2 gives
        // "3500,2000;6500,5000".
        a.push_back({m_k.points, std::to_string(2500 + 500 * n.stem) + ",2000;" + std::to_string(5500 + 500 * n.stem) +
                                     ",5000"});
        break;
    default: break;
    }
    e.setAttributes(std::move(a));
    const QlId id = idOf(i);
    // The mask spares the lowest 16 bits, which hold the version, and the low half is kept, so the
    // new id is still well formed. It is hashed as well and comes out the same on each run.
    e.qlxSetId(redrawn ? QlId(id.hi() ^ (h(i, SRename) & 0xFFFF0FFF0000ull), id.lo()) : id);
}

IHandle Assembler::handleTo(std::uint32_t target) const
{
    // Needs m_alive and m_obj in their final state, so it may be called only once all elements are
    // created.
    if (m_alive[target]) return IHandle(m_obj[target]);
    // Gone on this side: the reference stays and resolves to nothing.
    return IHandle(idOf(target), metaClassOf(node(target).kind), nameOf(target, false), m_project);
}

const IHandle& Assembler::sharedHandleTo(std::uint32_t target)
{
    auto it = m_handles.find(target);
    // The returned reference stays good while more handles are added, because an unordered_map
    // does not move its elements.
    if (it == m_handles.end()) it = m_handles.emplace(target, handleTo(target)).first;
    return it->second;
}

void Assembler::addReferences(std::uint32_t i)
{
    const PlanNode& n = node(i);
    IDObject& e = *m_obj[i];
    auto ref = [&](AttrKey key, std::uint32_t target) {
        // A node without this target gets no reference attribute, not an empty list.
        if (target == kNoNode) return;
        std::vector<IHandle> list;
        NodeKind kind = node(target).kind;
        if (kind == NodeKind::Type || kind == NodeKind::Class)
            list.push_back(sharedHandleTo(target));
        else
            list.push_back(handleTo(target));
        e.setRefs(key, std::move(list));
    };
    switch (n.kind) {
    case NodeKind::Attribute:
    case NodeKind::Argument: ref(m_k.typeOf, n.ref1); break;
    case NodeKind::Operation: ref(m_k.returnType, n.ref1); break;
    case NodeKind::Dependency:
    case NodeKind::Generalization: ref(m_k.dependsOn, n.ref1); break;
    case NodeKind::AssociationEnd: ref(m_k.otherClass, n.ref1); break;
    case NodeKind::State: ref(m_k.parent, n.ref1); break;
    case NodeKind::Transition:
    case NodeKind::DefaultTransition:
        ref(m_k.itsSource, n.ref1);
        ref(m_k.itsTarget, n.ref2);
        break;
    case NodeKind::StateChartItem:
    case NodeKind::StateItem:
    case NodeKind::TransitionItem:
    case NodeKind::ClassChartItem:
    case NodeKind::ClassItem: ref(m_k.modelObject, n.ref1); break;
    default: break;
    }
}

// Each state lists its outgoing, then its incoming transitions in node order, and the state that
// holds the target of a default transition names it: what a modeller keeps in a statechart.
void Assembler::addStateEdges()
{
    std::unordered_map<std::uint32_t, std::vector<IHandle>> out, in;
    std::vector<std::uint32_t> defaults;
    for (std::uint32_t i = 0; i < m_total; ++i) {
        const PlanNode& n = node(i);
        if (!m_alive[i] || (n.kind != NodeKind::Transition && n.kind != NodeKind::DefaultTransition)) continue;
        // A default transition is left out here: it appears among the incoming transitions of its
        // target but in no state's outgoing ones.
        if (n.kind == NodeKind::Transition && n.ref1 != kNoNode && m_alive[n.ref1]) out[n.ref1].push_back(IHandle(m_obj[i]));
        if (n.ref2 != kNoNode && m_alive[n.ref2]) in[n.ref2].push_back(IHandle(m_obj[i]));
        if (n.kind == NodeKind::DefaultTransition && n.ref2 != kNoNode && m_alive[n.ref2]) defaults.push_back(i);
    }
    for (std::uint32_t i = 0; i < m_total; ++i) {
        // Only live states were entered in the two maps, so the object exists whenever a list is
        // found.
        if (auto it = out.find(i); it != out.end()) m_obj[i]->setRefs(m_k.outEdges, std::move(it->second));
        if (auto it = in.find(i); it != in.end()) m_obj[i]->setRefs(m_k.inEdges, std::move(it->second));
    }
    for (std::uint32_t t : defaults) {
        // A state's ref1 is the state that contains it. If several default transitions lead into
        // one holder, the first in node order is kept.
        const std::uint32_t holder = node(node(t).ref2).ref1;
        if (holder != kNoNode && m_alive[holder] && !m_obj[holder]->findRefs(m_k.defaultTransition))
            m_obj[holder]->setRefs(m_k.defaultTransition, {IHandle(m_obj[t])});
    }
}

std::unique_ptr<IProject> Assembler::run()
{
    // Which nodes this side has: a deleted node takes its subtree along; a moved one lives on under its new owner.
    m_alive.assign(m_total, false);
    // Node 0 is the project itself and has no parent to ask.
    m_alive[0] = true;
    for (std::uint32_t i = 1; i < m_total; ++i) {
        Fate f = fate(i);
        // One pass is enough only because a parent has a lower index than its children. A moved
        // node skips the question about its old parent, so the edits must give it an owner that
        // lives on this side.
        m_alive[i] = f != Fate::Deleted && (f == Fate::Moved || m_alive[node(i).parent]);
    }

    // Children of each owner in node order (counting sort), so siblings keep a stable order.
    std::vector<std::uint32_t> start(m_total + 1, 0);
    // Counts go one slot beyond the owner, so that after the running sum the children of p lie
    // from start[p] to start[p + 1]. If nodes 1, 2 and 3 have owners 0, 0 and 1, start becomes 0,
    // 2, 3, 3, 3.
    for (std::uint32_t i = 1; i < m_total; ++i)
        if (m_alive[i]) ++start[ownerOf(i) + 1];
    for (std::uint32_t i = 0; i < m_total; ++i) start[i + 1] += start[i];
    std::vector<std::uint32_t> children(start[m_total]);
    {
        // A copy serves as write positions, because start is needed unchanged when the tree is
        // joined.
        std::vector<std::uint32_t> at(start.begin(), start.end() - 1);
        for (std::uint32_t i = 1; i < m_total; ++i)
            if (m_alive[i]) children[at[ownerOf(i)]++] = i;
    }

    std::vector<std::unique_ptr<IDObject>> owned(m_total);
    m_obj.assign(m_total, nullptr);
    for (std::uint32_t i = 0; i < m_total; ++i) {
        if (!m_alive[i]) continue;
        owned[i] = create(i);
        if (!owned[i]) {   // a graphic kind that is not registered
            // Clearing the flag makes later references to this node go by id and name instead of
            // through a null object.
            m_alive[i] = false;
            continue;
        }
        m_obj[i] = owned[i].get();
        fill(i, *owned[i]);
    }

    // Node 0 must be the project, as the cast is unchecked. Its slot in owned is empty from here
    // on, while m_obj[0] still points to it.
    std::unique_ptr<IProject> project(static_cast<IProject*>(owned[0].release()));
    // Must be set before the first handle is made, since handles to absent elements carry the
    // project.
    m_project = project.get();
    project->idManager().reserve(m_total);
    // Subtrees are joined while detached; joining them to the project last registers each id once.
    for (std::uint32_t p = m_total; p-- > 0;) {
        if (!m_obj[p]) continue;
        IDObject* owner = m_obj[p];
        // An upper bound, as children that could not be created are counted too.
        owner->reserveAggregates(start[p + 1] - start[p]);
        for (std::uint32_t c = start[p]; c < start[p + 1]; ++c)
            if (owned[children[c]]) owner->addAggregate(std::move(owned[children[c]]));
    }
    // A second pass over all nodes, because a reference may point to a node with a higher index.
    for (std::uint32_t i = 0; i < m_total; ++i)
        if (m_alive[i]) addReferences(i);
    addStateEdges();

    // If this side lacks the package, the handle still names it but resolves to nothing.
    project->setRefs(attrKey("defaultSubsystem"), {handleTo(m_plan.topPackage)});
    project->setRefs(attrKey("component"), {handleTo(m_plan.component)});
    if (m_alive[m_plan.component]) m_obj[m_plan.component]->setRefs(attrKey("configActive"), {handleTo(m_plan.config)});
    project->setSiteProperty(IPN::ZeltaVine, IPN::General, "ElementMatchRule",
                             std::make_unique<IProperty>(IProperty::String, "Default"));
    return project;
}

} // namespace

// The assembler lasts for this one call. For sides to be comparable, they must be built from the
// same plan and the same seed.
std::unique_ptr<IProject> assembleProject(const BasePlan& plan, const SideEdits& edits,
                                          const ModelGenOptions& options, ModelSide side)
{
    return Assembler(plan, edits, options, side).run();
}
