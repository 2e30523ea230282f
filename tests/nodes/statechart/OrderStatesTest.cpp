// The shop example's statechart "OrderStates": its tree after the automatic decisions and the
// merged statechart, in both statechart merge modes, against golden files.
#include "tests/nodes/statechart/StatechartFixture.h"

#include <cstdlib>
#include <filesystem>

#include "gemdi/engine/tree/ZVTreeDump.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {
namespace fs = std::filesystem;

fs::path fixtures()
{
    const char* dir = std::getenv("ZV_FIXTURES");
    return fs::path(dir ? dir : "tests/fixtures");
}

IDObject* childNamed(IDObject* owner, std::string_view name)
{
    for (const auto& child : owner->aggregates())
        if (auto* named = dynamic_cast<INObject*>(child.get()); named && named->name() == name) return child.get();
    return nullptr;
}

// "State New" lines and "Transition evPlace[total > 0] > Placed" lines of a statechart.
std::string describe(IDObject* statechart)
{
    std::string out;
    for (const auto& a : statechart->aggregates()) {
        if (auto* s = dynamic_cast<ISCNode*>(a.get())) out += "State " + s->name() + "\n";
        if (auto* t = dynamic_cast<ITransition*>(a.get()))
            out += "Transition " + t->getTriggerGuardString() + " > " +
                   (t->getTargetState() ? t->getTargetState()->name() : std::string("?")) + "\n";
    }
    return out;
}

class OrderStates : public StatechartNodes {};

TEST_P(OrderStates, TreeAndMergedStatechartMatchTheGoldenFiles)
{
    registerGraphicsMetaclasses();
    ZVSettingsAccess::writeGeneralProfileString("DisableStateChartGraphicMergeEnhancement", enhanced() ? "0" : "1");
    CZeltaVineManager::resetProcessCaches();
    const fs::path shop = fixtures() / ".." / ".." / "examples" / "shop";
    left = CurrentProject::qlxReadProject((shop / "left" / "Shop.zvp").string()).release();
    right = CurrentProject::qlxReadProject((shop / "right" / "Shop.zvp").string()).release();
    base = CurrentProject::qlxReadProject((shop / "base" / "Shop.zvp").string()).release();
    ASSERT_TRUE(left && right && base);
    manager = std::make_unique<ZVTestManager>();
    manager->setComparedModels(left, left, right, right, true, base, base);
    manager->createRoot();
    manager->startMerge(true);
    IDObject* orders = childNamed(left, "Orders");
    IDObject* order = orders ? childNamed(orders, "Order") : nullptr;
    IDObject* states = order ? childNamed(order, "OrderStates") : nullptr;
    ASSERT_NE(states, nullptr);
    IZVTreeNode* node = manager->findNode(IZVCmpObject(states));
    ASSERT_NE(node, nullptr);
    std::string text = "== tree after the automatic decisions\n" + ZVTreeDump::dump(node);
    UtilTestDir dir;
    ASSERT_TRUE(manager->writeMerge((fs::path(dir.path()) / "merged").string(), FormatVersion::Current));
    std::unique_ptr<IProject> merged = CurrentProject::qlxReadProject((fs::path(dir.path()) / "merged" / "Shop.zvp").string());
    ASSERT_NE(merged, nullptr);
    IDObject* mergedOrders = childNamed(merged.get(), "Orders");
    IDObject* mergedOrder = mergedOrders ? childNamed(mergedOrders, "Order") : nullptr;
    IDObject* mergedStates = mergedOrder ? childNamed(mergedOrder, "OrderStates") : nullptr;
    ASSERT_NE(mergedStates, nullptr);
    text += "== merged statechart\n" + describe(mergedStates);
    const fs::path golden = fixtures() / "statechart" / (enhanced() ? "order_states_enhanced.txt" : "order_states_legacy.txt");
    const char* update = std::getenv("ZV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        UtilTestDir::write(golden.string(), text);
        return;
    }
    EXPECT_EQ(text, UtilTestDir::read(golden.string())) << "differs from " << golden;
}

INSTANTIATE_TEST_SUITE_P(Modes, OrderStates, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Enhanced" : "Legacy"; });
} // namespace
