#pragma once
// An element a diagram owns (annotation, dependency, tag ...) on both sides: it follows its
// diagram's decision and is merged into the copy its diagram brought along.
#include "gemdi/engine/tree/IZVTNDouble.h"

class IZVDiagramAggregateDouble : public IZVTNDouble {
public:
    IZVDiagramAggregateDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* base,
                              IZVTreeNode* diagramNode);
    ~IZVDiagramAggregateDouble() override;

    IZVTreeNode* getDiagramNode() const { return m_diagramNode; }

    IDObject* createMergedElement() override;
    bool isLeftTaken() override { return m_diagramNode ? m_diagramNode->isLeftTaken() : true; }
    bool isResolvable() override { return !m_parent || m_parent->isResolvable(); }

private:
    IZVTreeNode* m_diagramNode;
};
