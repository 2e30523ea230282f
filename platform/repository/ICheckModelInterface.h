#pragma once
// The repository's model checks as the environment hands them out: one instance, registered by
// whoever provides the checks; none is registered in this program.
class ICheckModelInterface {
public:
    virtual ~ICheckModelInterface() = default;
    // The registered checks, or null.
    inline static ICheckModelInterface* m_pInstance = nullptr;
};
