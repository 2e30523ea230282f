/*
 * Ties a diagram view to its side and its comparison node, and answers the view's commands.
 * SetDiagramInfo stores the side and finds the node; CreateDiagramView calls it before the frame's
 * first update, so OnUpdate already knows which caption to use. The walk, highlight and scroll
 * commands pass their work to the diagram marker of that node, with a guard on the view's own
 * manager. Until a node is found these commands do nothing and their entries are disabled.
 */
#include "gemdi/diagrams/views/CZVGEView.h"

#include <map>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/browser/frame/IZVDiagramMarker.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/engine/manager/CZVCurrentManagerGuard.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVDiagramAbs.h"
#include "gemdi/nodes/IZVDiagramAggregateDouble.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/geditor/GEViewLibrary.h"
#include "platform/gui/CVWMainFrmInterface.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"

namespace {

constexpr unsigned kMergeCaption = 28072;

// The remembered toolbar check state per command, shared by all views.
std::map<unsigned, int>& rememberedChecks()
{
    static std::map<unsigned, int> checks;
    return checks;
}

} // namespace

CZVGEView::CZVGEView()
{
    // Print preview gets only its enabling rule here; this constructor maps no handler for the
    // command itself.
    MapUpdate(ID_FILE_PRINT_PREVIEW, &CZVGEView::OnUpdateDiagramCommand);
    MapCommand(ID_ZV_PRINT_ACTIVE, &CZVGEView::OnPrintActive);
    MapUpdate(ID_ZV_PRINT_ACTIVE, &CZVGEView::OnUpdateDiagramCommand);
    MapCommand(ID_ZV_FIRST_DIFF, &CZVGEView::OnFirstDifference);
    MapUpdate(ID_ZV_FIRST_DIFF, &CZVGEView::OnUpdateDiagramCommand);
    MapCommand(ID_ZV_NEXT_DIFF, &CZVGEView::OnNextDifference);
    MapUpdate(ID_ZV_NEXT_DIFF, &CZVGEView::OnUpdateDiagramCommand);
    MapCommand(ID_ZV_PREV_DIFF, &CZVGEView::OnPreviousDifference);
    MapUpdate(ID_ZV_PREV_DIFF, &CZVGEView::OnUpdateDiagramCommand);
    MapCommand(ID_ZV_LAST_DIFF, &CZVGEView::OnLastDifference);
    MapUpdate(ID_ZV_LAST_DIFF, &CZVGEView::OnUpdateDiagramCommand);
    MapCommand(ID_ZV_HIGHLIGHT_DIFFERENCES, &CZVGEView::OnHighlightDifferences);
    MapUpdate(ID_ZV_HIGHLIGHT_DIFFERENCES, &CZVGEView::OnUpdateHighlightDifferences);
    MapCommand(ID_ZV_SYNCHRONIZED_SCROLLING, &CZVGEView::OnSynchronizedScrolling);
    MapUpdate(ID_ZV_SYNCHRONIZED_SCROLLING, &CZVGEView::OnUpdateSynchronizedScrolling);
}

CZVGEView::~CZVGEView() = default;

CZeltaVineManager* CZVGEView::Manager() const
{
    // With no document, or one of another class, the cast gives null and the global manager is
    // used. That one can be null too, so callers check before they use the result.
    if (auto* document = dynamic_cast<CBrowserDoc*>(GetDocument())) return &document->GetManager();
    return CZeltaVineManager::getGlobal();
}

void CZVGEView::SetDiagramInfo(ZVDiagramViewSide side, IDObject* diagram)
{
    m_side = side;
    m_diagram = diagram;
    // Cleared before the early return, so a view given a new diagram never keeps the node of the
    // previous one.
    m_treeNode = nullptr;
    CZeltaVineManager* manager = Manager();
    if (!manager || !diagram) return;
    IZVTreeNode* node = manager->IZVFactory::findNode(diagram);
    // A statechart diagram without a node of its own is represented by the node of its statechart.
    if (!node)
        if (auto* statechartDiagram = dynamic_cast<IStateChartDiagram*>(diagram))
            node = manager->IZVFactory::findNode(statechartDiagram->getItsStateChart());
    // For an aggregate the inner diagram node is kept. OnActivateView compares these pointers to
    // find the other views of the same diagram, so each side's view has to end up with the same
    // node.
    if (auto* aggregate = dynamic_cast<IZVDiagramAggregateDouble*>(node)) node = aggregate->getDiagramNode();
    m_treeNode = node;
}

void CZVGEView::OnUpdate(CView* sender, intptr_t hint, CObject* hintObject)
{
    CZVProjectSwitchGuard keep(CurrentWorkspace::GetActiveProject());
    CGEView::OnUpdate(sender, hint, hintObject);
    CFrameWnd* frame = GetParentFrame();
    // Side 0, a view whose diagram was never set, keeps the title that the editor gave it.
    if (!frame || m_side < 1 || m_side > 4) return;
    std::string caption;
    if (m_side == 4) {
        caption = std::string(ZVStringTable::get(kMergeCaption));
    } else if (auto* gui = dynamic_cast<CZeltaVineGUIManager*>(Manager())) {
        caption = m_side == 1 ? gui->getLeftCaption() : m_side == 2 ? gui->getRightCaption() : gui->getBaseCaption();
    }
    // The frame's text is read after the editor's update. For example, side 2 with the right
    // caption "B" and the frame text "Main" gives "B - Main".
    frame->SetWindowText(caption + " - " + frame->GetWindowText());
}

