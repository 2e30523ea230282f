/*
 * Fills a flat grid from a node's compared attributes and carries out the user's decisions on
 * them. InsertColumns comes first, SetNode supplies the node and ShowMergeColumns opens merging,
 * without which CanMergeAll stays false. FillRows builds m_rowMap, and row-based methods go
 * through AttributeOfRow to turn a grid row into an attribute index. Cell values come from
 * value(), guarded by hasSideValue(). A decision stores the merged text and the node's decision,
 * then refills the rows and has the host update the other views. The host is held by reference and
 * must outlive the control.
 */
#include "gemdi/browser/attrgrid/CZVCtrl.h"

#include <algorithm>
#include <memory>

#include "gemdi/browser/attrgrid/IZVAttrGridHost.h"
#include "gemdi/browser/attrgrid/ZVAttrGridIcons.h"
#include "gemdi/browser/grid/CSuperGridCellDC.h"
#include "gemdi/engine/compare/CZVAttrRows.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IUnit.h"

// Works on one 8-bit channel at a time, so no carry reaches the next one, and the division rounds
// down. With the default colours 0xF0F0F0 and 0xFFFFFF each channel gives (240 + 2 * 255) / 3 =
// 250, hence 0xFAFAFA.
unsigned blendColors(unsigned a, unsigned b)
{
    unsigned out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca + 2 * cb) / 3) << shift;
    }
    return out;
}

CZVCtrl::CZVCtrl(IZVAttrGridHost& host) : m_host(host)
{
    m_blend = blendColors(m_buttonFace, m_window);
}

void CZVCtrl::SetSystemColours(unsigned buttonFace, unsigned window, unsigned windowText)
{
    m_buttonFace = buttonFace;
    m_window = window;
    m_decidedColour = windowText;
    m_blend = blendColors(buttonFace, window);
    // Recolours columns that already exist. The count is tested too because m_nameCol is 0 even
    // before InsertColumns has run.
    for (int c : {m_nameCol, m_diffCol, m_decisionCol})
        if (c >= 0 && c < GetColumnCount()) SetColumnBackground(c, m_blend);
}

void CZVCtrl::InsertColumns()
{
    SetHeaderDragDrop(true);
    SetGridLines(true);
    const auto caption = [&](IZVAttrGridHost::Side side) {
        return ZVStringTable::format(28010, {m_host.getCaption(side)});
    };
    InsertColumn(m_nameCol, std::string(ZVStringTable::get(28009)));
    InsertColumn(m_leftCol, caption(IZVAttrGridHost::Left));
    InsertColumn(m_rightCol, caption(IZVAttrGridHost::Right));
    SetColumnBackground(m_nameCol, m_blend);
    if (m_host.isBaseAware()) {
        // These numbers must match the insertion order: name 0, left 1, right 2, base 3,
        // difference 4. Without a base both stay -1, which the other methods read as "no such
        // column".
        m_baseCol = 3;
        m_diffCol = 4;
        InsertColumn(m_baseCol, caption(IZVAttrGridHost::Base));
        InsertColumn(m_diffCol, std::string(ZVStringTable::get(28027)), LVCFMT_LEFT, kIconColumnWidth);
        SetColumnBackground(m_diffCol, m_blend);
    }
    setOrder();
    setWidths();
}

// Puts the icon columns first on screen while the logical numbers stay as inserted. With a base
// the order is 4, 0, 1, 2, 3 and, after ShowMergeColumns, 4, 6, 0, 1, 2, 3, 5.
void CZVCtrl::setOrder()
{
    m_order.clear();
    if (m_diffCol >= 0) m_order.push_back(m_diffCol);
    if (m_decisionCol >= 0) m_order.push_back(m_decisionCol);
    for (int c : {m_nameCol, m_leftCol, m_rightCol, m_baseCol, m_mergedCol})
        if (c >= 0) m_order.push_back(c);
}

