/*
 * Checks how two interface classes keep a global pointer to the object in use. Constructing a
 * factory makes it the one instance() returns, and a host clears g_currentUCMProvider on
 * destruction if the pointer names that host. Both tests use scopes to fix when objects die.
 */
#include <gtest/gtest.h>
#include <memory>

#include "platform/repository/IUCMProvider.h"
#include "platform/repository/IUCMProviderFactory.h"

namespace {

class NullFactory : public IUCMProviderFactory {
public:
    void buildMenu(CMenu*, IUCMProvider*) override {}
    void buildSelectionMenu(CMenu*, INObjectList*, IUCMProvider*) override {}
    void mergeMenus(CMenu*, CMenu*) override {}
    void cleanupMenu(CMenu*) override {}
};

TEST(UCMInterfaces, ConstructingAFactoryRegistersIt)
{
    EXPECT_EQ(IUCMProviderFactory::instance(), nullptr);
    {
        NullFactory first;
        EXPECT_EQ(IUCMProviderFactory::instance(), &first);
        {
            NullFactory second;
            EXPECT_EQ(IUCMProviderFactory::instance(), &second);
        }
        // The slot holds one pointer, not a stack: first is still alive here, yet the end of
        // second leaves null rather than &first.
        EXPECT_EQ(IUCMProviderFactory::instance(), nullptr);
    }
    EXPECT_EQ(IUCMProviderFactory::instance(), nullptr);
}

TEST(UCMInterfaces, AHostKnowsItsContextAndLeavesTheCurrentPointerWhenGone)
{
    using Context = IUCMProvider::ContextType;
    // Held by unique_ptr so that it can be destroyed while host is alive and current.
    auto other = std::make_unique<IUCMProvider>(nullptr, Context::Browser);
    {
        IUCMProvider host(nullptr, Context::Diagram);
        EXPECT_TRUE(host.isCurrentContext(Context::Diagram));
        EXPECT_FALSE(host.isCurrentContext(Context::Browser));
        EXPECT_FALSE(host.isCurrentContext(Context::Restricted));
        EXPECT_EQ(host.getAddNewMenu(), nullptr);
        EXPECT_EQ(host.registerDynamicCommand("key"), 0u);
        g_currentUCMProvider = &host;
        other.reset();   // another host going leaves the pointer alone
        EXPECT_EQ(g_currentUCMProvider, &host);
    }
    EXPECT_EQ(g_currentUCMProvider, nullptr);
}

} // namespace
