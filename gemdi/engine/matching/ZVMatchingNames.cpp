/*
 * Computes the text key that pairs an element with its counterparts on the two other sides.
 * getMatchingName takes the calculated-name property if it gives a text, then chooses a rule by
 * metaclass, and ends in generalName, which keeps the plain name as long as no sibling makes it
 * ambiguous. The ambiguity tests ask the ZVSiblings indexes about the element's owner and both
 * contexts, and these answer only while a ZVMatchingNameScope is open. A caller that names many
 * siblings should hold a scope around the whole run, since otherwise each call opens and clears
 * its own cache.
 */
#include "gemdi/engine/matching/ZVMatchingNames.h"

#include "gemdi/engine/matching/ZVMatchingNameScope.h"
#include "gemdi/engine/manager/ZVModelQueries.h"
#include "gemdi/engine/support/ZVLastAnswers.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlStrings.h"

namespace {

// In this mode literals and context values keep the name from generalName even under a
// multi-valued tag.
constexpr std::uint32_t RoundTripMode = 16;

const std::string& nameOf(const IDObject* element)
{
    // Static, so that an element without a name attribute still yields a reference that outlives
    // the call.
    static const std::string empty;
    const std::string* v = element->findAttr(INObject::nameKey());
    return v ? *v : empty;
}

std::string guidText(const IDObject* element) { return element->getID().getGuidStr(); }

std::string joined(std::string_view a, std::string_view b)
{
    std::string out;
    // The 2 is the length of Separator; joined("A", "S") gives "A.:S".
    out.reserve(a.size() + 2 + b.size());
    out.append(a).append(ZVMatchingNames::Separator).append(b);
    return out;
}

// A tag whose values form a list (its multiplicity is not "1").
bool isMultiValuedTag(const IDObject* context)
{
    auto* tag = qlCast<ITag>(context);
    return tag && !qlEqualsNoCase(ZVModelQueries::tagMultiplicity(*tag), "1");
}

// Gives the position in the element's own owner as decimal text. The text is empty when that owner
// is not a tag or does not list the element among its values.
std::string valuePositionName(const IDObject* element)
{
    const IDObject* owner = element->getOwner();
    if (!qlCast<ITag>(owner)) return {};
    long position = ZVSiblings::valuePosition(owner, element);
    return position < 0 ? std::string() : std::to_string(position);
}

// The metaclass tests getMatchingName makes, by the element's metaclass.
struct ClassKinds {
    // Null until kindsOf fills it, so a default-constructed value belongs to no metaclass.
    const MetaClass* of = nullptr;
    bool isClass = false;
    bool operation = false;
    bool stereotype = false;
    bool occurrence = false;
    bool role = false;
    bool valueElement = false;   // a literal or a context value
};

// Siblings come in runs of one metaclass: the answers for the last one asked about are kept.
ClassKinds kindsOf(const IDObject* element)
{
    const MetaClass& mc = element->metaClass();
    return ZVLastAnswers<const MetaClass*, ClassKinds, 1, ClassKinds>::get(&mc, [&mc] {
        ClassKinds kinds;
        kinds.of = &mc;
        kinds.isClass = mc.isA(IClass::staticMetaClass());
        kinds.operation = mc.isA(IOperation::staticMetaClass());
        kinds.stereotype = mc.isA(IStereotype::staticMetaClass());
        kinds.occurrence = mc.isA(IExecutionOccurrence::staticMetaClass());
        kinds.role = mc.isA(IClassifierRole::staticMetaClass());
        kinds.valueElement =
            mc.isA(ILiteralSpecification::staticMetaClass()) || mc.isA(IContextSpecification::staticMetaClass());
        return kinds;
    });
}

// "UnNamedCalculatedName" of the element (or of the owner of an implicit class).
std::string propertyCalculatedName(const IDObject* element, bool isClass)
{
    // An implicit class reads the property from its owner. The class name appended at the end is
    // still the element's own. The cast relies on isClass having been computed from this element's
    // metaclass.
    const IDObject* holder = element;
    if (const auto* cls = isClass ? static_cast<const IClass*>(element) : nullptr;
        cls && cls->isImplicit() && cls->getOwner())
        holder = cls->getOwner();
    const IProperty* p = ZVMatchingNameScope::calculatedNameProperty(holder);
    if (!p || p->getValue().empty()) return {};
    // A property value "P" on an element of user class "C" gives "P:C". Since an empty value was
    // turned away above, an empty result means to getMatchingName that there is no calculated
    // name.
    return p->getValue() + ":" + element->getUsrClassName();
}

bool isClassifier(const IDObject* element) { return qlIsA<IClassifier>(element); }

std::size_t operationCountIn(const IDObject* owner, std::string_view name)
{
    // An owner or context that is not a classifier counts as 0, so a context of another kind does
    // not make the name ambiguous.
    return isClassifier(owner) ? ZVSiblings::operationCount(owner, name) : 0;
}

// The operation's matching name; isOperation: its metaclass is an operation class, so that the
// owner's operation index holds it.
std::string operationNameOf(const IDObject* operation, const IDObject* context1, const IDObject* context2,
                            bool isOperation)
{
    // operationName can be called without any scope open, and the index queries below need one.
    ZVMatchingNameScope scope;
    const std::string& name = nameOf(operation);
    const IDObject* owner = operation->getOwner();
    // No operation name repeated on any side: the operation is the only one of its name.
    if (isOperation && isClassifier(owner) && ZVSiblings::operationNamesUnique(owner) &&
        ZVSiblings::operationNamesUnique(context1) && ZVSiblings::operationNamesUnique(context2))
        return name;
    // The owner's count includes the operation itself, so 1 means it has no overload there. A
    // context may hold one counterpart, hence the limit of 1. Counts of 1, 2 and 0 go on to the
    // signature.
    std::size_t own = operationCountIn(owner, name);
    if (own == 1 && operationCountIn(context1, name) <= 1 && operationCountIn(context2, name) <= 1) return name;

    // The signature serves as key only if a context has an operation of the same name and
    // signature to pair with. Otherwise the GUID is appended, without a separator, to tell the
    // overload from its siblings.
    std::string signature = static_cast<const IOperation*>(operation)->getSignature();
    for (const IDObject* context : {context1, context2})
        if (isClassifier(context) && ZVSiblings::hasOperationSignature(context, name, signature)) return signature;
    return name + guidText(operation);
}

} // namespace

