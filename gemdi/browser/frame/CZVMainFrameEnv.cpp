/*
 * Carries out what the engine and the platform ask of the main frame: status texts, output
 * windows, diagram views and their difference markers. Work on diagrams goes through hooks taken
 * from CZVMainFrame, and a hook that isn't set turns the request into a no-op or a null answer.
 * Markers are owned by a map from tree node to marker, while the blink list holds plain pointers
 * into it, so a marker must leave the list no later than it leaves the map. Closing views and
 * hiding the features view go to the frame as messages.
 */
#include "gemdi/browser/frame/CZVMainFrameEnv.h"

#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/frame/ActualPMeterGUI.h"
#include "gemdi/browser/frame/CZVFileNamesBar.h"
#include "gemdi/browser/frame/IZVDiagramMarker.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "platform/gui/CMainDialogView.h"
#include "gemdi/browser/frame/ZVToolbarPictures.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVProgramIcon.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CView.h"
#include "platform/graphics/CGIChart.h"
#include "platform/gui/CYesNoAllMessageBoxCaller.h"
#include "platform/gui/ISelectableWindow.h"
#include "platform/repository/ICheckModelInterface.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

// A text of 128 characters or more keeps 124 and gets three dots, which makes 127, the same limit
// as pane 1.
constexpr std::size_t kStatusCut = 128;
constexpr std::size_t kStatusKeep = 124;
constexpr std::size_t kPane1Max = 127;
// The main frame's resource id, whose icon is the program's.
constexpr std::uint16_t kMainFrameIcon = 80;

// The byte length of the first count characters of a UTF-8 text (all of it when shorter), and
// the number of characters.
std::size_t characters(std::string_view text) { return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; })); }

std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    // Only bytes that start a character are counted, so a cut never splits a UTF-8 sequence. In
    // "aéb" with count 2, the bytes of é are 1 and 2, and the cut falls at byte 3, where b starts.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) return text.substr(0, i);
    return text;
}

void showInPane(QLabel* pane, const std::string& text)
{
    if (!pane) return;
    pane->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    // Paints at once, since a long operation may keep the event loop from running.
    pane->repaint();
}

} // namespace

CZVMainFrameEnv::CZVMainFrameEnv(CZVMainFrame& frame) : m_frame(frame) { ActualPMeterGUI::Install(); }

CZVMainFrameEnv::~CZVMainFrameEnv()
{
    // The progress task ends and the markers go here, in the body, while the members they use
    // still exist.
    EndProgressTask();
    RemoveAllDiagramMarkers();
}

// --- the program's operations

void CZVMainFrameEnv::SetExitCode(unsigned code)
{
    if (CZeltaVineApp* app = CZeltaVineApp::Instance()) app->SetExitCode(int(code));
}

void CZVMainFrameEnv::SetHighlightButtonState(bool on)
{
    QToolBar* toolbar = m_frame.GetMainToolbar();
    if (!toolbar) return;
    // The button is found by the command id in its action's data. The loop doesn't stop at a
    // match, so each action with that id gets the same state.
    for (QAction* a : toolbar->actions()) {
        if (a->data().toUInt() != ID_ZV_HIGHLIGHT_DIFFERENCES) continue;
        a->setCheckable(true);
        a->setIcon(on ? ZVToolbarPictures::icon(ID_ZV_HIGHLIGHT_DIFFERENCES) : ZVToolbarPictures::highlightOff());
        a->setProperty("zvHighlightOn", on);
    }
}

void CZVMainFrameEnv::DropMarker(IZVTreeNode* node)
{
    auto it = m_markers.find(node);
    if (it == m_markers.end()) return;
    // The blink list has to forget the marker first; erasing the map entry deletes it.
    std::erase(m_blinking, it->second.get());
    m_markers.erase(it);
}

