/*
 * Merges a pair of projects into the merge project. Unlike other elements, the result is not a
 * copy but the existing project, which the children are merged into. The default package and
 * component are shown as rows of names, and the chosen side of a row decides which reference
 * counts. Predefined-types packages are kept out of the tree in most modes, so they are set aside
 * during the merge and then supplemented from the taken side. createMergedElement runs these steps
 * in a fixed order.
 */
#include "gemdi/nodes/IZVProjectDouble.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/nodes/ZVNodeSupport.h"
#include "gemdi/nodes/ZVProjectNodeLookup.h"
#include "gemdi/nodes/ZVSitePropertiesMerge.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"

namespace {
// The predefined-types packages of a project, out of it while the project is written, back in
// afterwards at their places (also when the writing throws).
class PredefinedPackagesAside {
public:
    explicit PredefinedPackagesAside(IProject* project) : m_project(project)
    {
        if (!project) return;
        const auto& aggregates = project->aggregates();
        // Walks backwards so that removing a package does not shift the positions still to be
        // visited.
        for (std::size_t i = aggregates.size(); i-- > 0;)
            if (isPredefinedTypesPackage(aggregates[i].get())) {
                IDObject* package = aggregates[i].get();
                m_kept.push_back({i, project->removeAggregate(package)});
            }
    }
    ~PredefinedPackagesAside()
    {
        // Reinserts the lowest position first, so the recorded positions fit again. Packages from
        // 1 and 3 of five are taken out as 3, then 1; putting back 1 first makes 3 correct for the
        // other. The minimum covers a project that has become shorter meanwhile.
        for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
            const std::size_t position = std::min(it->first, m_project->aggregates().size());
            m_project->addAggregate(std::move(it->second), position);
        }
    }
    PredefinedPackagesAside(const PredefinedPackagesAside&) = delete;
    PredefinedPackagesAside& operator=(const PredefinedPackagesAside&) = delete;

private:
    IProject* m_project;
    std::vector<std::pair<std::size_t, std::unique_ptr<IDObject>>> m_kept;   // last position first
};

// The node of a chosen element that is an unresolved reference, when it is left out so far.
IZVTNSingle* unresolvedChoiceLeftOut(IDObject* chosen)
{
    if (!chosen || !chosen->isUR()) return nullptr;
    // Null for pair nodes and unregistered elements too; the remaining case is a one-sided node
    // not yet in the merge.
    auto* single = dynamic_cast<IZVTNSingle*>(ZVNodeSupport::registeredNode(chosen));
    return single && !single->isIncluded() ? single : nullptr;
}

// Includes the one-sided node of an unresolved choice so the choice is in the merge.
void includeUnresolvedChoice(IDObject* chosen)
{
    if (IZVTNSingle* single = unresolvedChoiceLeftOut(chosen)) single->include(false);
}

// Whether the chosen element has a node left out of the merge.
bool isLeftOutOfMerge(IDObject* chosen)
{
    // Unresolved references are not reported, because createMergedElement includes them itself. An
    // element without a node does not count as left out either.
    if (!chosen || chosen->isUR()) return false;
    IZVTreeNode* node = ZVNodeSupport::registeredNode(chosen);
    return node && !node->isIncluded();
}
} // namespace

IZVProjectDouble* projectNodeOf(const IZVTreeNode& from, IZVTreeNode* given)
{
    // A given node takes precedence over the one reached from the tree; the answer is null if it
    // is no project pair.
    return dynamic_cast<IZVProjectDouble*>(given ? given : from.getProjectNode());
}

bool isPredefinedTypesPackage(const IDObject* element)
{
    auto* package = qlCast<ISubsystem>(element);
    return package && package->isPredefinedTypes();
}

IZVProjectDouble::IZVProjectDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement)
    : IZVTNDouble(left, right, parent, baseElement)
{
}

IZVProjectDouble::~IZVProjectDouble() = default;

