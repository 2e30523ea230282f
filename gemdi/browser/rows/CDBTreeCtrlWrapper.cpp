/*
 * Ties browser rows to grid items in both directions and lays out the name column and the narrow
 * image columns. BuildTree makes the columns on its first run and then the root item, and
 * InsertRow adds the items below; both end in bind, which stores the row's address in the item,
 * where GetRow finds it for the event handlers. Rows get their children when an item is expanded
 * and refresh themselves shortly before they are displayed.
 */
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/engine/manager/ZVProgressScope.h"

#include <algorithm>

#include "gemdi/browser/grid/CSuperGridItemInfo.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrLinkNode.h"
#include "gemdi/browser/rows/ZVBrowserContext.h"
#include "gemdi/browser/rows/ZVBrowserIcon.h"
#include "gemdi/browser/rows/ZVBrowserRowDisplay.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/FxSystemColors.h"

namespace {
// The system colours of the image columns, from the GUI layer's table.
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kWindow = 0x80000005;
constexpr OLE_COLOR kWindowText = 0x80000008;

std::uint32_t imageColumnBackground()
{
    return ZVBrowserIcon::columnBackground(TranslateColor(kButtonFace), TranslateColor(kWindow));
}

std::uint32_t imageColumnLine() { return ZVBrowserIcon::columnLine(TranslateColor(kButtonFace), TranslateColor(kWindowText)); }
} // namespace

CDBTreeCtrlWrapper::CDBTreeCtrlWrapper(CDBrowserViewModel& view) : m_view(view)
{
    SetControlId(6131);
    SetHeaderDragDrop(true);
}

// The item holds a bare pointer and does not own the row, so items have to be deleted before their
// rows.
IBrNode* CDBTreeCtrlWrapper::GetRow(const CSuperGridTreeItem* item)
{
    const CSuperGridItemInfo* info = GetData(item);
    return info ? reinterpret_cast<IBrNode*>(info->GetItemData()) : nullptr;
}

void CDBTreeCtrlWrapper::bind(IBrNode* row, CSuperGridTreeItem* item)
{
    // The marker is taken from the child list once expand() has run: no children gives -1, one or
    // more gives 0.
    row->expand();
    item->SetHasChildrenMarker(row->getChildren().empty() ? -1 : 0);
    CSuperGridItemInfo* info = item->GetInfo();
    info->SetImage(row->getObjectIcon());
    info->SetOverlay(unsigned(row->getStateIcon()));
    row->bindItem(item);
    info->SetItemData(reinterpret_cast<std::uintptr_t>(row));
}

CSuperGridTreeItem* CDBTreeCtrlWrapper::InsertRow(IBrNode* row, CSuperGridTreeItem* parent)
{
    ZVProgressScope progress;
    auto info = std::make_unique<CSuperGridItemInfo>();
    // Filled before the move, because the grid owns the info afterwards; bind reaches it through
    // the item.
    row->fillRow(info.get());
    CSuperGridTreeItem* item = InsertItem(parent, std::move(info), false);
    if (item) bind(row, item);
    return item;
}

CSuperGridTreeItem* CDBTreeCtrlWrapper::BuildTree(IBrNode* root)
{
    DeleteAllItems();
    m_baseAware = ZVBrowserContext::isBaseAware();
    IZVTreeNode* node = root ? root->getTreeNode() : nullptr;
    const std::string title = node ? node->getLabel() : std::string();
    // A client width of 300 in a base-aware comparison gives 300 - 23 - 1 = 276. Before the first
    // OnSize the width is 0, and the lower bound makes it 1.
    const int nameWidth = std::max(m_clientWidth - (m_baseAware ? kImageColumnWidth : 0) - 1, 1);
    if (GetColumnCount() == 0) {
        InsertColumn(0, title, LVCFMT_LEFT, nameWidth);
        if (m_baseAware) {
            InsertColumn(1, std::string(ZVStringTable::get(28027)), LVCFMT_LEFT, kImageColumnWidth);
            SetColumnBackground(1, imageColumnBackground());
            SetVerticalLineColour(1, imageColumnLine());
            // Column indexes from left to right: the image column has index 1 but stands before
            // the name.
            m_displayOrder = {1, 0};
            // ShowMergeColumn may have run before there were columns; it then set just the flag,
            // and the column is added here.
            if (m_mergeColumnShown) addMergeColumn();
        } else {
            m_displayOrder = {0};
        }
    } else {
        SetColumnHeading(0, title);
        // A rebuild keeps the columns, so the merge column's share comes off as well: 276 - 23 =
        // 253.
        SetColumnWidth(0, std::max(nameWidth - (m_mergeColumnShown ? kImageColumnWidth : 0), 1));
    }
    if (!root) return nullptr;
    auto info = std::make_unique<CSuperGridItemInfo>();
    root->fillRow(info.get());
    CSuperGridTreeItem* item = InsertRootItem(std::move(info));
    if (item) bind(root, item);
    return item;
}

