/*
 * Builds the browser row for a tree node by trying cases in a fixed order, where the first match
 * wins. Folder stubs, top-level classes and nodes that must stay invisible are settled first; the
 * rest split into pair nodes and all others. In both branches most installed makers are asked
 * before the general row classes, so a diagram or statechart node falls back to a plain row while
 * its maker is absent. Makers sit in one process-wide table, so they must be installed before the
 * rows that depend on them are created.
 */
#include "gemdi/browser/rows/IBrNodeFactory.h"

#include <map>

#include "gemdi/browser/rows/IBrDouble.h"
#include "gemdi/browser/rows/IBrFolder.h"
#include "gemdi/browser/rows/IBrFolderZVStub.h"
#include "gemdi/browser/rows/IBrInvisibleNode.h"
#include "gemdi/browser/rows/IBrLinkNode.h"
#include "gemdi/browser/rows/IBrSingle.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
std::map<int, IBrNodeFactory::Maker>& makers()
{
    // Built on first use, so an installer that runs during static initialisation of another source
    // file still finds a constructed table.
    static std::map<int, IBrNodeFactory::Maker> table;
    return table;
}

// The row of an installed rule, or null when the rule is not installed or does not hold.
std::unique_ptr<IBrNode> byMaker(IBrNodeFactory::Rule rule, CDBrowserViewModel* view, IZVTreeNode* node,
                                 bool& held)
{
    auto it = makers().find(int(rule));
    // held is reported apart from the row: when a rule holds but its maker returns null,
    // createNode returns that null instead of trying the next rule. A maker with holds set needs
    // make set too.
    held = it != makers().end() && it->second.holds && it->second.holds(node);
    return held ? it->second.make(view, node) : nullptr;
}

bool isHidden(const IDObject* element) { return element && element->hasFlag(UnitFlags::HiddenMark); }

IDObject* elementOf(IZVTreeNode* node)
{
    IZVCmpObject element;
    node->getElement(element);
    return element.getObject();
}
} // namespace

void IBrNodeFactory::installMaker(Rule rule, Maker maker) { makers()[int(rule)] = maker; }
bool IBrNodeFactory::hasMaker(Rule rule) { return makers().contains(int(rule)); }
void IBrNodeFactory::removeMakers() { makers().clear(); }

bool IBrNodeFactory::isLinkToSibling(IZVTreeNode* node)
{
    auto* link = dynamic_cast<IZVLinkNode*>(node);
    if (!link) return false;
    IZVTreeNode* target = link->getTargetNode();
    // With a link and its target T both under parent P, T already has its own row there, so the
    // link's row would repeat it. An irrelevant target is skipped by the children iterator, so its
    // link keeps a row.
    return target && link->getParent() && target->getParent() == link->getParent() && !target->isLinkNode() &&
           target->isRelevant();
}

std::unique_ptr<IBrNode> IBrNodeFactory::createNode(CDBrowserViewModel* view, IZVTreeNode* node)
{
    using R = Rule;
    if (!node) return nullptr;
    // Tested before everything else because a stub stands for a folder, whose rows are built here
    // at once by recursion.
    if (auto* stub = dynamic_cast<IBrFolderZVStub*>(node)) {
        // shared_from_this needs the stub to be held by a shared_ptr already; otherwise it throws.
        auto folder = std::make_unique<IBrFolder>(view, stub->shared_from_this());
        std::vector<IZVTreeNode*> nodes = stub->getRowNodes();
        if (IBrFolder* owner = stub->getOwnerRow())
            for (const auto& child : owner->getChildren()) nodes.push_back(child->getTreeNode());
        // A node listed both by the stub and under the owner row gets two rows, as nothing here
        // removes duplicates. Nodes without a row are skipped.
        for (IZVTreeNode* child : nodes)
            if (auto row = createNode(view, child)) folder->addChild(std::move(row));
        return folder;
    }
    if (node->isTopLevelClass()) return std::make_unique<IBrTopLevelClass>(view, node);
    if (isLinkToSibling(node) || qlIsA<IConditionTreeNode>(elementOf(node)))
        return std::make_unique<IBrInvisibleNode>(view);
    bool held = false;
    if (node->isPairNode()) {
        auto* pair = dynamic_cast<IZVTNDouble*>(node);
        // Both sides must be hidden: a pair hidden on the left only goes on to the rules below.
        if (pair && isHidden(pair->getLeftElement()) && isHidden(pair->getRightElement()))
            return std::make_unique<IBrInvisibleNode>(view);
        for (R rule : {R::DiagramDouble, R::StateChartDouble, R::StateChartDiagramDouble, R::DiagramAggregateDouble})
            if (auto row = byMaker(rule, view, node, held); held) return row;
        if (pair) return std::make_unique<IBrDouble>(view, pair);
        // Reached only by pair nodes that are not IZVTNDouble, so this maker is never asked about
        // an ordinary pair.
        if (auto row = byMaker(R::CGIObjectDouble, view, node, held); held) return row;
        if (auto* link = dynamic_cast<IZVLinkNode*>(node)) return std::make_unique<IBrLinkNode>(view, link);
        return nullptr;
    }
    auto* single = dynamic_cast<IZVTNSingle*>(node);
    if (single && isHidden(single->getObject())) return std::make_unique<IBrInvisibleNode>(view);
    // The order matters when several rules hold for one node. Here the statechart rule precedes
    // the diagram rule, the reverse of the pair branch.
    for (R rule : {R::StateChartSingle, R::DiagramSingle, R::StateChartDiagramSingle, R::DiagramAggregateSingle})
        if (auto row = byMaker(rule, view, node, held); held) return row;
    if (single) return std::make_unique<IBrSingle>(view, single);
    if (auto row = byMaker(R::CGIObjectSingle, view, node, held); held) return row;
    if (auto* link = dynamic_cast<IZVLinkNode*>(node)) return std::make_unique<IBrLinkNode>(view, link);
    return nullptr;
}

std::unique_ptr<IBrFolder> IBrNodeFactory::createFolder(CDBrowserViewModel* view, IZVTreeNode* diagramNode,
                                                        std::uint32_t kind)
{
    return std::make_unique<IBrFolder>(view, diagramNode, kind);
}
