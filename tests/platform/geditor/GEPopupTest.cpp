// The editor's refresh command and its context menu: the main frame's popup entries between its
// two callbacks, shown as the menu's actions.
#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "platform/geditor/CGEView.h"
#include "platform/geditor/GECommands.h"
#include "platform/geditor/GEViewLibrary.h"
#include "platform/fx/CCmdUI.h"
#include "tests/platform/geditor/GEditorFixture.h"

using namespace getest;

namespace {

// A main frame that adds its entries and records what it is given back.
class PopupFrame : public IGEMainFrameInterface {
public:
    void AddDiagramPopupItems(CPopUpItemList& popup) override
    {
        // The list receives the test's own pointers, and the same separator may stand in it twice.
        // The snapshot is taken after adding, so it also holds whatever was in the list before.
        for (CPopUpItem* entry : entries) popup.push_back(entry);
        added = popup;
    }
    void RemoveDiagramPopupItems(CPopUpItemList& popup) override
    {
        // Copied before the entries are taken out, so that it can be compared with the list as
        // AddDiagramPopupItems left it.
        removed = popup;
        for (CPopUpItem* entry : entries) popup.remove(entry);
    }
    void RequestHideFeaturesView() override {}
    int OpenDiagramView(CGIChart*, const std::string&) override { return 0; }
    int OpenDiagramViewAsMerged(CGIChart*, const std::string&) override { return 0; }
    void AddViewName(const void*, const std::string&, CObject*) override {}
    void RemoveViewName(const void*, const std::string&) override {}
    void OnSelectionChanged() override {}

    // Not owned: the items are locals of the test and have to outlive the frame's use of them.
    std::vector<CPopUpItem*> entries;
    CPopUpItemList added;
    CPopUpItemList removed;
};

// Turns a menu into comparable strings, with "-" for a separator. An action with the text "Take
// from Left" and the shortcut Ctrl+L gives the same string as one that carries "Take from
// Left\tCtrl+L" as its text, so the tests don't depend on which way the menu stores it.
QStringList textsOf(const QMenu& menu)
{
    QStringList texts;
    // The shortcut text shows after a tab, as the entry gave it.
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator()          ? QString("-")
                  : action->shortcut().isEmpty() ? action->text()
                                                 : action->text() + '\t' + action->shortcut().toString());
    return texts;
}

TEST_F(EditorTest, TheRefreshCommandSentToTheViewDrawsItemsAddedToTheChart)
{
    CGEView view;
    view.resize(200, 150);
    view.show();
    view.SetGIChart(chart);
    view.SetZoom(4);
    // Added after SetGIChart has drawn the chart, so the view has no scene item for it until the
    // refresh command arrives.
    auto* added = builder.make<CGIClass>(chart);
    added->SetModelObject(classB);
    added->setAttr("position", "60000,40000,70000,46000");
    EXPECT_EQ(view.FindSceneItem(added), nullptr);
    EXPECT_NE(view.SendMessage(WM_COMMAND, ID_ZV_REFRESH), 0);
    ASSERT_NE(view.FindSceneItem(added), nullptr);
    // The new graphic item itself is scrolled into sight, not the first box of its class.
    QScrollBar* bar = view.GetGraphicsView()->verticalScrollBar();
    // Scrolled to the top first, far from the item at y 40000, so that only EnsureVisibility can
    // bring it into sight.
    bar->setValue(bar->minimum());
    view.EnsureVisibility(added);
    const QRect shown = view.GetGraphicsView()->mapFromScene(QRectF(60000, 40000, 1000, 1000)).boundingRect();
    EXPECT_TRUE(view.GetGraphicsView()->viewport()->rect().intersects(shown));
}

