#pragma once
// A window whose selection the family's libraries may work on, and the way a view hands out such
// interfaces by name.
#include <cstdint>
#include <string_view>

class ISelectableWindow {
public:
    virtual ~ISelectableWindow() = default;
    // The name a view hands this interface out under.
    static constexpr std::string_view GetNameOfInterface() { return "ISelectableWindow"; }
    // The window's answer to the libraries' selection call.
    virtual std::intptr_t SelectionCall() = 0;
};

class IUnknownQlxWindowsInterface {
public:
    virtual ~IUnknownQlxWindowsInterface() = default;
    // The interface of that name the window implements, or null.
    virtual void* GetQlxWindowsInterface(std::string_view name) = 0;
};
