/*
 * Merges a package found on one side and decides what is taken with it. Including the package also
 * includes its top-level class, and merging either copies the element whole or obtains a package
 * and lets completeMerge fill it. Both paths share m_applied and m_mergedElement, so a repeated
 * call returns the first result.
 */
#include "gemdi/nodes/IZVSubsystemSingle.h"

#include <typeinfo>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/nodes/IZVProjectDouble.h"
#include "gemdi/nodes/ZVNodeSupport.h"
#include "gemdi/nodes/ZVPackageMerge.h"
#include "gemdi/nodes/ZVProjectNodeLookup.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"

IZVSubsystemSingle::IZVSubsystemSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent,
                                       IDObject* baseElement)
    : IZVTNSingle(element, side, parent, baseElement)
{
}

IZVSubsystemSingle::~IZVSubsystemSingle() = default;

bool IZVSubsystemSingle::isDefaultPackage(IZVTreeNode* projectNode)
{
    IZVProjectDouble* project = projectNodeOf(*this, projectNode);
    IDObject* chosen = project ? project->getChosenDefaultPackage() : nullptr;
    return chosen && chosen == m_element;
}

void IZVSubsystemSingle::prepareMergedElement(PackedObject* packed)
{
    if (packed) packed->getNamesAndValuesHandles().remove(ZVStr::DefaultComposite);
    IZVTNSingle::prepareMergedElement(packed);
}

void IZVSubsystemSingle::markIncluded()
{
    // Stops a repeated call from including the top-level class again, which might have been
    // decided otherwise since.
    if (m_included) return;
    IZVTNSingle::markIncluded();
    IZVChildrenIterator it(this, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        auto* single = dynamic_cast<IZVTNSingle*>(child);
        if (single && single->getName() == IPN::TopLevelClass) {
            // The class inherits whether the decision was automatic. The first one-sided child of
            // that name ends the search; a top-level class present on both sides is a pair node
            // and is not touched.
            single->include(m_decidedAutomatically);
            break;
        }
    }
}

bool IZVSubsystemSingle::mergesChildrenApart() const { return typeid(*this) == typeid(IZVSubsystemSingle); }

IDObject* IZVSubsystemSingle::createMergedElement()
{
    if (!isIncluded() || getNodeInMerge() != this) return nullptr;
    // A package that is in the result merely because of something below it takes the general path,
    // without the default package handling.
    if (isIncludedByDescendant() && !m_included) return IZVTNSingle::createMergedElement();
    if (m_applied) return m_mergedElement;
    m_applied = true;
    IDObject* merged = copyElementToResult();
    bool isDefault = false;
    if (!merged) {
        // Children are needed from here on, since takesTopLevelClass is asked about this node; a
        // successful copy skips this step.
        buildChildren();
        isDefault = isDefaultPackage();
        merged = isDefault ? ZVPackageMerge::mergeIntoDefaultPackage(*this)
                           : ZVPackageMerge::newPackageLike(m_element, ZVPackageMerge::takesTopLevelClass(*this));
    }
    m_mergedElement = merged;
    if (!merged) return nullptr;
    ZVNodeSupport::activateTakenSide(isLeftTaken(), merged);
    ZVPackageMerge::PackageCompletion completion(merged, isDefault, isDefault);
    completeMerge();
    completion.restore();
    return m_mergedElement;
}
