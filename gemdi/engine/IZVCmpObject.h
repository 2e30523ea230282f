#pragma once
// A reference to one model element: a live element pointer (not owned) or an owned
// persistent handle to an element that may not be loaded.
#include <memory>
#include <string>

#include "platform/repository/IHandle.h"

class IDObject;
class INObject;
class IProject;

class IZVCmpObject {
public:
    IZVCmpObject() = default;
    explicit IZVCmpObject(IDObject* element) : m_object(element) {}
    // Handle form; a non-null handle is copied, a null one gives an empty handle-form reference.
    explicit IZVCmpObject(const IHandle* handle);
    IZVCmpObject(const IZVCmpObject& other);
    IZVCmpObject(IZVCmpObject&& other) noexcept;
    IZVCmpObject& operator=(const IZVCmpObject& other);
    IZVCmpObject& operator=(IZVCmpObject&& other) noexcept;
    virtual ~IZVCmpObject();

    bool isHandle() const { return m_isHandle; }
    const IHandle* handle() const { return m_handle.get(); }

    // The element: the live pointer, or the loaded element of the handle (never loads).
    IDObject* getObject() const;
    INObject* getNObject() const;
    // Like getObject; a handle whose element is not loaded is loaded inside project when given.
    IDObject* resolveObject(IProject* project) const;

    bool isEmpty() const;
    bool isValid() const { return !isEmpty(); }
    // No element (null, or a handle whose element is not loaded), or an unresolved placeholder.
    bool isUnresolved() const;
    // Both elements are present (nothing is loaded) and carry the same id.
    bool hasSameId(const IZVCmpObject& other) const;
    bool operator==(const IZVCmpObject& other) const;

    void getHandle(IHandle& out) const;
    void getHandleString(std::string& out) const;
    // The name used for display and for name matching.
    void getDisplayName(std::string& out) const;
    std::string getDisplayName() const;

    void clear();

private:
    IDObject* m_object = nullptr;
    std::unique_ptr<IHandle> m_handle;
    bool m_isHandle = false;
};
