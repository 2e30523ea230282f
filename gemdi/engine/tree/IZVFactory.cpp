/*
 * Creates the tree's nodes from matches and records which node stands for which element. A match
 * becomes a RowInput, and pick runs it through an ordered table whose rows call an installed maker
 * or fall back to IZVTNDouble or IZVTNSingle. The results go into m_registry, which link creation,
 * findOrBuildNode and destroyNode consult. Makers are process-wide globals, so they must be
 * installed before the nodes that need them are created. The registry holds plain pointers;
 * ownership passes to the caller.
 */
#include "gemdi/engine/tree/IZVFactory.h"

#include <vector>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/tree/ZVBuildClaims.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/support/ZVLastAnswers.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlInlineVector.h"

namespace {
// Also the entry step of nextHashSize, which goes from 17 to 191.
constexpr std::uint32_t kInitialHashSize = 17;
// Raised by clearRegistry and by destroyNode for a non-null node, so a changed number tells that
// remembered nodes may be gone.
std::uint64_t g_destroyGeneration = 0;

using NodePtr = std::unique_ptr<IZVTreeNode>;

// What a row of a class table sees of the match.
struct RowInput {
    // Holds references and plain pointers, so it must not outlive the create call that fills it.
    IZVFactory& factory;
    IDObject* element;        // the left element of a pair, the present element of a one-sided node
    IDObject* right;          // pairs only
    std::uint32_t side;       // one-sided nodes only
    const SZVCmpNode& match;
    IZVTreeNode* parent;
    IDObject* parentElement;  // the parent node's element (a link's target node's element)
};

using RowTest = bool (*)(const RowInput&);
using RowMake = NodePtr (*)(const RowInput&);
// A test that looks at the parent, the owner or other context must set byMetaClass to false;
// otherwise its answer for one element would be reused for others of the same metaclass.
struct Row {
    RowTest test;
    RowMake make;
    bool byMetaClass = true;   // the test reads nothing but the element's metaclass
};

template <class T> bool isA(const RowInput& in) { return qlIsA<T>(in.element); }

bool isStatechartPart(const RowInput& in)
{
    return isA<ISCNode>(in) || isA<ITransition>(in) || isA<ISwimlane>(in);
}

// An event a class refers to. An event the class owns is an element of its own: as a link node
// it would not be merged, and references to it would dangle.
bool isEventUnderClass(const RowInput& in)
{
    // An event owned by a package passes under a class parent; one owned by a class does not and
    // falls to the later rows.
    return isA<IEvent>(in) && qlIsA<IClass>(in.parentElement) && !qlIsA<IClass>(in.element->getOwner());
}

struct CollaborationMakers {
    ZVCollaborationTest test = nullptr;
    ZVDiagramAggregatePairMaker pair = nullptr;
    ZVDiagramAggregateSingleMaker single = nullptr;
};
CollaborationMakers g_collaboration;

bool isCollaborationElement(IDObject* element, IZVTreeNode* parent)
{
    // Without an installed test no element counts as a collaboration element, and both table rows
    // stay inactive.
    return g_collaboration.test && g_collaboration.test(element, parent);
}

bool isCollaborationAggregateUnderParent(const RowInput& in) { return isCollaborationElement(in.element, in.parent); }
bool isCollaborationAggregateUnderPairParent(const RowInput& in)
{
    // The pair table also demands a pair node as parent; the one-sided table has no such
    // condition.
    return in.parent && in.parent->isPairNode() && isCollaborationAggregateUnderParent(in);
}
// Diagram aggregates get their own classes with the diagram nodes; until then this row sees no
// such parent.
bool isDiagramAggregateUnderDiagramAggregateParent(const RowInput&) { return false; }
bool always(const RowInput&) { return true; }

NodePtr pairNode(const RowInput& in)
{
    // getObject does not load, so a base known only by an unloaded handle arrives as null.
    return std::make_unique<IZVTNDouble>(in.element, in.right, in.parent, in.match.base.getObject());
}

NodePtr singleNode(const RowInput& in)
{
    return std::make_unique<IZVTNSingle>(in.element, in.side, in.parent, in.match.base.getObject());
}

// The null is still registered by createNode: isRegistered then answers true and findNode null,
// until createStatechartNode overwrites the entry.
NodePtr noNode(const RowInput&) { return nullptr; }

// The parent is the collaboration node.
NodePtr collaborationPair(const RowInput& in)
{
    if (!g_collaboration.pair) return pairNode(in);
    // The parent is passed twice because here it is the collaboration node as well;
    // createCollaborationNode can pass two different nodes.
    return g_collaboration.pair(in.element, in.right, in.parent, in.match.base.getObject(), in.parent);
}

NodePtr collaborationSingle(const RowInput& in)
{
    if (!g_collaboration.single) return singleNode(in);
    return g_collaboration.single(in.element, in.side, in.parent, in.match.base.getObject(), in.parent);
}

struct KindMakers {
    ZVPairNodeMaker pair = nullptr;
    ZVSingleNodeMaker single = nullptr;
};
// Indexed by ZVNodeKind. The rows read it when a node is made, so the tables can be constant while
// the makers are installed at run time.
KindMakers g_kindMakers[std::size_t(ZVNodeKind::Count)];
ZVDiagramAggregatePairMaker g_diagramAggregatePair = nullptr;
ZVDiagramAggregateSingleMaker g_diagramAggregateSingle = nullptr;
// When set, it replaces both statechart tables for every match.
ZVStatechartNodeMaker g_statechartMaker = nullptr;

// The kind is a template argument so that each kind gets a plain function that fits RowMake.
template <ZVNodeKind K> NodePtr kindPair(const RowInput& in)
{
    if (ZVPairNodeMaker make = g_kindMakers[std::size_t(K)].pair)
        return make(in.element, in.right, in.parent, in.match.base.getObject());
    return pairNode(in);
}

template <ZVNodeKind K> NodePtr kindSingle(const RowInput& in)
{
    // Pair and single makers are looked up separately: a kind with only a pair maker still gets
    // IZVTNSingle for its one-sided nodes.
    if (ZVSingleNodeMaker make = g_kindMakers[std::size_t(K)].single)
        return make(in.element, in.side, in.parent, in.match.base.getObject());
    return singleNode(in);
}

NodePtr eventLinkPair(const RowInput& in)
{
    // The flags say that both sides are present; the link refers to the left element.
    return in.factory.createLinkNode(IZVCmpObject(in.element), true, true, in.parent, in.match);
}

NodePtr eventLinkSingle(const RowInput& in)
{
    // The link's side flag is true for the right side, which has number 1.
    return in.factory.createLinkNode(IZVCmpObject(in.element), false, in.side == 1, in.parent, in.match);
}

// Two-sided nodes, by the left element; the first row whose test holds decides.
const Row kDoubleRows[] = {
    {isA<IStateChart>, kindPair<ZVNodeKind::StateChart>},      // IZVStateChartDouble (graphical)
    {isA<IClass>, pairNode},                                   // IZVTNDouble
    {isA<ISubsystem>, kindPair<ZVNodeKind::Subsystem>},        // IZVSubsystemDouble
    {isA<IProject>, kindPair<ZVNodeKind::Project>},            // IZVProjectDouble
    {isA<IComponent>, kindPair<ZVNodeKind::Component>},        // IZVComponentDouble
    {isA<ICodeGenConfigInfo>, kindPair<ZVNodeKind::Configuration>}, // IZVConfigurationDouble
    {isA<IMSC>, kindPair<ZVNodeKind::SequenceDiagram>},        // IZVSeqDiagramDouble
    // A statechart's diagram kept beside it (its own is made by createStatechartNode) is a diagram
    // of its own, with its graphic items.
    {isA<IAbsDiagram>, kindPair<ZVNodeKind::Diagram>},         // IZVDiagramDouble
    {isStatechartPart, noNode},                                // made by createStatechartNode
    {isEventUnderClass, eventLinkPair, false},                 // a link node
    {isA<IType>, kindPair<ZVNodeKind::Type>},                  // IZVTypeDouble
    {isCollaborationAggregateUnderPairParent, collaborationPair, false}, // IZVCollaborationAggregateDouble
    {isDiagramAggregateUnderDiagramAggregateParent, pairNode, false}, // IZVDiagramAggregateDouble
    {always, pairNode},                                        // IZVTNDouble
};

// One-sided nodes, by the element.
const Row kSingleRows[] = {
    {isA<IStateChart>, kindSingle<ZVNodeKind::StateChart>},      // IZVStateChartSingle (graphical)
    {isA<IClass>, singleNode},                                   // IZVTNSingle
    {isA<ISubsystem>, kindSingle<ZVNodeKind::Subsystem>},        // IZVSubsystemSingle
    {isA<IComponent>, kindSingle<ZVNodeKind::Component>},        // IZVComponentSingle
    {isA<ICodeGenConfigInfo>, kindSingle<ZVNodeKind::Configuration>}, // IZVConfigurationSingle
    {isA<IAbsDiagram>, kindSingle<ZVNodeKind::Diagram>},         // IZVDiagramSingle
    {isStatechartPart, noNode},                                  // made by createStatechartNode
    {isEventUnderClass, eventLinkSingle, false},                 // a link node
    {isA<IType>, kindSingle<ZVNodeKind::Type>},                  // IZVTypeSingle
    {isCollaborationAggregateUnderParent, collaborationSingle, false},  // IZVCollaborationAggregateSingle
    {isDiagramAggregateUnderDiagramAggregateParent, singleNode, false}, // IZVDiagramAggregateSingle
    {always, singleNode},                                        // IZVTNSingle
};

// Elements of a statechart. Each row names the classes of the enhanced and the legacy merge.
const Row kStatechartDoubleRows[] = {
    {isA<ISCNode>, pairNode},             // IZVStateDouble_New / IZVStateDouble
    {isA<ITransition>, pairNode},         // static reactions: IZVStaticReactionDouble_New / IZVStaticReactionDouble;
                                          // others: IZVTransitionDouble_New / IZVTransitionDouble
    {isA<IStateChartDiagram>, pairNode},  // IZVStateChartDiagramDouble
    {isA<IStateChart>, pairNode},         // IZVStateChartDouble (graphical)
    {isA<ISwimlane>, pairNode},           // IZVSwimLaneDouble
    {always, pairNode},                   // diagram aggregates: IZVDiagramAggregateDouble; else IZVTNDouble
};

// Every row makes a node here, whereas kSingleRows gives null for states, transitions and
// swimlanes.
const Row kStatechartSingleRows[] = {
    {isA<ISCNode>, singleNode},             // IZVStateSingle_New / IZVStateSingle
    {isA<ITransition>, singleNode},         // IZVStaticReactionSingle(_New) / IZVTransitionSingle(_New)
    {isA<IStateChartDiagram>, singleNode},  // IZVStateChartDiagramSingle
    {isA<IStateChart>, singleNode},         // IZVStateChartSingle (graphical)
    {isA<ISwimlane>, singleNode},           // IZVSwimLaneSingle
    {always, singleNode},                   // diagram aggregates: IZVDiagramAggregateSingle; else IZVTNSingle
};

// The first row of a table whose metaclass test holds, kept by metaclass; Tag names the table.
template <class Tag, std::size_t N> std::size_t firstByMetaClass(const Row (&rows)[N], const RowInput& in)
{
    // Row numbers are kept in one byte, and N itself must fit as the answer for no row.
    static_assert(N < 255);
    // The tag keeps the tables apart: the same row number means different rows in different
    // tables.
    return ZVLastAnswers<const MetaClass*, std::uint8_t, 64, Tag>::get(&in.element->metaClass(), [&] {
        // Rows that depend on context are passed over here and left to pick. In kDoubleRows a type
        // gets 10, and an element that passes no type test gets 13, the closing row.
        std::size_t i = 0;
        while (i < N && !(rows[i].byMetaClass && rows[i].test(in))) ++i;
        return std::uint8_t(i);
    });
}

// The node of the first row whose test holds.
template <class Tag, std::size_t N> NodePtr pick(const Row (&rows)[N], const RowInput& in)
{
    if (!in.element) {
        // A null element has no metaclass to look up, so the rows are simply tried in order.
        for (const Row& row : rows)
            if (row.test(in)) return row.make(in);
        return nullptr;
    }
    const std::size_t decided = firstByMetaClass<Tag>(rows, in);
    // Context rows above the decided one still come first. With 10 decided in kDoubleRows only row
    // 9 is tested; with 13 decided, rows 9, 11 and 12 are.
    for (std::size_t i = 0; i < decided; ++i)
        if (!rows[i].byMetaClass && rows[i].test(in)) return rows[i].make(in);
    // All four tables end with a row that holds for everything, so null comes from a row's maker
    // and not from a missing row.
    return decided < N ? rows[decided].make(in) : nullptr;
}

// These types are only names for the kept answers, one for each table, and need no definition.
struct DoubleRows;
struct SingleRows;
struct StatechartDoubleRows;
struct StatechartSingleRows;

IDObject* parentElementOf(IZVTreeNode* parent)
{
    if (!parent) return nullptr;
    if (parent->isLinkNode()) {
        // A link stands for its target, so tests on the parent see the target's element; a link
        // without a target gives null.
        IZVTreeNode* target = static_cast<IZVLinkNode*>(parent)->getTargetNode();
        return target ? target->getNodeElement() : nullptr;
    }
    return parent->getNodeElement();
}


// The present element of a one-sided match and its side.
IDObject* presentSide(const SZVCmpNode& match, std::uint32_t& side)
{
    // Validity does not require a loaded element: an unloaded right handle gives side 1 with a
    // null element. With neither side valid the answer is side 0.
    side = match.right.isValid() ? 1 : 0;
    return side == 1 ? match.right.getObject() : match.left.getObject();
}
} // namespace

