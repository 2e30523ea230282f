/*
 * Gives browser rows their common behaviour: making child rows from tree nodes, filling grid
 * cells, taking decisions and building menus. Rows come to life in stages: expand creates the
 * child rows in memory, populate puts them into the grid, and binding an item registers the row
 * with the view. Derived rows supply the tree node, and much of the code here tolerates a null
 * one. Later updates either walk the subtree or compare a fill generation, so that a row is
 * refilled when it is out of date.
 */
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/manager/ZVProgressScope.h"

#include <atomic>
#include <typeinfo>

#include "gemdi/browser/grid/CSuperGridItemInfo.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserMenuHost.h"
#include "gemdi/browser/rows/IBrDouble.h"
#include "gemdi/browser/rows/IBrLinkNode.h"
#include "gemdi/browser/rows/IBrSingle.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/browser/rows/IDBrowserChildrenIterator.h"
#include "gemdi/browser/rows/IDBrowserVisibleSelector.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVBrowserRowDisplay.h"
#include "gemdi/browser/rows/ZVBrowserStereotypes.h"
#include "gemdi/browser/rows/ZVProductIcons.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/nodes/IZVDiagramGraphics.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CMenu.h"
#include "platform/repository/INObject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace {
std::size_t g_liveRows = 0;
void (*g_automationRowGone)(CZVNodeBase*) = nullptr;

std::string text(unsigned id) { return std::string(ZVStringTable::get(id)); }

// A graphic item's name on a new line of a side's text, after the side's heading.
void appendGraphicName(std::string& sideText, const std::string& name, unsigned heading)
{
    // The heading is written once, before the first name. Names "A" and "B" give the heading, then
    // "A" and "B" on lines of their own.
    if (sideText.empty()) sideText = text(heading);
    sideText += '\n';
    sideText += name;
}
} // namespace

std::size_t IBrNode::liveRows() { return g_liveRows; }

void IBrNode::SetAutomationRowGone(void (*rowGone)(CZVNodeBase*)) { g_automationRowGone = rowGone; }

IBrNode::IBrNode(CDBrowserViewModel* view) : m_view(view) { ++g_liveRows; }

IBrNode::~IBrNode()
{
    // The row's automation object leaves the registry with it.
    if (m_automationNode && g_automationRowGone) g_automationRowGone(m_automationNode);
    --g_liveRows;
}

void IBrNode::expand()
{
    if (m_expanded) return;
    // Set before the work starts, so a further call creates no second set of rows, even when the
    // node is null.
    m_expanded = true;
    IZVTreeNode* node = getTreeNode();
    if (!node) return;
    IDBrowserVisibleSelector* filter = m_view ? m_view->GetSelector() : nullptr;
    // A diagram collects the names of its differing graphic items once, for its "Graphical
    // differences" row.
    auto* graphics = dynamic_cast<IZVDiagramGraphics*>(node);
    std::string* leftText = nullptr;
    std::string* rightText = nullptr;
    SZVModification* collected = nullptr;
    // When the diagram already has its differences, collected stays null and the loop below adds
    // no name a second time.
    if (graphics && !graphics->hasGraphicalDifferences())
        graphics->beginGraphicalDifferences(leftText, rightText, collected);
    IDBrowserChildrenIterator it(node);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        // A row the filter would drop at once is not made (the top-level class and graphic items
        // attach elsewhere and decide for themselves).
        const bool shown = filter && !child->isGraphicItemNode() && filter->isVisible(child);
        if (filter && !shown && !child->isGraphicItemNode() && !child->isTopLevelClass()) continue;
        std::unique_ptr<IBrNode> row = IBrNodeFactory::createNode(m_view, child);
        if (!row) continue;
        // The raw pointer is kept because row is emptied by the move, while the object is still
        // needed for the call.
        IBrNode* raw = row.get();
        if (collected && raw->isGraphicItemRow() && !child->isEqual(false)) {
            std::string name;
            // A pair item is listed under both headings. An item of side 0 goes to the left text
            // alone, and one of another side to the right text alone.
            if (child->isPairNode() || child->getSide() == 0) {
                raw->getGraphicName(name, true);
                appendGraphicName(*leftText, name, 28003);
            }
            if (child->isPairNode() || child->getSide() != 0) {
                raw->getGraphicName(name, false);
                appendGraphicName(*rightText, name, 28004);
            }
            collected->combine(child->getStatus(false));
        }
        // The plain rows keep themselves exactly when the filter shows their node, asked above.
        const std::type_info& kind = typeid(*raw);
        // The exact type is compared, not a cast, because a derived row may have its own attachTo
        // that must run. For these three types the shortcut avoids asking the filter twice.
        if (shown && (kind == typeid(IBrDouble) || kind == typeid(IBrSingle) || kind == typeid(IBrLinkNode)))
            addChild(std::move(row));
        else
            raw->attachTo(this, std::move(row));
    }
    // The combined kind describes the diagram, which is changed rather than added or deleted. If
    // its differing items are all Added, the result is therefore Modified.
    if (collected && (collected->is(enumZVDiffKind::Added) || collected->is(enumZVDiffKind::Deleted)))
        collected->kind = enumZVDiffKind::Modified;
    if (graphics)
        graphics->updateGraphicalDifferencesRow(ZVBrowserContext::ignoreGraphDiffs(), ZVBrowserContext::isMergeStarted());
}

