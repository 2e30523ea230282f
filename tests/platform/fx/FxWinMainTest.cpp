#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>

#include "platform/util/IAppProfileService.h"
#include "platform/util/QlNotify.h"
#include "tests/platform/fx/FxFixture.h"
#include "tests/platform/fx/FxTestApp.h"

using namespace fxtest;

namespace {

// Opens a document in InitInstance and closes its main window from the loop, or fails at once.
class MainApp : public TestApp {
public:
    explicit MainApp(bool succeed, std::string file) : m_succeed(succeed), m_file(std::move(file)) {}

    bool InitInstance() override
    {
        Log().push_back("init");
        auto* main = new TestMain;
        m_pMainWnd = main;
        AddDocTemplate(new CMultiDocTemplate(1, TestDoc::GetThisClass(), TestChild::GetThisClass(),
                                             TestView::GetThisClass()));
        CDocument* doc = OpenDocumentFile(m_file.c_str());
        if (doc) doc->m_bAutoDelete = m_succeed;   // a document the closing leaves behind
        if (!m_succeed) return false;
        main->PostMessage(WM_CLOSE);
        return true;
    }
    int ExitInstance() override
    {
        Log().push_back(std::string("exit ") + (IsRunning() ? "running" : "stopped"));
        return CWinApp::ExitInstance() + 40;
    }

private:
    bool m_succeed;
    std::string m_file;
};

TEST(FxWinMainTest, RunsInitInstanceTheLoopAndExitInstanceAndLeavesNoWindowOrDocument)
{
    fxTestApplication();
    QTemporaryDir dir;
    IAppProfileService::SetProfileFolder(dir.path().toStdString());
    std::string file = dir.filePath("main.txt").toStdString();
    std::ofstream(file) << "x";
    for (bool succeed : {true, false}) {
        qlResetNotifyForTests();
        silenceTheNotifyUser();
        Log().clear();
        Opening() = {};
        MainApp app(succeed, file);
        char arg0[] = "compare";
        char arg1[] = "-flag";
        char* argv[] = {arg0, arg1, nullptr};
        EXPECT_EQ(FxWinMain(2, argv), 40) << succeed;
        EXPECT_EQ(Log().front(), "init");
        // The loop's document closed with its window; the one left goes after ExitInstance.
        std::vector<std::string> tail(Log().end() - 2, Log().end());
        EXPECT_EQ(tail, succeed ? (std::vector<std::string>{"~doc", "exit stopped"})
                                : (std::vector<std::string>{"exit stopped", "~doc"}));
        EXPECT_EQ(app.GetArguments(), (std::vector<std::string>{"compare", "-flag"}));
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(TestDoc::s_alive, 0) << succeed;
        EXPECT_EQ(TestChild::s_alive, 0) << succeed;
        EXPECT_EQ(qlGetMessagePresenter(), nullptr);
    }
    qlResetNotifyForTests();
    IAppProfileService::SetProfileFolder("");
}

// Its work done in InitInstance, it ends the process with its code; what it printed is out.
class FinishedApp : public TestApp {
public:
    bool InitInstance() override
    {
        std::fputs("written before the end", stdout);   // no newline: only the flush at the end sends it
        m_pMainWnd = new TestMain;
        m_pMainWnd->PostMessage(WM_CLOSE);
        return true;
    }
    int ExitInstance() override
    {
        std::fputs("the loop ran", stdout);
        return 3;
    }
    std::optional<int> ExitCodeWithoutTeardown() override { return 7; }
};

TEST(FxWinMainTest, AFinishedRunEndsTheProcessWithItsCodeAndFlushedOutput)
{
    fxTestApplication();
    char arg0[] = "compare";
    char* argv[] = {arg0, nullptr};
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    // In a child: the run ends the process it runs in.
    const pid_t child = fork();
    if (child == 0) {
        FinishedApp app;
        FxWinMain(1, argv);
        std::_Exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(out, "written before the end");
}

} // namespace
