#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/util/QlBulkWorkSizes.h"
#include "platform/util/QlHeapTuning.h"

// Small models keep the process as it is: no second exec, the allocator's settings untouched.
// (Were it to re-execute, this test would run again with the setting in GLIBC_TUNABLES and fail.)
TEST(QlHeapTuning, ModelsBelowTheSizeKeepTheProcess)
{
    ::unsetenv("ZV_NO_HUGEPAGES");
    const char* before = std::getenv("GLIBC_TUNABLES");
    const std::string tunables = before ? before : "";
    ASSERT_EQ(tunables.find("glibc.malloc.hugetlb"), std::string::npos);
    char program[] = "test_qlutil";
    char* argv[] = {program, nullptr};
    for (std::uint64_t bytes : {std::uint64_t(0), std::uint64_t(20000), QlBulkWorkSizes::kHugePageModelBytes - 1}) {
        qlUseHugePageHeap(argv, bytes);
        const char* after = std::getenv("GLIBC_TUNABLES");
        EXPECT_EQ(after ? std::string(after) : std::string(), tunables) << bytes;
        EXPECT_EQ(std::getenv("ZV_NO_HUGEPAGES"), nullptr) << bytes;
    }
}
