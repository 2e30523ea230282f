#pragma once
// A context-menu record that may still have to load its text.
class IMenuItem {
public:
    virtual ~IMenuItem() = default;
    virtual void loadText() = 0;
};
