#pragma once
// The graphical merge's view of a graphic-editor view: the diagram, the selection, the side of a
// comparison view, the refresh command and the document's views. Not owning.
#include "gemdi/diagrams/gmerge/IZVMergeTargetView.h"

class CGEView;
class CView;

class CZVMergeTargetView : public IZVMergeTargetView {
public:
    explicit CZVMergeTargetView(CGEView& view) : m_view(view) {}
    // For a graphic-editor view, else null.
    static std::unique_ptr<IZVMergeTargetView> of(CView* view);

    CGEView& GetView() const { return m_view; }

    IDObject* GetCoreDiagram() const override;
    std::vector<CGIObject*> GetSelectedGIObjects() const override;
    int getViewSide() const override;
    std::unique_ptr<IZVMergeTargetView> findDiagramView(IDObject* diagram) const override;
    void sendRefresh() override;
    void EnsureVisibility(CGIObject* item) override;
    void updateAllViews(int hint) override;

private:
    CGEView& m_view;
};