// m_hashSize repeats the registry's bucket count and must follow it at each rebuild.
IZVFactory::IZVFactory() : m_hashSize(kInitialHashSize), m_registry(kInitialHashSize) {}

IZVFactory::~IZVFactory() = default;

void IZVFactory::installNodeMakers(ZVNodeKind kind, ZVPairNodeMaker pair, ZVSingleNodeMaker single)
{
    // Count is the size of the maker array, so it and anything above would index past the end.
    if (kind >= ZVNodeKind::Count) return;
    g_kindMakers[std::size_t(kind)] = {pair, single};
}

void IZVFactory::installDiagramAggregateMakers(ZVDiagramAggregatePairMaker pair, ZVDiagramAggregateSingleMaker single)
{
    g_diagramAggregatePair = pair;
    g_diagramAggregateSingle = single;
}

void IZVFactory::installCollaborationMakers(ZVCollaborationTest test, ZVDiagramAggregatePairMaker pair,
                                            ZVDiagramAggregateSingleMaker single)
{
    g_collaboration = {test, pair, single};
}

void IZVFactory::installStatechartNodeMaker(ZVStatechartNodeMaker make) { g_statechartMaker = make; }

bool IZVFactory::hasNodeMakers(ZVNodeKind kind)
{
    // Looks at the pair maker only; a kind given just a single maker counts as having none.
    return kind < ZVNodeKind::Count && g_kindMakers[std::size_t(kind)].pair != nullptr;
}

