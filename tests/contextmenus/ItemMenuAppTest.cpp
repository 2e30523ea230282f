// The menus of state and comment items in the diagram views of the program started on the shop example.
#include <algorithm>

#include "gemdi/contextmenus/UCMOrganizer.h"
#include "gemdi/panels/CGEAXManager.h"
#include "platform/geditor/GECommands.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "tests/diagrams/popup/ShopProgramFixture.h"

namespace {

using namespace shoptest;

// Runs one program for the whole suite and gives the tests a chain of helpers: open the statechart
// view, find the box of a named model object, turn its middle into a viewport point, and flatten
// the menu created there into strings. The tests share the program and its model, so each one
// clears marks and selection at its end.
class ItemMenuApp : public ShopProgram {
protected:
    static void SetUpTestSuite()
    {
        // The hooks have to be in place before the base setup runs, because that is what brings
        // the program up.
        CZeltaVineApp::SetStartupHooks({&CGEAXManager::Register, [] { new UCMOrganizer; }});
        ShopProgram::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        ShopProgram::TearDownTestSuite();
        // Replaced by an empty list after the base teardown, so a later suite in the same process
        // does not inherit these hooks.
        CZeltaVineApp::SetStartupHooks({});
    }

    // Depth-first search that tests the owner itself before its aggregates, so the first match in
    // aggregate order wins. The owner must not be null; null comes back only when the whole
    // subtree has no T.
    template <class T> static T* firstOf(IDObject* owner)
    {
        if (auto* found = dynamic_cast<T*>(owner)) return found;
        for (const auto& child : owner->aggregates())
            if (T* found = firstOf<T>(child.get())) return found;
        return nullptr;
    }
    // The left view of the order statechart.
    static CZVGEView* openStatechartView()
    {
        CBrowserDoc* doc = document();
        if (!doc) return nullptr;
        auto* diagram = firstOf<IStateChartDiagram>(doc->GetManager().getLeftProject());
        // A missing document, a project without a statechart and a failed opening all end in null,
        // so callers assert on the result before they use it.
        if (!diagram || !CZVGEView::OpenDiagramView(diagram, doc, 1, true)) return nullptr;
        CZVGEView* view = openView(1);
        if (view) frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()));
        // Runs the event loop for a moment, so that events pending from the opening and the
        // activation are handled before a test asks for positions.
        QTest::qWait(20);
        return view;
    }
    // Matches the name of the model object behind the box, not any drawn text. Items that are not
    // boxes, or whose model object is not an INObject, are passed over; the first match in element
    // order is returned.
    static CGIBox* boxShowing(CGEView* view, const std::string& name)
    {
        for (CGIObject* item : view->GetGIChart()->GetElementList())
            if (auto* box = dynamic_cast<CGIBox*>(item))
                if (auto* shown = dynamic_cast<INObject*>(box->GetModelObject()); shown && shown->getName() == name)
                    return box;
        return nullptr;
    }
    static QPoint middleOf(CGEView* view, const CGIBox* box)
    {
        const std::optional<GIRect> r = box->getRectangle();
        // The middle is taken in chart coordinates and then converted: left 2000 and right 12000
        // give x 7000. A box without a rectangle gives the default point.
        return r ? viewportPoint(view, {(r->left + r->right) / 2, (r->top + r->bottom) / 2}) : QPoint();
    }
    // The entries of the menu, " (off)" after a disabled one, popups' entries indented.
    static QStringList entriesOf(const QMenu& menu, const QString& indent = "")
    {
        QStringList texts;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) continue;
            // The marks have a fixed order, so a disabled and checked entry reads "Note Style
            // (off) (x)". Tests that care about one mark only look at the start or the end of the
            // string.
            texts << indent + action->text() + (action->isEnabled() ? "" : " (off)") +
                         (action->isChecked() ? " (x)" : "");
            // A popup's entries follow its own line directly, two spaces deeper; the notation
            // style test counts on that position.
            if (action->menu()) texts << entriesOf(*action->menu(), indent + "  ");
        }
        return texts;
    }
};

TEST_F(ItemMenuApp, AStatesMenuCarriesItsSubStatechartRecords)
{
    CZVGEView* view = openStatechartView();
    ASSERT_NE(view, nullptr);
    CGIBox* placed = boxShowing(view, "Placed");
    ASSERT_NE(placed, nullptr);
    // The caller owns the returned menu, so it is held in a unique_ptr.
    std::unique_ptr<QMenu> menu(view->CreateContextMenu(middleOf(view, placed)));
    ASSERT_NE(menu, nullptr);
    const QStringList entries = entriesOf(*menu);
    // The list compares whole strings, so this passes only for an entry that is enabled and
    // unchecked.
    EXPECT_TRUE(entries.contains("Features...")) << entries.join(", ").toStdString();
    EXPECT_FALSE(entries.contains("View All Sub-Diagrams")) << entries.join(", ").toStdString();
    // Z-order has no place in a statechart.
    EXPECT_FALSE(entries.contains("Bring To Front (off)")) << entries.join(", ").toStdString();
    view->ClearDiffMarksAndSelections();
}

