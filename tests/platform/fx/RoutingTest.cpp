/*
 * Tests the path a command takes from the main frame: view, document, child frame, main frame,
 * application. Layers() says for each of them which commands it handles, disables or enables, and
 * a handler that runs leaves a line such as "view 40040" in Log(). The pieces read their layer
 * when they are constructed, so a test fills Layers() first and then builds anew whatever existed
 * already. Further tests cover posted messages and windows that are being destroyed.
 */
#include <QCoreApplication>

#include "tests/platform/fx/FxFixture.h"

using namespace fxtest;

namespace {

// handlers, disablers and enablers name layers, the keys of Layers(). Their order within a row has
// no effect, because the route alone decides who comes first.
struct RouteCase {
    const char* name;
    std::vector<std::string> handlers;   // layers that handle the command
    std::vector<std::string> disablers;  // layers whose update handler disables it
    std::vector<std::string> enablers;   // layers whose update handler enables it
    const char* expected;                // the log line, "" when nothing runs
};

// Update handlers are searched along the same route as commands, and the first one found decides
// alone. In the last row the view enables the command, so the main frame's disabling is never
// reached and the document runs it. A disabler counts even when it lies behind the handler, as
// with the view and the application.
const RouteCase kRouteCases[] = {
    {"application only", {"app"}, {}, {}, "app"},
    {"main frame before application", {"main", "app"}, {}, {}, "main"},
    {"child frame before main frame", {"child", "main", "app"}, {}, {}, "child"},
    {"document before child frame", {"doc", "child", "main", "app"}, {}, {}, "doc"},
    {"view before all", {"view", "doc", "child", "main", "app"}, {}, {}, "view"},
    {"view and application only", {"view", "app"}, {}, {}, "view"},
    {"no handler", {}, {}, {}, ""},
    {"disabled by the document", {"view"}, {"doc"}, {}, ""},
    {"disabled by the application", {"view"}, {"app"}, {}, ""},
    {"first update handler wins", {"main"}, {"app"}, {"child"}, "main"},
    {"enabled by view, disabled later", {"doc"}, {"main"}, {"view"}, "doc"},
};

class RoutingTest : public FxFixture {};

TEST_F(RoutingTest, SentCommandRunsTheFirstHandlerOfTheRouteUnlessItsUpdateDisablesIt)
{
    unsigned id = 30000;
    std::map<unsigned, const RouteCase*> cases;
    for (const RouteCase& c : kRouteCases) {
        // Each case gets an id of its own, from 30001 on, so one set of windows can serve all
        // cases.
        ++id;
        cases[id] = &c;
        for (const std::string& layer : c.handlers) Layers()[layer].handled.insert(id);
        for (const std::string& layer : c.disablers) Layers()[layer].disables.insert(id);
        for (const std::string& layer : c.enablers) Layers()[layer].enables.insert(id);
    }
    // The pieces map their layers when they are made: the application and main frame again here.
    m_app.reset();
    // The old application was released first, so two never exist at the same time.
    m_app = std::make_unique<TestApp>();
    m_main = new TestMain;
    m_app->m_pMainWnd = m_main;
    m_main->show();
    m_template = new CMultiDocTemplate(6129, TestDoc::GetThisClass(), TestChild::GetThisClass(),
                                       TestView::GetThisClass());
    m_app->AddDocTemplate(m_template);
    // Document, child frame and view are made here, after all layers are filled.
    ASSERT_NE(OpenNew("routed.txt"), nullptr);

    for (const auto& [commandId, c] : cases) {
        Log().clear();
        intptr_t handled = m_main->SendMessage(WM_COMMAND, commandId);
        std::string expected = *c->expected ? std::string(c->expected) + " " + std::to_string(commandId) : "";
        std::string got = Log().empty() ? "" : Log().front();
        EXPECT_EQ(got, expected) << c->name;
        EXPECT_LE(Log().size(), 1u) << c->name;
        // The result tells whether a handler exists, not whether it ran: "disabled by the
        // document" returns nonzero although the log stays empty.
        EXPECT_EQ(handled != 0, !c->handlers.empty()) << c->name;
    }
}

TEST_F(RoutingTest, PostedCommandRunsFromTheEventLoopInOrder)
{
    Layers()["main"].handled = {40001, 40002};
    m_app.reset();
    m_app = std::make_unique<TestApp>();
    m_main = new TestMain;
    m_app->m_pMainWnd = m_main;

    // The higher id is posted first, so the expected order can't come about by sorting.
    m_main->PostMessage(WM_COMMAND, 40002);
    m_main->PostMessage(WM_COMMAND, 40001);
    EXPECT_TRUE(Log().empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Log(), (std::vector<std::string>{"main 40002", "main 40001"}));
}

TEST_F(RoutingTest, CommandSentToAViewReachesOnlyTheViewAndItsDocument)
{
    Layers()["child"].handled = {40010};
    Layers()["doc"].handled = {40011};
    TestDoc* doc = OpenNew("view.txt");
    ASSERT_NE(doc, nullptr);
    CView* view = doc->GetViews().front();
    Log().clear();
    // The child frame handles this command, but a route that starts at the view doesn't climb to
    // its frame, so the result is 0.
    EXPECT_EQ(view->SendMessage(WM_COMMAND, 40010), 0);
    EXPECT_EQ(view->SendMessage(WM_COMMAND, 40011), 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"doc 40011"}));
}