// Gives the next size in the growth sequence, or 0 when no larger one is offered. Callers take a
// result that is not above the current size as the sign to stop growing.
std::uint32_t IZVFactory::nextHashSize(std::uint32_t current)
{
    if (current < 18) return 191;
    if (current < 192) return 1171;
    if (current < 1172) return 17077;
    if (current < 17078) return 100003;
    // Past the table the registry keeps growing: the next prime at or above twice the size.
    if (current >= 0x7FFFFFFFu) return 0;
    // An odd start with steps of two skips the even numbers. From 100003 the search starts at
    // 200007, which 3 divides, and goes on to 200009.
    std::uint32_t n = current * 2 + 1;
    auto isPrime = [](std::uint32_t v) {
        if (v < 4) return v > 1;
        if (v % 2 == 0 || v % 3 == 0) return false;
        // Divisors above 3 are tried in pairs around multiples of six: 5 and 7, 11 and 13, and so
        // on. The square is taken in 64 bits because it could overflow 32.
        for (std::uint32_t d = 5; std::uint64_t(d) * d <= v; d += 6)
            if (v % d == 0 || v % (d + 2) == 0) return false;
        return true;
    };
    while (!isPrime(n)) n += 2;
    return n;
}

// Finds the final size first and rebuilds once, so a large batch does not move the entries at
// every step. From 17 slots, 14 entries fit because 13 is below 13.6, while 15 entries lead to
// 191.
void IZVFactory::reserveRegistry(std::size_t entries)
{
    std::uint32_t size = m_hashSize;
    // The last of the entries goes in without growth while the others fill at most 4/5.
    while (entries > 0 && double(entries - 1) > 0.8 * double(size)) {
        const std::uint32_t next = nextHashSize(size);
        if (next <= size) break;
        size = next;
    }
    if (size == m_hashSize) return;
    m_hashSize = size;
    // The rebuild asserts that the registry is not shared, so capacity has to be reserved before
    // shareRegistry.
    m_registry.rebuild(size);
}

