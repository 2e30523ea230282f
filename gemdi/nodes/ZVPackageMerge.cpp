/*
 * Carries a package through a merge: it picks or makes the target, gives it a top-level class when
 * the node takes one, and repairs it after completion. Callers construct PackageCompletion before
 * the compared values are written into the package and call restore afterwards, because the
 * constructor records what that writing may replace. The setting about the default package's name
 * is cached for the process and affects both the renaming and the repair.
 */
#include "gemdi/nodes/ZVPackageMerge.h"

#include <atomic>
#include <memory>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/manager/ZVModelQueries.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/nodes/ZVNodeSupport.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace ZVPackageMerge {
namespace {
// 0 not read yet, 1 off, 2 on.
std::atomic<int> g_nameResetDisabled{0};
} // namespace

bool isDefaultPackageNameResetDisabled()
{
    // The value 0 is kept apart from "off" so that a setting that is off is also read just once.
    // No lock is held, so threads that arrive together may each read it.
    int value = g_nameResetDisabled.load();
    if (value == 0) {
        value = ZVSettingsAccess::isGeneralSettingOn("DisableDefaultPackageNameReset", false) ? 2 : 1;
        g_nameResetDisabled.store(value);
    }
    return value == 2;
}

void resetSettingCache() { g_nameResetDisabled.store(0); }

namespace {
// A top-level class made for the merge that no compared side has and that nothing was merged into.
bool isUnusedTopLevelClass(const IClass& composite)
{
    // A class with any content is kept, whatever its id.
    if (!composite.isTopLevel() || !composite.aggregates().empty()) return false;
    const CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return false;
    // A class from ensureTopLevelClass starts with a fresh id. If merging gave it a compared
    // class's id, one of these lookups finds it and it counts as used; if it kept the fresh id, it
    // is unused.
    for (IProject* side : {manager->getLeftProject(), manager->getRightProject(), manager->getBaseProject()})
        if (side && side->findById(composite.getID())) return false;
    return true;
}
} // namespace

void ensureTopLevelClass(IDObject* element)
{
    auto* package = qlCast<ISubsystem>(element);
    // An existing default composite ends the call, so repeated calls do not add a second class.
    if (!package || ZVModelQueries::defaultComposite(*package)) return;
    auto topLevel = std::make_unique<IClass>();
    topLevel->qlxSetId(QlId::newUUID());
    topLevel->setName(IPN::TopLevelClass);
    topLevel->setSaveUnit(false);
    package->setDefaultComposite(package->add(std::move(topLevel)));
}

bool takesTopLevelClass(IZVTreeNode& node)
{
    // Being a top-level class is not enough: a child left out of the merge does not count.
    for (const auto& child : node.getChildren())
        if (child->isTopLevelClass() && child->isIncluded()) return true;
    return false;
}

IDObject* newPackageLike(const IDObject* element, bool withTopLevel)
{
    IDObject* created = ZVNodeSupport::newElementLike(element);
    if (withTopLevel) ensureTopLevelClass(created);
    return created;
}

ISubsystem* mergeIntoDefaultPackage(IZVTreeNode& node)
{
    IProject* project = ZVNodeSupport::mergeProject();
    if (!project) return nullptr;
    ISubsystem* package = project->ensureDefaultSubsystem();
    // This can add a class to a default package that already existed, but only if it has no
    // default composite.
    if (takesTopLevelClass(node)) ensureTopLevelClass(package);
    if (!isDefaultPackageNameResetDisabled()) {
        // An unnamed package stays without a name attribute, as its side has it.
        if (std::string name = node.getMergedName(); !name.empty())
            package->setName(std::move(name));
        else
            package->removeAttr("name");
    }
    return package;
}
// Must run before completion, while the package still has its own name and default composite. An
// argument that is no package leaves m_package null, and restore then does nothing.
PackageCompletion::PackageCompletion(IDObject* merged, bool becomesDefault, bool intoExisting)
    : m_package(qlCast<ISubsystem>(merged)),
      m_defaultComposite(m_package ? ZVModelQueries::defaultComposite(*m_package) : nullptr), m_isDefault(becomesDefault),
      m_keepName(intoExisting && isDefaultPackageNameResetDisabled())
{
    if (m_keepName && m_package) m_name = m_package->name();
}

void PackageCompletion::restore()
{
    if (!m_package) return;
    // The composite is handled only while the package still owns it; one that has moved elsewhere
    // is left alone.
    if (m_defaultComposite && m_defaultComposite->getOwner() == m_package) {
        // The sides' packages have no such class: the merged one gets none either.
        if (isUnusedTopLevelClass(*m_defaultComposite)) {
            // The reference is cleared before the class is removed, so the package does not go on
            // pointing at a class it no longer holds.
            m_package->setDefaultComposite(nullptr);
            m_package->removeAggregate(m_defaultComposite);
            m_defaultComposite = nullptr;
        } else {
            m_package->setDefaultComposite(m_defaultComposite);
        }
    }
    // The name is put back only past this point: with becomesDefault false, a name saved because
    // of intoExisting is not used.
    if (!m_isDefault) return;
    if (IProject* project = ZVNodeSupport::mergeProject()) project->setDefaultSubsystem(m_package);
    if (m_keepName) m_package->setName(m_name);
}
} // namespace ZVPackageMerge
