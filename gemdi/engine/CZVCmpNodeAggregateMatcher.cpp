/*
 * Matches the aggregates of a left and a right element, with an optional base, and records their
 * order as extra rows on a tree node. match() picks the ordered kinds for the owner, gathers each
 * side's candidates, pairs them by name and then runs an order-aware merge per kind. That merge
 * feeds the order rows, or supplies the pairs itself when order rows are disabled.
 * reorderMergedAggregates() later compares the displayed rows with the recorded orders and moves
 * the children to suit. A static table links a parent node to the matcher whose rows it shows.
 */
#include "gemdi/engine/CZVCmpNodeAggregateMatcher.h"

#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "gemdi/engine/CZVMapOfNames.h"
#include "gemdi/engine/IZVCmpObject.h"
#include "gemdi/engine/IZVTreeNode.h"
#include "gemdi/engine/PackedObjectHolder.h"
#include "gemdi/engine/SZVCmpNode.h"
#include "gemdi/engine/ZVManagerMode.h"
#include "gemdi/engine/ZVMatchingEnvironment.h"
#include "gemdi/engine/ZVMatchingNameScope.h"
#include "gemdi/engine/ZVNameMapMatching.h"
#include "gemdi/engine/ZVSettingsAccess.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/util/QlStringList.h"

using Matcher = CZVCmpNodeAggregateMatcher;

namespace {

constexpr std::string_view OrderRowName = "Aggregate Order";
constexpr std::string_view PluralSeparator = " - ";

template <class T> bool isA(const IDObject* element) { return dynamic_cast<const T*>(element) != nullptr; }
bool isAnyElement(const IDObject* element) { return isA<INObject>(element); }
bool isFileOrFragment(const IDObject* element) { return isA<IFile>(element) || isA<IFileFragment>(element); }

// One ordered kind: which aggregates it lists, over which owners, and the plural name its row shows.
struct SOrderedKind {
    const char* plural;
    bool (*accepts)(const IDObject* element);
    // Tested after accepts: an aggregate whose kind refuses the owner is not listed under any
    // kind.
    bool (*takesOwner)(const IDObject* owner);
};

// The values index OrderedKinds and are stored with the order rows, so the enumerators and the
// table's entries must stay in the same sequence.
enum Kind { TemplateParameters, Dependencies, Attributes, Operations, Associations, Literals, Arguments, Fragments };

// OrderedKinds: every ordered kind, by Kind, with the plural name of its "Aggregate Order" row.
constexpr SOrderedKind OrderedKinds[] = {
    {"Template Parameters", &isA<ITemplateParameter>, &isAnyElement},
    {"Dependencies", &isA<IDependency>, &isAnyElement},
    {"Attributes", &isA<IAttribute>, &isA<IClassifier>},
    {"Operations", &isA<IInterfaceItem>, &isA<IClassifier>},
    {"Associations", &isA<IMetaLink>, &isA<IClassifier>},
    {"Enumeration Literals", &isA<IEnumerationLiteral>, &isA<IType>},
    {"Arguments", &isA<IArgument>, &isA<IInterfaceItem>},
    {"File Fragments", &isA<IFileFragment>, &isFileOrFragment},
};

bool isRestrictedMode(std::uint32_t mode)
{
    return mode == ZVManagerMode::RoundTrip || mode == ZVManagerMode::MergeElementsAPI;
}

// A slot is empty until its setting is first read; resetSettings() empties all three so that the
// next query reads them again.
struct Settings {
    std::optional<bool> orderOff;
    std::optional<bool> classOrderOff;
    std::optional<bool> orderMergeOff;
};

Settings& settings()
{
    static Settings s;
    return s;
}

bool readOnce(std::optional<bool>& slot, std::string_view key)
{
    return ZVSettingsAccess::isGeneralSettingOnCached(slot, key);
}

// Parent node -> the matcher of its top-level class child, whose rows the parent shows.
using NodeTable = std::unordered_map<const Matcher::Owner*, Matcher*>;

// The table owns neither nodes nor matchers. An entry and its matcher's m_rowOwner point at each
// other, so whoever changes one must change the other.
NodeTable& nodeTable()
{
    static NodeTable table;
    return table;
}

void forgetIfEmpty(NodeTable& table)
{
    // Erasing the last entry need not release the bucket array; assigning a new table lets it go.
    if (table.empty()) table = NodeTable();
}

void appendName(std::string& order, const std::string& name)
{
    // Nameless elements leave no empty line. The newline between names is what reorderChildren()
    // splits on.
    if (name.empty()) return;
    if (!order.empty()) order += '\n';
    order += name;
}

// Whether row is the order row name of the plural name.
bool isRowOf(std::string_view row, std::string_view plural)
{
    if (!row.starts_with(OrderRowName)) return false;
    row.remove_prefix(OrderRowName.size());
    if (plural.empty()) return row.empty();
    // For "Aggregate Order - Attributes" 13 characters are left here, 3 for the separator and 10
    // for the plural. "Operations" is just as long, so the final comparison of the text is what
    // tells the two apart.
    return row.size() == PluralSeparator.size() + plural.size() && row.starts_with(PluralSeparator) &&
           row.substr(PluralSeparator.size()) == plural;
}

// Name and argument types, the rendering operations use for their signature.
std::string interfaceItemSignature(const IInterfaceItem& item)
{
    // Other interface items are rendered by hand: an item "tick" with one argument of type int
    // gives "tick(int)", and one without arguments gives "tick()".
    if (auto* operation = dynamic_cast<const IOperation*>(&item)) return operation->getSignature();
    std::string out = item.name() + "(";
    const char* separator = "";
    for (const auto& aggregate : item.aggregates()) {
        auto* argument = dynamic_cast<const IArgument*>(aggregate.get());
        if (!argument) continue;
        out += separator;
        separator = ",";
        auto* type = dynamic_cast<const INObject*>(argument->getType());
        // An argument whose type is no named element still contributes its type text, so that
        // overloads differ in the order row.
        out += type ? type->name() : argument->getAttr("typeName");
    }
    return out + ")";
}

// "UnNamedCalculatedName" of the element (of the owner of an implicit class); "" when unset.
std::string unnamedCalculatedName(const IDObject* element)
{
    const IDObject* holder = element;
    if (auto* cls = dynamic_cast<const IClass*>(element); cls && cls->isImplicit() && cls->getOwner())
        holder = cls->getOwner();
    const IProperty* property = holder->doGetProperty("AUTOSAR", "ARXML", "UnNamedCalculatedName");
    return property ? property->getValue() : std::string();
}

IZVCmpObject refOf(INObject* element) { return IZVCmpObject(static_cast<IDObject*>(element)); }

} // namespace

