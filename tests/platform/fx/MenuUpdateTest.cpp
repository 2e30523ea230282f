/*
 * Checks how command update handlers change menus, first on the CMenu model alone, then on the Qt
 * menus and actions that show it. UpdateMenuPopup runs the handlers mapped in MenuMain over one
 * popup, and they may rename, check, disable or even delete items during that walk. Later tests
 * emit aboutToShow or call OnIdle to start the same updates, and trigger actions whose commands
 * arrive through the event loop. The menu bar's content follows the active child frame, whose
 * template may bring its own menu.
 */
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "platform/fx/CMenu.h"
#include "platform/fx/CRecentFileList.h"
#include "tests/platform/fx/FxFixture.h"

using namespace fxtest;

namespace {

// kNoHandler gets neither a command nor an update handler in MenuMain, so its items must end up
// disabled. Two items of the test menu carry it.
enum : unsigned { kRename = 201, kDelete = 202, kCheck = 203, kNoHandler = 204, kHandled = 205, kAfter = 206,
                  kDeleteNext = 207, kDisabled = 208 };

// A main frame whose update handlers rename, delete and check menu items.
class MenuMain : public TestMain {
public:
    MenuMain()
    {
        MapUpdate(kRename, [](CCmdUI* ui) { ui->SetText("&Renamed"); });
        // Deletes the very item being updated, so the next one slides into its index. "Check me"
        // moves from index 1 + 1 to 1 and must still get its check mark, which fails if the walk
        // simply steps on.
        MapUpdate(kDelete, [](CCmdUI* ui) { ui->m_pMenu->DeleteItem(ui->m_nIndex); });
        // Shortens the menu behind the current item, so the walk can't rely on an item count taken
        // before it began.
        MapUpdate(kDeleteNext, [](CCmdUI* ui) { ui->m_pMenu->DeleteItem(ui->m_nIndex + 1); });
        MapUpdate(kCheck, [](CCmdUI* ui) { ui->SetCheck(1); });
        MapCommand(kHandled, [] { Log().push_back("handled"); });
        // The command has a handler on purpose: only the update handler below can then be the
        // reason why the item is disabled.
        MapCommand(kDisabled, [] { Log().push_back("disabled ran"); });
        MapUpdate(kDisabled, [](CCmdUI* ui) { ui->Enable(false); });
        // An empty command is enough to keep "After" enabled, since having a handler is what
        // counts for an item without an update handler.
        MapCommand(kAfter, [] {});
    }
};

std::unique_ptr<CMenu> fileMenu()
{
    auto menu = std::make_unique<CMenu>();
    CMenu& file = menu->AppendPopup("&File");
    file.AppendItem(kRename, "Rename me");
    file.AppendItem(kDelete, "Delete me");
    file.AppendItem(kCheck, "Check me");
    file.AppendItem(kNoHandler, "No handler");
    file.AppendItem(kHandled, "&Handled\tCtrl+H");
    file.AppendItem(kDisabled, "Disabled");
    file.AppendSeparator();
    file.AppendItem(ID_FILE_MRU_FILE1, "Recent File");
    file.AppendSeparator();
    file.AppendItem(kDeleteNext, "Deletes the next");
    file.AppendItem(kNoHandler, "Goes");
    file.AppendItem(kAfter, "After");
    return menu;
}

struct Shown {
    std::string text;
    unsigned id;
    bool enabled;
    bool checked;
    bool operator==(const Shown&) const = default;
};

// Flattens the model into comparable values, so that one EXPECT_EQ covers order, texts, ids and
// states together. Separators get "-" whatever text they hold.
std::vector<Shown> shownItems(const CMenu& menu)
{
    std::vector<Shown> items;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const CMenu::Item* item = menu.GetItem(i);
        items.push_back({item->separator ? "-" : item->text, item->id, item->enabled, item->checked});
    }
    return items;
}

// GoogleTest finds this function by its name and argument type and uses it in failure messages.
// The last two digits are enabled and checked: an enabled, unchecked "After" prints as
// After/206/10.
void PrintTo(const Shown& s, std::ostream* os) { *os << s.text << "/" << s.id << "/" << s.enabled << s.checked; }

class MenuUpdateTest : public FxFixture {
protected:
    void SetUp() override
    {
        FxFixture::SetUp();
        // The base SetUp has already made a plain main frame. Both m_main and the application's
        // m_pMainWnd have to name the new one, as the old one is gone.
        delete m_main;
        m_main = new MenuMain;
        m_app->m_pMainWnd = m_main;
        m_main->show();
    }
};

