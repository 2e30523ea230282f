#pragma once
// A main frame made on its own (no comparison), with the profile in a scratch folder, and fakes of
// what other subsystems install: output bars, diagram markers and the diagram views' answers.
#include <gtest/gtest.h>

#include <QDockWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/browser/frame/IZVDiagramMarker.h"
#include "tests/platform/util/UtilTestDir.h"

namespace frametest {

// An output window is only a token here.
IZVDockOutputWindow* windowToken(int bar, int kind);

class FakeOutputBar : public IZVOutputBar {
public:
    FakeOutputBar(int id, std::vector<int> kinds);
    ~FakeOutputBar() override;
    QDockWidget* GetDock() override { return m_dock; }
    IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind) override;
    void ActivateWindow(enumZVOutpuWindow kind) override { activated.push_back(int(kind)); }
    IZVDockOutputWindow* GetFocusedWindow() override { return focused; }
    void PrintWindow(IZVDockOutputWindow* window) override { printed.push_back(window); }
    std::string GetTitle(enumZVOutpuWindow kind) override { return "Window " + std::to_string(int(kind)); }

    int id;
    std::vector<int> kinds;
    std::vector<int> activated;
    std::vector<IZVDockOutputWindow*> printed;
    IZVDockOutputWindow* focused = nullptr;

private:
    QDockWidget* m_dock;
};

class FakeMarker : public IZVDiagramMarker {
public:
    bool HasOpenView() const override { return openView; }
    bool BlinkStep(bool) override { return ++steps >= stepsToFinish; }
    void SetIgnoreGraphicalDifferences(bool ignore) override { ignored.push_back(ignore); }
    void SetBrowserRow(IBrNode* r) override { row = r; }
    void MarkDifferences(bool, bool) override { ++marked; }

    bool openView = true;
    int steps = 0;
    int stepsToFinish = 2;
    IBrNode* row = nullptr;
    std::vector<bool> ignored;
    int marked = 0;
    int* deletions = nullptr;
    ~FakeMarker() override
    {
        if (deletions) ++*deletions;
    }
};

class FrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A new frame built from the main menu; the previous one goes.
    CZVMainFrame& MakeFrame();
    void DestroyFrame();
    void WriteGeneral(const std::string& key, const char* value);
    std::string ReadGeneral(const std::string& key);
    // The update state of a command at the frame: enabled, checked.
    std::pair<bool, int> UpdateState(unsigned id);

    CZVMainFrame* frame = nullptr;
    // Bars the output factory made (main bar first), by creation order.
    std::vector<FakeOutputBar*> bars;
    bool withOutputBars = true;
    bool failNextBar = false;
    static inline UtilTestDir* s_dir = nullptr;
};

} // namespace frametest
