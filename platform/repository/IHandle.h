#pragma once
// A persistent reference to an element: its id, metaclass and name, and the unit
// file that holds it, so that it can be shown and resolved without loading.
#include <cstdint>
#include <string>

#include "platform/repository/QlId.h"

class IDObject;
class IProject;
struct MetaClass;

class IHandle {
public:
    IHandle() = default;
    explicit IHandle(const IDObject* element);
    IHandle(const QlId& id, const MetaClass* mc, std::string name, IProject* project,
            std::string_view unitFile = {}, std::string_view ownerPath = {});
    // The same from texts already in the StringPool (readers that intern them themselves).
    static IHandle fromPool(const QlId& id, const MetaClass* mc, std::uint32_t name, IProject* project,
                            std::uint32_t unitFile, std::uint32_t ownerPath);

    // The element when it is loaded in the handle's project (or the active one); never loads.
    IDObject* getObject() const;
    // Like getObject, but loads the stub unit that holds the element when needed.
    IDObject* doGetObject() const;

    bool isEmpty() const { return m_id.isNull(); }
    void setToNoObject() { *this = IHandle(); }

    const QlId& getId() const { return m_id; }
    const MetaClass* getMetaClass() const { return m_mc; }
    const std::string& getNameString() const;
    const std::string& getUnitFile() const;
    const std::string& getOwnerPath() const;
    IProject* getProject() const { return m_project; }
    void setProject(IProject* project) { m_project = project; }

    // Text form: "<metaclass> <guid> <name>" as stored; an empty handle gives "".
    std::string handle2StringAsIs() const;

    // Handles are equal when they name the same id.
    friend bool operator==(const IHandle& a, const IHandle& b) { return a.m_id == b.m_id; }

private:
    QlId m_id;
    const MetaClass* m_mc = nullptr;
    IProject* m_project = nullptr;
    std::uint32_t m_unitFile = 0;     // StringPool ids (names repeat a lot; a handle stays small)
    std::uint32_t m_ownerPath = 0;
    std::uint32_t m_name = 0;
};