IZVDiagramMarker* CZVMainFrameEnv::FindDiagramMarker(IZVTreeNode* node)
{
    // Closed nodes are gathered first because DropMarker erases from the map this loop walks.
    std::vector<IZVTreeNode*> closed;
    for (const auto& [n, marker] : m_markers)
        if (!marker->HasOpenView()) closed.push_back(n);
    for (IZVTreeNode* n : closed) DropMarker(n);
    auto it = m_markers.find(node);
    // A marker whose view has closed was deleted above, also when it belongs to the node asked
    // for. A pointer from an earlier call may therefore be dead after this one.
    return it == m_markers.end() ? nullptr : it->second.get();
}

IZVDiagramMarker* CZVMainFrameEnv::GetDiagramMarker(IZVTreeNode* node)
{
    // Runs even for a null node or without hooks, so markers of closed views are dropped on each
    // call.
    IZVDiagramMarker* existing = FindDiagramMarker(node);
    const ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    if (!node || !hooks.rootBrowserAt) return nullptr;
    bool ignore = false;
    IBrNode* row = hooks.rootBrowserAt(node, ignore);
    if (!row) return nullptr;
    if (existing) {
        // The row is looked up anew on each call, and the marker is pointed at the current one.
        // The ignore flag from the hook is used only when a marker is made.
        existing->SetBrowserRow(row);
        return existing;
    }
    if (!hooks.makeMarker) return nullptr;
    std::unique_ptr<IZVDiagramMarker> marker = hooks.makeMarker(row, ignore);
    if (!marker) return nullptr;
    IZVDiagramMarker* raw = marker.get();
    m_markers[node] = std::move(marker);
    return raw;
}

void CZVMainFrameEnv::StartBlinking(IZVDiagramMarker* marker)
{
    if (!marker) return;
    // A marker is listed once, so calling again doesn't double its blink steps. All markers share
    // one timer, started here when it isn't running.
    if (std::find(m_blinking.begin(), m_blinking.end(), marker) == m_blinking.end()) m_blinking.push_back(marker);
    if (!m_frame.HasTimer(IDT_ZV_MARKER_BLINK)) m_frame.SetTimer(IDT_ZV_MARKER_BLINK, kMarkerBlinkMs);
}

void CZVMainFrameEnv::OnBlinkTimer()
{
    std::vector<IZVDiagramMarker*> finished;
    for (IZVDiagramMarker* marker : m_blinking)
        if (marker->BlinkStep(true)) finished.push_back(marker);
    // Removal waits until the walk over m_blinking is done, as erasing during it would invalidate
    // the iteration.
    for (IZVDiagramMarker* marker : finished) std::erase(m_blinking, marker);
    // An empty list stops the timer; this also covers markers removed while it was running, at its
    // next tick.
    if (m_blinking.empty()) m_frame.KillTimer(IDT_ZV_MARKER_BLINK);
}

void CZVMainFrameEnv::SetIgnoreOnOpenMarkers(bool ignore)
{
    for (const auto& entry : m_markers)
        if (entry.second->HasOpenView()) entry.second->SetIgnoreGraphicalDifferences(ignore);
}

void CZVMainFrameEnv::RemoveAllDiagramMarkers()
{
    // The plain pointers go before the markers they point to.
    m_blinking.clear();
    m_markers.clear();
}

void CZVMainFrameEnv::SetComparedUnitsFileNames(const std::vector<std::string>& names)
{
    if (CZVFileNamesBar* bar = m_frame.GetComparedUnitsBar()) bar->SetFileNames(names);
}

int CZVMainFrameEnv::ClearComparedUnitsFileNames()
{
    if (CZVFileNamesBar* bar = m_frame.GetComparedUnitsBar()) bar->Clear();
    return 0;
}

IZVDockOutputWindow* CZVMainFrameEnv::GetOutputWindow(enumZVOutpuWindow kind)
{
    IZVOutputBar* bar = m_frame.GetOutputBar();
    return bar ? bar->GetOutputWindow(kind) : nullptr;
}

