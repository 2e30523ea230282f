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
        ZVBrowserMenu menu;
        row->buildContextMenu(menu);
        std::vector<std::string> out;
        for (const ZVBrowserMenuItem& item : menu.items()) out.push_back(item.separator ? "-" : item.text);
        return out;
    }
};
