/*
 * Merges a package pair by first getting a target package and then filling it. A copy is tried
 * first; if it gives nothing, the target is the default package of the merge project or a new one.
 * completeMerge then runs between the construction of a PackageCompletion and its restore call,
 * and that order has to be kept.
 */
#include "gemdi/nodes/IZVSubsystemDouble.h"

#include <typeinfo>

#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/nodes/IZVProjectDouble.h"
#include "gemdi/nodes/ZVNodeSupport.h"
#include "gemdi/nodes/ZVPackageMerge.h"
#include "gemdi/nodes/ZVProjectNodeLookup.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

IZVSubsystemDouble::IZVSubsystemDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement)
    : IZVTNDouble(left, right, parent, baseElement)
{
}

IZVSubsystemDouble::~IZVSubsystemDouble() = default;

bool IZVSubsystemDouble::isDefaultPackage(IZVTreeNode* projectNode)
{
    IZVProjectDouble* project = projectNodeOf(*this, projectNode);
    IDObject* chosen = project ? project->getChosenDefaultPackage() : nullptr;
    return chosen && (chosen == m_left || chosen == m_right);
}

void IZVSubsystemDouble::prepareMergedElement(PackedObject* packed)
{
    // Removed before the base class works on the values, so it is not among them there.
    if (packed) packed->getNamesAndValuesHandles().remove(ZVStr::DefaultComposite);
    IZVTNDouble::prepareMergedElement(packed);
}

// The exact type is compared, so a derived class gets false unless it overrides this.
bool IZVSubsystemDouble::mergesChildrenApart() const { return typeid(*this) == typeid(IZVSubsystemDouble); }

IDObject* IZVSubsystemDouble::createMergedElement()
{
    if (!isIncluded()) return nullptr;
    if (m_applied) return m_mergedElement;
    // Set before the work starts: a call arriving meanwhile returns the current m_mergedElement
    // instead of making a second package.
    m_applied = true;
    buildChildren();
    IDObject* merged = copyElementToResult();
    bool isDefault = false;
    bool intoExisting = false;
    if (!merged) {
        isDefault = isDefaultPackage();
        intoExisting = isDefault && !qlCast<IProfile>(m_left);
        merged = intoExisting ? ZVPackageMerge::mergeIntoDefaultPackage(*this)
                              : ZVPackageMerge::newPackageLike(m_left, ZVPackageMerge::takesTopLevelClass(*this));
    }
    m_mergedElement = merged;
    if (!merged) return nullptr;
    ZVNodeSupport::activateTakenSide(isLeftTaken(), merged);
    ZVPackageMerge::PackageCompletion completion(merged, isDefault, intoExisting);
    completeMerge();
    completion.restore();
    return m_mergedElement;
}
