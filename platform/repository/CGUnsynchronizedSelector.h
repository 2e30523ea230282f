#pragma once
// Which elements code generation cares about.
class IDObject;

class CGUnsynchronizedSelector {
public:
    // Whether the element is of code-generation interest (attribute "isOfCGInterest" 1); false for
    // null and by default. The stored answer is the same whatever the callers' flag says.
    static bool isOfCGInterest(const IDObject* element, bool flag);
};
