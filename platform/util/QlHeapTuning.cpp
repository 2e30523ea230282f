#include "platform/util/QlHeapTuning.h"
#include "platform/util/QlBulkWorkSizes.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

void qlUseHugePageHeap(char** argv, std::uint64_t modelBytes)
{
    // A second exec costs more than small models gain.
    if (modelBytes < QlBulkWorkSizes::kHugePageModelBytes) return;
    if (std::getenv("ZV_NO_HUGEPAGES")) return;
    const char* current = std::getenv("GLIBC_TUNABLES");
    std::string tunables = current ? current : "";
    if (tunables.find("glibc.malloc.hugetlb") != std::string::npos) return;
    if (!tunables.empty()) tunables += ':';
    tunables += "glibc.malloc.hugetlb=1";
    if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Still here: run on as we are, without asking again in children.
    setenv("ZV_NO_HUGEPAGES", "1", 1);
}
