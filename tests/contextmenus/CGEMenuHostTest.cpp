/*
 * Checks that the menu host hands out command numbers from its own fixed range, remembers a target
 * for each registered number and refuses when the range is used up. It then gathers the commands
 * the provider emits for a class in three contexts and shows that none falls inside that range,
 * since a shared number would make two entries indistinguishable.
 */
#include <gtest/gtest.h>
#include <set>

#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/geditor/CGEMenuHost.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "tests/support/ModelBuilder.h"

namespace {

// Nested lists are followed recursively, while a static table is read one level deep up to its
// terminator entry. The set absorbs repeated numbers.
void collect(const MenuStructure& list, std::set<unsigned>& out)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        out.insert(list.at(i)->commandId);
        if (list.at(i)->submenuList) collect(*list.at(i)->submenuList, out);
        if (const MenuData* table = list.at(i)->submenuTable)
            for (; !table->isTerminator(); ++table) out.insert(table->commandId);
    }
}

TEST(CGEMenuHost, DynamicCommandsComeFromTheEditorsOwnRangeWithTheirTargets)
{
    registerRepositoryMetaclasses();
    registerGraphicsMetaclasses();
    ModelBuilder builder;
    IClass* cls = builder.cls(builder.package("P"), "C");
    CGEMenuHost::DynamicCommands commands;
    // A leftover entry from an earlier menu; constructing the host must empty the map it is given.
    commands[1] = {"stale", nullptr};
    CMenu classic;
    classic.AppendMenu(0, 38942, "Report Differences");
    CGEMenuHost host(cls, nullptr, classic, commands);
    EXPECT_TRUE(commands.empty());   // one menu's commands only
    EXPECT_TRUE(host.isCurrentContext(IUCMProvider::ContextType::Diagram));
    CMenu filled;
    host.fillClassicMenu(&filled);
    EXPECT_EQ(filled.GetMenuStringById(38942), "Report Differences");

    std::set<unsigned> ids;
    for (unsigned i = CGEMenuHost::kFirstDynamicCommand; i <= CGEMenuHost::kLastDynamicCommand; ++i) {
        // The same key is passed each time, yet every call must yield the next number, so keys are
        // not merged. Once the last is taken, the answer is 0.
        const unsigned id = host.registerDynamicCommand("key");
        ASSERT_EQ(id, i);
        ids.insert(id);
    }
    EXPECT_EQ(host.registerDynamicCommand("one too many"), 0u);
    host.setDynamicCommandTarget(CGEMenuHost::kFirstDynamicCommand, cls);
    host.setDynamicCommandTarget(7, cls);   // not registered: nothing kept
    EXPECT_EQ(commands.at(CGEMenuHost::kFirstDynamicCommand).target, cls);
    EXPECT_EQ(commands.count(7), 0u);

    // The range is none of the program's texts nor of the numbers the providers emit.
    for (unsigned id : ids) EXPECT_TRUE(ZVStringTable::get(id).empty()) << id;
    std::set<unsigned> emitted;
    for (unsigned context : {1u, 2u, 4u}) {
        MenuStructure list;
        IDObjectUCMProvider().fillMenu(&list, cls, context);
        collect(list, emitted);
    }
    for (unsigned id : emitted)
        EXPECT_TRUE(id < CGEMenuHost::kFirstDynamicCommand || id > CGEMenuHost::kLastDynamicCommand) << id;
    UCMDynamicSubmenuHandler::freeAll();
}

} // namespace
