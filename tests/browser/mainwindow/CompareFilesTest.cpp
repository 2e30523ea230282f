// File > Compare... in the program on the shop example: a comparison that fails to open leaves the
// open one as it was; one that opens takes its place; the Select files dialog shows its paths whole,
// offers project files, and resizes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "gemdi/browser/dialogs/COpenFilesDialog.h"
#include "gemdi/browser/frame/CZVFileNamesBar.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CRecentFileList.h"
#include "platform/fx/FxDefs.h"
#include "tests/browser/mainwindow/MainWindowFixture.h"

namespace {

using mainwindowtest::menuAction;
const std::string kShop = ZV_EXAMPLES "/shop/";

// Drives the real menu command and dialog. The program starts once for the whole suite, so what
// one test opens is still open in the next; tests that need the open comparison ask document() for
// it instead of assuming a pair of files.
class CompareFiles : public programtest::ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        // As main() sets it up.
        theApp.SetSelectFilesDialogFactory(&CZVSelectFilesDialog::Create);
        // The dialog factory has to be set by now, before the program runs. The suite starts with
        // left against right and no base file.
        startProgram(kShop, {"-recursive", kShop + "left/Shop.zvp", kShop + "right/Shop.zvp"});
    }
    // Messages are kept across tests, so they are cleared here; a text found later then comes from
    // the test that looks for it.
    void SetUp() override { s_presenter.messages.clear(); }
    // File > Compare... with the two paths typed into the dialog and OK clicked.
    static bool compare(const std::string& left, const std::string& right)
    {
        QAction* action = menuAction(frame(), "&File", "&Compare...");
        if (!action || !action->isEnabled()) return false;
        // True means that the dialog was seen and filled in, not that the comparison opened.
        // Callers check the outcome themselves.
        return mainwindowtest::whileModal<COpenFilesDialog>([action] { action->trigger(); },
                                                            [&](COpenFilesDialog& d) {
                                                                typeInto(d, COpenFilesDialog::IDC_LEFT, left);
                                                                typeInto(d, COpenFilesDialog::IDC_RIGHT, right);
                                                                okButton(d)->click();
                                                            });
    }
    static void typeInto(COpenFilesDialog& d, int id, const std::string& text)
    {
        auto* edit = dynamic_cast<QLineEdit*>(d.Control(id));
        // An assert that fails returns from this function alone, which is why it returns void; the
        // caller goes on and clicks OK.
        ASSERT_TRUE(edit);
        // keyClicks types at the cursor, so a path already in the field would be mixed with the
        // new one.
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    static QPushButton* okButton(COpenFilesDialog& d) { return dynamic_cast<QPushButton*>(d.Control(1)); }
    static int documentCount()
    {
        // Adds up the documents of all templates, so a second comparison shows up whichever
        // template holds it.
        int n = 0;
        for (CDocTemplate* t : theApp.GetDocTemplates()) n += int(t->GetDocuments().size());
        return n;
    }
};

TEST_F(CompareFiles, AComparisonThatFailsToOpenLeavesTheOpenOne)
{
    CBrowserDoc* open = document();
    ASSERT_TRUE(open);
    // A copy, so that the check below compares with the name from before the command and not with
    // the manager's present one.
    const std::string leftBefore = open->GetManager().getLeftFileName();
    // The left file exists and the right one does not, so the attempt fails on its second file.
    ASSERT_TRUE(compare(kShop + "left/Shop.zvp", kShop + "right/Missing.zvp"));
    // Lets queued events run before the state is looked at.
    QTest::qWait(50);
    bool told = false;
    for (const std::string& m : s_presenter.messages) told |= m.find("Missing.zvp") != std::string::npos;
    EXPECT_TRUE(told) << ::testing::PrintToString(s_presenter.messages);
    // The count and the pointer belong together: the count rules out a second document beside the
    // open one, the pointer a new one in its place.
    ASSERT_EQ(documentCount(), 1);
    ASSERT_EQ(document(), open);
    EXPECT_EQ(GetCurrentBrowserDoc(), open);
    // The global manager must still be this document's; left on the failed comparison, it would
    // serve code that asks for it with the wrong one.
    EXPECT_EQ(CZeltaVineManager::getGlobal(), &open->GetManager());
    EXPECT_EQ(open->GetManager().getLeftFileName(), leftBefore);
    // Its window is still there, showing its browser, and the main browser view still serves it.
    ASSERT_TRUE(shownBrowser());
    EXPECT_EQ(shownBrowser()->GetDocument(), open);
    ASSERT_TRUE(CBrowserDoc::GetMainBrowserView(false));
    EXPECT_EQ(CBrowserDoc::GetMainBrowserView(false)->GetDocument(), open);
    EXPECT_FALSE(frame().GetComparedUnitsFileNames().empty());
}