IZVDockOutputWindow* CZVMainFrameEnv::ShowOutputWindow(enumZVOutpuWindow kind)
{
    // A visible extra bar that has the window wins and is left as it is. Otherwise the main bar is
    // shown if it was hidden, and the window is activated in it.
    for (const auto& extra : m_frame.GetExtraOutputBars()) {
        QDockWidget* dock = extra->GetDock();
        if (dock && dock->isVisible())
            if (IZVDockOutputWindow* window = extra->GetOutputWindow(kind)) return window;
    }
    IZVOutputBar* bar = m_frame.GetOutputBar();
    if (!bar) return nullptr;
    if (QDockWidget* dock = bar->GetDock(); dock && dock->isHidden()) dock->show();
    IZVDockOutputWindow* window = bar->GetOutputWindow(kind);
    if (window) bar->ActivateWindow(kind);
    return window;
}

// --- environment, GUI, selection, editor

CDocument* CZVMainFrameEnv::GetFirstDocument() { return IZeltaVineEnvInterface::GetFirstDocument(); }

CFrameWnd* CZVMainFrameEnv::GetActiveFrame() { return m_frame.MDIGetActive(); }

QStatusBar* CZVMainFrameEnv::GetStatusBar() { return m_frame.GetStatusBarWidget(); }

std::string CZVMainFrameEnv::StatusText(std::string_view text)
{
    // The length is counted in characters, not bytes: 127 pass unchanged, while 128 become 124 and
    // "...".
    if (characters(text) < kStatusCut) return std::string(text);
    return std::string(firstCharacters(text, kStatusKeep)) + "...";
}

std::string CZVMainFrameEnv::StatusPane1Text(std::string_view text) { return std::string(firstCharacters(text, kPane1Max)); }

void CZVMainFrameEnv::SetStatusText(std::string_view text) { showInPane(m_frame.GetStatusPane(0), StatusText(text)); }

void CZVMainFrameEnv::SetStatusPane1Text(std::string_view text)
{
    showInPane(m_frame.GetStatusPane(1), StatusPane1Text(text));
}

bool CZVMainFrameEnv::LoadIcon(std::uint16_t id, QIcon& icon)
{
    // For another id the caller's icon is left untouched.
    if (id != kMainFrameIcon) return false;
    icon = ZVProgramIcon();
    return true;
}

CYesNoAllMessageBoxCaller* CZVMainFrameEnv::GetYesNoAllMessageBoxCaller()
{
    static CYesNoAllMessageBoxCaller caller;
    return &caller;
}

ISelectableWindow* CZVMainFrameEnv::GetActiveSelectableWindow()
{
    CMDIChildWnd* child = m_frame.MDIGetActive();
    auto* windows = child ? dynamic_cast<IUnknownQlxWindowsInterface*>(child->GetActiveView()) : nullptr;
    // The static_cast is not checked at run time, so the interface name asked for and the type
    // cast to must stay the same.
    return windows ? static_cast<ISelectableWindow*>(windows->GetQlxWindowsInterface(ISelectableWindow::GetNameOfInterface()))
                   : nullptr;
}

std::intptr_t CZVMainFrameEnv::ActiveSelectableWindowCall()
{
    ISelectableWindow* window = GetActiveSelectableWindow();
    return window ? window->SelectionCall() : 0;
}

ICheckModelInterface* CZVMainFrameEnv::GetCheckModelInterface() { return ICheckModelInterface::m_pInstance; }

IDObject* CZVMainFrameEnv::GetSelectedElement()
{
    const ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    if (!hooks.viewInfo) return nullptr;
    const SZVDiagramViewInfo info = hooks.viewInfo(GetActiveView());
    // Several selected items, like none, give no element.
    if (!info.isDiagramView || info.selectedItems.size() != 1) return nullptr;
    // The model element that the selected item shows.
    auto* item = dynamic_cast<CGIObject*>(info.selectedItems.front());
    return item ? item->GetModelObject() : nullptr;
}

