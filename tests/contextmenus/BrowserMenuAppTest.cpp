/*
 * Drives the running program's browser with simulated right clicks and compares the popup that
 * appears with what the row itself offers. A test finds a model element by name, reveals and
 * selects its row, sends a context menu event to the middle of the row's first cell and flattens
 * the resulting QMenu into strings. Flattening the row's own menu in the same notation supplies
 * the expected part. The tests work on the live model and settings, so those that change them also
 * put them back.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gemdi/browser/frame/ZVFrameStandIns.h"
#include "gemdi/browser/grid/CSuperGridModel.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/IBrFolder.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "gemdi/contextmenus/UCMMenuLog.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "platform/fx/CMenu.h"
#include "platform/gui/CMainDialogView.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IUCMProviderFactory.h"
#include "platform/util/IAppProfileService.h"
#include "tests/diagrams/popup/ShopProgramFixture.h"

namespace {

using namespace shoptest;

// The program as main assembles it, on the shop example: right clicks on the rows of the browser.
class BrowserMenuApp : public ShopProgram {
protected:
    static CDBrowserView* browser() { return CBrowserDoc::GetMainBrowserView(false); }
    static IDObject* leftElement(const std::string& name)
    {
        CBrowserDoc* doc = document();
        return doc ? elementNamed(doc->GetManager().getLeftProject(), name) : nullptr;
    }
    // The row of the left element, selected and shown.
    static CSuperGridTreeItem* rowOf(const std::string& name)
    {
        // The path runs from element to manager node to selected row to grid item, and a missing
        // link at any of these steps gives null. The main browser view must already exist when
        // this is called.
        IDObject* element = leftElement(name);
        IZVTreeNode* node = element ? document()->GetManager().findNode(IZVCmpObject(element)) : nullptr;
        if (!node || !browser()->Model().RevealAndSelect(node)) return nullptr;
        IBrNode* row = browser()->Model().GetSelectedRow();
        return row ? row->getItem() : nullptr;
    }
    // A right click with the mouse on the row's name, as the user gives it.
    static QMenu* rightClick(CSuperGridTreeItem* item)
    {
        CDBTreeView* tree = browser()->Tree();
        // The click point comes from the cell's rectangle, so the row has to be scrolled into the
        // viewport first; the short wait lets pending layout events run before the rectangle is
        // read.
        if (auto* model = dynamic_cast<CSuperGridModel*>(tree->model())) tree->scrollTo(model->IndexOf(item));
        QTest::qWait(10);
        const QPoint at = tree->CellRect(item, 0).center();
        // The event carries the position twice, in viewport and in screen coordinates. It goes to
        // the viewport, the widget that receives mouse input in an item view, and sendEvent
        // returns only after delivery, so LastMenu can be read straight away.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
        return tree->LastMenu();
    }
    // "text", "text (off)" for a disabled entry, "text [x]" for a checked one, "-" for a separator,
    // "text >" for a popup followed by its entries indented.
    static QStringList entries(const QMenu* menu, const QString& indent = {})
    {
        QStringList out;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                out << indent + "-";
                continue;
            }
            QString text = indent + action->text();
            // The shortcut follows a tab, as in "Find\tCtrl+F", so such an entry equals a row's
            // text only if that text also contains the tab and the shortcut.
            if (!action->shortcut().isEmpty()) text += "\t" + action->shortcut().toString();
            if (!action->isEnabled()) text += " (off)";
            if (action->isChecked()) text += " [x]";
            if (action->menu()) text += " >";
            out << text;
            // Each level adds two spaces, which is why the entries under "Decision for Active
            // Product >" are expected with that indent.
            if (action->menu()) out << entries(action->menu(), indent + "  ");
        }
        return out;
    }
    // The same of the row's own menu.
    static QStringList rowEntries(CSuperGridTreeItem* item)
    {
        // The row fills a fresh CMenu, independent of the popup on screen. Check marks and popups
        // are not written out here, so a comparison with entries() holds only for rows with plain
        // entries.
        CMenu menu;
        CDBTreeCtrlWrapper::GetRow(item)->buildContextMenu(menu);
        QStringList out;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const CMenu::Item* entry = menu.GetItem(i);
            out << (entry->separator ? QString("-")
                                     : QString::fromStdString(entry->text) + (entry->enabled ? "" : " (off)"));
        }
        return out;
    }
    // Walks every template, document and view; callers compare the count before and after an
    // action instead of relying on an absolute number.
    static int browserViews()
    {
        int count = 0;
        for (CDocTemplate* t : theApp.GetDocTemplates())
            for (CDocument* d : t->GetDocuments())
                for (CView* v : d->GetViews())
                    if (dynamic_cast<CDBrowserView*>(v)) ++count;
        return count;
    }
    static void setLogSwitches(bool on)
    {
        for (const char* key : {"PrintFullRighClickMenu", "CompareUnifiedRClkMenu"})
            IAppProfileService::ProcessService().WriteProfileString("General", key, on ? "True" : "False");
        // The reset follows both writes, so that the new values are in place before anything is
        // read again.
        CZeltaVineManager::resetProcessCaches();
    }
};

TEST_F(BrowserMenuApp, ARightClickOnAClassRowGivesTheUnifiedMenuAroundTheRowsEntries)
{
    ASSERT_NE(IUCMProviderFactory::instance(), nullptr);
    CSuperGridTreeItem* customer = rowOf("Customer");
    ASSERT_NE(customer, nullptr);
    QMenu* menu = rightClick(customer);
    ASSERT_NE(menu, nullptr);
    // These entries stand in front of the row's own; the equality below covers order, separators
    // and the disabled marks as well as the texts.
    QStringList expected = {"Features...", "-", "Edit Order of Types (off)", "-", "Edit Code (off)", "Roundtrip (off)", "-"};
    QStringList own = rowEntries(customer);
    expected << own;
    QStringList got = entries(menu);
    EXPECT_EQ(got, expected) << got.join(" | ").toStdString();
    // The comparison above would also hold if both lists lacked this entry, so its presence is
    // checked separately.
    EXPECT_TRUE(own.contains("Browse from Here")) << own.join(" | ").toStdString();
    EXPECT_FALSE(got.join("|").contains("Set Stereotype"));   // the compared models are read-only

    // As the user sees it: the features entry dark, the order entry greyed.
    QTest::qWait(50);
    const QImage shot = menu->grab().toImage();
    shot.save(QString(ZV_SHOT_DIR) + "/unified-menu-browser-row.png");
    QAction* features = actionOf(*menu, "Features...");
    QAction* order = actionOf(*menu, "Edit Order of Types");
    ASSERT_TRUE(features && order);
    // Returns the lowest grey value in the row, 0 being black and 255 white. The bounds are
    // inclusive because QRect::bottom() and right() name the last pixel inside. Action geometry
    // matches image pixels at a device pixel ratio of 1.
    auto darkest = [&shot](const QRect& row) {
        int best = 255;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) best = std::min(best, qGray(shot.pixel(x, y)));
        return best;
    };
    EXPECT_LT(darkest(menu->actionGeometry(features)), 80);
    // The gap is relative, so it does not depend on the exact grey of the style: if the enabled
    // text reaches 30, the disabled one must stay above 70.
    EXPECT_GT(darkest(menu->actionGeometry(order)), darkest(menu->actionGeometry(features)) + 40);
    menu->hide();

    // "Features..." goes through the main frame.
    CMainDialogView::ShowHotFeatures(0);
    // The hot features were hidden just before, so their being visible afterwards is the effect of
    // this entry. They are hidden again at the end for the tests that follow.
    features->trigger();
    QTest::qWait(20);
    EXPECT_TRUE(CMainDialogView::IsHotFeaturesVisible());
    CMainDialogView::ShowHotFeatures(0);
}

TEST_F(BrowserMenuApp, BrowseFromHereStillOpensANewBrowserWindow)
{
    CSuperGridTreeItem* customer = rowOf("Customer");
    ASSERT_NE(customer, nullptr);
    QMenu* menu = rightClick(customer);
    ASSERT_NE(menu, nullptr);
    QAction* browse = actionOf(*menu, "Browse from Here");
    ASSERT_NE(browse, nullptr);
    menu->hide();
    // Counted after the menu is hidden and just before the trigger, so the difference of one
    // belongs to the command alone.
    const int before = browserViews();
    browse->trigger();
    QTest::qWait(50);
    EXPECT_EQ(browserViews(), before + 1);
}

TEST_F(BrowserMenuApp, AUserChoiceElementShowsItsDecisionForTheActiveProduct)
{
    auto* customer = dynamic_cast<INObject*>(leftElement("Customer"));
    ASSERT_NE(customer, nullptr);
    IProject* project = customer->GetMyProject();
    auto made = std::make_unique<IProductDefinition>();
    made->qlxSetId(QlId::newUUID());
    // Ownership moves to the project; the returned pointer is what the later references and
    // removeAggregate use.
    auto* product = dynamic_cast<IProductDefinition*>(project->addAggregate(std::move(made)));
    product->setName("Basic");
    project->setRef("activeProductDefinition", product);
    product->addRef("included", customer->getHandle());
    customer->setAttr("isUserChoice", "1");
    CSuperGridTreeItem* row = rowOf("Customer");
    ASSERT_NE(row, nullptr);
    QMenu* menu = rightClick(row);
    ASSERT_NE(menu, nullptr);
    // The texts are copied out first, because the next lines undo the model changes the menu was
    // built from. The active reference is cleared before the product is removed, so the project
    // does not keep pointing at it.
    const QStringList got = entries(menu);
    customer->removeAttr("isUserChoice");
    project->setRef("activeProductDefinition", nullptr);
    project->removeAggregate(product);
    menu->hide();
    const QStringList decision = {"Decision for Active Product >", "  Not Included in Active Product (off)",
                                  "  Included in Active Product (off) [x]", "  Undecided (off)"};
    // Looks for the four lines as one unbroken run, so an entry in between or a different order
    // fails. The check mark is on "Included" because the product's "included" reference names
    // Customer.
    const auto at = std::search(got.begin(), got.end(), decision.begin(), decision.end());
    EXPECT_NE(at, got.end()) << got.join(" | ").toStdString();
}

TEST_F(BrowserMenuApp, AFolderRowShowsItsOwnEntriesOnly)
{
    CDBrowserView* view = CBrowserDoc::GetMainBrowserView(true);
    ASSERT_NE(view, nullptr);
    IDObject* checkout = leftElement("Checkout");
    IZVTreeNode* node = checkout ? document()->GetManager().findNode(IZVCmpObject(checkout)) : nullptr;
    ASSERT_TRUE(node && view->Model().RevealAndSelect(node));
    IBrNode* diagramRow = view->Model().GetSelectedRow();
    ASSERT_NE(diagramRow, nullptr);
    // The row is populated before its children are read, as the folder is looked for among them.
    diagramRow->populate();
    CSuperGridTreeItem* folder = nullptr;
    for (const auto& child : diagramRow->getChildren())
        if (dynamic_cast<IBrFolder*>(child.get())) folder = child->getItem();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(CDBTreeCtrlWrapper::GetRow(folder)->getText(), " Graphical Elements");
    // The folder needs a visible cell to be clicked, so its parent is expanded first.
    view->Model().Grid().Expand(diagramRow->getItem());
    QMenu* menu = rightClick(folder);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entries(menu), rowEntries(folder));
    menu->hide();
    CBrowserDoc::GetMainBrowserView(false);
}

TEST_F(BrowserMenuApp, TheMenuLogWritesWhenItsSettingIsOn)
{
    const std::string log = UCMMenuLog::path();
    ASSERT_FALSE(log.empty());
    // Starting without a file makes existence alone the proof of writing; remove() accepts a file
    // that is not there.
    std::filesystem::remove(log);
    setLogSwitches(false);
    CSuperGridTreeItem* customer = rowOf("Customer");
    ASSERT_NE(customer, nullptr);
    rightClick(customer)->hide();
    EXPECT_FALSE(std::filesystem::exists(log));

    setLogSwitches(true);
    rightClick(customer)->hide();
    // Switched off before the checks, so a failing expectation cannot leave logging on for other
    // tests.
    setLogSwitches(false);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    EXPECT_NE(written.find("UserClassName: Class    DisplayUserClassName: Class Old Menu"), std::string::npos) << written;
    EXPECT_NE(written.find("\nBrowse from Here,"), std::string::npos) << written;
    EXPECT_NE(written.find("Comparison 2 - menu1 = newMenu, menu2 = origMenu"), std::string::npos);
    // The leading newline ties the match to the start of a line, where the text is followed by a
    // comma and the command number.
    EXPECT_NE(written.find("\nFeatures...,37199"), std::string::npos) << written;
}

} // namespace