// The ordered kinds one kind of owner has: template parameters and dependencies (not in modes
// 16 and 512) for every owner, then the owner kind's own.
class CZVCmpNodeAggregateMatcher::CProcessingCase {
public:
    CProcessingCase(std::initializer_list<int> own) : m_own(own) {}

    std::vector<int> kinds(std::uint32_t mode) const
    {
        // A class outside the restricted modes gets 0, 1, 2, 3, 4. SideCandidates::byKind is
        // indexed by the position in this list, not by the kind's value.
        std::vector<int> out{TemplateParameters};
        if (!isRestrictedMode(mode)) out.push_back(Dependencies);
        out.insert(out.end(), m_own.begin(), m_own.end());
        return out;
    }

private:
    std::vector<int> m_own;
};

// Which elements of the match list stand on each side, built on first use.
struct CZVCmpNodeAggregateMatcher::MatchIndex {
    std::unordered_set<const IDObject*> left, right, base;
    bool built = false;

    void build(const std::vector<SZVCmpNode>& matches)
    {
        // The sets are a snapshot of the list at the first call; pairs added afterwards would not
        // be seen.
        if (built) return;
        built = true;
        left.reserve(matches.size());
        right.reserve(matches.size());
        base.reserve(matches.size());
        for (const SZVCmpNode& m : matches) {
            if (IDObject* e = m.left.getObject()) left.insert(e);
            if (IDObject* e = m.right.getObject()) right.insert(e);
            if (IDObject* e = m.base.getObject()) base.insert(e);
        }
    }
    // A listed element that the name matching left out of the pairs counts as absent here, and so
    // gets no place in an order row.
    static const INObject* found(const std::unordered_set<const IDObject*>& side, const INObject* element)
    {
        return element && side.count(element) ? element : nullptr;
    }
};

CZVCmpNodeAggregateMatcher::CZVCmpNodeAggregateMatcher(Owner& owner) : m_owner(owner) {}

CZVCmpNodeAggregateMatcher::~CZVCmpNodeAggregateMatcher()
{
    if (!m_rowOwner) return;
    NodeTable& table = nodeTable();
    // The entry is erased only while it still points to this matcher, since another one may have
    // taken the parent over.
    if (auto it = table.find(m_rowOwner); it != table.end() && it->second == this) table.erase(it);
    forgetIfEmpty(table);
}

