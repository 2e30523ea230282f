#pragma once
// What the statechart node classes share.
#include "gemdi/engine/support/ZVIdIndex.h"
#include "gemdi/nodes/IZVDiagramHelper.h"

class IDObject;
class IProject;
class IZVTreeNode;

class IZVStateChartHelper : public virtual IZVDiagramHelper {
public:
    // A copy of the statechart element in the merge project, or the counterpart a nested one
    // has there already (in holder, its state's merged copy, when given); null when element is
    // not a statechart.
    static IDObject* copyIntoMergeProject(IDObject* element, IProject* source, IDObject* holder = nullptr);

protected:
    // The merged statechart's elements by id, for its elements' nodes while it is not placed in
    // the merge project (nothing is registered there until then).
    // copySide: the side the statechart was copied from, -1 for none (the base, a record).
    void indexMergedCopy(IDObject* merged, int copySide);
    // element's counterpart in merged while it is the copy this merge indexed, else in the merge project.
    IDObject* findInMergedCopy(const IDObject* element, IDObject* merged, bool applied) const;
    void forgetInMergedCopy(const IDObject* element) { m_copyIndex.erase(element); }
    bool copyHolds(std::uint32_t side, IDObject* merged, bool applied) const
    {
        return !applied || m_copyIndex.root() != merged || m_copySide < 0 || std::uint32_t(m_copySide) == side;
    }
    // Enhanced merge: every element of node makes its merged element from its own decision in
    // merged, the statechart copied for it, as when the result is built; then the states' edges
    // follow the transitions.
    static void mergeElementsIntoCopy(IZVTreeNode& node, IDObject* merged);

private:
    ZVIdIndex m_copyIndex;
    int m_copySide = -1;
};
