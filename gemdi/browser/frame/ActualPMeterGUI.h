#pragma once
// The progress meter of the repository's long operations: every bar is a status-line bar.
#include "platform/repository/IPMeterGUI.h"

class ActualPMeterGUI : public IPMeterGUI {
public:
    // Registers the one process-wide meter unless one is registered; answers the registered one.
    static IPMeterGUI* Install();

    IStatusLineProgressBar* CreateBar(std::uint32_t total, const std::string& text) override;
    void DestroyBar(IStatusLineProgressBar* bar) override;
    void SetBarPosition(IStatusLineProgressBar* bar, std::uint32_t position) override;
    void ResetBar(IStatusLineProgressBar* bar) override;
};
