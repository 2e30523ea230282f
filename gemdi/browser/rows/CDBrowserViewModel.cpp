/*
 * Runs a difference tree: builds and filters its rows, follows the selection and carries out the
 * commands. RebuildTree turns m_rootTreeNode into a root row and has the grid bind it; rows are
 * found again by node through m_rows and m_linkRows. A selection change shows the row's attributes
 * and works out m_navFlags, which OnUpdateCommand reports and OnCommand consults before it
 * navigates. Merge decisions go through decide and then to all views. A rebuild deletes the old
 * rows, so no row pointer may be kept across one; ZVBrowserTreeState carries the view's state
 * over.
 */
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/engine/manager/ZVProgressScope.h"

#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/grid/ISuperGridPresenter.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/browser/rows/IBrFolderZVStub.h"
#include "gemdi/browser/rows/IBrInvisibleNode.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/browser/rows/IDBrowserVisibleSelector.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "platform/fx/CMenu.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVBrowserFilterSettings.h"
#include "gemdi/browser/rows/ZVBrowserItemCursor.h"
#include "gemdi/browser/rows/ZVBrowserTreeState.h"
#include "gemdi/engine/compare/CZVAttrRows.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/util/HeapPrefaulter.h"
#include "platform/util/QlNotify.h"

namespace {
// One handler shared by all view models; it is null until set, so callers test it first.
bool (*g_diagramCommand)(IBrNode*, unsigned) = nullptr;

// Switches the cursor back in its destructor, so the early returns of the methods using it need no
// extra step. It keeps a reference to the host, which must outlive it.
class WaitCursor {
public:
    explicit WaitCursor(IDBrowserViewHost& host) : m_host(host) { m_host.SetWaitCursor(true); }
    ~WaitCursor() { m_host.SetWaitCursor(false); }

private:
    IDBrowserViewHost& m_host;
};

} // namespace

CDBrowserViewModel::CDBrowserViewModel()
    : m_selector(std::make_unique<IDBrowserVisibleSelector>()), m_grid(std::make_unique<CDBTreeCtrlWrapper>(*this))
{
    m_grid->SetNoticeSink([this](int code, int) {
        if (code == SGN_SELCHANGED) OnSelectionChanged();
    });
    m_grid->SetCommandSink([this](unsigned id) { OnCommand(id); });
}

CDBrowserViewModel::~CDBrowserViewModel()
{
    // Deleting the items can report a selection change; the flag makes OnSelectionChanged ignore
    // it while the rows are being taken down.
    m_destroying = true;
    m_rows.clear();
    m_linkRows.clear();
    // Items before rows, since the items hold bare pointers to them.
    m_grid->DeleteAllItems();
    m_rootRow.reset();
}

// Null is replaced by m_nullHost, so m_host can be used without a test. updateAllViews recognises
// a view without a real host by that address.
void CDBrowserViewModel::SetHost(IDBrowserViewHost* host) { m_host = host ? host : &m_nullHost; }

void CDBrowserViewModel::SetIgnoreGraphDiffs(bool ignore) { m_selector->setIgnoreGraphDiffs(ignore); }

// Link rows have a map of their own, so a node can have an ordinary row and a link row at once.
// Registering a node again in the same map replaces the earlier row.
void CDBrowserViewModel::RegisterRow(IZVTreeNode* node, IBrNode* row, bool linkRow)
{
    if (!node) return;
    (linkRow ? m_linkRows : m_rows)[node] = row;
}

IBrNode* CDBrowserViewModel::FindRow(IZVTreeNode* node) const
{
    if (!node) return nullptr;
    // The ordinary row wins; a link row is the answer just when the node has no other.
    if (auto it = m_rows.find(node); it != m_rows.end()) return it->second;
    if (auto it = m_linkRows.find(node); it != m_linkRows.end()) return it->second;
    return nullptr;
}

IBrNode* CDBrowserViewModel::GetRootRow() const { return CDBTreeCtrlWrapper::GetRow(m_grid->GetRootItem(0)); }

IBrNode* CDBrowserViewModel::GetSelectedRow() const { return CDBTreeCtrlWrapper::GetRow(m_grid->GetSelectedItem()); }

IBrNode* CDBrowserViewModel::GetCommandRow() const
{
    IBrNode* row = GetSelectedRow();
    return row ? row : GetRootRow();
}

