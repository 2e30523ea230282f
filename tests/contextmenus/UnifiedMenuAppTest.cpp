/*
 * Checks the unified context menu in the running program, from a right click on a lifeline to the
 * finished Qt menu. The suite starts the program once with the organizer installed, opens the
 * "Checkout" chart, finds a lifeline by its role and asks the view for the menu at the lifeline's
 * head. The last test skips the view and asks the organizer directly with a browser host. Program,
 * model and views are shared by the tests, so a test that changes attributes, menus or the
 * selection has to put them back.
 */
#include <algorithm>
#include <cstdio>

#include "platform/gui/CMainDialogView.h"
#include "gemdi/contextmenus/UCMOrganizer.h"
#include "gemdi/panels/CGEAXManager.h"
#include "platform/geditor/CGEMenuHost.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "tests/diagrams/popup/ShopProgramFixture.h"

namespace {

using namespace shoptest;

// The program started with the start-up hooks main sets: the organizer is installed.
class UnifiedMenuApp : public ShopProgram {
protected:
    static void SetUpTestSuite()
    {
        // The hooks have to be set before the base class starts the program, which runs them.
        // Constructing the organizer registers it, so the pointer itself is not needed.
        CZeltaVineApp::SetStartupHooks({&CGEAXManager::Register, [] { new UCMOrganizer; }});
        ShopProgram::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        ShopProgram::TearDownTestSuite();
        // The hooks are static state of the application class; clearing them lets a later suite
        // start the program without the organizer.
        CZeltaVineApp::SetStartupHooks({});
    }

    // The lifeline of the role in the view's chart.
    static CGIObject* lifeline(CGEView* view, const std::string& role)
    {
        for (CGIObject* item : view->GetGIChart()->GetElementList())
            if (auto* line = dynamic_cast<CGIMscColumnCR*>(item))
                if (auto* shown = dynamic_cast<INObject*>(line->GetModelObject()); shown && shown->getName() == role)
                    return line;
        return nullptr;
    }
    // The head of the lifeline: its middle, a little below its top.
    static QPoint headOf(CGEView* view, CGIObject* line)
    {
        int l = 0, t = 0, r = 0, b = 0;
        // The attribute holds left, top, right and bottom. With "100,50,300,900" the point is
        // (200, 350) in chart coordinates, which is then turned into a viewport point. Fewer than
        // four numbers give the point (0, 0). The line must not be null.
        if (std::sscanf(line->getAttr("position").c_str(), "%d,%d,%d,%d", &l, &t, &r, &b) != 4) return {};
        return viewportPoint(view, {(l + r) / 2, t + 300});
    }
};

TEST_F(UnifiedMenuApp, ARightClickOnALifelineGivesTheUnifiedMenu)
{
    // Shows that the start-up hooks ran; without an organizer the view could not give the unified
    // entries.
    ASSERT_NE(IUCMProviderFactory::instance(), nullptr);
    CBrowserDoc* doc = document();
    ASSERT_NE(doc, nullptr);
    IDObject* checkout = elementNamed(doc->GetManager().getLeftProject(), "Checkout");
    ASSERT_NE(checkout, nullptr);
    ASSERT_TRUE(CZVGEView::OpenDiagramView(checkout, doc, 1, true));
    CZVGEView* view = openView(1);
    ASSERT_NE(view, nullptr);
    // Lets pending events run, so that the view is shown and laid out before positions are taken
    // from it.
    QTest::qWait(20);
    CGIObject* order = lifeline(view, "order");
    ASSERT_NE(order, nullptr);

    // The caller owns the menu.
    std::unique_ptr<QMenu> menu(view->CreateContextMenu(headOf(view, order)));
    ASSERT_NE(menu, nullptr);
    CListGIObject selected;
    view->GetSelectedGIObjects(selected);
    // Nothing was selected by the test, so it is the request for the menu that selects the item
    // under the point.
    EXPECT_EQ(selected, CListGIObject{order});
    QStringList entries;
    QAction* features = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            entries << "-";
            continue;
        }
        entries << action->text() + (action->isEnabled() ? "" : " (off)");
        // Kept for later: it is the measure for dark text below and is triggered at the end.
        if (action->text() == "Features...") features = action;
    }
    // The lifeline's reference record: the default command, not the command 0 of this program's GUI manager.
    EXPECT_EQ(entries, (QStringList{"Features...", "Open Reference MSC (off)", "-", "Cut (off)", "Copy (off)",
                                    "Remove from View (off)", "-",
                                    "Format... (off)", "Make/Restore Default... (off)", "Expand to fit text (off)",
                                    "Bring To Front (off)", "Send To Back (off)", "-", "Report Differences",
                                    "Browse from Here"}));
    // As the user sees it: three separators between four groups, the disabled entries greyed.
    menu->popup(view->GetGraphicsView()->viewport()->mapToGlobal(headOf(view, order)));
    QTest::qWait(50);
    const QImage shot = menu->grab().toImage();
    // The picture is for people to look at; no check depends on whether it could be saved.
    shot.save(QString(ZV_SHOT_DIR) + "/unified-menu-lifeline.png");
    const QRect featuresRow = menu->actionGeometry(features);
    const QRect cutRow = menu->actionGeometry(menu->actions().value(2));
    // Finds the darkest pixel of a row, from 0 for black to 255 for white. The strokes of the text
    // are darker than the background, so the minimum tells how dark the text is. The bottom and
    // right of a QRect still belong to it, hence "<=" in both loops.
    auto darkest = [&shot](const QRect& row) {
        int best = 255;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) best = std::min(best, qGray(shot.pixel(x, y)));
        return best;
    };
    EXPECT_LT(darkest(featuresRow), 80);                             // enabled text is dark
    EXPECT_GT(darkest(cutRow), darkest(featuresRow) + 40);           // disabled text is grey
    for (QAction* action : menu->actions()) {
        if (action->text() != "Bring To Front" && action->text() != "Send To Back") continue;
        // Measured against the enabled row and not against a fixed grey: if that row's darkest
        // pixel is 20, these have to be above 60.
        EXPECT_GT(darkest(menu->actionGeometry(action)), darkest(featuresRow) + 40) << action->text().toStdString();
    }
    menu->hide();
    ASSERT_NE(features, nullptr);
    // The starting state: without it, a panel that was already open would make the check after the
    // trigger pass.
    EXPECT_FALSE(CMainDialogView::IsHotFeaturesVisible());
    features->trigger();
    QTest::qWait(20);
    EXPECT_TRUE(CMainDialogView::IsHotFeaturesVisible());
}

