/*
 * Tests the list of recent files through the application that owns it: files enter by being opened
 * or added directly, and a menu command opens them again. After a change the tests compare the
 * paths in memory with the profile, where the entries File1, File2 and so on mirror the list.
 * LoadStdProfileSettings comes first, since it creates the list and fixes its length.
 */
#include <QFile>

#include "platform/fx/CRecentFileList.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/QlNotify.h"
#include "tests/platform/fx/FxFixture.h"

using namespace fxtest;

namespace {

class RecentFileTest : public FxFixture {
protected:
    // Profile entries count from 1 while the list counts from 0. An entry that doesn't exist gives
    // an empty string.
    std::string Entry(int n)
    {
        return IAppProfileService::ProcessService().GetProfileString("Recent File List", "File" + std::to_string(n));
    }
    // A list of four with two new files, the second one first; answers their paths.
    std::pair<std::string, std::string> ListOfTwo(const std::string& older, const std::string& newer)
    {
        m_app->LoadStdProfileSettings(4);
        std::pair<std::string, std::string> paths{MakeFile(older), MakeFile(newer)};
        // Each addition goes to the front, so the older file has to be added first.
        m_app->AddToRecentFileList(paths.first);
        m_app->AddToRecentFileList(paths.second);
        return paths;
    }
};

TEST_F(RecentFileTest, KeepsTheFourNewestInTheProfileNewestFirst)
{
    m_app->LoadStdProfileSettings(4);
    std::vector<std::string> paths;
    // Five files for four places: a.txt, the oldest, drops out.
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) {
        TestDoc* doc = OpenNew(name);
        ASSERT_NE(doc, nullptr);
        paths.push_back(doc->GetPathName());
        doc->OnCloseDocument();
    }
    // Opening one again moves it to the front without a duplicate.
    TestDoc* again = dynamic_cast<TestDoc*>(Template()->OpenDocumentFile(paths[2].c_str()));
    ASSERT_NE(again, nullptr);
    // The list was e, d, c, b. Opening c.txt again takes it from third place to the front, giving
    // c, e, d, b.
    std::vector<std::string> expected = {paths[2], paths[4], paths[3], paths[1]};
    EXPECT_EQ(m_app->GetRecentFileList()->GetPaths(), expected);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Entry(i + 1), expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Entry(5), "");

    // The next start reads them back.
    again->OnCloseDocument();
    // The new application starts without a list, so equal paths can only have come from the
    // profile.
    m_app = std::make_unique<TestApp>();
    m_app->LoadStdProfileSettings(4);
    EXPECT_EQ(m_app->GetRecentFileList()->GetPaths(), expected);
}

TEST_F(RecentFileTest, NoListInBatchLeavesTheProfileAlone)
{
    m_app->LoadStdProfileSettings(4);
    m_app->AddToRecentFileList("/models/kept.txt");
    // A length of 0 means no list at all, not an empty one, so GetRecentFileList returns null.
    m_app->LoadStdProfileSettings(0);
    EXPECT_EQ(m_app->GetRecentFileList(), nullptr);
    TestDoc* doc = OpenNew("batch.txt");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Entry(1), "/models/kept.txt");
    EXPECT_EQ(Entry(2), "");
    CCmdUI ui(ID_FILE_MRU_FILE1);
    // The update still finds a handler, which answers by disabling the item.
    EXPECT_TRUE(ui.DoUpdate(*m_main, true));
    EXPECT_FALSE(ui.IsEnabled());
    // The command does nothing.
    m_main->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
    // The one living document is batch.txt; the command must not have opened kept.txt.
    EXPECT_EQ(TestDoc::s_alive, 1);
}

TEST_F(RecentFileTest, AVanishedEntryIsReportedByNameAndRemoved)
{
    auto [kept, gone] = ListOfTwo("kept.txt", "gone.txt");
    // The file disappears only after it has entered the list, so the entry is found stale when it
    // is used.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));
    qlClearCollectedMessages();

    m_main->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_NE(qlCollectedMessages().front().find(gone), std::string::npos);
    EXPECT_EQ(m_app->GetRecentFileList()->GetPaths(), (std::vector<std::string>{kept}));
    EXPECT_EQ(Entry(1), kept);
    // The remaining path moves up to File1, and the place it held before must be cleared in the
    // profile.
    EXPECT_EQ(Entry(2), "");
    EXPECT_EQ(TestDoc::s_alive, 0);

    // The entry left is now the first and opens.
    m_main->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
    EXPECT_EQ(TestDoc::s_alive, 1);
    EXPECT_EQ(m_main->GetActiveDocument()->GetPathName(), kept);
}

TEST_F(RecentFileTest, AnEntryThatFailsToOpenIsRemoved)
{
    auto [first, refused] = ListOfTwo("first.txt", "refused.txt");
    // refused.txt exists on disk; here it is the opening itself that fails, and the entry must go
    // all the same.
    Opening().fail = true;
    qlClearCollectedMessages();
    m_main->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
    EXPECT_EQ(TestDoc::s_alive, 0);
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_NE(qlCollectedMessages().front().find(refused), std::string::npos);
    EXPECT_EQ(m_app->GetRecentFileList()->GetPaths(), (std::vector<std::string>{first}));
}

} // namespace
