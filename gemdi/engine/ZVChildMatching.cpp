#include "gemdi/engine/ZVChildMatching.h"

#include <string>
#include <unordered_map>

#include "gemdi/engine/CZVProjectSwitchGuard.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/IHandle.h"
#include "platform/repository/IProject.h"

namespace {
// One side's candidates: key -> positions of the entries under that key, in order.
struct Side {
    std::vector<IZVCmpObject> entries;
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::vector<std::size_t>> byKey;
    std::vector<bool> taken;

    void add(IZVCmpObject entry, std::string key)
    {
        byKey[key].push_back(entries.size());
        keys.push_back(std::move(key));
        entries.push_back(std::move(entry));
        taken.push_back(false);
    }
    // The first entry under key not taken yet; it becomes taken.
    const IZVCmpObject* take(const std::string& key)
    {
        auto found = byKey.find(key);
        if (found == byKey.end()) return nullptr;
        for (std::size_t i : found->second)
            if (!taken[i]) {
                taken[i] = true;
                return &entries[i];
            }
        return nullptr;
    }
};

std::string keyOf(const MetaClass* mc, const std::string& name, bool withClass)
{
    std::string key;
    if (withClass && mc) key = mc->name;
    key += '\x1F';
    key += name;
    return key;
}

void addAggregates(Side& side, IDObject* owner)
{
    if (!owner) return;
    side.entries.reserve(owner->aggregates().size());
    for (const auto& child : owner->aggregates()) {
        IZVCmpObject entry(child.get());
        std::string name = entry.getDisplayName();
        side.add(std::move(entry), keyOf(&child->metaClass(), name, true));
    }
}

void addHandles(Side& side, const std::vector<IHandle>* handles, IProject* project, bool withClass,
                std::vector<IHandle>* resolved)
{
    if (!handles) return;
    CZVProjectSwitchGuard guard(project);
    for (const IHandle& handle : *handles) {
        IZVCmpObject entry(&handle);
        std::string name = entry.getDisplayName();
        if (resolved)
            if (IDObject* element = entry.resolveObject(project)) resolved->push_back(element->getHandle());
        side.add(std::move(entry), keyOf(handle.getMetaClass(), name, withClass));
    }
}

std::vector<SZVCmpNode> pairUp(Side& left, Side& right, Side& base)
{
    std::vector<SZVCmpNode> out;
    out.reserve(left.entries.size() + right.entries.size());
    static const IZVCmpObject none;
    for (std::size_t i = 0; i < left.entries.size(); ++i) {
        const std::string& key = left.keys[i];
        const IZVCmpObject* r = right.take(key);
        const IZVCmpObject* b = base.take(key);
        out.emplace_back(left.entries[i], r ? *r : none, b ? *b : none);
    }
    for (std::size_t i = 0; i < right.entries.size(); ++i) {
        if (right.taken[i]) continue;
        const IZVCmpObject* b = base.take(right.keys[i]);
        out.emplace_back(none, right.entries[i], b ? *b : none);
    }
    return out;
}
} // namespace

std::vector<SZVCmpNode> ZVChildMatching::matchAggregates(IDObject* left, IDObject* right, IDObject* base)
{
    Side l, r, b;
    addAggregates(l, left);
    addAggregates(r, right);
    addAggregates(b, base);
    return pairUp(l, r, b);
}

std::vector<SZVCmpNode> ZVChildMatching::matchReferenceValues(const ReferenceInput& input)
{
    const bool withClass = !input.singleValued;
    Side l, r, b;
    addHandles(l, input.left, input.leftProject, withClass, input.leftResolved);
    addHandles(r, input.right, input.rightProject, withClass, input.rightResolved);
    addHandles(b, input.base, input.baseProject, withClass, nullptr);
    return pairUp(l, r, b);
}
