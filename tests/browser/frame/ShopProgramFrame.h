#pragma once
// The shop example's child frame in the program as main() puts it together: the comparison parts
// (diagram rows, statechart nodes, graphical merge) installed before the application starts.
#include <string>

#include "gemdi/diagrams/startup/ZVDiagramStartup.h"
#include "tests/browser/frame/BrowserFrameFixture.h"

class ShopProgram : public BrowserFrame {
protected:
    static void SetUpTestSuite()
    {
        installComparisonParts();
        BrowserFrame::SetUpTestSuite();
    }
    // The row texts below row, one a line, indented by depth (for failure messages).
    static std::string dump(IBrNode* row, int depth = 0)
    {
        if (!row) return {};
        std::string out = std::string(std::size_t(depth) * 2, ' ') + row->getText() + "\n";
        for (const auto& c : row->getChildren()) out += dump(c.get(), depth + 1);
        return out;
    }
};
