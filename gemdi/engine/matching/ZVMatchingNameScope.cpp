#include "gemdi/engine/matching/ZVMatchingNameScope.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gemdi/engine/support/ZVNameHash.h"
#include "platform/util/QlOpenTable.h"
#include "platform/util/QlPointerHash.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {

constexpr std::uint32_t npos = ~std::uint32_t(0);

const std::string& nameOf(const IDObject* element)
{
    static const std::string empty;
    const std::string* v = element->findAttr(INObject::nameKey());
    return v ? *v : empty;
}

std::uint64_t nameHash(std::string_view name) { return zvNameHash(name); }

std::uint64_t keyHash(std::string_view name, const MetaClass* mc)
{
    return nameHash(name) ^ qlPointerHash(mc);
}

// Open addressing (one probe sequence, no node allocations), so that an owner with a hundred
// thousand children is indexed and queried cache-friendly. Elements of one key form a chain
// through the elements' next.
class FlatIndex {
public:
    struct Slot {
        std::uint64_t hash = 0;
        std::string_view name;
        const MetaClass* mc = nullptr;   // null: free slot
        std::uint32_t head = npos;
        std::uint32_t count = 0;
    };

    // n elements to come; none: no table (find answers null).
    void reserve(std::size_t n)
    {
        if (n == 0) return;
        m_slots.assign(Table::halfFullSize(n, 8));
    }

    // Adds element number i under (name, mc) with the given hash; answers the element added
    // under the key before it (npos for none), which i's chain continues with.
    std::uint32_t add(std::uint64_t hash, std::string_view name, const MetaClass* mc, std::uint32_t i)
    {
        Slot& s = m_slots[m_slots.probe(hash, Is{hash, name, mc})];
        if (!s.mc) {
            s.hash = hash;
            s.name = name;
            s.mc = mc;
        }
        const std::uint32_t previous = s.head;
        s.head = i;
        if (++s.count == 2) ++m_sharedKeys;
        return previous;
    }

    // Whether some key holds two or more elements.
    bool hasSharedKey() const { return m_sharedKeys != 0; }

    // No table, as before the first reserve; the storage is kept.
    void clear()
    {
        m_slots.release();
        m_sharedKeys = 0;
    }

    const Slot* find(std::uint64_t hash, std::string_view name, const MetaClass* mc) const
    {
        if (m_slots.empty()) return nullptr;
        const std::size_t at = m_slots.find(hash, Is{hash, name, mc});
        return at == Table::npos ? nullptr : &m_slots[at];
    }

private:
    struct Traits {
        static bool isFree(const Slot& s) { return !s.mc; }
    };
    using Table = QlOpenTable<Slot, Traits>;
    struct Is {
        std::uint64_t hash;
        std::string_view name;
        const MetaClass* mc;
        bool operator()(const Slot& s) const { return s.hash == hash && s.mc == mc && s.name == name; }
    };

    Table m_slots;
    std::size_t m_sharedKeys = 0;   // keys holding two or more elements
};

// Operations are indexed under their name alone, with this stand-in for the metaclass.
const MetaClass* operationKeyClass() { return &IOperation::staticMetaClass(); }

// Names are views into the model's own attribute texts, valid while the scope lasts.
// Whether some key (or operation name) repeats is known from the start; the tables are built
// when a query first needs them. Most owners have few aggregates and no repeated key: theirs
// are compared pair by pair, and their tables are mostly never built.
struct OwnerIndex {
    struct Element {
        const IDObject* element;
        std::uint32_t next;            // the next element of the same key
        std::uint32_t nextOperation;   // the next operation of the same name
    };
    const IDObject* owner = nullptr;
    bool keysShared = false;             // two aggregates under one (name, exact metaclass)
    bool operationNamesShared = false;   // two operations of one name
    bool tablesBuilt = false;
    std::vector<Element> elements;
    FlatIndex byNameAndClass;
    FlatIndex operationsByName;
    std::unordered_set<std::string> signatures;   // name + '\x1f' + signature text
    bool signaturesBuilt = false;
    std::unordered_map<const IDObject*, long> valuePositions;
    bool valuePositionsBuilt = false;