void IBrNode::addChild(std::unique_ptr<IBrNode> child)
{
    if (child) m_children.push_back(std::move(child));
}

void IBrNode::attachTo(IBrNode* parent, std::unique_ptr<IBrNode> self)
{
    IDBrowserVisibleSelector* filter = m_view ? m_view->GetSelector() : nullptr;
    // When the filter refuses the node, self is not passed on and the row is destroyed on return.
    if (parent && filter && filter->isVisible(getTreeNode())) parent->addChild(std::move(self));
}

bool IBrNode::isEqual()
{
    IZVTreeNode* node = getTreeNode();
    // A row without a node counts as equal, so it is not treated as a difference.
    return !node || node->isEqual(ZVBrowserContext::ignoreGraphDiffs());
}

std::string IBrNode::getName()
{
    IZVTreeNode* node = getTreeNode();
    return node ? node->getLabel() : std::string();
}

std::vector<std::string> IBrNode::getAttributeNames()
{
    IZVTreeNode* node = getTreeNode();
    const CZVAttrRows* rows = node ? node->getAttributeRows() : nullptr;
    return rows ? rows->names() : std::vector<std::string>();
}

std::vector<std::string> IBrNode::sideValues(bool left)
{
    IZVTreeNode* node = getTreeNode();
    const CZVAttrRows* rows = node ? node->getAttributeRows() : nullptr;
    std::vector<std::string> values;
    if (!rows) return values;
    // A one-sided node keeps its element's values itself; the other side has none.
    if (auto* single = dynamic_cast<IZVTNSingle*>(node)) {
        const std::vector<std::string>& own = single->getValues();
        // The result keeps one entry per attribute row, so that names and both value lists line up
        // by index. For a node of side 0, the left list gets own[i] and the right list empty
        // strings; an index beyond own also gives an empty string.
        for (std::size_t i = 0; i < rows->size(); ++i)
            values.push_back((single->getSide() == 0) == left && i < own.size() ? own[i] : std::string());
        return values;
    }
    for (std::size_t i = 0; i < rows->size(); ++i) values.emplace_back(left ? rows->left(i) : rows->right(i));
    return values;
}

std::vector<std::string> IBrNode::getLeftValues() { return sideValues(true); }

std::vector<std::string> IBrNode::getRightValues() { return sideValues(false); }

std::vector<std::string> IBrNode::getShownValues()
{
    IZVTreeNode* node = getTreeNode();
    if (!node) return {};
    node->getModifications().ensureComputed();
    std::vector<std::string> values;
    // The names come from the virtual getAttributeNames, so a derived row that changes them
    // changes these values too, in the same order.
    for (const std::string& name : getAttributeNames()) {
        std::string value;
        node->getAttributeDisplayValue(value, name);
        values.push_back(std::move(value));
    }
    return values;
}

bool IBrNode::takeFrom(enumZVMergeSide decision)
{
    IZVTreeNode* node = getTreeNode();
    if (!node) return false;
    // The node is asked before the user, so no question appears for a decision it would refuse. A
    // refusal at either step leaves the node unchanged.
    if (!node->canTakeDecision(decision, true)) return false;
    if (!confirmNestedDecision(decision)) return false;
    node->setDecision(decision, false);
    return true;
}