void IZVProjectDouble::computeAttributeDifferences()
{
    // The inherited rows come first. The two added here hold names, and getChosenSide later finds
    // them by row name; the component's row is called differently from the reference it reads.
    IZVTNDouble::computeAttributeDifferences();
    IDObject* base = m_base.getObject();
    using ZVNodeSupport::firstReferenceName;
    // A side without the reference shows an empty value, so the difference is seen.
    for (const auto& [row, reference] : {std::pair{ZVStr::DefaultSubsystem, ZVStr::DefaultSubsystem},
                                         std::pair{ZVStr::DefaultComponent, ZVStr::Component}})
        addAttributeDifference(row, firstReferenceName(m_left, reference), firstReferenceName(m_right, reference),
                               firstReferenceName(base, reference));
}

// Answers 1 for left, 2 for right and 0 for no choice. A side shown by the row wins; otherwise the
// names decide. Left "A" with right empty gives 1, left empty with right "A" gives 0, and "A"
// against "B" gives 0 until a side is chosen.
int IZVProjectDouble::getChosenSide(const char* row)
{
    const int shown = getShownSide(row);
    if (shown != 0) return shown;
    // The right project has none: an empty choice keeps the left one.
    const int index = findAttributeIndex(row);
    if (index < 0) return 0;
    const std::size_t i = std::size_t(index);
    // Both sides name the same (or both an unnamed) one: the left's stands for both.
    if (m_rows->left(i) == m_rows->right(i)) return 1;
    const bool leftHas = !m_rows->left(i).empty();
    const bool rightHas = !m_rows->right(i).empty();
    return leftHas && !rightHas ? 1 : 0;
}

ISubsystem* IZVProjectDouble::getChosenDefaultPackage()
{
    // Side 0 leads to a null project and a null answer, which the helpers above take as nothing to
    // check or include.
    const int side = getChosenSide(ZVStr::DefaultSubsystem);
    auto* project = qlCast<IProject>(side == 1 ? m_left : side == 2 ? m_right : nullptr);
    return project ? project->getDefaultSubsystem() : nullptr;
}

IComponent* IZVProjectDouble::getChosenComponent()
{
    const int side = getChosenSide(ZVStr::DefaultComponent);
    auto* project = qlCast<IProject>(side == 1 ? m_left : side == 2 ? m_right : nullptr);
    return project ? project->getComponent() : nullptr;
}

bool IZVProjectDouble::acceptChild(IDObject* element)
{
    // Predefined-types packages become children in the two modes named below.
    // takePredefinedPackages asks this same question, so a package is handled either by the tree
    // or by that method, not both.
    if (!isPredefinedTypesPackage(element)) return true;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager &&
           (manager->isMode(ZVManagerMode::RoundTrip) || manager->isMode(ZVManagerMode::MergeElementsAPI));
}

void IZVProjectDouble::prepareMergedElement(PackedObject* packed)
{
    if (packed) {
        // Removes the two references from the packed handles before the base class works on them,
        // so the packed side does not bring its own default package and component along.
        packed->getNamesAndValuesHandles().remove(ZVStr::DefaultSubsystem);
        packed->getNamesAndValuesHandles().remove(ZVStr::Component);
    }
    IZVTNDouble::prepareMergedElement(packed);
}

void IZVProjectDouble::putAttributeValues(PackedObject& packed)
{
    IZVTNDouble::putAttributeValues(packed);
    // The rows exist for display and choice; their name texts must not be written as attributes of
    // the project.
    packed.getNamesAndValuesAtt().remove(ZVStr::DefaultSubsystem);
    packed.getNamesAndValuesAtt().remove(ZVStr::DefaultComponent);
}

