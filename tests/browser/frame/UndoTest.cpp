// The program's undo manager refreshes the document where the change was made.
#include "tests/browser/frame/FrameFixture.h"

#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/browser/frame/ConcreteUndoer.h"
#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CDocument.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CView.h"
#include "tests/support/ModelBuilder.h"
#include "platform/gui/CMainDialogView.h"

#include <QPointer>
#include <QTest>
#include <QIcon>
#include <QToolBar>

#include "platform/gui/CYesNoAllMessageBoxCaller.h"
#include "platform/gui/ISelectableWindow.h"
#include "platform/repository/ICheckModelInterface.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace frametest {

class UndoDoc : public CDocument {
    FX_DECLARE_DYNCREATE(UndoDoc)
};

// Notes the arguments of each OnUpdate call in three parallel vectors: entry i of hints, senders
// and hintObjects belongs to the same call, so they have to be cleared together.
class UndoView : public CView {
    FX_DECLARE_DYNCREATE(UndoView)
    void OnUpdate(CView* sender, intptr_t hint, CObject* hintObject) override
    {
        hints.push_back(hint);
        senders.push_back(sender);
        hintObjects.push_back(hintObject);
    }
    std::vector<intptr_t> hints;
    std::vector<CView*> senders;
    std::vector<CObject*> hintObjects;
};

class UndoChild : public CMDIChildWnd {
    FX_DECLARE_DYNCREATE(UndoChild)
};

// A view that hands out a selectable window, as the libraries' views do.
class SelectableView : public CView, public IUnknownQlxWindowsInterface, public ISelectableWindow {
    FX_DECLARE_DYNCREATE(SelectableView)
public:
    void* GetQlxWindowsInterface(std::string_view name) override
    {
        // The caller gets a void pointer, so the cast to ISelectableWindow must come first: with
        // several bases that part of the object lies at another address than the object itself.
        return name == ISelectableWindow::GetNameOfInterface() ? static_cast<ISelectableWindow*>(this) : nullptr;
    }
    std::intptr_t SelectionCall() override { return 42; }
};

namespace {

class UndoTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The template is added to theApp, which outlives a single test, so it is made once and
        // used again; one per test would pile up there.
        static CMultiDocTemplate* made = nullptr;
        if (!made) {
            made = new CMultiDocTemplate(1, UndoDoc::GetThisClass(), UndoChild::GetThisClass(), UndoView::GetThisClass());
            theApp.AddDocTemplate(made);
        }
        tmpl = made;
        MakeFrame();
        theApp.m_pMainWnd = frame;
        // Each test starts without an undo manager, because ConcreteUndoer::Instance gives null
        // when a plain one is already installed.
        Undoer::destroyInstance();
    }
    void TearDown() override
    {
        for (CDocument* d : tmpl->GetDocuments()) d->OnCloseDocument();
        FxFlushDestroyedWindows();
        Undoer::destroyInstance();
        FrameTest::TearDown();
    }
    static std::vector<UndoView*> views(CDocument* doc)
    {
        std::vector<UndoView*> all;
        for (CView* v : doc->GetViews()) all.push_back(dynamic_cast<UndoView*>(v));
        return all;
    }
    // An undoable rename of c.
    void rename(IClass* c, const std::string& name)
    {
        // recordChange has to come before setName, since it is the old state that undo brings
        // back. The transaction makes the change one undo step.
        Undoer* undoer = Undoer::instance();
        undoer->startTransaction();
        undoer->recordChange(*c);
        c->setName(name);
        undoer->endTransaction();
    }

    CMultiDocTemplate* tmpl = nullptr;
};

TEST_F(UndoTest, InstanceIsMadeOnce)
{
    ConcreteUndoer* first = ConcreteUndoer::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(ConcreteUndoer::Instance(), first);
    EXPECT_EQ(Undoer::instance(), first);
    Undoer::destroyInstance();
    Undoer::instance();   // a plain one installed first
    EXPECT_EQ(ConcreteUndoer::Instance(), nullptr);
}