TEST_F(EditorTest, AnUpdateAfterUndoDrawsTheSceneAgain)
{
    CGEView view;
    view.SetGIChart(chart);
    auto* added = builder.make<CGIClass>(chart);
    added->SetModelObject(classB);
    added->setAttr("position", "60000,40000,70000,46000");
    // Any redraw would pick up the new box, so its absence shows that hint 1 leaves the scene
    // alone, while GE_HINT_UNDO below rebuilds it.
    view.OnUpdate(nullptr, 1, nullptr);
    EXPECT_EQ(view.FindSceneItem(added), nullptr);
    view.OnUpdate(nullptr, GE_HINT_UNDO, nullptr);
    EXPECT_NE(view.FindSceneItem(added), nullptr);
}

TEST_F(EditorTest, ARightClickSelectsTheItemAndShowsTheFramesEntriesBetweenItsCallbacks)
{
    PopupFrame frame;
    CPopUpItem separator, report, take;
    separator.separator = 1;
    separator.secondText = "";
    report.text = "Report Differences";
    report.command = 38939;
    take.text = "Take from Left\tCtrl+L";
    take.secondText = "Merge the left version";
    take.command = 38924;
    frame.entries = {&separator, &report, &separator, &take};

    CGEView view;
    view.resize(600, 300);
    view.show();
    view.SetGIChart(chart);
    // The selection starts on another item, so the right click has to replace it and not merely
    // add to it.
    view.SelectGIObjects({boxA});
    QTest::qWait(1);
    QGraphicsView* graphics = view.GetGraphicsView();
    // Box A ends at x 12000 and box B starts at 30000, both from y 2000 to 8000; (21000, 5000) is
    // the middle of the gap, where the arrow runs.
    const QPoint onArrow = graphics->mapFromScene(QPointF(21000, 5000));
    QContextMenuEvent click(QContextMenuEvent::Mouse, onArrow, graphics->viewport()->mapToGlobal(onArrow));
    // Delivered synchronously, and the call returns with the menu still open, which is why the
    // menu can be looked up as the active popup.
    QApplication::sendEvent(graphics->viewport(), &click);

    CListGIObject selected;
    view.GetSelectedGIObjects(selected);
    EXPECT_EQ(selected, CListGIObject{arrow});
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textsOf(*menu), (QStringList{"-", "Report Differences", "-", "Take from Left\tCtrl+L"}));
    // An action carries its command number as data; index 3 is the last entry, after separator,
    // report and separator.
    EXPECT_EQ(menu->actions()[3]->data().toUInt(), 38924u);
    EXPECT_EQ(menu->actions()[3]->statusTip(), "Merge the left version");
    // Equal lists mean the frame gets back just what it left, with the same pointers in the same
    // order.
    EXPECT_EQ(frame.removed, frame.added);
    menu->close();

    // An item already selected keeps the rest of the selection; no entries, no menu.
    view.SelectGIObjects({boxA, arrow});
    frame.entries.clear();
    // The arrow is one of two selected items here, so asking for a menu on it must not narrow the
    // selection.
    EXPECT_EQ(view.CreateContextMenu(onArrow), nullptr);
    view.GetSelectedGIObjects(selected);
    EXPECT_EQ(selected, (CListGIObject{boxA, arrow}));
}

} // namespace

