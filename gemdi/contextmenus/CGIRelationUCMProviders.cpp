#include "gemdi/contextmenus/CGIRelationUCMProviders.h"

#include <string>

#include "gemdi/contextmenus/IProxyRequirementUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMElementChoice.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"

namespace {

bool inEditMode(const CGIObject& item)
{
    const CGIChart* chart = item.GetChart();
    return chart && chart->IsInEditMode();
}

// The class a box at an arrow's end shows.
IClass* classAt(const CGIObject* end)
{
    const auto* box = dynamic_cast<const CGIBasicClass*>(end);
    return box ? box->GetClassModelObject() : nullptr;
}

// Attached: both end items set; an end may store its kind ("sourceEndKind" F, "targetEndKind" T by default).
bool isAttached(const CGIArrow& arrow)
{
    const std::string source = arrow.getAttr("sourceEndKind"), target = arrow.getAttr("targetEndKind");
    return arrow.GetArrowSource() && arrow.GetArrowTarget() && (source.empty() || source == "F") &&
           (target.empty() || target == "T");
}

// The association's own label ("linkName"), else its role names.
std::string label(const IAssociationEnd& end, bool backward)
{
    const std::string link = end.getAttr("linkName");
    if (!link.empty()) return link;
    const std::string role = end.getName();
    const auto* inverse = dynamic_cast<const INObject*>(end.getInverse());
    const std::string inverseRole = inverse ? inverse->getName() : std::string();
    if (!inverseRole.empty()) return role + "-" + inverseRole;
    return backward ? role + "<-" : "->" + role;
}

// The association ends of the class that lead to the other class, in model order.
template <class F> void forEachAssociationTo(const IClass& from, const IClass* to, F&& f)
{
    for (const auto& child : from.aggregates())
        if (auto* end = dynamic_cast<IAssociationEnd*>(child.get()); end && end->getOtherClass() == to) f(*end);
}

} // namespace

void CGIAssociationEndUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIArrowUCMProvider::fillMenu(menu, element, context);
    const auto* arrow = dynamic_cast<const CGIAssociationEnd*>(element);
    if (!menu || !g_currentUCMProvider || !arrow) return;
    const IClass* source = classAt(arrow->GetArrowSource());
    const IClass* target = classAt(arrow->GetArrowTarget());
    if (!source || !target || !isAttached(*arrow)) return;
    UCMElementChoice choice;
    const IDObject* shown = arrow->GetModelObject();
    const IDObject* inverseShown = arrow->GetInverseModelObject();
    forEachAssociationTo(*source, target,
                         [&](IAssociationEnd& end) { choice.addCandidate(label(end, false), &end, &end == shown); });
    if (target != source)
        forEachAssociationTo(*target, source, [&](IAssociationEnd& end) {
            if (!end.getInverse()) choice.addCandidate(label(end, true), &end, &end == inverseShown);
        });
    const bool editing = inEditMode(*arrow);
    if (!editing || !choice.empty()) choice.addPopup(menu, UCMItemTexts::SelectAssociation, editing);
}

void CGIInheritanceUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIArrowUCMProvider::fillMenu(menu, element, context);
    const auto* arrow = dynamic_cast<const CGIInheritance*>(element);
    if (!menu || !arrow || !g_currentUCMProvider) return;
    auto endOf = [](const CGIObject* item) -> IDObject* {
        if (!item) return nullptr;
        if (dynamic_cast<const CGIObjectInstance*>(item)) return classAt(item);
        return item->GetModelObject();
    };
    const IDObject* source = endOf(arrow->GetArrowSource());
    const IDObject* target = endOf(arrow->GetArrowTarget());
    auto* dependency = dynamic_cast<IDependency*>(arrow->GetModelObject());
    UCMElementChoice choice;
    if (source && target && dependency)
        for (const auto& child : source->aggregates())
            if (auto* candidate = dynamic_cast<IDependency*>(child.get());
                candidate && candidate->getDependsOn() == target)
                choice.addCandidate(candidate->getName(), candidate, candidate == dependency);
    const bool editing = inEditMode(*arrow);
    if (!editing || !choice.empty()) choice.addPopup(menu, UCMItemTexts::SelectDependency, editing);
    if (dynamic_cast<IProxyDependency*>(dependency))
        IProxyDependencyUCMProvider::addSuspectItems(menu, dependency, context);
}
