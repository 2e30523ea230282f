#include "gemdi/engine/matching/CZVCmpNodeAggregateMatcher.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "gemdi/engine/matching/ZVMatchingNameScope.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/support/ZVLastAnswers.h"
#include "gemdi/engine/support/ZVNameSet.h"
#include "gemdi/engine/support/ZVScratchLease.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlPointerHash.h"
#include "platform/util/QlPointerSet.h"
#include "platform/util/QlStringList.h"

using Matcher = CZVCmpNodeAggregateMatcher;

namespace {

constexpr std::string_view OrderRowName = "Aggregate Order";
// The longest name or order text kept for the next node.
constexpr std::size_t KeptOrderText = 1 << 16;
constexpr std::string_view PluralSeparator = " - ";

template <class T> bool isA(const IDObject* element) { return qlIsA<T>(element); }
bool isAnyElement(const IDObject* element) { return isA<INObject>(element); }
bool isFileOrFragment(const IDObject* element) { return isA<IFile>(element) || isA<IFileFragment>(element); }

// One ordered kind: which aggregates it lists, over which owners, and the plural name its row shows.
struct SOrderedKind {
    const char* plural;
    bool (*accepts)(const IDObject* element);
    bool (*takesOwner)(const IDObject* owner);
};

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

struct Settings {
    ZVSettingOnce orderOff;
    ZVSettingOnce classOrderOff;
    ZVSettingOnce orderMergeOff;
};

// Profile settings read once per process (keyed by nothing; stale when the profile changes:
// emptied by CZeltaVineManager::resetProcessCaches).
Settings& settings()
{
    static Settings s;
    return s;
}

bool readOnce(ZVSettingOnce& slot, std::string_view key)
{
    return ZVSettingsAccess::isGeneralSettingOnCached(slot, key);
}

// Parent node -> the matcher of its top-level class child, whose rows the parent shows. Keyed
// by live nodes of any manager; an entry goes with its node or matcher, so it is never stale.
using NodeTable = std::unordered_map<const Matcher::Owner*, Matcher*>;

NodeTable& nodeTable()
{
    static NodeTable table;
    return table;
}

void forgetIfEmpty(NodeTable& table)
{
    if (table.empty()) table = NodeTable();
}

void appendName(std::string& order, const std::string& name)
{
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
    return row.size() == PluralSeparator.size() + plural.size() && row.starts_with(PluralSeparator) &&
           row.substr(PluralSeparator.size()) == plural;
}

// "UnNamedCalculatedName" of the element's project; "" when unset. Read on the element (on
// the owner of an implicit class), which gives the same project.
std::string calculatedNameIn(const IDObject* holder)
{
    const IProperty* property = holder->doGetProperty("AUTOSAR", "ARXML", "UnNamedCalculatedName");
    return property ? property->getValue() : std::string();
}

std::string unnamedCalculatedName(const IDObject* element)
{
    const IDObject* holder = element;
    if (const IClass* cls = qlCast<IClass>(element); cls && cls->isImplicit() && cls->getOwner())
        holder = cls->getOwner();
    return calculatedNameIn(holder);
}

// The order name, with the project's calculated name already read (calculated() gives it).
template <class Calculated> std::string orderNameOf(const IDObject* element, Calculated&& calculated)
{
    if (const IInterfaceItem* item = qlCast<IInterfaceItem>(element)) return item->getSignature();
    if (const std::string& name = calculated(); !name.empty()) return name;
    return IZVCmpObject(const_cast<IDObject*>(element)).getDisplayName();
}

IZVCmpObject refOf(INObject* element) { return IZVCmpObject(static_cast<IDObject*>(element)); }

constexpr std::size_t KindCount = std::size(OrderedKinds);

// Some of the ordered kinds, in order, each at most once.
struct KindList {
    int items[KindCount] = {};
    std::size_t count = 0;

