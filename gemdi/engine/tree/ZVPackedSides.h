#pragma once
// What a children build starts with: the manager and the node's elements packed with one pack
// mode (an absent element gives an empty holder). ZVPackedSides for a pair node, ZVPackedSide
// for a one-sided one.
#include "gemdi/engine/compare/PackedObjectHolder.h"

class CZeltaVineManager;
class IDObject;

struct ZVPackedSides {
    ZVPackedSides(CZeltaVineManager* manager, const IDObject* leftElement, const IDObject* rightElement,
                  const IDObject* baseElement, int packMode)
        : manager(manager), left(leftElement, packMode), right(rightElement, packMode), base(baseElement, packMode)
    {
    }

    CZeltaVineManager* manager;   // never null
    PackedObjectHolder left;
    PackedObjectHolder right;
    PackedObjectHolder base;
};

struct ZVPackedSide {
    ZVPackedSide(CZeltaVineManager* manager, const IDObject* ownElement, const IDObject* baseElement, int packMode)
        : manager(manager), element(ownElement, packMode), base(baseElement, packMode)
    {
    }

    CZeltaVineManager* manager;   // never null
    PackedObjectHolder element;
    PackedObjectHolder base;
};
