/*
 * Fills the context menus of relation arrows and message labels. After the base class's records,
 * each fillMenu works out what the two end items show, walks the model for elements that could
 * join those ends, and gathers them in a UCMElementChoice with the current one marked. The choice
 * becomes a popup whose flag depends on edit mode, on whether there are candidates, or on both.
 * The local helpers do the lookups and walks and keep no state between calls. A null menu, an
 * unset g_currentUCMProvider or an element of another type leaves just the base records.
 */
#include "gemdi/contextmenus/CGIRelationUCMProviders.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "gemdi/contextmenus/IProxyRequirementUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMElementChoice.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IUCMProvider.h"
#include "platform/repository/Metaclasses.h"

namespace {

using UCMProviderUtil::shownBy;

bool inEditMode(const CGIObject& item)
{
    // An item that is on no chart counts as not being edited.
    const CGIChart* chart = item.GetChart();
    return chart && chart->IsInEditMode();
}

// The element the reference names, on the diagram's side in a merge view (see UCMProviderUtil::referenced).
IDObject* ref(const IDObject* from, std::string_view name)
{
    // Passing null through lets callers chain lookups, such as box to role to classifier, and test
    // only the last result.
    return from ? UCMProviderUtil::referenced(*from, name) : nullptr;
}

// The class a box at an arrow's end shows (a part's class for a part).
IClass* classAt(const CGIObject* end)
{
    // A null end, an item that is not a class box, and a box showing neither a class nor a part
    // all give null.
    const auto* box = dynamic_cast<const CGIBasicClass*>(end);
    IDObject* shown = box ? shownBy(box) : nullptr;
    if (auto* cls = dynamic_cast<IClass*>(shown)) return cls;
    if (auto* part = dynamic_cast<IPart*>(shown)) return dynamic_cast<IClass*>(ref(part, "otherClass"));
    return nullptr;
}

// Attached: both end items set; an end may store its kind ("sourceEndKind" F, "targetEndKind" T by default).
bool isAttached(const CGIArrow& arrow)
{
    // An attribute that was never stored reads as empty and counts as its default, so an arrow
    // with both items and no stored kinds is attached. A source kind of "T" fails even when both
    // items are set.
    const std::string source = arrow.getAttr("sourceEndKind"), target = arrow.getAttr("targetEndKind");
    return arrow.GetArrowSource() && arrow.GetArrowTarget() && (source.empty() || source == "F") &&
           (target.empty() || target == "T");
}

// The association's own label ("linkName"), else its role names.
std::string label(const IMetaLink& end, bool backward)
{
    // With a link name "owns" the result is "owns". Without one, role "engine" and inverse role
    // "car" give "engine-car", whichever way the end is read. With no inverse role, "engine"
    // becomes "->engine" forward and "engine<-" backward.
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
    // Only direct children are looked at, so inherited ends are not found here. A null target
    // would match ends whose other class is unset, so callers check both classes first.
    for (const auto& child : from.aggregates())
        if (auto* end = dynamic_cast<IAssociationEnd*>(child.get()); end && end->getOtherClass() == to) f(*end);
}

// The class's super classes, nearest first, each once.
std::vector<const IClass*> superClassesOf(const IClass& cls)
{
    // The list is also the work queue: classes appended at the back are visited later by index,
    // which stays valid when the vector grows. If A extends B and C, and both extend D, it becomes
    // A, B, C, D and the result is B, C, D. Starting with the class itself also keeps a cycle from
    // adding it again or looping for ever.
    std::vector<const IClass*> found{&cls};
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const auto& child : found[i]->aggregates())
            if (const auto* general = dynamic_cast<const IGeneralization*>(child.get()))
                if (const auto* super = dynamic_cast<const IClass*>(general->getSuperClass());
                    super && std::find(found.begin(), found.end(), super) == found.end())
                    found.push_back(super);
    found.erase(found.begin());
    return found;
}

