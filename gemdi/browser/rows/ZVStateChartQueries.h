#pragma once
// What the statechart rows ask about statecharts, until the statechart nodes bring their own: where a
// statechart lies, and whether a one-sided one may be included (the nodes install that test).
class IDObject;
class IZVTreeNode;

namespace ZVStateChartQueries {
// The outermost statechart among the element's owners; null when it lies in none (so a top-level
// statechart gives null).
IDObject* outermostStateChart(const IDObject* element);
// A statechart owned by a state.
bool isNestedStateChart(const IDObject* element);
// Whether the one-sided statechart node may be included without clashing with one already included;
// true until the statechart nodes install their test.
bool canBeIncluded(IZVTreeNode* node);
void setInclusionTest(bool (*test)(IZVTreeNode* node));
} // namespace ZVStateChartQueries
