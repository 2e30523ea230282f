#pragma once
// Which elements code generation cares about.
class IDObject;

class CGUnsynchronizedSelector {
public:
    // Whether the element is of code-generation interest (attribute "isOfCGInterest" 1); false for
    // null and by default. withChildren asks for the element as an owner of generated elements too.
    static bool isOfCGInterest(const IDObject* element, bool withChildren);
};