    KindList() = default;
    KindList(std::initializer_list<int> kinds)
    {
        for (int kind : kinds) push(kind);
    }
    void push(int kind) { items[count++] = kind; }
    std::size_t size() const { return count; }
    int operator[](std::size_t i) const { return items[i]; }
    // The kinds in their order, in one number.
    std::uint32_t key() const
    {
        std::uint32_t out = std::uint32_t(count);
        for (std::size_t i = 0; i < count; ++i) out |= std::uint32_t(items[i]) << (4 + 3 * i);
        return out;
    }
};
static_assert(KindCount <= 8, "KindList::key packs a kind in three bits");

// Whether an aggregate of a metaclass is named, and the first of the kinds that accepts it
// (kinds.size() for none). Kept by metaclass and kinds.
struct KindOfClass {
    const MetaClass* mc = nullptr;
    bool named = false;
    std::uint8_t kind = 0;
};

struct ClassAndKinds {
    const MetaClass* mc = nullptr;
    std::uint32_t kinds = 0;
    bool operator==(const ClassAndKinds&) const = default;
    std::uint64_t hash() const { return qlPointerHash(mc) ^ kinds; }
};

KindOfClass kindOfClass(const IDObject* aggregate, const KindList& kinds)
{
    const MetaClass* mc = &aggregate->metaClass();
    return ZVLastAnswers<ClassAndKinds, KindOfClass, 64, KindOfClass>::get({mc, kinds.key()}, [&] {
        KindOfClass answer{mc, mc->isA(INObject::staticMetaClass()), 0};
        std::size_t kind = 0;
        while (answer.named && kind < kinds.size() && !OrderedKinds[kinds[kind]].accepts(aggregate)) ++kind;
        answer.kind = std::uint8_t(answer.named ? kind : kinds.size());
        return answer;
    });
}

// An entry of one ordered kind's list: its matching name, a view into the side's name text.
struct SListed {
    std::string_view name;
    INObject* element;
};

// An entry of the ordered merge of the lists: the name and the elements on each side.
struct SMerged {
    std::string_view name;
    INObject* base;
    INObject* left;
    INObject* right;
};

// Left order with the right-only entries inserted where they stood relative to the common ones
// (see mergeOrderedNames): emit(l, r) for each entry, with the left and right places in the
// lists (npos for none); the entry's name is the left one when there is one.
constexpr std::size_t NoPlace = ~std::size_t(0);
template <class LeftName, class RightName, class Emit>
void mergeOrder(std::size_t leftCount, LeftName&& leftName, std::size_t rightCount, RightName&& rightName,
                Emit&& emit)
{
    ZVNameSet pending(rightCount);
    for (std::size_t j = 0; j < rightCount; ++j) pending.insert(rightName(j));

    std::size_t cursor = 0;
    for (std::size_t i = 0; i < leftCount; ++i) {
        const std::string_view l = leftName(i);
        if (!pending.contains(l)) {
            emit(i, NoPlace);
            continue;
        }
        // The name is pending, so its first right entry lies at or after the cursor.
        for (; cursor < rightCount; ++cursor) {
            const std::string_view r = rightName(cursor);
            if (r == l) break;
            if (pending.erase(r)) emit(NoPlace, cursor);
        }
        if (cursor >= rightCount) {
            emit(i, NoPlace);
            continue;
        }
        emit(i, cursor);
        pending.erase(l);
        ++cursor;
    }
    for (std::size_t j = 0; j < rightCount; ++j)
        if (pending.erase(rightName(j))) emit(NoPlace, j);
}

// Whether two lists hold the same names in the same order.
template <class A, class B> bool sameNames(const std::vector<A>& a, const std::vector<B>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name) return false;
    return true;
}

// Whether no name stands twice in a short list (false for a longer one).
bool distinctNames(const std::vector<SListed>& list)
{
    constexpr std::size_t Compared = 16;
    if (list.size() > Compared) return false;
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (list[i].name == list[j].name) return false;
    return true;
}

// The key each entry pairs by in the ordered merge: its name, its metaclass and, from the
// second entry of that name and metaclass on, how many came before. The keys share one text.
struct PairingKeys {
    std::string text;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;   // offset, length in text

    std::string_view operator[](std::size_t i) const { return {text.data() + spans[i].first, spans[i].second}; }
    bool recycle()
    {
        if (text.capacity() > (std::size_t(1) << 17)) return false;
        text.clear();
        spans.clear();
        return true;
    }
};

