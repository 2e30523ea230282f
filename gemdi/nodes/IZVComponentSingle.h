#pragma once
// The one-sided node of a component, with its "active config" row.
#include "gemdi/engine/tree/IZVTNSingle.h"

class IZVComponentSingle : public IZVTNSingle {
public:
    IZVComponentSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVComponentSingle() override;

    IDObject* createMergedElement() override;
    void computeAttributeDifferences() override;
    void prepareMergedElement(PackedObject* packed) override;
    IZVTreeNode* findInconsistency() override;
    void putAttributeValues(PackedObject& packed) override;
};
