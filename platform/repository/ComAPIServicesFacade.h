#pragma once
// Two services the repository library asks of its host program: keeping a string alive for it and
// the program's module handle. Constructing the implementation registers it; destroying it takes
// it back.
#include <string_view>

// Process-wide: whether new terms get their ownership restricted (the host may clear it for a while).
extern bool bShouldRestrictNewTermsOwnership;

class ComAPIServicesFacade {
public:
    virtual ~ComAPIServicesFacade();
    ComAPIServicesFacade(const ComAPIServicesFacade&) = delete;
    ComAPIServicesFacade& operator=(const ComAPIServicesFacade&) = delete;

    // The registered implementation, or null.
    static ComAPIServicesFacade* instance();

    // A copy of text that stays valid until the next call.
    virtual const char* KeepString(std::string_view text) = 0;
    // The program's module handle: never null.
    virtual const void* GetModuleInstance() const = 0;

protected:
    ComAPIServicesFacade();
};
