#pragma once
// The document of one comparison: opening it checks and loads the compared models, hands them to
// the document's own comparison manager, makes the root of the comparison tree and binds the
// main difference-browser view to it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/IZVGUIManagerHost.h"
#include "platform/fx/CDocument.h"
#include "platform/repository/DBDocumentFacade.h"

class CCmdUI;
class CDBrowserView;
class CMenu;
class CZeltaVineParams;
class CZeltaVineResultSaveRegular;
class IBrNode;
class IDObject;
class IProject;
class IProject_ZVSubstitute;
class IUnit;
class IZVTreeNode;
class IZVDockOutputWindow;
class IZeltaVineEnvInterface;

class CBrowserDoc : public CDocument, public DBDocumentFacade, public IZVGUIManagerHost {
    FX_DECLARE_DYNCREATE(CBrowserDoc)
public:
    CBrowserDoc();
    ~CBrowserDoc() override;
    CBrowserDoc(const CBrowserDoc&) = delete;
    CBrowserDoc& operator=(const CBrowserDoc&) = delete;

    // The framework's open: parameters, models, root, main browser view.
    bool OnOpenDocument(const std::string& path) override;
    // Checks, loads and registers the models with the manager.
    bool OpenComparison(CZeltaVineParams& params);

    // True when the file exists and is not empty; else, when empty files are allowed, sets empty
    // and answers true; else tells the user (42055) and answers false.
    static bool CheckModelFile(const std::string& path, bool emptyAllowed, bool& empty);
    // Directory ("." when none), file and extension (with its "."; from the display name when given).
    static void SplitUnitPath(const std::string& path, const std::string& displayName, std::string& dir,
                              std::string& file, std::string& extension);
    // Languages as the files report them ("*": any).
    static void SetToolLanguage(const std::string& leftLanguage, const std::string& rightLanguage);
    // A new empty container project, with dir as the current directory.
    static std::unique_ptr<IProject_ZVSubstitute> CreateSubstituteProject(const std::string& dir);
    // One unit in a substitute project (an empty side: the project alone); null after telling the
    // user why when it cannot be loaded.
    static std::unique_ptr<IProject> LoadUnitIntoSubstitute(bool empty, const std::string& path,
                                                            const std::string& dir, const std::string& file,
                                                            const std::string& profiles, bool loadFlat,
                                                            bool withDescendants, IUnit*& unit);
    // One project file; null after telling the user why when it cannot be read.
    static std::unique_ptr<IProject> ReadProjectFile(const std::string& path, const std::string& dir,
                                                     bool loadFlat, bool withDescendants);
    // Gives a loaded unit the name (and a project read whole its title too).
    // name: the unit's title; fileName: its file name, the title when empty.
    static void RenameLoadedUnit(IUnit* unit, IDObject* root, const std::string& name, const std::string& fileName = {});

    // The root shows no difference (with the ignore flag); false without a root.
    bool HasNoDifferences();
    bool GetIgnoreGraphDiffs() const { return m_ignoreGraphDiffs; }
    // Flips the flag and writes it to the profile.
    void ToggleIgnoreGraphDiffs();
    // The main browser view, its filter told the ignore flag (graphic items shown when false).
    static CDBrowserView* GetMainBrowserView(bool ignoreGraphDiffs);
    // Re-reads the two browser display settings; other browser views refresh their rows.
    void RefreshBrowserDisplaySettings();
    // Selects the node's row in every browser view of the document.
    void SelectNodeInViews(IZVTreeNode* node);
    bool GetShowMetaInfoInBrowser() const { return m_showMetaInfo != 0; }
    bool GetShowStereotypeInBrowser() const { return m_showStereotypes != 0; }
    bool IsDiagramGraphicalInfoEnabled() const { return m_diagramGraphicalInfo; }
    void SetUsedByAutomation(bool used) { m_usedByAutomation = used; }
    bool IsUsedByAutomation() const { return m_usedByAutomation; }
    // What automation keeps for the document (its hidden view); it goes first when the document goes.
    void SetAutomationState(std::shared_ptr<void> state) { m_automationState = std::move(state); }
    void* GetAutomationState() const { return m_automationState.get(); }
    bool IsWithDescendants() const { return m_withDescendants; }
    const std::string& GetOriginId() const { return m_originId; }

    CZeltaVineGUIManager& GetManager() { return m_manager; }

