/*
 * Brings up an application, a main frame and a document template for each test, then takes them
 * down and checks that nothing is left. The pieces write to one shared Log, and their constructors
 * read Layers through MapLayer, so a test has to fill a layer before that piece is made. Opening
 * is read later, when a document opens. The s_alive counters rise in constructors and fall in
 * destructors, and TearDown expects them back at zero.
 */
#include "tests/platform/fx/FxFixture.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <fstream>

#include "platform/fx/CWaitCursor.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/QlNotify.h"
#include "tests/platform/fx/FxTestApp.h"

namespace fxtest {

// A static inside the function is made on first use, so it is ready whichever source asks first.
// One log serves the whole process, and SetUp empties it.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

std::map<std::string, LayerCommands>& Layers()
{
    static std::map<std::string, LayerCommands> layers;
    return layers;
}

OpenBehaviour& Opening()
{
    static OpenBehaviour behaviour;
    return behaviour;
}

void MapLayer(const std::string& layer, const std::function<void(unsigned, std::function<void()>)>& mapCommand,
              const std::function<void(unsigned, std::function<void(CCmdUI*)>)>& mapUpdate)
{
    // Indexing adds an empty entry for a layer no test has filled, so that piece maps nothing. The
    // handlers below copy layer and id because they outlive this call.
    const LayerCommands& commands = Layers()[layer];
    for (unsigned id : commands.handled)
        mapCommand(id, [layer, id] { Log().push_back(layer + " " + std::to_string(id)); });
    for (unsigned id : commands.disables) mapUpdate(id, [](CCmdUI* ui) { ui->Enable(false); });
    for (unsigned id : commands.enables) mapUpdate(id, [](CCmdUI* ui) { ui->Enable(true); });
}

// Works only inside a member function: the lambdas capture this and so reach the MapCommand and
// MapUpdate of the class that uses the macro.
#define FX_MAP_LAYER(name)                                                                                   \
    MapLayer(                                                                                                \
        name, [this](unsigned id, std::function<void()> f) { MapCommand(id, std::move(f)); },               \
        [this](unsigned id, std::function<void(CCmdUI*)> f) { MapUpdate(id, std::move(f)); })

int TestDoc::s_alive = 0;
int TestView::s_alive = 0;
int TestChild::s_alive = 0;

TestDoc::TestDoc()
{
    ++s_alive;
    Log().push_back("doc");
    FX_MAP_LAYER("doc");
    // Lets a test close the document from inside one of its own command handlers.
    MapCommand(kCloseSelf, [this] { OnCloseDocument(); });
}

TestDoc::~TestDoc()
{
    --s_alive;
    Log().push_back("~doc");
}

bool TestDoc::OnOpenDocument(const std::string& path)
{
    Log().push_back(std::string("open") + (CWaitCursor::IsActive() ? " waiting" : ""));
    // Comes before the failure check, so a failing open can leave a second frame to be destroyed
    // as well.
    if (Opening().extraHiddenFrame) {
        CFrameWnd* frame = GetDocTemplate()->CreateNewFrame(this, nullptr);
        GetDocTemplate()->InitialUpdateFrame(frame, this, false);
    }
    if (Opening().fail) return false;
    return CDocument::OnOpenDocument(path);
}

bool TestDoc::OnSaveDocument(const std::string& path)
{
    Log().push_back("save");
    return CDocument::OnSaveDocument(path);
}

void TestDoc::DeleteContents() { Log().push_back("delete contents"); }

TestView::TestView()
{
    ++s_alive;
    Log().push_back("view");
    FX_MAP_LAYER("view");
}

TestView::~TestView() { --s_alive; }

void TestView::OnInitialUpdate()
{
    Log().push_back("initial update");
    CView::OnInitialUpdate();
}

void TestView::OnUpdate(CView*, intptr_t hint, CObject* hintObject)
{
    // Both lists grow together, so equal positions belong to the same update.
    hints.push_back(hint);
    hintObjects.push_back(hintObject);
}

void TestView::OnActivateView(bool activate, CView*, CView*)
{
    Log().push_back(activate ? "view activated" : "view deactivated");
}

void TestView::OnTimer(unsigned id) { ++timerCounts[id]; }

TestChild::TestChild()
{
    ++s_alive;
    Log().push_back("frame");
    FX_MAP_LAYER("child");
}

TestChild::~TestChild() { --s_alive; }

TestMain::TestMain() { FX_MAP_LAYER("main"); }

TestApp::TestApp() : CWinApp("FxTest") { FX_MAP_LAYER("app"); }

bool TestApp::OnIdle(long count)
{
    idleCounts.push_back(count);
    CWinApp::OnIdle(count);
    // The base class runs, but its answer is dropped: with the default limit of 1, count 0 answers
    // true and count 1 false. The hook is called last and sees the answer about to be returned.
    bool more = count < idleAnswersTrueBelow;
    if (idleCalled) idleCalled(count, more);
    return more;
}

bool TestApp::PreTranslateMessage(QObject* target, QEvent* event)
{
    // A filter replaces the base handling altogether; true means the event is consumed.
    return filter ? filter(target, event) : CWinApp::PreTranslateMessage(target, event);
}

void FxFixture::SetUp()
{
    fxTestApplication();
    ASSERT_TRUE(m_dir.isValid());
    // Set before the application is made, so that its settings go to the temporary folder.
    IAppProfileService::SetProfileFolder(m_dir.filePath("profile").toStdString());
    qlResetNotifyForTests();
    silenceTheNotifyUser();
    Log().clear();
    Opening() = {};
    m_app = std::make_unique<TestApp>();
    // The fixture never deletes the main frame or the template itself; TearDown only destroys the
    // application and flushes the windows.
    m_main = new TestMain;
    m_app->m_pMainWnd = m_main;
    ASSERT_TRUE(m_main->LoadFrame(80));
    m_main->resize(640, 480);
    m_main->show();
    m_template = new CMultiDocTemplate(6129, TestDoc::GetThisClass(), TestChild::GetThisClass(),
                                       TestView::GetThisClass());
    m_app->AddDocTemplate(m_template);
}

void FxFixture::TearDown()
{
    // The order matters: the application goes first, the flush then finishes the destroyed
    // windows, and only after that are the counts meaningful.
    m_app.reset();
    FxFlushDestroyedWindows();
    EXPECT_EQ(TestDoc::s_alive, 0);
    EXPECT_EQ(TestView::s_alive, 0);
    EXPECT_EQ(TestChild::s_alive, 0);
    // Zeroed after the checks, so that something left by one test isn't reported again by the
    // next.
    TestDoc::s_alive = TestView::s_alive = TestChild::s_alive = 0;
    Layers().clear();
    Opening() = {};
    qlResetNotifyForTests();
    IAppProfileService::SetProfileFolder("");
}

std::string FxFixture::MakeFile(const std::string& name, const std::string& content)
{
    std::string path = m_dir.filePath(QString::fromStdString(name)).toStdString();
    // The temporary stream closes at the end of this statement, so the content is written before
    // the path is returned.
    std::ofstream(path) << content;
    return path;
}

TestDoc* FxFixture::OpenNew(const std::string& name, bool makeVisible)
{
    // Gives null when the open fails, so callers assert on it first.
    return dynamic_cast<TestDoc*>(m_template->OpenDocumentFile(MakeFile(name).c_str(), makeVisible));
}

std::vector<CMDIChildWnd*> FxFixture::Tabs() const
{
    std::vector<CMDIChildWnd*> tabs;
    // Hidden frames aren't in this list, so it shows which children really have a tab.
    for (QMdiSubWindow* w : m_main->GetMDIArea()->subWindowList())
        if (auto* child = dynamic_cast<CMDIChildWnd*>(w)) tabs.push_back(child);
    return tabs;
}

} // namespace fxtest
