#pragma once
// The shop example's three models opened by the application into its real child frame, offscreen,
// for the tests that drive the browser and its attribute pane as a user does.
#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/browser/CDBChildFrame.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/ZVAttributeMergeLog.h"
#include "gemdi/browser/attrgrid/CMainZVDialogView.h"
#include "gemdi/browser/attrgrid/CZVCtrl.h"
#include "gemdi/browser/attrgrid/CZVDialog.h"
#include "gemdi/browser/grid/CSuperGridItemInfo.h"
#include "gemdi/browser/grid/CSuperGridView.h"
#include "gemdi/browser/rows/CDBTreeCtrlWrapper.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/fx/CDocTemplate.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/app/ThreeWayParams.h"
#include "tests/platform/fx/FxTestApp.h"

class BrowserFrame : public apptest::Session {
protected:
    void SetUp() override
    {
        s_presenter.messages.clear();
        s_presenter.oneTimeAnswer = QlOneTime::No;   // Start merge takes nothing automatically
        ZVAttributeMergeLog::itemTakenFrom = [this](IZVTreeNode* node, std::string_view item, bool left) {
            log.push_back((node ? node->getName() : std::string("?")) + "." + std::string(item) +
                          (left ? " left" : " right"));
        };
        CZeltaVineParams params = apptest::threeWayParams(ZV_EXAMPLES "/shop", "Shop.zvp");
        ASSERT_TRUE(params.WriteParamFile());
        doc = dynamic_cast<CBrowserDoc*>(theApp.OpenDocumentFile(params.GetParamFilePath().c_str()));
        ASSERT_TRUE(doc) << ::testing::PrintToString(s_presenter.messages);
        main().ShowWindow(SW_SHOW);
        main().resize(900, 520);
        child = dynamic_cast<CDBChildFrame*>(main().MDIGetActive());
        ASSERT_TRUE(child);
        child->showNormal();
        child->resize(860, 420);
        view = child->GetBrowserView();
        ASSERT_TRUE(view);
        QTest::qWait(20);
    }
    void TearDown() override
    {
        ZVAttributeMergeLog::itemTakenFrom = nullptr;
        theApp.CloseAllDocuments(true);
        FxFlushDestroyedWindows();
    }

    CZVMainFrame& main() { return *dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd); }
    CDBTreeCtrlWrapper& grid() { return view->Model().Grid(); }
    std::string selectedName()
    {
        IBrNode* row = view->GetSelectedRow();
        return row && row->getTreeNode() ? row->getTreeNode()->getName() : std::string();
    }
    void startMerge()
    {
        main().SendMessage(WM_COMMAND, ZVCmd::StartMerge);
        QTest::qWait(10);
    }
    // Next conflict from the root, through the main frame's routing.
    void selectPrice()
    {
        grid().SelectTreeItem(grid().GetRootItem(0));
        main().SendMessage(WM_COMMAND, ID_ZV_NEXT_CONFLICT);
        QTest::qWait(10);
        ASSERT_EQ(selectedName(), "price");
    }
    // A command as the menu sends it: through the main frame's routing.
    void command(unsigned id)
    {
        main().SendMessage(WM_COMMAND, id);
        QTest::qWait(10);
    }
    // The first row in display order whose tree node has the name (or, with text, whose row text is
    // it), populating rows on the way as expanding them would; null when none.
    IBrNode* findRow(const std::string& name, bool byText = false)
    {
        std::vector<IBrNode*> pending{view->Model().GetRootRow()};
        while (!pending.empty()) {
            IBrNode* row = pending.front();
            pending.erase(pending.begin());
            if (!row) continue;
            IZVTreeNode* node = row->getTreeNode();
            if (byText ? row->getText() == name : node && node->getName() == name) return row;
            row->populate();
            for (const auto& c : row->getChildren()) pending.push_back(c.get());
        }
        return nullptr;
    }
    // Finds the row and selects it as a click would.
    IBrNode* selectRow(const std::string& name, bool byText = false)
    {
        IBrNode* row = findRow(name, byText);
        if (row && row->getItem()) grid().SelectTreeItem(row->getItem());
        return row;
    }
    CZVDialog* attributeDialog()
    {
        return dynamic_cast<CZVDialog*>(child->GetAttributePane()->GetCurrentDialog());
    }
    // The grid row of an attribute, -1 when it is not listed.
    static int attributeRow(CZVCtrl& ctrl, const std::string& name)
    {
        for (int row = 0; row < ctrl.RowCount(); ++row)
            if (ctrl.GetRootItem(row)->GetInfo()->GetItemText() == name) return row;
        return -1;
    }
    QRect inFrame(CSuperGridView& gridView, CSuperGridTreeItem* item, int column)
    {
        const QRect cell = gridView.CellRect(item, column);
        return QRect(gridView.viewport()->mapTo(child, cell.topLeft()), cell.size());
    }

    CBrowserDoc* doc = nullptr;
    CDBChildFrame* child = nullptr;
    CDBrowserView* view = nullptr;
    std::vector<std::string> log;
};
