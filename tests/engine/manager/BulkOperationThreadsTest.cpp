// Engine operations start no threads of their own: the caller of a bulk operation holds the
// heap prefaulter around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gemdi/engine/tree/IZVTreeNode.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/support/ModelBuilder.h"

namespace {

std::size_t threadCount()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Notes the most threads seen while the merge asks whether order matters (once per taken element).
class ThreadWatchingManager : public ZVTestManager {
public:
    bool isOrderSignificant(IDObject* element) override
    {
        most = std::max(most, threadCount());
        return ZVTestManager::isOrderSignificant(element);
    }
    std::size_t most = 0;
};

IProject* shop(const char* description)
{
    ModelBuilder b("Model");
    ISubsystem* shop = b.package("Shop");
    IClass* order = b.cls(shop, "Order");
    b.attribute(order, "total");
    ModelBuilder::describe(order, description);
    return b.release().release();
}

TEST(BulkOperationThreadsTest, ApplyingAMergeStartsNoThread)
{
    ZVTestProfile profile("threads");
    ThreadWatchingManager manager;
    IProject* left = shop("An order");
    IProject* right = shop("A shop order");
    manager.setComparedModels(left, left, right, right, false, nullptr, nullptr);
    ASSERT_NE(manager.createRoot(), nullptr);
    manager.startMerge(true);
    const std::size_t before = threadCount();
    ASSERT_NE(manager.applyMerge(), nullptr);
    ASSERT_GT(manager.most, 0u) << "the merge asked";
    EXPECT_EQ(manager.most, before);
}

} // namespace
