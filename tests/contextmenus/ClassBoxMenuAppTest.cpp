// The menu of a class box in a class diagram's view of the program started on a three-way model.
#include <algorithm>

#include "gemdi/contextmenus/UCMOrganizer.h"
#include "gemdi/panels/CGEAXManager.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "tests/diagrams/popup/ShopProgramFixture.h"

namespace {

using namespace shoptest;

class ClassBoxMenuApp : public ShopProgram {
protected:
    static void SetUpTestSuite()
    {
        // The hooks must be in place before startOn starts the program, which is when they are
        // meant to run.
        CZeltaVineApp::SetStartupHooks({&CGEAXManager::Register, [] { new UCMOrganizer; }});
        startOn(std::string(ZV_FIXTURES_DIR) + "/cases/graphic_items_class_diagram/", "Model.zvp");
    }
    static void TearDownTestSuite()
    {
        ShopProgram::TearDownTestSuite();
        // Cleared after the program is down, so a later suite in the same process does not start
        // with these hooks.
        CZeltaVineApp::SetStartupHooks({});
    }
    // The left view of the class diagram "Overview".
    static CZVGEView* openOverview()
    {
        CBrowserDoc* doc = document();
        if (!doc) return nullptr;
        IDObject* diagram = elementNamed(doc->GetManager().getLeftProject(), "Overview");
        // Null is returned both when the named element is not a diagram and when its view cannot
        // be opened. The view is then fetched separately and its frame activated, with a short
        // wait for the events this causes.
        if (!dynamic_cast<IDiagram*>(diagram) || !CZVGEView::OpenDiagramView(diagram, doc, 1, true)) return nullptr;
        CZVGEView* view = openView(1);
        if (view) frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()));
        QTest::qWait(20);
        return view;
    }
    static CGIClass* classBox(CGEView* view, const std::string& name)
    {
        // Matches on the name of the model object behind the box, not on the drawn text. The first
        // match wins, and null means that the chart has no such class box.
        for (CGIObject* item : view->GetGIChart()->GetElementList())
            if (auto* box = dynamic_cast<CGIClass*>(item))
                if (auto* shown = dynamic_cast<INObject*>(box->GetModelObject()); shown && shown->getName() == name)
                    return box;
        return nullptr;
    }
    static QStringList entriesOf(const QMenu& menu)
    {
        QStringList texts;
        for (QAction* action : menu.actions())
            if (!action->isSeparator()) texts << action->text();
        return texts;
    }
};

TEST_F(ClassBoxMenuApp, AClassBoxShowsItsRecordsOnceThenTheZOrder)
{
    CZVGEView* view = openOverview();
    ASSERT_NE(view, nullptr);
    CGIClass* box = classBox(view, "Order");
    ASSERT_NE(box, nullptr);
    const std::optional<GIRect> r = box->getRectangle();
    ASSERT_TRUE(r.has_value());
    // The click goes to the middle of the box, converted from diagram to viewport coordinates:
    // edges at 100 and 300 give 200.
    const QPoint at = viewportPoint(view, {(r->left + r->right) / 2, (r->top + r->bottom) / 2});
    // The caller owns this menu, unlike the one the browser tree keeps, so it is held in a
    // unique_ptr.
    std::unique_ptr<QMenu> menu(view->CreateContextMenu(at));
    ASSERT_NE(menu, nullptr);
    const QStringList entries = entriesOf(*menu);
    const std::string all = entries.join(", ").toStdString();
    EXPECT_EQ(entries.count("Features..."), 1) << all;
    // Separators were dropped by entriesOf, so neighbouring indexes mean neighbouring entries even
    // if a line lies between them. indexOf gives -1 for a missing text, and without the check on
    // front, -1 + 1 would accept "Send To Back" at index 0.
    const auto front = entries.indexOf("Bring To Front"), back = entries.indexOf("Send To Back");
    ASSERT_GE(front, 0) << all;
    EXPECT_EQ(back, front + 1) << all;
    EXPECT_FALSE(entries.contains("Ports")) << all;
    // No entry twice: the class records and the box records are joined, not repeated.
    QStringList unique = entries;
    // Removing duplicates from a copy shortens it only if some text occurs twice.
    unique.removeDuplicates();
    EXPECT_EQ(unique.size(), entries.size()) << all;

    // popup() returns at once, where exec() would block the test. The wait lets the menu be shown
    // before it is grabbed and its row geometry read.
    menu->popup(view->GetGraphicsView()->viewport()->mapToGlobal(at));
    QTest::qWait(50);
    const QImage shot = menu->grab().toImage();
    shot.save(QString(ZV_SHOT_DIR) + "/class-box-menu.png");
    QAction* features = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Features...") features = action;
    ASSERT_NE(features, nullptr);
    const QRect row = menu->actionGeometry(features);
    int darkest = 255;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    EXPECT_LT(darkest, 80);
    menu->hide();
}

} // namespace
