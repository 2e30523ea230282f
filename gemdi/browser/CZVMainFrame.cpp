/*
 * Builds the main MDI window of the comparison browser and routes its menu, toolbar and message
 * commands. The constructor maps the commands, LoadFrame sets title, menu and size, and OnCreate
 * makes the bars and then applies the stored switches to them. Parts supplied from outside (output
 * bars, diagram views, help, preferences) are reached through one shared set of hooks, and an
 * empty hook turns its feature off. The diagram commands read the active view through
 * ActiveViewInfo, map its selection to tree nodes in DiagramSelection and hand these to the main
 * browser view. A frame flagged to run without bars leaves the bar pointers null, so the handlers
 * test them.
 */
#include "gemdi/browser/CZVMainFrame.h"

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/browser/CDBrowserView.h"
#include "gemdi/browser/frame/CZVFileNamesBar.h"
#include "gemdi/browser/frame/CZVMainFrameEnv.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/browser/frame/ZVFrameStandIns.h"
#include "platform/gui/CMainDialogView.h"
#include "gemdi/browser/frame/ZVToolbarPictures.h"
#include "gemdi/browser/outputwnd/ZVMemoryOutputBar.h"
#include "gemdi/browser/outputwnd/ZVOutputControlBar.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVMenus.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CCmdUI.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CWinApp.h"
#include "platform/graphics/CGIObject.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/Undoer.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlStrings.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace {

constexpr unsigned kAppName = 57344;
constexpr unsigned kMainCaption = 47544;
constexpr unsigned kZoomCaption = 47545;
constexpr unsigned kUndoCaption = 47546;
constexpr unsigned kStatechartCaption = 64032;
constexpr unsigned kActivityCaption = 64031;
constexpr unsigned kOutputBarTitle = 49784;
constexpr int kOutputBarHeight = 150;
constexpr int kUnitsBarHeight = 110;
// The docks' share of the frame's width; ApplyDockSizes never goes below 200 pixels.
constexpr double kDockWidthShare = 0.3;
constexpr double kScreenShare = 0.8;

// Keys of the general settings. The four view keys are read in ApplyBarSettings and written under
// the same names by the toggles and SaveBarSettings, so a key renamed in one place loses the
// stored choice.
constexpr const char* kIgnoreBrowserViewSettings = "IgnoreBrowserViewSettings";
constexpr const char* kMenuViewOutputWindow = "MenuViewOutputWindow";
constexpr const char* kMenuViewComparedUnits = "MenuViewComparedUnits";
constexpr const char* kMenuViewStatusBar = "MenuViewStatusBar";
constexpr const char* kMenuViewToolbar = "MenuViewToolbar";
// The diagnostic switch that keeps the CLI options help in the Help menu.
constexpr const char* kMenuCliOptionsHelp = "MenuShowCliOptionsHelp";
constexpr const char* kCliHelpContext = "Concurrent";
constexpr const char* kCliHelpTopic = "104491";

// 0 stands for a separator.
constexpr unsigned kMainButtons[] = {ID_ZV_START_MERGE, 0, ID_ZV_TAKE_FROM_LEFT, ID_ZV_TAKE_FROM_RIGHT, 0,
                                     ID_ZV_SYNCHRONIZED_SCROLLING, ID_ZV_HIGHLIGHT_DIFFERENCES, 0, ID_ZV_FIRST_DIFF,
                                     ID_ZV_NEXT_DIFF, ID_ZV_PREV_DIFF, ID_ZV_LAST_DIFF, 0, ID_ZV_NEXT_CONFLICT,
                                     ID_ZV_PREV_CONFLICT, 0, ID_FILE_PRINT_PREVIEW, ID_ZV_PRINT_ACTIVE};
constexpr unsigned kZoomButtons[] = {ID_ZV_ZOOM_IN, ID_ZV_ZOOM_OUT, ID_ZV_ZOOM_TO_SELECTION, ID_ZV_PAN,
                                     ID_ZV_ZOOM_TO_FIT, ID_ZV_UNDO_ZOOM, 0, ID_ZV_ZOOM_LAST};
constexpr unsigned kUndoButtons[] = {ID_ZV_UNDO, ID_ZV_REDO};

// The length is passed along because a string_view need not end in a null character.
QString text(unsigned id)
{
    const std::string_view t = ZVStringTable::get(id);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

// Asks for the widget's own hidden flag instead of isVisible(), which is also false for a bar that
// is switched on while its frame is not shown yet. The settings written from here would otherwise
// record FALSE for such a bar.
bool visible(const QWidget* w) { return w && !w->isHidden(); }

const char* trueFalse(bool on) { return on ? "TRUE" : "FALSE"; }

} // namespace

// A function-local static is built on the first call, so hooks can be installed before any frame
// exists. All frames share the one set.
CZVMainFrame::Hooks& CZVMainFrame::GetHooks()
{
    static Hooks hooks;
    return hooks;
}

