/*
 * Puts a browser view model over a comparison built from a model function, so that a test can
 * select rows, send commands and read what the user would see. open() builds the comparison, then
 * the view, and connects view and host both ways: the view reports menus, attributes and updates
 * to the host, and the host passes an update back to the view. Questions and notices end in the
 * scripted presenter and log entries in the recording writer, both installed globally for the
 * length of a test. The lookup helpers populate rows on their way down, so a test can name a row
 * that has not been made yet.
 */
#pragma once
// A browser view's model side over a comparison built in the test, with a host and a message
// presenter that record what the window would show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gemdi/app/ZVSettings.h"
#include "gemdi/browser/grid/CSuperGridItemInfo.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "tests/browser/rows/RecordingReportWriter.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/browser/rows/IDBrowserVisibleSelector.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/fx/CMenu.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "tests/engine/common/ThreeWayComparison.h"

// Keeps the calls in the order they came. Rows and nodes are kept as plain pointers, so they are
// of use only while the view and comparison that own them live; a null in attributes stands for
// the empty attributes display.
class RecordingHost : public IDBrowserViewHost {
public:
    void ShowAttributes(IBrNode* row, bool withoutMerge) override { attributes.push_back(row); }
    void ShowEmptyAttributes() override { attributes.push_back(nullptr); }
    // Only the first of the two menus is kept, as a copy that a test can search after the call.
    void ShowMenu(IBrNode*, const CMenu& menu, const CMenu&, int, int) override { menus.push_back(menu); }
    void BrowseFromHere(IZVTreeNode* node) override { browsed.push_back(node); }
    // The document has this one view.
    void UpdateAllViews(int hint) override
    {
        // Counted even when no view is attached, as happens while open() replaces the view.
        ++updates;
        if (view) view->OnUpdate(hint);
    }
    // Not owned; the fixture sets it to null before it destroys the view.
    CDBrowserViewModel* view = nullptr;
    int updates = 0;
    std::vector<IBrNode*> attributes;
    std::vector<CMenu> menus;
    // The entry of the command in the menu shown at that place (the first by default), or null.
    const CMenu::Item* find(unsigned command, std::size_t menu = 0) const
    {
        if (menu >= menus.size()) return nullptr;
        const int at = menus[menu].FindItem(command);
        // The entry belongs to the stored menu, so use it before another menu is recorded.
        return at < 0 ? nullptr : menus[menu].GetItem(at);
    }
    std::vector<IZVTreeNode*> browsed;
};

// Answers at once from its fields, so that no test waits for a user. A test sets answer and tick
// before the command that asks; the defaults are Yes without a tick.
class ScriptedPresenter : public IQlMessagePresenter {
public:
    void notify(const std::string& text, int) override { notices.push_back(text); }
    // Plain questions are answered with Yes and leave no record; only the one-time questions are
    // kept.
    int ask(const std::string&, unsigned, int) override { return QlMB::IdYes; }
    QlOneTimeReply askOneTime(const QlOneTimeRequest& request) override
    {
        questions.push_back(request);
        return {answer, tick};
    }
    std::vector<std::string> notices;
    std::vector<QlOneTimeRequest> questions;
    unsigned answer = QlOneTime::Yes;
    // A ticked reply makes the answer remembered, and the same question then no longer reaches the
    // presenter.
    bool tick = false;
};

// A shop model: Shop (Customer equal, Product with a conflicting "price", Order changed on the left,
// Invoice only on the left), Stable (three equal classes) and Zeta (Z changed on the right).
inline void shopModel(ModelBuilder& b, ModelSide side)
{
    ISubsystem* shop = b.package("Shop");
    b.cls(shop, "Customer");
    IClass* product = b.cls(shop, "Product");
    IAttribute* price = b.attribute(product, "price");
    // Left has 100, right 999 and base 0: both sides differ from the base and from each other,
    // which makes a conflict in a three-way comparison and a plain difference in a two-way one.
    price->setAttr("initialValue", side == ModelSide::Base ? "0" : side == ModelSide::Left ? "100" : "999");
    b.attribute(product, "sku");
    IClass* order = b.cls(shop, "Order");
    // Right and base share the text "plain", so in a three-way comparison only the left side
    // counts as changed.
    ModelBuilder::describe(order, side == ModelSide::Left ? "changed" : "plain");
    if (side == ModelSide::Left) b.cls(shop, "Invoice");
    ISubsystem* stable = b.package("Stable");
    for (const char* name : {"A", "B", "C"}) b.cls(stable, name);
    ISubsystem* zeta = b.package("Zeta");
    IClass* z = b.cls(zeta, "Z");
    ModelBuilder::describe(z, side == ModelSide::Right ? "changed" : "plain");
}