void CZVCmpNodeAggregateMatcher::removeNodeEntry(const Owner* node)
{
    NodeTable& table = nodeTable();
    auto it = table.find(node);
    if (it == table.end()) return;
    // With the back pointer cleared, the matcher's destructor skips the table and its reordering
    // falls back to its own node.
    it->second->m_rowOwner = nullptr;
    table.erase(it);
    forgetIfEmpty(table);
}

// ---- settings

bool CZVCmpNodeAggregateMatcher::isAggregateOrderDisabled()
{
    // In the restricted modes the answer is fixed and the setting is not even read, so its cached
    // slot stays as it was.
    return isRestrictedMode(ZVMatchingEnvironment::managerMode()) ||
           readOnce(settings().orderOff, "DisableAggregatesOrder");
}

bool CZVCmpNodeAggregateMatcher::isClassAggregateOrderDisabled()
{
    return isRestrictedMode(ZVMatchingEnvironment::managerMode()) ||
           readOnce(settings().classOrderOff, "Disable7614AggregatesOrder");
}

bool CZVCmpNodeAggregateMatcher::isAggregatesOrderMergeDisabled()
{
    return readOnce(settings().orderMergeOff, "DisableAggregatesOrderMerge");
}

void CZVCmpNodeAggregateMatcher::resetSettings() { settings() = Settings{}; }

// ---- matching

const CZVCmpNodeAggregateMatcher::CProcessingCase& CZVCmpNodeAggregateMatcher::chooseProcessingCase(
    const IDObject* element)
{
    static const CProcessingCase defaultCase{};
    static const CProcessingCase classCase{Attributes, Operations, Associations};
    static const CProcessingCase typeCase{Literals, Attributes};
    static const CProcessingCase fileFragmentCase{Fragments};
    static const CProcessingCase interfaceItemCase{Arguments};

    // Besides returning the case, this call sets m_topLevelClass, which match() reads after the
    // matching. It is reset first so that an earlier element's answer cannot linger. With class
    // order disabled a class gets the default case and does not count as top-level, whatever its
    // name.
    m_topLevelClass = false;
    if (isFileOrFragment(element)) return fileFragmentCase;
    if (isA<IOperation>(element) || isA<IEvent>(element)) return interfaceItemCase;
    if (isA<IType>(element)) return typeCase;
    if (isClassAggregateOrderDisabled()) return defaultCase;
    if (auto* cls = dynamic_cast<const IClass*>(element)) {
        m_topLevelClass = cls->name() == IPN::TopLevelClass;
        return classCase;
    }
    return defaultCase;
}

// One side's candidates: the name map of the packed element's named aggregates and, per
// ordered kind of the case, that kind's elements in their order, each under its matching name.
// With skipOrdered, the elements an ordered kind lists stay out of the map (the ordered merge
// matches them).
struct CZVCmpNodeAggregateMatcher::SideCandidates {
    std::unique_ptr<CZVMapOfNames> map;
    std::vector<CListStringNObjectPair> byKind;

    SideCandidates(const PackedObjectHolder& packed, const std::vector<int>& kinds, bool skipOrdered,
                   IDObject* context1, IDObject* context2)
        : byKind(kinds.size())
    {
        // An invalid side keeps a null map but still has one empty list per kind, so match() can
        // index byKind on all three sides without asking which of them exist.
        if (!packed.isValid()) return;
        map = std::make_unique<CZVMapOfNames>();
        const IDObject* owner = packed.getOwner();
        for (IDObject* aggregate : packed.get()->getAggrs()) {
            auto* named = dynamic_cast<INObject*>(aggregate);
            if (!named) continue;
            std::string name = ZVMatchingEnvironment::matchingName(named, context1, context2);
            bool listed = false;
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                const SOrderedKind& kind = OrderedKinds[kinds[i]];
                if (!kind.accepts(named)) continue;
                if (kind.takesOwner(owner)) {
                    byKind[i].push_back({name, named});
                    listed = true;
                }
                // The first kind that accepts the aggregate settles its place, even when it
                // refuses the owner; later kinds are not tried. An element therefore stands in at
                // most one list.
                break;
            }
            if (!(skipOrdered && listed)) map->addElement(name, IZVCmpObject(aggregate));
        }
    }
};