bool IBrNode::isDecidable()
{
    // Text signs depend on this: without a started merge or with marks switched off, no "+" or "-"
    // is shown.
    if (!ZVBrowserContext::isMergeStarted()) return false;
    if (!ZVBrowserContext::showsMarks()) return false;
    IZVTreeNode* node = getTreeNode();
    return node && node->isResolvable();
}

void IBrNode::fillRow(CSuperGridItemInfo* info)
{
    if (!info) return;
    info->SetItemText(getText());
    info->SetOverlay(unsigned(getStateIcon()));
    if (!ZVBrowserContext::isBaseAware()) return;
    IZVTreeNode* node = getTreeNode();
    if (!node) return;
    const bool ignore = ZVBrowserContext::ignoreGraphDiffs();
    // A cell without an image costs nothing: most rows of a big comparison have none.
    const auto setImage = [info](int column, int image) {
        // Image -1 on a cell that has none is skipped, but -1 on a cell holding image 4 must still
        // be written, or the old image would stay.
        if (image >= 0 || info->GetCellImage(column) >= 0) info->SetCellImage(column, image);
    };
    setImage(0, ZVBrowserRowDisplay::differenceIcon(node, ignore));
    setImage(1, ZVBrowserRowDisplay::decisionIcon(node, ignore));
}

void IBrNode::refresh()
{
    // The differences row is brought up to date before any cell is filled, as the texts and marks
    // are read from the tree nodes.
    updateGraphicalDifferences();
    if (m_item) fillRow(m_item->GetInfo());
    // Children are visited even when this row has no grid item, so rows not yet inserted still
    // update their diagrams.
    for (const auto& child : m_children) child->refresh();
}

std::string IBrNode::oneSidedText(IZVTreeNode* node)
{
    std::string text = node->getName();
    if (isDecidable()) text = IBrNodeTexts::withInclusionPrefix(node->isIncluded(), text);
    else if (ZVBrowserContext::isMergeStarted()) node->getAttributeDisplayValue(text, "name");
    if (text.empty()) text = unnamedText(node);
    decorateText(text);
    return text;
}

void IBrNode::refreshIfStale()
{
    // A row filled at generation 3 is refilled once when the view reaches 4, then left alone until
    // the number changes again. Child rows are not touched.
    if (!m_view || !m_item || m_filledGeneration == m_view->FillGeneration()) return;
    m_filledGeneration = m_view->FillGeneration();
    updateGraphicalDifferences();
    fillRow(m_item->GetInfo());
}

void IBrNode::decorateText(std::string& text)
{
    IZVTreeNode* node = getTreeNode();
    if (!node) return;
    // Callers add the inclusion sign first, so the stereotype prefix stands before it: "+A"
    // becomes the prefix, then "+A", then the metaclass in brackets.
    if (ZVBrowserContext::showStereotypes()) text = ZVBrowserStereotypes::prefixOf(shownElement(node)) + text;
    if (ZVBrowserContext::showMetaInfo()) text += " [" + node->getMetaClassName() + "]";
}

void IBrNode::bindItem(CSuperGridTreeItem* item)
{
    m_item = item;
    // Binding marks the row as filled for the current generation, so refreshIfStale does nothing
    // until the next one. The caller has to fill the cells itself.
    if (m_view) m_filledGeneration = m_view->FillGeneration();
    if (m_view && getTreeNode()) m_view->RegisterRow(getTreeNode(), this, false);
}

std::string IBrNode::unnamedText(IZVTreeNode* node)
{
    // A transition without trigger, guard and name (a default transition mostly) is named by its
    // kind, as the diagrams name such items; other rows keep their empty name.
    IZVCmpObject element;
    if (node) node->getElement(element);
    // The narrower kind is tested first; a default transition that also passes the ITransition
    // test would otherwise be named "(transition)".
    if (qlIsA<IDefaultDrvdTrans>(element.getObject())) return "(default transition)";
    if (qlIsA<ITransition>(element.getObject())) return "(transition)";
    return {};
}

IDObject* IBrNode::shownElement(IZVTreeNode* node)
{
    if (!node) return nullptr;
    // A link is shown by its target's element, not by its owner's. If the target is missing or is
    // neither one-sided nor a pair, the link's own target object is used.
    if (auto* link = dynamic_cast<IZVLinkNode*>(node)) {
        IZVTreeNode* target = link->getTargetNode();
        if (auto* single = dynamic_cast<IZVTNSingle*>(target)) return single->getObject();
        // For a pair the left element stands for both sides.
        if (auto* pair = dynamic_cast<IZVTNDouble*>(target)) return pair->getLeftElement();
        return link->getTargetObject();
    }
    if (auto* single = dynamic_cast<IZVTNSingle*>(node)) return single->getObject();
    if (auto* pair = dynamic_cast<IZVTNDouble*>(node)) return pair->getLeftElement();
    return nullptr;
}