    // Takes owner; the index is empty before (new or cleared).
    void prepare(const IDObject& of)
    {
        owner = &of;
        const auto& aggrs = of.aggregates();
        if (aggrs.size() > PairwiseLimit) {
            buildTables();
            keysShared = byNameAndClass.hasSharedKey();
            operationNamesShared = operationsByName.hasSharedKey();
            return;
        }
        struct Seen {
            const MetaClass* mc;
            const std::string* name;
            bool operation;
        };
        std::array<Seen, PairwiseLimit> seen;
        std::size_t count = 0;
        const MetaClass* lastClass = nullptr;
        bool lastIsOperation = false;
        for (const auto& aggregate : aggrs) {
            const MetaClass* mc = &aggregate->metaClass();
            if (mc != lastClass) {
                lastClass = mc;
                lastIsOperation = mc->isA(IOperation::staticMetaClass());
            }
            const std::string& name = nameOf(aggregate.get());
            for (std::size_t j = 0; j < count; ++j) {
                const Seen& other = seen[j];
                const bool sameClass = other.mc == mc;
                const bool bothOperations = lastIsOperation && other.operation;
                if (!(sameClass || bothOperations) || *other.name != name) continue;
                keysShared = keysShared || sameClass;
                operationNamesShared = operationNamesShared || bothOperations;
            }
            seen[count++] = Seen{mc, &name, lastIsOperation};
        }
    }

    // The index with its tables.
    OwnerIndex& tables()
    {
        if (!tablesBuilt) buildTables();
        return *this;
    }

    // Forgets the owner, keeping the storage for the next one.
    void clear()
    {
        owner = nullptr;
        keysShared = false;
        operationNamesShared = false;
        tablesBuilt = false;
        elements.clear();
        byNameAndClass.clear();
        operationsByName.clear();
        signatures.clear();
        signaturesBuilt = false;
        valuePositions.clear();
        valuePositionsBuilt = false;
    }
    std::size_t capacity() const { return elements.capacity(); }

private:
    static constexpr std::size_t PairwiseLimit = 16;

    void buildTables()
    {
        tablesBuilt = true;
        const auto& aggrs = owner->aggregates();
        const std::size_t n = aggrs.size();
        elements.reserve(n);
        byNameAndClass.reserve(n);
        // Siblings come in runs of one metaclass: the operation test is made once per run, and
        // the elements that pass it are marked by their nextOperation until they are indexed.
        constexpr std::uint32_t IsOperation = npos - 1;
        std::size_t operations = 0;
        const MetaClass* lastClass = nullptr;
        bool lastIsOperation = false;
        for (std::uint32_t i = 0; i < n; ++i) {
            const IDObject* a = aggrs[i].get();
            if (&a->metaClass() != lastClass) {
                lastClass = &a->metaClass();
                lastIsOperation = lastClass->isA(IOperation::staticMetaClass());
            }
            operations += lastIsOperation;
            elements.push_back(Element{a, npos, lastIsOperation ? IsOperation : npos});
        }
        operationsByName.reserve(operations);
        for (std::uint32_t i = 0; i < n; ++i) {
            Element& e = elements[i];
            const std::string& name = nameOf(e.element);
            const MetaClass* mc = &e.element->metaClass();
            e.next = byNameAndClass.add(keyHash(name, mc), name, mc, i);
            if (e.nextOperation == IsOperation)
                e.nextOperation = operationsByName.add(nameHash(name), name, operationKeyClass(), i);
        }
    }
};

std::string signatureKey(std::string_view name, std::string_view signature)
{
    std::string key;
    key.reserve(name.size() + 1 + signature.size());
    key.append(name).push_back('\x1f');
    key.append(signature);
    return key;
}

// The open scope of this thread: inner scopes share it (a lease would give them their own).
thread_local ZVMatchingNameScope::Cache* t_active = nullptr;

} // namespace

