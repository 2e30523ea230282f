#pragma once
// Indexes of an owner's aggregates used by the calculated matching names: siblings by
// (name, exact metaclass) and operations by name. Within a scope each owner is indexed
// once, so naming all children of an element is linear in their number. The model must
// not change while a scope is open. Scopes nest: an inner scope shares the outer cache.
#include <cstddef>
#include <cstdint>
#include <string_view>

class IDObject;
class IProperty;
struct MetaClass;

class ZVMatchingNameScope {
public:
    ZVMatchingNameScope();
    ~ZVMatchingNameScope();
    ZVMatchingNameScope(const ZVMatchingNameScope&) = delete;
    ZVMatchingNameScope& operator=(const ZVMatchingNameScope&) = delete;

    class Cache;
    // The cache of the innermost open scope; null when none is open.
    static Cache* active();

    // The element's "UnNamedCalculatedName" property (subject "AUTOSAR", metaclass "ARXML"),
    // looked up once per owner within a scope: the property comes from the project's site
    // and factory properties, the same for all siblings.
    static const IProperty* calculatedNameProperty(const IDObject* element);

private:
    bool m_outermost = false;   // the scope that opened the cache, and clears it at its end
};

// Queries answered from the active scope's indexes (callers open a scope first).
namespace ZVSiblings {
// A sibling key: a name with an exact metaclass, hashed once for several owners.
struct Key {
    std::string_view name;
    const MetaClass* mc;
    std::uint64_t hash;
};
Key key(std::string_view name, const MetaClass& mc);

// Number of aggregates of owner under key (owner may be null: none).
std::size_t count(const IDObject* owner, const Key& key);
// Whether owner has an aggregate under key other than element.
bool hasOther(const IDObject* owner, const Key& key, const IDObject* element);
// Calls visit(aggregate) for each aggregate of owner under key.
template <class F> void forEach(const IDObject* owner, const Key& key, F&& visit);

// Whether no two aggregates of owner share a key: then count answers at most 1 for any key,
// and hasOther answers false for an aggregate of owner under its own name and metaclass.
// True for a null owner.
bool keysUnique(const IDObject* owner);
// Whether no two operations of owner share a name: then operationCount answers at most 1, and
// exactly 1 for the name of an operation of owner. True for a null owner.
bool operationNamesUnique(const IDObject* owner);

// Operations of owner named name (any operation class).
std::size_t operationCount(const IDObject* owner, std::string_view name);
// Whether owner has an operation named name whose signature text is signature.
bool hasOperationSignature(const IDObject* owner, std::string_view name, std::string_view signature);
// Position of element among the value elements (literals, context values) owned by owner, -1
// when it is not one.
long valuePosition(const IDObject* owner, const IDObject* element);

// The aggregates under key, as a chain: first(), then next(i) until null.
struct Chain {
    const void* index;
    std::uint32_t at;
    const IDObject* get() const;
    void advance();
};
Chain chain(const IDObject* owner, const Key& key);

template <class F> void forEach(const IDObject* owner, const Key& key, F&& visit)
{
    for (Chain c = chain(owner, key); c.get(); c.advance()) visit(c.get());
}
} // namespace ZVSiblings