// Key texts come from the menu the frame shows: an entry there with a key gives the unified entry its key.
TEST_F(UnifiedMenuApp, AnEntryTakesItsKeyFromTheFramesMenu)
{
    CBrowserDoc* doc = document();
    ASSERT_NE(doc, nullptr);
    IDObject* checkout = elementNamed(doc->GetManager().getLeftProject(), "Checkout");
    ASSERT_TRUE(CZVGEView::OpenDiagramView(checkout, doc, 1, true));
    CZVGEView* view = openView(1);
    ASSERT_NE(view, nullptr);
    // The keys are taken from the menu the frame shows, so the view's window is made the active
    // one before that menu is fetched and changed.
    frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()));
    QTest::qWait(20);
    CMenu* shown = frame().GetMenu();
    ASSERT_NE(shown, nullptr);
    shown->AppendMenu(0, 57634, "&Copy\tCTRL+C");
    std::unique_ptr<QMenu> menu(view->CreateContextMenu(headOf(view, lifeline(view, "order"))));
    // Taken out directly after the build and before the next assertion can end the test, because
    // the frame and its menu are shared with the other tests.
    shown->RemoveMenuById(57634);
    ASSERT_NE(menu, nullptr);
    QAction* copy = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Copy") copy = action;
    ASSERT_NE(copy, nullptr);
    // The key has left the text: the action is found as plain "Copy", and what followed the tab
    // has become its shortcut.
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+C"));

    // Nothing of the program handles the editor's dynamic commands: they show disabled.
    CMenu dynamic;
    // The first and the last number of the range stand for all between them, so a bound that is
    // off by one shows here.
    dynamic.AppendMenu(0, CGEMenuHost::kFirstDynamicCommand, "Dynamic");
    dynamic.AppendMenu(0, CGEMenuHost::kLastDynamicCommand, "Dynamic too");
    frame().UpdateMenuPopup(dynamic);
    EXPECT_FALSE(dynamic.GetItem(0)->enabled);
    EXPECT_FALSE(dynamic.GetItem(1)->enabled);
}

