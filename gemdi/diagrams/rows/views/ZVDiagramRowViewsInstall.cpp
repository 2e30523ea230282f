#include "gemdi/diagrams/rows/views/ZVDiagramRowViewsInstall.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/geditor/GEViewLibrary.h"

void installDiagramRowViews()
{
    ZVDiagramRowViews& views = ZVDiagramRowViews::get();
    views.openDiagramView = [](IDObject* diagram, int side, bool show) {
        CZVGEView::OpenDiagramView(diagram, GetCurrentBrowserDoc(), ZVDiagramViewSide(side), show);
    };
    views.closeDiagramView = [](IDObject* diagram) {
        CZVGEView* view = findDiagramView(diagram);
        CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
        if (!frame) return;
        // Out of the registry before its frame takes the view with it.
        DeregisterView(view);
        frame->DestroyWindow();
    };
}