void CZVCtrl::ShowMergeColumns()
{
    // A second call would insert the merge columns again. Merge mode is never switched off here.
    if (m_mergeMode) return;
    m_mergeMode = true;
    // The next free number, read before the insertion: 5 with a base, 3 without. The decision
    // column then takes 6.
    m_mergedCol = GetColumnCount();
    InsertColumn(m_mergedCol, std::string(ZVStringTable::get(28008)));
    if (m_host.isBaseAware()) {
        m_decisionCol = GetColumnCount();
        InsertColumn(m_decisionCol, std::string(ZVStringTable::get(28028)), LVCFMT_LEFT, kIconColumnWidth);
        SetColumnBackground(m_decisionCol, m_blend);
    }
    setOrder();
    FillRows();
}

bool CZVCtrl::SetNode(IZVTreeNode* node, ZVAttrSideValues values)
{
    m_node = node;
    m_values = std::move(values);
    // The focus belongs to the rows of the previous node, so a later take or text merge must not
    // find it.
    m_focusedRow = m_focusedColumn = -1;
    if (!node) {
        DeleteAllItems();
        // An empty map makes AttributeOfRow return -1, which keeps the row methods away from the
        // null m_node.
        m_rowMap.clear();
        return false;
    }
    m_graphicallyMerged = m_host.isOwnerDiagramMergedGraphically(node);
    FillRows();
    return true;
}

// Reads the cached flag again, since the owner diagram's state can change while the same node
// stays shown. CanMergeAll and decisionIconOf use the cached flag rather than asking the host each
// time.
void CZVCtrl::RefreshGraphicallyMerged()
{
    if (m_node) m_graphicallyMerged = m_host.isOwnerDiagramMergedGraphically(m_node);
}

// Needs a node with attribute rows, which FillRows has checked before it calls.
bool CZVCtrl::isListed(int index) const
{
    const CZVAttrRows* rows = m_node->getAttributeRows();
    const std::string& name = rows->name(std::size_t(index));
    if (!m_host.isAttributeSelected(name)) return false;
    const IDObject* element = m_node->getNodeElement();
    // A unit that is not loaded shows only its reserved attributes.
    if (dynamic_cast<const IUnit*>(element) && element->hasFlag(UnitFlags::NotLoaded) &&
        !CZeltaVineManager::isReservedAttributeName(name))
        return false;
    // In the pending view a row disappears at the first refill after its attribute is decided.
    if (m_pendingOnly && m_node->isAttributeDecided(index)) return false;
    // An attribute empty on both sides is still listed, except "fileName".
    return !value(index, m_leftCol).empty() || !value(index, m_rightCol).empty() || name != "fileName";
}

// Rebuilds the rows from scratch. m_rowMap and the root items must stay in step: grid row n shows
// attribute m_rowMap[n]. Row numbers held across a call can therefore point to another attribute
// afterwards, above all in the pending view.
void CZVCtrl::FillRows()
{
    DeleteAllItems();
    m_rowMap.clear();
    const CZVAttrRows* rows = m_node ? m_node->getAttributeRows() : nullptr;
    if (rows) {
        for (std::size_t i = 0; i < rows->size(); ++i)
            if (isListed(int(i))) m_rowMap.push_back(std::uint32_t(i));
        for (std::uint32_t index : m_rowMap) {
            auto info = std::make_unique<CSuperGridItemInfo>();
            info->SetItemText(rows->name(index));
            // DrawCellBackground finds the attribute again through this item data, without needing
            // the row number.
            info->SetItemData(index);
            for (int c : {m_leftCol, m_rightCol, m_baseCol, m_mergedCol})
                if (c > 0) info->SetSubItemText(c, cellText(int(index), c));
            // Image slots start at column 1, so column 4 uses slot 3.
            if (m_diffCol > 0) info->SetCellImage(m_diffCol - 1, ZVAttrGridIcons::differenceIcon(modificationOf(int(index))));
            if (m_decisionCol > 0) info->SetCellImage(m_decisionCol - 1, decisionIconOf(int(index)));
            InsertRootItem(std::move(info))->SetHasChildrenMarker(-1);   // a flat list
        }
    }
    setWidths();
}