// With several items selected the view's own entries show alone.
TEST_F(UnifiedMenuApp, SeveralSelectedItemsKeepTheViewsOwnEntries)
{
    CBrowserDoc* doc = document();
    ASSERT_NE(doc, nullptr);
    IDObject* checkout = elementNamed(doc->GetManager().getLeftProject(), "Checkout");
    ASSERT_TRUE(CZVGEView::OpenDiagramView(checkout, doc, 1, true));
    CZVGEView* view = openView(1);
    ASSERT_NE(view, nullptr);
    CGIObject* order = lifeline(view, "order");
    CGIObject* buyer = lifeline(view, "buyer");
    ASSERT_TRUE(order && buyer);
    // The click below falls on one of the two selected items. The selection has to survive it, or
    // the menu would be the one for a single item.
    view->SelectGIObjects({order, buyer});
    std::unique_ptr<QMenu> menu(view->CreateContextMenu(headOf(view, order)));
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) entries << action->text();
    // "Features..." comes from the organizer and "Report Differences" from the view, so the pair
    // tells which of the two filled the menu.
    EXPECT_FALSE(entries.contains("Features..."));
    EXPECT_TRUE(entries.contains("Report Differences"));
    view->ClearDiffMarksAndSelections();
}

// States stored in the model decide entries: a linkable item of a project with a proxy-element manager gets the
// remote-requirement link.
TEST_F(UnifiedMenuApp, AStoredRemoteLinkStateAddsTheLinkEntry)
{
    CBrowserDoc* doc = document();
    ASSERT_NE(doc, nullptr);
    IDObject* checkout = elementNamed(doc->GetManager().getLeftProject(), "Checkout");
    ASSERT_TRUE(CZVGEView::OpenDiagramView(checkout, doc, 1, true));
    CZVGEView* view = openView(1);
    ASSERT_NE(view, nullptr);
    CGIObject* order = lifeline(view, "order");
    ASSERT_NE(order, nullptr);
    IProject* project = order->GetMyProject();
    ASSERT_NE(project, nullptr);
    // Builds a new menu on each call, because the stored states are read during the build. If the
    // view gives no menu the list is empty.
    auto entries = [&] {
        std::unique_ptr<QMenu> menu(view->CreateContextMenu(headOf(view, order)));
        QStringList texts;
        if (menu)
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) texts << action->text();
        return texts;
    };
    EXPECT_FALSE(entries().contains("Link to Remote Requirement..."));
    project->setAttr("proxyElementManager", "Requirements");
    // The flag goes on the graphic item that was clicked, not on the model object it shows.
    // Together with the manager named on the project it brings the entry.
    order->setAttr("isOSLCLinkable", "1");
    // The texts are collected first and the attributes removed next, so the shared model is
    // restored before anything is judged.
    const QStringList linked = entries();
    project->removeAttr("proxyElementManager");
    order->removeAttr("isOSLCLinkable");
    EXPECT_TRUE(linked.contains("Link to Remote Requirement...")) << linked.join(", ").toStdString();
    // The entry goes away with the attributes, so nothing of the earlier answer is remembered.
    EXPECT_FALSE(entries().contains("Link to Remote Requirement..."));
    view->ClearDiffMarksAndSelections();
}

