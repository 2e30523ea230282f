#pragma once
// The pair node of two types, labelled by name or, without one, by declaration.
#include "gemdi/engine/tree/IZVTNDouble.h"

class IZVTypeDouble : public IZVTNDouble {
public:
    IZVTypeDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVTypeDouble() override;

    std::string getLabel() override;
    std::string getName() override;
    // A type merges as any element does.
    bool mergesOnAnyThread() const override;
};

// A type's shown name: its name, its declaration when unnamed, " (U)" after the name of an
// unresolved one.
std::string getTypeShownName(const IDObject* type);
