// Which starts allow the splash screen: an interactive one, not a batch compare or merge, nor a
// help start. Each start runs the application's start-up as the program does.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "gemdi/app/CSplashWnd.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/app/help/AppStop.h"
#include "tests/app/help/HelpRecorder.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

TEST(SplashStart, OnlyAnInteractiveStartShowsIt)
{
    fxTestApplication();
    apptest::assembleProgram();
    UtilTestDir dir;
    ::setenv("QLROOT", dir.path().c_str(), 1);
    IAppProfileService::SetProfileFolder(dir.file("config"));
    qlSetTempRootForTests(dir.path());
    RecordingPresenter presenter;
    HelpRecorder help;
    const std::string left = dir.file("none-left.zvcls");
    const std::string right = dir.file("none-right.zvcls");
    const struct {
        std::vector<std::string> args;
        bool splash;
    } starts[] = {
        {{"zeltavine", "-compare", left, right}, false},
        {{"zeltavine", "-merge", left, right}, false},
        {{"zeltavine", "-help"}, false},
        {{"zeltavine"}, true},
    };
    for (const auto& start : starts) {
        qlSetMessagePresenter(&presenter);
        std::vector<const char*> argv;
        for (const std::string& a : start.args) argv.push_back(a.c_str());
        theApp.SetArguments(int(argv.size()), argv.data());
        theApp.InitInstance();
        EXPECT_EQ(CSplashWnd::IsSplashScreenEnabled(), start.splash) << start.args[1 % start.args.size()];
        EXPECT_EQ(CSplashWnd::Current() != nullptr, start.splash) << start.args.size();
        stopTestApp();
        qlResetNotifyForTests();
    }
    CSplashWnd::EnableSplashScreen(false);
    IAppProfileService::SetProfileFolder({});
    qlSetTempRootForTests({});
}

} // namespace
