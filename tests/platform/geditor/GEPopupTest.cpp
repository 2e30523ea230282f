// The editor's refresh command and its context menu: the main frame's popup entries between its
// two callbacks, shown as the menu's actions.
#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "platform/geditor/CGEView.h"
#include "platform/geditor/GECommands.h"
#include "tests/platform/geditor/GEditorFixture.h"

using namespace getest;

namespace {

// A main frame that adds its entries and records what it is given back.
class PopupFrame : public IGEMainFrameInterface {
public:
    void AddDiagramPopupItems(CPopUpItemList& popup) override
    {
        for (CPopUpItem* entry : entries) popup.push_back(entry);
        added = popup;
    }
    void RemoveDiagramPopupItems(CPopUpItemList& popup) override
    {
        removed = popup;
        for (CPopUpItem* entry : entries) popup.remove(entry);
    }
    void RequestHideFeaturesView() override {}
    int OpenDiagramView(CGIChart*, const std::string&) override { return 0; }
    int OpenDiagramViewAsMerged(CGIChart*, const std::string&) override { return 0; }
    void AddViewName(const void*, const std::string&, CObject*) override {}
    void RemoveViewName(const void*, const std::string&) override {}
    void OnSelectionChanged() override {}

    std::vector<CPopUpItem*> entries;
    CPopUpItemList added;
    CPopUpItemList removed;
};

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
    auto* added = builder.make<CGIClass>(chart);
    added->SetModelObject(classB);
    added->setAttr("position", "60000,40000,70000,46000");
    EXPECT_EQ(view.FindSceneItem(added), nullptr);
    EXPECT_NE(view.SendMessage(WM_COMMAND, ID_ZV_REFRESH), 0);
    ASSERT_NE(view.FindSceneItem(added), nullptr);
    // The new graphic item itself is scrolled into sight, not the first box of its class.
    QScrollBar* bar = view.GetGraphicsView()->verticalScrollBar();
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
    view.SelectGIObjects({boxA});
    QTest::qWait(1);
    QGraphicsView* graphics = view.GetGraphicsView();
    const QPoint onArrow = graphics->mapFromScene(QPointF(21000, 5000));
    QContextMenuEvent click(QContextMenuEvent::Mouse, onArrow, graphics->viewport()->mapToGlobal(onArrow));
    QApplication::sendEvent(graphics->viewport(), &click);

    CListGIObject selected;
    view.GetSelectedGIObjects(selected);
    EXPECT_EQ(selected, CListGIObject{arrow});
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textsOf(*menu), (QStringList{"-", "Report Differences", "-", "Take from Left\tCtrl+L"}));
    EXPECT_EQ(menu->actions()[3]->data().toUInt(), 38924u);
    EXPECT_EQ(menu->actions()[3]->statusTip(), "Merge the left version");
    EXPECT_EQ(frame.removed, frame.added);
    menu->close();

    // An item already selected keeps the rest of the selection; no entries, no menu.
    view.SelectGIObjects({boxA, arrow});
    frame.entries.clear();
    EXPECT_EQ(view.CreateContextMenu(onArrow), nullptr);
    view.GetSelectedGIObjects(selected);
    EXPECT_EQ(selected, (CListGIObject{boxA, arrow}));
}

} // namespace