void pairingKeys(const std::vector<SListed>& list, PairingKeys& keys)
{
    constexpr std::size_t CountText = 1 + 10;   // '\x1f' and a 32-bit count
    std::size_t length = 0;
    for (const SListed& entry : list)
        length += entry.name.size() + 1 + entry.element->metaClass().name.size() + CountText;
    keys.text.reserve(length);   // never grows below: the views into it stay valid
    keys.spans.reserve(list.size());
    ZVNameSet seen(list.size());
    std::unordered_map<std::string_view, std::uint32_t> repeats;   // only keys met more than once
    for (const SListed& entry : list) {
        const std::size_t at = keys.text.size();
        keys.text += entry.name;
        keys.text += '\x1f';
        keys.text += entry.element->metaClass().name;
        const std::string_view key(keys.text.data() + at, keys.text.size() - at);
        if (!seen.contains(key)) {
            seen.insert(key);
        } else {
            keys.text += '\x1f';
            keys.text += std::to_string(++repeats[key]);
        }
        keys.spans.emplace_back(std::uint32_t(at), std::uint32_t(keys.text.size() - at));
    }
}

// The most entries of a kept list, and the longest kept name text.
constexpr std::size_t KeptListEntries = 4096;

template <class T> void clearKept(std::vector<T>& list)
{
    if (list.capacity() > KeptListEntries) std::vector<T>().swap(list);
    list.clear();
}

void clearKept(std::string& text)
{
    if (text.capacity() > KeptOrderText) std::string().swap(text);
    text.clear();
}

// One side's ordered lists: per kind, (name offset, size, element) into one name text.
struct SideLists {
    struct Entry {
        std::uint32_t at;
        std::uint32_t size;
        INObject* element;
    };
    std::string names;
    std::vector<Entry> byKind[KindCount];
    std::vector<SListed> views;   // the entries of one kind as views, made by listed()

    bool recycle()
    {
        clearKept(names);
        for (std::vector<Entry>& list : byKind) clearKept(list);
        clearKept(views);
        return true;
    }
};

// The sides' orders of one kind, built aside.
struct OrderTexts {
    std::string left;
    std::string right;
    bool recycle()
    {
        clearKept(left);
        clearKept(right);
        return true;
    }
};

// The scratch of one node's matching: the three sides' lists, and the merge and orders of
// the kind in hand. The matching of a node may build other nodes: leases keep a few depths.
struct MatchScratch {
    SideLists sides[3];
    std::vector<SMerged> merged;
    OrderTexts orders;
    bool recycle()
    {
        for (SideLists& side : sides) side.recycle();
        clearKept(merged);
        return orders.recycle();
    }
};
constexpr std::size_t KeptMatchScratch = 8;

} // namespace

// The ordered kinds one kind of owner has: template parameters and dependencies (not in modes
// 16 and 512) for every owner, then the owner kind's own.
class CZVCmpNodeAggregateMatcher::CProcessingCase {
public:
    CProcessingCase(std::initializer_list<int> own) : m_own(own) {}

    KindList kinds(std::uint32_t mode) const
    {
        KindList out{TemplateParameters};
        if (!isRestrictedMode(mode)) out.push(Dependencies);
        for (std::size_t i = 0; i < m_own.size(); ++i) out.push(m_own[i]);
        return out;
    }

private:
    KindList m_own;
};

// Which elements of the match list stand on each side, built on first use.
struct CZVCmpNodeAggregateMatcher::MatchIndex {
    MatchScratch& scratch;
    QlPointerSet left, right, base;
    bool built = false;

    void build(const std::vector<SZVCmpNode>& matches)
    {
        if (built) return;
        built = true;
        left.reserve(matches.size());
        right.reserve(matches.size());
        base.reserve(matches.size());
        for (const SZVCmpNode& m : matches) {
            left.insert(m.left.getObject());
            right.insert(m.right.getObject());
            base.insert(m.base.getObject());
        }
    }
    static const INObject* found(const QlPointerSet& side, const INObject* element)
    {
        return side.contains(element) ? element : nullptr;
    }
};

CZVCmpNodeAggregateMatcher::CZVCmpNodeAggregateMatcher(Owner& owner) : m_owner(owner) {}

CZVCmpNodeAggregateMatcher::~CZVCmpNodeAggregateMatcher()
{
    if (!m_rowOwner) return;
    NodeTable& table = nodeTable();
    if (auto it = table.find(m_rowOwner); it != table.end() && it->second == this) table.erase(it);
    forgetIfEmpty(table);
}

