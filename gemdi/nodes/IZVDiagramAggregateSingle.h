#pragma once
// An element a diagram owns, on one side only.
#include "gemdi/engine/tree/IZVTNSingle.h"

class IZVDiagramAggregateSingle : public IZVTNSingle {
public:
    IZVDiagramAggregateSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* base,
                              IZVTreeNode* diagramNode);
    ~IZVDiagramAggregateSingle() override;

    IZVTreeNode* getDiagramNode() const { return m_diagramNode; }

    IDObject* createMergedElement() override;
    bool isResolvable() override { return !m_parent || m_parent->isResolvable(); }

private:
    // A static reaction the diagram copy lacks, copied into the merged statechart at its merged
    // state; null when either is not merged.
    IDObject* copyStaticReaction();

    IZVTreeNode* m_diagramNode;
};
