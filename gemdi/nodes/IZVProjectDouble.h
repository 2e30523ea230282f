#pragma once
// The root pair node of a whole-project comparison: two pseudo rows for the default package and
// the active component, predefined-types packages kept out of the comparison, and the merge
// project itself as the merged element.
#include "gemdi/engine/tree/IZVTNDouble.h"

class IComponent;
class IProject;
class ISubsystem;

class IZVProjectDouble : public IZVTNDouble {
public:
    IZVProjectDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement);
    ~IZVProjectDouble() override;

    IDObject* createMergedElement() override;
    // The project makes its element apart from its children's; it first includes a chosen
    // default package or component that is an unresolved reference.
    bool mergesChildrenApart() const override;
    bool includesMoreWhenMerged() override;
    IDObject* getMergedElement() override;
    void computeAttributeDifferences() override;
    void prepareMergedElement(PackedObject* packed) override;
    IZVTreeNode* findInconsistency() override;
    void putAttributeValues(PackedObject& packed) override;
    bool acceptChild(IDObject* element) override;

    // The default package of the side the row "defaultSubsystem" shows; when the right side
    // shown has none, the left one (the project is never left without a default package).
    ISubsystem* getChosenDefaultPackage();
    // The component of the side the row "defaultComponent" shows; null when it shows neither.
    IComponent* getChosenComponent();

private:
    // 1 left, 2 right, 0 neither; an empty right value taken counts as the left side, and so
    // do equal values (both empty when both default packages are unnamed or absent).
    int getChosenSide(const char* row);
    // Takes the merge project's own default package out when no package was merged into it
    // (the compared projects have none): the temporary package is never written.
    void dropUnusedDefaultPackage(IProject* project, ISubsystem* temporary);
    // The side's predefined-types packages that are not compared come into the merge as they
    // are, at their places.
    void takePredefinedPackages(IProject& merged, IProject* side);
};

// A package marked as holding the predefined types.
bool isPredefinedTypesPackage(const IDObject* element);
