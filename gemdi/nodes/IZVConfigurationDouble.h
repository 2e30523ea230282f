#pragma once
// The pair node of two code-generation configurations: merged as a new element.
#include "gemdi/engine/tree/IZVTNDouble.h"

class IZVConfigurationDouble : public IZVTNDouble {
public:
    IZVConfigurationDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVConfigurationDouble() override;

    IDObject* createMergedElement() override;
};