// Gives each icon column its fixed width and splits the rest evenly. With 400 pixels, four text
// columns and one icon column, a text column gets (400 - 23) / 4 = 94, and the odd pixel is left
// over. A client area narrower than the icons gives the text columns 0.
void CZVCtrl::setWidths()
{
    int icons = 0;
    for (int c : {m_diffCol, m_decisionCol})
        if (c >= 0) ++icons;
    const int texts = GetColumnCount() - icons;
    const int share = texts > 0 ? std::max(0, m_clientWidth - icons * kIconColumnWidth) / texts : 0;
    m_widths.assign(std::size_t(GetColumnCount()), share);
    for (int c : {m_diffCol, m_decisionCol})
        if (c >= 0) m_widths[std::size_t(c)] = kIconColumnWidth;
}

SZVModification CZVCtrl::modificationOf(int index) const
{
    SZVModification out;
    m_node->getModification(out, index);
    return out;
}

int CZVCtrl::decisionIconOf(int index) const
{
    // Without a difference there is nothing to decide, so the cell gets no icon.
    if (modificationOf(index).kind == enumZVDiffKind::None) return -1;
    // Once every attribute agrees with the node's own decision the node keeps no map of them: a decided
    // attribute then carries the node's decision.
    const enumZVMergeSide decision = !m_node->getAttributeDecisions() && m_node->isAttributeDecided(index) &&
                                             m_node->isResolved()
                                         ? m_node->getMergeDecision()
                                         : m_node->getAttributeDecision(index);
    return ZVAttrGridIcons::decisionIcon(m_graphicallyMerged, decision, m_node->isDecidedAutomatically());
}

// Tells whether a cell can have a value at all, which is not the same as having a non-empty one.
// value() relies on it for its range and null checks, so an index or column added there needs its
// test here too.
bool CZVCtrl::hasSideValue(int index, int column) const
{
    const CZVAttrRows* rows = m_node ? m_node->getAttributeRows() : nullptr;
    if (!rows || index < 0 || std::size_t(index) >= rows->size()) return false;
    if (column == m_leftCol) return m_node->getLeftElement() != nullptr;
    if (column == m_rightCol) return m_node->getRightElement() != nullptr;
    if (column == m_baseCol) return rows->hasBase();
    if (column == m_mergedCol) {
        // An element left out of the merge has no merged values.
        if (!m_node->isPairNode() && !m_node->isIncluded()) return false;
        const CZVShownValues* shown = m_node->getModifications().shown();
        // The list of merged values can be absent or shorter than the attribute rows.
        return shown && std::size_t(index) < shown->size();
    }
    return false;
}

// Returns the raw text, formatting included; this is what gets compared and taken. A cell without
// a value gives an empty string.
std::string CZVCtrl::value(int index, int column) const
{
    if (!hasSideValue(index, column)) return {};
    const CZVAttrRows* rows = m_node->getAttributeRows();
    const std::size_t i = std::size_t(index);
    if (column == m_leftCol || column == m_rightCol) {
        const std::vector<std::string>& given = column == m_leftCol ? m_values.left : m_values.right;
        // Values handed to SetNode replace the node's own for left and right. They are indexed by
        // attribute, not by grid row, and a list that is too short gives empty text.
        if (m_values.given) return i < given.size() ? given[i] : std::string();
        return std::string(column == m_leftCol ? rows->left(i) : rows->right(i));
    }
    if (column == m_baseCol) return std::string(rows->base(i));
    return std::string(m_node->getModifications().shown()->at(i));
}