TEST_F(CompareFiles, AComparisonThatOpensTakesThePlaceOfTheOpenOne)
{
    CBrowserDoc* open = document();
    ASSERT_TRUE(open);
    // Only the left side differs from the pair the program started with, so the left file name
    // tells the two comparisons apart.
    ASSERT_TRUE(compare(kShop + "base/Shop.zvp", kShop + "right/Shop.zvp"));
    QTest::qWait(50);
    ASSERT_EQ(documentCount(), 1);
    CBrowserDoc* now = document();
    ASSERT_TRUE(now);
    // Goes by the file name and not by the pointer, because a new document may sit at the address
    // of an old one.
    EXPECT_NE(now->GetManager().getLeftFileName().find("base/Shop.zvp"), std::string::npos)
        << now->GetManager().getLeftFileName();
    EXPECT_EQ(GetCurrentBrowserDoc(), now);
    ASSERT_TRUE(CBrowserDoc::GetMainBrowserView(false));
    EXPECT_EQ(CBrowserDoc::GetMainBrowserView(false)->GetDocument(), now);
    ASSERT_TRUE(shownBrowser());
    const std::vector<std::string>& units = frame().GetComparedUnitsFileNames();
    bool listsBase = false;
    // One file from the base folder is enough: neither path given at the start lies there.
    for (const std::string& u : units) listsBase |= u.find("base") != std::string::npos;
    EXPECT_TRUE(listsBase) << ::testing::PrintToString(units);
    // Start merge works on the new comparison.
    frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
    // Read straight after SendMessage with no wait between, so the merge has to start within the
    // command itself.
    EXPECT_TRUE(now->GetManager().testStateFlags(ZVManagerFlag::MergeStarted));
}