std::string ZVMatchingNames::getMatchingName(const IDObject* element, const IDObject* context1,
                                             const IDObject* context2, const Options& options)
{
    // An empty key for null matters to executionOccurrenceName, which passes a message's sender or
    // receiver here unchecked.
    if (!element) return {};
    // Must be open before the property lookup, which uses the scope's cache as the sibling queries
    // do.
    ZVMatchingNameScope scope;
    const ClassKinds kinds = kindsOf(element);
    // The property wins over all rules by metaclass below, the one for operations included.
    if (std::string byProperty = propertyCalculatedName(element, kinds.isClass); !byProperty.empty())
        return byProperty;
    if (kinds.operation) return operationNameOf(element, context1, context2, true);
    if (kinds.stereotype) return stereotypeName(element);
    if (kinds.occurrence) return executionOccurrenceName(element, context1, context2, options);
    if (kinds.role) return classifierRoleName(element, context1, context2);
    if (kinds.valueElement) {
        // One multi-valued context is enough to switch to positions. The contexts decide this,
        // while the position itself is counted in the element's own owner.
        bool byPosition = isMultiValuedTag(context1) || isMultiValuedTag(context2);
        if (byPosition && options.mode != RoundTripMode) return valuePositionName(element);
    }
    return generalName(element, context1, context2, options);
}

std::string ZVMatchingNames::operationName(const IDObject* operation, const IDObject* context1,
                                           const IDObject* context2)
{
    return operationNameOf(operation, context1, context2, qlIsA<IOperation>(operation));
}

std::string ZVMatchingNames::stereotypeName(const IDObject* stereotype)
{
    // A stereotype "S" with the metaclasses "A" and "B" gives "%S%A,B". The list is not sorted
    // here, so two sides agree only if stereotypeMetaclasses answers in the same order for both.
    std::string out = "%" + nameOf(stereotype) + "%";
    bool first = true;
    for (const std::string& mc : ZVModelQueries::stereotypeMetaclasses(*stereotype)) {
        if (!first) out += ",";
        first = false;
        out += mc;
    }
    return out;
}

std::string ZVMatchingNames::executionOccurrenceName(const IDObject* occurrence, const IDObject* context1,
                                                     const IDObject* context2, const Options& options)
{
    std::string name;
    if (const IDObject* start = ZVModelQueries::startMessage(*occurrence)) {
        // For a start message with key "m" and a sender with key "a" the result is "m.:a.:S". If
        // the occurrence is neither end of the message, the key stops at "m.:".
        name = getMatchingName(start, context1, context2, options) + Separator;
        auto* message = qlCast<IMessage>(start);
        if (message && message->GetSourceExec() == occurrence)
            name += joined(getMatchingName(ZVModelQueries::sender(*message), context1, context2, options), "S");
        else if (message && message->GetTargetExec() == occurrence)
            name += joined(getMatchingName(ZVModelQueries::receiver(*message), context1, context2, options), "T");
    }
    // The separator makes the name non-empty whenever there is a start message, so the GUID stands
    // in only when there is none.
    return name.empty() ? guidText(occurrence) : name;
}

