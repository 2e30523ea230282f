/*
 * Three-way merge of keyed properties. mergeInto gathers the union of the keys, picks a winner for
 * each by comparing type and value, and hands a copy of it to setProperty, which splits the key
 * back into its three parts. A null side counts as having no properties, while a null base leaves
 * each difference between the sides to leftTaken.
 */
#include "gemdi/nodes/ZVSitePropertiesMerge.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"

namespace ZVSitePropertiesMerge {
namespace {
const IProperty* find(const IProject* project, const std::string& key)
{
    if (!project) return nullptr;
    const auto& properties = project->siteProperties();
    const auto it = properties.find(key);
    return it == properties.end() ? nullptr : it->second.get();
}

// The subject, metaclass and key of a site property's map key.
void setProperty(IProject& project, const std::string& key, std::unique_ptr<IProperty> property)
{
    // A key is three parts joined by 0x1F. One with fewer than two separators is skipped, and
    // further separators stay in the third part.
    const std::size_t first = key.find('\x1F');
    const std::size_t second = first == std::string::npos ? first : key.find('\x1F', first + 1);
    if (second == std::string::npos) return;
    project.setSiteProperty(std::string_view(key).substr(0, first),
                            std::string_view(key).substr(first + 1, second - first - 1),
                            std::string_view(key).substr(second + 1), std::move(property));
}

bool same(const IProperty* a, const IProperty* b)
{
    // Two absent properties are equal, an absent and a present one are not, so a removal counts as
    // a change.
    if (!a || !b) return a == b;
    return a->getType() == b->getType() && a->getValue() == b->getValue();
}
} // namespace

void mergeInto(IProject& merged, const IProject* left, const IProject* right, const IProject* base, bool leftTaken)
{
    std::set<std::string> keys;
    for (const IProject* side : {left, right, base})
        if (side)
            for (const auto& entry : side->siteProperties()) keys.insert(entry.first);
    for (const std::string& key : keys) {
        const IProperty* l = find(left, key);
        const IProperty* r = find(right, key);
        const IProperty* taken = leftTaken ? l : r;
        if (same(l, r))
            taken = l;
        else if (base && same(l, find(base, key)))
            taken = r;
        else if (base && same(r, find(base, key)))
            taken = l;
        // The winner is copied because its side goes on owning the original; null is passed when
        // the winning side lacks the key.
        setProperty(merged, key, taken ? std::make_unique<IProperty>(*taken) : nullptr);
    }
}
} // namespace ZVSitePropertiesMerge
