// Help: the help map, the viewer with its arguments and repeat guard, the help pages with their
// contexts, and the resource-id switch.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <sstream>
#include <stdlib.h>

#include "gemdi/app/CZVHelp.h"
#include "gemdi/app/CZVHelpMap.h"
#include "platform/util/QlNotify.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/help/HelpRecorder.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

// One stream mixes tidy and untidy lines, so the test also shows that an odd line does not disturb
// the ones after it.
TEST(HelpMap, LinesIdsAndLongLines)
{
    std::istringstream in("28015 WebWorks UserGuide\n"
                          "\n"
                          "  40001\tWebWorks   OptionsGuide  \n"
                          "40002 WebWorks First\n"
                          "40002 WebWorks Second\n"
                          "40003;x WebWorks Tokened\n"
                          "40004 " + std::string(300, 'a') + " 40005 WebWorks Hidden\n"
                          "40006 WebWorks After\n"
                          "40007\n");
    CZVHelpMap map;
    map.Read(in);
    EXPECT_EQ(map.Entry("28015"), "WebWorks UserGuide");
    // Blanks around the entry are dropped, while those inside it are kept. ContextOf still finds
    // the word after the run of blanks, so splitting at single blanks would break the next check.
    EXPECT_EQ(map.Entry("40001"), "WebWorks   OptionsGuide");
    EXPECT_EQ(map.ContextOf("40001"), "OptionsGuide");
    EXPECT_EQ(map.ContextOf("40002"), "Second");               // a later line replaces
    EXPECT_EQ(map.ContextOf("40003"), "Tokened");              // the id is the word's first token
    EXPECT_EQ(map.Entry("40004"), std::string(CZVHelpMap::kMaxEntry - 1, 'a'));   // after the blank
    EXPECT_EQ(map.Entry("40005"), "");                         // the long line's tail is no entry
    // Reading resumes at the next real line after the overlong one: its cut-off rest is thrown
    // away up to the line break, so 40006 is found under its own id.
    EXPECT_EQ(map.ContextOf("40006"), "After");
    EXPECT_EQ(map.ContextOf("40007"), CZVHelpMap::kDefaultContext);   // an empty entry
    // An id that is not in the map gets the same default as an id with an empty entry, so
    // ContextOf alone cannot tell the two apart.
    EXPECT_EQ(map.ContextOf("99999"), CZVHelpMap::kDefaultContext);
}

// An empty folder name and a folder without help.map both make Load return false. The same map
// object then loads once the file exists, so a failed Load does not spoil it.
TEST(HelpMap, LoadNeedsAFolderAndItsFile)
{
    UtilTestDir dir;
    CZVHelpMap map;
    EXPECT_FALSE(map.Load(""));
    EXPECT_FALSE(map.Load(dir.path()));
    UtilTestDir::write(dir.file("help.map"), "1 W C\n");
    EXPECT_TRUE(map.Load(dir.path()));
    EXPECT_EQ(map.ContextOf("1"), "C");
}

// A help root in a scratch folder, with or without the viewer and the index page.
class Help : public ::testing::Test {
protected:
    // The recorder member is constructed before SetUp and has already reset the help and put in
    // its launcher. The variable must be set here because each test calls Init afterwards, and
    // Init works out the help root from the environment.
    void SetUp() override
    {
        fxTestApplication();
        qlResetNotifyForTests();
        qlSetMessagePresenter(&presenter);
        ::setenv("QLHELPROOT", root.path().c_str(), 1);
        std::filesystem::create_directories(root.file("MultiVolume/Output"));
    }
    // This runs before the members are destroyed, so the presenter and the recorder still exist
    // while the help is released and the notify state is reset.
    void TearDown() override
    {
        ::unsetenv("QLHELPROOT");
        CZVHelp::Instance().Release();
        qlResetNotifyForTests();
    }
    // The script needs the owner's execute permission to count as a program. Call this before the
    // first help request: a viewer that appears after a failed lookup is not noticed.
    void installViewer(const std::string& script = "#!/bin/sh\nexit 0\n")
    {
        std::filesystem::create_directories(root.file("Help"));
        UtilTestDir::write(viewer(), script);
        std::filesystem::permissions(viewer(), std::filesystem::perms::owner_all);
    }
    std::string viewer() const { return root.file("Help/help"); }
    void writeIndex() { UtilTestDir::write(root.file("MultiVolume/Output/index.html"), "<html/>"); }
    // Builds the address the help is expected to ask for: page("UserGuide", "40002") gives the
    // root's MultiVolume/Output/UserGuide/40002.html as a file URL.
    std::string page(const std::string& context, const std::string& topic) const
    {
        return "file://" + root.path() + "/MultiVolume/Output/" + context + "/" + topic + ".html";
    }

    // The order matters: members are destroyed in reverse, so the recorder withdraws its launcher,
    // whose functions write into its own vectors, before the presenter, the profile and the folder
    // go.
    UtilTestDir root;
    ZVTestProfile profile{"HelpTest"};
    RecordingPresenter presenter;
    HelpRecorder help;
    HelpRepeatFlag mainWindow;
    CZVHelp& h = CZVHelp::Instance();
};

// The same id is asked for three times without the timer firing, yet three messages appear: this
// path is not held back by the repeat guard. The viewer is installed to show that the switch wins
// over it.
TEST_F(Help, TheResourceIdSwitchShowsTheIdAndStartsNothing)
{
    installViewer();
    h.Init();
    for (const char* value : {"True", "TRUE", "true"}) {
        profile.profile().WriteProfileString("General", "ShowActiveWindowHelpID", value);
        h.WinHelp(4284, &mainWindow);
    }
    EXPECT_EQ(presenter.messages, std::vector<std::string>(3, "The resource ID is '4284' "));
    EXPECT_TRUE(help.starts.empty());
    EXPECT_TRUE(help.pages.empty());
}

