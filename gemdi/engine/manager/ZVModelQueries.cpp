/*
 * Answers questions about model elements by reading attributes and references under their stored
 * names. The functions change nothing and keep no state; a missing reference comes back as null or
 * a null id.
 */
#include "gemdi/engine/manager/ZVModelQueries.h"

#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
// Treats an absent reference and an empty list alike. The result points into the list that
// findRefs returned, so it must not outlive a change to that list.
const IHandle* firstHandle(const IDObject& element, std::string_view reference)
{
    const std::vector<IHandle>* handles = element.findRefs(reference);
    return handles && !handles->empty() ? &handles->front() : nullptr;
}
} // namespace

namespace ZVModelQueries {

std::string tagMultiplicity(const ITag& tag) { return tag.getAttr("multiplicity"); }

std::vector<std::string> stereotypeMetaclasses(const IDObject& stereotype)
{
    std::vector<std::string> out;
    std::string text = stereotype.getAttr("m2Classes");
    std::size_t start = 0;
    // Empty parts are dropped: "A,,B" yields "A" at 0..1, nothing at 2, then "B" at 3..4. After
    // the last part start becomes size + 1, which ends the loop.
    while (start <= text.size() && !text.empty()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) out.emplace_back(text, start, comma - start);
        start = comma + 1;
    }
    return out;
}

const IDObject* startMessage(const IDObject& occurrence) { return occurrence.getRefObject("startMessage"); }
const IDObject* sender(const IMessage& message) { return message.getRefObject("sender"); }
const IDObject* receiver(const IMessage& message) { return message.getRefObject("receiver"); }

std::string roleName(const IDObject& role)
{
    // A role without a role name of its own is named by the element.
    if (auto* classifierRole = qlCast<IClassifierRole>(&role)) return classifierRole->GetName();
    return role.getAttr("roleName");
}

QlId formalClassifierId(const IDObject& role)
{
    const IHandle* h = firstHandle(role, "formalClassifier");
    return h ? h->getId() : QlId();
}

const IHandle* fragmentElement(const IDObject& fragment) { return firstHandle(fragment, "referencedElement"); }

std::string connectorType(const IDObject& connector) { return connector.getAttr("connectorType"); }

IClass* defaultComposite(const ISubsystem& package)
{
    // The resolved reference is tried first. The fallback compares ids among the package's direct
    // children, so a composite nested deeper or owned elsewhere gives null.
    if (IClass* composite = package.getDefaultComposite()) return composite;
    const IHandle* handle = firstHandle(package, "defaultComposite");
    if (!handle) return nullptr;
    for (const auto& child : package.aggregates())
        if (auto* cls = dynamic_cast<IClass*>(child.get()); cls && cls->getID() == handle->getId()) return cls;
    return nullptr;
}

} // namespace ZVModelQueries
