// The "Select files" dialog: its checks, its initial states and Browse through a scripted chooser.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "gemdi/browser/dialogs/COpenFilesDialog.h"
#include "gemdi/browser/dialogs/ZVSelectFilesRules.h"
#include "platform/gui/IProjectManager.h"
#include "platform/util/QlNotify.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

// Checks the file selection dialog at two levels: first its rules as plain function calls, then
// the dialog itself with its controls driven from code. The rule tests need no window and compare
// returned codes, filter text and start folders. The dialog tests share a fixture that clears
// process-wide state around each test, because remembered folders, the cached setting and the
// installed chooser outlive a single dialog. Refusals are read from the collected messages, and
// Browse runs through a replaceable chooser function, so no real file dialog opens.
TEST(SelectFilesRules, Entries)
{
    struct Case {
        const char* left;
        const char* right;
        const char* base;
        bool threeWay;
        // 0 means the entries are accepted; any other value is the code of the refusal.
        unsigned want;
    };
    // An empty required entry gives 42047 and a unit extension mismatch 42048. With three-way on,
    // the base joins both checks: a.txt, a.doc and a.zvu give 42048 because one of the three is a
    // unit, while a.rtf as base gives 0.
    const Case cases[] = {
        {"/m/a.zvcls", "/n/a.zvcls", "", false, 0},           // the same unit extension
        {"/m/a.txt", "/n/a.doc", "", false, 0},               // neither is a unit extension
        {"/m/a.zvcls", "/n/a.txt", "", false, 0},             // only one is a unit extension
        {"/m/a.zvcls", "/n/a.zvpkg", "", false, 42048},       // two unit extensions that differ
        {"/m/a.zvcls", "/n/a.zvcls", "/b/a.zvpkg", true, 42048},
        {"/m/a.txt", "/n/a.doc", "/b/a.zvu", true, 42048},    // not both units, the base is one
        {"/m/a.txt", "/n/a.doc", "/b/a.rtf", true, 0},
        {"/m/a.zvcls", "/n/a.zvcls", "", true, 42047},        // three-way with an empty base
        {"", "/n/a.zvcls", "", false, 42047},
        {"/m/a.zvcls", "", "", false, 42047},
        {"/m/a.zvcls", "/n/a.zvcls", "/b/whatever", false, 0},  // the base is not used
    };
    // EXPECT lets the loop go on after a failing row, and the streamed paths tell which row it
    // was.
    for (const Case& c : cases)
        EXPECT_EQ(ZVSelectFilesRules::checkEntries(c.left, c.right, c.base, c.threeWay), c.want)
            << c.left << " " << c.right << " " << c.base;
}

TEST(SelectFilesRules, UnitExtensionsAndFilter)
{
    EXPECT_TRUE(IProjectManager::IsQuillaneUnitExtension("ZVCLS"));
    // A project extension is not a unit extension, although the first filter group below lists
    // both kinds together.
    EXPECT_FALSE(IProjectManager::IsQuillaneUnitExtension("zvp"));
    EXPECT_FALSE(IProjectManager::IsQuillaneUnitExtension(""));
    EXPECT_EQ(IProjectManager::GenerateQlnUnitFileFilter(),
              "Quillane projects and units (*.zvp *.zvpkg *.zvcls *.zvcmp *.zvdgm *.zvu);;Quillane projects (*.zvp);;"
              "Quillane units (*.zvpkg *.zvcls *.zvcmp *.zvdgm *.zvu);;All files (*)");
}

TEST(SelectFilesRules, BrowseStart)
{
    UtilTestDir dir;
    const std::string file = dir.file("a.zvcls");
    // The file must exist on disk, since the next checks tell a file from a folder by the path
    // given.
    UtilTestDir::write(file, "x");
    // Blanks around the entry are trimmed before the path is looked up.
    EXPECT_EQ(ZVSelectFilesRules::browseStart("  " + dir.path() + " ", "").folder, dir.path());
    EXPECT_EQ(ZVSelectFilesRules::browseStart(file, "").file, file);
    // An empty entry falls back to the second argument. A path that does not exist, with no
    // fallback, leaves both folder and file empty.
    EXPECT_EQ(ZVSelectFilesRules::browseStart("", dir.path()).folder, dir.path());
    const auto missing = ZVSelectFilesRules::browseStart(dir.path() + "/none", "");
    EXPECT_TRUE(missing.folder.empty() && missing.file.empty());
    // The trailing slash stays, which is why a remembered folder ends in "/" in the Browse test.
    EXPECT_EQ(ZVSelectFilesRules::folderPart("/m/n/a.zvcls"), "/m/n/");
}

// Fixture for tests that build real dialogs; each starts with no collected messages and no
// remembered dialog state.
class SelectFilesDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        qlResetNotifyForTests();
        COpenFilesDialog::ResetProcessState();
    }
    void TearDown() override
    {
        // The chooser installed by a test captures that test's locals by reference, so it must be
        // dropped before a later test could call it.
        COpenFilesDialog::SetFileChooser({});
        COpenFilesDialog::ResetProcessState();
        qlResetNotifyForTests();
    }
    // The cast yields null when the id belongs to another kind of control, and callers dereference
    // the result unchecked.
    static QLineEdit* edit(COpenFilesDialog& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id)); }
    static QCheckBox* check(COpenFilesDialog& d, int id) { return qobject_cast<QCheckBox*>(d.Control(id)); }
    ZVTestProfile profile{"SelectFilesDialog"};
};