TEST_F(RoutingTest, AHiddenMainWindowStillRoutesToTheOpenedDocumentsView)
{
    Layers()["view"].handled = {40040};
    m_app.reset();
    m_app = std::make_unique<TestApp>();
    m_main = new TestMain;
    m_app->m_pMainWnd = m_main;
    m_template = new CMultiDocTemplate(6129, TestDoc::GetThisClass(), TestChild::GetThisClass(),
                                       TestView::GetThisClass());
    m_app->AddDocTemplate(m_template);
    TestDoc* doc = OpenNew("batch.txt");
    ASSERT_NE(doc, nullptr);
    // This test never shows the main frame. The active view must be known even so, as the route
    // starts from it.
    EXPECT_FALSE(m_main->isVisible());
    EXPECT_EQ(m_main->GetActiveView(), doc->GetViews().front());
    Log().clear();
    m_main->SendMessage(WM_COMMAND, 40040);
    EXPECT_EQ(Log(), (std::vector<std::string>{"view 40040"}));
}

TEST_F(RoutingTest, AHandlerMayCloseItsOwnDocument)
{
    ASSERT_NE(OpenNew("closing.txt"), nullptr);
    // Posted, so that the handler runs from the event loop, with no call of the test waiting
    // inside the document it closes.
    m_main->PostMessage(WM_COMMAND, kCloseSelf);
    QCoreApplication::processEvents();
    EXPECT_EQ(TestDoc::s_alive, 0);
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    // The document is gone at once, while its frame object lives on until destroyed windows are
    // flushed.
    FxFlushDestroyedWindows();
    EXPECT_EQ(TestChild::s_alive, 0);
}

TEST_F(RoutingTest, WithoutActiveChildTheMainFrameAndApplicationStillHandle)
{
    // The document layer is set as well, but with no document open the route has to pass on to the
    // application.
    Layers()["doc"].handled = {40020};
    Layers()["app"].handled = {40020};
    m_app.reset();
    m_app = std::make_unique<TestApp>();
    m_main = new TestMain;
    m_app->m_pMainWnd = m_main;
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    m_main->SendMessage(WM_COMMAND, 40020);
    EXPECT_EQ(Log(), (std::vector<std::string>{"app 40020"}));
}

TEST_F(RoutingTest, MessagesPostedToADestroyedWindowAreDropped)
{
    Layers()["child"].handled = {40030};
    TestDoc* doc = OpenNew("gone.txt");
    ASSERT_NE(doc, nullptr);
    CFrameWnd* frame = doc->GetFrames().front();
    // Posted while the frame is alive and still waiting when the document closes, so it has to be
    // dropped at delivery.
    frame->PostMessage(WM_COMMAND, 40030);
    doc->OnCloseDocument();
    // Destroying, not deleted yet: it takes no more messages or timers.
    ASSERT_TRUE(frame->IsDestroying());
    frame->PostMessage(WM_COMMAND, 40030);
    // A timer id of 0 means that no timer was started.
    EXPECT_EQ(frame->SetTimer(1, 1), 0u);
    Log().clear();
    // Gives both messages the chance to be delivered before the frame is deleted.
    QCoreApplication::processEvents();
    FxFlushDestroyedWindows();
    EXPECT_TRUE(Log().empty());
}

} // namespace