TEST_F(MenuUpdateTest, UpdateHandlersRenameDeleteCheckAndDisableItemsWithoutHandler)
{
    auto menu = fileMenu();
    CMenu& file = *menu->GetSubMenu(0);
    m_main->UpdateMenuPopup(file);
    // Of the twelve items two are missing: "Delete me", which removed itself, and "Goes", which
    // stood right behind "Deletes the next".
    std::vector<Shown> expected = {
        // An update handler decides alone: renamed or checked items stay enabled without a command.
        {"&Renamed", kRename, true, false},
        {"Check me", kCheck, true, true},
        {"No handler", kNoHandler, false, false},
        {"&Handled\tCtrl+H", kHandled, true, false},
        {"Disabled", kDisabled, false, false},
        {"-", 0, true, false},
        {"Recent File", ID_FILE_MRU_FILE1, false, false},
        {"-", 0, true, false},
        {"Deletes the next", kDeleteNext, true, false},
        {"After", kAfter, true, false},
    };
    EXPECT_EQ(shownItems(file), expected);

    // A second update runs the handlers again: the next item goes too.
    m_main->UpdateMenuPopup(file);
    // After the first update "After" stands directly behind "Deletes the next", so this time it is
    // the one removed.
    expected.pop_back();
    EXPECT_EQ(shownItems(file), expected);
}

TEST_F(MenuUpdateTest, RecentFilesReplaceTheirMenuItemAndTheItemsAfterStillUpdate)
{
    m_app->LoadStdProfileSettings(4);
    m_app->AddToRecentFileList("/models/a&b.txt");
    m_app->AddToRecentFileList("/models/c.txt");
    auto menu = fileMenu();
    CMenu& file = *menu->GetSubMenu(0);
    // The second round starts from a menu that already holds the two file items. They must be
    // replaced again, not added a second time.
    for (int round = 0; round < 2; ++round) {
        m_main->UpdateMenuPopup(file);
        int at = file.FindItem(ID_FILE_MRU_FILE1);
        ASSERT_GE(at, 0);
        // The file added last comes first, so c.txt gets number 1.
        EXPECT_EQ(file.GetMenuString(at), "&1 /models/c.txt");
        EXPECT_EQ(file.GetMenuItemID(at + 1), ID_FILE_MRU_FILE1 + 1);
        // A single & marks the mnemonic letter in a menu text, so the one in the file name is
        // doubled to show as a plain character.
        EXPECT_EQ(file.GetMenuString(at + 1), "&2 /models/a&&b.txt");
        EXPECT_TRUE(file.GetItem(at)->enabled);
        EXPECT_EQ(file.GetMenuItemID(at + 2), 0u);   // the separator after them
        // The items after them are updated too (the second round's delete-next takes "After").
        EXPECT_EQ(file.FindItem(kAfter) >= 0, round == 0);
        // The items before the file list keep their places too, however many entries the list puts
        // in.
        EXPECT_EQ(file.FindItem(kNoHandler), file.FindItem(kHandled) - 1);
    }
    // The list emptied: back to the disabled placeholder.
    m_app->GetRecentFileList()->Remove(0);
    // Index 0 again, since the entry left has moved up to it.
    m_app->GetRecentFileList()->Remove(0);
    m_main->UpdateMenuPopup(file);
    int at = file.FindItem(ID_FILE_MRU_FILE1);
    EXPECT_EQ(file.GetMenuString(at), "Recent File");
    EXPECT_FALSE(file.GetItem(at)->enabled);
    // The list had filled two ids. The second must be gone from the menu, or a stale file item
    // would stay behind the placeholder.
    EXPECT_EQ(file.FindItem(ID_FILE_MRU_FILE1 + 1), -1);
}