void CZVCmpNodeAggregateMatcher::removeNodeEntry(const Owner* node)
{
    NodeTable& table = nodeTable();
    auto it = table.find(node);
    if (it == table.end()) return;
    it->second->m_rowOwner = nullptr;
    table.erase(it);
    forgetIfEmpty(table);
}

// ---- settings

bool CZVCmpNodeAggregateMatcher::isAggregateOrderDisabled()
{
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

    m_topLevelClass = false;
    if (!element) return defaultCase;
    // Nodes come in runs of one metaclass: its type tests are kept for the last one.
    struct ClassTests {
        const CProcessingCase* byClass = nullptr;   // the case the metaclass alone decides
        bool isClass = false;
    };
    const ClassTests last = ZVLastAnswers<const MetaClass*, ClassTests, 1, CProcessingCase>::get(
        &element->metaClass(), [element] {
            return ClassTests{isFileOrFragment(element)                          ? &fileFragmentCase
                              : isA<IOperation>(element) || isA<IEvent>(element) ? &interfaceItemCase
                              : isA<IType>(element)                              ? &typeCase
                                                                                 : nullptr,
                              isA<IClass>(element)};
        });
    if (last.byClass) return *last.byClass;
    if (isClassAggregateOrderDisabled()) return defaultCase;
    if (last.isClass) {
        m_topLevelClass = static_cast<const IClass*>(element)->name() == IPN::TopLevelClass;
        return classCase;
    }
    return defaultCase;
}

// One side's candidates: the name map of the packed element's named aggregates and, per
// ordered kind of the case, that kind's elements in their order, each under its matching name.
// With skipOrdered, the elements an ordered kind lists stay out of the map (the ordered merge
// matches them).
// The side's order names share the owner's project, and with it the calculated name.
struct CZVCmpNodeAggregateMatcher::SideCandidates {
    std::optional<CZVMapOfNames> map;
    const IDObject* owner = nullptr;

    SideCandidates(SideLists& lists, const PackedObjectHolder& packed, const KindList& kinds, bool skipOrdered,
                   IDObject* context1, IDObject* context2)
        : lists(lists)
    {
        if (!packed.isValid()) return;
        map.emplace();
        owner = packed.getOwner();
        // Whether each kind lists aggregates of this owner: the same for every aggregate, asked
        // when the kind first accepts one.
        enum class Takes : std::uint8_t { Unknown, No, Yes };
        Takes takesOwner[KindCount] = {};
        auto kindTakesOwner = [&](std::size_t i) {
            if (takesOwner[i] == Takes::Unknown)
                takesOwner[i] = OrderedKinds[kinds[i]].takesOwner(owner) ? Takes::Yes : Takes::No;
            return takesOwner[i] == Takes::Yes;
        };
        const INObject* firstListed = nullptr;
        // The first kind that accepts an aggregate depends on its metaclass alone, and siblings
        // come in runs of one metaclass: the answer for the last metaclass is kept.
        const MetaClass* lastClass = nullptr;
        bool lastNamed = false;
        std::size_t lastKind = kinds.size();
        for (IDObject* aggregate : packed.get()->getAggrs()) {
            if (!aggregate) continue;
            if (&aggregate->metaClass() != lastClass) {
                const KindOfClass answer = kindOfClass(aggregate, kinds);
                lastClass = answer.mc;
                lastNamed = answer.named;
                lastKind = answer.kind;
            }
            if (!lastNamed) continue;
            auto* named = static_cast<INObject*>(aggregate);
            std::string name = ZVMatchingEnvironment::matchingName(named, context1, context2);
            const bool listed = lastKind < kinds.size() && kindTakesOwner(lastKind);
            if (listed) {
                if (!firstListed) firstListed = named;
                lists.byKind[lastKind].push_back(
                    {std::uint32_t(lists.names.size()), std::uint32_t(name.size()), named});
                lists.names += name;
            }
            // With skipOrdered, the ordered merge matches the listed elements.
            if (!(skipOrdered && listed)) map->addResolved(aggregate, std::move(name), IZVCmpObject(aggregate));
        }
        // The matching names read the calculated name of this owner's project: the scope has it.
        if (firstListed) {
            const IProperty* property = ZVMatchingNameScope::calculatedNameProperty(firstListed);
            calculated = property ? property->getValue() : std::string();
            calculatedRead = true;
        }
    }
    SideCandidates(const SideCandidates&) = delete;
    SideCandidates& operator=(const SideCandidates&) = delete;

