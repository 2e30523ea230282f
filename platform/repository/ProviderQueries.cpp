// Stored states the menu providers ask about. Every query reads what the element stores and is neutral
// (false, null, empty) when that is absent.
#include <exception>
#include <string>

#include "platform/repository/INObject.h"
#include "platform/repository/MetaClass.h"
#include "platform/repository/Metaclasses.h"

bool IDObject::isLoadOnDemandMode() const { return getAttr("loadOnDemandMode") == "1"; }
bool IDObject::isDocument() const { return getAttr("isDocument") == "1"; }

std::string INObject::getCalculatedUserClassName() const
{
    // A new-term stereotype takes precedence, so the stored user class name is used only when
    // there is none.
    if (const IStereotype* term = getNewTermStereotype()) return term->getName();
    return getUsrClassName();
}

std::string INObject::getTagValue(std::string_view tagName) const
{
    // A missing tag and a tag whose value is empty give the same answer, so callers cannot tell
    // them apart here.
    const ITag* tag = getLocalTag(tagName);
    return tag ? tag->getValue() : std::string();
}

std::vector<IMHyperLink*> INObject::getHyperLinks() const
{
    std::vector<IMHyperLink*> links;
    // The kept count ends the walk at the last link: a package of a million classes and no link is not walked.
    const std::size_t count = linkAggregateCount();
    if (count == 0) return links;
    links.reserve(count);
    const MetaClass& linkClass = IMHyperLink::staticMetaClass();
    for (const auto& child : aggregates()) {
        // The metaclass test is what makes the static_cast valid.
        if (child->metaClass().isA(linkClass)) links.push_back(static_cast<IMHyperLink*>(child.get()));
        if (links.size() == count) break;
    }
    return links;
}

IActivityGraph* IClassifier::getALogicalActivityGraph() const
{
    for (const auto& child : aggregates())
        if (auto* activity = dynamic_cast<IActivityGraph*>(child.get())) return activity;
    return nullptr;
}

IStateChart* IClassifier::getALogicalStateChart() const
{
    // An activity graph can pass the IStateChart cast too, so it is excluded explicitly. A
    // classifier whose only charts are activity graphs gives null here, and
    // getALogicalActivityGraph finds the first of them.
    for (const auto& child : aggregates())
        if (auto* chart = dynamic_cast<IStateChart*>(child.get()); chart && !dynamic_cast<IActivityGraph*>(chart))
            return chart;
    return nullptr;
}

const std::vector<IHandle>& IUseCase::getDiagramHandles() const
{
    // The result is a reference, so the empty answer must outlive the call; one static vector
    // serves every use case without stored diagrams.
    static const std::vector<IHandle> none;
    const std::vector<IHandle>* handles = findRefs("diagrams");
    return handles ? *handles : none;
}

IClass* IMetaLink::getOtherClass() const { return dynamic_cast<IClass*>(getRefObject("otherClass")); }

IClass* IPart::getImplicitClass() const { return isImplicit() ? getOtherClass() : nullptr; }

bool isKindOfPart(const IDObject* element)
{
    // An element that passes both casts is a port and does not count as a part. Null fails the
    // first cast and gives false.
    return dynamic_cast<const IPart*>(element) && !dynamic_cast<const IAbstractPort*>(element);
}

std::string IDObject::getUsrClassNameEx() const
{
    if (dynamic_cast<const IMSC*>(this)) return "Sequence Diagram";
    return getUsrClassName();
}

IClass* IStateChart::getItsClass() const { return dynamic_cast<IClass*>(getOwner()); }

IActivityGraph* IPrimitiveOperation::getItsActivityGraph() const
{
    return dynamic_cast<IActivityGraph*>(getRefObject("activityGraph"));
}

int IComponent::GetBuildType() const
{
    // Absent, empty, non-numeric and out-of-range values all give 1, the last two through the
    // exceptions std::stoi throws. A leading number is enough: "2x" gives 2, and a stored "0"
    // stays 0.
    const std::string* value = findAttr("buildType");
    if (!value || value->empty()) return 1;
    try {
        return std::stoi(*value);
    } catch (const std::exception&) {
        return 1;
    }
}

IComponent* ICodeGenConfigInfo::getItsComponent() const { return dynamic_cast<IComponent*>(getOwner()); }

bool IFile::isLegalFileElement(const IDObject* element)
{
    // The owner decides, not the element's own type: an element directly inside an IFile passes,
    // while null or an element without an owner does not.
    return element && dynamic_cast<const IFile*>(element->getOwner()) != nullptr;
}

int IState::okToCreateStateChart() const { return getAttr("okToCreateStateChart") == "1" ? 1 : 0; }

IConnector* IConnector::findDestinationConnector() const
{
    return dynamic_cast<IConnector*>(getRefObject("destinationConnector"));
}
