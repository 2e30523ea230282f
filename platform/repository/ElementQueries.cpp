// The stored states of elements that the context menus ask about. Every query reads an
// attribute of the element and is neutral (false, null, empty) when the attribute is absent.
#include <string>

#include "platform/repository/INObject.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"

namespace {

// Only the exact value "1" is on; "true" or an empty value counts as off.
bool isOn(const IDObject& element, std::string_view key)
{
    const std::string* value = element.findAttr(key);
    return value && *value == "1";
}

// Searches depth first through nested subsystems and stops at the first profile with exactly this
// name. A profile of another name is searched inside as well.
bool holdsProfile(const IDObject& owner, std::string_view name)
{
    for (const auto& child : owner.aggregates()) {
        // Anything that is not a subsystem is skipped together with all it holds.
        if (!dynamic_cast<const ISubsystem*>(child.get())) continue;
        if (dynamic_cast<const IProfile*>(child.get()) && static_cast<const INObject&>(*child).name() == name)
            return true;
        if (holdsProfile(*child, name)) return true;
    }
    return false;
}

} // namespace

bool IDObject::isProxyElement() const { return isOn(*this, "isProxy"); }
bool IDObject::isLoadFromVNMode() const { return isOn(*this, "loadFromVNMode"); }
bool IDObject::isOSLCLinkable() const { return isOn(*this, "isOSLCLinkable"); }

std::string IProject::getProxyElementManager() const { return getAttr("proxyElementManager"); }

// Takes the active configuration of the project's component; a project without a component has
// none.
ICodeGenConfigInfo* IProject::getConfiguration() const
{
    const IComponent* component = getComponent();
    return component ? component->getActiveConfig() : nullptr;
}

// The empty name is refused first, as it would otherwise match a profile without a name.
bool IProject::isContainProfile(std::string_view name) const { return !name.empty() && holdsProfile(*this, name); }

// Returns the first match in stored order. A handle that does not lead to a stereotype is passed
// over, and an empty name finds nothing.
IStereotype* INObject::getStereotypeByName(std::string_view name) const
{
    const std::vector<IHandle>* handles = findRefs("stereotypes");
    if (!handles || name.empty()) return nullptr;
    for (const IHandle& handle : *handles)
        if (auto* stereotype = dynamic_cast<IStereotype*>(handle.doGetObject()); stereotype && stereotype->name() == name)
            return stereotype;
    return nullptr;
}

bool IActivityGraph::isUML2Activity() const { return isOn(*this, "isUML2Activity"); }

bool IComponent::isRoundTripRefused() const { return isOn(*this, "refuseRoundTrip"); }

// Presence alone counts: with an empty "IDE" attribute this is true although getIDEName gives an
// empty name.
bool ICodeGenConfigInfo::hasIDE() const { return findAttr("IDE") != nullptr; }
std::string ICodeGenConfigInfo::getIDEName() const { return getAttr("IDE"); }
