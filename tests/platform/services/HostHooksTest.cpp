/*
 * Checks the static hooks through which the platform reaches its host. The environment and the GUI
 * manager install themselves when constructed, while the id manager and the progress meter are
 * installed by a call. Destroying the installed object clears its hook in all four cases. The
 * tests therefore put these objects in inner blocks and look at the static state again after the
 * closing brace.
 */
#include <gtest/gtest.h>

#include "platform/repository/ATMQlIdManager.h"
#include "platform/repository/DBDocumentFacade.h"
#include "platform/repository/IAbsEnvironmentInterface.h"
#include "platform/repository/ICustomGUIManager.h"
#include "platform/repository/IPMeterGUI.h"
#include "platform/repository/IQLXZeltaVineProgressMeter.h"
#include "platform/repository/QLXWaitCursor.h"

TEST(HostHooks, InstancesInstallWhileTheyLive)
{
    {
        IAbsEnvironmentInterface env(IAbsEnvironmentInterface::ZeltaVineEnvironment);
        EXPECT_EQ(IAbsEnvironmentInterface::Instance(), &env);
        EXPECT_TRUE(IAbsEnvironmentInterface::isCurrentEnvironmentType(2));
        EXPECT_FALSE(IAbsEnvironmentInterface::isCurrentEnvironmentType(8));
        EXPECT_EQ(IAbsEnvironmentInterface::CurrentSelectionInterface(), nullptr);
    }
    EXPECT_EQ(IAbsEnvironmentInterface::Instance(), nullptr);
    // The number that matched while env lived gives false without an installed environment.
    EXPECT_FALSE(IAbsEnvironmentInterface::isCurrentEnvironmentType(2));

    {
        struct Gui : ICustomGUIManager {};
        Gui gui;
        EXPECT_EQ(ICustomGUIManager::m_instance, &gui);
        EXPECT_EQ(gui.getOpenCommandId("Class"), 0);
    }
    EXPECT_EQ(ICustomGUIManager::m_instance, nullptr);

    ATMQlIdManager left, right;
    ATMQlIdManager::setATMQlIdManager(&left);
    EXPECT_EQ(ATMQlIdManager::getATMQlIdManager(), &left);
    {
        auto gone = std::make_unique<ATMQlIdManager>();
        // Installing a second manager replaces left. When it is deleted the hook becomes null and
        // does not fall back to left, which is still alive.
        ATMQlIdManager::setATMQlIdManager(gone.get());
    }
    EXPECT_EQ(ATMQlIdManager::getATMQlIdManager(), nullptr) << "a deleted manager is uninstalled";
}

TEST(HostHooks, ProgressTicksReachTheInstalledMeter)
{
    struct Meter : IQLXZeltaVineProgressMeter {
        std::uint64_t last = 0;
        int calls = 0;
        void onTick(std::uint32_t, std::uint64_t total) override
        {
            last = total;
            ++calls;
        }
    };
    // The tick total is static and may hold earlier counts. From zero it goes to 500 with no
    // meter, to 1000 with one, and to 1001 after the meter is gone. The meter gets a single call,
    // whose total includes the ticks from before it was installed.
    IQLXZeltaVineProgressMeter::resetTicks();
    IQLXZeltaVineProgressMeter::tickDiff(500);   // nothing installed: counted only
    {
        Meter meter;
        IQLXZeltaVineProgressMeter::install(&meter);
        IQLXZeltaVineProgressMeter::tickDiff(500);
        EXPECT_EQ(meter.calls, 1);
        EXPECT_EQ(meter.last, 1000u);
    }
    EXPECT_EQ(IQLXZeltaVineProgressMeter::installed(), nullptr);
    IQLXZeltaVineProgressMeter::tickDiff(1);
    EXPECT_EQ(IQLXZeltaVineProgressMeter::ticks(), 1001u);

    EXPECT_FALSE(QLXWaitCursor::isActive());
    {
        QLXWaitCursor outer;
        QLXWaitCursor inner;
        EXPECT_TRUE(QLXWaitCursor::isActive());
    }
    EXPECT_FALSE(QLXWaitCursor::isActive());
}
