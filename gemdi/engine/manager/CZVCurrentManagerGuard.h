#pragma once
// Makes a comparison's manager the current one for a scope and restores the previous one, so an
// entry that reaches a comparison other than the active document's (idle refresh, reports,
// automation, timers) reads that comparison's settings.
#include "gemdi/engine/manager/CZeltaVineManager.h"

class CZVCurrentManagerGuard {
public:
    explicit CZVCurrentManagerGuard(CZeltaVineManager* manager) : m_previous(CZeltaVineManager::getGlobal())
    {
        CZeltaVineManager::setGlobal(manager);
    }
    ~CZVCurrentManagerGuard() { CZeltaVineManager::setGlobal(m_previous); }
    CZVCurrentManagerGuard(const CZVCurrentManagerGuard&) = delete;
    CZVCurrentManagerGuard& operator=(const CZVCurrentManagerGuard&) = delete;

private:
    CZeltaVineManager* m_previous;
};