void CZVMainFrame::InstallOutputBars()
{
    // A factory that is already installed stays, so a second call changes nothing and a caller can
    // put its own factory in first.
    if (GetHooks().outputBars) return;
    // A negative kind asks for the frame's main bar, as CreateDocks does with -1; zero and above
    // name one output window, for which OnNewOutputBar wants a bar of its own.
    GetHooks().outputBars = [](CZVMainFrame& frame, int kind) -> std::unique_ptr<IZVOutputBar> {
        // A frame never shown keeps its windows' texts in memory: building the text controls and
        // their tabs was a twentieth of a single-unit batch merge.
        if (kind < 0 && frame.m_withoutBars) return std::make_unique<ZVMemoryOutputBar>();
        // The callback hands the bar back to the frame, which owns the extra bars and destroys the
        // one given. The main bar is not in that list, so for it the callback finds nothing to
        // remove.
        return ZVOutputControlBar::MakeForFrame(frame, kind, [&frame](ZVOutputControlBar* bar) {
            frame.RemoveExtraOutputBar(bar);
        });
    };
}

// The commands are mapped before any bar exists; the handlers look the bars up when they run, not
// here.
CZVMainFrame::CZVMainFrame() : m_env(std::make_unique<CZVMainFrameEnv>(*this))
{
    setObjectName("CZVMainFrame");
    MapFrameCommands();
}

CZVMainFrame::~CZVMainFrame()
{
    // Needs the env, so it comes before the resets. The bars are released by hand while the
    // frame's members still exist, because the extra bars' callback holds a reference to the
    // frame; the env goes last.
    m_env->RemoveAllDiagramMarkers();
    m_extraBars.clear();
    m_outputBar.reset();
    m_env.reset();
}

// Copies the resource's menu tables into a new menu that the caller owns. A command of 0 in the
// tables stands for a separator.
std::unique_ptr<CMenu> CZVMainFrame::MakeMenu(unsigned resourceId)
{
    auto bar = std::make_unique<CMenu>();
    for (const ZVMenu& menu : ZVMenus::menuBar(resourceId)) {
        CMenu& popup = bar->AppendPopup(std::string(menu.text));
        for (const ZVMenuItem& item : menu.items) {
            if (item.command == 0)
                popup.AppendSeparator();
            else
                popup.AppendItem(item.command, std::string(item.text));
        }
    }
    return bar;
}

// An empty result means that the id has no prompt; CreateToolbars then takes the button's text
// from the menu item. The range test covers every id from ReportHtml to ReportRtf, so a command
// numbered between them would lose its prompt too.
std::string CZVMainFrame::GetMessageString(unsigned id) const
{
    // The report generator's ids carry report texts, not prompts.
    if (id >= ZVCmd::ReportHtml && id <= ZVCmd::ReportRtf) return {};
    return std::string(ZVStringTable::get(id));
}

bool CZVMainFrame::LoadFrame(unsigned resourceId, CCreateContext* context)
{
    if (!CMDIFrameWnd::LoadFrame(resourceId, context)) return false;
    SetWindowText(std::string(ZVStringTable::get(kAppName)));
    SetMenu(MakeMenu(resourceId));
    // No placement is kept: the first window takes a share of the screen, centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out task bars and docks of the desktop. With 1920 x 1040 at
        // the origin the window gets 1536 x 832; the centre (959, 519) less half the size (768,
        // 416) puts its corner at (191, 103).
        const QRect area = screen->availableGeometry();
        const QSize size(int(area.width() * kScreenShare), int(area.height() * kScreenShare));
        setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
    return true;
}

// Returns -1 when the window is not to be created, 0 otherwise.
int CZVMainFrame::OnCreate(CCreateContext* context)
{
    if (CMDIFrameWnd::OnCreate(context) == -1) return -1;
    // Without bars the toolbars and the status bar are skipped, but CreateDocks still runs, since
    // it also makes the output bar that collects the texts.
    if (!m_withoutBars && (!CreateToolbars() || !CreateStatusBar())) return -1;
    CreateDocks();
    // A process-wide pointer, set by each frame created and taken back in OnClose.
    CAbsTextConvertor::theConvertor = &CRichTextConvertor::instance();
    // Comes after all bars are made: it shows or hides existing widgets and skips null ones, so a
    // bar made later would miss its stored switch.
    ApplyBarSettings();
    return 0;
}

// --- bars