std::vector<SZVCmpNode> CZVCmpNodeAggregateMatcher::match(const PackedObjectHolder& left,
                                                          const PackedObjectHolder& right,
                                                          const PackedObjectHolder& base)
{
    IDObject* l = left.getOwner();
    IDObject* r = right.getOwner();
    IDObject* b = base.getOwner();
    // The left owner decides the kinds, and the right one does so when there is no left. All three
    // sides share the result, so byKind[i] means the same kind on each.
    const std::vector<int> kinds = chooseProcessingCase(l ? l : r).kinds(ZVMatchingEnvironment::managerMode());
    // collectOrderedKind() asks this again, and both answers must agree. With order rows off, the
    // listed elements stay out of the maps and must come from the ordered merge; with them on,
    // they are in the maps and the merge must not add them a second time.
    const bool orderOff = isAggregateOrderDisabled();

    std::unique_ptr<SideCandidates> leftSide, rightSide, baseSide;
    {
        // The scope ends before the matching, which may reach other parts of the model.
        ZVMatchingNameScope scope;
        leftSide = std::make_unique<SideCandidates>(left, kinds, orderOff, r, b);
        rightSide = std::make_unique<SideCandidates>(right, kinds, orderOff, l, b);
        baseSide = std::make_unique<SideCandidates>(base, kinds, orderOff, l, r);
    }
    std::vector<SZVCmpNode> matches =
        matchNameMaps(leftSide->map.get(), rightSide->map.get(), baseSide->map.get(), false, false);

    MatchIndex index;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        collectOrderedKind(kinds[i], leftSide->byKind[i], rightSide->byKind[i], baseSide->byKind[i], matches, index);

    // A top-level class puts its order rows on the parent node. Without a parent of the Owner type
    // they go to the class's own node, as they do for other elements.
    Owner* parent = m_topLevelClass ? dynamic_cast<Owner*>(m_owner.getOrderNode().getParent()) : nullptr;
    if (!parent) {
        addOrderAttributesToNode(m_owner);
        return matches;
    }
    NodeTable& table = nodeTable();
    Matcher*& entry = table[parent];
    // A parent is linked to one matcher at a time. The one being replaced loses its back pointer,
    // so neither its destructor nor its reordering reaches for the parent again.
    if (entry && entry != this) entry->m_rowOwner = nullptr;
    entry = this;
    m_rowOwner = parent;
    addOrderAttributesToNode(*parent);
    return matches;
}

void CZVCmpNodeAggregateMatcher::collectOrderedKind(int kind, const CListStringNObjectPair& leftList,
                                                    const CListStringNObjectPair& rightList,
                                                    const CListStringNObjectPair& baseList,
                                                    std::vector<SZVCmpNode>& matches, MatchIndex& index)
{
    CListNamedZVCmpNode merged = mergeOrderedNames(leftList, rightList);

    // Bases go to the merged entries only while the base order agrees with the merged order.
    if (!baseList.empty()) {
        // The set holds views of the merged entries' names, so merged must not grow or shrink
        // while it is in use; the loop below writes just the base pointers.
        std::unordered_set<std::string_view> names;
        names.reserve(merged.size());
        for (const CNamedZVCmpNode& entry : merged) names.insert(entry.name);
        std::size_t cursor = 0;
        auto skipDropped = [&] {
            while (cursor < baseList.size() && !names.count(baseList[cursor].name)) ++cursor;
        };
        skipDropped();
        // With merged names a, b, c and base names b, z, a, c, the cursor starts at b. Entry a
        // does not match it; entry b takes its base, and the cursor passes z, which is not in the
        // merged list, to stop at a. Entry c does not match a, so it gets no base: one base name
        // out of order holds back those behind it.
        for (CNamedZVCmpNode& entry : merged) {
            if (cursor >= baseList.size()) break;
            if (baseList[cursor].name != entry.name) continue;
            entry.base = baseList[cursor].element;
            ++cursor;
            skipDropped();
        }
    }

    // With order rows off, the merged entries are themselves the pairs for these elements,
    // one-sided ones included.
    if (isAggregateOrderDisabled()) {
        matches.reserve(matches.size() + merged.size());
        for (const CNamedZVCmpNode& entry : merged)
            matches.emplace_back(refOf(entry.left), refOf(entry.right), refOf(entry.base));
        return;
    }
    index.build(matches);
    for (const CNamedZVCmpNode& entry : merged)
        appendOrderNames(kind, MatchIndex::found(index.left, entry.left), MatchIndex::found(index.right, entry.right),
                         MatchIndex::found(index.base, entry.base));
}

