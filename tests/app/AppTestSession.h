#pragma once
// The application started as the program starts it, for the tests that drive its windows: the
// shop example as the installation root, a scratch profile and temporary folder, the given message
// presenter; and its orderly end.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZVAppProfileService.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/automation/ZVAutomationHooks.h"
#include "gemdi/program/ZVProgramAssembly.h"
#include "gemdi/program/ZVSeamSwap.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CWinApp.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

namespace apptest {

// The automation seam while an in-process application runs: off the bus unless the test brings its own.
inline std::optional<ZVSeamSwap<ZVAutomationHooks>> g_automation;

// The program assembled as main assembles it; the in-process application stays off the session bus
// of whoever runs the tests, or uses the automation hooks the test gives.
inline void assembleProgram(const ZVAutomationHooks& automation = {})
{
    g_automation.reset();
    ZVProgramAssembly::assemble();
    g_automation.emplace(ZVAutomationHooks::get(), automation);
}

// root "" leaves QLROOT unset: the program finds its installation root itself.
inline void startApplication(const std::string& root, UtilTestDir& dir, IQlMessagePresenter& presenter,
                             const ZVAutomationHooks& automation = {}, const std::vector<std::string>& args = {})
{
    fxTestApplication();
    assembleProgram(automation);
    if (root.empty()) ::unsetenv("QLROOT");
    else ::setenv("QLROOT", root.c_str(), 1);
    IAppProfileService::SetProfileFolder(dir.file("config"));
    qlSetTempRootForTests(dir.path());
    qlSetMessagePresenter(&presenter);
    std::vector<const char*> argv{"zeltavine"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    theApp.SetArguments(int(argv.size()), argv.data());
    ASSERT_TRUE(theApp.InitInstance());
    qlSetMessagePresenter(&presenter);  // start-up installs the profile only
}

inline void stopApplication()
{
    theApp.CloseAllDocuments(true);
    if (theApp.m_pMainWnd) theApp.m_pMainWnd->DestroyWindow();
    FxFlushDestroyedWindows();
    delete theApp.m_pMainWnd;
    theApp.m_pMainWnd = nullptr;
    FxFlushDestroyedWindows();
    theApp.ExitInstance();
    qlResetNotifyForTests();
    IAppProfileService::SetProfileFolder({});
    qlSetTempRootForTests({});
    g_automation.reset();
}

// The first comparison document the application holds, or null.
inline CBrowserDoc* firstBrowserDoc()
{
    for (CDocTemplate* t : theApp.GetDocTemplates())
        for (CDocument* d : t->GetDocuments())
            if (auto* doc = dynamic_cast<CBrowserDoc*>(d)) return doc;
    return nullptr;
}

// A suite of such tests over the shop example, with a recording presenter.
class Session : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<UtilTestDir>();
        startApplication(ZV_EXAMPLES "/shop/", *s_dir, s_presenter);
    }
    static void TearDownTestSuite()
    {
        stopApplication();
        s_dir.reset();
    }
    static inline std::unique_ptr<UtilTestDir> s_dir;
    static inline RecordingPresenter s_presenter;
};

} // namespace apptest
