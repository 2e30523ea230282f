#pragma once
// What a pair node's children build starts with: the manager and the left, right and base
// elements packed with one pack mode (an absent element gives an empty holder).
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
