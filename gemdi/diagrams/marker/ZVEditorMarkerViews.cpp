/*
 * Adapts graphic editor views to the interface the marker drives, mostly by forwarding calls. Each
 * editor view gets one adapter, created on first lookup and reused until the view reports its
 * destruction, so repeated lookups return the same pointer. The synchronizer adapter unwraps these
 * objects again to hand the real editor views to the platform's synchronizer.
 */
#include "gemdi/diagrams/marker/ZVEditorMarkerViews.h"

#include <QWidget>

#include "gemdi/diagrams/views/CZVGEView.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/FxDefs.h"
#include "platform/geditor/CGEViewPortSynchronizer.h"

namespace {

class EditorSynchronizer : public IZVViewSynchronizer {
public:
    void SyncZoom(bool on) override { m_synchronizer.SyncZoom(on); }
    void SyncHScroll(bool on) override { m_synchronizer.SyncHScroll(on); }
    void SyncVScroll(bool on) override { m_synchronizer.SyncVScroll(on); }
    void SyncDestroy(bool on) override { m_synchronizer.SyncDestroy(on); }
    void AddView(IZVMarkedView* view) override
    {
        // A marked view of another kind has no editor view behind it and is ignored.
        if (auto* editor = dynamic_cast<ZVEditorMarkedView*>(view)) m_synchronizer.AddView(editor->GetView());
    }
    void RemoveAll() override { m_synchronizer.RemoveAll(); }

private:
    CGEViewPortSynchronizer m_synchronizer;
};

} // namespace

void ZVEditorMarkedView::ShowFrame()
{
    CFrameWnd* frame = m_view->GetParentFrame();
    if (!frame) return;
    frame->ShowWindow(SW_SHOWNORMAL);
    // An MDI child is brought forward by activating it; another kind of frame has its widget
    // raised instead.
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
        child->ActivateFrame(SW_SHOWNORMAL);
    else if (QWidget* widget = frame->GetWidget())
        widget->raise();
}

void ZVEditorMarkedView::ClearDiffMarksAndSelections() { m_view->ClearDiffMarksAndSelections(); }

void ZVEditorMarkedView::MarkElementForZeltaVine(IDObject* element, bool current, bool blink, bool highlight,
                                                 std::uint32_t colour, int lineStyle)
{
    m_view->MarkElementForZeltaVine(element, current, blink, highlight, colour, lineStyle);
}

void ZVEditorMarkedView::refreshCGEView(bool all) { m_view->refreshCGEView(all); }

ZVEditorMarkerViews::ZVEditorMarkerViews() = default;
ZVEditorMarkerViews::~ZVEditorMarkerViews() = default;

IZVMarkedView* ZVEditorMarkerViews::ViewOf(CGEView* view)
{
    if (!view) return nullptr;
    auto it = m_views.find(view);
    if (it != m_views.end()) return it->second.get();
    auto marked = std::make_unique<ZVEditorMarkedView>(view);
    // Taken before the move, which leaves marked empty.
    IZVMarkedView* raw = marked.get();
    m_views.emplace(view, std::move(marked));
    // Registered once per view, because later calls return from the map above. The callback
    // captures this object, which must therefore outlive the views it has seen. Erasing the entry
    // invalidates pointers returned earlier, and keeps a new view at the same address from getting
    // the old adapter.
    view->AddListener([this](CGEView& gone, GEViewEvent event) {
        if (event == GEViewEvent::Destroyed) m_views.erase(&gone);
    });
    return raw;
}

IZVMarkedView* ZVEditorMarkerViews::FindView(IDObject* diagram) { return ViewOf(findDiagramView(diagram)); }

std::unique_ptr<IZVViewSynchronizer> ZVEditorMarkerViews::MakeSynchronizer()
{
    return std::make_unique<EditorSynchronizer>();
}
