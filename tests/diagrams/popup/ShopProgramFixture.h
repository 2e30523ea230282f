#pragma once
// The program started on the shop example, three ways, as its main() starts it, for the tests
// of the graphical merge in the diagram views: menus, toolbar, clicks in the views, pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineResultSaveRegular.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/diagrams/startup/ZVDiagramStartup.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/INObject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/Undoer.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

namespace shoptest {

inline const std::string kShop = ZV_EXAMPLES "/shop/";

class ShopProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startOn(kShop, "Shop.zvp"); }
    // Starts the program as main does on the folder's base, left and right models.
    static void startOn(const std::string& folder, const std::string& project)
    {
        fxTestApplication();
        apptest::assembleProgram();
        ::setenv("QLROOT", folder.c_str(), 1);
        IAppProfileService::SetProfileFolder(s_dir->file("config"));
        qlSetTempRootForTests(s_dir->path());
        qlSetMessagePresenter(&s_presenter);
        const std::string base = folder + "base/" + project, left = folder + "left/" + project,
                          right = folder + "right/" + project;
        const char* argv[] = {"zeltavine", "-recursive", "-base", base.c_str(), left.c_str(), right.c_str()};
        theApp.SetArguments(6, argv);
        ASSERT_TRUE(theApp.InitInstance());
        qlSetMessagePresenter(&s_presenter);
        frame().resize(1200, 800);
        frame().show();
    }
    static void TearDownTestSuite()
    {
        CZeltaVineResultSaveRegular::SetTargetChooser({});
        apptest::stopApplication();
        CZVMainFrame::GetHooks() = {};
        delete s_dir;
        s_dir = nullptr;
    }
    static CZVMainFrame& frame() { return *dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd); }
    static CBrowserDoc* document()
    {
        for (CDocTemplate* t : theApp.GetDocTemplates())
            for (CDocument* d : t->GetDocuments())
                if (auto* doc = dynamic_cast<CBrowserDoc*>(d)) return doc;
        return nullptr;
    }
    static IDObject* elementNamed(IDObject* owner, const std::string& name)
    {
        if (auto* named = dynamic_cast<INObject*>(owner); named && named->getName() == name) return owner;
        for (const auto& child : owner->aggregates())
            if (IDObject* found = elementNamed(child.get(), name)) return found;
        return nullptr;
    }
    // The chart's arrow that shows the message of that name.
    static CGIArrow* arrowOf(IDObject* diagram, const std::string& message)
    {
        CGIChart* chart = getChartOf(diagram);
        if (!chart) return nullptr;
        for (CGIObject* item : chart->GetElementList())
            if (auto* arrow = dynamic_cast<CGIArrow*>(item))
                if (auto* shown = dynamic_cast<INObject*>(arrow->GetModelObject()); shown && shown->getName() == message)
                    return arrow;
        return nullptr;
    }
    static CZVGEView* openView(ZVDiagramViewSide side)
    {
        for (CDocTemplate* t : theApp.GetDocTemplates())
            for (CDocument* d : t->GetDocuments())
                for (CView* v : d->GetViews())
                    if (auto* view = dynamic_cast<CZVGEView*>(v); view && view->GetSide() == side) return view;
        return nullptr;
    }
    // The action of the menu bar's popup (by its text) or of the main toolbar for the command,
    // after its update handlers ran.
    static QAction* menuAction(const QString& popup, const QString& text)
    {
        for (QAction* top : frame().menuBar()->actions()) {
            QMenu* menu = top->menu();
            if (!menu || top->text() != popup) continue;
            emit menu->aboutToShow();
            for (QAction* action : menu->actions())
                if (action->text() == text) return action;
        }
        return nullptr;
    }
    static QAction* toolbarAction(unsigned command)
    {
        frame().OnIdleUpdateCmdUI();
        for (QToolBar* bar : {frame().GetMainToolbar(), frame().GetUndoToolbar()})
            for (QAction* action : bar->actions())
                if (action->data().toUInt() == command) return action;
        return nullptr;
    }
    static QPoint viewportPoint(CGEView* view, GIPoint p)
    {
        return view->GetGraphicsView()->mapFromScene(QPointF(p.x, p.y));
    }

    // Start merge, then "Checkout" taken with the command from its row in the main browser: its node.
    static IZVTreeNode* takeCheckout(unsigned takeCommand)
    {
        CBrowserDoc* doc = document();
        if (!doc) return nullptr;
        CZeltaVineGUIManager& manager = doc->GetManager();
        IDObject* leftCheckout = elementNamed(manager.getLeftProject(), "Checkout");
        IZVTreeNode* checkout = leftCheckout ? manager.findNode(IZVCmpObject(leftCheckout)) : nullptr;
        if (!checkout) return nullptr;
        frame().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
        CDBrowserViewModel& browser = CBrowserDoc::GetMainBrowserView(true)->Model();
        if (!browser.RevealAndSelect(checkout)) return nullptr;
        browser.OnCommand(takeCommand);
        return checkout;
    }
    // Start merge, "Checkout" taken from the right and merged graphically from its row; the
    // merge view, with the left view open beside it.
    static CZVGEView* mergeCheckoutFromTheRight()
    {
        IZVTreeNode* checkout = takeCheckout(ID_ZV_TAKE_FROM_RIGHT);
        if (!checkout) return nullptr;
        CBrowserDoc* doc = document();
        CDBrowserViewModel& browser = CBrowserDoc::GetMainBrowserView(true)->Model();
        if (!CZVGEView::OpenDiagramView(checkout->getLeftElement(), doc, 1, true)) return nullptr;
        if (!browser.RevealAndSelect(checkout)) return nullptr;
        browser.OnCommand(ID_ZV_MERGE_GRAPHICALLY);
        QTest::qWait(50);
        return openView(4);
    }
    // Activates the view and clicks the middle of the arrow: the arrow is then selected.
    static void clickArrow(CZVGEView* view, CGIArrow* arrow)
    {
        frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()));
        QTest::qWait(20);
        view->ClearDiffMarksAndSelections();
        QTest::mouseClick(view->GetGraphicsView()->viewport(), Qt::LeftButton, {}, arrowMiddle(view, arrow));
    }
    static QPoint arrowMiddle(CGEView* view, CGIArrow* arrow)
    {
        return viewportPoint(view, {(arrow->GetSourceEndPoint().x + arrow->GetTargetEndPoint().x) / 2,
                                    arrow->GetSourceEndPoint().y});
    }
    // The menu's action of that text.
    static QAction* actionOf(const QMenu& menu, const QString& text)
    {
        for (QAction* action : menu.actions())
            if (action->text() == text) return action;
        return nullptr;
    }
    // The texts of the view's popup menu at the arrow, and the action of that text.
    static QStringList popupTexts(CZVGEView* view, CGIArrow* arrow)
    {
        std::unique_ptr<QMenu> popup(view->CreateContextMenu(arrowMiddle(view, arrow)));
        QStringList texts;
        if (popup)
            for (QAction* action : popup->actions())
                if (!action->isSeparator()) texts << action->text();
        return texts;
    }
    static bool choosePopupEntry(CZVGEView* view, CGIArrow* arrow, const QString& text)
    {
        std::unique_ptr<QMenu> popup(view->CreateContextMenu(arrowMiddle(view, arrow)));
        if (!popup) return false;
        for (QAction* action : popup->actions())
            if (action->text() == text && action->isEnabled()) {
                action->trigger();
                return true;
            }
        return false;
    }
    // Of the pixels along the horizontal line from start to end in the shot (its arrow heads
    // left out): how many are dark on the line, and how many 10 pixels below it.
    static std::pair<int, int> darkAlong(const QImage& shot, QPoint from, QPoint to, int* samples)
    {
        auto dark = [&shot](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                if (shot.rect().contains(x, y + dy) && qGray(shot.pixel(x, y + dy)) < 128) return true;
            return false;
        };
        int onLine = 0, below = 0;
        *samples = 0;
        const int first = std::max(std::min(from.x(), to.x()) + 12, 0);
        const int last = std::min(std::max(from.x(), to.x()) - 12, shot.width() - 1);
        for (int x = first; x <= last; ++x) {
            ++*samples;
            if (dark(x, from.y())) ++onLine;
            if (dark(x, from.y() + 10)) ++below;
        }
        return {onLine, below};
    }

    static inline UtilTestDir* s_dir = new UtilTestDir;
    static inline RecordingPresenter s_presenter;
};

} // namespace shoptest
