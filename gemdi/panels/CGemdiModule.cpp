#include "gemdi/panels/CGemdiModule.h"

#include "platform/repository/ComAPIServicesFacade.h"

namespace {
// Clears the flag for its life and puts the saved value back, however the scope is left.
class RestrictionPause {
public:
    RestrictionPause() : m_saved(bShouldRestrictNewTermsOwnership) { bShouldRestrictNewTermsOwnership = false; }
    ~RestrictionPause() { bShouldRestrictNewTermsOwnership = m_saved; }
    RestrictionPause(const RestrictionPause&) = delete;
    RestrictionPause& operator=(const RestrictionPause&) = delete;

private:
    bool m_saved;
};
} // namespace

CGemdiModule& CGemdiModule::Instance()
{
    static CGemdiModule module;
    return module;
}

long CGemdiModule::Lock()
{
    const RestrictionPause pause;
    ++m_lockCount;
    LockApp();
    return 1;
}

long CGemdiModule::Unlock()
{
    const RestrictionPause pause;
    --m_lockCount;
    UnlockApp();
    return 0;
}
