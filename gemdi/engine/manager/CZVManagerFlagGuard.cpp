/*
 * Flags that testStateFlags reports as set are left alone, so an inner guard does not clear what
 * an outer one set.
 */
#include "gemdi/engine/manager/CZVManagerFlagGuard.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"

CZVManagerFlagGuard::CZVManagerFlagGuard(std::uint32_t flags)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager || manager->testStateFlags(flags)) return;
    manager->setStateFlags(flags);
    m_set = flags;
}

CZVManagerFlagGuard::~CZVManagerFlagGuard()
{
    if (!m_set) return;
    // Looked up afresh, so the constructor's manager must be current again here.
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->clearStateFlags(m_set);
}
