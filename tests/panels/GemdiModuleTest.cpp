// The module's lock count and its pause of the repository's flag, the services facade, the identities.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "gemdi/panels/CGemdiModule.h"
#include "gemdi/panels/ComAPIServicesFacadeImpl.h"
#include "gemdi/panels/PanelControlRegistrations.h"

namespace {
// Checks that locking a module counts correctly and leaves a global flag as it found it, that the
// services facade reuses one string buffer, and that the table of control identities is complete.
// The throwing subclass overrides the step that Lock runs, notes the flag's value there and then
// fails, which exposes both the temporary clearing and the restoring on the error path.
class CThrowingModule : public CGemdiModule {
public:
    bool flagInside = true;

protected:
    void LockApp() override
    {
        flagInside = bShouldRestrictNewTermsOwnership;
        throw std::runtime_error("lock");
    }
};
} // namespace

TEST(GemdiModule, LockAndUnlockKeepTheFlag)
{
    // Both starting values are tried, so code that restored a fixed value instead of the earlier
    // one would fail in one of the rounds.
    for (bool before : {true, false}) {
        bShouldRestrictNewTermsOwnership = before;
        CGemdiModule module;
        EXPECT_EQ(module.Lock(), 1);
        EXPECT_EQ(bShouldRestrictNewTermsOwnership, before);
        EXPECT_EQ(module.GetLockCount(), 1);
        EXPECT_EQ(module.Unlock(), 0);
        EXPECT_EQ(bShouldRestrictNewTermsOwnership, before);
        EXPECT_EQ(module.GetLockCount(), 0);
        CThrowingModule throwing;
        EXPECT_THROW(throwing.Lock(), std::runtime_error);
        // The member starts as true, so false also proves that the override ran.
        EXPECT_FALSE(throwing.flagInside); // cleared while the lock ran
        EXPECT_EQ(bShouldRestrictNewTermsOwnership, before);
    }
    // The loop ends with the global at false; it is set back to true for tests that run later in
    // the same process.
    bShouldRestrictNewTermsOwnership = true;
    EXPECT_EQ(&CGemdiModule::Instance(), &CGemdiModule::Instance());
}

TEST(GemdiModule, ServicesFacadeKeepsOneBuffer)
{
    ComAPIServicesFacadeImpl& facade = ComAPIServicesFacadeImpl::Install();
    EXPECT_EQ(ComAPIServicesFacade::instance(), &facade);
    const char* first = facade.KeepString("first text");
    EXPECT_STREQ(first, "first text");
    const char* second = facade.KeepString("second");
    // Equal pointers mean the second call overwrote the first text, so a caller must copy a result
    // before calling again.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(second, "second");
    // a text longer than the buffer still comes back whole
    const std::string big(5000, 'x');
    EXPECT_EQ(facade.KeepString(big), big);
    EXPECT_NE(facade.GetModuleInstance(), nullptr);
    EXPECT_EQ(facade.GetModuleInstance(), ComAPIServicesFacadeImpl::Install().GetModuleInstance());
}

TEST(GemdiModule, TwelveIdentitiesAsData)
{
    const auto& rows = PanelControlRegistrations();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].programId, "GEAXCtrl");
    EXPECT_EQ(rows[0].classId, rows[1].classId); // base and dot matrix share one
    std::set<std::string_view> classIds, programIds;
    for (const auto& r : rows) {
        classIds.insert(r.classId);
        programIds.insert(r.programId);
        // A class id is 36 characters of hex digits and hyphens plus two braces, 38 in all.
        EXPECT_EQ(r.classId.size(), 38u) << r.className;
    }
    // Twelve rows with one shared pair leave eleven distinct ids, so no other two rows may share
    // one.
    EXPECT_EQ(classIds.size(), 11u);
    EXPECT_EQ(programIds.size(), 12u);
    EXPECT_EQ(rows[6].programId, "CBitmapLEDCtrl");
    EXPECT_EQ(rows[9].classId, "{FB1DCC27-C361-11D3-8946-0040055BBDE2}");
}
