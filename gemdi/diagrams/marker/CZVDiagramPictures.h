#pragma once
// The automation's pictures of compared diagrams: a hidden view of the side's diagram with the
// diagram's differences marked in it, drawn whole into one picture.
#include "gemdi/app/automation/IZVDiagramPictures.h"

class CZVDiagramPictures : public IZVDiagramPictures {
public:
    bool IsDiagramRow(IBrNode* row) override;
    IDObject* DiagramOf(IDObject* element) override;
    std::unique_ptr<IZVPictureView> OpenDiagramView(IDObject* diagram, CBrowserDoc* doc, int side,
                                                    IZVTreeNode* node) override;
};