// Plain text for display only; decisions keep working on value(), so taking a description does not
// lose its formatting.
std::string CZVCtrl::cellText(int index, int column) const
{
    std::string text = value(index, column);
    if (IZVTreeNode::isDescriptionAttribute(m_node->getAttributeRows()->name(std::size_t(index))) &&
        CAbsTextConvertor::theConvertor)
        text = CAbsTextConvertor::theConvertor->richToPlain(text);
    return text;
}

int CZVCtrl::AttributeOfRow(int row) const
{
    // With m_rowMap {0, 2, 5}, row 1 gives attribute 2, and rows -1 and 3 give -1.
    return row >= 0 && row < int(m_rowMap.size()) ? int(m_rowMap[std::size_t(row)]) : -1;
}

bool CZVCtrl::IsRowPending(int row) const
{
    const int index = AttributeOfRow(row);
    return index >= 0 && !m_node->isAttributeDecided(index);
}

bool CZVCtrl::CanMergeAll() const
{
    return m_mergeMode && m_node && !m_graphicallyMerged && m_node->canMergeAttributes();
}

// A row can be decided when merging is open for the node, the attribute is mergeable, it has a
// merged value to replace and both sides exist with different raw values. TakeValue, the context
// menu and OnMergeText share this test.
bool CZVCtrl::CanDecideRow(int row) const
{
    const int index = AttributeOfRow(row);
    if (index < 0 || !CanMergeAll() || !hasSideValue(index, m_mergedCol)) return false;
    if (!m_node->isAttributeMergeable(m_node->getAttributeRows()->name(std::size_t(index)))) return false;
    if (!hasSideValue(index, m_leftCol) || !hasSideValue(index, m_rightCol)) return false;
    return value(index, m_leftCol) != value(index, m_rightCol);
}

// Needs a list of merged values that reaches the index. Callers make sure of it through
// hasSideValue on the merged column, directly or by way of CanDecideRow.
void CZVCtrl::setShown(int index, const std::string& text)
{
    m_node->getModifications().shown()->set(std::size_t(index), text);
}

bool CZVCtrl::OnDoubleClick(int row, int column)
{
    return TakeValue(row, column);
}

bool CZVCtrl::TakeValue(int row, int column)
{
    // The test for a negative column matters: m_baseCol is -1 without a base, so a click outside
    // the columns would otherwise pass as a base cell.
    if (!CanDecideRow(row) || column < 0 || (column != m_leftCol && column != m_rightCol && column != m_baseCol))
        return false;
    const int index = AttributeOfRow(row);
    const std::string name = m_node->getAttributeRows()->name(std::size_t(index));
    setShown(index, value(index, column));
    if (column == m_baseCol) {
        // There is no decision for taking the base, so it counts as a manual merge and is logged
        // as one.
        m_node->setAttributeDecision(index, enumZVMergeSide::MergedManually);
        m_host.logItemMerge(name);
    } else {
        const bool left = column == m_leftCol;
        m_node->setAttributeDecision(index, left ? enumZVMergeSide::TakeLeft : enumZVMergeSide::TakeRight);
        m_host.logItemTakenFrom(name, left);
    }
    FillRows();
    m_host.updateAllViews();
    return true;
}

// Works on the listed rows only, so in the pending view attributes already decided keep their
// values. Unlike CanDecideRow it does not ask for two differing sides: equal rows get the decision
// as well, and a side without an element gives empty text.
void CZVCtrl::takeAll(bool left)
{
    if (!CanMergeAll()) return;
    const int column = left ? m_leftCol : m_rightCol;
    for (int row = RowCount() - 1; row >= 0; --row) {
        const int index = AttributeOfRow(row);
        if (!m_node->isAttributeMergeable(m_node->getAttributeRows()->name(std::size_t(index)))) continue;
        if (!hasSideValue(index, m_mergedCol)) continue;
        setShown(index, value(index, column));
        m_node->setAttributeDecision(index, left ? enumZVMergeSide::TakeLeft : enumZVMergeSide::TakeRight);
    }
    m_host.logAllItemsTakenFrom(left);
    // Refilled only after the loop, because the loop reads the rows through m_rowMap.
    FillRows();
    m_host.updateAllViews();
}

