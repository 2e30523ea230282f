#pragma once
// The program's services for the repository library: one instance, made by Install.
#include <string>

#include "platform/repository/ComAPIServicesFacade.h"

class ComAPIServicesFacadeImpl : public ComAPIServicesFacade {
public:
    // The first call makes (and so registers) the process's instance; later calls answer it.
    static ComAPIServicesFacadeImpl& Install();

    // One buffer for the process: the answer holds text until the next call.
    const char* KeepString(std::string_view text) override;
    const void* GetModuleInstance() const override;

private:
    ComAPIServicesFacadeImpl() = default;
    std::string m_kept;
};
