#pragma once
// The view library's hand-over: the chart and the view key of the next view to be made, and the
// registry of views in the main frame (view key -> secondary key -> view).
#include <string>

class CGIChart;
class CObject;
class CView;

void setTheChart(CGIChart* chart);
CGIChart* getTheChart();
// The key the next view registers under (a diagram); null: the chart's diagram.
void setTheViewKey(const void* key);
const void* getTheViewKey();
// The secondary key: the name the views register under (empty for the compared diagrams' views).
void setTheSecViewKey(std::string key);
const std::string& getTheSecViewKey();

// Registers the view under (key, name) in the main frame's registry.
void RegisterView(const void* key, const std::string& name, CObject* view);
// The view registered for (key, name), or null.
CObject* LookupView(const void* key, const std::string& name);
// Takes the view out of the registry under every key and name it has.
void DeregisterView(CObject* view);

// A chart going away: the main frame closes its views, which leave the registry and drop the chart
// at once. The chart itself is left to its owner.
void CloseViewsOfChart(CGIChart* chart);
