// The element-choice popups of arrows in the diagram views of the program started on a three-way model: a
// message's "Select Message", an association end's "Select Association", a dependency's "Select Dependency" and an
// object link's "Select Link" and "Select Association to instantiate", in the left view and in the merge view after
// "Start merge".
#include <map>

#include <QRegularExpression>
#include <algorithm>

#include "gemdi/contextmenus/UCMElementChoice.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/geditor/CGEMenuHost.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "tests/diagrams/popup/ShopProgramFixture.h"

namespace {

using namespace shoptest;

class ArrowMenuApp : public ShopProgram {
protected:
    static void SetUpTestSuite() { startOn(std::string(ZV_FIXTURES_DIR) + "/arrowmenus/", "Model.zvp"); }

    static IDObject* leftDiagram(const std::string& name)
    {
        CBrowserDoc* doc = document();
        return doc ? elementNamed(doc->GetManager().getLeftProject(), name) : nullptr;
    }
    static CZVGEView* viewOf(ZVDiagramViewSide side, const std::string& diagram)
    {
        for (CDocTemplate* t : theApp.GetDocTemplates())
            for (CDocument* d : t->GetDocuments())
                for (CView* v : d->GetViews())
                    if (auto* view = dynamic_cast<CZVGEView*>(v); view && view->GetSide() == side)
                        if (auto* shown = dynamic_cast<INObject*>(view->GetCoreDiagram());
                            shown && shown->getName() == diagram)
                            return view;
        return nullptr;
    }
    // The left view of the diagram, active.
    static CZVGEView* openLeft(const std::string& diagram)
    {
        IDObject* shown = leftDiagram(diagram);
        if (!shown || !CZVGEView::OpenDiagramView(shown, document(), 1, true)) return nullptr;
        CZVGEView* view = viewOf(1, diagram);
        if (view) frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()));
        QTest::qWait(20);
        return view;
    }
    // Merge started (once), the diagram taken from the right and merged graphically from its row: its merge view,
    // active.
    static CZVGEView* mergeFromTheRight(const std::string& diagram)
    {
        CBrowserDoc* doc = document();
        IDObject* left = leftDiagram(diagram);
        if (!doc || !left) return nullptr;
        CZeltaVineGUIManager& manager = doc->GetManager();
        IZVTreeNode* node = manager.findNode(IZVCmpObject(left));
        if (!node) return nullptr;
        if (!manager.testStateFlags(ZVManagerFlag::MergeStarted)) frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
        // A merge before rooted the browser at its diagram.
        CBrowserDoc::GetMainBrowserView(true)->SetRootNode(nullptr);
        CDBrowserViewModel& browser = CBrowserDoc::GetMainBrowserView(true)->Model();
        if (!browser.RevealAndSelect(node)) return nullptr;
        browser.OnCommand(ID_ZV_TAKE_FROM_RIGHT);
        if (!browser.RevealAndSelect(node)) return nullptr;
        browser.OnCommand(ID_ZV_MERGE_GRAPHICALLY);
        QTest::qWait(50);
        CZVGEView* merged = viewOf(4, diagram);
        if (merged) frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(merged->GetParentFrame()));
        QTest::qWait(20);
        return merged;
    }
    // The arrow of the chart that shows the element of that name.
    static CGIArrow* arrowShowing(CGIChart* chart, const std::string& name)
    {
        for (CGIObject* item : chart ? chart->GetElementList() : CListGIObject{})
            if (auto* arrow = dynamic_cast<CGIArrow*>(item))
                if (auto* shown = dynamic_cast<INObject*>(arrow->GetModelObject()); shown && shown->getName() == name)
                    return arrow;
        return nullptr;
    }
    static CGIArrow* arrowShowing(CGEView* view, const std::string& name)
    {
        return arrowShowing(view->GetGIChart(), name);
    }
    // The merge view's copy of the left's arrow: the item of its id.
    static CGIArrow* copyOf(CGEView* merged, const CGIArrow* left)
    {
        for (CGIObject* item : merged->GetGIChart()->GetElementList())
            if (auto* arrow = dynamic_cast<CGIArrow*>(item); arrow && left && arrow->getID() == left->getID())
                return arrow;
        return nullptr;
    }
    // The entries of the menu, " (off)" after a disabled one, " (x)" after a checked one.
    static QStringList entriesOf(const QMenu& menu)
    {
        QStringList texts;
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                texts << action->text() + (action->isEnabled() ? "" : " (off)") + (action->isChecked() ? " (x)" : "");
        return texts;
    }
    // The popup of the entry opened as the user opens it, over the menu shown at the arrow: its entries.
    static QStringList openedPopup(CZVGEView* view, CGIArrow* arrow, const QString& title, QStringList* commands)
    {
        std::unique_ptr<QMenu> menu(view->CreateContextMenu(arrowMiddle(view, arrow)));
        if (!menu) return {"no menu"};
        QAction* entry = actionOf(*menu, title);
        if (!entry || !entry->menu()) return {"no popup: " + entriesOf(*menu).join(", ")};
        if (!entry->isEnabled()) return {"popup off"};
        menu->popup(view->GetGraphicsView()->viewport()->mapToGlobal(arrowMiddle(view, arrow)));
        QTest::qWait(30);
        menu->setActiveAction(entry);
        QTest::qWait(50);
        QMenu* popup = entry->menu();
        const bool shown = popup->isVisible();
        const QStringList entries = entriesOf(*popup);
        for (QAction* action : popup->actions()) *commands << QString::number(action->data().toUInt());
        popup->hide();
        menu->hide();
        if (!shown) return {"popup not shown"};
        return entries;
    }
    static bool isDynamic(const QString& command)
    {
        const unsigned id = command.toUInt();
        return id >= CGEMenuHost::kFirstDynamicCommand && id <= CGEMenuHost::kLastDynamicCommand;
    }
};

