#pragma once
// The program's environment interface, implemented by the main frame: the libraries and the
// program's own parts reach the running application through it. Constructing an implementation
// installs it as the environment (type ZeltaVine); destroying it uninstalls it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/repository/IAbsEnvironmentInterface.h"

class IZVDockOutputWindow;

// The kinds of output window.
enum class enumZVOutpuWindow { DiffReport = 0, MergeActivityLog = 1, MergeReport = 2 };

class IZeltaVineEnvInterface : public IAbsEnvironmentInterface {
public:
    IZeltaVineEnvInterface() : IAbsEnvironmentInterface(ZeltaVineEnvironment) {}

    // The installed environment when it is this program's; null otherwise (no main frame).
    static IZeltaVineEnvInterface* Instance()
    {
        return dynamic_cast<IZeltaVineEnvInterface*>(IAbsEnvironmentInterface::Instance());
    }

    // The application object stores the process exit code.
    virtual void SetExitCode(unsigned code) = 0;
    // The compared-units list: caption and file name of each side, in pairs.
    virtual void SetComparedUnitsFileNames(const std::vector<std::string>& names) = 0;
    virtual int ClearComparedUnitsFileNames() = 0;
    virtual void SetStatusText(std::string_view text) = 0;
    virtual IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind) = 0;
};
