#pragma once
// The program started on a comparison as its main() starts it, for the end-to-end tests of the
// diagram views: the browser's context menu clicked, settings changed, pictures of the views.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QGraphicsView>
#include <QImage>
#include <QMenu>
#include <QTest>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/ZVSettings.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/grid/CSuperGridCtrl.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/ZVStateChartQueries.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "gemdi/diagrams/startup/ZVDiagramStartup.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/INObject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

namespace programtest {

// The colours of the marks as the views draw them (settings keep 0x00bbggrr).
inline QColor drawn(std::uint32_t colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

inline int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) ++count;
    return count;
}

class ProgramTest : public ::testing::Test {
protected:
    // Starts the program on root (the installation folder) with the command line args.
    static void startProgram(const std::string& root, const std::vector<std::string>& args)
    {
        fxTestApplication();
        apptest::assembleProgram();
        ::setenv("QLROOT", root.c_str(), 1);
        IAppProfileService::SetProfileFolder(s_dir->file("config"));
        qlSetTempRootForTests(s_dir->path());
        qlSetMessagePresenter(&s_presenter);
        std::vector<const char*> argv{"zeltavine"};
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        theApp.SetArguments(int(argv.size()), argv.data());
        ASSERT_TRUE(theApp.InitInstance());
        qlSetMessagePresenter(&s_presenter);
        frame().ShowWindow(SW_SHOW);
        frame().resize(1000, 700);
        QTest::qWait(10);
    }
    static void TearDownTestSuite()
    {
        apptest::stopApplication();
        delete s_dir;
        s_dir = nullptr;
    }

    static CZVMainFrame& frame() { return *dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd); }
    static CBrowserDoc* document() { return apptest::firstBrowserDoc(); }
    // The first element under owner named name that is a T.
    template <class T = IDObject>
    static IDObject* elementNamed(IDObject* owner, const std::string& name)
    {
        if (auto* named = dynamic_cast<INObject*>(owner); named && named->getName() == name && dynamic_cast<T*>(owner))
            return owner;
        for (const auto& child : owner->aggregates())
            if (IDObject* found = elementNamed<T>(child.get(), name)) return found;
        return nullptr;
    }
    // The comparison node of the left model's element named name that is a T.
    template <class T = IDObject>
    static IZVTreeNode* nodeNamed(const std::string& name)
    {
        CZeltaVineManager& manager = document()->GetManager();
        IDObject* element = elementNamed<T>(manager.getLeftProject(), name);
        return element ? manager.findNode(IZVCmpObject(element)) : nullptr;
    }

    // The difference browser the user sees (the main browser view stays hidden).
    static CDBrowserView* shownBrowser()
    {
        for (CView* view : document()->GetViews())
            if (auto* browser = dynamic_cast<CDBrowserView*>(view); browser && browser->Tree()->isVisible())
                return browser;
        return nullptr;
    }
    // Selects the node's row in the browser shown and scrolls it into view; null when it cannot.
    static CSuperGridTreeItem* revealRow(IZVTreeNode* node)
    {
        CDBrowserView* browser = shownBrowser();
        if (!browser || !browser->Model().RevealAndSelect(node)) return nullptr;
        CSuperGridTreeItem* item = browser->Model().Grid().GetSelectedItem();
        if (!item) return nullptr;
        browser->Tree()->EnsureVisible(item);
        QTest::qWait(20);
        return item;
    }
    // Right-clicks the node's row in the browser shown and clicks the menu item of that text.
    static bool rightClickAndChoose(IZVTreeNode* node, const QString& text)
    {
        CSuperGridTreeItem* item = revealRow(node);
        if (!item) return false;
        CDBTreeView* tree = shownBrowser()->Tree();
        // Through the window, which turns the right press into a context menu request.
        QWidget* top = tree->window();
        const QPoint at = tree->viewport()->mapTo(top, tree->CellRect(item, 0).center());
        QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, at);
        QMenu* menu = tree->LastMenu();
        if (!menu || !menu->isVisible()) return false;
        for (QAction* action : menu->actions())
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return true;
            }
        return false;
    }
    static void setting(const char* section, const char* key, const char* value)
    {
        IAppProfileService::ProcessService().WriteProfileString(section, key, value);
        ZVSettings::Load(document()->GetManager().getLeftProject());
    }
    // The part of the main window's picture that shows the view.
    static QImage regionOf(const QImage& window, CGEView* view)
    {
        QWidget* shown = view->GetGraphicsView();
        return window.copy(QRect(shown->mapTo(&frame(), QPoint(0, 0)), shown->size()));
    }

    static inline UtilTestDir* s_dir = new UtilTestDir;
    static inline RecordingPresenter s_presenter;
};

} // namespace programtest
