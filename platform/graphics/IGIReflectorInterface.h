#pragma once
// Offered by items that may follow another item (a label placed by its line): status 0 means the
// item stands on its own.
class IGIReflectorInterface {
public:
    virtual ~IGIReflectorInterface() = default;
    virtual int getReflectorStatus() const = 0;
};
