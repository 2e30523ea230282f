/*
 * Checks a row's context menu with and without a provider factory. Constructing a RecordingFactory
 * is all it takes to bring it into play, and showContextMenu() then calls it with a host for the
 * row's element. The factory notes the host's answers, has it fill a separate classic menu and
 * places its own entries in front. The test compares the result with the menu the row builds
 * alone.
 */
#include <gtest/gtest.h>

#include "gemdi/browser/rows/CDBrowserMenuHost.h"
#include "platform/repository/INObject.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IUCMProviderFactory.h"
#include "tests/browser/rows/BrowserRowsFixture.h"

namespace {

// A factory that records what a host tells it and puts one entry of its own before the classic entries.
class RecordingFactory : public IUCMProviderFactory {
public:
    void buildMenu(CMenu* menu, IUCMProvider* host) override
    {
        element = host->getElement();
        browserContext = host->isCurrentContext(IUCMProvider::ContextType::Browser);
        favorites = host->isFavoritesBrowser() || host->isSecondaryBrowser();
        addNew = host->getAddNewMenu() != nullptr || host->getEnvironmentMenu() != nullptr;
        // Must be read during the build: the host makes the element's project active for this
        // time, and the earlier one is active again afterwards.
        activeWhileBuilt = CurrentWorkspace::GetActiveProject();
        // Filled into a menu of its own, so that the factory's entries can go first and the number
        // of classic entries can be checked.
        host->fillClassicMenu(&classic);
        dynamic = host->registerDynamicCommand("SetCoreObjectCommand1");
        host->setDynamicCommandTarget(dynamic, element);
        menu->AppendMenu(0, 37199, "Features...");
        menu->AppendSeparator();
        for (int i = 0; i < classic.GetMenuItemCount(); ++i)
            menu->AppendMenu(classic.GetMenuState(i), classic.GetMenuItemID(i), classic.GetMenuString(i));
    }
    void buildSelectionMenu(CMenu*, INObjectList*, IUCMProvider*) override {}
    void mergeMenus(CMenu*, CMenu*) override { ++merges; }
    void cleanupMenu(CMenu*) override { ++cleanups; }

    IDObject* element = nullptr;
    IProject* activeWhileBuilt = nullptr;
    // These start with the opposite of the expected answers, so the checks fail if buildMenu() is
    // never called.
    bool browserContext = false, favorites = true, addNew = true;
    unsigned dynamic = 0;
    int merges = 0, cleanups = 0;
    CMenu classic;
};

TEST_F(BrowserRowsTest, WithoutAFactoryARowShowsItsOwnMenu)
{
    open(shopModel, true);
    IBrNode* row = rowOf(itemAt("Shop/Customer"));
    ASSERT_NE(row, nullptr);
    row->showContextMenu(1, 2);
    ASSERT_EQ(host.menus.size(), 1u);
    EXPECT_EQ(host.menus[0].GetMenuString(0), "Browse from Here");
}

TEST_F(BrowserRowsTest, AFactoryBuildsTheUnifiedMenuOfTheRowsElementAroundTheRowsEntries)
{
    open(shopModel, true);
    IBrNode* row = rowOf(itemAt("Shop/Customer"));
    ASSERT_NE(row, nullptr);
    IDObject* left = CDBrowserMenuHost::elementOf(*row);
    ASSERT_NE(left, nullptr);
    CMenu rowMenu;
    // The reference for the comparison below, built directly by the row without a host or factory.
    row->buildContextMenu(rowMenu);
    IProject* before = CurrentWorkspace::GetActiveProject();
    CMenu shown;
    {
        RecordingFactory factory;
        row->showContextMenu(1, 2);
        ASSERT_EQ(host.menus.size(), 1u);
        // The menu is copied out, because it is compared after the block has ended and the factory
        // is gone.
        shown = host.menus[0];
        EXPECT_EQ(factory.element, left);
        EXPECT_EQ(dynamic_cast<INObject*>(left)->getName(), "Customer");
        EXPECT_TRUE(factory.browserContext);
        EXPECT_FALSE(factory.favorites);
        EXPECT_FALSE(factory.addNew);
        EXPECT_EQ(factory.activeWhileBuilt, left->GetMyProject());
        EXPECT_EQ(factory.merges, 1);
        EXPECT_EQ(factory.cleanups, 1);
        EXPECT_EQ(factory.classic.GetMenuItemCount(), rowMenu.GetMenuItemCount());
        EXPECT_EQ(factory.dynamic, CDBrowserMenuHost::DynamicCommands::key_type(53000));
        // Asserted first, since at() throws when the number was not registered.
        ASSERT_EQ(CDBrowserMenuHost::lastDynamicCommands().count(53000), 1u);
        EXPECT_EQ(CDBrowserMenuHost::lastDynamicCommands().at(53000).target, left);
    }
    EXPECT_EQ(CurrentWorkspace::GetActiveProject(), before);
    // Two more entries than the row's own menu: "Features..." and the separator. Row entry i is
    // therefore found at i + 2, with text and state unchanged.
    ASSERT_EQ(shown.GetMenuItemCount(), rowMenu.GetMenuItemCount() + 2);
    EXPECT_EQ(shown.GetMenuString(0), "Features...");
    for (int i = 0; i < rowMenu.GetMenuItemCount(); ++i) {
        EXPECT_EQ(shown.GetMenuString(i + 2), rowMenu.GetMenuString(i)) << i;
        EXPECT_EQ(shown.GetMenuState(i + 2), rowMenu.GetMenuState(i)) << i;
    }
}

} // namespace
