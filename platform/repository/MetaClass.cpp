#include "platform/repository/MetaClass.h"

#include <mutex>
#include <unordered_map>

void registerRepositoryMetaclasses();   // Metaclasses.cpp

namespace {
struct Registry {
    std::vector<const MetaClass*> list;
    std::unordered_map<std::string_view, const MetaClass*> byName;
};
// Filled with the repository's classes on first use (once, whichever thread comes first); other
// classes register at start-up, before loads run on several threads, which only read it.
Registry& rawRegistry()
{
    static Registry r;
    return r;
}
thread_local bool t_registeringOwn = false;
Registry& registry()
{
    static std::once_flag once;
    std::call_once(once, [] {
        t_registeringOwn = true;
        registerRepositoryMetaclasses();
        t_registeringOwn = false;
    });
    return rawRegistry();
}
} // namespace

bool MetaClass::isA(const MetaClass& other) const
{
    for (const MetaClass* mc = this; mc; mc = mc->parent)
        if (mc == &other) return true;
    return false;
}

std::string_view MetaClass::userName() const
{
    if (name.size() > 1 && name[0] == 'I' && name[1] >= 'A' && name[1] <= 'Z') return name.substr(1);
    return name;
}

const MetaClass* MetaClass::find(std::string_view name)
{
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const std::vector<const MetaClass*>& MetaClass::all() { return registry().list; }

void MetaClass::registerClass(const MetaClass& mc)
{
    // The repository's own classes come first, whoever registers first.
    auto& r = t_registeringOwn ? rawRegistry() : registry();
    if (r.byName.emplace(mc.name, &mc).second) r.list.push_back(&mc);
}