CSuperGridTreeItem* CDBrowserViewModel::RebuildTree()
{
    // Both maps: link rows registered in the second one are deleted with the old rows too.
    m_rows.clear();
    m_linkRows.clear();
    // Forgets the row but leaves m_attributesShown as it is: that pair of values is how
    // syncAttributePane knows that the pane lost its row.
    m_attributesRow = nullptr;
    m_grid->DeleteAllItems();
    m_rootRow.reset();
    // The comparison's root is fetched when no node was set, and then stays the view's root for
    // later rebuilds.
    if (!m_rootTreeNode) {
        if (CZeltaVineManager* manager = ZVBrowserContext::manager()) m_rootTreeNode = manager->getRoot();
    }
    std::unique_ptr<IBrNode> root = IBrNodeFactory::createNode(this, m_rootTreeNode);
    // A root without a node, or one that the factory made invisible, leaves the grid empty and
    // m_rootRow null.
    if (!root || dynamic_cast<IBrInvisibleNode*>(root.get()) || !root->getTreeNode()) return nullptr;
    m_rootRow = std::move(root);
    return m_grid->BuildTree(m_rootRow.get());
}

void CDBrowserViewModel::holdRootTreeNode(IZVTreeNode* node)
{
    // A folder's stub is no node of the comparison: the view holds it while it shows from it.
    auto* stub = dynamic_cast<IBrFolderZVStub*>(node);
    m_rootHold = stub ? stub->shared_from_this() : nullptr;
    m_rootTreeNode = node;
}

// On false the new node is still the view's root and the grid is empty; the former tree does not
// come back.
bool CDBrowserViewModel::SetRootNode(IZVTreeNode* node)
{
    holdRootTreeNode(node);
    CSuperGridTreeItem* item = RebuildTree();
    if (!item) return false;
    m_grid->SelectTreeItem(item);
    return true;
}

// Refills no row itself. The generation count moves on, and a stale row refreshes when its item
// next passes through PrepareForDisplay, so rows out of sight cost nothing now.
void CDBrowserViewModel::RefreshRows()
{
    ++m_fillGeneration;
    m_host->Repaint();
    if (ISuperGridPresenter* presenter = m_grid->GetPresenter()) presenter->ItemChanged(nullptr);
}

// Sets the texts at once for the row and all rows below it, or for the whole tree when row is
// null. It uses a list of pending rows instead of recursion, so a deep tree does not use up the
// call stack.
void CDBrowserViewModel::RefreshRowTexts(IBrNode* row)
{
    std::vector<IBrNode*> pending{row ? row : m_rootRow.get()};
    while (!pending.empty()) {
        IBrNode* r = pending.back();
        pending.pop_back();
        if (!r) continue;
        // A row without an item has no text to set, but its children are still visited.
        if (r->getItem()) r->getItem()->GetInfo()->SetItemText(r->getText());
        for (const auto& child : r->getChildren()) pending.push_back(child.get());
    }
    m_host->Repaint();
}

std::string CDBrowserViewModel::GetTitle() const
{
    if (!m_rootTreeNode) return {};
    std::string title = m_rootTreeNode->getLabel();
    if (auto* gui = dynamic_cast<CZeltaVineGUIManager*>(ZVBrowserContext::manager()); gui && gui->isMergeModified())
        title += " *";
    return title;
}

void CDBrowserViewModel::OnMergeStarted()
{
    if (IBrNode* row = GetSelectedRow()) row->showAttributes();
    m_grid->ShowMergeColumn();
    RefreshRows();
}

void CDBrowserViewModel::OnInitialUpdate()
{
    // The first selection reads the statuses of the whole comparison: a bulk build of the tree.
    HeapPrefaulter prefaulter;
    // Read before RebuildTree adds a root, because the last step of this method still needs to
    // know whether the tree is new.
    const bool newTree = m_grid->GetRootCount() == 0;
    if (newTree) {
        if (CSuperGridTreeItem* item = RebuildTree()) m_grid->SelectTreeItem(item);
    }
    ApplySavedFilter();
    // A new comparison opens with the root's children shown.
    if (newTree && m_grid->GetRootCount() > 0) m_grid->DoItemAction(1, m_grid->GetRootItem(0), false);
}

void CDBrowserViewModel::ApplySavedFilter()
{
    ZVBrowserFilterSettings& settings = ZVBrowserFilterSettings::instance();
    settings.loadOnce();
    const std::uint32_t number = settings.choose(ZVBrowserContext::isMergeStarted(), ZVBrowserContext::isBaseAware());
    // All needs no rebuild, and a number above Conflicts is not applied either; the current
    // selector stays in both cases.
    if (number == ZVBrowserFilter::All || number > ZVBrowserFilter::Conflicts) return;
    SetSelector(IDBrowserVisibleSelector::create(number, nullptr));
}