CZVCmpNodeAggregateMatcher::CListNamedZVCmpNode CZVCmpNodeAggregateMatcher::mergeOrderedNames(
    const CListStringNObjectPair& left, const CListStringNObjectPair& right)
{
    // Walks the left list and pulls in right entries up to each shared name, so that both sides
    // keep their own relative order in the result. Names that cross over are not paired twice: the
    // pair goes to the name reached first, and the other one appears once per side.
    CListNamedZVCmpNode out;
    out.reserve(left.size() + right.size());
    // Right names not emitted yet. The views point into the right list, which stays unchanged
    // here.
    std::unordered_set<std::string_view> pending;
    pending.reserve(right.size());
    for (const SNamedObject& entry : right) pending.insert(entry.name);

    std::size_t cursor = 0;
    // With left a, b, c and right x, c, b: a is left-only. Reaching b emits x and c as right-only
    // and then pairs b, leaving the cursor at 3. By now c is no longer pending, so it follows as
    // left-only. The result is a, x, c, b, c.
    for (const SNamedObject& l : left) {
        if (!pending.count(l.name)) {
            out.push_back({l.name, nullptr, l.element, nullptr});
            continue;
        }
        // The name is pending, so its first right entry lies at or after the cursor.
        for (; cursor < right.size(); ++cursor) {
            const SNamedObject& r = right[cursor];
            if (r.name == l.name) break;
            // erase() returns 0 for a name already emitted, so a repeated right name is taken just
            // once.
            if (pending.erase(r.name)) out.push_back({r.name, nullptr, nullptr, r.element});
        }
        if (cursor >= right.size()) {
            out.push_back({l.name, nullptr, l.element, nullptr});
            continue;
        }
        out.push_back({l.name, nullptr, l.element, right[cursor].element});
        pending.erase(l.name);
        ++cursor;
    }
    // What is still pending lies behind the last pair and follows in the right list's order.
    for (const SNamedObject& r : right)
        if (pending.erase(r.name)) out.push_back({r.name, nullptr, nullptr, r.element});
    return out;
}

// ---- order rows

void CZVCmpNodeAggregateMatcher::appendOrderNames(int kind, const INObject* left, const INObject* right,
                                                  const INObject* base)
{
    CAggrOrderAttribute* attribute = nullptr;
    for (CAggrOrderAttribute& a : m_orderAttributes)
        if (a.kind == kind) attribute = &a;
    if (!attribute) {
        // A row comes into being with the first merged entry of its kind, so a kind without
        // entries has none. The pointer is taken after push_back, which may move the vector's
        // elements.
        m_orderAttributes.push_back({OrderedKinds[kind].plural, {}, {}, {}, kind});
        attribute = &m_orderAttributes.back();
    }
    // The merge keeps each side's own sequence, so appending entry by entry yields the left order
    // and the right order separately. A one-sided entry adds a name to its side alone.
    if (left) appendName(attribute->leftOrder, getOrderName(left));
    if (right) appendName(attribute->rightOrder, getOrderName(right));
    if (base) appendName(attribute->baseOrder, getOrderName(base));
}

void CZVCmpNodeAggregateMatcher::addOrderAttributesToNode(Owner& node)
{
    // Rows that compare equal are dropped from the member list as well, so isOrderAttribute() and
    // reorderMergedAggregates() work with just the rows given to the node.
    std::erase_if(m_orderAttributes, [](const CAggrOrderAttribute& a) { return a.isEqual(); });
    for (const CAggrOrderAttribute& a : m_orderAttributes)
        node.addAttributeDifference(getOrderAttributeName(a.pluralName), a.leftOrder, a.rightOrder, a.baseOrder);
}

std::string CZVCmpNodeAggregateMatcher::getOrderAttributeName(std::string_view pluralName)
{
    // isRowOf() takes this name apart and reorderMergedAggregates() looks rows up by it, so the
    // format must change in all these places together.
    std::string out(OrderRowName);
    if (!pluralName.empty()) out.append(PluralSeparator).append(pluralName);
    return out;
}

std::string CZVCmpNodeAggregateMatcher::getOrderName(const IDObject* element)
{
    if (!element) return {};
    // Interface items go by signature, which keeps overloads of one name apart. The same function
    // names the children in reorderChildren(), so the order text and the lookup agree.
    if (auto* item = dynamic_cast<const IInterfaceItem*>(element)) return interfaceItemSignature(*item);
    if (std::string calculated = unnamedCalculatedName(element); !calculated.empty()) return calculated;
    return IZVCmpObject(const_cast<IDObject*>(element)).getDisplayName();
}

