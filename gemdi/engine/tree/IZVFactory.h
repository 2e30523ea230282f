#pragma once
// The comparison manager's node factory and registry: makes the node class that fits a
// matched triple, and finds the node of any compared element (left, right or base).
#include <cstdint>
#include <memory>

#include "gemdi/engine/tree/CZVNodeRegistry.h"

class IDObject;
class IZVCmpObject;
class IZVLinkNode;
class IZVTreeNode;
struct SZVCmpNode;

// Element kinds whose node classes live in a library above the engine; it installs their
// makers once (until then the generic one- and two-sided classes stand in).
enum class ZVNodeKind : std::uint8_t {
    Subsystem, Project, Component, Configuration, Type, Diagram, GraphicItem, SequenceDiagram, StateChart, Count
};
using ZVPairNodeMaker = std::unique_ptr<IZVTreeNode> (*)(IDObject* left, IDObject* right, IZVTreeNode* parent,
                                                         IDObject* base);
using ZVSingleNodeMaker = std::unique_ptr<IZVTreeNode> (*)(IDObject* element, std::uint32_t side,
                                                           IZVTreeNode* parent, IDObject* base);
// Makers of the nodes of elements a diagram owns, which know their governing diagram node.
using ZVDiagramAggregatePairMaker = std::unique_ptr<IZVTreeNode> (*)(IDObject* left, IDObject* right,
                                                                     IZVTreeNode* parent, IDObject* base,
                                                                     IZVTreeNode* diagramNode);
using ZVDiagramAggregateSingleMaker = std::unique_ptr<IZVTreeNode> (*)(IDObject* element, std::uint32_t side,
                                                                       IZVTreeNode* parent, IDObject* base,
                                                                       IZVTreeNode* diagramNode);
// Whether an element under parent gets a collaboration node.
using ZVCollaborationTest = bool (*)(IDObject* element, IZVTreeNode* parent);
// Maker of the nodes of a statechart's elements (states, transitions, swim lanes ...).
using ZVStatechartNodeMaker = std::unique_ptr<IZVTreeNode> (*)(const SZVCmpNode& match, IZVTreeNode* parent,
                                                               IZVTreeNode* statechartNode);

class IZVFactory {
public:
    IZVFactory();
    ~IZVFactory();
    IZVFactory(const IZVFactory&) = delete;
    IZVFactory& operator=(const IZVFactory&) = delete;

    // The node for a match, registered under its members unless it is a link node; null when
    // the match has no side. The caller attaches the node to its parent (or destroys it).
    std::unique_ptr<IZVTreeNode> createNode(const SZVCmpNode& match, IZVTreeNode* parent);
    std::unique_ptr<IZVTreeNode> createDoubleNode(IDObject* left, IDObject* right, const SZVCmpNode& match,
                                                  IZVTreeNode* parent);
    std::unique_ptr<IZVTreeNode> createSingleNode(IDObject* element, std::uint32_t side, const SZVCmpNode& match,
                                                  IZVTreeNode* parent);
    // Elements of a statechart: states, transitions, swim lanes and the rest; registered.
    std::unique_ptr<IZVTreeNode> createStatechartNode(const SZVCmpNode& match, IZVTreeNode* parent,
                                                      IZVTreeNode* statechartNode);
    // Elements under a collaboration; registered.
    std::unique_ptr<IZVTreeNode> createCollaborationNode(const SZVCmpNode& match, IZVTreeNode* parent,
                                                         IZVTreeNode* collaborationNode);
    // Elements a diagram owns; not registered here.
    std::unique_ptr<IZVTreeNode> createDiagramAggregateNode(const SZVCmpNode& match, IZVTreeNode* parent,
                                                            IZVTreeNode* diagramNode);
    std::unique_ptr<IZVTreeNode> createGraphicDoubleNode(IDObject* leftItem, IDObject* rightItem,
                                                         IZVTreeNode* parent, const IZVCmpObject& base);
    std::unique_ptr<IZVTreeNode> createGraphicSingleNode(IDObject* item, std::uint32_t side, IZVTreeNode* parent,
                                                         const IZVCmpObject& base);
    // A link node on the end's registered node (even a null entry), else on the bare end.
    std::unique_ptr<IZVLinkNode> createLinkNode(const IZVCmpObject& end, bool bothSides, bool side,
                                                IZVTreeNode* parent, const SZVCmpNode& baseMatch);

    void registerNode(IDObject* element, IZVTreeNode* node);
    IZVTreeNode* findNode(IDObject* element) const;
    bool isRegistered(IDObject* element) const;
    // Finds the node of the element, building the tree down from the nearest registered owner.
    IZVTreeNode* findOrBuildNode(const IZVCmpObject& reference, std::uint32_t mode);
    // Removes the node's registry entries (link nodes have none) and deletes it.
    void destroyNode(std::unique_ptr<IZVTreeNode> node);
    // Forgets every entry (the tree is about to go).
    void clearRegistry();
    // Grows the registry at once, along its usual sizes, to the size it would reach holding
    // entries, so that building a whole tree of known size does not grow it step by step.
    void reserveRegistry(std::size_t entries);
    // Grows whenever nodes are destroyed or the registry is cleared: a node pointer kept from
    // before must be looked up again.
    static std::uint64_t destroyGeneration();
    // From one thread, around a pass that builds the tree's containment on several threads: while
    // shared, any thread registers, finds and destroys nodes.
    void shareRegistry();
    void endSharingRegistry();

    // Makers of an element kind's node classes (null: the generic class).
    static void installNodeMakers(ZVNodeKind kind, ZVPairNodeMaker pair, ZVSingleNodeMaker single);
    static void installDiagramAggregateMakers(ZVDiagramAggregatePairMaker pair, ZVDiagramAggregateSingleMaker single);
    // The collaboration node classes, made with their collaboration node (null test: none).
    static void installCollaborationMakers(ZVCollaborationTest test, ZVDiagramAggregatePairMaker pair,
                                           ZVDiagramAggregateSingleMaker single);
    static void installStatechartNodeMaker(ZVStatechartNodeMaker make);
    static bool hasNodeMakers(ZVNodeKind kind);

    static std::uint32_t nextHashSize(std::uint32_t current);
    std::uint32_t getHashSize() const { return m_hashSize; }
    std::size_t getRegistrySize() const { return m_registry.size(); }

private:
    void registerMatch(const SZVCmpNode& match, IZVTreeNode* node);

    std::uint32_t m_hashSize;
    CZVNodeRegistry m_registry;
};

// Owners that take a diagram element as their own (annotations, dependencies, tags ...).
bool isDiagramAggregateKind(IDObject* element, IDObject* owner);
// The owner under whose node an element's node is built.
IDObject* getOwnerForNodeLookup(IDObject* element);
