/*
 * Holds a reference in one of two forms, chosen by m_isHandle: a live pointer in m_object or an
 * owned handle in m_handle. Methods that read these fields test the flag first, because a
 * handle-form reference may have no handle and must not fall back to m_object. The id, placeholder
 * and named-object checks build on getObject, which uses what is loaded; resolveObject is the path
 * that can load.
 */
#include "gemdi/engine/IZVCmpObject.h"

#include <string_view>

#include "gemdi/engine/CZVProjectSwitchGuard.h"
#include "gemdi/engine/CZeltaVineManager.h"
#include "gemdi/engine/IZVCGIFacade.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

IZVCmpObject::IZVCmpObject(const IHandle* handle) : m_isHandle(true)
{
    // A null handle leaves the flag true, so the result is empty yet unequal to an empty live
    // reference.
    if (handle) m_handle = std::make_unique<IHandle>(*handle);
}

IZVCmpObject::IZVCmpObject(const IZVCmpObject& other)
    : m_object(other.m_object),
      m_handle(other.m_handle ? std::make_unique<IHandle>(*other.m_handle) : nullptr),
      m_isHandle(other.m_isHandle)
{
}

IZVCmpObject::IZVCmpObject(IZVCmpObject&& other) noexcept
    : m_object(other.m_object), m_handle(std::move(other.m_handle)), m_isHandle(other.m_isHandle)
{
    other.m_object = nullptr;
    // Without this reset the source would stay in handle form with its handle gone; now it matches
    // a default-constructed reference.
    other.m_isHandle = false;
}

IZVCmpObject& IZVCmpObject::operator=(const IZVCmpObject& other)
{
    if (this == &other) return *this;
    // The handle is copied first, so if the allocation throws, the old contents are still
    // complete.
    m_handle = other.m_handle ? std::make_unique<IHandle>(*other.m_handle) : nullptr;
    m_object = other.m_object;
    m_isHandle = other.m_isHandle;
    return *this;
}

IZVCmpObject& IZVCmpObject::operator=(IZVCmpObject&& other) noexcept
{
    if (this == &other) return *this;
    m_handle = std::move(other.m_handle);
    m_object = other.m_object;
    m_isHandle = other.m_isHandle;
    other.m_object = nullptr;
    other.m_isHandle = false;
    return *this;
}

IZVCmpObject::~IZVCmpObject() = default;

void IZVCmpObject::clear()
{
    m_handle.reset();
    m_object = nullptr;
    m_isHandle = false;
}

IDObject* IZVCmpObject::getObject() const
{
    if (!m_isHandle) return m_object;
    return m_handle ? m_handle->getObject() : nullptr;
}

INObject* IZVCmpObject::getNObject() const
{
    IDObject* element = getObject();
    return qlIsA<INObject>(element) ? static_cast<INObject*>(element) : nullptr;
}

IDObject* IZVCmpObject::resolveObject(IProject* project) const
{
    if (!m_isHandle) return m_object;
    if (!m_handle) return nullptr;
    if (IDObject* loaded = m_handle->getObject()) return loaded;
    if (!project) return nullptr;
    CZVProjectSwitchGuard guard(project);
    // Placeholder creation is off during the load, so that looking up a missing element does not
    // create one; the previous setting is put back afterwards.
    const bool createURs = IUnit::createURs();
    IUnit::setCreateUR(false);
    // The project is set on a copy, which leaves the stored handle unchanged for later
    // comparisons.
    IHandle inProject = *m_handle;
    inProject.setProject(project);
    IDObject* element = inProject.doGetObject();
    IUnit::setCreateUR(createURs);
    return element;
}

bool IZVCmpObject::isEmpty() const
{
    if (!m_isHandle) return m_object == nullptr;
    return !m_handle || m_handle->isEmpty();
}

bool IZVCmpObject::isUnresolved() const
{
    IDObject* element = getObject();
    return !element || element->isUR();
}

bool IZVCmpObject::hasSameId(const IZVCmpObject& other) const
{
    IDObject* mine = getObject();
    IDObject* theirs = other.getObject();
    return mine && theirs && mine->getID() == theirs->getID();
}

bool IZVCmpObject::operator==(const IZVCmpObject& other) const
{
    // The two forms are unequal even when they lead to the same element; hasSameId compares across
    // forms.
    if (m_isHandle != other.m_isHandle) return false;
    if (!m_isHandle) return m_object == other.m_object;
    if (m_handle.get() == other.m_handle.get()) return true;
    return m_handle && other.m_handle && *m_handle == *other.m_handle;
}

void IZVCmpObject::getHandle(IHandle& out) const
{
    if (m_isHandle) {
        out = m_handle ? *m_handle : IHandle();
        return;
    }
    out = m_object ? m_object->getHandle() : IHandle();
}

void IZVCmpObject::getHandleString(std::string& out) const
{
    out.clear();
    if (m_isHandle) {
        if (m_handle) out = m_handle->handle2StringAsIs();
    } else if (m_object) {
        out = m_object->getHandle().handle2StringAsIs();
    }
}

namespace {
constexpr std::string_view kShadowPrefix = "ShadowProject::";

void displayNameOf(std::string& out, IDObject* element)
{
    if (!qlIsA<INObject>(element)) {
        IZVCGIFacade::getGraphicName(out, element);
        return;
    }
    auto* named = static_cast<INObject*>(element);
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    const std::uint32_t mode = manager ? manager->getMode() : 0;
    const bool ownedByProject = qlIsA<IProject>(element->getOwner());
    // Outside RoundTrip the plain name is used, except in Session for an element not owned
    // directly by the project. Example: in Session a class C inside a subsystem P gets its full
    // path, with "ShadowProject::P::C" cut to "P::C"; directly under the project it is just "C".
    if (mode != ZVManagerMode::RoundTrip && (ownedByProject || mode != ZVManagerMode::Session)) {
        out = named->name();
        return;
    }
    if (qlIsA<ISubsystem>(element) || qlIsA<IClass>(element)) {
        out = named->getFullPathName();
        if (std::string_view(out).starts_with(kShadowPrefix)) out.erase(0, kShadowPrefix.size());
        return;
    }
    out = named->name();
}
} // namespace

void IZVCmpObject::getDisplayName(std::string& out) const
{
    out.clear();
    if (m_isHandle) {
        if (!m_handle) return;
        IDObject* element = m_handle->getObject();
        if (!element) {
            // The handle's own name text stands in, so asking for a name does not load the
            // element.
            out = m_handle->getNameString();
            return;
        }
        displayNameOf(out, element);
        return;
    }
    if (m_object) displayNameOf(out, m_object);
}

std::string IZVCmpObject::getDisplayName() const
{
    std::string out;
    getDisplayName(out);
    return out;
}