// The associations from the class or its super classes to the other class or its super classes, leaving out
// those from the class itself to the other class itself, which are listed directly.
template <class F> void forEachInheritedAssociation(const IClass& from, const IClass& to, F&& f)
{
    // Both lists start with the class itself, so mixed pairs count too. If Car extends Vehicle and
    // Engine extends Device, ends from Car to Device, Vehicle to Engine and Vehicle to Device are
    // passed on, while Car to Engine is skipped.
    std::vector<const IClass*> sources = superClassesOf(from), targets = superClassesOf(to);
    sources.insert(sources.begin(), &from);
    targets.insert(targets.begin(), &to);
    for (const IClass* source : sources)
        for (const auto& child : source->aggregates())
            if (auto* end = dynamic_cast<IAssociationEnd*>(child.get())) {
                const IClass* other = end->getOtherClass();
                if (!other || (source == &from && other == &to)) continue;
                if (std::find(targets.begin(), targets.end(), other) != targets.end()) f(*end);
            }
}

} // namespace

void CGIAssociationEndUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIArrowUCMProvider::fillMenu(menu, element, context);
    const auto* arrow = dynamic_cast<const CGIAssociationEnd*>(element);
    if (!menu || !g_currentUCMProvider || !arrow) return;
    const IClass* source = classAt(arrow->GetArrowSource());
    const IClass* target = classAt(arrow->GetArrowTarget());
    // An arrow that is loose at one end, or whose ends lead to no class, keeps the arrow records
    // and gets no popup at all.
    if (!source || !target || !isAttached(*arrow)) return;
    UCMElementChoice choice;
    const IDObject* shown = UCMProviderUtil::referenced(*arrow, "modelObject");
    const IDObject* inverseShown = UCMProviderUtil::referenced(*arrow, "inverseModelObject");
    // Ends owned by the source class are listed whether or not they have an inverse.
    forEachAssociationTo(*source, target,
                         [&](IAssociationEnd& end) { choice.addCandidate(label(end, false), &end, &end == shown); });
    // For a class associated with itself the second walk would visit the same ends again and list
    // them twice.
    if (target != source)
        forEachAssociationTo(*target, source, [&](IAssociationEnd& end) {
            // An end with an inverse is represented by its partner in the first walk, so only
            // one-way ends are added here. A one-way end "car" from Engine to Car shows as "car<-"
            // on an arrow drawn from Car to Engine.
            if (!end.getInverse()) choice.addCandidate(label(end, true), &end, &end == inverseShown);
        });
    // Inherited associations are offered only when the arrow joins two instances; between plain
    // classes the direct ones are the whole choice.
    const bool instances = UCMProviderUtil::referenced(*arrow, "sourceInstance") &&
                           UCMProviderUtil::referenced(*arrow, "targetInstance");
    if (instances) {
        forEachInheritedAssociation(*source, *target, [&](IAssociationEnd& end) {
            choice.addCandidate(label(end, false), &end, &end == shown);
        });
        if (target != source)
            forEachInheritedAssociation(*target, *source, [&](IAssociationEnd& end) {
                // There is no inverse test here, so an inherited two-way association can be listed
                // once from each side.
                choice.addCandidate(label(end, true), &end, &end == inverseShown);
            });
    }
    const bool editing = inEditMode(*arrow);
    // While editing, an empty choice adds nothing. Outside edit mode the popup is added even when
    // empty, with the flag false.
    if (!editing || !choice.empty()) choice.addPopup(menu, UCMItemTexts::SelectAssociation, editing);
}

void CGIInheritanceUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIArrowUCMProvider::fillMenu(menu, element, context);
    const auto* arrow = dynamic_cast<const CGIInheritance*>(element);
    if (!menu || !arrow || !g_currentUCMProvider) return;
    // An object instance is replaced by its class, because the dependencies searched for below
    // belong to the class and point at a class. Other items stand for the element they show.
    auto endOf = [](const CGIObject* item) -> IDObject* {
        if (!item) return nullptr;
        if (dynamic_cast<const CGIObjectInstance*>(item)) return classAt(item);
        return shownBy(item);
    };
    const IDObject* source = endOf(arrow->GetArrowSource());
    const IDObject* target = endOf(arrow->GetArrowTarget());
    auto* dependency = dynamic_cast<IDependency*>(shownBy(arrow));
    UCMElementChoice choice;
    // Candidates are collected only when the arrow itself shows a dependency. An arrow showing
    // something else leaves the choice empty and so gets no popup in edit mode.
    if (source && target && dependency)
        for (const auto& child : source->aggregates())
            if (auto* candidate = dynamic_cast<IDependency*>(child.get());
                candidate && ref(candidate, "dependsOn") == target)
                choice.addCandidate(candidate->getName(), candidate, candidate == dependency);
    const bool editing = inEditMode(*arrow);
    if (!editing || !choice.empty()) choice.addPopup(menu, UCMItemTexts::SelectDependency, editing);
    // The suspect items depend on the kind of dependency shown, not on edit mode or on the popup.
    // A null dependency fails the cast.
    if (dynamic_cast<IProxyDependency*>(dependency))
        IProxyDependencyUCMProvider::addSuspectItems(menu, dependency, context);
}

namespace {

// The class a classifier-role box at an arrow's end stands for.
IClass* roleClassAt(const CGIObject* end)
{
    // Each step may yield null, for an end that is not a role box or a role without a formal
    // classifier, and the result is then null.
    const auto* box = dynamic_cast<const CGIClassifierRole*>(end);
    const auto* role = dynamic_cast<const IClassifierRole*>(shownBy(box));
    return dynamic_cast<IClass*>(ref(role, "formalClassifier"));
}

// "Change direction" and "Realization Of " over the receiving class's operations, the formal one marked.
void addCollaborationMessageItems(MenuStructure* menu, const CGIObject& item, const CGIArrow* message)
{
    // A null message, as for a label that follows none, ends up with no classifier, so the
    // function returns before adding either item.
    const CGIObject* targetBox = message ? message->GetArrowTarget() : nullptr;
    const auto* box = dynamic_cast<const CGIClassifierRole*>(targetBox);
    const auto* role = dynamic_cast<const IClassifierRole*>(shownBy(box));
    const IDObject* classifier = ref(role, "formalClassifier");
    if (!classifier) return;
    // A classifier that is not a class still gets both items, the second with no operations to
    // choose from.
    const auto* receiver = dynamic_cast<const IClass*>(classifier);
    const IDObject* model = shownBy(&item);
    // A label that shows no element of its own uses the element of the message it follows. For the
    // message arrow, item and message are the same object and this changes nothing.
    if (!model) model = shownBy(message);
    const IDObject* formal = ref(model, "formalMessage");
    UCMElementChoice choice;
    if (receiver)
        for (IDObject* operation : receiver->getOperations(true)) {
            const auto* signature = dynamic_cast<const IInterfaceItem*>(operation);
            choice.addCandidate(signature ? signature->getSignature() : std::string(), operation, operation == formal);
        }
    menu->addItem(UCMItemTexts::ChangeDirection, 5408, UCMMenuGroup::Element);
    choice.addPopup(menu, UCMItemTexts::RealizationOf, inEditMode(item));
}

} // namespace

void CGIMessageUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIArrowUCMProvider::fillMenu(menu, element, context);
    const auto* arrow = dynamic_cast<const CGIMessage*>(element);
    if (!menu || !arrow || !g_currentUCMProvider) return;
    addCollaborationMessageItems(menu, *arrow, arrow);
}

void CGIMessageLabelUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIObjectUCMProvider::fillMenu(menu, element, context);
    const auto* label = dynamic_cast<const CGIMessageLabel*>(element);
    if (!menu || !label || !g_currentUCMProvider) return;
    // The label finds its message through "follows"; the edit mode is still taken from the label's
    // own chart.
    addCollaborationMessageItems(menu, *label, dynamic_cast<const CGIMessage*>(label->getRefObject("follows")));
}

void CGIAssociationRoleUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIArrowUCMProvider::fillMenu(menu, element, context);
    const auto* arrow = dynamic_cast<const CGIAssociationRole*>(element);
    if (context != 2 || !menu || !arrow || !g_currentUCMProvider) return;
    const IClass* source = roleClassAt(arrow->GetArrowSource());
    const IClass* target = roleClassAt(arrow->GetArrowTarget());
    const IDObject* role = shownBy(arrow);
    const IDObject* first = ref(role, "formalAssoc1");
    const IDObject* second = ref(role, "formalAssoc2");
    // A role can name two formal associations, so two entries may be marked. The null test keeps a
    // missing candidate from matching an unset reference.
    auto formal = [&](const IDObject* candidate) { return candidate && (candidate == first || candidate == second); };
    UCMElementChoice choice;
    // The forward walk takes meta links of all kinds, not just association ends; the backward walk
    // takes association ends without an inverse, so that a two-way association is not repeated.
    if (source && target) {
        for (const auto& child : source->aggregates())
            if (auto* link = dynamic_cast<IMetaLink*>(child.get()); link && ref(link, "otherClass") == target)
                choice.addCandidate(label(*link, false), link, formal(link));
        if (target != source)
            forEachAssociationTo(*target, source, [&](IAssociationEnd& end) {
                if (!end.getInverse()) choice.addCandidate(label(end, true), &end, formal(&end));
            });
    }
    // Unlike the association arrow's popup, this one is added even when it is empty in edit mode.
    choice.addPopup(menu, UCMItemTexts::RealizationOf, inEditMode(*arrow));
}

namespace {

// The flows beside the flow in its owner that join the same two ends through the same two ports, in model order.
std::vector<IInformationFlow*> flowsBetween(const IDObject& flow, const IDObject* port1, const IDObject* port2)
{
    std::vector<IInformationFlow*> found;
    const IDObject* owner = flow.getOwner();
    if (!owner) return found;
    const IDObject* end1 = ref(&flow, "end1");
    const IDObject* end2 = ref(&flow, "end2");
    // The ends are compared in order, so a flow with end1 and end2 swapped does not match. The
    // given flow passes its own tests and is therefore among the results.
    for (const auto& child : owner->aggregates())
        if (auto* other = dynamic_cast<IInformationFlow*>(child.get());
            other && ref(other, "end1") == end1 && ref(other, "end2") == end2 && ref(other, "end1Port") == port1 &&
            ref(other, "end2Port") == port2)
            found.push_back(other);
    return found;
}

} // namespace

void CGIInformationFlowUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIArrowUCMProvider::fillMenu(menu, element, context);
    const auto* arrow = dynamic_cast<const CGIInformationFlow*>(element);
    if (!menu || !arrow || !g_currentUCMProvider || !arrow->IsValid()) return;
    const CGIObject* sourceItem = arrow->GetArrowSource();
    const CGIObject* targetItem = arrow->GetArrowTarget();
    if (!sourceItem || !targetItem) return;
    IDObject* flow = shownBy(arrow);
    UCMElementChoice choice;
    // Without a flow, or with an end that shows nothing, the popup is still present but empty and
    // with its flag false.
    if (!flow || !shownBy(sourceItem) || !shownBy(targetItem)) {
        choice.addPopup(menu, UCMItemTexts::SelectFlow, false);
    } else {
        const IDObject* port1 = ref(flow, "end1Port");
        const IDObject* port2 = ref(flow, "end2Port");
        // A flow that does not name both ports gets no popup. Edit mode plays no part here; the
        // flag follows from there being candidates.
        if (port1 && port2) {
            for (IInformationFlow* candidate : flowsBetween(*flow, port1, port2))
                choice.addCandidate(candidate->getName(), candidate, candidate == flow);
            choice.addPopup(menu, UCMItemTexts::SelectFlow, !choice.empty());
        }
    }
    // Flipping is independent of the popup and is offered even when no candidates were looked for.
    if (arrow->GetIsEmbeddedFlow()) menu->addItem(UCMItemTexts::FlipFlowDirection, 5424, UCMMenuGroup::Element);
}

