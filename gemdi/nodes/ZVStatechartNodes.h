#pragma once
// The statechart node classes and what they share.
#include <memory>

class CZVMapOfNames;
class IDObject;
class IZVCmpObject;
class IZVTreeNode;
struct SZVCmpNode;

// Makes the factory give the statechart, state, transition and swim-lane classes.
void registerStatechartNodes();

// The node class of a statechart's element for the match (the factory's statechart maker).
std::unique_ptr<IZVTreeNode> makeStatechartNode(const SZVCmpNode& match, IZVTreeNode* parent, IZVTreeNode* governing);
// Whether a statechart's children get a node for the element.
bool isStatechartElementCompared(const IZVCmpObject& element);
// The outermost statechart among the element's owners; null outside one.
IDObject* getOutermostStateChart(IDObject* element);
// The statechart's top-level states, swim lanes, transitions (enhanced merge) and own diagram
// elements under their matching names.
void buildStatechartNameMap(IDObject* statechart, CZVMapOfNames& out);
// The node of a statechart's diagram (pair or one-sided).
bool isStateChartDiagramNode(IZVTreeNode* node);
// Whether a one-sided statechart node may be included (the browser's test).
bool canStateChartBeIncluded(IZVTreeNode* node);
// Builds the children of the enhanced states among statechartNode's children, which then
// hand their sub-states and transitions to it (those are built in turn).
void buildListedStates(IZVTreeNode& statechartNode);