    CZVMapOfNames* mapOrNull() { return map ? &*map : nullptr; }

    // The kind's entries (by its place in the case's kinds), as views valid until the next call.
    const std::vector<SListed>& listed(std::size_t slot)
    {
        lists.views.clear();
        lists.views.reserve(lists.byKind[slot].size());
        for (const SideLists::Entry& e : lists.byKind[slot])
            lists.views.push_back({std::string_view(lists.names.data() + e.at, e.size), e.element});
        return lists.views;
    }

    // The order name of one of this side's aggregates.
    std::string orderName(const IDObject* element)
    {
        return orderNameOf(element, [this]() -> const std::string& {
            if (!calculatedRead) {
                calculated = calculatedNameIn(owner);
                calculatedRead = true;
            }
            return calculated;
        });
    }

private:
    SideLists& lists;
    std::string calculated;
    bool calculatedRead = false;
};

bool CZVCmpNodeAggregateMatcher::hasWork(const PackedObjectHolder& left, const PackedObjectHolder& right,
                                         const PackedObjectHolder& base)
{
    for (const PackedObjectHolder* side : {&left, &right, &base})
        if (side->isValid() && !side->get()->getAggrs().empty()) return true;
    for (const PackedObjectHolder* side : {&left, &right})
        if (const IClass* cls = qlCast<IClass>(side->getOwner()); cls && cls->name() == IPN::TopLevelClass) return true;
    return false;
}

std::vector<SZVCmpNode> CZVCmpNodeAggregateMatcher::match(const PackedObjectHolder& left,
                                                          const PackedObjectHolder& right,
                                                          const PackedObjectHolder& base)
{
    IDObject* l = left.getOwner();
    IDObject* r = right.getOwner();
    IDObject* b = base.getOwner();
    const KindList kinds = chooseProcessingCase(l ? l : r).kinds(ZVMatchingEnvironment::managerMode());
    const bool orderOff = isAggregateOrderDisabled();

    ZVScratchLease<MatchScratch, KeptMatchScratch> scratch;
    std::optional<SideCandidates> leftSide, rightSide, baseSide;
    {
        // The scope ends before the matching, which may reach other parts of the model.
        ZVMatchingNameScope scope;
        leftSide.emplace(scratch->sides[0], left, kinds, orderOff, r, b);
        rightSide.emplace(scratch->sides[1], right, kinds, orderOff, l, b);
        baseSide.emplace(scratch->sides[2], base, kinds, orderOff, l, r);
    }
    std::vector<SZVCmpNode> matches =
        matchNameMaps(leftSide->mapOrNull(), rightSide->mapOrNull(), baseSide->mapOrNull(), false, false);

    MatchIndex index{*scratch, {}, {}, {}};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        collectOrderedKind(kinds[i], i, *leftSide, *rightSide, *baseSide, matches, index);

    Owner* parent = m_topLevelClass ? dynamic_cast<Owner*>(m_owner.getOrderNode().getParent()) : nullptr;
    if (!parent) {
        addOrderAttributesToNode(m_owner);
        return matches;
    }
    NodeTable& table = nodeTable();
    Matcher*& entry = table[parent];
    if (entry && entry != this) entry->m_rowOwner = nullptr;
    entry = this;
    m_rowOwner = parent;
    addOrderAttributesToNode(*parent);
    return matches;
}