bool CZVMainFrame::CreateToolbars()
{
    // Makes one toolbar from a list of command ids and docks it in the given area. The frame is
    // the Qt parent and deletes it, so the members hold plain pointers. The order of the calls
    // below is the order of the bars in the area.
    auto make = [this](const char* name, unsigned caption, std::span<const unsigned> buttons, Qt::ToolBarArea area) {
        auto* toolbar = new QToolBar(text(caption), this);
        toolbar->setObjectName(name);
        toolbar->setIconSize(QSize(16, 16));
        toolbar->setAllowedAreas(Qt::AllToolBarAreas);
        for (unsigned id : buttons) {
            if (id == 0) {
                toolbar->addSeparator();
                continue;
            }
            // A prompt is "status text\ntooltip"; the button's text is its tooltip, else its menu item's.
            const QString prompt = QString::fromStdString(GetMessageString(id));
            // Everything after the first line break is the tooltip. "Undo the last change\nUndo"
            // gives the tip "Undo" and the status text "Undo the last change"; a prompt without a
            // break serves as both.
            const QString tip = prompt.contains('\n') ? prompt.section('\n', 1) : prompt;
            QAction* action = toolbar->addAction(ZVToolbarPictures::icon(id), tip);
            // The id stays with the action so that it can be found again, as the loop over the
            // main toolbar does below.
            action->setData(id);
            // Only for an empty tip. The ampersand marks the access key in a menu and would be
            // stray text on a button, so it is removed.
            if (const ZVMenuItem* item = ZVMenus::findItem(ZVMenus::ComparisonDocument, id); item && tip.isEmpty())
                action->setText(QString::fromUtf8(item->text.data(), qsizetype(item->text.size())).remove('&'));
            if (!prompt.isEmpty()) {
                action->setStatusTip(prompt.section('\n', 0, 0));
                action->setToolTip(tip);
            }
            BindCommand(action, id);
        }
        addToolBar(area, toolbar);
        return toolbar;
    };
    // Undo first, then zoom and main after it.
    m_undoToolbar = make("UndoToolbar", kUndoCaption, kUndoButtons, Qt::TopToolBarArea);
    m_zoomToolbar = make("ZoomToolbar", kZoomCaption, kZoomButtons, Qt::TopToolBarArea);
    m_mainToolbar = make("MainToolbar", kMainCaption, kMainButtons, Qt::TopToolBarArea);
    // A QAction ignores a checked state until it is made checkable, so this button could not show
    // that highlighting is on.
    for (QAction* a : m_mainToolbar->actions())
        if (a->data().toUInt() == ID_ZV_HIGHLIGHT_DIFFERENCES) a->setCheckable(true);
    // The two drawing toolbars start without buttons and hidden; the env is told that the
    // statechart one is current.
    m_statechartToolbar = make("StatechartToolbar", kStatechartCaption, {}, Qt::LeftToolBarArea);
    m_activityToolbar = make("ActivityToolbar", kActivityCaption, {}, Qt::LeftToolBarArea);
    m_statechartToolbar->hide();
    m_activityToolbar->hide();
    m_env->SetCurrentDrawingToolbar(m_statechartToolbar);
    return m_undoToolbar && m_zoomToolbar && m_mainToolbar;
}

bool CZVMainFrame::CreateStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName("StatusBar");
    setStatusBar(m_statusBar);
    // Pane 0 takes the messages and, with stretch 1, the free width. The indicator panes are
    // permanent widgets, which Qt keeps at the right and does not cover with temporary messages.
    auto* message = new QLabel(m_statusBar);
    message->setObjectName("StatusPane0");
    m_statusBar->addWidget(message, 1);
    m_panes.push_back(message);
    for (unsigned id : kStatusPanes) {
        // An indicator without a text makes the whole creation fail: OnCreate then returns -1.
        if (text(id).isEmpty()) return false;
        auto* pane = new QLabel(text(id), m_statusBar);
        // The count is taken before the pane is added, so the first indicator is StatusPane1 and
        // the number in the name equals the index for GetStatusPane.
        pane->setObjectName(QString("StatusPane%1").arg(m_panes.size()));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        m_statusBar->addPermanentWidget(pane);
        m_panes.push_back(pane);
    }
    return true;
}

QLabel* CZVMainFrame::GetStatusPane(int index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index. A frame without a
    // status bar has no panes and gives null for every index.
    return index >= 0 && std::size_t(index) < m_panes.size() ? m_panes[std::size_t(index)] : nullptr;
}

void CZVMainFrame::CreateDocks()
{
    setDockNestingEnabled(true);
    // The factory must be installed before the frame is created; without one there is no output
    // bar for the life of the frame.
    if (const ZVOutputBarFactory& factory = GetHooks().outputBars) m_outputBar = factory(*this, -1);
    QDockWidget* output = m_outputBar ? m_outputBar->GetDock() : nullptr;
    if (output) {
        output->setObjectName("OutputBar");
        output->setWindowTitle(text(kOutputBarTitle));
        addDockWidget(Qt::BottomDockWidgetArea, output);
        output->hide();
    }
    if (!m_withoutBars) {
        m_unitsBar = new CZVFileNamesBar(this);
        addDockWidget(Qt::BottomDockWidgetArea, m_unitsBar);
        // The output bar must already have its place in the layout, because the split puts the
        // units bar to the right of it.
        if (output) splitDockWidget(output, m_unitsBar, Qt::Horizontal);
        m_unitsBar->hide();
    }
    // Sizes given to a hidden dock, or before the window is shown, are lost in the layout: each bar
    // gets its size when it is shown for the first time, once the layout holds it.
    for (QDockWidget* dock : {output, static_cast<QDockWidget*>(m_unitsBar)}) {
        if (!dock) continue;
        // The signal also comes on later shows and on hiding. The list of sized docks lets only
        // the first show of each through, so hiding and showing a bar again does not undo the
        // user's own size.
        connect(dock, &QDockWidget::visibilityChanged, this, [this, dock](bool shown) {
            if (!shown || std::ranges::find(m_sizedDocks, dock) != m_sizedDocks.end()) return;
            m_sizedDocks.push_back(dock);
            ApplyDockSizes();
        });
    }
}