std::string ZVMatchingNames::classifierRoleName(const IDObject* role, const IDObject* context1,
                                                const IDObject* context2)
{
    ZVMatchingNameScope scope;
    const std::string& elementName = nameOf(role);
    const IDObject* owner = role->getOwner();
    // Without an owner the contexts are not asked either.
    if (!owner) return elementName;
    const std::string roleName = ZVModelQueries::roleName(*role);
    const QlId formal = ZVModelQueries::formalClassifierId(*role);
    const MetaClass& mc = role->metaClass();

    const ZVSiblings::Key key = ZVSiblings::key(elementName, mc);
    bool ambiguous = false;
    bool roleNameNeeded = false;
    // A sibling with the same formal classifier cannot be told apart by role name, so it makes the
    // role ambiguous. A sibling with another classifier only calls for the role name.
    for (ZVSiblings::Chain c = ZVSiblings::chain(owner, key); c.get() && !ambiguous; c.advance()) {
        const IDObject* other = c.get();
        if (other == role) continue;
        if (!qlCast<IClassifierRole>(other) || ZVModelQueries::formalClassifierId(*other) == formal)
            ambiguous = true;
        else
            roleNameNeeded = true;
    }
    // A context with one role of this role name gives a clear partner, whatever else it holds:
    // equal 1 and different 3 is not ambiguous. Equal 2 is, and so is equal 0 with different 2.
    // Equal 0 with different 1 changes nothing, so the plain name can still pair the two.
    for (const IDObject* context : {context1, context2}) {
        if (ambiguous || !context) continue;
        std::size_t equal = 0;
        std::size_t different = 0;
        for (ZVSiblings::Chain c = ZVSiblings::chain(context, key); c.get(); c.advance()) {
            const IDObject* other = c.get();
            if (!qlCast<IClassifierRole>(other)) continue;
            if (ZVModelQueries::roleName(*other) == roleName) {
                ++equal;
                roleNameNeeded = true;
            } else {
                ++different;
            }
        }
        ambiguous = equal >= 2 || (equal == 0 && different >= 2);
    }
    if (ambiguous) {
        std::string out = elementName + Separator;
        // A role with a null id ends in the bare separator.
        if (!role->getID().isNull()) out += guidText(role);
        return out;
    }
    return roleNameNeeded ? roleName : elementName;
}

std::string ZVMatchingNames::generalName(const IDObject* element, const IDObject* context1,
                                         const IDObject* context2, const Options& options)
{
    ZVMatchingNameScope scope;
    std::string idText;
    if (options.serverMode) {
        auto* cls = qlCast<IClass>(element);
        // Default composite and implicit classes keep matching by name in server mode.
        if (!cls || !(cls->isDefaultComposite() || cls->isImplicit())) idText = element->getId().getQlIdStr();
    }
    // name may refer to idText, so idText must not change from here on.
    const std::string& name = options.serverMode && !idText.empty() ? idText : nameOf(element);

    // No key repeated on any side: the element is the only one of its name and metaclass. An id
    // text is not the key the element's owner holds it under.
    const IDObject* owner = element->getOwner();
    if (idText.empty() && ZVSiblings::keysUnique(owner) && ZVSiblings::keysUnique(context1) &&
        ZVSiblings::keysUnique(context2))
        return name;
    const ZVSiblings::Key key = ZVSiblings::key(name, element->metaClass());
    // The owner normally holds the element itself, so any other aggregate under the key counts
    // there. A context is allowed one, the counterpart.
    bool ambiguous = ZVSiblings::hasOther(owner, key, element) ||
                     ZVSiblings::count(context1, key) >= 2 || ZVSiblings::count(context2, key) >= 2;
    if (!ambiguous) return name;

    // A file "f" of type "t" becomes "f.:t", and a fragment "f" of type "t" for the element "X"
    // becomes "f.:t.:X". Unlike a GUID, these suffixes can agree between elements with different
    // ids.
    std::string suffix;
    if (qlCast<IFile>(element)) {
        suffix = element->getAttr("type");
    } else if (qlCast<IFileFragment>(element)) {
        if (const IHandle* target = ZVModelQueries::fragmentElement(*element))
            suffix = joined(element->getAttr("type"), target->getNameString());
    }
    // Reached by the other metaclasses, by a file with an empty type and by a fragment without a
    // target.
    if (suffix.empty()) suffix = guidText(element);
    return joined(name, suffix);
}
