#pragma once
// A read-only view of a set of property definitions (a project's site properties, or the
// library's factory properties): what metaclasses a subject has and what properties a metaclass has.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IProperty;

class IPropertyContainer {
public:
    using Map = std::map<std::string, std::unique_ptr<IProperty>>;   // "subject\x1Fmetaclass\x1Fkey"

    explicit IPropertyContainer(const Map& properties) : m_properties(&properties) {}

    // The subject's metaclass names, each once, in byte order.
    std::vector<std::string> getMetaclasses(std::string_view subject) const;
    // The metaclass's property names, in byte order.
    std::vector<std::string> getProperties(std::string_view subject, std::string_view metaclass) const;
    const IProperty* getProperty(std::string_view subject, std::string_view metaclass, std::string_view key) const;

    static std::string key(std::string_view subject, std::string_view metaclass, std::string_view key);

private:
    const Map* m_properties;
};
