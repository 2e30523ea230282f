// View > Preferences... in the program on the shop example: saved values shown again, the text
// tools' commands and the browser's switches listed, every setting the program reads there, the
// keys shown whole, and a dialog that resizes.
#include <gtest/gtest.h>

#include <set>

#include "gemdi/browser/dialogs/CZVOptionsDialog.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/res/ZVMenus.h"
#include "gemdi/res/ZVProgramIcon.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "platform/gui/COptionTree.h"
#include "platform/gui/COptionTreeItemChoice.h"
#include "platform/gui/COptionTreeItemEdit.h"
#include "platform/gui/OptionTreeItemFileEdit.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/QlEnvVar.h"

#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "tests/browser/mainwindow/MainWindowFixture.h"

namespace {

using mainwindowtest::menuAction;
const std::string kShop = ZV_EXAMPLES "/shop/";

// The program's profile, recording every key the program asks it for.
class RecordingProfile : public IAppProfileService {
public:
    bool GetProfileValue(std::string_view section, std::string_view key, std::string& out,
                         std::string_view def) override
    {
        // Noted before the lookup, so a key without a stored value is recorded too. The base class
        // gives the answer, so the program behaves as with its own profile.
        reads.emplace(section, key);
        return IAppProfileService::GetProfileValue(section, key, out, def);
    }
    // A set, because the program may read one key many times and the test checks it once.
    std::set<std::pair<std::string, std::string>> reads;
};

class Preferences : public programtest::ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        // As main() sets it up.
        theApp.SetPreferencesDialogFactory(&CZVPreferencesDialog::Create);
        startProgram(kShop, {"-recursive", "-base", kShop + "base/Shop.zvp", kShop + "left/Shop.zvp",
                             kShop + "right/Shop.zvp"});
    }
    // Opens the dialog from the View menu and hands it to check, then cancels it.
    static bool withPreferences(const std::function<void(CZVOptionsDialog&)>& check)
    {
        // The text must match the action's exactly, including the mark for the shortcut letter.
        QAction* action = menuAction(frame(), "&View", "Pr&eferences...");
        if (!action || !action->isEnabled()) {
            // Reported here because the caller's assert would show just a false, the same as for a
            // dialog that did not appear.
            ADD_FAILURE() << "no enabled View > Preferences... " << action;
            return false;
        }
        return mainwindowtest::whileModal<CZVOptionsDialog>([action] { action->trigger(); },
                                                            [&check](CZVOptionsDialog& d) {
                                                                check(d);
                                                                // A check that clicks OK has closed the dialog by
                                                                // now; the others leave it open, and the command
                                                                // would not return.
                                                                if (d.isVisible()) d.reject();
                                                            });
    }
    // Reads an item's value from either kind of text editor. A null item fails both casts and
    // gives the last text, so a missing setting shows as a failed comparison and not as a crash.
    static std::string shown(COptionTreeItem* item)
    {
        if (auto* edit = dynamic_cast<COptionTreeItemEdit*>(item)) return edit->GetWindowText();
        if (auto* file = dynamic_cast<OptionTreeItemFileEdit*>(item)) return file->GetWindowText();
        return "(no text editor)";
    }
};

// Its own icon, the main frame's (every other window shows the application's).
TEST_F(Preferences, TheDialogHasTheMainFramesIcon)
{
    ASSERT_TRUE(withPreferences([](CZVOptionsDialog& d) {
        // Qt sets this attribute when a window is given an icon of its own. Without it
        // windowIcon() falls back to the application's, and the picture alone would not tell where
        // the icon came from.
        EXPECT_TRUE(d.testAttribute(Qt::WA_SetWindowIcon));
        const QImage shown = d.windowIcon().pixmap(32).toImage();
        // Two null images compare equal, so this has to hold for the next comparison to mean
        // anything.
        EXPECT_FALSE(shown.isNull());
        EXPECT_EQ(shown, ZVProgramIcon().pixmap(32).toImage());
    }));
}

TEST_F(Preferences, SavedFileAndIntValuesAreShownWhenOpenedAgain)
{
    IAppProfileService& profile = IAppProfileService::ProcessService();
    // Written before the dialog opens, so the values shown must come from the profile and not from
    // typing.
    profile.WriteProfileString("General", "ScriboluxPath", "/opt/scribolux/bin/scribolux");
    profile.WriteProfileString("General", "TextMergeToolTimeout", "42");
    ASSERT_TRUE(withPreferences([](CZVOptionsDialog& d) {
        EXPECT_EQ(shown(d.FindItem("General", "ScriboluxPath")), "/opt/scribolux/bin/scribolux");
        EXPECT_EQ(shown(d.FindItem("General", "TextMergeToolTimeout")), "42");
    }));
    profile.WriteProfileString("General", "ScriboluxPath", nullptr);
    profile.WriteProfileString("General", "TextMergeToolTimeout", nullptr);
}