bool CDBrowserViewModel::SetSelector(std::unique_ptr<IDBrowserVisibleSelector> selector)
{
    if (!selector) return false;
    if (!m_rootTreeNode) {
        if (CZeltaVineManager* manager = ZVBrowserContext::manager()) m_rootTreeNode = manager->getRoot();
    }
    // Tested before anything changes: if the filter would hide the root, the user is told, and the
    // tree, the selector and the saved setting stay as they were.
    if (!selector->isVisible(m_rootTreeNode)) {
        notifyUser(ZVStringTable::get(42056), 2);
        return false;
    }
    HeapPrefaulter prefaulter;   // the filtered tree opens fully: a bulk build
    // Taken while the old tree still stands. It is given the new selector by plain pointer, which
    // stays valid below because the move to m_selector changes the owner and not the object.
    ZVBrowserTreeState state(*this, selector.get());
    m_selector = std::move(selector);
    ZVBrowserFilterSettings::instance().storeAndSave(m_selector->filterNumber(), ZVBrowserContext::isMergeStarted(),
                                                     ZVBrowserContext::isBaseAware());
    RebuildTree();
    // Under All the rows are populated as they are opened; under another filter they are populated
    // at once.
    if (m_rootRow && m_selector->filterNumber() != ZVBrowserFilter::All) m_rootRow->populateRecursively(true);
    state.restore();
    return true;
}

void CDBrowserViewModel::ShowAttributes(IBrNode* row, bool withoutMerge)
{
    m_attributesRow = row;
    m_attributesShown = true;
    m_host->ShowAttributes(row, withoutMerge);
}

void CDBrowserViewModel::ShowEmptyAttributes()
{
    // With both values cleared, syncAttributePane leaves the empty pane alone, whereas a rebuild
    // clears just the row.
    m_attributesRow = nullptr;
    m_attributesShown = false;
    m_host->ShowEmptyAttributes();
}

void CDBrowserViewModel::OnSelectionChanged()
{
    if (m_destroying) return;
    // Cleared first, so that each early return below leaves the navigation commands disabled.
    m_navFlags = {};
    IBrNode* row = GetSelectedRow();
    if (!row) return;
    WaitCursor wait(*m_host);
    ISuperGridPresenter* presenter = m_grid->GetPresenter();
    // Redrawing is held back while the row shows its attributes, which may read many statuses.
    if (presenter) presenter->SetRedraw(false);
    row->showAttributes();
    if (presenter) presenter->SetRedraw(true);
    IBrNode* root = GetRootRow();
    // First and last difference depend on the root alone: if it is equal there is nothing to go
    // to, and the searches are skipped.
    m_navFlags.firstLast = root && root->getTreeNode() && !root->isEqual();
    if (!m_navFlags.firstLast) return;
    CSuperGridTreeItem* item = m_grid->GetSelectedItem();
    // Conflicts are searched for first, and one that is found also counts as a difference in its
    // direction. If there is one ahead and none behind, nextConflict and nextDiff are set, and the
    // second step searches backwards for a difference only.
    if (ZVBrowserContext::isBaseAware() && m_rootTreeNode &&
        !m_rootTreeNode->isAutoMergeable(m_selector->ignoresGraphDiffs())) {
        IBrConflictSelector conflicts(m_selector.get());
        m_navFlags.nextConflict = m_navFlags.nextDiff = FindNextStop(conflicts, item, false) != nullptr;
        m_navFlags.prevConflict = m_navFlags.prevDiff = FindPrevStop(conflicts, item, false) != nullptr;
    }
    if (!m_navFlags.nextDiff || !m_navFlags.prevDiff) {
        IBrDiffSelector differences(m_selector.get());
        if (!m_navFlags.nextDiff) m_navFlags.nextDiff = FindNextStop(differences, item, false) != nullptr;
        if (!m_navFlags.prevDiff) m_navFlags.prevDiff = FindPrevStop(differences, item, false) != nullptr;
    }
}

// A stop is an item whose node the filter shows and stops at.
bool CDBrowserViewModel::rowIsStop(IDBrowserVisibleSelector& filter, CSuperGridTreeItem* item, bool& hasRow)
{
    IBrNode* row = CDBTreeCtrlWrapper::GetRow(item);
    // Tells the caller two kinds of false apart: an item with a row that is no stop is passed
    // over, one without a row ends the walk.
    hasRow = row != nullptr;
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    return node && filter.isVisible(node) && filter.isNavigationStop(node);
}

