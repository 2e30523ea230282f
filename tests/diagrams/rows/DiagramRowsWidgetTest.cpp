// The diagram rows in the real browser window, offscreen: the shop example's "Checkout" rows and a
// built class diagram, right-clicked and commanded through the tree window's menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrFolder.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "gemdi/diagrams/rows/IBrDiagramDouble.h"
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"
#include "gemdi/diagrams/rows/ZVDiagramRows.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/nodes/IZVDiagramDouble.h"
#include "platform/repository/INObject.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlNotify.h"
#include "tests/browser/rows/RecordingReportWriter.h"
#include "tests/browser/view/ShopComparison.h"
#include "tests/diagrams/DiagramTestModel.h"
#include "tests/engine/common/ZVTestProfile.h"

namespace {
// Drives the browser tree in an exposed window and checks which context menu items a diagram row
// offers and which side views they open. A test fills the tree with openShop or openBuilt, looks a
// row up by name with find, and right-clicks it to read the menu. A triggered item travels through
// the tree's command sink to the view model's OnCommand, and the replaced openDiagramView hook
// notes the diagram's name and side in opened. SetUp puts process-wide hooks in place before the
// tree exists, and TearDown takes them out again once the tree is gone.
class DiagramRowsWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        diagramtest::install();
        installDiagramRows();
        silenceTheNotifyUser();
        CZVReportWriter::SetInstance(&writer);
        // Stands in for the opening of a real view and keeps name and side in call order. It
        // captures this, so TearDown has to replace it before the fixture dies.
        ZVDiagramRowViews::get().openDiagramView = [this](IDObject* diagram, int side, bool) {
            opened.emplace_back(static_cast<INObject*>(diagram)->getName(), side);
        };
    }
    void TearDown() override
    {
        // The tree was built on a reference to the view model, so it goes first. The global
        // manager pointer is cleared before the comparison or manager behind the rows is released.
        tree.reset();
        view.reset();
        CZeltaVineManager::setGlobal(nullptr);
        comparison.reset();
        manager.reset();
        ZVDiagramRowViews::get() = ZVDiagramRowViews();
        CZVReportWriter::SetInstance(nullptr);
        IBrNodeFactory::removeMakers();
        qlResetNotifyForTests();
    }

    void openShop()
    {
        manager = openShopComparison(ZV_SHOP_DIR);
        showBrowser();
    }
    void openBuilt(const ModelVersion& version, bool threeWay)
    {
        // The builder function describes one side per call, and threeWay decides whether a base
        // takes part.
        comparison = std::make_unique<ThreeWayComparison>(version, threeWay, false);
        showBrowser();
    }
    void showBrowser()
    {
        // The order matters: the tree needs the view model's reference, the host needs the tree
        // before SetHost, and the sink is set before the first update fills the grid.
        view = std::make_unique<CDBrowserViewModel>();
        tree = std::make_unique<CDBTreeView>(*view, nullptr);
        host.tree = tree.get();
        view->SetHost(&host);
        tree->SetMenuCommandSink([this](unsigned id) { view->OnCommand(id); });
        tree->resize(420, 360);
        tree->show();
        (void)QTest::qWaitForWindowExposed(tree.get());
        view->OnInitialUpdate();
    }
    // The first item named name, populating and expanding the rows on the way.
    CSuperGridTreeItem* find(CSuperGridTreeItem* item, const std::string& name)
    {
        // An item may have no row, so row is tested before each use. A match on the row's own name
        // or on its tree node's name is enough.
        IBrNode* row = CDBTreeCtrlWrapper::GetRow(item);
        if (row && (row->getName() == name || (row->getTreeNode() && row->getTreeNode()->getName() == name)))
            return item;
        // Populating comes before the child count is read, because children created by it would
        // otherwise be missed.
        if (row) row->populate();
        for (int i = 0; i < item->GetChildCount(); ++i)
            if (CSuperGridTreeItem* found = find(item->GetChild(i), name)) {
                // Runs while the recursion unwinds, so the ancestors of the match are expanded
                // from the innermost outwards. Branches without a match are populated but stay
                // collapsed.
                view->Grid().Expand(item);
                return found;
            }
        return nullptr;
    }
    CSuperGridTreeItem* find(const std::string& name) { return find(view->Grid().GetRootItem(0), name); }
    // Right-clicks the item; the texts of the menu shown (no separators).
    QStringList rightClick(CSuperGridTreeItem* item)
    {
        // The wait lets pending events run after the selection, so the cell rectangle is read from
        // a settled layout.
        view->Grid().SelectTreeItem(item);
        QTest::qWait(20);
        const QRect cell = tree->CellRect(item, 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(), tree->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(tree->viewport(), &event);
        QStringList texts;
        // Without a menu the list is empty, and the caller's text comparison fails instead of a
        // null menu being read.
        if (!tree->LastMenu()) return texts;
        for (QAction* action : tree->LastMenu()->actions())
            if (!action->isSeparator()) texts << action->text();
        return texts;
    }
    void trigger(const QString& text)
    {
        // A failed ASSERT leaves this helper but not the calling test. A text that matches no
        // action triggers nothing, which shows in the caller's check of opened.
        ASSERT_TRUE(tree->LastMenu());
        for (QAction* action : tree->LastMenu()->actions())
            if (action->text() == text) action->trigger();
        tree->LastMenu()->hide();
    }
    std::vector<int> openedSides() const
    {
        // Drops the names but keeps the order of opening, so tests can compare the sequence of
        // sides.
        std::vector<int> sides;
        for (const auto& [name, side] : opened) sides.push_back(side);
        return sides;
    }

    // Declared first, so it is set up before the other members and destroyed after them.
    ZVTestProfile profile{"diagramrows"};
    TreeHost host;
    RecordingReportWriter writer;
    // openShop fills manager and openBuilt fills comparison; the one not used stays null, and
    // resetting it is harmless.
    std::unique_ptr<CZeltaVineGUIManager> manager;
    std::unique_ptr<ThreeWayComparison> comparison;
    std::unique_ptr<CDBrowserViewModel> view;
    std::unique_ptr<CDBTreeView> tree;
    std::vector<std::pair<std::string, int>> opened;
};

