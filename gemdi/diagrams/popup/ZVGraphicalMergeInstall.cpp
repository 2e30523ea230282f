/*
 * Wires graphical merging into the main frame through three hooks. One wraps a view in a merge
 * helper on request; the other two fill and clear the views' popup. Filling needs a helper made by
 * the first hook, because it passes on the inner helper that only CZVFrameMergeHelper exposes.
 */
#include "gemdi/diagrams/popup/ZVGraphicalMergeInstall.h"

#include <memory>

#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/diagrams/gmerge/CZVGraphicalMergeHelper.h"
#include "gemdi/diagrams/popup/CZVDiagramPopupItems.h"
#include "gemdi/diagrams/popup/CZVMergeTargetView.h"

namespace {

// The frame's view of the helper built for one callback.
class CZVFrameMergeHelper : public IZVGraphicalMergeHelper {
public:
    explicit CZVFrameMergeHelper(CView* view) : m_helper(CZVMergeTargetView::of(view)) {}
    bool canMerge() const override { return m_helper.canMerge(); }
    void merge(int side) override { m_helper.merge(side); }
    const CZVGraphicalMergeHelper& helper() const { return m_helper; }

private:
    CZVGraphicalMergeHelper m_helper;
};

} // namespace

void installGraphicalMerge()
{
    ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    hooks.makeMergeHelper = [](CView* view) -> std::unique_ptr<IZVGraphicalMergeHelper> {
        return std::make_unique<CZVFrameMergeHelper>(view);
    };
    // Both popup lambdas hold this pointer, so removal works on the same object that filled the
    // menu.
    auto items = std::make_shared<CZVDiagramPopupItems>();
    hooks.fillPopupItems = [items](IZVGraphicalMergeHelper* helper, CPopUpItemList& popup) {
        // A null helper, or one of another class, adds no entries.
        if (auto* own = dynamic_cast<CZVFrameMergeHelper*>(helper)) items->fillMenu(popup, own->helper());
    };
    hooks.removePopupItems = [items](CPopUpItemList& popup) { items->removeFromMenu(popup); };
}