bool CZVCmpNodeAggregateMatcher::isOrderAttribute(std::string_view name) const
{
    // A node that shows its top-level class's rows shows its own as well: both count.
    const NodeTable& table = nodeTable();
    // Starts with this matcher's rows, then follows the table from its owner to the matcher whose
    // rows that owner shows, and so on until a node has no entry.
    for (const Matcher* matcher = this; matcher;) {
        for (const CAggrOrderAttribute& a : matcher->m_orderAttributes)
            if (isRowOf(name, a.pluralName)) return true;
        auto it = table.find(&matcher->m_owner);
        matcher = it == table.end() ? nullptr : it->second;
    }
    return false;
}

// ---- merge

void CZVCmpNodeAggregateMatcher::reorderMergedAggregates(Children& children)
{
    if (m_orderAttributes.empty() || isAggregatesOrderMergeDisabled()) return;
    // A top-level class's rows, and the decision that goes with them, are its parent's.
    IZVTreeNode& rows = (m_rowOwner ? *m_rowOwner : m_owner).getOrderNode();
    // Any decision other than TakeLeft is treated as taking the right side.
    const bool takesLeft = rows.getMergeDecision() == enumZVMergeSide::TakeLeft;
    std::string shown;
    for (const CAggrOrderAttribute& a : m_orderAttributes) {
        rows.getAttributeDisplayValue(shown, getOrderAttributeName(a.pluralName));
        // A shown value equal to the taken side's recorded order calls for no move, and neither
        // does an empty one. Only a differing text, such as an edited or combined order, makes the
        // children move.
        const std::string& taken = takesLeft ? a.leftOrder : a.rightOrder;
        if (!shown.empty() && shown != taken) reorderChildren(children, shown, a.kind);
    }
}

void CZVCmpNodeAggregateMatcher::reorderChildren(Children& children, std::string_view order, int kind)
{
    const QlStringList names = qlConvertStringToStringListWithoutTrim(order, "\n");
    if (names.empty() || children.empty()) return;
    // A kind outside the table gives a null pointer, which switches off the filter by kind below.
    const SOrderedKind* orderedKind = kind >= 0 && std::size_t(kind) < std::size(OrderedKinds) ? &OrderedKinds[kind]
                                                                                                : nullptr;
    // Candidates by order name, in list order; next is the first one not moved yet.
    struct Candidates {
        std::vector<std::size_t> positions;
        std::size_t next = 0;
    };
    // The keys are views into names, which is const and outlives the map. Inserting every wanted
    // name first means that children with other names are never stored.
    std::unordered_map<std::string_view, Candidates> byName;
    byName.reserve(names.size());
    for (const std::string& name : names) byName.try_emplace(name);
    for (std::size_t i = 0; i < children.size(); ++i) {
        IZVTreeNode* child = children[i].get();
        if (!child || !child->isIncluded()) continue;
        // The child is named by the element of the side its decision takes, as the two sides may
        // bear different names.
        const bool left = child->getMergeDecision() == enumZVMergeSide::TakeLeft;
        IDObject* element = left ? child->getLeftElement() : child->getRightElement();
        if (!element || (orderedKind && !orderedKind->accepts(element))) continue;
        if (auto it = byName.find(getOrderName(element)); it != byName.end()) it->second.positions.push_back(i);
    }

    std::vector<bool> moved(children.size(), false);
    std::vector<std::size_t> picked;
    for (const std::string& name : names) {
        // Every name was inserted above, so find() cannot fail. A name listed twice takes the
        // first matching child and then the second; once its candidates run out, further mentions
        // are skipped.
        Candidates& candidates = byName.find(name)->second;
        if (candidates.next >= candidates.positions.size()) continue;
        const std::size_t i = candidates.positions[candidates.next++];
        moved[i] = true;
        picked.push_back(i);
    }
    if (picked.empty()) return;
    Children reordered;
    reordered.reserve(children.size());
    // With children a, b, c, d and the order c, a, picked is 2, 0 and the result is c, a, b, d:
    // the named children come first and the rest keep their sequence. A child is a candidate under
    // one name at most, so no slot is moved from twice.
    for (std::size_t i : picked) reordered.push_back(std::move(children[i]));
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!moved[i]) reordered.push_back(std::move(children[i]));
    children = std::move(reordered);
}