TEST_F(UndoTest, UndoRefreshesTheSendersComparisonAndRaisesItsFrame)
{
    ASSERT_TRUE(ConcreteUndoer::Instance());
    CDocument* first = tmpl->OpenDocumentFile(nullptr);
    CDocument* edited = tmpl->OpenDocumentFile(nullptr);
    ASSERT_TRUE(first && edited);
    // A second window on the edited comparison, where the edit is made; the first window is active.
    CFrameWnd* second = tmpl->CreateNewFrame(edited, nullptr);
    tmpl->InitialUpdateFrame(second, edited, true);
    // Views are listed in the order of creation, so index 1 is the view of the second window.
    UndoView* sender = views(edited)[1];
    UndoView* other = views(edited)[0];
    // The sender's frame must not be active before the undo, or the check that undo raises it
    // would prove nothing.
    views(edited)[0]->GetParentFrame()->ActivateFrame();
    ASSERT_NE(frame->MDIGetActive(), sender->GetParentFrame());
    // Opening the documents has already sent updates to the views; these are dropped so that only
    // the undo's are counted.
    for (UndoView* v : {views(first)[0], other, sender}) {
        v->hints.clear();
        v->senders.clear();
        v->hintObjects.clear();
    }

    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    rename(c, "Renamed");
    Undoer::instance()->views().push_back(static_cast<CView*>(sender));
    // Read before the undo, which activates another frame: the hint object is the view that was
    // active when the undo began.
    CView* active = frame->GetActiveView();
    ASSERT_TRUE(Undoer::instance()->undo());
    EXPECT_EQ(c->getName(), "C");
    // Comparing whole vectors demands exactly one update per view, so a second refresh of the same
    // view fails as well.
    EXPECT_EQ(other->hints, std::vector<intptr_t>{ConcreteUndoer::kUndoHint});
    EXPECT_EQ(other->senders, std::vector<CView*>{sender});
    EXPECT_EQ(other->hintObjects, std::vector<CObject*>{active});
    EXPECT_EQ(sender->hints, std::vector<intptr_t>{ConcreteUndoer::kUndoHint}) << "the sender is refreshed too";
    EXPECT_TRUE(views(first)[0]->hints.empty());
    EXPECT_EQ(frame->MDIGetActive(), sender->GetParentFrame());

    // Without a sender view the first open comparison is refreshed.
    Undoer::instance()->views().clear();
    // The comparison opened first is refreshed even though the edited one is active by now.
    ASSERT_TRUE(Undoer::instance()->redo());
    EXPECT_EQ(c->getName(), "Renamed");
    EXPECT_EQ(views(first)[0]->hints, std::vector<intptr_t>{ConcreteUndoer::kUndoHint});
}

TEST_F(UndoTest, WithNoOpenComparisonUndoReplaysAndRefreshesNothing)
{
    ASSERT_TRUE(ConcreteUndoer::Instance());
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    rename(c, "Renamed");
    ASSERT_TRUE(Undoer::instance()->undo());
    EXPECT_EQ(c->getName(), "C");
}

TEST_F(UndoTest, UndoAndRedoNeedAnEditableDiagramView)
{
    ASSERT_TRUE(ConcreteUndoer::Instance());
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    rename(c, "Renamed");
    CDocument* doc = tmpl->OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc && frame->GetActiveView());
    SZVDiagramViewInfo view;
    CZVMainFrame::GetHooks().diagrams.viewInfo = [&view](CView*) { return view; };
    struct Case {
        bool diagram, undoable;
        bool undo, redo;
    };
    // Undo needs both a diagram view and the undoable flag, so only the third row enables it. Redo
    // stays off in all three, as nothing has been undone yet.
    for (const Case& k : {Case{false, false, false, false}, Case{true, false, false, false}, Case{true, true, true, false}}) {
        view.isDiagramView = k.diagram;
        view.undoable = k.undoable;
        EXPECT_EQ(UpdateState(4304).first, k.undo);
        EXPECT_EQ(UpdateState(4305).first, k.redo);
    }
    // The loop leaves view as an undoable diagram, so the command goes through. It takes back the
    // only recorded change, which turns undo off and redo on.
    frame->SendMessage(WM_COMMAND, 4304);
    EXPECT_EQ(c->getName(), "C");
    EXPECT_FALSE(UpdateState(4304).first);
    EXPECT_TRUE(UpdateState(4305).first);
}

