#pragma once
// A reference to one model element: a live element pointer (not owned) or an owned
// persistent handle to an element that may not be loaded. The handle is kept inline, so
// copies never allocate.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/repository/IHandle.h"

class IDObject;
class INObject;
class IProject;

class IZVCmpObject {
public:
    IZVCmpObject() noexcept : m_object(nullptr) {}
    explicit IZVCmpObject(IDObject* element) : m_object(element) {}
    // Handle form; a non-null handle is copied, a null one gives an empty handle-form reference.
    explicit IZVCmpObject(const IHandle* handle);
    IZVCmpObject(const IZVCmpObject& other) noexcept : m_object(nullptr) { copyFrom(other); }
    // A moved-from reference is empty (element form, no element).
    IZVCmpObject(IZVCmpObject&& other) noexcept : m_object(nullptr)
    {
        copyFrom(other);
        other.clear();
    }
    IZVCmpObject& operator=(const IZVCmpObject& other) noexcept
    {
        if (this != &other) copyFrom(other);
        return *this;
    }
    IZVCmpObject& operator=(IZVCmpObject&& other) noexcept
    {
        if (this != &other) {
            copyFrom(other);
            other.clear();
        }
        return *this;
    }
    ~IZVCmpObject() = default;

    bool isHandle() const { return m_form != Form::Element; }
    const IHandle* handle() const { return m_form == Form::Handle ? &m_handle : nullptr; }

    // The element: the live pointer, or the loaded element of the handle (never loads).
    IDObject* getObject() const
    {
        if (m_form == Form::Element) return m_object;
        return m_form == Form::Handle ? m_handle.getObject() : nullptr;
    }
    INObject* getNObject() const;
    // Like getObject; a handle whose element is not loaded is loaded inside project when given.
    IDObject* resolveObject(IProject* project) const;

    bool isEmpty() const
    {
        if (m_form == Form::Element) return m_object == nullptr;
        return m_form == Form::NoHandle || m_handle.isEmpty();
    }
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
    // The display name of a loaded element: a view of the element's own name when that is
    // the display name, else of buffer, which receives it. Valid while both are unchanged.
    static std::string_view displayNameOf(IDObject* element, std::string& buffer);

    void clear()
    {
        m_object = nullptr;
        m_form = Form::Element;
    }

private:
    enum class Form : std::uint8_t {
        Element,   // m_object, which may be null
        NoHandle,  // handle form made from a null handle
        Handle,    // m_handle
    };

    void copyFrom(const IZVCmpObject& other)
    {
        // Both members are trivially copyable: copy the one in use.
        if (other.m_form == Form::Handle)
            std::construct_at(&m_handle, other.m_handle);
        else
            m_object = other.m_object;
        m_form = other.m_form;
    }

    union {
        IDObject* m_object;
        IHandle m_handle;
    };
    Form m_form = Form::Element;
};