TEST_F(MenuUpdateTest, QtMenuShowsTheUpdatedModelAndItsActionsPostTheirCommands)
{
    m_main->SetMenu(fileMenu());
    ASSERT_EQ(m_main->menuBar()->actions().size(), 1);
    QMenu* file = m_main->GetMenuBarPopup(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), "&File");
    // Qt emits this signal when a menu is about to open. Emitting it by hand runs the update
    // without a popup on the screen.
    emit file->aboutToShow();
    QStringList texts;
    for (QAction* a : file->actions())
        if (!a->isSeparator()) texts << a->text();
    // The tab and the shortcut are cut off the text of "&Handled"; the shortcut turns up in the
    // action instead.
    EXPECT_EQ(texts, (QStringList{"&Renamed", "Check me", "No handler", "&Handled", "Disabled", "Recent File",
                                  "Deletes the next", "After"}));
    EXPECT_EQ(file->actions().size(), 10);
    // Indices count after the update: with "Delete me" gone, "Handled" is 3 and "Disabled" is 4.
    QAction* handled = file->actions()[3];
    EXPECT_EQ(handled->shortcut(), QKeySequence("Ctrl+H"));
    EXPECT_TRUE(handled->isEnabled());
    EXPECT_TRUE(file->actions()[1]->isChecked());
    EXPECT_FALSE(file->actions()[2]->isEnabled());

    Log().clear();
    handled->trigger();
    EXPECT_TRUE(Log().empty());   // posted
    QCoreApplication::processEvents();
    EXPECT_EQ(Log(), (std::vector<std::string>{"handled"}));

    // A disabled item's command, sent anyway, does not run.
    Log().clear();
    file->actions()[4]->trigger();
    QCoreApplication::processEvents();
    // Triggering a disabled QAction does nothing in Qt, so the command is also sent directly. This
    // shows that routing itself consults the update handler before it runs a command.
    m_main->SendMessage(WM_COMMAND, kDisabled);
    EXPECT_TRUE(Log().empty());
}

TEST_F(MenuUpdateTest, TheActiveChildsTemplateMenuReplacesTheMainMenu)
{
    m_main->SetMenu(fileMenu());
    auto docMenu = std::make_unique<CMenu>();
    docMenu->AppendPopup("&Document").AppendItem(kHandled, "Handled");
    Template()->SetMenu(std::move(docMenu));

    TestDoc* doc = OpenNew("menu.txt");
    ASSERT_NE(doc, nullptr);
    // The pointers are equal: the main frame shows the template's own menu object, not a copy.
    EXPECT_EQ(m_main->GetMenu(), Template()->GetMenu());
    EXPECT_EQ(m_main->GetMenuBarPopup(0)->title(), "&Document");
    doc->OnCloseDocument();
    EXPECT_EQ(m_main->GetMenuBarPopup(0)->title(), "&File");
}

TEST_F(MenuUpdateTest, AFrameOfAnotherTemplateShowsThatTemplatesMenuWithItsShortcuts)
{
    auto docMenu = std::make_unique<CMenu>();
    docMenu->AppendPopup("&Document").AppendItem(kHandled, "Handled");
    Template()->SetMenu(std::move(docMenu));
    TestDoc* doc = OpenNew("frames.txt");
    ASSERT_NE(doc, nullptr);
    // A second template makes frames of the same document, with a menu of its own.
    CMultiDocTemplate other(4849, TestDoc::GetThisClass(), TestChild::GetThisClass(), TestView::GetThisClass());
    auto otherMenu = std::make_unique<CMenu>();
    CMenu& show = otherMenu->AppendPopup("&Show");
    show.AppendItem(kHandled, "First\tAlt-Home");
    // kHandled + 1 is the value of kAfter. Both texts write their shortcuts with hyphens, which
    // must be read like the plus signs used elsewhere.
    show.AppendItem(kHandled + 1, "Last\tCtrl-Shift-End");
    other.SetMenu(std::move(otherMenu));
    CFrameWnd* frame = other.CreateNewFrame(doc, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetDocTemplate(), &other);
    other.InitialUpdateFrame(frame, doc, true);
    EXPECT_EQ(m_main->GetMenu(), other.GetMenu());
    QMenu* popup = m_main->GetMenuBarPopup(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title(), "&Show");
    EXPECT_EQ(popup->actions()[0]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Home));
    EXPECT_EQ(popup->actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_End));
    frame->DestroyWindow();
    // DestroyWindow leaves the frame object to be deleted later. Flushing here deletes it while
    // the local template it refers to still exists.
    FxFlushDestroyedWindows();
    EXPECT_EQ(m_main->GetMenuBarPopup(0)->title(), "&Document");
    doc->OnCloseDocument();
}

TEST_F(MenuUpdateTest, BoundActionsGetTheirStateAtIdleTime)
{
    QAction handled("Handled");
    QAction disabled("Disabled");
    QAction orphan("Orphan");
    m_main->BindCommand(&handled, kHandled);
    m_main->BindCommand(&disabled, kDisabled);
    m_main->BindCommand(&orphan, kNoHandler);
    // No menu is opened in this test. The idle call alone brings the bound actions up to date.
    m_app->OnIdle(0);
    EXPECT_TRUE(handled.isEnabled());
    EXPECT_FALSE(disabled.isEnabled());
    EXPECT_FALSE(orphan.isEnabled());
    Log().clear();
    handled.trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Log(), (std::vector<std::string>{"handled"}));
}

} // namespace
