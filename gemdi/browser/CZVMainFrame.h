#pragma once
// The main window: a tabbed area of comparison frames, the menus of the menu description, the
// status bar, and the program's environment interface.
#include <memory>
#include <string>
#include <vector>

#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "platform/fx/CMDIFrameWnd.h"

class CMenu;
class ZVOutputBars;

class CZVMainFrame : public CMDIFrameWnd, public IZeltaVineEnvInterface {
public:
    CZVMainFrame();
    ~CZVMainFrame() override;

    // Takes the frame's menu from the menu description of resourceId.
    bool LoadFrame(unsigned resourceId, CCreateContext* context = nullptr) override;
    // The menu model of a menu bar of the description.
    static std::unique_ptr<CMenu> MakeMenu(unsigned resourceId);

    void SetExitCode(unsigned code) override;
    void SetComparedUnitsFileNames(const std::vector<std::string>& names) override;
    int ClearComparedUnitsFileNames() override;
    const std::vector<std::string>& GetComparedUnitsFileNames() const { return m_comparedUnits; }
    void SetStatusText(std::string_view text) override;
    IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow kind) override;

    ZVOutputBars* GetOutputBars() const { return m_outputBars.get(); }

private:
    std::vector<std::string> m_comparedUnits;
    std::unique_ptr<ZVOutputBars> m_outputBars;
};