bool CZVGEView::HasOpenSideView() const
{
    // Only a pair node has sides to look for; a view without a node, or a program without the main
    // frame helper, counts as having none open.
    if (!m_treeNode || !m_treeNode->isPairNode() || !CVWMainFrmInterface::getHelper()) return false;
    CZeltaVineManager* manager = Manager();
    IZVCmpObject base;
    m_treeNode->getBaseObject(base);
    // Left and right come as elements, but the base is a reference that has to be resolved in the
    // manager's base project. The merged diagram is not among the three looked for.
    IDObject* elements[] = {m_treeNode->getLeftElement(), m_treeNode->getRightElement(),
                            base.resolveObject(manager ? manager->getBaseProject() : nullptr)};
    for (IDObject* element : elements) {
        if (!element) continue;
        // The element of a statechart is the chart, while views are looked up by diagram, so its
        // diagram is fetched first. One open side is enough to answer true.
        IDObject* diagram = dynamic_cast<IStateChart*>(element) ? IZVDiagramAbs::getDiagramOf(element) : element;
        if (diagram && LookupView(diagram, std::string())) return true;
    }
    return false;
}

void CZVGEView::OnUpdateDiagramCommand(CCmdUI* ui)
{
    CZVCurrentManagerGuard current(Manager());
    ui->Enable(HasOpenSideView());
}

// Printing takes the ordinary ID_FILE_PRINT route, sent to this view itself and handled before
// SendMessage returns.
void CZVGEView::OnPrintActive() { SendMessage(WM_COMMAND, ID_FILE_PRINT); }

void CZVGEView::WalkDifferences(Walk walk)
{
    if (!m_treeNode || !m_treeNode->isPairNode()) return;
    CZVCurrentManagerGuard current(Manager());
    IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance();
    // Without an environment there is no marker either, so past the next check env can be used
    // without another test.
    IZVDiagramMarker* marker = env ? env->GetDiagramMarker(m_treeNode) : nullptr;
    if (!marker) return;
    bool blink = false;
    switch (walk) {
    case Walk::First: blink = marker->GoToFirstDifference(true); break;
    case Walk::Next: blink = marker->GoToNextDifference(true); break;
    case Walk::Previous: blink = marker->GoToPreviousDifference(true); break;
    case Walk::Last: blink = marker->GoToLastDifference(true); break;
    }
    // The marker's answer to the step decides: false from it leaves the blinking as it was.
    if (blink) env->StartBlinking(marker);
}

void CZVGEView::OnFirstDifference() { WalkDifferences(Walk::First); }
void CZVGEView::OnNextDifference() { WalkDifferences(Walk::Next); }
void CZVGEView::OnPreviousDifference() { WalkDifferences(Walk::Previous); }
void CZVGEView::OnLastDifference() { WalkDifferences(Walk::Last); }

void CZVGEView::OnHighlightDifferences()
{
    if (!m_treeNode) return;
    CZVCurrentManagerGuard current(Manager());
    IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance();
    IZVDiagramMarker* marker = env ? env->GetDiagramMarker(m_treeNode) : nullptr;
    if (!marker) return;
    marker->ToggleHighlight();
    // Read back after the toggle, so the button gets the state that the marker really ended in.
    env->SetHighlightButtonState(marker->IsHighlightOn());
}

void CZVGEView::OnSynchronizedScrolling()
{
    if (!m_treeNode) return;
    CZVCurrentManagerGuard current(Manager());
    IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance();
    // Only the marker changes here; the check mark follows when OnUpdateSynchronizedScrolling next
    // runs.
    if (IZVDiagramMarker* marker = env ? env->GetDiagramMarker(m_treeNode) : nullptr) marker->ToggleSynchronizedScrolling();
}

void CZVGEView::OnUpdateCheckedCommand(CCmdUI* ui, bool highlight)
{
    OnUpdateDiagramCommand(ui);
    // Stays 0 when there is no pair node, environment or marker, so the command then shows as
    // unchecked.
    int check = 0;
    if (m_treeNode && m_treeNode->isPairNode())
        if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance())
            if (IZVDiagramMarker* marker = env->FindDiagramMarker(m_treeNode))
                check = (highlight ? marker->IsHighlightOn() : marker->IsSynchronizedScrolling()) ? 1 : 0;
    // A menu entry gets its check on every update and leaves the remembered toolbar state
    // untouched.
    if (ui->m_pMenu) {
        ui->SetCheck(check);
        return;
    }
    // A toolbar button is set only when its state differs from the one remembered for the command.
    // A new command starts at 0: a first check of 0 sets nothing, a first check of 1 calls
    // SetCheck and is stored, and a second 1 returns early.
    int& last = rememberedChecks()[ui->m_nID];
    if (check == last) return;
    ui->SetCheck(check);
    last = check;
}

void CZVGEView::OnUpdateHighlightDifferences(CCmdUI* ui) { OnUpdateCheckedCommand(ui, true); }
void CZVGEView::OnUpdateSynchronizedScrolling(CCmdUI* ui) { OnUpdateCheckedCommand(ui, false); }

// Each command's next toolbar update then compares with 0 again.
void CZVGEView::ResetRememberedCheckStates() { rememberedChecks().clear(); }

CZVGEView* findDiagramView(IDObject* diagram)
{
    // A diagram without a chart is not looked up at all, and an open view of another class gives
    // null through the cast below.
    if (!diagram || !getChartOf(diagram)) return nullptr;
    return dynamic_cast<CZVGEView*>(LookupView(diagram, getTheSecViewKey()));
}