CSuperGridTreeItem* CDBrowserViewModel::FindNextStop(IDBrowserVisibleSelector& filter, CSuperGridTreeItem* item,
                                                     bool testItem)
{
    // Counts calls, including those without a start item.
    ++m_searches;
    return item ? searchForward(filter, item, testItem) : nullptr;
}

CSuperGridTreeItem* CDBrowserViewModel::FindPrevStop(IDBrowserVisibleSelector& filter, CSuperGridTreeItem* item,
                                                     bool testItem)
{
    ++m_searches;
    return item ? searchBackward(filter, item, testItem) : nullptr;
}

// Both searches walk the items one way from item, testing item itself only when asked; the first
// stop met is the answer, and an item without a row ends the walk. Backwards, testing item itself
// starts at the last item of its subtree, which comes before item in that direction.
CSuperGridTreeItem* CDBrowserViewModel::searchForward(IDBrowserVisibleSelector& filter, CSuperGridTreeItem* item,
                                                      bool testItem)
{
    if (!CDBTreeCtrlWrapper::GetRow(item)) return nullptr;
    ZVBrowserItemCursor cursor(*m_grid, filter);
    // Without testItem the walk begins one step on, so that repeating "next" from a selected stop
    // moves ahead instead of finding the same item.
    return firstStopAlong(filter, cursor, &ZVBrowserItemCursor::next, testItem ? item : cursor.next(item));
}

CSuperGridTreeItem* CDBrowserViewModel::searchBackward(IDBrowserVisibleSelector& filter, CSuperGridTreeItem* item,
                                                       bool testItem)
{
    if (!CDBTreeCtrlWrapper::GetRow(item)) return nullptr;
    ZVBrowserItemCursor cursor(*m_grid, filter);
    return firstStopAlong(filter, cursor, &ZVBrowserItemCursor::previous,
                          testItem ? cursor.lastOfSubtree(item) : cursor.previous(item));
}

CSuperGridTreeItem* CDBrowserViewModel::firstStopAlong(IDBrowserVisibleSelector& filter, ZVBrowserItemCursor& cursor,
                                                       CursorStep step, CSuperGridTreeItem* from)
{
    // The step is a pointer to a member of the cursor, so one loop serves both directions.
    for (CSuperGridTreeItem* item = from; item; item = (cursor.*step)(item)) {
        bool hasRow = false;
        if (rowIsStop(filter, item, hasRow)) return item;
        if (!hasRow) return nullptr;
    }
    return nullptr;
}

CSuperGridTreeItem* CDBrowserViewModel::firstStop(IDBrowserVisibleSelector& filter)
{
    // The root is tested too, so it can be the first stop itself.
    return FindNextStop(filter, m_grid->GetRootItem(0), true);
}

// Goes down through the last child of each level to the last item of the tree and searches back
// from there. With A and B under the root and C and D under B, the search starts at D.
CSuperGridTreeItem* CDBrowserViewModel::lastStop(IDBrowserVisibleSelector& filter)
{
    CSuperGridTreeItem* item = m_grid->GetRootItem(0);
    if (!item) return nullptr;
    IBrNode* row = CDBTreeCtrlWrapper::GetRow(item);
    if (row) row->populate();
    if (item->GetChildCount() == 0) return nullptr;
    while (item->GetChildCount() > 0) {
        item = item->GetChild(item->GetChildCount() - 1);
        // Children may not have been inserted yet, so a level is populated before the loop asks
        // for its child count.
        if (IBrNode* r = CDBTreeCtrlWrapper::GetRow(item)) r->populate();
    }
    return FindPrevStop(filter, item, true);
}

void CDBrowserViewModel::selectFound(CSuperGridTreeItem* item)
{
    if (item) m_grid->SelectTreeItem(item);
}

void CDBrowserViewModel::showConflict(CSuperGridTreeItem* item)
{
    IBrNode* row = CDBTreeCtrlWrapper::GetRow(item);
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node) return;
    // Selected first, because the selection fills the attribute pane in which SelectAttribute then
    // picks a line.
    selectFound(item);
    // The conflict is in an attribute of the element: the pane selects it. Else it is made of the
    // children's changes: they are shown.
    const CZVAttrRows* rows = node->getAttributeRows();
    // The index serves both the attribute rows and getModification. The first conflicting
    // attribute wins, and a node without attribute rows skips the loop.
    for (std::size_t i = 0; rows && i < rows->size(); ++i) {
        SZVModification record;
        node->getModification(record, std::int64_t(i));
        if (record.is(enumZVDiffKind::Conflict) || record.is(enumZVDiffKind::DeletedAndModified)) {
            m_host->SelectAttribute(int(i));
            return;
        }
    }
    // Populated before the collapsed test, which then sees an item with its children in place.
    row->populate();
    if (item->IsCollapsed()) m_grid->Expand(item);
}