int IBrNode::getObjectIcon()
{
    IZVTreeNode* node = getTreeNode();
    if (!node) return ZVProductIcon::Element;
    if (node->isGraphicItemNode()) return ZVProductIcon::GraphicItem;
    IDObject* element = shownElement(node);
    // Nodes without an element of their own borrow the parent's icon, its left element first and
    // then its right. Links, one-sided nodes and pairs are excluded, so for them a missing element
    // stays null.
    if (!element && !node->isLinkNode() && !dynamic_cast<IZVTNSingle*>(node) && !dynamic_cast<IZVTNDouble*>(node)) {
        if (IZVTreeNode* parent = node->getParent())
            element = parent->getLeftElement() ? parent->getLeftElement() : parent->getRightElement();
    }
    return riGetObjectIcon(element);
}

int IBrNode::sideMark(std::uint32_t side, bool resolved)
{
    if (!ZVBrowserContext::showsMarks()) return 0;
    // Side 0 means left, and another value is treated as right.
    if (side == 0) return resolved ? ZVProductIcon::LeftOnlyResolved : ZVProductIcon::LeftOnly;
    return resolved ? ZVProductIcon::RightOnlyResolved : ZVProductIcon::RightOnly;
}

void IBrNode::showAttributes()
{
    if (m_view) m_view->ShowAttributes(this, false);
}

void IBrNode::buildContextMenu(CMenu& menu)
{
    const bool merge = ZVBrowserContext::isMergeStarted();
    const ZVBrowserNavFlags flags = m_view ? m_view->GetNavFlags() : ZVBrowserNavFlags{};
    menu.AppendItem(ID_ZV_BROWSE_FROM_HERE, text(28074));
    menu.AppendSeparator();
    menu.AppendItem(ID_ZV_REPORT_DIFFERENCES_SELECTED, text(28073));
    if (merge) menu.AppendItem(ID_ZV_REPORT_DECISIONS_SELECTED, text(28018));
    menu.AppendSeparator();
    // Navigation entries stay in the menu and are grayed when there is nowhere to go, so their
    // positions do not shift.
    menu.AppendMenu(flags.nextDiff ? 0u : CMenu::kGrayed, ID_ZV_NEXT_DIFF, text(28082));
    menu.AppendMenu(flags.prevDiff ? 0u : CMenu::kGrayed, ID_ZV_PREV_DIFF, text(28083));
    if (ZVBrowserContext::isBaseAware()) {
        menu.AppendSeparator();
        menu.AppendMenu(flags.nextConflict ? 0u : CMenu::kGrayed, ID_ZV_NEXT_CONFLICT, text(28025));
        menu.AppendMenu(flags.prevConflict ? 0u : CMenu::kGrayed, ID_ZV_PREV_CONFLICT, text(28026));
    }
}

void IBrNode::populate()
{
    if (m_populated) return;
    // The flag is set even when no grid item is bound, and a later call then does nothing. Bind
    // the item before calling populate.
    m_populated = true;
    expand();
    if (m_children.empty() || !m_view || !m_item) return;
    CDBTreeCtrlWrapper& grid = m_view->Grid();
    // One progress meter for all the rows (each row's own scope nests in it).
    ZVProgressScope progress;
    for (const auto& child : m_children) grid.InsertRow(child.get(), m_item);
    // Sorting once after the last insertion spares a sort for each new row.
    grid.SortChildren(m_item);
}

bool IBrNode::acceptsBrowserDecision()
{
    IZVTreeNode* node = getTreeNode();
    if (!node || !node->isResolvable()) return false;
    IZVCmpObject element;
    node->getElement(element);
    // A node that could be resolved is still refused when its owner diagram was merged
    // graphically, as the browser must not decide over that merge.
    return !ZVBrowserContext::isOwnerDiagramMergedGraphically(element.getObject());
}