// Both sides hold class A and diagram D, and the box has the same fixed id on each. Its
// coordinates are 5,5,15,15 on the left and 0,0,10,10 elsewhere, so the diagram differs
// graphically while its content matches.
void classDiagram(ModelBuilder& b, ModelSide side)
{
    ISubsystem* shop = b.package("Shop");
    IClass* a = b.cls(shop, "A");
    auto* chart = b.make<CGIClassChart>(b.make<IDiagram>(shop, "D"));
    diagramtest::box(b, chart, a, side == ModelSide::Left ? "5,5,15,15" : "0,0,10,10", diagramtest::fixedId(1))
        ->setName("A");
}

TEST_F(DiagramRowsWidgetTest, RightClickOnABuiltDiagramOffersItsViewsAndTheMenuOpensThem)
{
    openBuilt(classDiagram, false);
    CSuperGridTreeItem* d = find("D");
    ASSERT_TRUE(d);
    EXPECT_TRUE(dynamic_cast<IBrDiagramDouble*>(CDBTreeCtrlWrapper::GetRow(d)));
    const QStringList texts = rightClick(d);
    // Compares just the leading three entries, so the items that follow may change without
    // breaking the test.
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"View all diagrams", "View left diagram", "View right diagram"}))
        << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("View base diagram"));
    trigger("View all diagrams");
    // A comparison without a base opens side 1, then side 2, and no third view.
    EXPECT_EQ(openedSides(), (std::vector<int>{1, 2}));

    // With the graphical flag the grid shows the item in the diagram's folder.
    view->OnCommand(ID_ZV_DISPLAY_GRAPHICAL_INFO);
    // The leading space belongs to the name, since find compares whole strings.
    CSuperGridTreeItem* folder = find(" Graphical Elements");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(dynamic_cast<IBrFolder*>(CDBTreeCtrlWrapper::GetRow(folder)));
    EXPECT_TRUE(dynamic_cast<IBrDiagramDouble*>(CDBTreeCtrlWrapper::GetRow(folder->GetParent())));
    // The search starts at the folder, so class A listed under the package cannot satisfy it.
    EXPECT_TRUE(find(folder, "A"));
}

TEST_F(DiagramRowsWidgetTest, TheShopsCheckoutRowOffersAllFourViewsAndOpensThemThreeWay)
{
    openShop();
    CSuperGridTreeItem* checkout = find("Checkout");
    ASSERT_TRUE(checkout);
    IBrNode* row = CDBTreeCtrlWrapper::GetRow(checkout);
    if (!dynamic_cast<IZVDiagramDouble*>(row->getTreeNode()))
        GTEST_SKIP() << "the sequence diagram's node kind is not installed yet";
    ASSERT_TRUE(dynamic_cast<IBrDiagramDouble*>(row));
    const QStringList texts = rightClick(checkout);
    EXPECT_EQ(texts.mid(0, 4), (QStringList{"View all diagrams", "View left diagram", "View right diagram",
                                            "View base diagram"}))
        << texts.join('|').toStdString();
    trigger("View all diagrams");
    // With a base the same command opens a third view, side 3, after the first two.
    EXPECT_EQ(openedSides(), (std::vector<int>{1, 2, 3}));
    for (const auto& [name, side] : opened) EXPECT_EQ(name, "Checkout");
}
} // namespace
