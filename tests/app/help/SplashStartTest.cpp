// Which starts allow the splash screen: an interactive one, not a batch compare or merge, nor a
// help start. Each start runs the application's start-up as the program does.
#include <gtest/gtest.h>

#include "gemdi/app/CSplashWnd.h"
#include "tests/app/help/StartEach.h"

namespace {

TEST(SplashStart, OnlyAnInteractiveStartShowsIt)
{
    UtilTestDir dir;
    const std::string left = dir.file("none-left.zvcls");
    const std::string right = dir.file("none-right.zvcls");
    const std::vector<std::vector<std::string>> starts{
        {"zeltavine", "-compare", left, right},
        {"zeltavine", "-merge", left, right},
        {"zeltavine", "-help"},
        {"zeltavine"},
    };
    const bool splash[] = {false, false, false, true};
    startEach(dir, starts, [&](std::size_t i) {
        EXPECT_EQ(CSplashWnd::IsSplashScreenEnabled(), splash[i]) << starts[i][1 % starts[i].size()];
        EXPECT_EQ(CSplashWnd::Current() != nullptr, splash[i]) << starts[i].size();
    });
    CSplashWnd::EnableSplashScreen(false);
}

} // namespace
