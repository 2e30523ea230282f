#pragma once
// The one-sided node of a code-generation configuration: merged as a new element.
#include "gemdi/engine/tree/IZVTNSingle.h"

class IZVConfigurationSingle : public IZVTNSingle {
public:
    IZVConfigurationSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVConfigurationSingle() override;

    IDObject* createMergedElement() override;
};
