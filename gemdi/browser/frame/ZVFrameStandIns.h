#pragma once
// A recording stand-in for an outside component the main frame calls: the browser server's
// callback.
#include <cstdint>
#include <utility>
#include <vector>

class CRCPBrowserServer {
public:
    static void ProcessCallback(std::uintptr_t wParam, std::intptr_t lParam);
    static const std::vector<std::pair<std::uintptr_t, std::intptr_t>>& Calls();
    static void ResetForTests();
};
