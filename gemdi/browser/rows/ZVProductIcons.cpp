/*
 * Finds an element's icon by comparing metaclass names with a fixed table, starting at the
 * element's own metaclass and moving up through its parents. Nothing is cached, so each call
 * repeats the search.
 */
#include "gemdi/browser/rows/ZVProductIcons.h"

#include <string_view>
#include <utility>

#include "platform/repository/IDObject.h"
#include "platform/repository/MetaClass.h"

// The chain is the outer loop, so a closer metaclass wins over a more distant one wherever the two
// stand in the table. A metaclass without an entry whose parent is IClass gets Class (3).
int riGetObjectIcon(const IDObject* element)
{
    // Names must match the metaclass names exactly, including case. The order of entries has no
    // effect as long as no name appears twice.
    static constexpr std::pair<std::string_view, int> table[] = {
        {"IProject", ZVProductIcon::Project},         {"IProfile", ZVProductIcon::Profile},
        {"ISubsystem", ZVProductIcon::Package},       {"IStateChart", ZVProductIcon::Statechart},
        {"IActor", ZVProductIcon::Actor},             {"IUseCase", ZVProductIcon::UseCase},
        {"IClass", ZVProductIcon::Class},             {"IType", ZVProductIcon::Type},
        {"IAttribute", ZVProductIcon::Attribute},     {"IArgument", ZVProductIcon::Argument},
        {"IOperation", ZVProductIcon::Operation},     {"IEvent", ZVProductIcon::Event},
        {"IAssociationEnd", ZVProductIcon::Association}, {"IGeneralization", ZVProductIcon::Generalization},
        {"IAbsDependency", ZVProductIcon::Dependency}, {"IState", ZVProductIcon::State},
        {"ITransition", ZVProductIcon::Transition},   {"IMSC", ZVProductIcon::Sequence},
        {"IVeryAbsDiagram", ZVProductIcon::Diagram},  {"IComponent", ZVProductIcon::Component},
        {"ICodeGenConfigInfo", ZVProductIcon::Configuration}, {"IAbsAnnotation", ZVProductIcon::Comment},
        {"ITag", ZVProductIcon::Tag},                 {"IStereotype", ZVProductIcon::Stereotype},
        {"IAbstractFile", ZVProductIcon::File},       {"IRequirement", ZVProductIcon::Requirement},
        {"IPart", ZVProductIcon::Part},               {"IAbstractPort", ZVProductIcon::Port},
    };
    // Has to come before the loop, which dereferences the element.
    if (!element) return ZVProductIcon::Element;
    // The nearest metaclass up the chain that has an icon of its own.
    for (const MetaClass* mc = &element->metaClass(); mc; mc = mc->parent)
        for (const auto& [name, icon] : table)
            if (mc->name == name) return icon;
    // Reached when the chain ends without a match, so a metaclass unknown to the table still gets
    // a valid index.
    return ZVProductIcon::Element;
}
