/*
 * Negates a "disable" setting cached in one process-wide slot, so a setting that reads as off
 * means enhanced.
 */
#include "gemdi/engine/manager/ZVStateChartMode.h"

#include "gemdi/engine/manager/ZVSettingsAccess.h"

namespace {
ZVSettingOnce g_disabled;
}

bool isStateChartGraphicMergeEnhanced()
{
    return !ZVSettingsAccess::isGeneralSettingOnCached(g_disabled, "DisableStateChartGraphicMergeEnhancement");
}

void ZVStateChartMode::resetSetting() { g_disabled = ZVSettingOnce(); }
