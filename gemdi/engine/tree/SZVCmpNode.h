#pragma once
// The comparison triple: base, left and right reference. Side 0 is left, side 1 right.
#include <cstdint>
#include <utility>

#include "gemdi/engine/tree/IZVCmpObject.h"

struct SZVCmpNode {
    IZVCmpObject base;
    IZVCmpObject left;
    IZVCmpObject right;

    SZVCmpNode() = default;
    // Note the argument order: left, right, base.
    SZVCmpNode(const IZVCmpObject& l, const IZVCmpObject& r, const IZVCmpObject& b) : base(b), left(l), right(r) {}
    SZVCmpNode(IZVCmpObject&& l, IZVCmpObject&& r, IZVCmpObject&& b)
        : base(std::move(b)), left(std::move(l)), right(std::move(r))
    {
    }
    SZVCmpNode(const IZVCmpObject& l, const IZVCmpObject& r) : left(l), right(r) {}
    // The element goes to left for side 0 and to right for any other side.
    SZVCmpNode(IDObject* element, std::uint32_t side, IDObject* baseElement);

    // The left element when left is valid, else the right element.
    IDObject* getPresentElement() const;
    bool hasBothSides() const { return left.isValid() && right.isValid(); }
    bool isEmpty() const { return !left.isValid() && !right.isValid(); }
    void clear();
};