void CDBTreeCtrlWrapper::ShowMergeColumn()
{
    // A second call must not get through, as addMergeColumn would narrow the name column again.
    if (m_mergeColumnShown || !ZVBrowserContext::isBaseAware()) return;
    m_mergeColumnShown = true;
    if (GetColumnCount() >= 2) addMergeColumn();
}

void CDBTreeCtrlWrapper::addMergeColumn()
{
    SetColumnWidth(0, std::max(GetColumnWidth(0) - kImageColumnWidth, 1));
    // The order first: the window applies it as the column arrives.
    m_displayOrder = {1, 2, 0};
    InsertColumn(2, std::string(ZVStringTable::get(28028)), LVCFMT_LEFT, kImageColumnWidth);
    SetColumnBackground(2, imageColumnBackground());
    SetVerticalLineColour(2, imageColumnLine());
}

int CDBTreeCtrlWrapper::OnSize(int clientWidth)
{
    // Stored even when the answer is -1, because the next BuildTree computes its widths from it.
    m_clientWidth = clientWidth;
    if (GetColumnCount() == 0) return -1;
    int wanted = clientWidth - 1;
    if (m_baseAware && GetColumnCount() > 1) wanted -= GetColumnWidth(1);
    if (m_mergeColumnShown && GetColumnCount() > 2) wanted -= GetColumnWidth(2);
    // With both image columns a client width of 300 gives 300 - 1 - 23 - 23 = 253. A width of 90
    // gives 43, below the minimum of 51, so the column keeps its width.
    if (wanted < kMinNameWidth || wanted == GetColumnWidth(0)) return -1;
    return wanted;
}

void CDBTreeCtrlWrapper::OnContextMenu(CSuperGridTreeItem* item, int x, int y)
{
    if (IBrNode* row = GetRow(item)) row->showContextMenu(x, y);
}

bool CDBTreeCtrlWrapper::OnDoubleClick()
{
    IBrNode* row = GetRow(GetSelectedItem());
    auto* link = dynamic_cast<IBrLinkNode*>(row);
    // A null row fails the cast too and ends up here, where OpenDiagramOfRow answers false for it.
    if (!link) return CDBrowserViewModel::OpenDiagramOfRow(row);
    link->goToTarget();
    return true;
}

std::string CDBTreeCtrlWrapper::StatusLine(const CSuperGridTreeItem* item) const
{
    return ZVBrowserRowDisplay::statusLine(GetRow(item), m_mergeColumnShown);
}

void CDBTreeCtrlWrapper::PrepareForDisplay(CSuperGridTreeItem* item)
{
    if (IBrNode* row = GetRow(item)) row->refreshIfStale();
}

const CSuperGridItemInfo* CDBTreeCtrlWrapper::ShownInfo(CSuperGridTreeItem* item)
{
    PrepareForDisplay(item);
    return item ? item->GetInfo() : nullptr;
}

bool CDBTreeCtrlWrapper::OnItemExpanding(CSuperGridTreeItem* item, int row)
{
    // The row's children must exist before the base class opens the item.
    if (IBrNode* r = GetRow(item)) r->populate();
    return CSuperGridCtrl::OnItemExpanding(item, row);
}

void CDBTreeCtrlWrapper::GetToolTipText(const CSuperGridTreeItem* item, int column, int image, std::string& text)
{
    text.clear();
    // No item means the header; just the name column has a tip there, taken from the root row.
    if (!item) {
        if (column == 0)
            if (IBrNode* root = GetRow(GetRootItem(0))) text = ZVBrowserRowDisplay::headerToolTip(root->getTreeNode());
        return;
    }
    if (column == 0) text = ZVBrowserRowDisplay::nameToolTip(GetRow(item), m_mergeColumnShown);
    else text = ZVBrowserIcon::text(image);
}