void CZVCmpNodeAggregateMatcher::collectOrderedKind(int kind, std::size_t slot, SideCandidates& left,
                                                    SideCandidates& right, SideCandidates& base,
                                                    std::vector<SZVCmpNode>& matches, MatchIndex& index)
{
    const std::vector<SListed>& leftList = left.listed(slot);
    const std::vector<SListed>& rightList = right.listed(slot);
    const std::vector<SListed>& baseList = base.listed(slot);
    // Without left and right entries nothing is merged, matched or listed.
    if (leftList.empty() && rightList.empty()) return;
    std::vector<SMerged>& merged = index.scratch.merged;
    merged.clear();
    merged.reserve(leftList.size() + rightList.size());
    if (sameNames(leftList, rightList) && distinctNames(rightList)) {
        // The usual case: the merge pairs the entries in place.
        for (std::size_t i = 0; i < leftList.size(); ++i)
            merged.push_back({leftList[i].name, nullptr, leftList[i].element, rightList[i].element});
    } else {
        // Entries pair by name, metaclass and occurrence: of two items of one signature (an
        // event and a reception), each finds its own counterpart.
        ZVScratchLease<PairingKeys, 4> leftKeys, rightKeys;
        pairingKeys(leftList, *leftKeys);
        pairingKeys(rightList, *rightKeys);
        mergeOrder(
            leftList.size(), [&](std::size_t i) { return (*leftKeys)[i]; }, rightList.size(),
            [&](std::size_t j) { return (*rightKeys)[j]; },
            [&](std::size_t l, std::size_t r) {
                merged.push_back({l != NoPlace ? leftList[l].name : rightList[r].name, nullptr,
                                  l != NoPlace ? leftList[l].element : nullptr,
                                  r != NoPlace ? rightList[r].element : nullptr});
            });
    }

    // Bases go to the merged entries only while the base order agrees with the merged order;
    // a base list of the merged names in their order pairs in place.
    if (sameNames(baseList, merged)) {
        for (std::size_t i = 0; i < baseList.size(); ++i) merged[i].base = baseList[i].element;
    } else if (!baseList.empty()) {
        ZVNameSet names(merged.size());
        for (const SMerged& entry : merged) names.insert(entry.name);
        std::size_t cursor = 0;
        auto skipDropped = [&] {
            while (cursor < baseList.size() && !names.contains(baseList[cursor].name)) ++cursor;
        };
        skipDropped();
        for (SMerged& entry : merged) {
            if (cursor >= baseList.size()) break;
            if (baseList[cursor].name != entry.name) continue;
            entry.base = baseList[cursor].element;
            ++cursor;
            skipDropped();
        }
    }

    if (isAggregateOrderDisabled()) {
        matches.reserve(matches.size() + merged.size());
        std::size_t rights = 0;
        for (const SMerged& entry : merged) {
            matches.emplace_back(refOf(entry.left), refOf(entry.right), refOf(entry.base));
            if (entry.right) ++rights;
        }
        // The ordered kinds stay out of the name maps: a later right entry of a name the merge
        // already took would have no node at all, so it comes as a right-only match.
        if (rights == rightList.size()) return;
        QlPointerSet taken;
        taken.reserve(rights);
        for (const SMerged& entry : merged) taken.insert(entry.right);
        for (const SListed& entry : rightList)
            if (!taken.contains(entry.element)) matches.emplace_back(IZVCmpObject(), refOf(entry.element), IZVCmpObject());
        return;
    }
    index.build(matches);
    // The sides' orders are built aside: a new row whose sides agree would be dropped, so it is
    // not made, and its base order is never built.
    std::string& leftOrder = index.scratch.orders.left;
    std::string& rightOrder = index.scratch.orders.right;
    leftOrder.clear();
    rightOrder.clear();
    for (const SMerged& entry : merged) {
        if (const INObject* e = MatchIndex::found(index.left, entry.left)) appendName(leftOrder, left.orderName(e));
        if (const INObject* e = MatchIndex::found(index.right, entry.right))
            appendName(rightOrder, right.orderName(e));
    }
    const bool rowExists = std::any_of(m_orderAttributes.begin(), m_orderAttributes.end(),
                                       [kind](const CAggrOrderAttribute& a) { return a.kind == kind; });
    if (!rowExists && ((leftOrder.empty() && rightOrder.empty()) || leftOrder == rightOrder)) return;
    CAggrOrderAttribute& attribute = orderAttribute(kind);
    appendName(attribute.leftOrder, leftOrder);
    appendName(attribute.rightOrder, rightOrder);
    for (const SMerged& entry : merged)
        if (const INObject* e = MatchIndex::found(index.base, entry.base))
            appendName(attribute.baseOrder, base.orderName(e));
}

CZVCmpNodeAggregateMatcher::CListNamedZVCmpNode CZVCmpNodeAggregateMatcher::mergeOrderedNames(
    const CListStringNObjectPair& left, const CListStringNObjectPair& right)
{
    CListNamedZVCmpNode out;
    out.reserve(left.size() + right.size());
    mergeOrder(
        left.size(), [&](std::size_t i) -> std::string_view { return left[i].name; }, right.size(),
        [&](std::size_t j) -> std::string_view { return right[j].name; },
        [&](std::size_t l, std::size_t r) {
            out.push_back({l != NoPlace ? left[l].name : right[r].name, nullptr,
                           l != NoPlace ? left[l].element : nullptr, r != NoPlace ? right[r].element : nullptr});
        });
    return out;
}