// A state that holds a statechart offers "View All Sub-Diagrams", the main frame's own command; the frame
// enables it only when that statechart was compared (a statechart added after the comparison has no node).
TEST_F(ItemMenuApp, AStateWithANestedStatechartOffersViewAllSubDiagrams)
{
    CZVGEView* view = openStatechartView();
    ASSERT_NE(view, nullptr);
    CGIBox* placed = boxShowing(view, "Placed");
    ASSERT_NE(placed, nullptr);
    auto* state = dynamic_cast<IState*>(placed->GetModelObject());
    ASSERT_NE(state, nullptr);
    // The state takes ownership; the plain pointer is kept only to remove the statechart again. It
    // must be added before the menu is created, since the entries depend on it.
    IDObject* nested = state->addAggregate(std::make_unique<IStateChart>());
    std::unique_ptr<QMenu> menu(view->CreateContextMenu(middleOf(view, placed)));
    ASSERT_NE(menu, nullptr);
    const QStringList entries = entriesOf(*menu);
    QAction* viewAll = actionOf(*menu, "View All Sub-Diagrams");
    ASSERT_NE(viewAll, nullptr) << entries.join(", ").toStdString();
    EXPECT_FALSE(viewAll->isEnabled());
    EXPECT_TRUE(entries.contains("Open Sub-Statechart (off)")) << entries.join(", ").toStdString();
    // The menu goes first, while the statechart it was built for still exists. Removing that
    // statechart then restores the shared model.
    menu.reset();
    state->removeAggregate(nested);
    view->ClearDiffMarksAndSelections();
}

// A comment drawn in the statechart: "Edit Text" and the "Notation Style" popup with "Note Style" checked, as the
// user sees them.
TEST_F(ItemMenuApp, ACommentItemShowsEditTextAndItsNotationStyle)
{
    CZVGEView* view = openStatechartView();
    ASSERT_NE(view, nullptr);
    CGIChart* chart = view->GetGIChart();
    CGIBox* placed = boxShowing(view, "Placed");
    ASSERT_NE(placed, nullptr);
    // The comment gets the same owner as the state.
    auto* comment = placed->GetModelObject()->getOwner()->add(std::make_unique<IComment>());
    comment->setName("remember");
    auto* note = chart->add(std::make_unique<CGIAnnotation>());
    note->SetModelObject(comment);
    note->setRectangle({2000, 12000, 12000, 16000});
    // The chart is told of the note and populated, then the view is updated; the wait lets pending
    // events run before a menu is requested at the note's middle.
    chart->notifyNewItem(note);
    chart->Populate();
    view->OnUpdate(nullptr, GE_HINT_UNDO, nullptr);
    QTest::qWait(50);

    std::unique_ptr<QMenu> menu(view->CreateContextMenu(middleOf(view, note)));
    ASSERT_NE(menu, nullptr);
    const QStringList entries = entriesOf(*menu);
    EXPECT_TRUE(entries.contains("Edit Text (off)")) << entries.join(", ").toStdString();
    // A missing entry gives -1, which the next assertion catches before the index is used.
    const int style = static_cast<int>(entries.indexOf("Notation Style"));
    ASSERT_GE(style, 0) << entries.join(", ").toStdString();
    // The popup's entries are updated when it opens; here only their marks count.
    const QStringList styles = entries.mid(style + 1, 2);
    ASSERT_EQ(styles.size(), 2);
    EXPECT_TRUE(styles[0].startsWith("  Note Style") && styles[0].endsWith("(x)")) << styles[0].toStdString();
    EXPECT_TRUE(styles[1].startsWith("  Box Style") && !styles[1].endsWith("(x)")) << styles[1].toStdString();

    // Unlike exec, popup returns at once, so the test can go on and grab the open menu. It expects
    // global coordinates, hence the mapping from the viewport.
    menu->popup(view->GetGraphicsView()->viewport()->mapToGlobal(middleOf(view, note)));
    QTest::qWait(50);
    const QImage shot = menu->grab().toImage();
    shot.save(QString(ZV_SHOT_DIR) + "/item-menu-comment.png");
    // Gives the lowest gray value in a menu row, from 0 for black to 255 for white. QRect's right
    // and bottom are the last pixels inside, so both loops include them.
    auto darkest = [&shot](const QRect& row) {
        int best = 255;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) best = std::min(best, qGray(shot.pixel(x, y)));
        return best;
    };
    QAction* features = actionOf(*menu, "Features...");
    QAction* editText = actionOf(*menu, "Edit Text");
    ASSERT_TRUE(features && editText);
    EXPECT_LT(darkest(menu->actionGeometry(features)), 80);
    // A disabled entry has to be drawn visibly paler: if the darkest pixel of "Features..." is 30,
    // that of "Edit Text" must be above 70.
    EXPECT_GT(darkest(menu->actionGeometry(editText)), darkest(menu->actionGeometry(features)) + 40);
    menu->hide();
    view->ClearDiffMarksAndSelections();
}

} // namespace
