// The shop example's statechart "OrderStates": its tree after the automatic decisions and the
// merged statechart, in both statechart merge modes, against golden files.
#include "tests/nodes/statechart/StatechartFixture.h"

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <vector>

#include "gemdi/engine/tree/ZVTreeDump.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {
namespace fs = std::filesystem;

// Without ZV_FIXTURES the path is relative, so the tests then have to run from the directory that
// contains tests/fixtures.
fs::path fixtures()
{
    const char* dir = std::getenv("ZV_FIXTURES");
    return fs::path(dir ? dir : "tests/fixtures");
}

// Searches direct children only and answers the first match, or null. The owner itself must not be
// null.
IDObject* childNamed(IDObject* owner, std::string_view name)
{
    for (const auto& child : owner->aggregates())
        if (auto* named = dynamic_cast<INObject*>(child.get()); named && named->name() == name) return child.get();
    return nullptr;
}

// "State New" lines and "Transition evPlace[total > 0] > Placed" lines of a statechart.
std::string describe(IDObject* statechart)
{
    // Lines follow the order of the aggregates, so two statecharts with the same elements in
    // another order give different texts.
    std::string out;
    for (const auto& a : statechart->aggregates()) {
        if (auto* s = dynamic_cast<ISCNode*>(a.get())) out += "State " + s->name() + "\n";
        if (auto* t = dynamic_cast<ITransition*>(a.get()))
            out += "Transition " + t->getTriggerGuardString() + " > " +
                   (t->getTargetState() ? t->getTargetState()->name() : std::string("?")) + "\n";
    }
    return out;
}

// The ids of the subtree, sorted; an id held twice is there twice.
std::vector<QlId> idsOf(IDObject* root)
{
    // A sorted vector rather than a set: ids 3, 5, 5 stay different from 3, 5, so an element
    // written twice shows up in the comparison. Sorting also makes the order of the walk
    // irrelevant.
    std::vector<QlId> ids;
    std::vector<IDObject*> todo{root};
    while (!todo.empty()) {
        IDObject* e = todo.back();
        todo.pop_back();
        ids.push_back(e->getID());
        for (const auto& a : e->aggregates()) todo.push_back(a.get());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Follows Orders, Order, OrderStates by name and answers null as soon as one step is missing.
IDObject* orderStates(IDObject* project)
{
    IDObject* orders = childNamed(project, "Orders");
    IDObject* order = orders ? childNamed(orders, "Order") : nullptr;
    return order ? childNamed(order, "OrderStates") : nullptr;
}

class OrderStates : public StatechartNodes {
protected:
    // Compares the shop example three ways in the fixture's mode.
    void open()
    {
        registerGraphicsMetaclasses();
        // The setting disables the enhancement, hence the inverted value: "0" for enhanced mode,
        // "1" for legacy. It is written before the manager is created, so the whole comparison
        // runs in one mode.
        ZVSettingsAccess::writeGeneralProfileString("DisableStateChartGraphicMergeEnhancement", enhanced() ? "0" : "1");
        CZeltaVineManager::resetProcessCaches();
        // A test may call open() repeatedly; the previous manager goes before left, right and base
        // are pointed at newly read projects.
        manager.reset();
        // Two levels up from the fixtures: tests/fixtures/../../examples/shop is examples/shop.
        const fs::path shop = fixtures() / ".." / ".." / "examples" / "shop";
        left = CurrentProject::qlxReadProject((shop / "left" / "Shop.zvp").string()).release();
        right = CurrentProject::qlxReadProject((shop / "right" / "Shop.zvp").string()).release();
        base = CurrentProject::qlxReadProject((shop / "base" / "Shop.zvp").string()).release();
        ASSERT_TRUE(left && right && base);
        manager = std::make_unique<ZVTestManager>();
        manager->setComparedModels(left, left, right, right, true, base, base);
        manager->createRoot();
    }
    // Writes the merge and reads it back.
    std::unique_ptr<IProject> written()
    {
        const fs::path folder = fs::path(dir.path()) / "merged";
        // The folder is reused within a test, so emptying it ensures that the project read back
        // comes from this write and not from the one before.
        fs::remove_all(folder);
        if (!manager->writeMerge(folder.string(), FormatVersion::Current)) return nullptr;
        return CurrentProject::qlxReadProject((folder / "Shop.zvp").string());
    }
    UtilTestDir dir;
};

TEST_P(OrderStates, TreeAndMergedStatechartMatchTheGoldenFiles)
{
    open();
    manager->startMerge(true);
    IDObject* states = orderStates(left);
    ASSERT_NE(states, nullptr);
    IZVTreeNode* node = manager->findNode(IZVCmpObject(states));
    ASSERT_NE(node, nullptr);
    // The tree is dumped before written() runs, so the text holds the state left by
    // startMerge(true), not anything the writing might change.
    std::string text = "== tree after the automatic decisions\n" + ZVTreeDump::dump(node);
    std::unique_ptr<IProject> merged = written();
    ASSERT_NE(merged, nullptr);
    IDObject* mergedStates = orderStates(merged.get());
    ASSERT_NE(mergedStates, nullptr);
    text += "== merged statechart\n" + describe(mergedStates);
    const fs::path golden = fixtures() / "statechart" / (enhanced() ? "order_states_enhanced.txt" : "order_states_legacy.txt");
    const char* update = std::getenv("ZV_UPDATE_GOLDEN");
    // Only the value "1" rewrites the golden file, and that run returns without comparing; with
    // any other value the text is compared.
    if (update && std::string(update) == "1") {
        UtilTestDir::write(golden.string(), text);
        return;
    }
    EXPECT_EQ(text, UtilTestDir::read(golden.string())) << "differs from " << golden;
}

TEST_P(OrderStates, TakeAllWritesEveryStateAndTransitionOnce)
{
    for (const enumZVMergeSide side : {enumZVMergeSide::TakeLeft, enumZVMergeSide::TakeRight}) {
        SCOPED_TRACE(side == enumZVMergeSide::TakeLeft ? "left" : "right");
        // Each side starts from newly read models and a new manager, so the decisions for the left
        // cannot carry over to the right.
        open();
        manager->startMerge(false);
        manager->decideAll(side);
        IDObject* taken = orderStates(side == enumZVMergeSide::TakeLeft ? left : right);
        // Text and ids are taken before the merge is written, so the expectation describes the
        // chosen side as it stood before writing.
        const std::string expected = describe(taken);
        const std::vector<QlId> ids = idsOf(taken);
        std::unique_ptr<IProject> merged = written();
        ASSERT_NE(merged, nullptr);
        IDObject* mergedStates = orderStates(merged.get());
        ASSERT_NE(mergedStates, nullptr);
        EXPECT_EQ(describe(mergedStates), expected);
        // Its diagram and graphic items too, each once.
        EXPECT_EQ(idsOf(mergedStates), ids);
    }
}

// The parameter chooses the mode, true being enhanced, and the generator puts its name at the end
// of the test name, as in TakeAllWritesEveryStateAndTransitionOnce/Legacy.
INSTANTIATE_TEST_SUITE_P(Modes, OrderStates, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Enhanced" : "Legacy"; });
} // namespace