namespace {

// A link's end: the part or instance a box shows, and the port when the end item is a port on such a box.
struct LinkEnd {
    IDObject* part = nullptr;
    IDObject* port = nullptr;
};

LinkEnd linkEndAt(const CGIObject* item)
{
    if (!item) return {};
    // A port sits on a box, so its parent supplies the part and the port item itself supplies the
    // port. Every other item is taken as the part, with no port.
    if (dynamic_cast<const CGIPortConnector*>(item)) {
        const CGIObject* box = item->GetParent();
        return {shownBy(box), shownBy(item)};
    }
    return {shownBy(item), nullptr};
}

// The class a link end stands for: a part's class, else an instance's classifier ("classifier").
IClass* classOfLinkEnd(const IDObject* part)
{
    // Parts are meta links and keep their class under another reference than instances do. A null
    // part falls through both lookups and gives null.
    if (const auto* link = dynamic_cast<const IMetaLink*>(part)) return dynamic_cast<IClass*>(ref(link, "otherClass"));
    return dynamic_cast<IClass*>(ref(part, "classifier"));
}

// The links beside the ends' owners that join the two ends through the two ports, either way, in model order.
std::vector<IObjectLink*> linksBetween(const LinkEnd& source, const LinkEnd& target)
{
    std::vector<IObjectLink*> found;
    for (const IDObject* end : {source.part, target.part}) {
        const IDObject* owner = end ? end->getOwner() : nullptr;
        if (!owner) continue;
        for (const auto& child : owner->aggregates()) {
            auto* link = dynamic_cast<IObjectLink*>(child.get());
            // When both ends have the same owner its children are walked twice, and this test
            // keeps each link from being listed twice.
            if (!link || std::find(found.begin(), found.end(), link) != found.end()) continue;
            const IDObject *from = ref(link, "from"), *to = ref(link, "to");
            const IDObject *fromPort = ref(link, "fromPort"), *toPort = ref(link, "toPort");
            // Each port stays with its part when the direction is reversed. For ends a with port p
            // and b with port q, a link from b to a matches only with q as fromPort and p as
            // toPort.
            if ((from == source.part && to == target.part && fromPort == source.port && toPort == target.port) ||
                (from == target.part && to == source.part && fromPort == target.port && toPort == source.port))
                found.push_back(link);
        }
    }
    return found;
}

} // namespace

void CGIObjectLinkUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIArrowUCMProvider::fillMenu(menu, element, context);
    const auto* arrow = dynamic_cast<const CGIObjectLink*>(element);
    if (!menu || !arrow || !g_currentUCMProvider || !isAttached(*arrow)) return;
    const LinkEnd source = linkEndAt(arrow->GetArrowSource()), target = linkEndAt(arrow->GetArrowTarget());
    const bool editing = inEditMode(*arrow);
    auto* shown = dynamic_cast<IObjectLink*>(shownBy(arrow));
    UCMElementChoice choice;
    if (source.part && target.part)
        for (IObjectLink* link : linksBetween(source, target))
            choice.addCandidate(link->getName(), link, link == shown);
    // The popup is added even without candidates; its flag needs both edit mode and at least one
    // link.
    choice.addPopup(menu, UCMItemTexts::SelectLink, editing && !choice.empty());
    if (!shown) return;
    // The associations between the ends' classes and their super classes that the link may instantiate.
    const IClass* from = classOfLinkEnd(source.part);
    const IClass* to = classOfLinkEnd(target.part);
    const IDObject* instantiated = ref(shown, "instantiates");
    // The link may name either end of a two-way association, while the walk from one class finds
    // just the end that class owns. Comparing with the inverse too marks the entry in both cases.
    const IDObject* inverse = dynamic_cast<const IMetaLink*>(instantiated) ? ref(instantiated, "inverse") : nullptr;
    auto add = [&](IAssociationEnd& end) {
        choice.addCandidate(label(end, false), &end, &end == instantiated || (inverse && &end == inverse));
    };
    if (from && to) {
        // Direct ends come first. The second walk leaves out exactly those, so no end is added
        // twice.
        forEachAssociationTo(*from, to, add);
        forEachInheritedAssociation(*from, *to, add);
    }
    choice.addPopup(menu, UCMItemTexts::SelectAssociationToInstantiate, editing && !choice.empty());
}
