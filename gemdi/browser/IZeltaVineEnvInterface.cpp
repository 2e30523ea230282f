/*
 * Finds the first open document and drives one progress bar through the installed IPMeterGUI.
 * BeginProgressTask creates the bar, StepProgress moves it and EndProgressTask destroys it. They
 * share m_progressBar, where null means that no task is running.
 */
#include "gemdi/browser/IZeltaVineEnvInterface.h"

#include "platform/fx/CDocTemplate.h"
#include "platform/fx/CWinApp.h"
#include "platform/repository/IPMeterGUI.h"

namespace {
constexpr int kUnknownCount = 1000000;
} // namespace

IZeltaVineEnvInterface::~IZeltaVineEnvInterface() { EndProgressTask(); }

CDocument* IZeltaVineEnvInterface::GetFirstDocument()
{
    CWinApp* app = AfxGetApp();
    if (!app) return nullptr;
    for (CDocTemplate* t : app->GetDocTemplates())
        if (!t->GetDocuments().empty()) return t->GetDocuments().front();
    return nullptr;
}

bool IZeltaVineEnvInterface::BeginProgressTask(int task, const std::string& text, int count)
{
    // One task at a time: a second begin is refused and leaves the running bar untouched.
    if (m_progressBar) return false;
    IPMeterGUI* meter = IPMeterGUI::_thePMeterGUI;
    if (!meter) return false;
    m_progressPosition = 0;
    // The extra unit covers the step taken below at once: a count of 10 gives a total of 11 and
    // starts at position 1.
    const auto total = std::uint32_t(count < 0 ? kUnknownCount : count) + 1u;
    m_progressBar = meter->CreateBar(total, text);
    if (!m_progressBar) return false;
    StepProgress(task, 1);
    return true;
}

void IZeltaVineEnvInterface::StepProgress(int, int n)
{
    if (!m_progressBar || !IPMeterGUI::_thePMeterGUI) return;
    // The sum itself may go below zero; just the position sent to the bar is held at 0.
    m_progressPosition += n;
    IPMeterGUI::_thePMeterGUI->SetBarPosition(m_progressBar, std::uint32_t(std::max(m_progressPosition, 0)));
}

void IZeltaVineEnvInterface::EndProgressTask()
{
    if (!m_progressBar) return;
    if (IPMeterGUI::_thePMeterGUI) IPMeterGUI::_thePMeterGUI->DestroyBar(m_progressBar);
    m_progressBar = nullptr;
}

std::string IZeltaVineEnvInterface::GetApplicationName()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : std::string();
}