void* CZVMainFrameEnv::ShowFeaturesDialog(bool open)
{
    // Opening hands back the dialog call's result; closing answers null.
    if (open) return CMainDialogView::OpenUnpinnedFeaturesDialog();
    CMainDialogView::CloseAllUnPinnedFeaturesDialog();
    return nullptr;
}

void CZVMainFrameEnv::NotifyFeaturesView() {}

// --- graphic editor

void CZVMainFrameEnv::AddDiagramPopupItems(CPopUpItemList& popup)
{
    const ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    if (!hooks.makeMergeHelper || !hooks.fillPopupItems) return;
    std::unique_ptr<IZVGraphicalMergeHelper> helper = hooks.makeMergeHelper(GetActiveView());
    // The helper is destroyed when this function returns, so the hook gets it on loan for the
    // call.
    hooks.fillPopupItems(helper.get(), popup);
}

void CZVMainFrameEnv::RemoveDiagramPopupItems(CPopUpItemList& popup)
{
    if (const auto& remove = CZVMainFrame::GetHooks().diagrams.removePopupItems) remove(popup);
}

void CZVMainFrameEnv::RequestHideFeaturesView()
{
    // Repeated requests collapse into one message: once the flag is set, nothing more is posted
    // until it is cleared. Posting lets the current handler finish before the view is hidden.
    if (m_hideFeaturesPosted) return;
    m_hideFeaturesPosted = true;
    m_frame.PostMessage(WM_ZV_HIDE_FEATURES_VIEW);
}

int CZVMainFrameEnv::OpenDiagramView(CGIChart* chart, const std::string&)
{
    CMDIChildWnd* child = m_frame.MDIGetActive();
    CDocument* document = child ? child->GetActiveDocument() : nullptr;
    const ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    if (!document || !chart || !hooks.createDiagramView) return 0;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    int side = 0;
    if (manager) {
        const IProject* owner = chart->getOwnerByTypeRecursive<IProject>();
        // The side number follows the role of the chart's project, 1 left, 2 right, 3 base, 4
        // merge, else 0. The tests run in that order, so a project in two roles gets the lower
        // number.
        side = owner == manager->getLeftProject()    ? 1
               : owner == manager->getRightProject() ? 2
               : owner == manager->getBaseProject()  ? 3
               : owner == manager->getMergeProject() ? 4
                                                     : 0;
    }
    // The view comes before the marker, because FindDiagramMarker drops markers that have no open
    // view.
    hooks.createDiagramView(chart, document, side);
    if (!manager) return 0;
    // The chart's node, else its diagram's: that one holds the graphic items.
    IZVTreeNode* node = manager->findNode(chart);
    if (!node) node = manager->findNode(chart->getDiagram());
    // Only a pair node gets its differences marked; for other nodes the view simply opens. The
    // result is 0 on each path, so it tells the caller nothing about success.
    if (node && node->isPairNode())
        if (IZVDiagramMarker* marker = GetDiagramMarker(node)) marker->MarkDifferences(false, false);
    return 0;
}

int CZVMainFrameEnv::OpenDiagramViewAsMerged(CGIChart* chart, const std::string&)
{
    CMDIChildWnd* child = m_frame.MDIGetActive();
    CDocument* document = child ? child->GetActiveDocument() : nullptr;
    const ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    // The side is fixed at 4, whichever project owns the chart, and no differences are marked.
    if (document && chart && hooks.createDiagramView) hooks.createDiagramView(chart, document, 4);
    return 0;
}

void CZVMainFrameEnv::AddViewName(const void* key, const std::string& name, CObject* object)
{
    AddViewNameToMap(key, name, object);
}

void CZVMainFrameEnv::RemoveViewName(const void* key, const std::string& name) { RemoveViewNameFromMap(key, name); }