void IZVFactory::registerNode(IDObject* element, IZVTreeNode* node)
{
    if (!element) return;
    // Checked before the insertion: with 17 slots and 14 entries the next registration moves to
    // 191. While shared, the table must stay put, and the surplus waits in the registry.
    if (!m_registry.sharing() && double(m_registry.size()) > 0.8 * double(m_hashSize)) {
        const std::uint32_t next = nextHashSize(m_hashSize);
        if (next > m_hashSize) {
            m_hashSize = next;
            m_registry.rebuild(next);
        }
    }
    // A later registration of the same element replaces the earlier node, and a null node is
    // recorded too.
    m_registry.set(element, node);
}

// Null means either no entry or an entry without a node; isRegistered tells the two apart.
IZVTreeNode* IZVFactory::findNode(IDObject* element) const { return m_registry.lookup(element); }

bool IZVFactory::isRegistered(IDObject* element) const { return m_registry.contains(element); }

void IZVFactory::shareRegistry() { m_registry.beginSharing(); }

void IZVFactory::endSharingRegistry()
{
    m_registry.endSharing();
    // Entries set aside while shared came in past the usual load.
    if (m_registry.bucketCount() != m_hashSize || double(m_registry.size()) > 0.8 * double(m_hashSize)) {
        // endSharing may have grown the table by itself, so the real bucket count is taken over
        // first.
        m_hashSize = m_registry.bucketCount();
        // The added one makes reserveRegistry compare the present size with the load limit, the
        // same condition as in registerNode.
        reserveRegistry(m_registry.size() + 1);
    }
}

