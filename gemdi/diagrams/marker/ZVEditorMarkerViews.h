#pragma once
// The marker's views on the graphic editor: the open comparison view of a diagram, marked through
// the editor's operations, and the editor's viewport synchronizer.
#include <memory>
#include <unordered_map>

#include "gemdi/diagrams/marker/IZVMarkerViews.h"

class CGEView;

// One editor view as the marker drives it.
class ZVEditorMarkedView : public IZVMarkedView {
public:
    explicit ZVEditorMarkedView(CGEView* view) : m_view(view) {}
    void ShowFrame() override;
    void ClearDiffMarksAndSelections() override;
    void MarkElementForZeltaVine(IDObject* element, bool current, bool blink, bool highlight, std::uint32_t colour,
                                 int lineStyle) override;
    void refreshCGEView(bool all) override;
    CGEView* GetView() const { return m_view; }

private:
    CGEView* m_view;
};

class ZVEditorMarkerViews : public IZVMarkerViews {
public:
    ZVEditorMarkerViews();
    ~ZVEditorMarkerViews() override;
    IZVMarkedView* FindView(IDObject* diagram) override;
    std::unique_ptr<IZVViewSynchronizer> MakeSynchronizer() override;
    // The marked view of an editor view (kept until the view goes); null for null.
    IZVMarkedView* ViewOf(CGEView* view);

private:
    std::unordered_map<CGEView*, std::unique_ptr<ZVEditorMarkedView>> m_views;
};
