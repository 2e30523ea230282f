#pragma once
// The model-server interface: while a result is written for the model server, the repository calls
// back into the running program through the installed object. Twelve operations, in their order.
#include <map>
#include <string>
#include <vector>

class IQZVInterface {
public:
    using StringMap = std::map<std::string, std::string>;
    virtual ~IQZVInterface() = default;

    virtual bool invoke(const std::string& name) = 0;                                            // slot 0
    virtual bool invokeGetMap(const std::string& name, StringMap& out) = 0;                      // slot 1
    virtual bool invokeBool(const std::string& name, const std::vector<std::string>& args) = 0;  // slot 2
    virtual void notify3() = 0;                                                                   // slot 3
    virtual int invokeString4(const std::string& argument) = 0;                                  // slot 4
    virtual void notify5() = 0;                                                                   // slot 5
    virtual bool query6() = 0;                                                                    // slot 6
    virtual void notify7() = 0;                                                                   // slot 7
    virtual bool query8() = 0;                                                                    // slot 8
    virtual bool query9() = 0;                                                                    // slot 9
    virtual int query10() = 0;                                                                    // slot 10
    virtual void notify11() = 0;                                                                  // slot 11
};

// The current model-server interface of the process (not owned); null outside a server save.
class IQZVInterfaceProvider {
public:
    static IQZVInterfaceProvider& getInstance()
    {
        static IQZVInterfaceProvider provider;
        return provider;
    }
    IQZVInterface* getInterface() const { return m_interface; }
    void setInterface(IQZVInterface* object) { m_interface = object; }

private:
    IQZVInterface* m_interface = nullptr;
};
