#pragma once
// The pair node of two packages: a merged package is made empty in the merge project with its
// own "TopLevel" class; the project's default package goes into the merge project's one.
#include "gemdi/engine/tree/IZVTNDouble.h"

class IZVSubsystemDouble : public IZVTNDouble {
public:
    IZVSubsystemDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVSubsystemDouble() override;

    IDObject* createMergedElement() override;
    // A package makes its own element apart from its children's.
    bool mergesChildrenApart() const override;
    void prepareMergedElement(PackedObject* packed) override;

    // Whether the chosen default package of the project node (the nearest one when null) is
    // one of this node's elements.
    bool isDefaultPackage(IZVTreeNode* projectNode = nullptr);
};
