// The new-term stereotypes of a project, found by the metaclass they apply to.
#include <string>
#include <vector>

#include "platform/repository/Metaclasses.h"

namespace {
// Tells whether the stereotype is marked as a new term and lists the metaclass in "m2Classes", a
// comma-separated text. With "IClass, IActor" the pieces are "IClass" and " IActor"; blanks around
// a name are trimmed before the exact, case-sensitive comparison.
bool appliesTo(const IStereotype& stereotype, std::string_view metaClassName)
{
    if (stereotype.getAttr("isNewTerm") != "1") return false;
    const std::string classes = stereotype.getAttr("m2Classes");
    std::size_t start = 0;
    while (start <= classes.size()) {
        std::size_t comma = classes.find(',', start);
        if (comma == std::string::npos) comma = classes.size();
        std::string_view name(classes.data() + start, comma - start);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (name == metaClassName) return true;
        // After the last name this becomes size + 1, which ends the loop; a start equal to size
        // still gets one pass, for an empty last name.
        start = comma + 1;
    }
    return false;
}
} // namespace

// Walks the whole project depth first and returns the first match in model order, or null. A null
// project means the active one.
IStereotype* IStereotype::getNewTermStereotype(std::string_view metaClassName, IProject* project)
{
    if (!project) project = CurrentWorkspace::GetActiveProject();
    if (!project) return nullptr;
    std::vector<IDObject*> todo{project};
    while (!todo.empty()) {
        IDObject* element = todo.back();
        todo.pop_back();
        if (auto* stereotype = dynamic_cast<IStereotype*>(element); stereotype && appliesTo(*stereotype, metaClassName))
            return stereotype;
        const auto& children = element->aggregates();
        // Pushed in reverse so that the first child is popped, and searched, first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back(it->get());
    }
    return nullptr;
}

bool IStereotype::isNewTermMetaClass(std::string_view metaClassName)
{
    return getNewTermStereotype(metaClassName, nullptr) != nullptr;
}
