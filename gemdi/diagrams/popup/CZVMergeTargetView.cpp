/*
 * Gives the merge code access to an editor view through the IZVMergeTargetView interface,
 * forwarding selection, visibility and refresh requests. The wrappers hold a reference and do not
 * own the view, so one must not be used after its view is gone.
 */
#include "gemdi/diagrams/popup/CZVMergeTargetView.h"

#include "gemdi/diagrams/views/CZVGEView.h"
#include "platform/fx/CDocument.h"
#include "platform/geditor/GECommands.h"

std::unique_ptr<IZVMergeTargetView> CZVMergeTargetView::of(CView* view)
{
    auto* editor = dynamic_cast<CGEView*>(view);
    return editor ? std::make_unique<CZVMergeTargetView>(*editor) : nullptr;
}

IDObject* CZVMergeTargetView::GetCoreDiagram() const { return m_view.GetCoreDiagram(); }

std::vector<CGIObject*> CZVMergeTargetView::GetSelectedGIObjects() const
{
    CListGIObject selected;
    m_view.GetSelectedGIObjects(selected);
    return selected;
}

int CZVMergeTargetView::getViewSide() const
{
    // Plain editor views are accepted too; they belong to no comparison side and answer 0.
    const auto* compared = dynamic_cast<const CZVGEView*>(&m_view);
    return compared ? int(compared->GetSide()) : 0;
}

std::unique_ptr<IZVMergeTargetView> CZVMergeTargetView::findDiagramView(IDObject* diagram) const
{
    // The leading :: is needed, since the bare name would find this member function instead of the
    // free one.
    CZVGEView* open = ::findDiagramView(diagram);
    return open ? std::make_unique<CZVMergeTargetView>(*open) : nullptr;
}

void CZVMergeTargetView::sendRefresh() { m_view.SendMessage(WM_COMMAND, ID_ZV_REFRESH); }

void CZVMergeTargetView::EnsureVisibility(CGIObject* item) { m_view.EnsureVisibility(item); }

void CZVMergeTargetView::updateAllViews(int hint)
{
    if (CDocument* document = m_view.GetDocument()) document->UpdateAllViews(nullptr, hint);
}
