#pragma once
// An object that handles commands by numeric id. Handlers are mapped per object, usually in the
// constructor; a later mapping of an id wins over an earlier one, so a derived class overrides
// its base's handler by mapping the same id. OnCmdMsg is the routing step that derived classes
// extend (view -> document, frame -> view, ...).
#include <functional>
#include <vector>

#include "platform/fx/FxDefs.h"

class CCmdUI;

enum class FxCmd {
    Run,      // run the command's handler
    Update,   // run its update handler with the CCmdUI
    Probe,    // only ask whether a command handler exists
};

class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Answers whether this object, or one it routes to, has the handler asked for (and ran it).
    virtual bool OnCmdMsg(unsigned id, FxCmd code, CCmdUI* ui = nullptr);

protected:
    void MapCommand(unsigned id, std::function<void()> handler);
    // The handler answers whether it handled the command; false lets the routing go on.
    void MapCommandEx(unsigned id, std::function<bool(unsigned)> handler);
    void MapCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler);
    void MapCommandRangeEx(unsigned first, unsigned last, std::function<bool(unsigned)> handler);
    void MapUpdate(unsigned id, std::function<void(CCmdUI*)> handler);
    void MapUpdateRange(unsigned first, unsigned last, std::function<void(CCmdUI*)> handler);

    template <class T>
    void MapCommand(unsigned id, void (T::*handler)())
    {
        T* self = static_cast<T*>(this);
        MapCommand(id, [self, handler] { (self->*handler)(); });
    }
    template <class T>
    void MapUpdate(unsigned id, void (T::*handler)(CCmdUI*))
    {
        T* self = static_cast<T*>(this);
        MapUpdate(id, [self, handler](CCmdUI* ui) { (self->*handler)(ui); });
    }

    // This object's own handlers, no routing.
    bool DispatchOwn(unsigned id, FxCmd code, CCmdUI* ui);

private:
    struct Entry {
        unsigned first;
        unsigned last;
        std::function<bool(unsigned)> run;
        std::function<void(CCmdUI*)> update;
    };
    std::vector<Entry> m_commands;
    std::vector<Entry> m_updates;
};
