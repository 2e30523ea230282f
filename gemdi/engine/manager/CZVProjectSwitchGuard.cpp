/*
 * Switches the active project and restores the earlier one at scope end, calling setProject only
 * when the project really changes.
 */
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"

#include "platform/repository/IProject.h"

CZVProjectSwitchGuard::CZVProjectSwitchGuard(IProject* project)
    : m_previous(CurrentWorkspace::GetActiveProject())
{
    if (project != m_previous) CurrentProject::setProject(project);
}

CZVProjectSwitchGuard::~CZVProjectSwitchGuard()
{
    // Compares with the project active now, which also covers a switchTo in between.
    if (CurrentWorkspace::GetActiveProject() != m_previous) CurrentProject::setProject(m_previous);
}

void CZVProjectSwitchGuard::switchTo(IProject* project)
{
    if (CurrentWorkspace::GetActiveProject() != project) CurrentProject::setProject(project);
}
