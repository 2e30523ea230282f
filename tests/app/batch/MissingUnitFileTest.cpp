// A unit file that a compared project lists and that is missing is an error of that side: the
// real program names the listing file, its line and the missing file, and writes nothing.
#include <gtest/gtest.h>

#include "tests/app/common/ZVProgramRun.h"

#include <filesystem>

namespace fs = std::filesystem;

TEST_F(ZVProgramRun, AMissingListedUnitFileIsAnErrorOfItsSide)
{
    const fs::path shop = fs::path(ZV_EXAMPLES) / "shop";
    for (const char* side : {"base", "left", "right"}) {
        SCOPED_TRACE(side);
        const fs::path copy = fs::path(home.path().toStdString()) / side;
        fs::remove_all(copy);
        fs::copy(shop / side, copy);
        fs::remove(copy / "Customer.zvcls");
        auto path = [&](const char* s) {
            return QString::fromStdString((std::string(s) == side ? copy : shop / s).string() + "/Shop.zvp");
        };
        const fs::path out = fs::path(home.path().toStdString()) / "M" / "Shop.zvp";
        EXPECT_EQ(run({"-merge", "-recursive", "-AutoMergeLeft", "-base", path("base"), path("left"), path("right"),
                       "-out", QString::fromStdString(out.string())}),
                  3);
        const std::string text = log();
        EXPECT_NE(text.find((copy / "Orders.zvpkg").string() + ":4: "), std::string::npos) << text;
        EXPECT_NE(text.find((copy / "Customer.zvcls").string() + ") cannot be read"), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(out));
    }
}
