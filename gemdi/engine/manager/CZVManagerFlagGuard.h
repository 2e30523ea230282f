#pragma once
// Sets state flags on the global comparison manager for a scope, unless they were set already.
#include <cstdint>

class CZVManagerFlagGuard {
public:
    explicit CZVManagerFlagGuard(std::uint32_t flags);
    ~CZVManagerFlagGuard();
    CZVManagerFlagGuard(const CZVManagerFlagGuard&) = delete;
    CZVManagerFlagGuard& operator=(const CZVManagerFlagGuard&) = delete;

private:
    std::uint32_t m_set = 0;   // the bits this guard set, cleared again at its end
};