void CDBrowserViewModel::navigate(unsigned id)
{
    WaitCursor wait(*m_host);
    // Both selectors are built on the view's current filter, so navigation follows what the tree
    // shows.
    IBrDiffSelector differences(m_selector.get());
    IBrConflictSelector conflicts(m_selector.get());
    CSuperGridTreeItem* selected = m_grid->GetSelectedItem();
    switch (id) {
    case ID_ZV_FIRST_DIFF: selectFound(firstStop(differences)); break;
    case ID_ZV_LAST_DIFF: selectFound(lastStop(differences)); break;
    case ID_ZV_NEXT_DIFF: selectFound(FindNextStop(differences, selected, false)); break;
    case ID_ZV_PREV_DIFF: selectFound(FindPrevStop(differences, selected, false)); break;
    case ID_ZV_NEXT_CONFLICT: showConflict(FindNextStop(conflicts, selected, false)); break;
    case ID_ZV_PREV_CONFLICT: showConflict(FindPrevStop(conflicts, selected, false)); break;
    default: break;
    }
}

void CDBrowserViewModel::OnParentDecidedForLink(IBrNode* parentRow, enumZVMergeSide decision)
{
    IZVTreeNode* parent = parentRow ? parentRow->getTreeNode() : nullptr;
    if (!parent) return;
    updateAllViews(0);
    // Logged as an inclusion when the decision takes the parent's own side, and as an exclusion
    // otherwise.
    if (CZVReportWriter* writer = CZVReportWriter::Instance())
        writer->LogInclusionDecision(parentRow, decision == toMergeSide(parent->getSide()));
}

void CDBrowserViewModel::updateAllViews(int hint)
{
    // Without a real host there is nobody to pass the update round, so the view updates itself.
    if (m_host == &m_nullHost) OnUpdate(hint);
    else m_host->UpdateAllViews(hint);
}

void CDBrowserViewModel::OnUpdate(int hint)
{
    // Hint 1 means that the rows themselves are out of date: the tree is rebuilt between saving
    // and restoring its state. Other hints keep the rows and refresh what they show.
    if (hint == 1) {
        ZVBrowserTreeState state(*this, nullptr);
        RebuildTree();
        state.restore();
        RefreshRows();
    } else {
        RefreshRows();
    }
    // Asked for after the update, since a rebuild has replaced the row that was selected before.
    if (IBrNode* row = GetSelectedRow()) row->showAttributes();
}

void CDBrowserViewModel::decide(unsigned id)
{
    // The two "all" commands act on the root whatever is selected; the others take the selected
    // row, or the root when there is none.
    IBrNode* row = id == ID_ZV_ALL_FROM_LEFT || id == ID_ZV_ALL_FROM_RIGHT ? GetRootRow() : GetCommandRow();
    IZVTreeNode* node = row ? row->getTreeNode() : nullptr;
    if (!node) return;
    CZVReportWriter* writer = CZVReportWriter::Instance();
    switch (id) {
    case ID_ZV_INCLUDE_IN_MERGE:
    case ID_ZV_EXCLUDE_FROM_MERGE: {
        const bool include = id == ID_ZV_INCLUDE_IN_MERGE;
        // A node's own side is the one it comes from. Including it takes that side; excluding it
        // takes the opposite one, where it is absent.
        const enumZVMergeSide own = toMergeSide(node->getSide());
        // False means that the row did not take the decision, so there is nothing to refresh or
        // log. The other single-row cases below follow the same rule.
        if (!row->takeFrom(include ? own : oppositeMergeSide(own))) return;
        updateAllViews(0);
        if (writer) writer->LogInclusionDecision(row, include);
        return;
    }
    case ID_ZV_TAKE_FROM_LEFT:
    case ID_ZV_TAKE_FROM_RIGHT: {
        const bool left = id == ID_ZV_TAKE_FROM_LEFT;
        if (!row->takeFrom(left ? enumZVMergeSide::TakeLeft : enumZVMergeSide::TakeRight)) return;
        updateAllViews(0);
        if (writer) writer->LogTakeFromSide(row, left);
        return;
    }
    case ID_ZV_TAKE_FROM_BASE:
        if (!row->takeFrom(enumZVMergeSide::TakeBase)) return;
        updateAllViews(0);
        if (writer) writer->LogGraphicalMerge(row, true);
        return;
    case ID_ZV_ALL_FROM_LEFT:
    case ID_ZV_ALL_FROM_RIGHT:
        // The result is not looked at: the views are refreshed in either case, and nothing is
        // logged here.
        row->takeFrom(id == ID_ZV_ALL_FROM_LEFT ? enumZVMergeSide::TakeLeft : enumZVMergeSide::TakeRight);
        updateAllViews(0);
        return;
    default: return;
    }
}