// Sizes every docked bar that is visible now, not just the one that was shown. When the second bar
// appears for the first time, the first is therefore sized again along with it.
void CZVMainFrame::ApplyDockSizes()
{
    QDockWidget* output = m_outputBar ? m_outputBar->GetDock() : nullptr;
    QList<QDockWidget*> docks;
    QList<int> widths;
    // A frame 1200 wide gives 360 for each bar; one 600 wide would give 180 and gets 200.
    const int width = std::max(int(this->width() * kDockWidthShare), 200);
    for (QDockWidget* dock : {output, static_cast<QDockWidget*>(m_unitsBar)})
        if (dock && dock->isVisible() && !dock->isFloating()) {
            docks << dock;
            widths << width;
        }
    if (docks.isEmpty()) return;
    resizeDocks(docks, widths, Qt::Horizontal);
    // Side by side the bars share one height: the output bar's, when it is shown.
    if (visible(m_unitsBar) && !m_unitsBar->isFloating()) resizeDocks({m_unitsBar}, {kUnitsBarHeight}, Qt::Vertical);
    // Comes last so that its height prevails. With both bars in one row the units bar asks for 110
    // and this call then asks for 150; the units bar alone keeps 110.
    if (output && visible(output) && !output->isFloating()) resizeDocks({output}, {kOutputBarHeight}, Qt::Vertical);
}

void CZVMainFrame::ApplyBarSettings()
{
    std::string ignore;
    qlGetEnvVar(IPN::General, kIgnoreBrowserViewSettings, ignore);
    // "true" in any case, with or without blanks around it, leaves the bars as they were created:
    // both docks hidden. The switch members then keep their initial values.
    if (qlEqualsNoCase(qlTrim(ignore), "TRUE")) return;
    QDockWidget* output = m_outputBar ? m_outputBar->GetDock() : nullptr;
    // The value is kept in a member as well, because a frame without the bar has no widget to read
    // it from when SaveBarSettings runs. Without a stored setting the output and units bars are
    // off, the status bar and main toolbar on.
    m_outputBarSwitch = ZVSettingsAccess::isGeneralSettingOn(kMenuViewOutputWindow, false);
    ShowBar(output, m_outputBarSwitch);
    m_unitsBarSwitch = ZVSettingsAccess::isGeneralSettingOn(kMenuViewComparedUnits, false);
    ShowBar(m_unitsBar, m_unitsBarSwitch);
    ShowBar(m_statusBar, ZVSettingsAccess::isGeneralSettingOn(kMenuViewStatusBar, true));
    m_toolbarSwitch = ZVSettingsAccess::isGeneralSettingOn(kMenuViewToolbar, true);
    ShowBar(m_mainToolbar, m_toolbarSwitch);
}

void CZVMainFrame::ShowBar(QWidget* bar, bool show)
{
    if (bar) bar->setVisible(show);
}

// Flips the bar and stores the new state at once. Without a bar neither happens, so the stored
// setting stays.
void CZVMainFrame::ToggleBar(QWidget* bar, const char* key)
{
    if (!bar) return;
    ShowBar(bar, !visible(bar));
    WriteBarSwitch(bar, key);
}

void CZVMainFrame::WriteBarSwitch(QWidget* bar, const char* key)
{
    // Stores what the widget shows at this moment, so the bar must be switched before the call.
    if (bar) ZVSettingsAccess::writeGeneralProfileString(key, trueFalse(visible(bar)));
}

// For a bar that may not exist: without it the value read at creation is written back. A frame
// without bars that read TRUE for the toolbar writes TRUE again, where testing the null pointer
// would have stored FALSE.
void CZVMainFrame::WriteBarSwitch(QWidget* bar, const char* key, bool withoutBar)
{
    if (bar)
        WriteBarSwitch(bar, key);
    else
        ZVSettingsAccess::writeGeneralProfileString(key, trueFalse(withoutBar));
}

void CZVMainFrame::OnViewOutputWindow()
{
    ToggleBar(m_outputBar ? m_outputBar->GetDock() : nullptr, kMenuViewOutputWindow);
}

void CZVMainFrame::OnViewComparedUnits() { ToggleBar(m_unitsBar, kMenuViewComparedUnits); }
void CZVMainFrame::OnViewToolbar() { ToggleBar(m_mainToolbar, kMenuViewToolbar); }
void CZVMainFrame::OnViewStatusBar() { ToggleBar(m_statusBar, kMenuViewStatusBar); }

// The status bar is not written here; its switch is stored only when the user toggles it.
void CZVMainFrame::SaveBarSettings()
{
    WriteBarSwitch(m_unitsBar, kMenuViewComparedUnits, m_unitsBarSwitch);
    WriteBarSwitch(m_mainToolbar, kMenuViewToolbar, m_toolbarSwitch);
    if (m_outputBar) WriteBarSwitch(m_outputBar->GetDock(), kMenuViewOutputWindow, m_outputBarSwitch);
}