namespace {

// A main frame that records the diagrams the editor asks it to open.
class OpeningFrame : public PopupFrame {
public:
    // Both overrides write to the same list and differ only in the flag, so a test sees which of
    // the two the view chose as well as the order of requests.
    int OpenDiagramView(CGIChart* chart, const std::string& name) override
    {
        opened.push_back({chart, name, false});
        return 0;
    }
    int OpenDiagramViewAsMerged(CGIChart* chart, const std::string& name) override
    {
        opened.push_back({chart, name, true});
        return 0;
    }
    struct Request {
        CGIChart* chart;
        std::string name;
        bool merged;
        // Lets whole vectors of requests be compared in one expectation.
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> opened;
};

class MergeView : public CGEView {
public:
    // The one difference from a plain CGEView; it decides whether a request arrives with merged
    // set.
    bool ShowsMerge() const override { return true; }
};

class ClosingHelper : public RegistryHelper {
public:
    // Notes how many views are still registered for the chart at the moment of the call, and
    // closes nothing itself.
    void CloseChartViews(CGIChart* chart) override { closed.push_back({chart, GetViewListForKey(chart).size()}); }
    std::vector<std::pair<CGIChart*, std::size_t>> closed;
};

} // namespace

TEST_F(EditorTest, ADoubleClickOnAnItemThatShowsADiagramAsksTheFrameToOpenIt)
{
    OpeningFrame frame;
    // Box B now shows the sequence, whose chart is sequenceChart; this is what makes it lead
    // somewhere, while box A and the arrow lead nowhere.
    boxB->SetModelObject(sequence);
    struct Case {
        CGIObject* item;
        CGIChart* leadsTo;
    };
    CGEView probe;
    probe.SetGIChart(chart);
    for (const Case& c : {Case{boxA, nullptr}, Case{boxB, sequenceChart}, Case{arrow, nullptr}})
        EXPECT_EQ(probe.ChartReferredBy(c.item), c.leadsTo);
    // Box A now shows the diagram this view is already displaying, and a view doesn't offer to
    // open itself.
    boxA->SetModelObject(diagram);
    EXPECT_EQ(probe.ChartReferredBy(boxA), nullptr) << "the view's own chart";

    // The same steps run for a plain and a merging view; only the merged flag of the request may
    // differ.
    for (bool merge : {false, true}) {
        frame.opened.clear();
        std::unique_ptr<CGEView> view = merge ? std::make_unique<MergeView>() : std::make_unique<CGEView>();
        view->resize(400, 300);
        view->show();
        view->SetGIChart(chart);
        // Brings box B into the viewport, so that the centre worked out below is a point the mouse
        // can hit.
        view->ZoomToFit();
        QWidget* port = view->GetGraphicsView()->viewport();
        const QPoint b = view->GetGraphicsView()->mapFromScene(view->FindSceneItem(boxB)->sceneBoundingRect().center());
        QTest::mouseDClick(port, Qt::LeftButton, {}, b);
        EXPECT_EQ(frame.opened, (std::vector<OpeningFrame::Request>{{sequenceChart, "Checkout", merge}}));
        // The command does the same for the one selected item, and is disabled for others.
        view->SelectGIObjects({boxB});
        EXPECT_NE(view->SendMessage(WM_COMMAND, ID_GE_OPEN_SUB_STATECHART), 0);
        // One request from the double click and one from the command.
        EXPECT_EQ(frame.opened.size(), 2u);
        // With two items selected there is no single diagram to open, even though box B alone
        // would lead to one.
        view->SelectGIObjects({boxB, arrow});
        CCmdUI ui(ID_GE_OPEN_SUB_STATECHART);
        view->OnCmdMsg(ID_GE_OPEN_SUB_STATECHART, FxCmd::Update, &ui);
        EXPECT_FALSE(ui.IsEnabled());
    }
}

TEST_F(EditorTest, AChartThatGoesAwayHasItsViewsClosedAndDropped)
{
    // The fixture's registry goes first, so that the helper is the one in which the view registers
    // below.
    registry.reset();
    ClosingHelper helper;
    const std::size_t items = chart->GetElementList().size();
    CGEView view;
    view.SetGIChart(chart);
    ASSERT_EQ(helper.GetViewListForKey(chart).size(), 1u);
    CloseViewsOfChart(chart);
    // A count of 1 shows the order: the helper is asked to close the views while the view is still
    // registered, and the registration is dropped afterwards.
    EXPECT_EQ(helper.closed, (std::vector<std::pair<CGIChart*, std::size_t>>{{chart, 1u}}));
    EXPECT_EQ(view.GetGIChart(), nullptr);
    EXPECT_TRUE(helper.GetViewListForKey(chart).empty());
    EXPECT_FALSE(helper.HasViewNames());
    EXPECT_EQ(chart->GetElementList().size(), items) << "the chart keeps its items";
    CloseViewsOfChart(nullptr);
    // Still the one earlier call: a null chart doesn't reach the helper.
    EXPECT_EQ(helper.closed.size(), 1u);
}
