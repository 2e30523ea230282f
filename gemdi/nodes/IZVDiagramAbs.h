#pragma once
// The graphical-merge record of a diagram node: the merged element (a diagram, or a statechart)
// and its diagram in the merge project, kept by id and looked up again before every use.
#include <cstdint>

#include "platform/repository/QlId.h"

class IDObject;
class INObject;
class IProject;
class IZVCmpObject;
class IZVTreeNode;

class IZVDiagramAbs {
public:
    IZVDiagramAbs() = default;
    virtual ~IZVDiagramAbs();
    IZVDiagramAbs(const IZVDiagramAbs&) = delete;
    IZVDiagramAbs& operator=(const IZVDiagramAbs&) = delete;

    // The tree node that owns the record.
    virtual IZVTreeNode* getNode() = 0;
    // A merged element or merged diagram is recorded (after looking them up again).
    virtual bool isMergedGraphically();

    // Records element while a diagram is copied or merged graphically; otherwise nothing.
    void setMergedObject(IDObject* element);
    INObject* getMergedObject();
    IDObject* getMergedDiagram();
    // The recorded element when merged graphically, else the owner node's merged element.
    IDObject* getMergedOrStructuralObject();
    IDObject* getTargetDiagram();
    void clearMergedObject();
    // Deletes the recorded element from the merge project and clears the record.
    void deleteMergedObject();
    // Undoes a graphical merge; with ask, question 29021 first (No: false, nothing changes).
    bool resetGraphicalMerge(bool ask);
    // The element with element's id in what the node merged: the merge project's.
    virtual IDObject* findMergedCopy(const IDObject* element);
    // Called before an element of the merged copy is deleted.
    virtual void forgetMergedCopy(const IDObject* /*element*/) {}
    // Whether the copy merged for the node holds what only side has (a copy of one side's).
    virtual bool mergedCopyHolds(std::uint32_t /*side*/) { return true; }

    static IZVDiagramAbs* fromNode(IZVTreeNode* node);
    // A statechart's diagram, else the object when it is a diagram; null otherwise.
    static IDObject* getDiagramOf(IDObject* object);
    // The record of the compared diagram (or statechart) that owns the element; null when none.
    static IZVDiagramAbs* findForElement(const IZVCmpObject& element);

private:
    void refreshMergedObjects();

    QlId m_recordedId;
    QlId m_recordedDiagramId;
    INObject* m_recordedElement = nullptr;
    IDObject* m_recordedDiagram = nullptr;
    IProject* m_mergeProject = nullptr;
};

// Clears the record and the applied flags of the node and its whole subtree.
void resetGraphicalMergeRecursive(IZVTreeNode* node);