void CZVCtrl::OnViewAll()
{
    if (!m_pendingOnly) return;
    m_pendingOnly = false;
    FillRows();
}

void CZVCtrl::OnViewPending()
{
    if (m_pendingOnly) return;
    m_pendingOnly = true;
    FillRows();
}

int CZVCtrl::SelectedRow() const
{
    return GetSelectedItem() ? GetRootIndex(GetSelectedItem()) : -1;
}

// Searches from and to inclusive and selects the first row with a difference. Both must be valid
// rows unless the range is empty.
bool CZVCtrl::findDiffRow(int from, int to, int step)
{
    // An empty range, such as starting after the last row, has to end here, because the loop stops
    // only on reaching to.
    if ((step > 0 && from > to) || (step < 0 && from < to)) return false;
    for (int row = from;; row += step) {
        if (modificationOf(AttributeOfRow(row)).kind != enumZVDiffKind::None) {
            SelectTreeItem(GetRootItem(row));
            return true;
        }
        if (row == to) return false;
    }
}

// Searches below the selection, then wraps round from the top to the selected row itself. With 5
// rows and row 3 selected it tries 4, then 0 to 3, so a lone difference stays selected.
void CZVCtrl::OnNextDiff()
{
    const int count = RowCount();
    if (count == 0) return;
    const int selected = SelectedRow();
    if (findDiffRow(selected + 1, count - 1, 1)) return;
    findDiffRow(0, selected < 0 ? count - 1 : selected, 1);
}

void CZVCtrl::OnPrevDiff()
{
    const int count = RowCount();
    if (count == 0) return;
    const int selected = SelectedRow();
    // From the first row, or with none selected, the search starts at the last row. With 5 rows
    // and row 3 selected it tries 2 to 0, then 4 to 3.
    const int from = selected <= 0 ? count - 1 : selected - 1;
    if (findDiffRow(from, 0, -1)) return;
    findDiffRow(count - 1, selected < 0 ? 0 : selected, -1);
}

void CZVCtrl::OnCommand(unsigned id)
{
    switch (id) {
    case ID_TAKE_VALUE: OnTakeValue(); break;
    case ID_MERGE_TEXT: OnMergeText(); break;
    case ID_NEXT_DIFF: OnNextDiff(); break;
    case ID_PREV_DIFF: OnPrevDiff(); break;
    case ID_VIEW_ALL: OnViewAll(); break;
    case ID_VIEW_PENDING: OnViewPending(); break;
    case ID_ALL_FROM_LEFT: OnAllFromLeft(); break;
    case ID_ALL_FROM_RIGHT: OnAllFromRight(); break;
    default: break;
    }
}

std::vector<CZVCtrl::MenuItem> CZVCtrl::BuildContextMenu(int row, int column)
{
    std::vector<MenuItem> menu;
    const auto text = [](unsigned id) { return std::string(ZVStringTable::get(id)); };
    if (AttributeOfRow(row) >= 0) {
        // The menu commands carry no cell, so OnTakeValue and OnMergeText act on the focus
        // recorded here.
        m_focusedRow = row;
        if (CanDecideRow(row) && column >= 0 && (column == m_leftCol || column == m_rightCol || column == m_baseCol)) {
            // Offered only where TakeValue would accept the cell; the wording names the side.
            menu.push_back({ID_TAKE_VALUE, text(column == m_leftCol ? 48995 : column == m_rightCol ? 48996 : 48997)});
            m_focusedColumn = column;
        }
        // Present for every attribute row, since a row that cannot be decided can still be
        // compared as text.
        menu.push_back({ID_MERGE_TEXT, text(CanDecideRow(row) ? 48998 : 48999)});
        menu.push_back({});
    }
    menu.push_back({ID_VIEW_ALL, text(49000), !m_pendingOnly});
    menu.push_back({ID_VIEW_PENDING, text(CanMergeAll() ? 49001 : 49002), m_pendingOnly});
    menu.push_back({});
    menu.push_back({ID_NEXT_DIFF, text(28082)});
    menu.push_back({ID_PREV_DIFF, text(28083)});
    if (CanMergeAll()) {
        menu.push_back({});
        menu.push_back({ID_ALL_FROM_LEFT, text(49003)});
        menu.push_back({ID_ALL_FROM_RIGHT, text(49004)});
    }
    return menu;
}