void IZVFactory::clearRegistry()
{
    ++g_destroyGeneration;
    m_registry.clear();
}

std::uint64_t IZVFactory::destroyGeneration() { return g_destroyGeneration; }

void IZVFactory::registerMatch(const SZVCmpNode& match, IZVTreeNode* node)
{
    // Up to three elements lead to one node. Sides without a loaded element are null here and are
    // skipped by registerNode.
    registerNode(match.left.getObject(), node);
    registerNode(match.right.getObject(), node);
    registerNode(match.base.getObject(), node);
}

// Makes the node first and registers it afterwards, so a row that creates a link still finds the
// entry the element had before. The caller owns the result and should drop it through destroyNode,
// which also clears the registry.
std::unique_ptr<IZVTreeNode> IZVFactory::createNode(const SZVCmpNode& match, IZVTreeNode* parent)
{
    if (match.isEmpty()) return nullptr;
    // The registry's slots of big models are far apart in memory: their loads overlap the
    // node's making.
    if (!ZVBuildClaims::active())
        for (const IZVCmpObject* side : {&match.left, &match.right, &match.base})
            if (!side->isHandle()) m_registry.prefetch(side->getObject());
    NodePtr node;
    if (match.hasBothSides()) {
        node = createDoubleNode(match.left.getObject(), match.right.getObject(), match, parent);
    } else {
        std::uint32_t side = 0;
        IDObject* element = presentSide(match, side);
        node = createSingleNode(element, side, match, parent);
    }
    // A link node must not take over the entry of the element it points to. A null node is
    // registered as well, which marks the element as seen.
    if (!node || !node->isLinkNode()) registerMatch(match, node.get());
    return node;
}

