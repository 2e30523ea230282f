#pragma once
// The program's environment interface, implemented by the main frame: the libraries and the
// program's own parts reach the running application through it. Constructing an implementation
// installs it as the environment (type ZeltaVine); destroying it uninstalls it. Operations the
// program does not serve answer null, false or nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/fx/IEnvironmentInterface.h"

class IStatusLineProgressBar;
class IZVDiagramMarker;
class IZVDockOutputWindow;
class IZVTreeNode;

// The kinds of output window.
enum class enumZVOutpuWindow { DiffReport = 0, MergeActivityLog = 1, MergeReport = 2 };

class IZeltaVineEnvInterface : public IEnvironmentInterface,
                               public IEnvironmentGUIInterface_Classic,
                               public ISelectionInterface,
                               public IEditorIDEInterface {
public:
    IZeltaVineEnvInterface() : IEnvironmentInterface(ZeltaVineEnvironment) {}
    ~IZeltaVineEnvInterface() override;

    // The installed environment when it is this program's; null otherwise (no main frame).
    static IZeltaVineEnvInterface* Instance()
    {
        return dynamic_cast<IZeltaVineEnvInterface*>(IAbsEnvironmentInterface::Instance());
    }

    // The application object stores the process exit code.
    virtual void SetExitCode(unsigned code) = 0;
    // The main toolbar's highlight button shown on or off.
    virtual void SetHighlightButtonState(bool on) {}
    // The node's diagram marker, made when there is none; null when it cannot be made.
    virtual IZVDiagramMarker* GetDiagramMarker(IZVTreeNode* node) { return nullptr; }
    virtual void StartBlinking(IZVDiagramMarker* marker) {}
    // Drops the markers without an open view, then answers the node's marker or null.
    virtual IZVDiagramMarker* FindDiagramMarker(IZVTreeNode* node) { return nullptr; }
    virtual void RemoveAllDiagramMarkers() {}
    // The compared-units list: caption and file name of each side, in pairs.
    virtual void SetComparedUnitsFileNames(const std::vector<std::string>& names) = 0;
    virtual int ClearComparedUnitsFileNames() = 0;
    virtual IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind) = 0;
    // Shows the window of that kind (a visible floating bar's first); null when there is none.
    virtual IZVDockOutputWindow* ShowOutputWindow(enumZVOutpuWindow kind) { return nullptr; }

    // IEnvironmentInterface
    ISelectionInterface* GetSelectionInterface() override { return this; }
    IEnvironmentGUIInterface_Classic* GetGUIInterface() override { return this; }
    IEditorIDEInterface* GetEditorIDEInterface() override { return this; }
    CDocument* GetFirstDocument() override;
    CFrameWnd* GetActiveFrame() override { return nullptr; }

    // IEnvironmentGUIInterface_Classic: one progress task at a time, through the installed meter.
    bool BeginProgressTask(int task, const std::string& text, int count) override;
    void StepProgress(int task, int n) override;
    void EndProgressTask() override;
    std::string GetApplicationName() override;
    QStatusBar* GetStatusBar() override { return nullptr; }
    IStatusLineProgressBar* GetProgressTaskBar() const { return m_progressBar; }

    // ISelectionInterface
    IDObject* GetSelectedElement() override { return nullptr; }
    IGEMainFrameInterface* GetMainFrameInterface() override { return nullptr; }

    // IEditorIDEInterface
    void* ShowFeaturesDialog(bool open) override { return nullptr; }
    void NotifyFeaturesView() override {}

private:
    IStatusLineProgressBar* m_progressBar = nullptr;
    int m_progressPosition = 0;
};
