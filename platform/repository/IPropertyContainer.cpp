/*
 * Answers what a property map contains by scanning its sorted keys. Subject, metaclass and
 * property name are joined by a separator, so everything under one subject or metaclass is one
 * contiguous run: lower_bound finds its start, and the first key without the prefix ends it. The
 * map is borrowed and must outlive the container.
 */
#include "platform/repository/IPropertyContainer.h"

#include "platform/repository/IProperty.h"

namespace {
constexpr char kSeparator = '\x1F';
}

std::string IPropertyContainer::key(std::string_view subject, std::string_view metaclass, std::string_view key)
{
    std::string k;
    k.reserve(subject.size() + metaclass.size() + key.size() + 2);
    k.append(subject).append(1, kSeparator).append(metaclass).append(1, kSeparator).append(key);
    return k;
}

std::vector<std::string> IPropertyContainer::getMetaclasses(std::string_view subject) const
{
    std::vector<std::string> out;
    // The trailing separator keeps subject "CG" from also matching keys of "CGX".
    std::string prefix(subject);
    prefix += kSeparator;
    for (auto it = m_properties->lower_bound(prefix); it != m_properties->end(); ++it) {
        std::string_view k = it->first;
        if (k.substr(0, prefix.size()) != prefix) break;
        const std::string_view rest = k.substr(prefix.size());
        const auto end = rest.find(kSeparator);
        if (end == std::string_view::npos) continue;
        const std::string_view metaclass = rest.substr(0, end);
        // Keys of one metaclass are adjacent, so comparing with the last name is enough to drop
        // duplicates.
        if (out.empty() || out.back() != metaclass) out.emplace_back(metaclass);
    }
    return out;
}

std::vector<std::string> IPropertyContainer::getProperties(std::string_view subject, std::string_view metaclass) const
{
    std::vector<std::string> out;
    const std::string prefix = key(subject, metaclass, {});
    for (auto it = m_properties->lower_bound(prefix); it != m_properties->end(); ++it) {
        std::string_view k = it->first;
        if (k.substr(0, prefix.size()) != prefix) break;
        // A key may hold a null pointer; it is left out here, and getProperty answers null for it
        // as for an unknown key.
        if (it->second) out.emplace_back(k.substr(prefix.size()));
    }
    return out;
}

const IProperty* IPropertyContainer::getProperty(std::string_view subject, std::string_view metaclass,
                                                 std::string_view k) const
{
    auto it = m_properties->find(key(subject, metaclass, k));
    return it == m_properties->end() ? nullptr : it->second.get();
}