std::unique_ptr<IZVTreeNode> IZVFactory::createDoubleNode(IDObject* left, IDObject* right, const SZVCmpNode& match,
                                                          IZVTreeNode* parent)
{
    RowInput in{*this, left, right, 0, match, parent, parentElementOf(parent)};
    return pick<DoubleRows>(kDoubleRows, in);
}

std::unique_ptr<IZVTreeNode> IZVFactory::createSingleNode(IDObject* element, std::uint32_t side,
                                                          const SZVCmpNode& match, IZVTreeNode* parent)
{
    RowInput in{*this, element, nullptr, side, match, parent, parentElementOf(parent)};
    return pick<SingleRows>(kSingleRows, in);
}

// Makes the nodes that the general tables leave null. Registering them replaces the null entries
// from createNode, so findNode then returns the real node.
std::unique_ptr<IZVTreeNode> IZVFactory::createStatechartNode(const SZVCmpNode& match, IZVTreeNode* parent,
                                                              IZVTreeNode* statechartNode)
{
    if (match.isEmpty()) return nullptr;
    NodePtr node;
    if (g_statechartMaker) {
        node = g_statechartMaker(match, parent, statechartNode);
    } else if (match.hasBothSides()) {
        // The side is unused for pairs and stays 0.
        RowInput in{*this, match.left.getObject(), match.right.getObject(), 0, match, parent, parentElementOf(parent)};
        node = pick<StatechartDoubleRows>(kStatechartDoubleRows, in);
    } else {
        std::uint32_t side = 0;
        IDObject* element = presentSide(match, side);
        RowInput in{*this, element, nullptr, side, match, parent, parentElementOf(parent)};
        node = pick<StatechartSingleRows>(kStatechartSingleRows, in);
    }
    registerMatch(match, node.get());
    return node;
}

std::unique_ptr<IZVTreeNode> IZVFactory::createCollaborationNode(const SZVCmpNode& match, IZVTreeNode* parent,
                                                                 IZVTreeNode* collaborationNode)
{
    if (!parent || match.isEmpty()) return nullptr;
    std::uint32_t side = 0;
    // Pairs are judged by their left element; side stays 0 and is not read for them.
    IDObject* element = match.hasBothSides() ? match.left.getObject() : presentSide(match, side);
    NodePtr node;
    // Both makers are required even though one call uses only one of them; otherwise the match is
    // handled as a diagram aggregate.
    if (isCollaborationElement(element, parent) && g_collaboration.pair && g_collaboration.single) {
        IDObject* base = match.base.getObject();
        node = match.hasBothSides()
                   ? g_collaboration.pair(element, match.right.getObject(), parent, base, collaborationNode)
                   : g_collaboration.single(element, side, parent, base, collaborationNode);
    } else {
        node = createDiagramAggregateNode(match, parent, collaborationNode);
    }
    registerMatch(match, node.get());
    return node;
}