void CDBrowserViewModel::toggleGraphical()
{
    if (m_selector->getGraphical()) {
        // Switched off on trial, so that isVisible answers for the new setting. If the root would
        // vanish, the setting is put back and the tree is left alone.
        m_selector->setGraphical(false);
        if (!m_selector->isVisible(m_rootTreeNode)) {
            m_selector->setGraphical(true);
            notifyUser(ZVStringTable::get(42056), 2);
            return;
        }
    } else {
        m_selector->setGraphical(true);
    }
    ZVBrowserTreeState state(*this, m_selector.get());
    RebuildTree();
    state.restore();
    syncAttributePane();
}

void CDBrowserViewModel::syncAttributePane()
{
    // The pane's row went with the rebuild (and no row of the restored selection shows in its
    // place): the first root item shows its attributes. The empty dialog of a link row stays.
    if (m_attributesRow || !m_attributesShown) return;
    if (CSuperGridTreeItem* root = m_grid->GetRootItem(0)) {
        // Selecting an item that is already selected may send no notice, so in that case the root
        // row is told directly.
        if (m_grid->GetSelectedItem() != root) m_grid->SelectTreeItem(root);
        else if (IBrNode* row = GetRootRow()) row->showAttributes();
    }
}

// Makes the row's node the root of the main view and reports from the tree built there, so the
// main view is left showing that part of the comparison.
void CDBrowserViewModel::reportDifferences(IBrNode* row, bool decisions)
{
    if (!row || !row->getTreeNode()) return;
    WaitCursor wait(*m_host);
    CDBrowserViewModel* main = m_host->MainView();
    if (!main) main = this;
    main->m_selector->setGraphical(m_selector->getGraphical());
    // The node is taken before the rebuild: when this view is the main one, RebuildTree deletes
    // row, and the code below goes through GetRootRow instead.
    main->holdRootTreeNode(row->getTreeNode());
    CSuperGridTreeItem* item = main->RebuildTree();
    if (!item) return;
    main->m_grid->SelectTreeItem(item);
    CZVReportWriter* writer = CZVReportWriter::Instance();
    if (!writer) return;
    // The report follows the context's setting for graphical differences, not the selector's.
    const bool ignore = ZVBrowserContext::ignoreGraphDiffs();
    if (decisions) writer->WriteMergeDecisionReport(main->GetRootRow(), ignore);
    else writer->WriteDifferenceReport(main->GetRootRow(), ignore);
}

void CDBrowserViewModel::OnReturnKey()
{
    CSuperGridTreeItem* item = m_grid->GetSelectedItem();
    // The key opens a collapsed item and leaves an open one as it is.
    if (!item || !item->IsCollapsed()) return;
    // Populated first, so that a row whose children were never inserted does not open empty.
    if (IBrNode* row = CDBTreeCtrlWrapper::GetRow(item)) row->populate();
    m_grid->DoItemAction(1, item);
}

// Rows are made lazily, so the node may not have one yet. The first loop climbs to the nearest
// ancestor with a row, the second comes back down and populates on the way. If just the
// grandparent G has a row, the path is node, parent, G; populating G brings the parent's row, and
// populating that brings the node's. On false, ancestors may be left expanded.
bool CDBrowserViewModel::RevealAndSelect(IZVTreeNode* node)
{
    std::vector<IZVTreeNode*> path;
    IZVTreeNode* up = node;
    for (; up; up = up->getParent()) {
        path.push_back(up);
        if (FindRow(up)) break;
    }
    if (!up) return false;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        // A top-level class has no row: its members are rows of its parent, populated just before.
        if ((*it)->isTopLevelClass() && it != path.rbegin()) continue;
        // Looked up inside the loop, because this row may have come into being with the previous
        // step's populate().
        IBrNode* row = FindRow(*it);
        if (!row) return false;
        row->populate();
        if (row->getItem()) m_grid->Expand(row->getItem());
    }
    IBrNode* row = FindRow(node);
    if (!row || !row->getItem()) return false;
    m_grid->SelectTreeItem(row->getItem());
    return true;
}

