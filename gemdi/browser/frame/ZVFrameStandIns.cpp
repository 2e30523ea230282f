/*
 * Records the browser server's callbacks in call order in one process-wide list.
 */
#include "gemdi/browser/frame/ZVFrameStandIns.h"

namespace {
std::vector<std::pair<std::uintptr_t, std::intptr_t>>& callbacks()
{
    // Built on first use, so even a call during static initialisation finds a list.
    static std::vector<std::pair<std::uintptr_t, std::intptr_t>> c;
    return c;
}
} // namespace

void CRCPBrowserServer::ProcessCallback(std::uintptr_t wParam, std::intptr_t lParam)
{
    callbacks().emplace_back(wParam, lParam);
}
const std::vector<std::pair<std::uintptr_t, std::intptr_t>>& CRCPBrowserServer::Calls() { return callbacks(); }
void CRCPBrowserServer::ResetForTests() { callbacks().clear(); }
