#include "gemdi/browser/frame/ZVFrameStandIns.h"

namespace {
struct Features {
    bool visible = false;
    std::vector<int> calls;
};
Features& features()
{
    static Features f;
    return f;
}
std::vector<std::pair<std::uintptr_t, std::intptr_t>>& callbacks()
{
    static std::vector<std::pair<std::uintptr_t, std::intptr_t>> c;
    return c;
}
} // namespace

void CMainDialogView::ShowHotFeatures(int show)
{
    features().calls.push_back(show);
    features().visible = show != 0;
}
bool CMainDialogView::IsHotFeaturesVisible() { return features().visible; }
void* CMainDialogView::OpenUnpinnedFeaturesDialog() { return nullptr; }
void CMainDialogView::CloseAllUnPinnedFeaturesDialog() {}
const std::vector<int>& CMainDialogView::Calls() { return features().calls; }
void CMainDialogView::ResetForTests() { features() = {}; }

void CRCPBrowserServer::ProcessCallback(std::uintptr_t wParam, std::intptr_t lParam)
{
    callbacks().emplace_back(wParam, lParam);
}
const std::vector<std::pair<std::uintptr_t, std::intptr_t>>& CRCPBrowserServer::Calls() { return callbacks(); }
void CRCPBrowserServer::ResetForTests() { callbacks().clear(); }