void CDBrowserViewModel::SetDiagramCommandHandler(bool (*handler)(IBrNode*, unsigned)) { g_diagramCommand = handler; }
bool CDBrowserViewModel::HasDiagramCommandHandler() { return g_diagramCommand != nullptr; }

bool CDBrowserViewModel::OpenDiagramOfRow(IBrNode* row)
{
    if (!row || !g_diagramCommand) return false;
    CMenu menu;
    // The menu is built but not shown: whether the row offers a diagram entry decides whether it
    // can be opened. The command for all diagrams is preferred to the one for a single diagram.
    row->buildContextMenu(menu);
    for (unsigned id : {ID_ZV_VIEW_ALL_DIAGRAMS, ID_ZV_VIEW_DIAGRAM})
        if (menu.FindItem(id) >= 0) return g_diagramCommand(row, id);
    return false;
}

// The answer says whether the id belongs to this view, not whether anything happened: a disabled
// command is swallowed and still gives true.
bool CDBrowserViewModel::OnCommand(unsigned id)
{
    switch (id) {
    case ID_ZV_FIRST_DIFF:
    case ID_ZV_LAST_DIFF:
    case ID_ZV_NEXT_DIFF:
    case ID_ZV_PREV_DIFF:
    case ID_ZV_NEXT_CONFLICT:
    case ID_ZV_PREV_CONFLICT: {
        bool enabled = false, checked = false;
        // Commands also arrive through the grid's command sink, so the enabled state is worked out
        // again here instead of relying on a menu having greyed the entry.
        OnUpdateCommand(id, enabled, checked);
        if (enabled) navigate(id);
        return true;
    }
    case ID_ZV_VIEW_ALL: SetSelector(IDBrowserVisibleSelector::create(ZVBrowserFilter::All, m_selector.get())); return true;
    case ID_ZV_VIEW_DIFF:
        SetSelector(IDBrowserVisibleSelector::create(ZVBrowserFilter::Differences, m_selector.get()));
        return true;
    case ID_ZV_VIEW_CONFLICTS:
        SetSelector(IDBrowserVisibleSelector::create(ZVBrowserFilter::Conflicts, m_selector.get()));
        return true;
    case ID_ZV_VIEW_UNDECIDED:
        SetSelector(IDBrowserVisibleSelector::create(ZVBrowserFilter::Undecided, m_selector.get()));
        return true;
    case ID_ZV_VIEW_IN_MERGE:
        SetSelector(IDBrowserVisibleSelector::create(ZVBrowserFilter::InMerge, m_selector.get()));
        return true;
    case ID_ZV_BROWSE_FROM_HERE: {
        IBrNode* row = GetSelectedRow();
        // Without a selected row the host gets null.
        m_host->BrowseFromHere(row ? row->getTreeNode() : nullptr);
        return true;
    }
    case ID_ZV_INCLUDE_IN_MERGE:
    case ID_ZV_EXCLUDE_FROM_MERGE:
    case ID_ZV_TAKE_FROM_LEFT:
    case ID_ZV_TAKE_FROM_RIGHT:
    case ID_ZV_TAKE_FROM_BASE:
    case ID_ZV_ALL_FROM_LEFT:
    case ID_ZV_ALL_FROM_RIGHT: {
        bool enabled = false, checked = false;
        OnUpdateCommand(id, enabled, checked);
        if (enabled) decide(id);
        return true;
    }
    case ID_ZV_DISPLAY_GRAPHICAL_INFO: toggleGraphical(); return true;
    case ID_ZV_EXPAND_ALL:
        if (IBrNode* root = GetRootRow()) {
            HeapPrefaulter prefaulter;   // a row for every node: a bulk build
            root->populateRecursively(false);
            m_host->Repaint();
        }
        return true;
    case ID_ZV_VIEW_DIAGRAM:
    case ID_ZV_VIEW_RIGHT_DIAGRAM:
    case ID_ZV_VIEW_LEFT_DIAGRAM:
    case ID_ZV_VIEW_BASE_DIAGRAM:
    case ID_ZV_VIEW_ALL_DIAGRAMS:
        // The diagram rows handle these; other rows do nothing.
        if (g_diagramCommand) g_diagramCommand(GetSelectedRow(), id);
        return true;
    case ID_ZV_MERGE_GRAPHICALLY:
        // A diagram merged: the comparison may be done, and every row shows the new decisions.
        if (g_diagramCommand && g_diagramCommand(GetSelectedRow(), id)) {
            m_host->ShowFinishMergeMessage(true);
            updateAllViews(0);
        }
        return true;
    case ID_ZV_REPORT_DIFFERENCES_SELECTED: {
        ZVProgressScope progress;
        reportDifferences(GetSelectedRow(), false);
        return true;
    }
    case ID_ZV_REPORT_DIFFERENCES_ALL: {
        ZVProgressScope progress;
        reportDifferences(GetRootRow(), false);
        return true;
    }
    case ID_ZV_REPORT_DECISIONS_SELECTED:
        // The same condition that OnUpdateCommand reports for this command, checked again for
        // callers that did not ask.
        if (ZVBrowserContext::isMergeStarted()) reportDifferences(GetSelectedRow(), true);
        return true;
    case ID_ZV_REPORT_DECISIONS_ALL:
        if (ZVBrowserContext::isMergeStarted()) reportDifferences(GetRootRow(), true);
        return true;
    default: return false;
    }
}