TEST_F(Preferences, TheTextToolsAndTheBrowserSwitchesCanBeSet)
{
    ASSERT_TRUE(withPreferences([](CZVOptionsDialog& d) {
        // Each key must have an item with a text editor; the cast also fails for an item of
        // another kind. The key is added to the message to name the one at fault.
        for (const char* key : {"DiffInvocation", "ZeltaVineInvocation", "BaseAwareDiffInvocation",
                                "BaseAwareZeltaVineInvocation", "BaseAwareAutoMergeInvocation", "MergeOutput"})
            EXPECT_TRUE(dynamic_cast<COptionTreeItemEdit*>(d.FindItem("TextZeltaVine", key))) << key;
        EXPECT_TRUE(dynamic_cast<COptionTreeItemCheckBox*>(d.FindItem("Suppressions", "ShowMetaInfoInBrowser")));
        EXPECT_TRUE(dynamic_cast<COptionTreeItemCheckBox*>(d.FindItem("Suppressions", "ShowStereotypeInBrowser")));
        // Typed and confirmed: the tool the program runs.
        auto* diff = dynamic_cast<COptionTreeItemEdit*>(d.FindItem("TextZeltaVine", "DiffInvocation"));
        ASSERT_TRUE(diff);
        // Emptied first, so the saved value is the typed text and nothing else.
        diff->LineEdit()->clear();
        QTest::keyClicks(diff->LineEdit(), "meld $source1 $source2");
        d.Button(CZVOptionsDialog::IDC_OK)->click();
    }));
    std::string saved;
    // Read with the dialog closed and through the lookup function, not from the dialog's item,
    // which shows that OK stored the value.
    qlGetEnvVar("TextZeltaVine", "DiffInvocation", saved);
    EXPECT_EQ(saved, "meld $source1 $source2");
    IAppProfileService::ProcessService().WriteProfileString("TextZeltaVine", "DiffInvocation", nullptr);
}

TEST_F(Preferences, ASwitchReadAsTheWordTrueIsWrittenAsThatWord)
{
    ASSERT_TRUE(withPreferences([](CZVOptionsDialog& d) {
        COptionTreeItem* item = d.FindItem("General", "IgnoreBrowserViewSettings");
        ASSERT_TRUE(dynamic_cast<COptionTreeItemRadio*>(item));
        // The group is opened, the row scrolled into view and events run before the editor is
        // asked for, so that the buttons are there to be clicked.
        d.Tree()->Expand(item->GetParentItem());
        d.Tree()->scrollToItem(item->TreeItem());
        QCoreApplication::processEvents();
        ASSERT_TRUE(item->Editor());
        QRadioButton* yes = nullptr;
        // Goes by the button's text, since that word is what must end up in the profile.
        for (QRadioButton* button : item->Editor()->findChildren<QRadioButton*>())
            if (button->text() == "TRUE") yes = button;
        ASSERT_TRUE(yes);
        yes->click();
        d.Button(CZVOptionsDialog::IDC_OK)->click();
    }));
    std::string saved;
    qlGetEnvVar("General", "IgnoreBrowserViewSettings", saved);
    EXPECT_EQ(saved, "TRUE") << "what the window's start-up takes for the word TRUE";
    IAppProfileService::ProcessService().WriteProfileString("General", "IgnoreBrowserViewSettings", nullptr);
}

