#pragma once
// The one-sided node of a package; taking it brings its top-level class along.
#include "gemdi/engine/tree/IZVTNSingle.h"

class IZVSubsystemSingle : public IZVTNSingle {
public:
    IZVSubsystemSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVSubsystemSingle() override;

    IDObject* createMergedElement() override;
    // A package makes its own element apart from its children's.
    bool mergesChildrenApart() const override;
    void markIncluded() override;
    void prepareMergedElement(PackedObject* packed) override;

    // Whether the chosen default package of the project node (the nearest one when null) is
    // this node's element.
    bool isDefaultPackage(IZVTreeNode* projectNode = nullptr);
};
