#pragma once
// The running application as the family's libraries reach it: the environment interface and its
// GUI, selection and editor parts. The program's environment object implements all four; the
// operations here are the ones the libraries and the program call.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/repository/IAbsEnvironmentInterface.h"

class CDocument;
class CFrameWnd;
class CYesNoAllMessageBoxCaller;
class QIcon;
class ICheckModelInterface;
class ISelectableWindow;
class IDObject;
class IGEMainFrameInterface;
class QStatusBar;

class IEnvironmentGUIInterface_Classic {
public:
    virtual ~IEnvironmentGUIInterface_Classic() = default;
    // A progress bar of count steps in the status line; refused while one runs. The task is not used.
    virtual bool BeginProgressTask(int task, const std::string& text, int count) = 0;
    virtual void StepProgress(int task, int n) = 0;
    virtual void EndProgressTask() = 0;
    virtual void SetStatusText(std::string_view text) = 0;
    virtual std::string GetApplicationName() = 0;
    virtual std::string GetCancelState() { return "Cancel:FALSE"; }
    // The main window's status bar (null without one).
    virtual QStatusBar* GetStatusBar() = 0;
    // Sets icon to the icon of that resource id; false (icon unchanged) for an id without one.
    virtual bool LoadIcon(std::uint16_t id, QIcon& icon) { return false; }
    // The one question box of the process that can keep an answer for all items.
    virtual CYesNoAllMessageBoxCaller* GetYesNoAllMessageBoxCaller() { return nullptr; }
};

class ISelectionInterface {
public:
    virtual ~ISelectionInterface() = default;
    // The element selected in the active diagram view, or null.
    virtual IDObject* GetSelectedElement() = 0;
    virtual IGEMainFrameInterface* GetMainFrameInterface() = 0;
    // The selectable window of the active view of the active child frame, or null.
    virtual ISelectableWindow* GetActiveSelectableWindow() { return nullptr; }
};

class IEditorIDEInterface {
public:
    virtual ~IEditorIDEInterface() = default;
    // Opens (and answers) or closes the unpinned features dialogs.
    virtual void* ShowFeaturesDialog(bool open) = 0;
    virtual void NotifyFeaturesView() = 0;
};

class IEnvironmentInterface : public IAbsEnvironmentInterface {
public:
    explicit IEnvironmentInterface(int environmentType) : IAbsEnvironmentInterface(environmentType) {}

    // The installed environment when it is one of these; null otherwise.
    static IEnvironmentInterface* Instance() { return dynamic_cast<IEnvironmentInterface*>(IAbsEnvironmentInterface::Instance()); }

    virtual ISelectionInterface* GetSelectionInterface() = 0;
    virtual IEnvironmentGUIInterface_Classic* GetGUIInterface() = 0;
    virtual IEditorIDEInterface* GetEditorIDEInterface() = 0;
    // The first open document of the first template that has one; null when none.
    virtual CDocument* GetFirstDocument() = 0;
    // The main window's active child frame; null when none is open.
    virtual CFrameWnd* GetActiveFrame() = 0;
    // The repository's model checks (ICheckModelInterface::m_pInstance), or null.
    virtual ICheckModelInterface* GetCheckModelInterface() { return nullptr; }
    virtual bool blocksFragmentSimulation() { return false; }

protected:
    ISelectionInterface* selection() override { return GetSelectionInterface(); }
    IEnvironmentGUIInterface_Classic* gui() override { return GetGUIInterface(); }
    IEditorIDEInterface* editor() override { return GetEditorIDEInterface(); }
};
