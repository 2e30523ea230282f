#pragma once
// The statechart merge mode: enhanced (states and transitions merged one by one, statechart
// diagrams merged graphically) unless the General setting
// "DisableStateChartGraphicMergeEnhancement" is on; read once per process.

bool isStateChartGraphicMergeEnhanced();

namespace ZVStateChartMode {
// Forgets the setting (resetProcessCaches).
void resetSetting();
} // namespace ZVStateChartMode
