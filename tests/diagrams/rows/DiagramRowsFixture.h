#pragma once
// The browser's rows model over a comparison built in the test, with the diagram comparison and
// its rows installed; and a row's menu as texts ("-" for a separator).
#include <string>
#include <vector>

#include "gemdi/diagrams/rows/ZVDiagramRows.h"
#include "tests/browser/rows/BrowserRowsFixture.h"
#include "tests/diagrams/DiagramTestModel.h"

class DiagramRowsFixture : public BrowserRowsTest {
protected:
    void SetUp() override
    {
        BrowserRowsTest::SetUp();
        diagramtest::install();
        installDiagramRows();
    }
    static std::vector<std::string> menuOf(IBrNode* row)
    {
        CMenu menu;
        row->buildContextMenu(menu);
        std::vector<std::string> out;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) out.push_back(menu.GetItem(i)->separator ? "-" : menu.GetMenuString(i));
        return out;
    }
};