IBrNode* IBrNode::getParentNode() const
{
    // The parent is read from the grid, not from the row tree. A row without an item, or one at
    // the top level, has no parent here.
    if (!m_item || !m_item->GetParent()) return nullptr;
    return CDBTreeCtrlWrapper::GetRow(m_item->GetParent());
}

void IBrNode::expandRecursively(bool refreshRows, bool (*opens)(IBrNode& row))
{
    // A list of pending rows replaces recursion, so a deep tree does not use up the call stack.
    std::vector<IBrNode*> pending{this};
    while (!pending.empty()) {
        IBrNode* row = pending.back();
        pending.pop_back();
        if (refreshRows) {
            row->updateGraphicalDifferences();
            if (row->m_item) row->fillRow(row->m_item->GetInfo());
        }
        // A refusal by opens keeps a row from creating children, but children it already has are
        // still visited.
        if (!opens || opens(*row)) row->expand();
        // Pushing in reverse keeps the display order: children A, B, C are pushed as C, B, A, and
        // A is popped first.
        for (auto it = row->m_children.rbegin(); it != row->m_children.rend(); ++it) pending.push_back(it->get());
    }
}

void IBrNode::populateRecursively(bool pairNodesOnly)
{
    if (!m_view) return;
    CDBTreeCtrlWrapper& grid = m_view->Grid();
    std::vector<IBrNode*> pending{this};
    while (!pending.empty()) {
        IBrNode* row = pending.back();
        pending.pop_back();
        IZVTreeNode* node = row->getTreeNode();
        // Skipping a row here skips its whole subtree, since its children are never pushed.
        if (pairNodesOnly && (!node || !node->isPairNode())) continue;
        row->populate();
        // Opening comes after populate, when the item already has its child items.
        if (row->m_item && row->m_item->IsCollapsed()) grid.Expand(row->m_item);
        for (auto it = row->m_children.rbegin(); it != row->m_children.rend(); ++it) pending.push_back(it->get());
    }
}

void IBrNode::showContextMenu(int x, int y)
{
    if (!m_view) return;
    if (m_item) m_view->Grid().SelectTreeItem(m_item);
    CMenu rowMenu;
    buildContextMenu(rowMenu);
    // The host receives both the finished menu and the row's own entries. The finished menu is the
    // one tested for being empty.
    const CMenu menu = CDBrowserMenuHost::buildRowMenu(*this, rowMenu);
    if (menu.GetMenuItemCount() > 0) m_view->Host().ShowMenu(this, menu, rowMenu, x, y);
}

bool IBrNode::confirmNestedDecision(enumZVMergeSide decision)
{
    (void)decision;
    IZVTreeNode* node = getTreeNode();
    if (!node || !node->isPairNode()) return true;
    IDBrowserChildrenIterator it(node);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        // Equality is tested with false, so graphical differences count here whatever the
        // browser's ignore setting. Graphic items themselves raise no question.
        if (!child->isPairNode() || child->isEqual(false) || child->isGraphicItemNode()) continue;
        const unsigned answer =
            OneTimeMessageBox(text(57344), ZVStringTable::format(37190, {node->getName()}), text(28058),
                              QlOneTime::Yes | QlOneTime::No, "DontWarnNestedMergeDecisions", QlMB::IconWarning);
        // The first differing pair among the direct children settles the matter, so the user is
        // asked at most once per decision.
        return answer == QlOneTime::Yes;
    }
    return true;
}

void IBrNode::updateGraphicalDifferences()
{
    // The cast gives null for a missing node as well as for one that is no diagram, so both cases
    // do nothing.
    if (auto* graphics = dynamic_cast<IZVDiagramGraphics*>(getTreeNode()))
        graphics->updateGraphicalDifferencesRow(ZVBrowserContext::ignoreGraphDiffs(), ZVBrowserContext::isMergeStarted());
}

void IBrNode::showAttributesWithoutMerge(bool withoutMerge)
{
    // Without the flag the base behaviour (a row class that shows its attributes this way calls back here).
    if (!withoutMerge) {
        // The qualified name bypasses virtual dispatch. A plain call would return to the derived
        // override, which calls back here, and never end.
        IBrNode::showAttributes();
        return;
    }
    if (m_view) m_view->ShowAttributes(this, true);
}

namespace IBrNodeTexts {
std::string withInclusionPrefix(bool included, const std::string& text) { return (included ? "+" : "-") + text; }
} // namespace IBrNodeTexts
