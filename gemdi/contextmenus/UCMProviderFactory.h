#pragma once
// Picks the provider class of an element's metaclass (the nearest registered base) and makes one provider
// object per menu.
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/repository/IUCMProviderFactory.h"

class IDObject;
class IMetaclassUCMProvider;
struct MetaClass;
struct UCMProviderClass;

class UCMProviderFactory : public IUCMProviderFactory {
public:
    // The metaclass of a row and the provider class it names.
    struct Row {
        std::string_view metaclass;
        std::string_view provider;
    };
    // Every row, in registration order.
    static const Row* rows(std::size_t* count);

    UCMProviderFactory();
    ~UCMProviderFactory() override;

    // Fills the map once (again with force).
    void registerProviders(bool force);
    // A new provider for the element; null when none serves it.
    virtual std::unique_ptr<IMetaclassUCMProvider> createProvider(const IDObject* element);
    // The registered metaclass nearest to the class (itself or its nearest base); null when none.
    const MetaClass* findMostDerivedRegisteredClass(const MetaClass* elementClass);
    // The provider class the registered metaclass's row names, after the nearest-built rule; null when none.
    const UCMProviderClass* providerOf(const MetaClass* registered) const;

private:
    std::unordered_map<const MetaClass*, const UCMProviderClass*> m_map;
    bool m_registered = false;
};
