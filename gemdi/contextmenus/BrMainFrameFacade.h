#pragma once
// What the item menus ask of the host's main frame about animation; none is installed by default. Constructing an
// object of a subclass installs it, destroying it uninstalls it.
class BrMainFrameFacade {
public:
    inline static BrMainFrameFacade* _theHelper = nullptr;

    BrMainFrameFacade() { _theHelper = this; }
    virtual ~BrMainFrameFacade()
    {
        if (_theHelper == this) _theHelper = nullptr;
    }
    BrMainFrameFacade(const BrMainFrameFacade&) = delete;
    BrMainFrameFacade& operator=(const BrMainFrameFacade&) = delete;

    virtual bool isAnimationRunning() const = 0;
};