TEST_F(SelectFilesDialog, InitialStatesAndTheThreeWayBox)
{
    COpenFilesDialog d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select files"));
    EXPECT_TRUE(check(d, COpenFilesDialog::IDC_NESTED)->isChecked());
    EXPECT_FALSE(check(d, COpenFilesDialog::IDC_THREE_WAY)->isChecked());
    for (int id : {COpenFilesDialog::IDC_BASE_LABEL, COpenFilesDialog::IDC_BASE, COpenFilesDialog::IDC_BROWSE_BASE})
        EXPECT_FALSE(d.Control(id)->isEnabled()) << id;
    EXPECT_FALSE(d.IsSuppressShown());
    // The base controls follow the box through its change signal, so they are enabled as soon as
    // this call returns.
    check(d, COpenFilesDialog::IDC_THREE_WAY)->setChecked(true);
    for (int id : {COpenFilesDialog::IDC_BASE_LABEL, COpenFilesDialog::IDC_BASE, COpenFilesDialog::IDC_BROWSE_BASE})
        EXPECT_TRUE(d.Control(id)->isEnabled()) << id;
}

TEST_F(SelectFilesDialog, OkRefusesAndKeepsTheEntriesThenAccepts)
{
    COpenFilesDialog d;
    edit(d, COpenFilesDialog::IDC_LEFT)->setText(QStringLiteral("/m/a.zvcls"));
    d.accept();
    // Rejected is also the initial result of a QDialog, so this shows that accept() did not close
    // it as accepted.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // ASSERT stops here on a wrong count, before the first message is indexed.
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_EQ(qlCollectedMessages()[0], "You should select the files first.");
    edit(d, COpenFilesDialog::IDC_RIGHT)->setText(QStringLiteral("/n/a.zvpkg"));
    d.accept();
    // Messages accumulate over the attempts, so the newest is the last one.
    EXPECT_EQ(qlCollectedMessages().back(), "The file extensions are different.");
    EXPECT_EQ(edit(d, COpenFilesDialog::IDC_RIGHT)->text(), QStringLiteral("/n/a.zvpkg"));
    edit(d, COpenFilesDialog::IDC_RIGHT)->setText(QStringLiteral("/n/a.zvcls"));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const SZVSelectedFiles files = d.Selected();
    EXPECT_EQ(files.left, "/m/a.zvcls");
    EXPECT_EQ(files.right, "/n/a.zvcls");
    // Both flags reflect untouched boxes: nested starts checked and three-way starts clear.
    EXPECT_TRUE(files.withDescendants);
    EXPECT_FALSE(files.baseAware);
}

TEST_F(SelectFilesDialog, BrowseRemembersTheFolderPerButtonAndTheFilterIndex)
{
    UtilTestDir dir;
    std::vector<COpenFilesDialog::SChooserRequest> requests;
    // Each call records the request and answers with the same path and filter index 1; returning
    // true stands for a confirmed choice.
    COpenFilesDialog::SetFileChooser(
        [&](QWidget*, const COpenFilesDialog::SChooserRequest& r, std::string& path, unsigned& index) {
            requests.push_back(r);
            path = dir.path() + "/chosen.zvcls";
            index = 1;
            return true;
        });
    {
        // This dialog is destroyed before the next is built, so whatever the second one still
        // knows was kept outside the dialog object.
        COpenFilesDialog d;
        edit(d, COpenFilesDialog::IDC_LEFT)->setText(QString::fromStdString(dir.path()));
        d.OnBrowseLeft();
        EXPECT_EQ(edit(d, COpenFilesDialog::IDC_LEFT)->text().toStdString(), dir.path() + "/chosen.zvcls");
        d.OnBrowseRight();
    }
    COpenFilesDialog again;
    again.OnBrowseLeft();
    again.OnBrowseBase();
    // The order is left, right, then left and base from the second dialog; the count is asserted
    // before indexing.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].folder, dir.path());                   // the field's folder
    EXPECT_EQ(requests[0].filterIndex, 0u);
    EXPECT_EQ(requests[0].filter, IProjectManager::GenerateQlnUnitFileFilter());
    EXPECT_EQ(requests[1].filterIndex, 1u);                      // kept by the dialog
    EXPECT_EQ(requests[2].folder, dir.path() + "/");             // the left button's folder, for the process
    EXPECT_EQ(requests[2].filterIndex, 0u);                      // a new dialog starts at 0
    EXPECT_EQ(requests[3].folder, "");                           // the base button remembers nothing yet
}

TEST_F(SelectFilesDialog, TheSuppressBoxFollowsTheSetting)
{
    // The setting has to be written before the first dialog is built, as later writes are ignored
    // until the process state is reset.
    profile.profile().WriteProfileString("General", "CompareDialogSuppressRenameDiffsCheck", "TRUE");
    COpenFilesDialog d;
    EXPECT_TRUE(d.IsSuppressShown());
    // The setting only makes the box visible; it does not check it.
    EXPECT_FALSE(check(d, COpenFilesDialog::IDC_SUPPRESS_RENAME)->isChecked());
    profile.profile().WriteProfileString("General", "CompareDialogSuppressRenameDiffsCheck", "FALSE");
    COpenFilesDialog cached;   // read once per process
    EXPECT_TRUE(cached.IsSuppressShown());
    edit(cached, COpenFilesDialog::IDC_LEFT)->setText(QStringLiteral("/m/a.zvcls"));
    edit(cached, COpenFilesDialog::IDC_RIGHT)->setText(QStringLiteral("/n/a.zvcls"));
    check(cached, COpenFilesDialog::IDC_SUPPRESS_RENAME)->setChecked(true);
    cached.accept();
    ASSERT_EQ(cached.result(), QDialog::Accepted);
    // The manager is built after accept(), so the choice reaches it without being passed from the
    // dialog.
    ZVTestManager next;   // the next comparison takes the box's state
    EXPECT_TRUE(next.isSuppressRenamePropagatedDiffs());
}

} // namespace
