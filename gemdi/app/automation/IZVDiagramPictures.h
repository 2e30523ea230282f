#pragma once
// The seam through which the picture export reaches the diagram views: which rows hold a diagram,
// and a view of a side's diagram opened hidden with its differences marked. Until the diagram views
// install theirs no row holds a diagram and no view opens.
#include <memory>

class CBrowserDoc;
class IBrNode;
class IDObject;
class IZVTreeNode;
class QImage;

// A diagram view opened for the export.
class IZVPictureView {
public:
    virtual ~IZVPictureView() = default;
    // Pages across and down of the picture (1 and 1 for a one-page diagram).
    virtual void GetPageCount(int& across, int& down) = 0;
    // The whole diagram as one picture; false when it cannot be drawn.
    virtual bool Render(QImage& picture) = 0;
    // The view's frame is shown (then it stays when the export ends).
    virtual bool IsFrameVisible() = 0;
    virtual void DestroyFrame() = 0;
};

class IZVDiagramPictures {
public:
    virtual ~IZVDiagramPictures() = default;
    // The row holds a diagram (a diagram-holding row).
    virtual bool IsDiagramRow(IBrNode* row) = 0;
    // The element is a diagram (a statechart stands for its diagram); answers that diagram or null.
    virtual IDObject* DiagramOf(IDObject* element) = 0;
    // Opens the diagram for the document on side 1 (left), 2 (right) or 3 (base), not shown, with the
    // tree node's differences marked; null when no view opens.
    virtual std::unique_ptr<IZVPictureView> OpenDiagramView(IDObject* diagram, CBrowserDoc* doc, int side,
                                                            IZVTreeNode* node) = 0;

    // The installed seam; null: none (no diagram rows, no views).
    static IZVDiagramPictures* Instance();
    static void Install(IZVDiagramPictures* seam);
};