// Outside the merge view nothing changes the diagram: the choice of the element shown and the entries that change
// the view are off.
TEST_F(ArrowMenuApp, InTheLeftViewTheElementChoicesAndViewEntriesAreOff)
{
    CZVGEView* checkout = openLeft("Checkout");
    ASSERT_NE(checkout, nullptr);
    CGIArrow* message = arrowShowing(checkout, "op0");
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(message->getElementType(), 110);
    std::unique_ptr<QMenu> menu(checkout->CreateContextMenu(arrowMiddle(checkout, message)));
    ASSERT_NE(menu, nullptr);
    const QStringList entries = entriesOf(*menu);
    const std::string all = entries.join(", ").toStdString();
    for (const char* off : {"Select Message (off)", "Remove from View (off)", "Display Options... (off)"})
        EXPECT_EQ(entries.count(off), 1) << off << ": " << all;
    EXPECT_EQ(entries.count("Add Execution Occurrences") + entries.count("Add Execution Occurrences (off)"), 1) << all;
    menu.reset();

    CZVGEView* overview = openLeft("Overview");
    ASSERT_NE(overview, nullptr);
    struct Case {
        const char* arrow;
        QStringList off;
    };
    for (const Case& c : {Case{"customer0", {"Select Association (off)"}}, Case{"d0", {"Select Dependency (off)"}},
                          Case{"l0", {"Select Link (off)", "Select Association to instantiate (off)"}}}) {
        SCOPED_TRACE(c.arrow);
        CGIArrow* arrow = arrowShowing(overview, c.arrow);
        ASSERT_NE(arrow, nullptr);
        menu.reset(overview->CreateContextMenu(arrowMiddle(overview, arrow)));
        ASSERT_NE(menu, nullptr);
        const QStringList arrowEntries = entriesOf(*menu);
        for (const QString& off : c.off)
            EXPECT_EQ(arrowEntries.count(off), 1) << off.toStdString() << ": " << arrowEntries.join(", ").toStdString();
        menu.reset();
        overview->ClearDiffMarksAndSelections();
    }
    checkout->ClearDiffMarksAndSelections();
    overview->ClearDiffMarksAndSelections();
}