bool CDBrowserViewModel::OnUpdateCommand(unsigned id, bool& enabled, bool& checked) const
{
    const bool merge = ZVBrowserContext::isMergeStarted();
    const std::uint32_t filter = m_selector->filterNumber();
    IBrNode* selected = GetSelectedRow();
    // Defaults for the cases below, which set just what differs. They are written for an unknown
    // id too, so a caller must look at the result first.
    enabled = true;
    checked = false;
    switch (id) {
    // The navigation states were worked out at the last selection change; no search runs here, so
    // asking often is cheap.
    case ID_ZV_FIRST_DIFF:
    case ID_ZV_LAST_DIFF: enabled = m_navFlags.firstLast; return true;
    case ID_ZV_NEXT_DIFF: enabled = m_navFlags.nextDiff; return true;
    case ID_ZV_PREV_DIFF: enabled = m_navFlags.prevDiff; return true;
    case ID_ZV_NEXT_CONFLICT: enabled = m_navFlags.nextConflict; return true;
    case ID_ZV_PREV_CONFLICT: enabled = m_navFlags.prevConflict; return true;
    case ID_ZV_VIEW_ALL: checked = filter == ZVBrowserFilter::All; return true;
    case ID_ZV_VIEW_DIFF: checked = filter == ZVBrowserFilter::Differences; return true;
    case ID_ZV_VIEW_CONFLICTS:
        enabled = ZVBrowserContext::isBaseAware() && m_navFlags.firstLast;
        checked = filter == ZVBrowserFilter::Conflicts;
        return true;
    case ID_ZV_VIEW_UNDECIDED: enabled = merge; checked = filter == ZVBrowserFilter::Undecided; return true;
    case ID_ZV_VIEW_IN_MERGE: enabled = merge; checked = filter == ZVBrowserFilter::InMerge; return true;
    case ID_ZV_INCLUDE_IN_MERGE:
    case ID_ZV_EXCLUDE_FROM_MERGE: enabled = GetCommandRow() && GetCommandRow()->getTreeNode(); return true;
    case ID_ZV_TAKE_FROM_LEFT:
    // Needs a real selection, unlike include and exclude, which fall back to the root. Once
    // enabled, decide therefore acts on this same row.
    case ID_ZV_TAKE_FROM_RIGHT: enabled = merge && selected && selected->acceptsBrowserDecision(); return true;
    case ID_ZV_TAKE_FROM_BASE:
        enabled = merge && selected && selected->isTakeFromBaseOffered() && selected->acceptsBrowserDecision();
        return true;
    case ID_ZV_ALL_FROM_LEFT:
    case ID_ZV_ALL_FROM_RIGHT:
    case ID_ZV_REPORT_DECISIONS_SELECTED:
    case ID_ZV_REPORT_DECISIONS_ALL: enabled = merge; return true;
    case ID_ZV_DISPLAY_GRAPHICAL_INFO: checked = m_selector->getGraphical(); return true;
    case ID_ZV_EXPAND_ALL: enabled = GetRootRow() != nullptr; return true;
    // These stay enabled without a selection; reportDifferences returns at once when it gets no
    // row.
    case ID_ZV_BROWSE_FROM_HERE:
    case ID_ZV_REPORT_DIFFERENCES_SELECTED:
    case ID_ZV_REPORT_DIFFERENCES_ALL:
    case ID_ZV_VIEW_DIAGRAM:
    case ID_ZV_VIEW_RIGHT_DIAGRAM:
    case ID_ZV_VIEW_LEFT_DIAGRAM:
    case ID_ZV_VIEW_BASE_DIAGRAM:
    case ID_ZV_VIEW_ALL_DIAGRAMS:
    case ID_ZV_MERGE_GRAPHICALLY: return true;
    default: return false;
    }
}