// ---- order rows

CZVCmpNodeAggregateMatcher::CAggrOrderAttribute& CZVCmpNodeAggregateMatcher::orderAttribute(int kind)
{
    CAggrOrderAttribute* attribute = nullptr;
    for (CAggrOrderAttribute& a : m_orderAttributes)
        if (a.kind == kind) attribute = &a;
    if (!attribute) {
        m_orderAttributes.push_back({OrderedKinds[kind].plural, {}, {}, {}, kind});
        attribute = &m_orderAttributes.back();
    }
    return *attribute;
}

void CZVCmpNodeAggregateMatcher::addOrderAttributesToNode(Owner& node)
{
    std::erase_if(m_orderAttributes, [](const CAggrOrderAttribute& a) { return a.isEqual(); });
    for (const CAggrOrderAttribute& a : m_orderAttributes)
        node.addAttributeDifference(getOrderAttributeName(a.pluralName), a.leftOrder, a.rightOrder, a.baseOrder);
}

std::string CZVCmpNodeAggregateMatcher::getOrderAttributeName(std::string_view pluralName)
{
    std::string out(OrderRowName);
    if (!pluralName.empty()) out.append(PluralSeparator).append(pluralName);
    return out;
}

std::string CZVCmpNodeAggregateMatcher::getOrderName(const IDObject* element)
{
    if (!element) return {};
    std::string calculated;
    return orderNameOf(element, [&]() -> const std::string& { return calculated = unnamedCalculatedName(element); });
}

bool CZVCmpNodeAggregateMatcher::isOrderAttribute(std::string_view name) const
{
    // A node that shows its top-level class's rows shows its own as well: both count.
    const NodeTable& table = nodeTable();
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
    const bool takesLeft = rows.getMergeDecision() == enumZVMergeSide::TakeLeft;
    std::string shown;
    for (const CAggrOrderAttribute& a : m_orderAttributes) {
        rows.getAttributeDisplayValue(shown, getOrderAttributeName(a.pluralName));
        const std::string& taken = takesLeft ? a.leftOrder : a.rightOrder;
        if (!shown.empty() && shown != taken) reorderChildren(children, shown, a.kind);
    }
}

void CZVCmpNodeAggregateMatcher::reorderChildren(Children& children, std::string_view order, int kind)
{
    const QlStringList names = qlConvertStringToStringListWithoutTrim(order, "\n");
    if (names.empty() || children.empty()) return;
    const SOrderedKind* orderedKind = kind >= 0 && std::size_t(kind) < std::size(OrderedKinds) ? &OrderedKinds[kind]
                                                                                                : nullptr;
    // Candidates by order name, in list order; next is the first one not moved yet.
    struct Candidates {
        std::vector<std::size_t> positions;
        std::size_t next = 0;
    };
    std::unordered_map<std::string_view, Candidates> byName;
    byName.reserve(names.size());
    for (const std::string& name : names) byName.try_emplace(name);
    for (std::size_t i = 0; i < children.size(); ++i) {
        IZVTreeNode* child = children[i].get();
        if (!child || !child->isIncluded()) continue;
        const bool left = child->getMergeDecision() == enumZVMergeSide::TakeLeft;
        IDObject* element = left ? child->getLeftElement() : child->getRightElement();
        if (!element || (orderedKind && !orderedKind->accepts(element))) continue;
        if (auto it = byName.find(getOrderName(element)); it != byName.end()) it->second.positions.push_back(i);
    }

    std::vector<bool> moved(children.size(), false);
    std::vector<std::size_t> picked;
    for (const std::string& name : names) {
        Candidates& candidates = byName.find(name)->second;
        if (candidates.next >= candidates.positions.size()) continue;
        const std::size_t i = candidates.positions[candidates.next++];
        moved[i] = true;
        picked.push_back(i);
    }
    if (picked.empty()) return;
    Children reordered;
    reordered.reserve(children.size());
    for (std::size_t i : picked) reordered.push_back(std::move(children[i]));
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!moved[i]) reordered.push_back(std::move(children[i]));
    children = std::move(reordered);
}