// Outside the rows the text is empty and is still sent, which clears the previous row's status.
std::string CZVCtrl::StatusTextOfRow(int row)
{
    std::string status;
    const int index = AttributeOfRow(row);
    if (index >= 0) {
        status = ZVStringTable::format(49774, {m_node->getAttributeRows()->name(std::size_t(index))});
        if (m_diffCol >= 0) {
            std::string diff = ZVAttrGridIcons::iconText(ZVAttrGridIcons::differenceIcon(modificationOf(index)));
            // A missing difference is spelled out, whereas a missing decision below is left out.
            status += " *** " + (diff.empty() ? std::string(ZVStringTable::get(47107)) : diff);
        }
        if (m_decisionCol >= 0) {
            const std::string decision = ZVAttrGridIcons::iconText(decisionIconOf(index));
            if (!decision.empty()) status += " *** " + decision;
        }
    }
    m_host.setStatusText(status);
    return status;
}

void CZVCtrl::DrawCellBackground(const CSuperGridTreeItem* item, int column, bool selected, CSuperGridCellDC& dc,
                                 unsigned textColour)
{
    // The base class draws first, so the colour and weight set below are the ones left for the
    // cell's text.
    CSuperGridCtrl::DrawCellBackground(item, column, selected, dc, textColour);
    const CSuperGridItemInfo* info = GetData(item);
    if (!info || !m_node) return;
    if (m_node->isAttributeDecided(std::int64_t(info->GetItemData()))) {
        // A selected cell keeps the text colour it was given; only the weight tells pending from
        // decided there.
        if (!selected) dc.SetTextColour(m_decidedColour);
        dc.SetFontWeight(0);
    } else {
        if (!selected) dc.SetTextColour(kPendingTextColour);
        dc.SetFontWeight(kPendingWeight);
    }
}

void CZVCtrl::EndDrawCell(CSuperGridCellDC& dc)
{
    // Keeps the pending weight from staying on the drawing context after the cell.
    dc.SetFontWeight(0);
}

void CZVCtrl::GetToolTipText(const CSuperGridTreeItem* item, int column, int image, std::string& text)
{
    // A null item stands for the header.
    if (item) text = column != m_nameCol ? ZVAttrGridIcons::iconText(image) : std::string();
    else text = HeaderToolTip(column);
}

// Climbs from the node towards the root until the host finds a file for the side. A file of the
// node itself gives the caption and the file; one found higher up has the "no object" line in
// front.
std::string CZVCtrl::HeaderToolTip(int column) const
{
    IZVAttrGridHost::Side side;
    if (column == m_leftCol) side = IZVAttrGridHost::Left;
    else if (column == m_rightCol) side = IZVAttrGridHost::Right;
    else if (column == m_baseCol && column >= 0) side = IZVAttrGridHost::Base;
    else return {};
    const std::string noObject(ZVStringTable::get(49772));
    std::string text;
    for (IZVTreeNode* node = m_node; node; node = node->getParent()) {
        std::string file;
        if (m_host.getElementFileName(node, side, file)) return text + m_host.getCaption(side) + "\n" + file;
        // Assigned, not appended, so the line appears once however many levels are climbed.
        text = noObject + "\n";
    }
    return noObject;
}
