/*
 * Makes a new empty project both the merge project and the current one while the object lives, and
 * restores the earlier state on destruction.
 */
#include "gemdi/engine/merge/CZVScratchResultScope.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "platform/repository/IProject.h"

CZVScratchResultScope::CZVScratchResultScope() : m_previous(CurrentWorkspace::GetActiveProject())
{
    CurrentProject::setProject(nullptr);
    m_scratch = CZeltaVineManager::createEmptyProject();
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->setMergeProject(m_scratch);
    CurrentProject::setProject(m_scratch);
}

CZVScratchResultScope::~CZVScratchResultScope()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // The tree drops what it applied while the scratch project still exists.
    if (manager && manager->getRoot()) manager->getRoot()->resetApplied();
    destroyProject(m_scratch);
    if (manager) {
        manager->setMergeProject(manager->getKeptMergeProject());
        CurrentProject::setProject(manager->getKeptMergeProject());
    }
    // Comes last, so the project active before the scope ends up current, not the kept merge
    // project.
    CurrentProject::setProject(m_previous);
}
