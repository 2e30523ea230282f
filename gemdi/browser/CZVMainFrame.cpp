#include "gemdi/browser/CZVMainFrame.h"

#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/browser/output/ZVOutputKinds.h"
#include "gemdi/browser/outputwnd/ZVOutputBars.h"
#include "gemdi/res/ZVMenus.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/CMenu.h"

#include <QStatusBar>

namespace {
constexpr unsigned kAppName = 57344;
} // namespace

CZVMainFrame::CZVMainFrame()
{
    setObjectName("CZVMainFrame");
    statusBar();
    m_outputBars = ZVOutputBars::Install(*this);
    MapMessage(ZVOutputKinds::WM_ZV_NEW_OUTPUT_BAR,
               [this](uintptr_t kind, intptr_t) { return m_outputBars->OnNewOutputBar(kind); });
}

CZVMainFrame::~CZVMainFrame() = default;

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

bool CZVMainFrame::LoadFrame(unsigned resourceId, CCreateContext* context)
{
    if (!CMDIFrameWnd::LoadFrame(resourceId, context)) return false;
    SetWindowText(std::string(ZVStringTable::get(kAppName)));
    SetMenu(MakeMenu(resourceId));
    return true;
}

void CZVMainFrame::SetExitCode(unsigned code)
{
    if (CZeltaVineApp* app = CZeltaVineApp::Instance()) app->SetExitCode(int(code));
}

void CZVMainFrame::SetComparedUnitsFileNames(const std::vector<std::string>& names) { m_comparedUnits = names; }

int CZVMainFrame::ClearComparedUnitsFileNames()
{
    m_comparedUnits.clear();
    return 0;
}

void CZVMainFrame::SetStatusText(std::string_view text)
{
    statusBar()->showMessage(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

IZVDockOutputWindow* CZVMainFrame::GetOutputWindow(enumZVOutpuWindow kind)
{
    return m_outputBars ? m_outputBars->GetOutputWindow(kind) : nullptr;
}
