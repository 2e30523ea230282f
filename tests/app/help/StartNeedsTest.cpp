// What a start builds of its windows: a batch compare or merge shows none, so its main frame has no
// toolbars and no status bar, the program icon is not made and no help map is loaded; an
// interactive start and a help start have them all. Each start runs the application's start-up as
// the program does.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <QApplication>
#include <QIcon>

#include <fstream>

#include "gemdi/app/CZVHelp.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/app/help/AppStop.h"
#include "tests/app/help/HelpRecorder.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

TEST(StartNeeds, OnlyStartsThatShowWindowsBuildTheirBarsIconAndHelpMap)
{
    fxTestApplication();
    apptest::assembleProgram();
    UtilTestDir dir;
    ::setenv("QLROOT", dir.path().c_str(), 1);
    std::ofstream(dir.file("help.map")) << "38955 Concurrent\n";
    IAppProfileService::SetProfileFolder(dir.file("config"));
    qlSetTempRootForTests(dir.path());
    RecordingPresenter presenter;
    HelpRecorder help;
    const std::string left = dir.file("none-left.zvcls");
    const std::string right = dir.file("none-right.zvcls");
    const struct {
        std::vector<std::string> args;
        bool windows;
    } starts[] = {
        {{"zeltavine", "-compare", left, right}, false},
        {{"zeltavine", "-merge", "-base", left, left, right, "-out", dir.file("out.zvcls")}, false},
        {{"zeltavine", "-help"}, true},
        {{"zeltavine"}, true},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.args.size() > 1 ? start.args[1] : "interactive");
        QApplication::setWindowIcon(QIcon());
        qlSetMessagePresenter(&presenter);
        std::vector<const char*> argv;
        for (const std::string& a : start.args) argv.push_back(a.c_str());
        theApp.SetArguments(int(argv.size()), argv.data());
        theApp.InitInstance();
        auto* frame = dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetMainToolbar() != nullptr, start.windows);
        EXPECT_EQ(frame->GetStatusBarWidget() != nullptr, start.windows);
        // The output bar takes the command line's log files in every start.
        EXPECT_NE(frame->GetOutputBar(), nullptr);
        EXPECT_EQ(!QApplication::windowIcon().isNull(), start.windows);
        EXPECT_EQ(!CZVHelp::Instance().Map().Empty(), start.windows);
        stopTestApp();
        qlResetNotifyForTests();
    }
    IAppProfileService::SetProfileFolder({});
    qlSetTempRootForTests({});
}

} // namespace