// Does not register the node. createCollaborationNode does so for the nodes it gets from here; any
// other caller has to see to it.
std::unique_ptr<IZVTreeNode> IZVFactory::createDiagramAggregateNode(const SZVCmpNode& match, IZVTreeNode* parent,
                                                                    IZVTreeNode* diagramNode)
{
    if (match.isEmpty()) return nullptr;
    std::uint32_t side = 0;
    IDObject* element = match.hasBothSides() ? match.left.getObject() : presentSide(match, side);
    // The null test comes first because the owner is read through the element, which is null for
    // an unloaded handle.
    const bool ownKind = element && isDiagramAggregateKind(element, element->getOwner());
    IDObject* base = match.base.getObject();
    if (match.hasBothSides()) {
        if (ownKind && g_diagramAggregatePair)
            return g_diagramAggregatePair(element, match.right.getObject(), parent, base, diagramNode);
        return std::make_unique<IZVTNDouble>(element, match.right.getObject(), parent, base);
    }
    if (ownKind && g_diagramAggregateSingle) return g_diagramAggregateSingle(element, side, parent, base, diagramNode);
    return std::make_unique<IZVTNSingle>(element, side, parent, base);
}

std::unique_ptr<IZVTreeNode> IZVFactory::createGraphicDoubleNode(IDObject* leftItem, IDObject* rightItem,
                                                                 IZVTreeNode* parent, const IZVCmpObject& base)
{
    // Graphic items bypass the row tables, since their kind is already known.
    ZVPairNodeMaker make = g_kindMakers[std::size_t(ZVNodeKind::GraphicItem)].pair;
    NodePtr node = make ? make(leftItem, rightItem, parent, base.getObject())
                        : std::make_unique<IZVTNDouble>(leftItem, rightItem, parent, base.getObject());
    // Only the two items are registered, not the base.
    registerNode(leftItem, node.get());
    registerNode(rightItem, node.get());
    return node;
}

std::unique_ptr<IZVTreeNode> IZVFactory::createGraphicSingleNode(IDObject* item, std::uint32_t side,
                                                                 IZVTreeNode* parent, const IZVCmpObject& base)
{
    ZVSingleNodeMaker make = g_kindMakers[std::size_t(ZVNodeKind::GraphicItem)].single;
    NodePtr node = make ? make(item, side, parent, base.getObject())
                        : std::make_unique<IZVTNSingle>(item, side, parent, base.getObject());
    registerNode(item, node.get());
    return node;
}

std::unique_ptr<IZVLinkNode> IZVFactory::createLinkNode(const IZVCmpObject& end, bool bothSides, bool side,
                                                        IZVTreeNode* parent, const SZVCmpNode& baseMatch)
{
    IDObject* element = end.getObject();
    IZVTreeNode* target = nullptr;
    // A registered null also takes this branch and gives a link without a target. The end is
    // stored along with it, so the link still carries the reference.
    if (m_registry.find(element, target)) {
        auto link = std::make_unique<IZVLinkNode>(target, bothSides, side, parent, baseMatch.base);
        link->setLookupEnd(end);
        return link;
    }
    // With no entry, or no loaded element, the link is built from the reference alone.
    return std::make_unique<IZVLinkNode>(end, bothSides, side, parent, baseMatch.base);
}

// Finds an element's node, building the tree down to it if needed. Suppose E lies in C, C in P,
// and P is registered: the owners collected are C and P, P's children are built, which can
// register C, and then C's, which can register E.
IZVTreeNode* IZVFactory::findOrBuildNode(const IZVCmpObject& reference, std::uint32_t mode)
{
    if (reference.isEmpty()) return nullptr;
    IDObject* element = reference.getObject();
    if (!element) return nullptr;
    // Owners of the element, innermost first; owner chains rarely outgrow the inline part.
    QlInlineVector<IDObject*, 32> owners;
    for (IDObject* owner = getOwnerForNodeLookup(element); owner; owner = getOwnerForNodeLookup(owner)) {
        owners.push_back(owner);
        // The registered owner is included, because building starts from it.
        if (isRegistered(owner)) break;
    }
    const bool includeNew = mode == ZVManagerMode::RoundTrip || mode == ZVManagerMode::MergeElementsAPI;
    // Down from the nearest registered owner.
    for (std::size_t i = owners.size(); i-- > 0;) {
        IDObject* owner = owners[i];
        IZVTreeNode* node = findNode(owner);
        // An owner can still lack a node, for example when its entry is null; the walk goes on
        // with the next inner one.
        if (!node) continue;
        // Read before building, because afterwards the answer would be true for old and new
        // children alike.
        const bool builtBefore = node->isChildrenBuilt();
        node->buildChildren();
        if (includeNew && !builtBefore) {
            IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
            // Only nodes under an owner built just now are marked, so inclusion choices on
            // children built earlier stay as they were.
            for (IZVTreeNode* child = it.first(); child; child = it.next()) child->setIncluded(true);
        }
    }
    // Still null when building the owners produced no node for the element.
    return findNode(element);
}

