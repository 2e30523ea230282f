#pragma once
// The shop example (three-way) opened by the application, with a class diagram "Overview" that only
// the left model has; its diagrams; and a marker double the frame makes for the views' commands.
#include <string>
#include <vector>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/browser/frame/IZVDiagramMarker.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "tests/app/AppTestSession.h"

class CZVGEView;

namespace viewtest {

class MarkerDouble : public IZVDiagramMarker {
public:
    bool HasOpenView() const override { return true; }
    bool BlinkStep(bool) override { return true; }
    void SetIgnoreGraphicalDifferences(bool) override {}
    void SetBrowserRow(IBrNode*) override {}
    void MarkDifferences(bool, bool) override {}
    bool GoToFirstDifference(bool show) override { return walked("first", show); }
    bool GoToNextDifference(bool show) override { return walked("next", show); }
    bool GoToPreviousDifference(bool show) override { return walked("previous", show); }
    bool GoToLastDifference(bool show) override { return walked("last", show); }
    void ToggleHighlight() override { highlight = !highlight; }
    bool IsHighlightOn() const override { return highlight; }
    void ToggleSynchronizedScrolling() override { sync = !sync; }
    bool IsSynchronizedScrolling() const override { return sync; }

    bool walked(const char* move, bool show)
    {
        moves.push_back(std::string(move) + (show ? "" : " quiet"));
        return blinks;
    }
    std::vector<std::string> moves;
    bool highlight = true;
    bool sync = false;
    bool blinks = true;
};

class ViewsTest : public apptest::Session {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    CZVMainFrame& main();
    // The diagram of that name in the left, right or base model (side 1, 2, 3).
    IDObject* diagram(const std::string& name, int side);
    std::vector<CZVGEView*> openViews() const;

    CBrowserDoc* doc = nullptr;
    // The markers the frame made through the hook, newest last.
    static inline std::vector<MarkerDouble*> s_markers;
};

} // namespace viewtest
