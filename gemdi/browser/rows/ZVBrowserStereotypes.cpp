/*
 * Builds the stereotype text by following an element's stereotype references and joining their
 * names. prefixOf() runs the same listing on the element and, for a part, on its implicit class,
 * then wraps the joined result.
 */
#include "gemdi/browser/rows/ZVBrowserStereotypes.h"

#include "platform/repository/IHandle.h"
#include "platform/repository/INObject.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
// A stereotype's name: the element's when it resolves in the element's project, else the stored one.
std::string nameOf(const IDObject* element, const IHandle& handle)
{
    // A missing project, an unknown id or an object that is not an INObject all lead to the name
    // stored in the handle, so an unresolved reference still shows something.
    IProject* project = element->GetMyProject();
    if (const auto* stereotype = dynamic_cast<const INObject*>(project ? project->findById(handle.getId()) : nullptr))
        return stereotype->getName();
    return handle.getNameString();
}

// The implicit class that types a part, whose stereotypes the part shows too.
const IDObject* implicitTypeOf(const IDObject* element)
{
    if (!qlIsA<IPart>(element)) return nullptr;
    // The cast gives null for a part without a type or typed by something other than a class; an
    // explicit class is turned away by the next test.
    const auto* type = dynamic_cast<const IClass*>(element->getRefObject("otherClass"));
    return type && type->isImplicit() ? type : nullptr;
}
} // namespace

namespace ZVBrowserStereotypes {
std::string listOf(const IDObject* element)
{
    std::string list;
    const std::vector<IHandle>* refs = element ? element->findRefs(IPN::StereotypeReference) : nullptr;
    if (!refs) return list;
    for (const IHandle& handle : *refs) {
        if (!list.empty()) list += ",";
        list += nameOf(element, handle);
    }
    return list;
}

std::string prefixOf(const IDObject* element)
{
    std::string list = listOf(element);
    if (const IDObject* type = implicitTypeOf(element)) {
        const std::string more = listOf(type);
        // The comma goes in only when both lists have names: "a" and "b" give "a,b", while an
        // empty first list gives just "b".
        if (!list.empty() && !more.empty()) list += ",";
        list += more;
    }
    // The trailing space separates the sign from the row's text; an empty list adds neither sign
    // nor space.
    return list.empty() ? list : "\u00AB" + list + "\u00BB ";
}
} // namespace ZVBrowserStereotypes
