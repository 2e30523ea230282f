#pragma once
// The providers of proxies of remote requirements and of proxy links: the remote link types, the suspect-link
// records and the navigation to the remote side.
#include "gemdi/contextmenus/IDependencyUCMProvider.h"
#include "gemdi/contextmenus/ISubsystemUCMProvider.h"

class IProxyRequirementUCMProvider : public ISubsystemUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
    // The "&Add New" popup of the link types the remote element accepts, then a separator.
    static void addRemoteLinkItems(MenuStructure* menu, IDObject* element, unsigned context);
    // The records of the proxy's links by their suspect values, then a separator when there is any.
    static void addSuspectLinkItems(MenuStructure* menu, IDObject* element);
    // The records of a proxy's links by their suspect values, no separator; true when any was added.
    static bool addLinkStatusItems(MenuStructure* menu, const IDObject& proxy);
};

class IProxyDependencyUCMProvider : public IDependencyUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
    // The records of one proxy link by its suspect value.
    static void addSuspectItems(MenuStructure* menu, IDObject* element, unsigned context);
};
