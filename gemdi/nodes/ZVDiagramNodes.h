#pragma once
// The diagram and graphic-item node classes, and what the diagram nodes share.
class IDObject;
class IZVTreeNode;

// Makes the factory give the diagram, diagram-aggregate and graphic-item classes.
void registerDiagramNodes();

// The collaboration of a sequence or collaboration diagram, else null.
IDObject* getDiagramCollaboration(IDObject* diagram);
// The node of the diagram's collaborations (left, right, base), added under diagramNode.
void buildDiagramCollaborationNode(IZVTreeNode* diagramNode);
// The General setting "DisableDiagramAssociations", read once into slot (each node class has its own).
bool diagramAssociationsDisabled(int slot);
// The last step of merging an element a diagram owns into the copy its diagram brought along:
// node (whose merged element is counterpart) writes its attributes, seen from side left, and
// its children follow. Answers counterpart.
IDObject* mergeIntoDiagramCopy(IZVTreeNode& node, IDObject* counterpart, bool left);
// The element with element's id in what diagramNode merged (its copy may not be placed in the
// merge project yet); without a diagram node, the merge project's counterpart.
IDObject* findInMergedDiagramCopy(IZVTreeNode* diagramNode, const IDObject* element);

// The compared diagram (or statechart) that owns element is being merged graphically.
bool isOwnerDiagramMergedGraphically(IDObject* element);
// The element lies in a compared diagram (or statechart).
bool hasComparedOwnerDiagram(IDObject* element);
