#pragma once
// Recording stand-ins for the outside components the main frame calls: the graphic editor's
// features view and the browser server's callback.
#include <cstdint>
#include <utility>
#include <vector>

class CMainDialogView {
public:
    // 1 shows the hot features view, 0 hides it.
    static void ShowHotFeatures(int show);
    static bool IsHotFeaturesVisible();
    static void* OpenUnpinnedFeaturesDialog();
    static void CloseAllUnPinnedFeaturesDialog();
    static const std::vector<int>& Calls();
    static void ResetForTests();
};

class CRCPBrowserServer {
public:
    static void ProcessCallback(std::uintptr_t wParam, std::intptr_t lParam);
    static const std::vector<std::pair<std::uintptr_t, std::intptr_t>>& Calls();
    static void ResetForTests();
};