TEST_F(UndoTest, ClosingTheActiveChartWindowWaitsAndForgetsAFrameGoneMeanwhile)
{
    std::vector<CGIChart*> released;
    CZVMainFrame::GetHooks().diagrams.releaseChart = [&released](CGIChart* chart) { released.push_back(chart); };
    // The two integers only lend their addresses as chart tokens, told apart by pointer value.
    int chartA = 0, chartB = 0;
    auto* a = reinterpret_cast<CGIChart*>(&chartA);
    auto* b = reinterpret_cast<CGIChart*>(&chartB);
    CDocument* doc = tmpl->OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc);
    CView* view = doc->GetViews().front();
    CFrameWnd* child = view->GetParentFrame();
    ASSERT_EQ(frame->MDIGetActive(), child);
    CZVMainFrameEnv& env = frame->Env();
    env.AddViewName(a, "left", view);

    // The active frame goes once the current handler has returned; the chart is released at once,
    // never afterwards (its owner may delete it meanwhile).
    QPointer<QWidget> alive(child->GetWidget());
    env.CloseChartViews(a);
    EXPECT_FALSE(child->IsDestroying());
    EXPECT_EQ(released, std::vector<CGIChart*>{a});
    QTest::qWait(20);
    EXPECT_TRUE(!alive || dynamic_cast<CFrameWnd*>(alive.data())->IsDestroying());
    EXPECT_EQ(released, std::vector<CGIChart*>{a});
    env.RemoveViewName(a, "left");   // as the view does when it goes
    FxFlushDestroyedWindows();

    // A frame deleted before the queued close runs is left alone; the chart is still released.
    doc = tmpl->OpenDocumentFile(nullptr);
    view = doc->GetViews().front();
    env.AddViewName(b, "right", view);
    // The close is queued here, but the document takes its frame away before the event loop runs,
    // so the wait below must find nothing left to close.
    env.CloseChartViews(b);
    env.RemoveViewName(b, "right");
    doc->OnCloseDocument();
    FxFlushDestroyedWindows();
    QTest::qWait(20);
    EXPECT_EQ(released, (std::vector<CGIChart*>{a, b}));

    // A chart without views is released at once.
    env.CloseChartViews(a);
    EXPECT_EQ(released.size(), 3u);
    env.CloseChartViews(nullptr);
    EXPECT_EQ(released.size(), 3u);
}

TEST_F(UndoTest, SelectionChangesSwitchTheDrawingToolbarAndAskOnceToHideTheFeatures)
{
    CDocument* doc = tmpl->OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc);
    SZVDiagramViewInfo view;
    view.isDiagramView = true;
    CZVMainFrame::GetHooks().diagrams.viewInfo = [&view](CView*) { return view; };
    CZVMainFrameEnv& env = frame->Env();
    // The view shows an element of a project: that project becomes the current one.
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    env.AddViewName(c, "left", frame->GetActiveView());
    // Cleared first, so a project found afterwards was set by the selection change.
    CurrentProject::setProject(nullptr);
    struct Case {
        int toolbar;
        QToolBar* shown;
    };
    const Case cases[] = {
        {2, frame->GetActivityToolbar()},
        {0, frame->GetActivityToolbar()},   // a sequence diagram keeps what was shown
        {1, frame->GetStatechartToolbar()},
    };
    // The loop variable hides the class c from above; after the loop c is the class again. Toolbar
    // 2 shows the activity bar, 0 keeps it, and 1 swaps it for the statechart bar.
    for (const Case& c : cases) {
        view.drawingToolbar = c.toolbar;
        env.OnSelectionChanged();
        EXPECT_EQ(env.GetCurrentDrawingToolbar(), c.shown);
        // isHidden looks at the toolbar's own state, while isVisible would also need the frame to
        // be on screen.
        EXPECT_FALSE(c.shown->isHidden());
        for (QToolBar* t : {frame->GetActivityToolbar(), frame->GetStatechartToolbar()})
            if (t != c.shown) {
                EXPECT_TRUE(t->isHidden());
            }
    }
    EXPECT_EQ(CurrentWorkspace::GetActiveProject(), c->getOwnerByTypeRecursive<IProject>());
    // Without this check two null projects would pass as equal.
    EXPECT_NE(CurrentWorkspace::GetActiveProject(), nullptr);
    // The project belongs to the local model builder, so it must not stay current after the test.
    CurrentProject::setProject(nullptr);
    env.RemoveViewName(c, "left");
    EXPECT_TRUE(env.IsHideFeaturesPosted());
    CMainDialogView::ResetForTests();
    // Puts a 1 in the call list before the posted request runs. Three selection changes were made,
    // yet the list ends as 1, 0: one hide request served them all.
    CMainDialogView::ShowHotFeatures(1);
    QTest::qWait(20);
    EXPECT_FALSE(env.IsHideFeaturesPosted());
    EXPECT_EQ(CMainDialogView::Calls(), (std::vector<int>{1, 0}));
    CMainDialogView::ResetForTests();
}

