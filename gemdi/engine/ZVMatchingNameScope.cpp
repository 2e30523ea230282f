/*
 * Answers sibling questions about an owner's aggregates from indexes built at most once per owner
 * and cache. The outermost ZVMatchingNameScope on a thread creates the cache and publishes it in
 * t_active; the ZVSiblings queries reach it there. Without an open scope or an owner they report
 * nothing found. Name and operation groups are filled when an owner is first asked about,
 * signatures and value positions only when a query needs them.
 */
#include "gemdi/engine/ZVMatchingNameScope.h"

#include <unordered_map>
#include <unordered_set>

#include "platform/repository/Metaclasses.h"

namespace {

// The metaclass is compared by address, so a sibling of a derived metaclass has a different key.
struct NameClassKey {
    std::string_view name;
    const MetaClass* mc;
    bool operator==(const NameClassKey&) const = default;
};

struct NameClassHash {
    std::size_t operator()(const NameClassKey& k) const noexcept
    {
        return std::hash<std::string_view>()(k.name) ^ (std::hash<const void*>()(k.mc) * 31u);
    }
};

// Returns a reference in both cases, because the index keeps views of the text. Elements without a
// name attribute share the static empty string and are grouped under it.
const std::string& nameOf(const IDObject* element)
{
    static const std::string empty;
    const std::string* v = element->findAttr(INObject::nameKey());
    return v ? *v : empty;
}

// Names are views into the model's own attribute texts, valid while the scope lasts.
struct OwnerIndex {
    std::unordered_map<NameClassKey, std::vector<const IDObject*>, NameClassHash> byNameAndClass;
    std::unordered_map<std::string_view, std::vector<const IOperation*>> operationsByName;
    std::unordered_set<std::string> signatures;   // name + '\x1f' + signature text
    bool signaturesBuilt = false;
    std::unordered_map<const IDObject*, long> valuePositions;
    bool valuePositionsBuilt = false;

    explicit OwnerIndex(const IDObject& owner)
    {
        const auto& aggrs = owner.aggregates();
        byNameAndClass.reserve(aggrs.size());
        for (const auto& a : aggrs) {
            const std::string& name = nameOf(a.get());
            byNameAndClass[{name, &a->metaClass()}].push_back(a.get());
            if (auto* op = dynamic_cast<const IOperation*>(a.get())) operationsByName[name].push_back(op);
        }
    }
};

// The separator keeps name and signature apart: "a" with "bc" and "ab" with "c" would otherwise
// both give "abc".
std::string signatureKey(std::string_view name, std::string_view signature)
{
    std::string key;
    key.reserve(name.size() + 1 + signature.size());
    key.append(name).push_back('\x1f');
    key.append(signature);
    return key;
}

// One pointer per thread, so a scope opened on one thread is not seen by queries on another.
thread_local ZVMatchingNameScope::Cache* t_active = nullptr;

} // namespace

// Owners are keyed by address, and an index is not refreshed once built. The indexes are freed
// together when the outermost scope ends.
class ZVMatchingNameScope::Cache {
public:
    OwnerIndex& indexOf(const IDObject& owner)
    {
        auto it = m_indexes.find(&owner);
        if (it == m_indexes.end()) it = m_indexes.emplace(&owner, std::make_unique<OwnerIndex>(owner)).first;
        return *it->second;
    }

private:
    std::unordered_map<const IDObject*, std::unique_ptr<OwnerIndex>> m_indexes;
};

ZVMatchingNameScope::ZVMatchingNameScope()
{
    if (!t_active) {
        m_own = std::make_unique<Cache>();
        t_active = m_own.get();
    }
}

// Only the scope that made the cache clears the pointer, and it does so before m_own is destroyed.
// Nested scopes must therefore end before the outermost one.
ZVMatchingNameScope::~ZVMatchingNameScope()
{
    if (m_own) t_active = nullptr;
}

ZVMatchingNameScope::Cache* ZVMatchingNameScope::active() { return t_active; }

namespace ZVSiblings {

namespace {
OwnerIndex* indexOf(const IDObject* owner)
{
    ZVMatchingNameScope::Cache* cache = ZVMatchingNameScope::active();
    return owner && cache ? &cache->indexOf(*owner) : nullptr;
}
} // namespace

// The returned list belongs to the cache and must not be used after the outermost scope closes;
// the static empty list stands for no match.
const std::vector<const IDObject*>& withNameAndClass(const IDObject* owner, std::string_view name,
                                                     const MetaClass& mc)
{
    static const std::vector<const IDObject*> none;
    OwnerIndex* index = indexOf(owner);
    if (!index) return none;
    auto it = index->byNameAndClass.find({name, &mc});
    return it == index->byNameAndClass.end() ? none : it->second;
}

std::size_t operationCount(const IDObject* owner, std::string_view name)
{
    OwnerIndex* index = indexOf(owner);
    if (!index) return 0;
    auto it = index->operationsByName.find(name);
    return it == index->operationsByName.end() ? 0 : it->second.size();
}

bool hasOperationSignature(const IDObject* owner, std::string_view name, std::string_view signature)
{
    OwnerIndex* index = indexOf(owner);
    // An unknown name is settled here, before the signature text of every operation of the owner
    // has to be produced.
    if (!index || !index->operationsByName.contains(name)) return false;
    if (!index->signaturesBuilt) {
        index->signaturesBuilt = true;
        for (const auto& [opName, ops] : index->operationsByName)
            for (const IOperation* op : ops) index->signatures.insert(signatureKey(opName, op->getSignature()));
    }
    return index->signatures.contains(signatureKey(name, signature));
}

// Counts value specifications only: for aggregates operation, value A, operation, value B, A is at
// 0 and B at 1.
long valuePosition(const IDObject* owner, const IDObject* element)
{
    OwnerIndex* index = indexOf(owner);
    if (!index) return -1;
    if (!index->valuePositionsBuilt) {
        index->valuePositionsBuilt = true;
        long position = 0;
        for (const auto& a : owner->aggregates())
            if (dynamic_cast<const IValueSpecification*>(a.get())) index->valuePositions.emplace(a.get(), position++);
    }
    auto it = index->valuePositions.find(element);
    return it == index->valuePositions.end() ? -1 : it->second;
}

} // namespace ZVSiblings