class ZVMatchingNameScope::Cache {
public:
    // A name is mostly asked about on its owner and the two other sides: the last owners'
    // indexes are kept at hand.
    OwnerIndex& indexOf(const IDObject& owner)
    {
        for (const Recent& r : m_recent)
            if (r.owner == &owner) return *r.index;
        OwnerIndex* index = findOrAdd(m_indexes, &owner, [&] { return newIndex(owner); }).get();
        m_recent[m_nextRecent] = Recent{&owner, index};
        m_nextRecent = (m_nextRecent + 1) % m_recent.size();
        return *index;
    }

    // Forgets every answer at the end of the outermost scope. Indexes of small owners are kept
    // (cleared) for the next scope's owners.
    void clear()
    {
        auto keep = [this](std::unique_ptr<OwnerIndex>& index) {
            if (index && index->capacity() <= KeptElements && m_spare.size() < KeptIndexes) {
                index->clear();
                m_spare.push_back(std::move(index));
            }
        };
        for (auto& entry : m_indexes.first) keep(entry.second);
        for (auto& entry : m_indexes.more) keep(entry.second);
        m_indexes.clear();
        m_properties.clear();
        m_lastPropertyKey = nullptr;
        m_lastProperty = nullptr;
        m_recent = {};
        m_nextRecent = 0;
    }

    // Siblings share their owner's project: the answer is kept per owner.
    const IProperty* calculatedNameProperty(const IDObject& element)
    {
        const IDObject* key = element.getOwner() ? element.getOwner() : &element;
        if (key == m_lastPropertyKey) return m_lastProperty;
        m_lastPropertyKey = key;
        m_lastProperty = findOrAdd(m_properties, key, [&] { return lookupCalculatedName(element); });
        return m_lastProperty;
    }

    static const IProperty* lookupCalculatedName(const IDObject& element)
    {
        return element.doGetProperty("AUTOSAR", "ARXML", "UnNamedCalculatedName");
    }

private:
    static constexpr std::size_t KeptElements = 4096;
    static constexpr std::size_t KeptIndexes = 16;

    std::unique_ptr<OwnerIndex> newIndex(const IDObject& owner)
    {
        std::unique_ptr<OwnerIndex> index;
        if (m_spare.empty()) {
            index = std::make_unique<OwnerIndex>();
        } else {
            index = std::move(m_spare.back());
            m_spare.pop_back();
        }
        index->prepare(owner);
        return index;
    }

    // An owner's entry of a per-owner table. A scope mostly sees a few owners (a node's three
    // sides): they are scanned; the map takes the owners past them.
    template <class Value> struct PerOwner {
        std::vector<std::pair<const IDObject*, Value>> first;
        std::unordered_map<const IDObject*, Value> more;
        void clear()
        {
            first.clear();
            if (!more.empty()) more = std::unordered_map<const IDObject*, Value>();
        }
    };
    static constexpr std::size_t ScannedOwners = 8;
    template <class Value, class Make>
    static Value& findOrAdd(PerOwner<Value>& table, const IDObject* owner, Make&& make)
    {
        for (auto& [key, value] : table.first)
            if (key == owner) return value;
        if (table.first.size() < ScannedOwners) {
            if (table.first.empty()) table.first.reserve(ScannedOwners);
            return table.first.emplace_back(owner, make()).second;
        }
        auto it = table.more.find(owner);
        if (it == table.more.end()) it = table.more.emplace(owner, make()).first;
        return it->second;
    }

    PerOwner<const IProperty*> m_properties;
    const IDObject* m_lastPropertyKey = nullptr;
    const IProperty* m_lastProperty = nullptr;
    PerOwner<std::unique_ptr<OwnerIndex>> m_indexes;
    struct Recent {
        const IDObject* owner = nullptr;
        OwnerIndex* index = nullptr;
    };
    std::array<Recent, 3> m_recent{};
    std::size_t m_nextRecent = 0;
    std::vector<std::unique_ptr<OwnerIndex>> m_spare;
};

namespace {
// One cache per thread, reused by its outermost scopes one after another. Keyed by owner
// element; emptied when the outermost scope ends, so nothing in it outlives a scope.
ZVMatchingNameScope::Cache& threadCache()
{
    thread_local ZVMatchingNameScope::Cache cache;
    return cache;
}
} // namespace

ZVMatchingNameScope::ZVMatchingNameScope()
{
    if (!t_active) {
        t_active = &threadCache();
        m_outermost = true;
    }
}