IDObject* CZVMainFrameEnv::ElementOfView(const CObject* view) const
{
    // The registry keeps keys untyped and read-only; diagram views' keys are their elements.
    return static_cast<IDObject*>(const_cast<void*>(FindKeyOfView(view)));
}

void CZVMainFrameEnv::OnSelectionChanged()
{
    // Comes before the checks below, so it happens for views that aren't diagrams too.
    RequestHideFeaturesView();
    const ZVDiagramFrameHooks& hooks = CZVMainFrame::GetHooks().diagrams;
    if (!hooks.viewInfo) return;
    CView* view = GetActiveView();
    const SZVDiagramViewInfo info = hooks.viewInfo(view);
    if (!info.isDiagramView) return;
    // The view's element (its key in the view names) makes its project the current one.
    IDObject* element = ElementOfView(view);
    if (!element) return;
    IProject* project = element->getOwnerByTypeRecursive<IProject>();
    // An element outside a project falls back to the merge project; without a manager the current
    // project stays as it was.
    if (!project)
        if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) project = manager->getMergeProject();
    if (project) CurrentProject::setProject(project);
    QToolBar* fits = info.drawingToolbar == 1 ? m_frame.GetStatechartToolbar()
                     : info.drawingToolbar == 2 ? m_frame.GetActivityToolbar()
                                                : nullptr;
    // A diagram without a drawing toolbar of its own leaves the present one showing. Past this
    // point the old toolbar is hidden before the new one is recorded and shown, so one is visible
    // at a time.
    if (!fits || fits == GetCurrentDrawingToolbar()) return;
    if (QToolBar* current = GetCurrentDrawingToolbar()) current->hide();
    SetCurrentDrawingToolbar(fits);
    fits->show();
}

// --- view library

CView* CZVMainFrameEnv::GetActiveView() const { return m_frame.GetActiveView(); }

void CZVMainFrameEnv::CloseChartViews(CGIChart* chart)
{
    if (!chart) return;
    // Frames are collected before the first is closed, since closing may change the list of views.
    // A frame with several views of the chart is taken once, so no message names a frame that has
    // already been closed.
    std::vector<CFrameWnd*> frames;
    for (CObject* object : GetViewListForKey(chart))
        if (auto* view = dynamic_cast<CView*>(object))
            if (CFrameWnd* frame = view->GetParentFrame(); frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
                frames.push_back(frame);
    bool released = false;
    for (CFrameWnd* frame : frames) {
        // The chart goes with the first message only. With frames A, B and C and B active, A is
        // sent with the chart, B waits for the timer with 0, and C is sent with 0.
        if (frame != m_frame.MDIGetActive()) {
            m_frame.SendMessage(WM_ZV_CLOSE_CHART_VIEWS, reinterpret_cast<uintptr_t>(frame),
                                released ? 0 : reinterpret_cast<intptr_t>(chart));
            released = true;
            continue;
        }
        // The active frame goes once the current handler has returned; a frame gone by then is left.
        // The chart is not handed on: it may be gone by then too.
        QPointer<QWidget> alive(frame->GetWidget());
        // The frame is the timer's context object, so the call is cancelled if the frame is
        // destroyed first.
        QTimer::singleShot(0, &m_frame, [this, alive, frame] {
            if (alive) m_frame.SendMessage(WM_ZV_CLOSE_CHART_VIEWS, reinterpret_cast<uintptr_t>(frame), 0);
        });
    }
    // When no inactive frame carried the chart, it is sent here without a frame, so it is handed
    // on exactly once in each case.
    if (!released) m_frame.SendMessage(WM_ZV_CLOSE_CHART_VIEWS, 0, reinterpret_cast<intptr_t>(chart));
}

QToolBar* CZVMainFrameEnv::GetStatechartToolbar() { return m_frame.GetStatechartToolbar(); }
QToolBar* CZVMainFrameEnv::GetActivityToolbar() { return m_frame.GetActivityToolbar(); }