// Ignores the side, so every side gets the same content and the comparison holds no difference.
inline void equalModel(ModelBuilder& b, ModelSide)
{
    ISubsystem* p = b.package("P");
    b.cls(p, "A");
    b.cls(p, "B");
}

// Owns the recorders and the comparison with its view. A test calls open() before it uses the
// grid, a lookup or a command, because the view is null until then.
class BrowserRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qlResetNotifyForTests();
        ZVSettings::ResetForTests();
        // Presenter and writer are installed by address and are members of the fixture, so they
        // may not stay installed past the test.
        qlSetMessagePresenter(&presenter);
        CZVReportWriter::SetInstance(&writer);
    }
    void TearDown() override
    {
        // The host is cut off first, so that nothing can reach the view through it during
        // destruction; the rows then go before the tree nodes they refer to.
        host.view = nullptr;
        view.reset();
        comparison.reset();
        CZVReportWriter::SetInstance(nullptr);
        IBrNodeFactory::removeMakers();
        qlResetNotifyForTests();
    }

    void open(const ModelVersion& version, bool threeWay)
    {
        // May be called again within a test: the old view is taken down before its comparison is
        // replaced, in the same order as in TearDown().
        host.view = nullptr;
        view.reset();
        comparison = std::make_unique<ThreeWayComparison>(version, threeWay, false);
        view = std::make_unique<CDBrowserViewModel>();
        // Host and view are connected before the first update, so that calls made during it are
        // already recorded and passed on.
        view->SetHost(&host);
        host.view = view.get();
        view->OnInitialUpdate();
    }

    CDBTreeCtrlWrapper& grid() { return view->Grid(); }
    static IBrNode* rowOf(const CSuperGridTreeItem* item) { return CDBTreeCtrlWrapper::GetRow(item); }
    static std::string nameOf(const CSuperGridTreeItem* item)
    {
        IBrNode* row = rowOf(item);
        return row && row->getTreeNode() ? row->getTreeNode()->getName() : std::string();
    }
    // The child item named name (populating the parent's row first); null when none.
    CSuperGridTreeItem* childNamed(CSuperGridTreeItem* parent, const std::string& name)
    {
        // Child items exist only once the row is populated; without this an unopened row would
        // seem to have no children.
        if (IBrNode* row = rowOf(parent)) row->populate();
        for (int i = 0; i < parent->GetChildCount(); ++i)
            if (nameOf(parent->GetChild(i)) == name) return parent->GetChild(i);
        return nullptr;
    }
    // The item at a "/"-separated path of names below the root item.
    CSuperGridTreeItem* itemAt(const std::string& path)
    {
        // For "Shop/Order" the first turn takes "Shop" and moves start to 5, and the second takes
        // the rest, "Order". An empty path gives the root item, and a name that is not found ends
        // the loop with null.
        CSuperGridTreeItem* item = grid().GetRootItem(0);
        std::size_t start = 0;
        while (item && start < path.size()) {
            const std::size_t end = path.find('/', start);
            item = childNamed(item, path.substr(start, end - start));
            start = end == std::string::npos ? path.size() : end + 1;
        }
        return item;
    }
    // The names of the item's child items in their order.
    std::vector<std::string> childNames(CSuperGridTreeItem* item)
    {
        std::vector<std::string> names;
        if (IBrNode* row = rowOf(item)) row->populate();
        for (int i = 0; i < item->GetChildCount(); ++i) names.push_back(nameOf(item->GetChild(i)));
        return names;
    }
    bool enabled(unsigned command)
    {
        // Both start as false, so a command that the view leaves untouched reads as disabled and
        // unchecked.
        bool on = false, checked = false;
        view->OnUpdateCommand(command, on, checked);
        return on;
    }
    bool checkedState(unsigned command)
    {
        bool on = false, checked = false;
        view->OnUpdateCommand(command, on, checked);
        return checked;
    }
    void select(CSuperGridTreeItem* item) { grid().SelectTreeItem(item); }
    std::string selectedName() { return nameOf(grid().GetSelectedItem()); }
    IZVTreeNode* root() { return comparison->root(); }

    // Declared before the comparison and the view, so that the recorders are destroyed after
    // everything that may call them.
    ScriptedPresenter presenter;
    RecordingHost host;
    RecordingReportWriter writer;
    std::unique_ptr<ThreeWayComparison> comparison;
    std::unique_ptr<CDBrowserViewModel> view;
};