TEST_F(CompareFiles, SelectFilesShowsPathsWholeOffersProjectsAndResizes)
{
    std::vector<COpenFilesDialog::SChooserRequest> requests;
    // The replacement notes what Browse asks for and answers false without touching its outputs,
    // so no file dialog opens that the test would have to close.
    COpenFilesDialog::SetFileChooser([&requests](QWidget*, const COpenFilesDialog::SChooserRequest& r, std::string&,
                                                 unsigned&) {
        requests.push_back(r);
        return false;
    });
    // A long path of a length of its own, not the test's temporary folder's (which depends on the build
    // folder): typed only, nothing is made there.
    const std::string path = "/home/user/project/models/a-long-folder-name/of-a-project/left/Shop.zvp";
    // Fixes the length on purpose: a shorter path put in here would make the width checks below
    // easier to pass without anyone noticing.
    ASSERT_EQ(path.size(), 71u);
    QAction* action = menuAction(frame(), "&File", "&Compare...");
    ASSERT_TRUE(action);
    const bool seen = mainwindowtest::whileModal<COpenFilesDialog>([action] { action->trigger(); }, [&](COpenFilesDialog& d) {
        typeInto(d, COpenFilesDialog::IDC_LEFT, path);
        auto* edit = dynamic_cast<QLineEdit*>(d.Control(COpenFilesDialog::IDC_LEFT));
        // Focus goes to the button so that the field's blinking cursor, which stands after the
        // last character, is not taken for ink.
        okButton(d)->setFocus();
        QTest::qWait(20);
        // The whole path fits its field.
        const int textWidth = edit->fontMetrics().horizontalAdvance(edit->text());
        EXPECT_LT(textWidth, edit->contentsRect().width() - 4) << edit->width();
        const QImage shot = d.grab().toImage();
        shot.save(QString(ZV_SHOT_DIR) + "/select-files.png");
        // In the picture the text's ink reaches its last character and stops there.
        const QRect field(edit->mapTo(&d, QPoint(0, 0)), edit->size());
        // Stays -1 if no dark pixel is found, and the lower bound below then fails.
        int rightmostInk = -1;
        // The margins, 3 pixels at the sides and 4 at top and bottom, keep the field's frame out
        // of the search.
        for (int x = field.left() + 3; x < field.right() - 3; ++x)
            for (int y = field.top() + 4; y < field.bottom() - 4; ++y)
                if (qGray(shot.pixel(x, y)) < 110) rightmostInk = std::max(rightmostInk, x - field.left());
        // Twelve pixels either way allow for the field's inner margin and the shape of the last
        // letter. With a text 500 wide, the ink must end between 489 and 511.
        EXPECT_GT(rightmostInk, textWidth - 12) << "the end of the path is shown";
        EXPECT_LT(rightmostInk, textWidth + 12);
        // Browse offers project files.
        dynamic_cast<QPushButton*>(d.Control(COpenFilesDialog::IDC_BROWSE_LEFT))->click();
        // Bigger on request, the fields with it.
        const QSize before = d.size();
        const int fieldBefore = edit->width();
        d.resize(before.width() + 200, before.height() + 60);
        QTest::qWait(20);
        EXPECT_EQ(d.size(), QSize(before.width() + 200, before.height() + 60));
        // Of the 200 pixels added, more than 150 must reach the field; the rest may go to other
        // parts of the layout.
        EXPECT_GT(edit->width(), fieldBefore + 150);
        // Closes the dialog, which lets the triggered command return.
        d.reject();
    });
    // The chooser holds a reference to the local requests, so it is taken out while that vector
    // still exists.
    COpenFilesDialog::SetFileChooser({});
    ASSERT_TRUE(seen);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].filter.find("*.zvp"), std::string::npos) << requests[0].filter;
    // Both searches must hit the same place, so no other pattern comes first. In "*.zvp;*.*" both
    // give 0; in "*.*;*.zvp" the second gives 0 and the first 4.
    EXPECT_EQ(requests[0].filter.find("*.zvp"), requests[0].filter.find("*.")) << "projects first";
}

} // namespace

namespace {

TEST_F(CompareFiles, ARecentEntryThatIsGoneLeavesTheOpenOne)
{
    CBrowserDoc* open = document();
    ASSERT_TRUE(open);
    const std::string gone = s_dir->file("gone/comparison of Shop");
    // Put into the list by hand, so the menu offers a path that was not opened in this test.
    theApp.GetRecentFileList()->Add(gone);
    QAction* entry = nullptr;
    for (QAction* top : frame().menuBar()->actions())
        if (top->menu() && top->text() == "&File") {
            // The menu is not really opened, so the signal is sent by hand to let its handlers
            // bring the entries up to date.
            emit top->menu()->aboutToShow();
            // Found by the command number in the action's data, since the entry's text depends on
            // the path.
            for (QAction* a : top->menu()->actions())
                if (a->data().toUInt() == ID_FILE_MRU_FILE1) entry = a;
        }
    ASSERT_TRUE(entry);
    entry->trigger();
    QTest::qWait(50);
    ASSERT_EQ(documentCount(), 1);
    EXPECT_EQ(document(), open);
    EXPECT_EQ(GetCurrentBrowserDoc(), open);
    ASSERT_TRUE(shownBrowser());
    bool told = false;
    // Looks for the whole path, so a general failure message without it does not count.
    for (const std::string& m : s_presenter.messages) told |= m.find(gone) != std::string::npos;
    EXPECT_TRUE(told) << ::testing::PrintToString(s_presenter.messages);
}

} // namespace
