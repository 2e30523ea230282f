/*
 * Opens a comparison diagram in a view for picture output and wraps it so that the caller can
 * render it and close its frame. For a pair node that has a marker, the differences are marked
 * before the wrapper is returned. The marker looks up its views through the installed
 * IZVMarkerViews, so a temporary lookup object that answers with the new view is installed around
 * the marking and the former one is put back afterwards. A missing marker still gives a view, just
 * without marks.
 */
#include "gemdi/diagrams/marker/CZVDiagramPictures.h"

#include <QImage>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/browser/frame/IZVDiagramMarker.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/diagrams/marker/IZVMarkerViews.h"
#include "gemdi/diagrams/marker/ZVEditorMarkerViews.h"
#include "gemdi/diagrams/rows/IBrDiagramHoldingNode.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/engine/manager/CZVCurrentManagerGuard.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "platform/fx/CFrameWnd.h"

namespace {

// The views the marker finds while the hidden view is marked: the hidden one for its diagram.
class HiddenViewFirst : public IZVMarkerViews {
public:
    HiddenViewFirst(IZVMarkerViews* others, IDObject* diagram, CGEView* hidden)
        : m_others(others), m_diagram(diagram), m_hidden(hidden)
    {
    }
    IZVMarkedView* FindView(IDObject* diagram) override
    {
        // Only the pictured diagram is redirected; lookups for the other diagrams still reach the
        // views that were installed before, if there were any.
        if (diagram == m_diagram) return &m_hidden;
        return m_others ? m_others->FindView(diagram) : nullptr;
    }
    std::unique_ptr<IZVViewSynchronizer> MakeSynchronizer() override
    {
        return m_others ? m_others->MakeSynchronizer() : nullptr;
    }

private:
    IZVMarkerViews* m_others;
    IDObject* m_diagram;
    // Held by value, so the pointer FindView returns is good only while this object lives.
    ZVEditorMarkedView m_hidden;
};

class PictureView : public IZVPictureView {
public:
    explicit PictureView(CZVGEView* view) : m_view(view) {}
    void GetPageCount(int& across, int& down) override { across = down = 1; }
    bool Render(QImage& picture) override
    {
        picture = m_view->RenderPicture();
        return !picture.isNull();
    }
    bool IsFrameVisible() override
    {
        CFrameWnd* frame = m_view->GetParentFrame();
        return frame && frame->IsWindowVisible();
    }
    void DestroyFrame() override
    {
        if (CFrameWnd* frame = m_view->GetParentFrame()) frame->DestroyWindow();
    }

private:
    // Not owned: deleting the wrapper leaves the view open, and only DestroyFrame closes it.
    CZVGEView* m_view;
};

} // namespace

bool CZVDiagramPictures::IsDiagramRow(IBrNode* row) { return dynamic_cast<IBrDiagramHoldingNode*>(row) != nullptr; }

IDObject* CZVDiagramPictures::DiagramOf(IDObject* element) { return IZVDiagramAbs::getDiagramOf(element); }

std::unique_ptr<IZVPictureView> CZVDiagramPictures::OpenDiagramView(IDObject* diagram, CBrowserDoc* doc, int side,
                                                                    IZVTreeNode* node)
{
    if (!diagram || !doc) return nullptr;
    // Makes the document's manager current until the function returns, covering both the opening
    // and the marking.
    CZVCurrentManagerGuard current(&doc->GetManager());
    CZVGEView* view = CZVGEView::OpenDiagramView(diagram, doc, ZVDiagramViewSide(side), false);
    if (!view) return nullptr;
    IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance();
    IZVDiagramMarker* marker = env && node && node->isPairNode() ? env->GetDiagramMarker(node) : nullptr;
    if (marker) {
        IZVMarkerViews* installed = IZVMarkerViews::Instance();
        HiddenViewFirst views(installed, diagram, view);
        IZVMarkerViews::Install(&views);
        // Marks all differences, not just the current one, and asks for no view to be shown.
        marker->MarkDifferences(false, false);
        IZVMarkerViews::Install(installed);
    }
    return std::make_unique<PictureView>(view);
}