const std::vector<std::string>& CZVMainFrame::GetComparedUnitsFileNames() const
{
    // Gives a frame without the units bar an empty list to refer to, since the result is a
    // reference and must outlive the call.
    static const std::vector<std::string> none;
    return m_unitsBar ? m_unitsBar->GetFileNames() : none;
}

// --- output bars

int CZVMainFrame::OnNewOutputBar(int kind)
{
    // An unknown window kind or a missing main bar counts as nothing to do and gives 0; -1 is kept
    // for a bar that could not be made.
    if (!m_outputBar || !m_outputBar->GetOutputWindow(enumZVOutpuWindow(kind))) return 0;
    const ZVOutputBarFactory& factory = GetHooks().outputBars;
    std::unique_ptr<IZVOutputBar> bar = factory ? factory(*this, kind) : nullptr;
    QDockWidget* dock = bar ? bar->GetDock() : nullptr;
    if (!dock) return -1;
    dock->setWindowTitle(QString::fromStdString(m_outputBar->GetTitle(enumZVOutpuWindow(kind))));
    addDockWidget(Qt::TopDockWidgetArea, dock);
    // The dock is first added to the frame and then floated, so it belongs to the layout and can
    // be docked by the user. It opens at the mouse pointer.
    dock->setFloating(true);
    dock->move(QCursor::pos());
    dock->show();
    // The frame takes ownership here. Without this the local pointer would destroy the new bar on
    // return.
    m_extraBars.push_back(std::move(bar));
    return 0;
}

// Destroys the bar, so the caller must not use it after this call. Null or a bar that is not in
// the list removes nothing.
void CZVMainFrame::RemoveExtraOutputBar(IZVOutputBar* bar)
{
    std::erase_if(m_extraBars, [bar](const auto& b) { return bar && b.get() == bar; });
}

// Asks the main bar first, then the extra ones in the order of their creation. The first bar with
// a focused window decides: if its dock floats the result is null, and the others are not asked.
// The out parameter is set only together with a window, so it needs an initial value.
IZVDockOutputWindow* CZVMainFrame::FocusedDockedOutputWindow(IZVOutputBar** found)
{
    std::vector<IZVOutputBar*> bars;
    if (m_outputBar) bars.push_back(m_outputBar.get());
    for (const auto& extra : m_extraBars) bars.push_back(extra.get());
    for (IZVOutputBar* bar : bars) {
        IZVDockOutputWindow* window = bar->GetFocusedWindow();
        if (!window) continue;
        QDockWidget* dock = bar->GetDock();
        if (dock && dock->isFloating()) return nullptr;
        if (found) *found = bar;
        return window;
    }
    return nullptr;
}

void CZVMainFrame::OnPrintActive()
{
    IZVOutputBar* bar = nullptr;
    if (IZVDockOutputWindow* window = FocusedDockedOutputWindow(&bar)) bar->PrintWindow(window);
}

void CZVMainFrame::OnUpdatePrintActive(CCmdUI* ui) { ui->Enable(FocusedDockedOutputWindow(nullptr) != nullptr); }

// --- timers and closing

void CZVMainFrame::StartHelpRepeatTimer()
{
    m_helpRepeat = false;
    SetTimer(IDT_ZV_HELP_REPEAT, kHelpRepeatMs);
}

void CZVMainFrame::OnTimer(unsigned id)
{
    if (id == IDT_ZV_MARKER_BLINK) m_env->OnBlinkTimer();
    if (id == IDT_ZV_HELP_REPEAT) {
        m_helpRepeat = true;
        // Makes the timer fire once: the flag stays true until StartHelpRepeatTimer clears it and
        // starts the wait anew.
        KillTimer(IDT_ZV_HELP_REPEAT);
    }
    CMDIFrameWnd::OnTimer(id);
}

void CZVMainFrame::OnClose()
{
    // Runs before the user can refuse the close, so the bar switches are stored in either case.
    SaveBarSettings();
    CWinApp* app = AfxGetApp();
    const bool mainWindow = app && app->m_pMainWnd == this;
    // A refused close keeps the application reachable and the descriptions converted.
    if (mainWindow && !app->SaveAllModified()) return;
    // Follows the save prompt, since a refused close must leave everything in place. The documents
    // are closed after that, and the window goes last.
    if (mainWindow && GetHooks().revokeApplicationObject) GetHooks().revokeApplicationObject();
    if (mainWindow) app->CloseAllDocuments(false);
    DestroyWindow();
    // Uses no member, as it runs after DestroyWindow. A convertor that someone else has installed
    // meanwhile is left alone.
    if (CAbsTextConvertor::theConvertor == &CRichTextConvertor::instance()) CAbsTextConvertor::theConvertor = nullptr;
}

// --- diagram views

SZVDiagramViewInfo CZVMainFrame::ActiveViewInfo()
{
    const ZVDiagramFrameHooks& hooks = GetHooks().diagrams;
    CView* view = GetActiveView();
    // Without an active view or the hook the result is a default one, and the callers test its
    // isDiagramView flag.
    return view && hooks.viewInfo ? hooks.viewInfo(view) : SZVDiagramViewInfo{};
}