// Clears the registry entries of the whole subtree while its nodes are still alive. The parameter
// owns the root, so the nodes are freed only after the loop.
void IZVFactory::destroyNode(std::unique_ptr<IZVTreeNode> node)
{
    if (!node) return;
    ++g_destroyGeneration;
    // The node's children die with it: forget every entry of the subtree, not only its own.
    std::vector<IZVTreeNode*> todo{node.get()};
    // An explicit stack instead of recursion, so a deep tree does not use up the call stack.
    while (!todo.empty()) {
        IZVTreeNode* n = todo.back();
        todo.pop_back();
        for (const auto& child : n->getChildren()) todo.push_back(child.get());
        // createNode does not register link nodes, so they have no entries to remove; their
        // children were queued above all the same.
        if (n->isLinkNode()) continue;
        SZVCmpNode sides;
        n->getSides(sides);
        for (const IZVCmpObject* member : {&sides.base, &sides.left, &sides.right}) {
            IDObject* element = member->getObject();
            // The element may have been registered to another node since; that newer entry must
            // survive.
            if (element && m_registry.lookup(element) == n) m_registry.erase(element);
        }
    }
}

// The first group qualifies under any owner. An anchor counts only when owned by an annotation,
// and a send action only when owned by a state.
bool isDiagramAggregateKind(IDObject* element, IDObject* owner)
{
    if (qlIsA<IMHyperLink>(element) || qlIsA<IDependency>(element) || qlIsA<IComment>(element) ||
        qlIsA<IRequirement>(element) || qlIsA<IConstraint>(element) || qlIsA<ITag>(element) ||
        qlIsA<IEmbededFile>(element))
        return true;
    if (qlIsA<IAnchor>(element)) return qlIsA<IAbsAnnotation>(owner);
    if (qlIsA<ISendAction>(element)) return qlIsA<IState>(owner);
    return false;
}

namespace {
bool isRootState(IDObject* state)
{
    const INObject* named = qlCast<INObject>(state);
    // The root state is recognised by its name alone; an element that is not an INObject is not
    // one.
    return named && named->name() == ZVStr::Root;
}
} // namespace

// Gives the element whose node is expected to hold this one, which is not always the direct owner.
// findOrBuildNode climbs with it, so it has to match the nesting of the tree.
IDObject* getOwnerForNodeLookup(IDObject* element)
{
    if (!element) return nullptr;
    if (qlIsA<ISCNode>(element)) {
        auto* state = static_cast<ISCNode*>(element);
        IDObject* parent = state->getParent();
        // A state directly under the root state, or without a parent, belongs to the statechart:
        // the root state is stepped over. A state nested in another one gives that parent.
        if (!parent || isRootState(parent)) return state->getOwnerByTypeRecursive<IStateChart>();
        return parent;
    }
    if (qlIsA<ITransition>(element)) {
        auto* transition = static_cast<ITransition*>(element);
        // An owner that is not a statechart node counts as none, so such a transition leads to the
        // enclosing statechart, just like one owned by the root state.
        IDObject* owner = qlIsA<ISCNode>(transition->getOwner()) ? transition->getOwner() : nullptr;
        if (!owner || isRootState(owner)) return transition->getOwnerByTypeRecursive<IStateChart>();
        return owner;
    }
    return element->getOwner();
}
