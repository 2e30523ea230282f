/*
 * Opens the three-way shop example in the application before each test and closes it afterwards,
 * so that a test can fetch a diagram by name and side and examine the views it opens. Suite setup
 * installs the diagram comparison and the views, then sets two main frame hooks, one of which
 * hands out marker doubles and notes them in s_markers. Each SetUp leaves the opened document in
 * doc, which diagram() needs. The hooks are cleared before the session's own teardown runs.
 */
#include "tests/diagrams/views/DiagramViewsFixture.h"

#include <filesystem>
#include <fstream>

#include <QTest>

#include "gemdi/diagrams/ZVDiagramComparison.h"
#include "gemdi/diagrams/views/CZVGEView.h"
#include "gemdi/diagrams/views/ZVDiagramViews.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/repository/INObject.h"
#include "platform/repository/Metaclasses.h"
#include "tests/app/ThreeWayParams.h"

namespace fs = std::filesystem;

namespace viewtest {

namespace {

// A class diagram with one box, in the left model only.
void addOverviewToLeft(const std::string& root)
{
    const std::string left = root + "/left/";
    std::string package;
    {
        // The inner scope closes this reader before the same file is opened for writing further
        // down, which truncates it.
        std::ifstream in(left + "Orders.zvpkg");
        package.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string unitLine = "  * IDiagram 5a1d0000-0000-4000-8000-000000000001 0x4 Overview.zvdgm Overview\n";
    // Inserting before the last "-" line puts the new entry inside the block that line closes,
    // after the entries already there.
    const auto end = package.rfind("-\n");
    package.insert(end, unitLine);
    std::ofstream(left + "Orders.zvpkg") << package;
    std::ofstream(left + "Overview.zvdgm")
        << "zeltavine-unit 9.1.0 build 12071436\n"
           "+ IDiagram 5a1d0000-0000-4000-8000-000000000001 0x4\n"
           "  . name Overview\n"
           "  + CGIClassChart 5a1d0000-0000-4000-8000-000000000002 0x0\n"
           "    + CGIClass 5a1d0000-0000-4000-8000-000000000003 0x0\n"
           "      . position 2000,2000,12000,8000\n"
           "      > modelObject IClass 2b2cea83-de63-43de-a5d2-f82d1b5a26ac Customer.zvcls Orders Customer\n"
           "    -\n"
           "  -\n"
           "-\n";
}

// Searches depth first and returns the first diagram of that name. An element that has the name
// but is no diagram is passed over, though its children are still searched. Gives null when
// nothing matches.
IDObject* findNamed(IDObject* under, const std::string& name)
{
    if (!under) return nullptr;
    for (auto& child : under->aggregates()) {
        auto* named = dynamic_cast<INObject*>(child.get());
        if (named && named->getName() == name && dynamic_cast<IVeryAbsDiagram*>(child.get())) return child.get();
        if (IDObject* found = findNamed(child.get(), name)) return found;
    }
    return nullptr;
}

} // namespace

void ViewsTest::SetUpTestSuite()
{
    apptest::Session::SetUpTestSuite();
    installDiagramComparison();
    installDiagramViews();
    ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    static int rowToken = 0;
    hooks.rootBrowserAt = [](IZVTreeNode*, bool& ignore) {
        ignore = false;
        // The address of a static int serves as a row that is not null and keeps its value for the
        // whole run. It is a token to pass around, not an object to use.
        return reinterpret_cast<IBrNode*>(&rowToken);
    };
    hooks.makeMarker = [](IBrNode*, bool) -> std::unique_ptr<IZVDiagramMarker> {
        auto marker = std::make_unique<MarkerDouble>();
        // The list keeps a plain pointer while ownership goes to the caller, so an entry is good
        // only as long as that marker lives.
        s_markers.push_back(marker.get());
        return marker;
    };
}

void ViewsTest::TearDownTestSuite()
{
    ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    hooks.rootBrowserAt = nullptr;
    hooks.makeMarker = nullptr;
    apptest::Session::TearDownTestSuite();
}

void ViewsTest::SetUp()
{
    s_markers.clear();
    CZVGEView::ResetRememberedCheckStates();
    const std::string root = s_dir->file("shop");
    // The copy is made once per session directory. Later tests find it and skip this block, so the
    // Overview entry is not inserted twice.
    if (!fs::exists(root)) {
        fs::copy(ZV_EXAMPLES "/shop", root, fs::copy_options::recursive);
        addOverviewToLeft(root);
    }
    CZeltaVineParams params = apptest::threeWayParams(root, "Shop.zvp");
    ASSERT_TRUE(params.WriteParamFile());
    doc = dynamic_cast<CBrowserDoc*>(theApp.OpenDocumentFile(params.GetParamFilePath().c_str()));
    ASSERT_TRUE(doc) << ::testing::PrintToString(s_presenter.messages);
    main().ShowWindow(SW_SHOW);
    main().resize(1100, 800);
    QTest::qWait(10);
}

void ViewsTest::TearDown()
{
    theApp.CloseAllDocuments(true);
    FxFlushDestroyedWindows();
    if (auto* env = IZeltaVineEnvInterface::Instance()) env->RemoveAllDiagramMarkers();
}

CZVMainFrame& ViewsTest::main() { return *dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd); }

IDObject* ViewsTest::diagram(const std::string& name, int side)
{
    CZeltaVineGUIManager& manager = doc->GetManager();
    // Any side other than 1 or 2 yields the base project.
    IProject* project = side == 1 ? manager.getLeftProject() : side == 2 ? manager.getRightProject() : manager.getBaseProject();
    return findNamed(project, name);
}

std::vector<CZVGEView*> ViewsTest::openViews() const
{
    std::vector<CZVGEView*> views;
    for (CMDIChildWnd* child : dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd)->GetMDIChildren())
        if (!child->IsDestroying())
            for (CView* view : child->GetViews())
                if (auto* own = dynamic_cast<CZVGEView*>(view)) views.push_back(own);
    return views;
}

} // namespace viewtest
