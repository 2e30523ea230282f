// The application's help entries and the Preferences command, with the program started
// interactively: F1, the help commands, the command-line options' topic, the splash at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <stdlib.h>

#include "gemdi/app/CSplashWnd.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/fx/FxDefs.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/app/help/AppStop.h"
#include "tests/app/help/HelpRecorder.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

// Counts into a variable of the test, because the dialog made by the factory does not outlive the
// command.
class CountingPreferences : public IZVPreferencesDialog {
public:
    explicit CountingPreferences(int& shown) : m_shown(shown) {}
    bool DoModal(QWidget*) override
    {
        ++m_shown;
        return true;
    }

private:
    int& m_shown;
};

// The program is started once for all the tests, so the splash and the main frame's help timer
// carry over from one test to the next, and each test first brings them into the state it needs.
// The help recorder is new for each test.
class AppHelp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fxTestApplication();
        apptest::assembleProgram();
        s_dir = new UtilTestDir;
        ::setenv("QLROOT", s_dir->path().c_str(), 1);
        ::setenv("QLHELPROOT", s_dir->path().c_str(), 1);
        // Profile folder and temporary root are set before InitInstance, so the start already uses
        // the test directory.
        IAppProfileService::SetProfileFolder(s_dir->file("config"));
        qlSetTempRootForTests(s_dir->path());
        qlSetMessagePresenter(&s_presenter);
        const char* argv[] = {"zeltavine"};
        // Only the program name and no options, which makes this an interactive start.
        theApp.SetArguments(1, argv);
        ASSERT_TRUE(theApp.InitInstance());
        // Noted at once, because the splash may be gone by the time a test looks.
        s_splashAfterStart = CSplashWnd::Current() != nullptr;
        // Set again so that messages reach the recorder whatever the start has installed.
        qlSetMessagePresenter(&s_presenter);
    }
    static void TearDownTestSuite()
    {
        // The program stops first, while its folders and the presenter are still in place.
        stopTestApp();
        qlResetNotifyForTests();
        IAppProfileService::SetProfileFolder({});
        qlSetTempRootForTests({});
        ::unsetenv("QLHELPROOT");
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override { s_presenter.messages.clear(); }

    static inline UtilTestDir* s_dir = nullptr;
    static inline RecordingPresenter s_presenter;
    static inline bool s_splashAfterStart = false;
    HelpRecorder help;
};

TEST_F(AppHelp, AnInteractiveStartShowsTheSplashAndItsPressReachesNothingElse)
{
    EXPECT_TRUE(CSplashWnd::IsSplashScreenEnabled());
    EXPECT_TRUE(s_splashAfterStart);
    // The splash of the start may already have gone, and the test needs one that the key press can
    // take away.
    if (!CSplashWnd::Current()) CSplashWnd::ShowSplashScreen(theApp.m_pMainWnd->GetWidget());
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_TRUE(theApp.PreTranslateMessage(theApp.m_pMainWnd->GetWidget(), &f1));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(help.pages.empty());   // the press only took the splash away
}

TEST_F(AppHelp, F1AsksHelpForTheActiveWindowAndIsConsumed)
{
    CSplashWnd::HideSplashScreen();   // it would take the first press
    QWidget dialog;
    // The window carries its help id as a property; the same number comes back in the page name,
    // 4284.html.
    dialog.setProperty(CZVHelp::kHelpIdProperty, 4284u);
    dialog.show();
    dialog.activateWindow();
    QCoreApplication::processEvents();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_TRUE(theApp.PreTranslateMessage(&dialog, &f1));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    // Any other key is passed on and opens no page, so one page in all is expected.
    EXPECT_FALSE(theApp.PreTranslateMessage(&dialog, &other));
    ASSERT_EQ(help.pages.size(), 1u);
    EXPECT_NE(help.pages[0].find("/UserGuide/4284.html"), std::string::npos) << help.pages[0];
}

TEST_F(AppHelp, TheSameHelpWaitsForTheMainFramesRepeatTimer)
{
    auto* frame = dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd);
    ASSERT_TRUE(frame);
    // Ends a wait that an earlier test may have left, by calling the timer's handler directly.
    // Then the first request for 4285 opens a page, the second is dropped and the count stays 1,
    // and after the next timer call the third one makes it 2.
    frame->OnTimer(IDT_ZV_HELP_REPEAT);
    theApp.WinHelp(4285);
    EXPECT_FALSE(frame->GetHelpRepeat());
    theApp.WinHelp(4285);
    EXPECT_EQ(help.pages.size(), 1u);
    frame->OnTimer(IDT_ZV_HELP_REPEAT);
    theApp.WinHelp(4285);
    EXPECT_EQ(help.pages.size(), 2u);
    // Leaves no wait behind for the tests that follow.
    frame->OnTimer(IDT_ZV_HELP_REPEAT);
}

TEST_F(AppHelp, TheHelpCommandsEndInTheApplicationsHelp)
{
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_HELP_FINDER);
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ZVCmd::CliOptionsHelp);
    // The pages are recorded in the order of the commands, so index 0 belongs to the help finder
    // and index 1 to the command-line options.
    ASSERT_EQ(help.pages.size(), 2u);
    EXPECT_NE(help.pages[0].find("/UserGuide/0.html"), std::string::npos) << help.pages[0];
    EXPECT_NE(help.pages[1].find("/Concurrent/104491.html"), std::string::npos) << help.pages[1];
}

TEST_F(AppHelp, PreferencesRunsTheInstalledDialog)
{
    int shown = 0;
    theApp.SetPreferencesDialogFactory([&] { return std::make_unique<CountingPreferences>(shown); });
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_ZV_PREFERENCES);
    // The factory refers to the local counter, so it has to go before the test returns. The second
    // command then finds no dialog to run, and the count stays at 1.
    theApp.SetPreferencesDialogFactory({});
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_ZV_PREFERENCES);
    EXPECT_EQ(shown, 1);
}

} // namespace
