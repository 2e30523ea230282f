#include "platform/repository/IObjectBrokerFacade.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/repository/IDObject.h"
#include "platform/repository/MetaClass.h"

namespace {
const MetaClass* metaClassForUserName(std::string_view name)
{
    // Rebuilt when libraries above have registered more classes since the last call (they do at
    // start-up, before any thread makes elements); read by merges on several threads.
    static std::unordered_map<std::string_view, const MetaClass*> byUserName;
    static std::atomic<std::size_t> seen{0};
    static std::mutex rebuilding;
    const auto& all = MetaClass::all();
    if (seen.load(std::memory_order_acquire) != all.size()) {
        const std::lock_guard lock(rebuilding);
        if (seen.load(std::memory_order_relaxed) != all.size()) {
            byUserName.clear();
            for (const MetaClass* mc : all) byUserName.emplace(mc->userName(), mc);
            seen.store(all.size(), std::memory_order_release);
        }
    }
    auto it = byUserName.find(name);
    if (it != byUserName.end()) return it->second;
    return MetaClass::find(name);
}
} // namespace

IDObject* IObjectBrokerFacade::qlxString2Object(std::string_view usrClassName, std::uint32_t /*archive*/,
                                                void* /*context*/)
{
    const MetaClass* mc = metaClassForUserName(usrClassName);
    if (!mc || mc->isAbstract || !mc->create) return nullptr;
    std::unique_ptr<IDObject> element(mc->create());
    element->qlxSetId(QlId::newUUID());
    return IDObject::keepUnowned(std::move(element));
}

void IObjectBrokerFacade::releaseObject(IDObject* element)
{
    if (!element) return;
    if (element->isKeptUnowned()) {
        IDObject::releaseUnowned(element);
        return;
    }
    std::unique_ptr<IDObject> owned = element->detach();   // deleted here when it had an owner
}
