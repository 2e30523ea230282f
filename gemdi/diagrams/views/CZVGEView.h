#pragma once
// The comparison's diagram view: the editor's view of one side of a compared diagram (left,
// right, base or merge), titled with its side, with the commands that walk, highlight and scroll
// the marked differences, and the operations that open a diagram in its quarter of the window.
#include <cstdint>

#include "platform/geditor/CGEView.h"

class CBrowserDoc;
class CCmdUI;
class CZeltaVineManager;
class IDObject;
class IZVTreeNode;

// 1 left, 2 right, 3 base, 4 merge; 0 while the diagram was never set.
using ZVDiagramViewSide = std::uint32_t;

// A view's place in the main window's client area.
struct SZVViewPlace {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    bool operator==(const SZVViewPlace&) const = default;
};

class CZVGEView : public CGEView {
    FX_DECLARE_DYNCREATE(CZVGEView)
public:
    CZVGEView();
    ~CZVGEView() override;

    // Opens the diagram in a view of the side; null when it cannot (see the source for the steps).
    static CZVGEView* CreateDiagramView(IDObject* diagram, CBrowserDoc* document, ZVDiagramViewSide side, int x, int y,
                                        int cx, int cy, bool show);
    // The same in the side's quarter of the main window's client area.
    static CZVGEView* OpenDiagramView(IDObject* diagram, CBrowserDoc* document, ZVDiagramViewSide side, bool show);
    // The quarter of a client area of width by height for the side.
    static SZVViewPlace QuarterOf(int width, int height, ZVDiagramViewSide side);

    // Side and diagram, and the comparison node that stands for the diagram.
    void SetDiagramInfo(ZVDiagramViewSide side, IDObject* diagram);
    ZVDiagramViewSide GetSide() const { return m_side; }
    IDObject* GetDiagram() const { return m_diagram; }
    IZVTreeNode* GetTreeNode() const { return m_treeNode; }
    // The merged side's view: the diagrams it leads to open as merged ones.
    bool ShowsMerge() const override { return m_side == 4; }

    // The editor's update, then the side's caption and " - " in front of the frame's text.
    void OnUpdate(CView* sender, intptr_t hint, CObject* hintObject) override;
    // Activated, the view comes to the top with the other open views of its diagram, so that
    // they show tiled as they were placed.
    void OnActivateView(bool activate, CView* activateView, CView* deactiveView) override;

    void OnUpdateDiagramCommand(CCmdUI* ui);
    void OnPrintActive();
    void OnFirstDifference();
    void OnNextDifference();
    void OnPreviousDifference();
    void OnLastDifference();
    void OnHighlightDifferences();
    void OnUpdateHighlightDifferences(CCmdUI* ui);
    void OnSynchronizedScrolling();
    void OnUpdateSynchronizedScrolling(CCmdUI* ui);

    // The toolbar check states remembered per command (tests start from unchecked).
    static void ResetRememberedCheckStates();

private:
    // The manager of the view's comparison (its document's), else the current one.
    CZeltaVineManager* Manager() const;
    // The pair node's left, right or base diagram is open in a view.
    bool HasOpenSideView() const;
    enum class Walk { First, Next, Previous, Last };
    void WalkDifferences(Walk walk);
    void OnUpdateCheckedCommand(CCmdUI* ui, bool highlight);

    ZVDiagramViewSide m_side = 0;
    IDObject* m_diagram = nullptr;
    IZVTreeNode* m_treeNode = nullptr;
};

// The open comparison view that shows the diagram under the current secondary view key, or null.
CZVGEView* findDiagramView(IDObject* diagram);
