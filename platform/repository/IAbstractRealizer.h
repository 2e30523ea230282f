#pragma once
// The realizer the class menus may offer; none is installed by default. Constructing an object of a subclass
// installs it, destroying it uninstalls it.
class IDObject;

class IAbstractRealizer {
public:
    inline static IAbstractRealizer* theAbstractRealizer = nullptr;

    IAbstractRealizer() { theAbstractRealizer = this; }
    virtual ~IAbstractRealizer()
    {
        if (theAbstractRealizer == this) theAbstractRealizer = nullptr;
    }
    IAbstractRealizer(const IAbstractRealizer&) = delete;
    IAbstractRealizer& operator=(const IAbstractRealizer&) = delete;

    // Whether the element (null: the current selection) can be realized.
    virtual bool canRealize(IDObject* element) const = 0;
};
