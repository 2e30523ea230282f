#pragma once
// A comparison manager for engine tests: the two GUI hooks do nothing, and the manager is the
// global one while it lives.
#include "gemdi/engine/manager/CZeltaVineManager.h"

class ZVTestManager : public CZeltaVineManager {
public:
    explicit ZVTestManager(std::uint32_t mode = ZVManagerMode::Session) : CZeltaVineManager(mode)
    {
        setGlobal(this);
    }
    void fixReferencesAfterLoad() override {}
    void addUnit(bool, IDObject*) override {}
};
