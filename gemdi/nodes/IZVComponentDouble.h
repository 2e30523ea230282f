#pragma once
// The pair node of two components: the pseudo row "active config", the chosen active
// configuration written into the merged component, the project's component merged into the
// merge project's own.
#include "gemdi/engine/tree/IZVTNDouble.h"

class ICodeGenConfigInfo;

class IZVComponentDouble : public IZVTNDouble {
public:
    IZVComponentDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVComponentDouble() override;

    IDObject* createMergedElement() override;
    void computeAttributeDifferences() override;
    void prepareMergedElement(PackedObject* packed) override;
    IZVTreeNode* findInconsistency() override;
    void putAttributeValues(PackedObject& packed) override;

    // The active configuration of the side the row "active config" shows; null when it shows
    // neither or there is no row.
    ICodeGenConfigInfo* getChosenActiveConfig();
};
