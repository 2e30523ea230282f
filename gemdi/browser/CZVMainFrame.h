#pragma once
// The main window: a tabbed area of comparison frames and diagram windows, the menus of the menu
// description, five toolbars, the status bar, the output and compared-units docks, and the frame's
// commands. Its environment object (CZVMainFrameEnv) is how the libraries and the program reach it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/browser/frame/IZVHelpRepeatGuard.h"
#include "gemdi/browser/frame/IZVOutputBar.h"
#include "gemdi/browser/frame/ZVDiagramFrameHooks.h"
#include "platform/fx/CMDIFrameWnd.h"

class CMenu;
class CCmdUI;
class CZVFileNamesBar;
class CZVMainFrameEnv;
class QDockWidget;
class QLabel;
class QStatusBar;
class QToolBar;

// What the commands on a diagram selection work on.
struct SZVDiagramSelection {
    bool isDiagramView = false;
    bool enable = true;                    // the update of Browse from Here and Report Differences
    IZVTreeNode* elementNode = nullptr;    // the selected item's element, else the view's element
    IZVTreeNode* itemNode = nullptr;       // the selected graphic item's own node
    IDObject* element = nullptr;           // the element elementNode was looked up for
};

class CZVMainFrame : public CMDIFrameWnd, public IZVHelpRepeatGuard {
public:
    // What other parts install (unset: the feature stays out).
    struct Hooks {
        ZVOutputBarFactory outputBars;
        ZVDiagramFrameHooks diagrams;
        // Runs the Preferences dialog modally.
        std::function<void(QWidget* parent)> preferencesDialog;
        // Takes the automation application object off the bus.
        std::function<void()> revokeApplicationObject;
        // Shows a help topic of a help context.
        std::function<void(const std::string& context, const std::string& topic)> showHelpTopic;
        // The framework's help commands (57667, 57669, 57670, 57671). May stay empty: the application's
        // own help handlers answer them then.
        std::function<void(unsigned command)> help;
    };
    static Hooks& GetHooks();
    // Makes the output bars of the output-window library the frame's bars.
    static void InstallOutputBars();

    CZVMainFrame();
    ~CZVMainFrame() override;

    // A frame that is never shown (a batch run's) is made without toolbars, status bar and the
    // compared-units bar, and its output windows keep their texts in memory with no dock; set
    // before LoadFrame. The switches of the bars it lacks that it writes on closing are the ones it
    // read.
    void SetWithoutBars(bool without) { m_withoutBars = without; }
    // Takes the frame's menu from the menu description of resourceId, then builds the bars.
    bool LoadFrame(unsigned resourceId, CCreateContext* context = nullptr) override;
    // The command's prompt from the string table.
    std::string GetMessageString(unsigned id) const override;
    int OnCreate(CCreateContext* context) override;
    // The menu model of a menu bar of the description.
    static std::unique_ptr<CMenu> MakeMenu(unsigned resourceId);

    CZVMainFrameEnv& Env() { return *m_env; }
    QToolBar* GetMainToolbar() const { return m_mainToolbar; }
    QToolBar* GetZoomToolbar() const { return m_zoomToolbar; }
    QToolBar* GetUndoToolbar() const { return m_undoToolbar; }
    QToolBar* GetStatechartToolbar() const { return m_statechartToolbar; }
    QToolBar* GetActivityToolbar() const { return m_activityToolbar; }
    QStatusBar* GetStatusBarWidget() const { return m_statusBar; }
    // Pane 0 is the message pane, 1-3 the indicators.
    QLabel* GetStatusPane(int index) const;
    CZVFileNamesBar* GetComparedUnitsBar() const { return m_unitsBar; }
    IZVOutputBar* GetOutputBar() const { return m_outputBar.get(); }
    const std::vector<std::unique_ptr<IZVOutputBar>>& GetExtraOutputBars() const { return m_extraBars; }
    // A floating output bar going away; null or unknown bars are ignored.
    void RemoveExtraOutputBar(IZVOutputBar* bar);
    const std::vector<std::string>& GetComparedUnitsFileNames() const;

    // The help-repeat guard of the application's help (timer 1).
    bool GetHelpRepeat() const override { return m_helpRepeat; }
    void StartHelpRepeatTimer() override;

    void OnTimer(unsigned id) override;
    // Writes the bar switches, then closes when every document agrees; only then is the
    // application object revoked and the text converter cleared.
    void OnClose() override;
    void SaveBarSettings();

    // Bar toggles.
    void OnViewOutputWindow();
    void OnViewComparedUnits();
    void OnViewToolbar();
    void OnViewStatusBar();
    // A floating output bar of the kind (wParam of WM_ZV_NEW_OUTPUT_BAR): 0 done or nothing, -1 failed.
    int OnNewOutputBar(int kind);
    void OnPrintActive();
    void OnUpdatePrintActive(CCmdUI* ui);
    void MergeSelectedGraphically(int side);

private:
    void MapFrameCommands();
    bool CreateToolbars();
    bool CreateStatusBar();
    void CreateDocks();
    // The docks' widths (a share of the frame's) and heights, for the bars shown and docked.
    void ApplyDockSizes();
    void ApplyBarSettings();
    void ShowBar(QWidget* bar, bool show);
    // Shows a hidden bar, hides a shown one, and writes its switch ("TRUE"/"FALSE").
    void ToggleBar(QWidget* bar, const char* key);
    void WriteBarSwitch(QWidget* bar, const char* key);
    // The bar's switch, or without the bar the one read for it.
    void WriteBarSwitch(QWidget* bar, const char* key, bool withoutBar);
    // The output window with the focus in a tab of a docked output bar, with its bar; null when none.
    IZVDockOutputWindow* FocusedDockedOutputWindow(IZVOutputBar** bar);
    // What the diagram hooks say of the active view.
    SZVDiagramViewInfo ActiveViewInfo();
    std::unique_ptr<IZVGraphicalMergeHelper> ActiveMergeHelper();
    SZVDiagramSelection DiagramSelection();
    // The node of the sub-statechart of the selection's element when that is a state; else null.
    static IZVTreeNode* SubStatechartNode(const SZVDiagramSelection& selection);
    void OnUpdateDiagramSelectionCommand(CCmdUI* ui);
    void OnBrowseFromHere();
    void OnReportDifferencesSelected();
    void OnViewAllSubDiagrams();
    void OnUpdateViewAllSubDiagrams(CCmdUI* ui);
    intptr_t OnCloseChartViews(uintptr_t frame, intptr_t chart);
    intptr_t OnHideFeaturesView();

    std::unique_ptr<CZVMainFrameEnv> m_env;
    QToolBar* m_mainToolbar = nullptr;
    QToolBar* m_zoomToolbar = nullptr;
    QToolBar* m_undoToolbar = nullptr;
    QToolBar* m_statechartToolbar = nullptr;
    QToolBar* m_activityToolbar = nullptr;
    QStatusBar* m_statusBar = nullptr;
    std::vector<QLabel*> m_panes;
    CZVFileNamesBar* m_unitsBar = nullptr;
    std::unique_ptr<IZVOutputBar> m_outputBar;
    std::vector<std::unique_ptr<IZVOutputBar>> m_extraBars;
    bool m_helpRepeat = true;
    bool m_withoutBars = false;
    bool m_toolbarSwitch = true;   // the main toolbar shown, when there is none
    bool m_unitsBarSwitch = false;   // the compared-units bar shown, when there is none
    bool m_outputBarSwitch = false;   // the output bar shown, when it has no dock
    std::vector<const QDockWidget*> m_sizedDocks;   // shown once, and sized then

    friend class CZVMainFrameEnv;
};