// The records of a model element's metaclass, for a right click in the browser: the organizer of the assembled
// program asked with a browser host, as the browser asks it. Entries of the program's own numbers stay out.
TEST_F(UnifiedMenuApp, BrowserMenusOfModelElementsCarryTheirMetaclassRecords)
{
    CBrowserDoc* doc = document();
    ASSERT_NE(doc, nullptr);
    IProject* left = doc->GetManager().getLeftProject();
    ASSERT_NE(left, nullptr);
    ASSERT_GT(CurrentWorkspace::getNumberOfProjects(), 1u);
    auto* orderStates = dynamic_cast<IStateChart*>(elementNamed(left, "OrderStates"));
    auto* lifecycle = dynamic_cast<IStateChart*>(elementNamed(left, "ProductLifecycle"));
    auto* placed = dynamic_cast<IState*>(elementNamed(orderStates, "Placed"));
    auto* shipped = dynamic_cast<IState*>(elementNamed(orderStates, "Shipped"));
    ASSERT_TRUE(orderStates && lifecycle && placed && shipped);
    ITransition* transition = nullptr;
    for (const auto& child : orderStates->aggregates())
        if (!transition) transition = dynamic_cast<ITransition*>(child.get());
    ASSERT_NE(transition, nullptr);
    // An inheriting statechart, a state with a nested statechart, a nested activity.
    orderStates->setRef("inheritsFrom", lifecycle);
    placed->setAttr("okToCreateStateChart", "1");
    // The parent takes ownership of the new element; the plain pointer serves to ask for its menu
    // and to remove it again.
    IDObject* subStatechart = placed->addAggregate(std::make_unique<IStateChart>());
    IDObject* nestedActivity = shipped->addAggregate(std::make_unique<IActivityGraph>());

    // The entries of the element's menu, "(off)" after a disabled one.
    auto entries = [&](IDObject* element) {
        IUCMProvider host(element, IUCMProvider::ContextType::Browser);
        CMenu menu;
        UCMOrganizer::Instance()->buildMenu(&menu, &host);
        // Greys the entries whose commands the program does not handle. It has to come before the
        // flags are read, or entries such as "Edit Code" would be listed without "(off)".
        frame().UpdateMenuPopup(menu);
        QStringList texts;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const CMenu::Item* item = menu.GetItem(i);
            if (item->separator || item->text.empty()) continue;   // the place the host's own menu goes
            // Cuts the key off at the tab: "Copy\tCtrl+C" becomes "Copy". Without a tab, find
            // gives npos and substr keeps the whole text.
            const std::string text = item->text.substr(0, item->text.find('\t'));
            texts << QString::fromStdString(text) + (item->enabled ? "" : " (off)");
        }
        return texts;
    };
    // All seven lists are collected while the added states are in the model. They hold texts and
    // no pointers, so they stay valid after the elements are removed.
    const QStringList customer = entries(elementNamed(left, "Customer"));
    const QStringList statechart = entries(orderStates);
    const QStringList navigation = entries(transition);
    const QStringList sequence = entries(elementNamed(left, "Checkout"));
    const QStringList project = entries(left);
    const QStringList state = entries(placed);
    const QStringList activity = entries(nestedActivity);

    placed->removeAggregate(subStatechart);
    shipped->removeAggregate(nestedActivity);
    placed->removeAttr("okToCreateStateChart");
    // An empty list clears the reference, which brings the shared model back to its state before
    // the test.
    orderStates->setRefs("inheritsFrom", {});

    EXPECT_TRUE(customer.contains("Edit Code (off)")) << customer.join(", ").toStdString();
    EXPECT_TRUE(customer.contains("Roundtrip (off)")) << customer.join(", ").toStdString();
    // The texts come from the CMenu and not from a Qt action, so the ampersand is part of the
    // comparison.
    EXPECT_TRUE(statechart.contains("&Set As Main Behavior (off)")) << statechart.join(", ").toStdString();
    EXPECT_TRUE(navigation.contains("Navigate to Target (off)")) << navigation.join(", ").toStdString();
    EXPECT_TRUE(sequence.contains("Animate (off)")) << sequence.join(", ").toStdString();
    // Compares beginnings, so an unwanted entry is caught whether or not "(off)" follows it.
    for (const QStringList* menu : {&customer, &statechart, &navigation, &sequence, &project, &state, &activity})
        for (const char* own : {"&Override Inheritance", "&Open Sub-Statechart", "&Open parent Activity Diagram",
                                   "Set as &Active Project"})
            for (const QString& entry : *menu) EXPECT_FALSE(entry.startsWith(own)) << entry.toStdString();
    // An empty list would pass the loop above without a single comparison, so these two are
    // checked to have entries; the lists for the customer, statechart, transition and chart are
    // covered by the entries expected of them.
    EXPECT_FALSE(project.isEmpty());
    EXPECT_FALSE(activity.isEmpty());
}

} // namespace
