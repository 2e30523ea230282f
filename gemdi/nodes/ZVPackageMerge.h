#pragma once
// Steps the pair and the one-sided package node share when they merge a package.
#include <string>

class IClass;
class IDObject;
class ISubsystem;
class IZVTreeNode;

namespace ZVPackageMerge {
// The General setting "DisableDefaultPackageNameReset", read once per process.
bool isDefaultPackageNameResetDisabled();
// Forgets the value read (tests).
void resetSettingCache();
// Gives a package without a default composite a "TopLevel" class, not a unit of its own.
void ensureTopLevelClass(IDObject* element);
// Whether the node has a top-level class child in the merge: only then does its merged package
// get one, so that a package without one is merged without one.
bool takesTopLevelClass(IZVTreeNode& node);
// A new element of the element's user class, with the "TopLevel" class when it is a package and
// withTopLevel holds.
IDObject* newPackageLike(const IDObject* element, bool withTopLevel);
// The merge project's default package (made when the project has none), renamed after the node
// unless the setting keeps its name; with a "TopLevel" class when the node takes one.
ISubsystem* mergeIntoDefaultPackage(IZVTreeNode& node);

// Completing a merged package gives it and its parts the compared elements' ids and values;
// this keeps what must outlive that: the package's default composite, its place as the merge
// project's default package, and the default package's name when the setting keeps it.
class PackageCompletion {
public:
    // becomesDefault: the package is to be the default package; intoExisting: it is the merge
    // project's own default package.
    PackageCompletion(IDObject* merged, bool becomesDefault, bool intoExisting);
    // Call once the package is complete.
    void restore();

private:
    ISubsystem* m_package;
    IClass* m_defaultComposite;
    bool m_isDefault;
    bool m_keepName;
    std::string m_name;
};
} // namespace ZVPackageMerge
