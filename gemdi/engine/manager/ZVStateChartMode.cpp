#include "gemdi/engine/manager/ZVStateChartMode.h"

#include <optional>

#include "gemdi/engine/manager/ZVSettingsAccess.h"

namespace {
std::optional<bool> g_disabled;
}

bool isStateChartGraphicMergeEnhanced()
{
    return !ZVSettingsAccess::isGeneralSettingOnCached(g_disabled, "DisableStateChartGraphicMergeEnhancement");
}

void ZVStateChartMode::resetSetting() { g_disabled.reset(); }
