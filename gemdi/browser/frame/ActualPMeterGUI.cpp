/*
 * Supplies status-line bars to code that knows just the meter interface; a bar made by CreateBar
 * belongs to the caller until it is handed to DestroyBar.
 */
#include "gemdi/browser/frame/ActualPMeterGUI.h"

#include "gemdi/browser/frame/CStatusLineProgressBar.h"

IPMeterGUI* ActualPMeterGUI::Install()
{
    static ActualPMeterGUI meter;
    // The meter is a function static, so the registered pointer stays valid after this call
    // returns.
    if (!_thePMeterGUI) _thePMeterGUI = &meter;
    return _thePMeterGUI;
}

IStatusLineProgressBar* ActualPMeterGUI::CreateBar(std::uint32_t total, const std::string& text)
{
    return new CStatusLineProgressBar(total, text);
}

void ActualPMeterGUI::DestroyBar(IStatusLineProgressBar* bar)
{
    if (!bar) return;
    // Finishing first lets the bar paint 100 percent before it disappears.
    bar->Finish();
    delete bar;
}

void ActualPMeterGUI::SetBarPosition(IStatusLineProgressBar* bar, std::uint32_t position)
{
    if (bar) bar->SetPosition(position);
}

void ActualPMeterGUI::ResetBar(IStatusLineProgressBar* bar)
{
    if (bar) bar->Reset();
}
