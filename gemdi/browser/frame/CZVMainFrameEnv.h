#pragma once
// The main frame's environment object: the program's environment interface with its GUI,
// selection and editor parts, the graphic editor's and the view library's main-frame interfaces.
// It lives as long as the frame and keeps the diagram markers and the blinking list.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "platform/gui/CVWMainFrmInterface.h"
#include "platform/gui/IGEMainFrameInterface.h"

class CZVMainFrame;
class IDObject;

class CZVMainFrameEnv : public IZeltaVineEnvInterface, public IGEMainFrameInterface, public CVWMainFrmInterface {
public:
    explicit CZVMainFrameEnv(CZVMainFrame& frame);
    ~CZVMainFrameEnv() override;

    // IZeltaVineEnvInterface
    void SetExitCode(unsigned code) override;
    void SetHighlightButtonState(bool on) override;
    IZVDiagramMarker* GetDiagramMarker(IZVTreeNode* node) override;
    void StartBlinking(IZVDiagramMarker* marker) override;
    IZVDiagramMarker* FindDiagramMarker(IZVTreeNode* node) override;
    void RemoveAllDiagramMarkers() override;
    void SetComparedUnitsFileNames(const std::vector<std::string>& names) override;
    int ClearComparedUnitsFileNames() override;
    IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind) override;
    IZVDockOutputWindow* ShowOutputWindow(enumZVOutpuWindow kind) override;

    // IEnvironmentInterface, GUI and selection parts
    CDocument* GetFirstDocument() override;
    CFrameWnd* GetActiveFrame() override;
    QStatusBar* GetStatusBar() override;
    // Pane 0: a text of 128 characters or more shows its first 124 and "...".
    void SetStatusText(std::string_view text) override;
    IDObject* GetSelectedElement() override;
    IGEMainFrameInterface* GetMainFrameInterface() override { return this; }
    // Resource 80, the main frame's, gives the program's icon; other ids none.
    bool LoadIcon(std::uint16_t id, QIcon& icon) override;
    CYesNoAllMessageBoxCaller* GetYesNoAllMessageBoxCaller() override;
    ISelectableWindow* GetActiveSelectableWindow() override;
    ICheckModelInterface* GetCheckModelInterface() override;
    void* ShowFeaturesDialog(bool open) override;
    void NotifyFeaturesView() override;

    // IGEMainFrameInterface
    void AddDiagramPopupItems(CPopUpItemList& popup) override;
    void RemoveDiagramPopupItems(CPopUpItemList& popup) override;
    void RequestHideFeaturesView() override;
    int OpenDiagramView(CGIChart* chart, const std::string& name) override;
    int OpenDiagramViewAsMerged(CGIChart* chart, const std::string& name) override;
    void AddViewName(const void* key, const std::string& name, CObject* object) override;
    void RemoveViewName(const void* key, const std::string& name) override;
    void OnSelectionChanged() override;

    // CVWMainFrmInterface
    CView* GetActiveView() const override;
    void CloseChartViews(CGIChart* chart) override;
    // Pane 1, at most 127 characters.
    void SetStatusPane1Text(std::string_view text) override;
    QToolBar* GetStatechartToolbar() override;
    QToolBar* GetActivityToolbar() override;
    std::intptr_t ActiveSelectableWindowCall() override;

    // The element a diagram view shows: the first key it is registered under (a view is
    // registered under its diagram first); null when none.
    IDObject* ElementOfView(const CObject* view) const;

    // The texts the status panes show for a text.
    static std::string StatusText(std::string_view text);
    static std::string StatusPane1Text(std::string_view text);

    // One blink step of every blinking marker; the timer stops when none is left.
    void OnBlinkTimer();
    // Tells every marker with an open view the new ignore flag.
    void SetIgnoreOnOpenMarkers(bool ignore);
    const std::vector<IZVDiagramMarker*>& GetBlinkingMarkers() const { return m_blinking; }
    std::size_t GetMarkerCount() const { return m_markers.size(); }
    bool IsHideFeaturesPosted() const { return m_hideFeaturesPosted; }
    void ClearHideFeaturesPosted() { m_hideFeaturesPosted = false; }

private:
    void DropMarker(IZVTreeNode* node);

    CZVMainFrame& m_frame;
    std::unordered_map<IZVTreeNode*, std::unique_ptr<IZVDiagramMarker>> m_markers;
    std::vector<IZVDiagramMarker*> m_blinking;
    bool m_hideFeaturesPosted = false;
    bool m_highlightKnown = false;
    bool m_frameBlinkTimer = false;
};