TEST_F(Preferences, EverySettingTheProgramReadsIsListed)
{
    RecordingProfile recorder;
    // Given the name of the present profile, so the recorder reads the same stored settings.
    recorder.InitProfileName(IAppProfileService::ProcessService().GetProfileName(), "");
    // Kept so that the program's own service can be put back; the recorder is a local and must not
    // stay installed after the test.
    IAppProfileService& own = IAppProfileService::ProcessService();
    IAppProfileService::SetProcessService(&recorder);
    // A setting kept from an earlier read would not be asked for again and would be missing from
    // the record.
    CZeltaVineManager::resetProcessCaches();
    // What a user does in a session: a merge, the reports, the bars, the browser's view.
    frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
    frame().SendMessage(WM_COMMAND, ID_ZV_REPORT_DIFFERENCES_ALL);
    frame().SendMessage(WM_COMMAND, ID_ZV_VIEW_OUTPUT_WINDOW);
    frame().SendMessage(WM_COMMAND, ID_ZV_VIEW_OUTPUT_WINDOW);
    ZVSettings::Load(document()->GetManager().getLeftProject());
    // A copy taken before the dialog opens. The dialog reads settings too, and its own reads would
    // make the check prove itself.
    std::set<std::pair<std::string, std::string>> reads = recorder.reads;
    ASSERT_TRUE(withPreferences([&reads](CZVOptionsDialog& d) {
        for (const auto& [section, key] : reads) {
            COptionTree* tree = d.Tree();
            bool isGroup = false;
            // A group belongs to a section when its metaclass info equals the section's name.
            for (COptionTreeItem* group : tree->ChildrenOf(d.RootItem())) isGroup |= group->GetMetaclassInfo() == section;
            // A section without a group in the dialog is not required to be listed. TextZeltaVine
            // is the exception: its keys are checked even if no group of that name is found.
            if (!isGroup && section != "TextZeltaVine") continue;
            EXPECT_TRUE(d.FindItem(section, key)) << section << "::" << key;
        }
    }));
    // Before the last check, and before the recorder goes out of scope.
    IAppProfileService::SetProcessService(&own);
    // With nothing recorded the loop above would pass without having checked a key.
    EXPECT_FALSE(reads.empty());
}

TEST_F(Preferences, KeysAreShownWholeAndTheDialogResizes)
{
    ASSERT_TRUE(withPreferences([](CZVOptionsDialog& d) {
        // A dialog of fixed size has equal minimum and maximum, so this shows that it can be
        // resized in both directions.
        EXPECT_LT(d.minimumWidth(), d.maximumWidth());
        EXPECT_LT(d.minimumHeight(), d.maximumHeight());
        COptionTree* tree = d.Tree();
        // Rows inside a closed group have no place on screen, so their rectangles could not be
        // measured.
        for (COptionTreeItem* group : tree->ChildrenOf(d.RootItem())) tree->Expand(group);
        QCoreApplication::processEvents();
        // Every key fits its column.
        const QFontMetrics metrics(tree->font());
        for (const auto& item : tree->Items()) {
            QTreeWidgetItem* row = item->TreeItem();
            // Keeps to rows with at least two levels above them, which passes over the root and
            // the groups.
            if (!row || !row->parent() || !row->parent()->parent()) continue;
            // The row's left edge already includes its indentation: a row starting at 40 with a
            // key 190 wide ends at 230 and needs a column at least that wide.
            const int textRight = tree->visualItemRect(row).left() + metrics.horizontalAdvance(row->text(0));
            EXPECT_LE(textRight, tree->columnWidth(0)) << row->text(0).toStdString();
        }
        // The longest key in the picture: its text reaches past the old fixed column, and the last
        // pixels before the value column are background.
        COptionTreeItem* longest = d.FindItem("General", "DisableStateChartGraphicMergeEnhancement");
        ASSERT_TRUE(longest);
        tree->scrollToItem(longest->TreeItem());
        QCoreApplication::processEvents();
        const QImage shot = d.grab().toImage();
        shot.save(QString(ZV_SHOT_DIR) + "/preferences-program.png");
        // Taken after scrolling, since the rectangle is relative to the visible part of the tree.
        const QRect row = tree->visualItemRect(longest->TreeItem());
        // The picture is of the whole dialog, so the row's position is mapped from the tree's
        // viewport to the dialog.
        const QPoint origin = tree->viewport()->mapTo(&d, QPoint(0, row.top()));
        int rightmostInk = -1;
        // x counts from the left edge of the key column, so the result compares directly with the
        // column's width. Two pixels at top and bottom are left out to avoid lines between rows.
        for (int x = 0; x < tree->columnWidth(0); ++x)
            for (int y = 2; y < row.height() - 2; ++y)
                if (qGray(shot.pixel(origin.x() + x, origin.y() + y)) < 100) rightmostInk = std::max(rightmostInk, x);
        EXPECT_GT(rightmostInk, 220) << "the key is longer than the old column";
        // A key that was cut off could have ink up to the column's edge. At a width of 300 the
        // last dark pixel must lie below 297.
        EXPECT_LT(rightmostInk, tree->columnWidth(0) - 3) << "and ends inside its column";
    }));
}

} // namespace
