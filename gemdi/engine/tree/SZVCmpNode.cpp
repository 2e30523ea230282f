/*
 * Fills a comparison triple from a single side's element, picks the element to show for it, and
 * empties it.
 */
#include "gemdi/engine/tree/SZVCmpNode.h"

SZVCmpNode::SZVCmpNode(IDObject* element, std::uint32_t side, IDObject* baseElement) : base(baseElement)
{
    if (side == 0)
        left = IZVCmpObject(element);
    else
        right = IZVCmpObject(element);
}

IDObject* SZVCmpNode::getPresentElement() const
{
    // With neither side valid, the caller gets whatever right.getObject() returns.
    return left.isValid() ? left.getObject() : right.getObject();
}

void SZVCmpNode::clear()
{
    base.clear();
    left.clear();
    right.clear();
}