ZVMatchingNameScope::~ZVMatchingNameScope()
{
    if (!m_outermost) return;
    t_active->clear();
    t_active = nullptr;
}

ZVMatchingNameScope::Cache* ZVMatchingNameScope::active() { return t_active; }

const IProperty* ZVMatchingNameScope::calculatedNameProperty(const IDObject* element)
{
    if (!element) return nullptr;
    return t_active ? t_active->calculatedNameProperty(*element) : Cache::lookupCalculatedName(*element);
}

namespace ZVSiblings {

namespace {
OwnerIndex* indexOf(const IDObject* owner)
{
    ZVMatchingNameScope::Cache* cache = ZVMatchingNameScope::active();
    return owner && cache ? &cache->indexOf(*owner) : nullptr;
}

// The owner's index with its tables.
OwnerIndex* tablesOf(const IDObject* owner)
{
    OwnerIndex* index = indexOf(owner);
    return index ? &index->tables() : nullptr;
}

const FlatIndex::Slot* slotOf(const IDObject* owner, const Key& key, OwnerIndex** index = nullptr)
{
    OwnerIndex* found = tablesOf(owner);
    if (index) *index = found;
    return found ? found->byNameAndClass.find(key.hash, key.name, key.mc) : nullptr;
}
} // namespace

Key key(std::string_view name, const MetaClass& mc) { return Key{name, &mc, keyHash(name, &mc)}; }

std::size_t count(const IDObject* owner, const Key& key)
{
    const FlatIndex::Slot* s = slotOf(owner, key);
    return s ? s->count : 0;
}

bool hasOther(const IDObject* owner, const Key& key, const IDObject* element)
{
    OwnerIndex* index = nullptr;
    const FlatIndex::Slot* s = slotOf(owner, key, &index);
    if (!s) return false;
    return s->count > 1 || index->elements[s->head].element != element;
}

Chain chain(const IDObject* owner, const Key& key)
{
    OwnerIndex* index = nullptr;
    const FlatIndex::Slot* s = slotOf(owner, key, &index);
    return Chain{index, s ? s->head : npos};
}

const IDObject* Chain::get() const
{
    return at == npos ? nullptr : static_cast<const OwnerIndex*>(index)->elements[at].element;
}

void Chain::advance()
{
    if (at != npos) at = static_cast<const OwnerIndex*>(index)->elements[at].next;
}

bool keysUnique(const IDObject* owner)
{
    const OwnerIndex* index = indexOf(owner);
    return !index || !index->keysShared;
}

bool operationNamesUnique(const IDObject* owner)
{
    const OwnerIndex* index = indexOf(owner);
    return !index || !index->operationNamesShared;
}

std::size_t operationCount(const IDObject* owner, std::string_view name)
{
    OwnerIndex* index = tablesOf(owner);
    const FlatIndex::Slot* s = index ? index->operationsByName.find(nameHash(name), name, operationKeyClass()) : nullptr;
    return s ? s->count : 0;
}

bool hasOperationSignature(const IDObject* owner, std::string_view name, std::string_view signature)
{
    OwnerIndex* index = tablesOf(owner);
    if (!index || !operationCount(owner, name)) return false;
    if (!index->signaturesBuilt) {
        index->signaturesBuilt = true;
        for (const OwnerIndex::Element& e : index->elements)
            if (auto* op = qlCast<IOperation>(e.element))
                index->signatures.insert(signatureKey(nameOf(op), op->getSignature()));
    }
    return index->signatures.contains(signatureKey(name, signature));
}

long valuePosition(const IDObject* owner, const IDObject* element)
{
    OwnerIndex* index = tablesOf(owner);
    if (!index) return -1;
    if (!index->valuePositionsBuilt) {
        index->valuePositionsBuilt = true;
        long position = 0;
        for (const OwnerIndex::Element& e : index->elements)
            if (qlCast<IValueSpecification>(e.element)) index->valuePositions.emplace(e.element, position++);
    }
    auto it = index->valuePositions.find(element);
    return it == index->valuePositions.end() ? -1 : it->second;
}

} // namespace ZVSiblings