TEST_F(Help, TheViewerGetsTheContextOfTheIdOnceWithinTheRepeatTime)
{
    installViewer();
    h.Init();
    h.WinHelp(28015, &mainWindow);
    ASSERT_EQ(help.starts.size(), 1u);
    EXPECT_EQ(help.starts[0].program, viewer());
    EXPECT_EQ(help.starts[0].args, (std::vector<std::string>{"-context", "com.quillane.zeltavine.r28015"}));
    // The test's guard turns false only in StartHelpRepeatTimer, so this shows that the first
    // request started the timer.
    EXPECT_FALSE(mainWindow.GetHelpRepeat());
    h.WinHelp(28015, &mainWindow);
    EXPECT_EQ(help.starts.size(), 1u);   // the same help within 4 s
    h.WinHelp(4284, &mainWindow);
    EXPECT_EQ(help.starts.size(), 2u);   // another id at once
    h.WinHelp(4284, &mainWindow);
    EXPECT_EQ(help.starts.size(), 2u);
    mainWindow.TimerFired();
    h.WinHelp(4284, &mainWindow);
    EXPECT_EQ(help.starts.size(), 3u);   // after the timer fired
    h.WinHelp(4284, nullptr);
    EXPECT_EQ(help.starts.size(), 4u);   // no main window: no guard
    mainWindow.TimerFired();
    h.WinHelp(0, &mainWindow);
    // Id 0 stands for help without a topic: the viewer is started with an empty argument list
    // instead of a context built from 0.
    EXPECT_TRUE(help.starts.back().args.empty());
    EXPECT_TRUE(help.pages.empty());
    EXPECT_TRUE(presenter.messages.empty());
}

// The first request finds no viewer and falls back to a page. That result is kept, so the second
// request also goes to a page although the program exists by then.
TEST_F(Help, TheViewerIsLookedUpOncePerProcess)
{
    h.Init();
    h.WinHelp(1, &mainWindow);
    installViewer();   // too late: the lookup found none
    mainWindow.TimerFired();
    h.WinHelp(2, &mainWindow);
    EXPECT_TRUE(help.starts.empty());
    EXPECT_EQ(help.pages.size(), 2u);
}

// The map names only 40001, so 40002 falls back to the default context, UserGuide. The index page
// and the map are written before Init, and with the index in place no message is expected.
TEST_F(Help, WithoutTheViewerThePagesShowTheMapsContext)
{
    writeIndex();
    UtilTestDir::write(root.file("help.map"), "40001 WebWorks OptionsGuide\n");
    h.Init();
    EXPECT_EQ(h.HelpUrl(), "file://" + root.path() + "/MultiVolume/Output");
    h.WinHelp(40001, &mainWindow);
    h.WinHelp(40002, &mainWindow);
    EXPECT_EQ(help.pages, (std::vector<std::string>{page("OptionsGuide", "40001"), page("UserGuide", "40002")}));
    EXPECT_TRUE(presenter.messages.empty());
    h.WinHelp(40002, &mainWindow);
    EXPECT_EQ(help.pages.size(), 2u);   // the guard holds for the pages too
}

TEST_F(Help, AMissingIndexPageIsReportedAndThePageStillAskedFor)
{
    h.Init();
    h.WinHelp(40002, &mainWindow);
    ASSERT_EQ(presenter.messages.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the first
    // line of the message and leaves the rest of its text free.
    EXPECT_EQ(presenter.messages[0].rfind("The path to the help files is incorrect.\n", 0), 0u);
    EXPECT_EQ(help.pages, std::vector<std::string>{page("UserGuide", "40002")});
}

TEST_F(Help, WithoutAHelpRootThePagesLiveUnderTheInstallationRoot)
{
    ::unsetenv("QLHELPROOT");
    // The value is copied because a later setenv may invalidate the pointer from getenv.
    // Afterwards the pointer serves only to tell whether the variable was set.
    const char* old = ::getenv("QLROOT");
    const std::string saved = old ? old : "";
    ::setenv("QLROOT", root.path().c_str(), 1);
    // The variable is put back straight after Init, before any check, so the paths below must come
    // from what Init remembered, and a failing check cannot leave the changed root to later tests.
    h.Init();
    if (old) ::setenv("QLROOT", saved.c_str(), 1);
    else ::unsetenv("QLROOT");
    EXPECT_EQ(h.IndexPath(), root.path() + "/MultiVolume/Output/index.html");
    EXPECT_TRUE(h.Map().Empty());
}

// The default launcher: the viewer is started with an argument list, never through a shell.
TEST_F(Help, TheViewerProgramReceivesItsArgumentsAsAList)
{
    const std::string record = root.file("args.txt");
    // Complete only once renamed into place: the viewer runs apart and may be slow to start.
    installViewer("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + ".part' && mv '" +
                  record + ".part' '" + record + "'\n");
    // This drops the recording launcher the fixture put in, so it has to come before Init and the
    // request. From here the script's own output is the evidence, not help.starts.
    CZVHelp::Instance().ResetForTests();   // the real launcher
    h.Init();
    h.WinHelp(28015, &mainWindow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(record); }, 30000));
    // The script prints one argument per line, so arguments joined into one or split at blanks
    // would give a different text.
    EXPECT_EQ(UtilTestDir::read(record), "-context\ncom.quillane.zeltavine.r28015\n");
}

} // namespace
