#pragma once
// What the statechart rows ask about statecharts: where a statechart lies, and whether a one-sided
// one may be included (the statechart nodes install that test at start-up).
class IDObject;
class IZVTreeNode;

namespace ZVStateChartQueries {
// The outermost statechart among the element's owners; null when it lies in none (so a top-level
// statechart gives null).
IDObject* outermostStateChart(const IDObject* element);
// A statechart owned by a state.
bool isNestedStateChart(const IDObject* element);
// Whether the one-sided statechart node may be included without clashing with one already included;
// true without the statechart nodes' test.
bool canBeIncluded(IZVTreeNode* node);
void setInclusionTest(bool (*test)(IZVTreeNode* node));
bool hasInclusionTest();
} // namespace ZVStateChartQueries
