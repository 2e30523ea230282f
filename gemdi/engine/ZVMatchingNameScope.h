#pragma once
// Indexes of an owner's aggregates used by the calculated matching names: siblings by
// (name, exact metaclass) and operations by name. Within a scope each owner is indexed
// once, so naming all children of an element is linear in their number. The model must
// not change while a scope is open. Scopes nest: an inner scope shares the outer cache.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IDObject;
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

private:
    std::unique_ptr<Cache> m_own;   // null for a nested scope
};

// Queries answered from the active scope's indexes (callers open a scope first).
namespace ZVSiblings {
// Aggregates of owner named name whose exact metaclass is mc (owner may be null: none).
const std::vector<const IDObject*>& withNameAndClass(const IDObject* owner, std::string_view name,
                                                     const MetaClass& mc);
// Operations of owner named name (any operation class).
std::size_t operationCount(const IDObject* owner, std::string_view name);
// Whether owner has an operation named name whose signature text is signature.
bool hasOperationSignature(const IDObject* owner, std::string_view name, std::string_view signature);
// Position of element among the value specifications owned by owner, -1 when it is not one.
long valuePosition(const IDObject* owner, const IDObject* element);
} // namespace ZVSiblings