// The frame's answers to the libraries: the main frame's icon, one yes/no-for-all box, the active
// view's selectable window and the registered model checks.
TEST_F(UndoTest, TheEnvironmentAnswersTheLibrariesOperations)
{
    CZVMainFrameEnv& env = frame->Env();
    ASSERT_EQ(IAbsEnvironmentInterface::CurrentEnvironmentGUIInterface(), static_cast<IEnvironmentGUIInterface_Classic*>(&env));
    QIcon icon, none;
    EXPECT_TRUE(env.LoadIcon(80, icon));
    EXPECT_FALSE(icon.isNull());
    EXPECT_FALSE(env.LoadIcon(81, none));
    EXPECT_TRUE(none.isNull());

    CYesNoAllMessageBoxCaller* caller = env.GetYesNoAllMessageBoxCaller();
    ASSERT_TRUE(caller);
    EXPECT_EQ(env.GetYesNoAllMessageBoxCaller(), caller);
    {
        // With messages silenced Ask answers Yes. An answer for all of No replaces that for the
        // next question, while Cancel is not kept and leaves 0, meaning no answer for all.
        SilenceMessageObject silence;
        EXPECT_EQ(caller->Ask("Replace A?"), QlMB::IdYes);
        caller->SetAnswerForAll(QlMB::IdNo);
        EXPECT_EQ(caller->Ask("Replace B?"), QlMB::IdNo);
        caller->SetAnswerForAll(QlMB::IdCancel);
        EXPECT_EQ(caller->GetAnswerForAll(), 0);
    }

    EXPECT_EQ(env.GetCheckModelInterface(), nullptr);
    ICheckModelInterface checks;
    // The instance pointer is set to a local object, so it is put back to null before that object
    // goes.
    ICheckModelInterface::m_pInstance = &checks;
    EXPECT_EQ(env.GetCheckModelInterface(), &checks);
    ICheckModelInterface::m_pInstance = nullptr;

    // No active frame, a view that is no selectable window, one that is.
    EXPECT_EQ(env.GetActiveSelectableWindow(), nullptr);
    EXPECT_EQ(env.ActiveSelectableWindowCall(), 0);
    ASSERT_TRUE(tmpl->OpenDocumentFile(nullptr));
    EXPECT_EQ(env.GetActiveSelectableWindow(), nullptr);
    EXPECT_EQ(env.ActiveSelectableWindowCall(), 0);
    // This template is not added to theApp and TearDown closes only the documents of tmpl, so the
    // test closes this document itself and flushes the windows before the template goes out of
    // scope.
    CMultiDocTemplate selectable(1, UndoDoc::GetThisClass(), UndoChild::GetThisClass(), SelectableView::GetThisClass());
    CDocument* doc = selectable.OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc);
    auto* view = dynamic_cast<SelectableView*>(doc->GetViews().front());
    ASSERT_EQ(frame->MDIGetActive(), view->GetParentFrame());
    EXPECT_EQ(env.GetActiveSelectableWindow(), static_cast<ISelectableWindow*>(view));
    EXPECT_EQ(env.ActiveSelectableWindowCall(), 42);
    doc->OnCloseDocument();
    FxFlushDestroyedWindows();
}

} // namespace
} // namespace frametest
