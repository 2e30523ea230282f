/*
 * Runs the frame tests against a profile in a test directory and with fake output bars in place of
 * real ones. The suite sets up the profile once; each test then starts with fresh hooks and
 * without the bar switches. MakeFrame replaces the current frame, and during loading the hook
 * hands it bars that the frame owns while the fixture keeps plain pointers to them. Those pointers
 * are good only as long as the bar lives.
 */
#include "tests/browser/frame/FrameFixture.h"

#include "gemdi/app/CZeltaVineApp.h"
#include "platform/fx/CCmdUI.h"
#include "platform/repository/IPN.h"
#include "platform/util/QlEnvVar.h"
#include "tests/platform/fx/FxTestApp.h"

#include <fstream>

namespace frametest {

IZVDockOutputWindow* windowToken(int bar, int kind)
{
    // Only the addresses matter. There is room for bar ids 0 to 15 and kinds 0 to 2.
    static char tokens[16][3];
    return reinterpret_cast<IZVDockOutputWindow*>(&tokens[bar][kind]);
}

FakeOutputBar::FakeOutputBar(int id, std::vector<int> kinds) : id(id), kinds(std::move(kinds)), m_dock(new QDockWidget)
{
    m_dock->setWidget(new QWidget);
}

FakeOutputBar::~FakeOutputBar() { delete m_dock; }

IZVDockOutputWindow* FakeOutputBar::GetOutputWindow(enumZVOutpuWindow kind)
{
    for (int k : kinds)
        if (k == int(kind)) return windowToken(id, k);
    return nullptr;
}

void FrameTest::SetUpTestSuite()
{
    fxTestApplication();
    s_dir = new UtilTestDir;
    IAppProfileService::SetProfileFolder(s_dir->file("config"));
    theApp.InitProfileName("ZeltaVine", "zeltavine");
    IAppProfileService::SetProcessService(&theApp);
}

void FrameTest::TearDownTestSuite()
{
    IAppProfileService::SetProcessService(nullptr);
    IAppProfileService::SetProfileFolder({});
    delete s_dir;
    s_dir = nullptr;
}

void FrameTest::SetUp()
{
    CZVMainFrame::GetHooks() = {};
    CZVMainFrame::GetHooks().outputBars = [this](CZVMainFrame&, int kind) -> std::unique_ptr<IZVOutputBar> {
        if (!withOutputBars || failNextBar) return nullptr;
        // A negative kind asks for the main bar, which holds all three kinds; any other makes a
        // bar with that kind alone. The id is the bar's index in bars.
        auto bar = std::make_unique<FakeOutputBar>(int(bars.size()), kind < 0 ? std::vector<int>{0, 1, 2}
                                                                                : std::vector<int>{kind});
        bars.push_back(bar.get());
        return bar;
    };
    for (const char* key : {"IgnoreBrowserViewSettings", "MenuViewOutputWindow", "MenuViewComparedUnits",
                            "MenuViewStatusBar", "MenuViewToolbar"})
        WriteGeneral(key, nullptr);
}

void FrameTest::TearDown()
{
    // The frame goes first, while the test's hooks are still in place.
    DestroyFrame();
    CZVMainFrame::GetHooks() = {};
}

CZVMainFrame& FrameTest::MakeFrame()
{
    DestroyFrame();
    bars.clear();
    frame = new CZVMainFrame;
    EXPECT_TRUE(frame->LoadFrame(80));
    frame->resize(900, 600);
    return *frame;
}

void FrameTest::DestroyFrame()
{
    if (!frame) return;
    // Cleared before the window goes, so the application keeps no pointer to it.
    if (theApp.m_pMainWnd == frame) theApp.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    FxFlushDestroyedWindows();
    frame = nullptr;
}

void FrameTest::WriteGeneral(const std::string& key, const char* value)
{
    theApp.WriteProfileString(IPN::General, key, value);
}

std::string FrameTest::ReadGeneral(const std::string& key)
{
    std::string value;
    qlGetEnvVar(IPN::General, key, value);
    return value;
}

// Runs the frame's update rule for one command and gives its enabled state first and its check
// second.
std::pair<bool, int> FrameTest::UpdateState(unsigned id)
{
    CCmdUI ui(id);
    ui.DoUpdate(*frame, true);
    return {ui.IsEnabled(), ui.GetCheck()};
}

} // namespace frametest
