#pragma once
// What the engine's matching sees of a graphic-item node (its classes live above the engine):
// the items it stands for, and the flag the node adding it sets.
#include <cstdint>

class IDObject;
class IZVTreeNode;

class IZVGraphicItemNode {
public:
    virtual ~IZVGraphicItemNode() = default;

    // A pair's left and right item; a one-sided node's item on its side, null on the other.
    virtual IDObject* getLeftItem() const = 0;
    virtual IDObject* getRightItem() const = 0;
    virtual IDObject* getBaseItem() const = 0;
    // Set by the node that adds the item: it may be merged graphically.
    virtual void setGraphicallyMergeable(bool mergeable) = 0;
    virtual bool isGraphicallyMergeable() const = 0;

    // The graphic-item part of a node, else null.
    static IZVGraphicItemNode* fromNode(IZVTreeNode* node);
};
