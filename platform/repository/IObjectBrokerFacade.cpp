#include "platform/repository/IObjectBrokerFacade.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/repository/IDObject.h"
#include "platform/repository/MetaClass.h"

namespace {
const MetaClass* metaClassForUserName(std::string_view name)
{
    // Rebuilt when libraries above have registered more classes since the last call.
    static std::unordered_map<std::string_view, const MetaClass*> byUserName;
    static std::size_t seen = 0;
    const auto& all = MetaClass::all();
    if (seen != all.size()) {
        byUserName.clear();
        for (const MetaClass* mc : all) byUserName.emplace(mc->userName(), mc);
        seen = all.size();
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