// Makes a new helper for each call, owned by the caller; null when the hook is empty or the active
// view shows no diagram.
std::unique_ptr<IZVGraphicalMergeHelper> CZVMainFrame::ActiveMergeHelper()
{
    const ZVDiagramFrameHooks& hooks = GetHooks().diagrams;
    if (!hooks.makeMergeHelper || !ActiveViewInfo().isDiagramView) return nullptr;
    return hooks.makeMergeHelper(GetActiveView());
}

// The side is 1 for left, 2 for right and 0 to exclude the selection from the merge, as
// MapFrameCommands passes it. The views are updated only after a merge has run.
void CZVMainFrame::MergeSelectedGraphically(int side)
{
    std::unique_ptr<IZVGraphicalMergeHelper> helper = ActiveMergeHelper();
    if (!helper || !helper->canMerge()) return;
    helper->merge(side);
    if (CBrowserDoc* doc = GetCurrentBrowserDoc()) doc->UpdateAllViews(nullptr, 1);
}

namespace {
IZVTreeNode* nodeOfElement(CZeltaVineManager* manager, IDObject* element)
{
    return manager && element ? manager->findNode(element) : nullptr;
}
} // namespace

// One selected item gives its model element's node and, while graphical differences count, its
// own node; no item, or an item that shows no element, gives the view's element's node.
SZVDiagramSelection CZVMainFrame::DiagramSelection()
{
    SZVDiagramSelection selection;
    const SZVDiagramViewInfo info = ActiveViewInfo();
    if (!info.isDiagramView) return selection;
    selection.isDiagramView = true;
    // Several selected items have no single node to act on, so the commands are disabled and both
    // nodes stay null.
    if (info.selectedItems.size() > 1) {
        selection.enable = false;
        return selection;
    }
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!info.selectedItems.empty()) {
        IDObject* item = info.selectedItems.front();
        auto* graphic = dynamic_cast<CGIObject*>(item);
        IDObject* element = graphic ? graphic->GetModelObject() : nullptr;
        CBrowserDoc* doc = GetCurrentBrowserDoc();
        const bool graphicsCount = doc && !doc->GetIgnoreGraphDiffs();
        selection.element = element;
        selection.elementNode = nodeOfElement(manager, element);
        // Looked up only while graphical differences count; without a document they do not count.
        if (graphicsCount) selection.itemNode = nodeOfElement(manager, item);
        selection.enable = selection.elementNode || selection.itemNode;
        // An item that shows an element ends here even when no node was found for it; the command
        // is then disabled and does not fall back to the diagram's element.
        if (element) return selection;
    }
    // No item, or an item that shows no element: the view's own element.
    selection.element = m_env->ElementOfView(GetActiveView());
    selection.elementNode = nodeOfElement(manager, selection.element);
    return selection;
}

void CZVMainFrame::OnUpdateDiagramSelectionCommand(CCmdUI* ui) { ui->Enable(DiagramSelection().enable); }

void CZVMainFrame::OnBrowseFromHere()
{
    IZVTreeNode* node = DiagramSelection().elementNode;
    CDBrowserView* browser = CBrowserDoc::GetMainBrowserView(false);
    // SetRootNode gives false when the node yields no visible root row, and then nothing is
    // posted. The posted command runs later from the message queue, when the view is already
    // rooted at the node.
    if (node && browser && browser->SetRootNode(node)) browser->PostMessage(WM_COMMAND, ID_ZV_BROWSE_FROM_HERE);
}

void CZVMainFrame::OnReportDifferencesSelected()
{
    const SZVDiagramSelection selection = DiagramSelection();
    CBrowserDoc* doc = GetCurrentBrowserDoc();
    const bool ignore = doc && doc->GetIgnoreGraphDiffs();
    CDBrowserView* browser = CBrowserDoc::GetMainBrowserView(false);
    if (!browser) return;
    // Up to two reports, the element's first and the item's second, each made from the browser's
    // new root row. The browser stays rooted at the last node that was accepted.
    for (IZVTreeNode* node : {selection.elementNode, selection.itemNode})
        if (node && browser->SetRootNode(node))
            if (IBrNode* row = browser->Model().GetRootRow()) CZVReportWriter::Instance()->WriteDifferenceReport(row, ignore);
}

IZVTreeNode* CZVMainFrame::SubStatechartNode(const SZVDiagramSelection& selection)
{
    // The cast of a null element gives null, so an empty selection, or an element that is no
    // state, passes through to a null result.
    auto* state = dynamic_cast<IState*>(selection.element);
    IStateChart* nested = state ? state->getNestedStateChart() : nullptr;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return nested && manager ? manager->findNode(nested) : nullptr;
}

void CZVMainFrame::OnViewAllSubDiagrams()
{
    IZVTreeNode* node = SubStatechartNode(DiagramSelection());
    CDBrowserView* browser = CBrowserDoc::GetMainBrowserView(false);
    if (node && browser && browser->SetRootNode(node)) {
        // The row is selected before the command is posted, so the selection is in place when the
        // command runs.
        browser->SelectNode(node);
        browser->PostMessage(WM_COMMAND, ID_ZV_VIEW_ALL_DIAGRAMS);
    }
}