// In the merge view the popups open: the first eight candidates in model order, the current one marked as the
// provider marks it, then the overflow record; every entry off, as no handler here acts on them.
TEST_F(ArrowMenuApp, InTheMergeViewThePopupsListEightCandidatesAndTheOverflowRecord)
{
    struct Case {
        const char* diagram;
        const char* arrow;
        const char* popup;
        QStringList candidates;
    };
    const QStringList operations = {"op0() (off)", "op1() (off)", "op2() (off)", "op3() (off)",
                                    "op4() (off)", "op5() (off)", "op6() (off)", "op7() (off)"};
    // The first eight of ten named with the prefix and a number, the first marked.
    auto numbered = [](const QString& prefix) {
        QStringList names = {prefix + "0 (off) (x)"};
        for (int i = 1; i < 8; ++i) names << QString("%1%2 (off)").arg(prefix).arg(i);
        return names;
    };
    const QStringList associations = numbered("->customer");
    const std::string_view more = ZVStringTable::get(UCMItemTexts::MoreCandidates);
    const QString overflow = QString::fromUtf8(more.data(), qsizetype(more.size())) + " (off)";
    std::map<std::string, CZVGEView*> views;
    for (const Case& c : {Case{"Checkout", "op0", "Select Message", operations},
                          Case{"Overview", "customer0", "Select Association", associations},
                          Case{"Overview", "d0", "Select Dependency", numbered("d")},
                          Case{"Overview", "l0", "Select Link", numbered("l")},
                          Case{"Overview", "l0", "Select Association to instantiate", associations}}) {
        SCOPED_TRACE(std::string(c.diagram) + " " + c.arrow + ": " + c.popup);
        if (!views.count(c.diagram)) views[c.diagram] = mergeFromTheRight(c.diagram);
        CZVGEView* merged = views[c.diagram];
        ASSERT_NE(merged, nullptr);
        ASSERT_TRUE(merged->GetGIChart()->IsInEditMode());
        // The model elements outside the diagram are not copied to the merge yet: the popups list those of the side
        // the diagram was taken from.
        CGIArrow* arrow = copyOf(merged, arrowShowing(getChartOf(leftDiagram(c.diagram)), c.arrow));
        ASSERT_NE(arrow, nullptr);
        QStringList commands;
        const QStringList entries = openedPopup(merged, arrow, c.popup, &commands);
        EXPECT_EQ(entries, c.candidates + QStringList{overflow}) << entries.join(", ").toStdString();
        EXPECT_EQ(commands.size(), 9);
        if (commands.size() != 9) continue;
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(isDynamic(commands[i])) << commands[i].toStdString();
        EXPECT_EQ(commands[8].toUInt(), UCMElementChoice::kOverflowCommand);
        merged->ClearDiffMarksAndSelections();
    }
    // The arrows of the class diagram are relations there too: removed from the view, not cut or deleted from the
    // model, and not fitted to a text.
    CZVGEView* merged = views["Overview"];
    ASSERT_NE(merged, nullptr);
    for (const char* shown : {"customer0", "d0", "l0"}) {
        SCOPED_TRACE(shown);
        CGIArrow* arrow = copyOf(merged, arrowShowing(getChartOf(leftDiagram("Overview")), shown));
        ASSERT_NE(arrow, nullptr);
        std::unique_ptr<QMenu> menu(merged->CreateContextMenu(arrowMiddle(merged, arrow)));
        ASSERT_NE(menu, nullptr);
        const QStringList all = entriesOf(*menu);
        EXPECT_EQ(all.filter(QRegularExpression("^Remove from View")).size(), 1) << all.join(", ").toStdString();
        for (const QString absent : {"Cut", "Delete from Model", "Expand to fit text"})
            EXPECT_TRUE(all.filter(QRegularExpression("^" + QRegularExpression::escape(absent) + "\\b")).isEmpty())
                << absent.toStdString() << ": " << all.join(", ").toStdString();
        merged->ClearDiffMarksAndSelections();
    }
}

} // namespace
