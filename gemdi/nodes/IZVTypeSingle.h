#pragma once
// The one-sided node of a type, labelled by name or, without one, by declaration.
#include "gemdi/engine/tree/IZVTNSingle.h"

class IZVTypeSingle : public IZVTNSingle {
public:
    IZVTypeSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVTypeSingle() override;

    std::string getLabel() override;
    std::string getName() override;
    // A type merges as any element does.
    bool mergesOnAnyThread() const override;
};