IZVTreeNode* IZVProjectDouble::findInconsistency()
{
    // The package is checked before the component and the first problem ends the search, so one
    // message is reported at a time.
    if (isLeftOutOfMerge(getChosenDefaultPackage())) {
        ZVNodeSupport::reportInconsistency(std::string(ZVStringTable::get(29002)));
        return this;
    }
    if (isLeftOutOfMerge(getChosenComponent())) {
        ZVNodeSupport::reportInconsistency(std::string(ZVStringTable::get(29003)));
        return this;
    }
    return IZVTNDouble::findInconsistency();
}

void IZVProjectDouble::dropUnusedDefaultPackage(IProject* project, ISubsystem* temporary)
{
    // The order of these tests matters: the package is dereferenced after it is known to be the
    // project's current default, as the merge may have replaced it.
    if (!temporary || project->getDefaultSubsystem() != temporary || temporary->getOwner() != project) return;
    // A child merged into this package means it now holds merged content and has to stay.
    for (const auto& child : m_children)
        if (child->getMergedElement() == temporary) return;
    // The reference is cleared before the package leaves the project, so it is not left pointing
    // at a removed one.
    project->setDefaultSubsystem(nullptr);
    project->removeAggregate(temporary);
}

// Answers the merge project whether or not this node has been merged yet, so children can ask for
// their owner's result early.
IDObject* IZVProjectDouble::getMergedElement() { return ZVNodeSupport::mergeProject(); }

void IZVProjectDouble::takePredefinedPackages(IProject& merged, IProject* side)
{
    if (!side) return;
    const auto& aggregates = side->aggregates();
    for (std::size_t i = 0; i < aggregates.size(); ++i) {
        IDObject* package = aggregates[i].get();
        // Skips packages that the tree handles and those the merged project already has under the
        // same id, which avoids duplicates.
        if (!isPredefinedTypesPackage(package) || acceptChild(package) || merged.findById(package->getID())) continue;
        // Keeps the side's position where possible: a package at 4 goes to the end, at 2, when the
        // merged project has two aggregates.
        if (IDObject* copy = copyElementToProject(package, side)) copy->moveTo(&merged, std::min(i, merged.aggregates().size()));
    }
}

// Compares the exact type, so a class derived from this one answers false unless it overrides the
// method.
bool IZVProjectDouble::mergesChildrenApart() const { return typeid(*this) == typeid(IZVProjectDouble); }

bool IZVProjectDouble::includesMoreWhenMerged()
{
    // Foretells whether createMergedElement would include a choice, without including anything
    // itself.
    return unresolvedChoiceLeftOut(getChosenDefaultPackage()) || unresolvedChoiceLeftOut(getChosenComponent());
}

IDObject* IZVProjectDouble::createMergedElement()
{
    IProject* project = ZVNodeSupport::mergeProject();
    if (m_applied) return project;
    // Set before the children are built, so a nested call returns the project at once.
    m_applied = true;
    buildChildren();
    // Both unresolved choices are included before completeMerge, so that it already sees them as
    // part of the merge.
    includeUnresolvedChoice(getChosenDefaultPackage());
    includeUnresolvedChoice(getChosenComponent());
    m_mergedElement = project;
    if (!project) return nullptr;
    const bool left = isLeftTaken();
    ZVNodeSupport::activateTakenSide(left, project);
    // Remembered before the merge, since afterwards dropUnusedDefaultPackage must tell this
    // package from one the merge has set.
    ISubsystem* temporary = project->getDefaultSubsystem();
    {
        // The inner scope puts the packages back before the next steps; takePredefinedPackages
        // then finds them by id and does not copy them again.
        PredefinedPackagesAside aside(project);
        completeMerge();
    }
    dropUnusedDefaultPackage(project, temporary);
    takePredefinedPackages(*project, qlCast<IProject>(left ? m_left : m_right));
    ZVSitePropertiesMerge::mergeInto(*project, qlCast<IProject>(m_left), qlCast<IProject>(m_right),
                                     qlCast<IProject>(m_base.getObject()), left);
    return project;
}
