#pragma once
// A hook through which a manager can supply an element's copy in the merge result itself.
class IDObject;

class IZVOptionalHandler {
public:
    virtual ~IZVOptionalHandler() = default;
    // The copy of the left (or right) element in the merge project, or null.
    virtual IDObject* copyElementToResult(IDObject* left, IDObject* right) = 0;
};
