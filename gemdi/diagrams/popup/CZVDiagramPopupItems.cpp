/*
 * Builds the comparison entries of a diagram view's context menu from a fixed table of records.
 * The constructor fills the table once; fillMenu then appends pointers to the records that suit
 * the view's side, the merge state and the selected item, and removeFromMenu takes them out again
 * by address. The lists hold no copies, so this object has to outlive any list that still contains
 * its entries. The selection is read through an interface, which lets the rules run without a real
 * view.
 */
#include "gemdi/diagrams/popup/CZVDiagramPopupItems.h"

#include <algorithm>

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/diagrams/gmerge/CZVGraphicalMergeHelper.h"
#include "gemdi/diagrams/popup/CZVMergeTargetView.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/nodes/IZVCGIObject.h"

namespace {

// The values index m_records and also the textOf table in the constructor, so a change of order
// must be made in both.
enum Record : std::size_t {
    Separator,
    BrowseFromHere,
    ReportDifferences,
    TakeFromLeft,
    TakeFromRight,
    IncludeFromLeft,
    IncludeFromRight,
    ExcludeFromMerge
};

constexpr ZVDiagramViewSide kLeft = 1, kRight = 2, kBase = 3, kMerge = 4;

// The answers of a helper built for the active view.
class CZVHelperSelection : public IZVPopupSelection {
public:
    explicit CZVHelperSelection(const CZVGraphicalMergeHelper& helper) : m_helper(helper)
    {
        // Both casts must succeed; a plain editor view leaves m_view null, and fillMenu then adds
        // nothing.
        if (auto* view = dynamic_cast<CZVMergeTargetView*>(helper.getView()))
            m_view = dynamic_cast<CZVGEView*>(&view->GetView());
    }
    bool isDiagramView() const override { return m_view; }
    std::uint32_t getSide() const override { return m_view ? m_view->GetSide() : 0; }
    bool isMergeStarted() const override
    {
        // Without a global manager the merge counts as not started.
        const CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
        return manager && manager->testStateFlags(ZVManagerFlag::MergeStarted);
    }
    bool canMerge() const override { return m_helper.canMerge(); }
    bool canMergeFromSide(int side) const override { return m_helper.canMergeFromSide(side); }
    bool isPairNode() const override { return m_helper.getNode() && m_helper.getNode()->isPairNode(); }
    bool hasCounterpart() const override { return m_helper.hasCounterpart(); }
    bool isExcludable() const override { return m_helper.isExcludable(); }

private:
    const CZVGraphicalMergeHelper& m_helper;
    CZVGEView* m_view = nullptr;
};

} // namespace

CZVDiagramPopupItems::CZVDiagramPopupItems()
{
    const unsigned texts[] = {28074, 28073, 28075, 28076, 28077, 28078};
    // Shifted by one because m_texts[0] stays empty; the first id thus lands in m_texts[1].
    for (std::size_t i = 0; i < std::size(texts); ++i) m_texts[i + 1] = ZVSettingsAccess::loadResString(texts[i]);
    m_records[Separator].separator = 1;
    const std::pair<std::size_t, unsigned> entries[] = {
        {BrowseFromHere, ID_ZV_BROWSE_FROM_HERE},   {ReportDifferences, ID_ZV_REPORT_DIFFERENCES_SELECTED},
        {TakeFromLeft, ID_ZV_TAKE_FROM_LEFT},       {TakeFromRight, ID_ZV_TAKE_FROM_RIGHT},
        {IncludeFromLeft, ID_ZV_TAKE_FROM_LEFT},    {IncludeFromRight, ID_ZV_TAKE_FROM_RIGHT},
        {ExcludeFromMerge, ID_ZV_EXCLUDE_FROM_MERGE}};
    // Indexed by record: both include records, 5 and 6, share text 5, so ExcludeFromMerge, record
    // 7, uses text 6.
    const std::size_t textOf[] = {0, 1, 2, 3, 4, 5, 5, 6};
    for (const auto& [record, command] : entries) {
        // The records point into m_texts, so those strings must not change after this; copying the
        // object is disabled, which keeps the pointers from referring to another instance.
        m_records[record].text = m_texts[textOf[record]].c_str();
        m_records[record].command = command;
    }
    for (CPopUpItem& record : m_records)
        if (record.command == 0) record.secondText = m_texts[0].c_str();
}

void CZVDiagramPopupItems::fillMenu(CPopUpItemList& popup, const CZVGraphicalMergeHelper& helper)
{
    fillMenu(popup, CZVHelperSelection(helper));
}

void CZVDiagramPopupItems::fillMenu(CPopUpItemList& popup, const IZVPopupSelection& selection)
{
    if (!selection.isDiagramView()) return;
    const ZVDiagramViewSide side = selection.getSide();
    if (side != kMerge) {
        append(popup, Separator);
        append(popup, ReportDifferences);
        append(popup, BrowseFromHere);
    }
    if (!selection.isMergeStarted() || side == kBase) return;
    if (!selection.canMerge()) return;
    // A left or right view offers only its own side, while the merge view can offer both.
    const bool fromRight = (side == kRight || side == kMerge) && selection.canMergeFromSide(2);
    const bool fromLeft = (side == kLeft || side == kMerge) && selection.canMergeFromSide(1);
    if (!fromRight && !fromLeft) return;
    // Added only once a source side is certain, so the separator never ends up with nothing after
    // it.
    append(popup, Separator);
    if (selection.isExcludable()) append(popup, ExcludeFromMerge);
    const bool pair = selection.isPairNode();
    // Take and include records send the same command and differ in text. Example: in the left
    // view, a pair node without a counterpart gets IncludeFromLeft, and with one it gets
    // TakeFromLeft. A node that is no pair gets the take entry in the merge view and the include
    // entry elsewhere.
    const bool merged = pair && selection.hasCounterpart();
    if (fromRight) {
        if (pair) append(popup, merged ? TakeFromRight : IncludeFromRight);
        else if (side == kMerge) append(popup, TakeFromRight);
        else append(popup, IncludeFromRight);
    }
    if (fromLeft) {
        if (pair) append(popup, merged ? TakeFromLeft : IncludeFromLeft);
        else if (side == kMerge) append(popup, TakeFromLeft);
        else append(popup, IncludeFromLeft);
    }
}

void CZVDiagramPopupItems::removeFromMenu(CPopUpItemList& popup)
{
    // Every entry: the separator record may be in the list twice.
    popup.remove_if([this](const CPopUpItem* entry) {
        // Compared by address, so an entry from elsewhere with the same command stays in the list.
        return std::any_of(m_records.begin(), m_records.end(), [entry](const CPopUpItem& r) { return &r == entry; });
    });
}
