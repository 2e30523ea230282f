/*
 * Resolves, compares and names a model element held either as a pointer or as a handle. m_form
 * tells which union member is in use, and the methods branch on it before touching either. Apart
 * from resolveObject, lookups use what is already loaded, so an unloaded handle yields no element.
 * Both getDisplayName forms end in displayNameOf, which picks between graphic name, path name and
 * own name.
 */
#include "gemdi/engine/tree/IZVCmpObject.h"

#include <string_view>

#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVCGIFacade.h"
#include "gemdi/engine/support/ZVLastAnswers.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

IZVCmpObject::IZVCmpObject(const IHandle* handle) : m_object(nullptr)
{
    if (handle) {
        // The union starts with m_object in use; construct_at makes m_handle the live member
        // before m_form says so.
        std::construct_at(&m_handle, *handle);
        m_form = Form::Handle;
    } else {
        m_form = Form::NoHandle;
    }
}

INObject* IZVCmpObject::getNObject() const
{
    IDObject* element = getObject();
    return qlIsA<INObject>(element) ? static_cast<INObject*>(element) : nullptr;
}

// Tries the cheap answers first and loads only when the handle's element is absent and a project
// is given.
IDObject* IZVCmpObject::resolveObject(IProject* project) const
{
    if (m_form == Form::Element) return m_object;
    if (m_form == Form::NoHandle) return nullptr;
    if (IDObject* loaded = m_handle.getObject()) return loaded;
    if (!project) return nullptr;
    CZVProjectSwitchGuard guard(project);
    // This setting is static, so the old value is kept and put back after the load; otherwise
    // later loads elsewhere would run with it switched off.
    const bool createURs = IUnit::createURs();
    IUnit::setCreateUR(false);
    // Works on a copy, so the stored handle keeps its own project.
    IHandle inProject = m_handle;
    inProject.setProject(project);
    IDObject* element = inProject.doGetObject();
    IUnit::setCreateUR(createURs);
    return element;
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
    // A pointer and a handle to the same element compare unequal; hasSameId is the test that looks
    // through the form.
    if (m_form != other.m_form) return false;
    switch (m_form) {
    case Form::Element: return m_object == other.m_object;
    case Form::Handle: return m_handle == other.m_handle;
    case Form::NoHandle: break;
    }
    // Two references made from null handles are equal.
    return true;
}

void IZVCmpObject::getHandle(IHandle& out) const
{
    if (m_form == Form::Handle) {
        out = m_handle;
        return;
    }
    out = m_form == Form::Element && m_object ? m_object->getHandle() : IHandle();
}

void IZVCmpObject::getHandleString(std::string& out) const
{
    out.clear();
    if (m_form == Form::Handle) {
        out = m_handle.handle2StringAsIs();
    } else if (m_form == Form::Element && m_object) {
        out = m_object->getHandle().handle2StringAsIs();
    }
}

namespace {
constexpr std::string_view kShadowPrefix = "ShadowProject::";

struct NameKinds {
    bool named = false;      // an INObject
    bool pathNamed = false;  // a package or a class: shown by its path name in some modes
};

// One walk up the metaclass chain answers every type test of the display name. The answer
// for the last metaclass is kept: references come in runs of one kind.
NameKinds nameKindsOf(const IDObject& element)
{
    const MetaClass* const of = &element.metaClass();
    return ZVLastAnswers<const MetaClass*, NameKinds, 1, NameKinds>::get(of, [of] {
        static const MetaClass& named = INObject::staticMetaClass();
        static const MetaClass& subsystem = ISubsystem::staticMetaClass();
        static const MetaClass& cls = IClass::staticMetaClass();
        NameKinds kinds;
        // The walk stops at INObject, so a subsystem or class has to be met below it. For a class,
        // pathNamed is set first, then named.
        for (const MetaClass* mc = of; mc; mc = mc->parent) {
            if (mc == &subsystem || mc == &cls) kinds.pathNamed = true;
            if (mc == &named) {
                kinds.named = true;
                break;
            }
        }
        return kinds;
    });
}

// Writes the display name of element into out, which is empty.
void writeDisplayName(std::string& out, IDObject* element)
{
    const std::string_view name = IZVCmpObject::displayNameOf(element, out);
    // When the name was built in out, the view already points there and copying is needless;
    // otherwise it views the element's own name.
    if (name.data() != out.data()) out.assign(name);
}
} // namespace

std::string_view IZVCmpObject::displayNameOf(IDObject* element, std::string& buffer)
{
    const NameKinds kinds = element ? nameKindsOf(*element) : NameKinds{};
    // A null element has no kinds and takes this branch too.
    if (!kinds.named) {
        IZVCGIFacade::getGraphicName(buffer, element);
        return buffer;
    }
    auto* named = static_cast<INObject*>(element);
    if (kinds.pathNamed) {
        CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
        const std::uint32_t mode = manager ? manager->getMode() : 0;
        // RoundTrip shows the path for every package and class, Session only for those not
        // directly under a project. In other modes, or without a manager, the plain name is used.
        if (mode == ZVManagerMode::RoundTrip ||
            (mode == ZVManagerMode::Session && !qlIsA<IProject>(element->getOwner()))) {
            buffer.clear();
            named->appendFullPathName(buffer);
            // ShadowProject::A::B is shown as A::B.
            if (std::string_view(buffer).starts_with(kShadowPrefix)) buffer.erase(0, kShadowPrefix.size());
            return buffer;
        }
    }
    return named->name();
}

void IZVCmpObject::getDisplayName(std::string& out) const
{
    out.clear();
    if (m_form == Form::Handle) {
        IDObject* element = m_handle.getObject();
        if (!element) {
            // The element is not loaded for its name; the name text kept in the handle serves
            // instead.
            out = m_handle.getNameString();
            return;
        }
        writeDisplayName(out, element);
        return;
    }
    if (m_form == Form::Element && m_object) writeDisplayName(out, m_object);
}

std::string IZVCmpObject::getDisplayName() const
{
    std::string out;
    getDisplayName(out);
    return out;
}