    // The merge phase.
    // Start merge: decisions initialised (trivial ones taken automatically when asked), the views told.
    void OnStartMerge();
    // 2 Yes, 8 No, 32 Cancel; "Yes" or "No" under General::ResolveAutomaticallyWhenStartingMerge answers unasked.
    unsigned AskAutoMergeTrivial();
    void ShowOneTimeNotice(std::string_view text, std::string_view key);
    // Counts the differing nodes from node down (not inside one-sided nodes and diagrams).
    // The differences of the rows below row, counted as Start merge tells them.
    static void CountDifferences(IBrNode* row, bool ignoreGraphDiffs, int& resolved, int& unresolved);
    // "All differences are resolved", once per document, when the root is resolved.
    void ShowFinishMergeMessage(bool afterGraphicalMerge);
    // The batch compare or merge of a command-line run; answers the exit code.
    int RunBatch(CZeltaVineParams& params);
    bool IsBatchRun() const { return m_batchRun; }
    // A batch run's hidden browser frames show no attributes: they get no attribute pane.
    bool NeedsAttributePane() const { return !m_batchRun; }
    // The merge started with the trivial differences taken automatically.
    bool HasAutomaticDecisions() const { return m_automaticDecisions; }
    bool IsFinishNoticeShown() const { return m_finishNoticeShown; }
    // Closing asks 28084 while the merge is unsaved; a batch run neither asks nor saves.
    bool SaveModified() override;
    // The framework's close (which deletes the document), then the main view is forgotten and the
    // main window cleared: diagram markers, output windows, compared units.
    void OnCloseDocument() override;
    // What the main window's parts clear when a document closes (set by their owners at start-up).
    struct CloseCleanup {
        void (*removeAllDiagramMarkers)(IZeltaVineEnvInterface& env) = nullptr;
        void (*clearOutputWindow)(IZVDockOutputWindow& window) = nullptr;
    };
    static void SetCloseCleanup(const CloseCleanup& cleanup);
    static const CloseCleanup& GetCloseCleanup();
    void OnNewDiffBrowser();
    // Menu updates of the merge commands.
    void OnUpdateStartMerge(CCmdUI* ui);
    void OnUpdateSaveMerge(CCmdUI* ui);
    void OnUpdateSaveMergeAs(CCmdUI* ui);
    void OnUpdateMergeBack(CCmdUI* ui);
    // Deletes every separator that follows a separator.
    static void RemoveDoubleSeparators(CMenu& menu);
    // Forgets the once-per-process setting reads (tests).
    static void resetProcessCaches();
    // A browser view goes: it is no longer the main one.
    static void ForgetBrowserView(CDBrowserView* view)
    {
        if (mainBrowserView() == view) mainBrowserView() = nullptr;
    }
    // Makes this document's manager the current one (its document or a view became active).
    void ActivateManager();
    // Opened while others were open, which are now closed: becomes current and takes over the
    // process's main browser view and the compared-units list.
    void OnReplacedOthers();

    // IZVGUIManagerHost
    void refreshAllViews() override;
    bool getIgnoreGraphDiffs() const override { return m_ignoreGraphDiffs; }

    // DBDocumentFacade
    void requestModelRefresh(void* sender, std::uintptr_t hint, const std::vector<IDObject*>* objects,
                             bool flag) override;
    void requestObjectsRefresh(const std::vector<IDObject*>* objects, bool flag) override;
    void flushModelRefresh() override;
    std::string getMetaClassNameForCommand(std::string& out, int commandId) override;

private:
    void MapMergeCommands();
    static CDBrowserView*& mainBrowserView();
    // The whole tree built on every core, with the statuses the run asks next worked out. Answers
    // the root (a new one when it had to be built again).
    IZVTreeNode* BuildWholeTree(const CZeltaVineParams& params);
    // A hidden frame of the template with its browser view; null when the view is none.
    CDBrowserView* CreateHiddenBrowserView();
    void ReadBrowserDisplaySettings(std::uint32_t& showMetaInfo, std::uint32_t& showStereotypes);

    CZeltaVineGUIManager m_manager;
    bool m_finishNoticeShown = false;
    bool m_withDescendants = false;
    std::string m_originId;
    bool m_batchMergeRunning = false;
    CZeltaVineResultSaveRegular* m_fileSaver = nullptr;   // owned by the manager
    bool m_fromModeller = false;
    bool m_loadLeftFlat = false;
    bool m_loadRightFlat = false;
    std::uint32_t m_showMetaInfo = 0;
    std::uint32_t m_showStereotypes = 0;
    bool m_diagramGraphicalInfo = false;
    bool m_ignoreGraphDiffs = false;
    std::vector<std::string> m_comparedUnits;   // the compared-units list of this comparison
    bool m_saveDeclined = false;
    bool m_usedByAutomation = false;
    bool m_batchRun = false;
    bool m_automaticDecisions = false;
    std::shared_ptr<void> m_automationState;
};

// The current comparison document (null when none).
CBrowserDoc* GetCurrentBrowserDoc();
void SetCurrentBrowserDoc(CBrowserDoc* document);
