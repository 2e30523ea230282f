#pragma once
// A small program on the framework for the tests: an application, a main frame, one template of
// documents, child frames and views. Each piece logs what happens to it and maps the command ids
// the test assigns to its layer.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/fx/CCmdUI.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CDocument.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CMDIFrameWnd.h"
#include "platform/fx/CView.h"
#include "platform/fx/CWinApp.h"

namespace fxtest {

// What the pieces did, in order ("doc", "frame", "view", "open ...", "initial update", ...).
std::vector<std::string>& Log();

// Command ids each layer ("view", "doc", "child", "main", "app") handles, and ids whose update
// handler each layer has: "disable" ids are disabled, "enable" ids enabled.
struct LayerCommands {
    std::set<unsigned> handled;
    std::set<unsigned> disables;
    std::set<unsigned> enables;
};
std::map<std::string, LayerCommands>& Layers();
// Maps a layer's commands on a target; a handled command logs "<layer> <id>".
void MapLayer(const std::string& layer, const std::function<void(unsigned, std::function<void()>)>& mapCommand,
              const std::function<void(unsigned, std::function<void(CCmdUI*)>)>& mapUpdate);

struct OpenBehaviour {
    bool fail = false;          // OnOpenDocument answers false
    bool extraHiddenFrame = false;  // OnOpenDocument makes a second, hidden frame (before failing, if it does)
};
OpenBehaviour& Opening();

// The document's command that closes the document itself.
inline constexpr unsigned kCloseSelf = 40999;

class TestDoc : public CDocument {
    FX_DECLARE_DYNCREATE(TestDoc)
    TestDoc();
    ~TestDoc() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void DeleteContents() override;
    static int s_alive;
};

class TestView : public CView {
    FX_DECLARE_DYNCREATE(TestView)
    TestView();
    ~TestView() override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, intptr_t hint, CObject* hintObject) override;
    void OnActivateView(bool activate, CView* activateView, CView* deactiveView) override;
    void OnTimer(unsigned id) override;

    std::vector<intptr_t> hints;
    std::vector<CObject*> hintObjects;
    std::map<unsigned, int> timerCounts;
    bool waitCursorAtInitialUpdate = false;
    static int s_alive;
};

class TestChild : public CMDIChildWnd {
    FX_DECLARE_DYNCREATE(TestChild)
    TestChild();
    ~TestChild() override;
    static int s_alive;
};

class TestMain : public CMDIFrameWnd {
public:
    TestMain();
};

class TestApp : public CWinApp {
public:
    TestApp();
    bool OnIdle(long count) override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;

    std::vector<long> idleCounts;
    long idleAnswersTrueBelow = 1;
    std::function<void(long count, bool more)> idleCalled;
    std::function<bool(QObject*, QEvent*)> filter;
};

class FxFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CMultiDocTemplate* Template() const { return m_template; }
    // Opens a document on a new file with that content, visibly.
    TestDoc* OpenNew(const std::string& name, bool makeVisible = true);
    std::string MakeFile(const std::string& name, const std::string& content = "x");
    std::vector<CMDIChildWnd*> Tabs() const;   // children in the area (with a tab)

    std::unique_ptr<TestApp> m_app;
    TestMain* m_main = nullptr;
    CMultiDocTemplate* m_template = nullptr;
    QTemporaryDir m_dir;
};

} // namespace fxtest
