// How much memory loading small units takes: its own program, since it counts every allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "FormatTestFiles.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"

namespace {
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* counted(std::size_t size)
{
    // The size sits in front of the block, so that delete knows what it frees.
    auto* block = static_cast<std::size_t*>(std::malloc(size + 16));
    if (!block) throw std::bad_alloc();
    *block = size;
    std::size_t live = g_live += size;
    for (std::size_t peak = g_peak; live > peak && !g_peak.compare_exchange_weak(peak, live);) {
    }
    return reinterpret_cast<char*>(block) + 16;
}

void uncounted(void* p)
{
    if (!p) return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - 16);
    g_live -= *block;
    std::free(block);
}

// The most memory in use at once while step runs, beyond what was in use before.
template <class Step> std::size_t peakDuring(Step&& step)
{
    const std::size_t before = g_live;
    g_peak = before;
    step();
    return g_peak - before;
}
} // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return counted(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

// Loading a small stub takes memory in proportion to its file, not a reader cache sized for a
// big load.
TEST(UnitLoadMemory, SmallStubLoadsStaySmall)
{
    const std::string kP = "00000000-0000-4000-8000-000000000001";
    const std::string h = currentHeader();
    TempDir dir;
    std::string listing;
    for (int i = 0; i < 20; ++i) {
        char id[40];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012x", 0x100 + i);
        const std::string file = "U" + std::to_string(i) + ".zvcls";
        listing += "  * IClass " + std::string(id) + " 0x4 " + file + " U" + std::to_string(i) + "\n";
        writeFile(dir.file(file), h + "+ IClass " + id + " 0x4\n  . name U" + std::to_string(i) +
                                      "\n  . description A small unit.\n-\n");
    }
    writeFile(dir.file("P.zvp"), h + "+ IProject " + kP + " 0x4\n  . name P\n" + listing + "-\n");
    auto project = CurrentProject::qlxReadProject(dir.file("P.zvp"), false);
    for (const auto& child : project->aggregates()) {
        auto* unit = dynamic_cast<IUnit*>(child.get());
        ASSERT_TRUE(unit && unit->isStub());
        std::string error;
        const std::size_t peak = peakDuring([&] { ASSERT_TRUE(project->loadStub(*unit, &error)) << error; });
        EXPECT_LT(peak, 64u * 1024) << unit->getFileName();
    }
}