void CZVMainFrame::OnUpdateViewAllSubDiagrams(CCmdUI* ui)
{
    const SZVDiagramSelection selection = DiagramSelection();
    IZVTreeNode* node = selection.isDiagramView ? SubStatechartNode(selection) : nullptr;
    ui->Enable(node && node->isPairNode());
}

intptr_t CZVMainFrame::OnCloseChartViews(uintptr_t frame, intptr_t chart)
{
    // Both message parameters carry pointers as integers, and either may be 0. The frame is
    // destroyed first, so that its views are gone before the chart is released.
    if (auto* child = reinterpret_cast<CFrameWnd*>(frame)) child->DestroyWindow();
    if (chart && GetHooks().diagrams.releaseChart) GetHooks().diagrams.releaseChart(reinterpret_cast<CGIChart*>(chart));
    return 1;
}

intptr_t CZVMainFrame::OnHideFeaturesView()
{
    // Cleared before the test, and so also when there is nothing to hide.
    m_env->ClearHideFeaturesPosted();
    if (CMainDialogView::IsHotFeaturesVisible()) CMainDialogView::ShowHotFeatures(0);
    return 1;
}

// --- the message map

void CZVMainFrame::MapFrameCommands()
{
    MapCommand(ID_ZV_UNDO, [] { Undoer::instance()->undo(); });
    MapCommand(ID_ZV_REDO, [] { Undoer::instance()->redo(); });
    // The undo stack is shared, so a step to undo is not enough: the active view must also be a
    // diagram that allows undoing.
    MapUpdate(ID_ZV_UNDO, [this](CCmdUI* ui) {
        const SZVDiagramViewInfo info = ActiveViewInfo();
        ui->Enable(info.isDiagramView && info.undoable && Undoer::instance()->canUndo());
    });
    MapUpdate(ID_ZV_REDO, [this](CCmdUI* ui) {
        const SZVDiagramViewInfo info = ActiveViewInfo();
        ui->Enable(info.isDiagramView && info.undoable && Undoer::instance()->canRedo());
    });
    MapCommand(ID_ZV_VIEW_OUTPUT_WINDOW, &CZVMainFrame::OnViewOutputWindow);
    MapUpdate(ID_ZV_VIEW_OUTPUT_WINDOW, [this](CCmdUI* ui) {
        QDockWidget* output = m_outputBar ? m_outputBar->GetDock() : nullptr;
        ui->Enable(output != nullptr);
        ui->SetCheck(visible(output));
    });
    MapCommand(ID_ZV_VIEW_COMPARED_UNITS, &CZVMainFrame::OnViewComparedUnits);
    // Enabled even in a frame without the units bar; the command then does nothing and the item
    // stays unchecked.
    MapUpdate(ID_ZV_VIEW_COMPARED_UNITS, [this](CCmdUI* ui) {
        ui->Enable(true);
        ui->SetCheck(visible(m_unitsBar));
    });
    MapCommand(ID_ZV_PRINT_ACTIVE, &CZVMainFrame::OnPrintActive);
    MapUpdate(ID_ZV_PRINT_ACTIVE, &CZVMainFrame::OnUpdatePrintActive);
    MapUpdate(ID_FILE_PRINT_PREVIEW, &CZVMainFrame::OnUpdatePrintActive);
    MapCommand(ID_VIEW_TOOLBAR, &CZVMainFrame::OnViewToolbar);
    MapUpdate(ID_VIEW_TOOLBAR, [this](CCmdUI* ui) { ui->SetCheck(visible(m_mainToolbar)); });
    MapCommand(ID_VIEW_STATUS_BAR, &CZVMainFrame::OnViewStatusBar);
    // The framework's own check of a bar's item.
    MapUpdate(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) { ui->SetCheck(visible(m_statusBar)); });
    // The flag is toggled first, because both the update of the views and the open markers work
    // with its new value.
    MapCommand(ID_ZV_IGNORE_GRAPHICAL_DIFFS, [this] {
        CBrowserDoc* doc = GetCurrentBrowserDoc();
        if (!doc) return;
        doc->ToggleIgnoreGraphDiffs();
        doc->UpdateAllViews(nullptr, 1);
        m_env->SetIgnoreOnOpenMarkers(doc->GetIgnoreGraphDiffs());
    });
    // The document's own manager decides, or the global one when no document is current. Once the
    // merge has started the switch is locked; with no manager at all it stays enabled.
    MapUpdate(ID_ZV_IGNORE_GRAPHICAL_DIFFS, [](CCmdUI* ui) {
        CBrowserDoc* doc = GetCurrentBrowserDoc();
        CZeltaVineManager* manager = doc ? &doc->GetManager() : CZeltaVineManager::getGlobal();
        ui->Enable(!manager || !manager->testStateFlags(ZVManagerFlag::MergeStarted));
        ui->SetCheck(doc && doc->GetIgnoreGraphDiffs());
    });
    MapMessage(WM_ZV_CLOSE_CHART_VIEWS, [this](uintptr_t w, intptr_t l) { return OnCloseChartViews(w, l); });
    MapMessage(WM_ZV_NEW_OUTPUT_BAR, [this](uintptr_t w, intptr_t) { return intptr_t(OnNewOutputBar(int(w))); });
    MapMessage(WM_ZV_BROWSER_SERVER_CALLBACK, [](uintptr_t w, intptr_t l) {
        CRCPBrowserServer::ProcessCallback(w, l);
        return intptr_t(0);
    });
    MapMessage(WM_ZV_HIDE_FEATURES_VIEW, [this](uintptr_t, intptr_t) { return OnHideFeaturesView(); });
    MapCommand(ID_ZV_BROWSE_FROM_HERE, &CZVMainFrame::OnBrowseFromHere);
    MapUpdate(ID_ZV_BROWSE_FROM_HERE, &CZVMainFrame::OnUpdateDiagramSelectionCommand);
    MapCommand(ID_ZV_REPORT_DIFFERENCES_SELECTED, &CZVMainFrame::OnReportDifferencesSelected);
    MapUpdate(ID_ZV_REPORT_DIFFERENCES_SELECTED, &CZVMainFrame::OnUpdateDiagramSelectionCommand);
    MapCommand(ID_ZV_VIEW_ALL_SUB_DIAGRAMS, &CZVMainFrame::OnViewAllSubDiagrams);
    MapUpdate(ID_ZV_VIEW_ALL_SUB_DIAGRAMS, &CZVMainFrame::OnUpdateViewAllSubDiagrams);
    // The display settings are read again after every run of the dialog, however it was closed.
    MapCommand(ID_ZV_PREFERENCES, [this] {
        if (!GetHooks().preferencesDialog) return;
        GetHooks().preferencesDialog(this);
        if (CBrowserDoc* doc = GetCurrentBrowserDoc()) doc->RefreshBrowserDisplaySettings();
    });
    MapUpdate(ID_ZV_PREFERENCES, [](CCmdUI* ui) { ui->Enable(true); });
    MapCommand(ID_ZV_FEATURES, [] { CMainDialogView::ShowHotFeatures(1); });
    MapCommand(ID_ZV_TAKE_FROM_LEFT, [this] { MergeSelectedGraphically(1); });
    MapCommand(ID_ZV_TAKE_FROM_RIGHT, [this] { MergeSelectedGraphically(2); });
    MapCommand(ID_ZV_EXCLUDE_FROM_MERGE, [this] { MergeSelectedGraphically(0); });
    // Mapped to do nothing and disabled below, so the item exists but has no effect in this frame.
    MapCommand(ID_ZV_TAKE_FROM_BASE, [] {});
    // Shared by the left and right commands. It makes the same test that MergeSelectedGraphically
    // repeats before merging.
    auto canMerge = [this](CCmdUI* ui) {
        std::unique_ptr<IZVGraphicalMergeHelper> helper = ActiveMergeHelper();
        ui->Enable(helper && helper->canMerge());
    };
    MapUpdate(ID_ZV_TAKE_FROM_LEFT, canMerge);
    MapUpdate(ID_ZV_TAKE_FROM_RIGHT, canMerge);
    MapUpdate(ID_ZV_TAKE_FROM_BASE, [](CCmdUI* ui) { ui->Enable(false); });
    MapCommand(ID_ZV_NEW_DIFF_BROWSER, [] {
        if (CBrowserDoc* doc = GetCurrentBrowserDoc()) doc->OnNewDiffBrowser();
    });
    MapUpdate(ID_ZV_NEW_DIFF_BROWSER, [](CCmdUI* ui) { ui->Enable(GetCurrentBrowserDoc() != nullptr); });
    // No error-report component here.
    MapCommand(ID_ZV_SUPPORT_REQUEST, [] {});
    MapUpdate(ID_ZV_SUPPORT_REQUEST, [](CCmdUI* ui) { ui->Enable(false); });
    MapCommand(ID_ZV_CLI_OPTIONS_HELP, [] {
        if (GetHooks().showHelpTopic) GetHooks().showHelpTopic(kCliHelpContext, kCliHelpTopic);
    });
    // The menu pointer is tested because an update can also come for something that is not a menu
    // item. Unless the setting is on, the item is removed from its menu, not just disabled.
    MapUpdate(ID_ZV_CLI_OPTIONS_HELP, [](CCmdUI* ui) {
        if (ui->m_pMenu && !ZVSettingsAccess::isGeneralSettingOn(kMenuCliOptionsHelp, false))
            ui->m_pMenu->DeleteItem(ui->m_nIndex);
    });
    // The four help commands share one handler, and the hook gets the id to tell them apart.
    // Returning false without a hook reports the command as not handled.
    for (unsigned id : {ID_HELP_FINDER, ID_HELP, ID_CONTEXT_HELP, ID_DEFAULT_HELP})
        MapCommandEx(id, [](unsigned command) {
            if (!GetHooks().help) return false;
            GetHooks().help(command);
            return true;
        });
}
