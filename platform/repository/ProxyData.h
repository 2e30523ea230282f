#pragma once
// What a model stores about proxies of remote requirements, read with neutral answers when nothing is stored.
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/repository/Metaclasses.h"

namespace ProxyData {

// "isFullyLoaded" 1: the proxy's remote data is loaded.
inline bool isFullyLoaded(const IProxyRequirement& proxy) { return proxy.getAttr("isFullyLoaded") == "1"; }
// "globalConfigurationMismatch" 1: the remote configuration is not the one the model works with.
inline bool isGlobalConfigurationMismatch(const IProxyRequirement& proxy)
{
    return proxy.getAttr("globalConfigurationMismatch") == "1";
}
// "isTestCase" 1: the remote element is a test case.
inline bool isTestCase(const IProxyRequirement& proxy) { return proxy.getAttr("isTestCase") == "1"; }
// The remote record: present when "remoteLinkTypes" is stored; its link-type names, comma separated, in order.
inline bool hasRemoteData(const IProxyRequirement& proxy) { return proxy.findAttr("remoteLinkTypes") != nullptr; }
inline std::vector<std::string> remoteLinkTypes(const IProxyRequirement& proxy)
{
    std::vector<std::string> names;
    std::istringstream in(proxy.getAttr("remoteLinkTypes"));
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}
// The remote resource's identifier ("resourceId").
inline std::string getResourceId(const IProxyRequirement& proxy) { return proxy.getAttr("resourceId"); }
// The one test of the remote resource's tool: its identifier starts with "folix:".
inline bool isFolixResource(const std::string& resourceId) { return resourceId.rfind("folix:", 0) == 0; }
// Whether the proxy has links of that suspect value: "linkStatuses" lists the values, comma separated.
inline bool hasLinksWithStatus(const IDObject& proxy, int value)
{
    std::istringstream in(proxy.getAttr("linkStatuses"));
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty() && std::atoi(item.c_str()) == value) return true;
    return false;
}
// The suspect value of a proxy link ("suspect"); 0 when unset.
inline int getSuspect(const IProxyDependency& link) { return std::atoi(link.getAttr("suspect").c_str()); }

// Proxy packages. "contextMenuStatus": the package's menu status bits; 0 when unset.
inline unsigned getContextMenuStatus(const IProxySubsystem& package)
{
    return static_cast<unsigned>(std::strtoul(package.getAttr("contextMenuStatus").c_str(), nullptr, 0));
}
// "isCollection" 1: the package stands for a remote collection.
inline bool isCollection(const IProxySubsystem& package) { return package.getAttr("isCollection") == "1"; }
// "isProjectOrDB" 1: the package stands for a remote project or database.
inline bool isProjectOrDB(const IProxySubsystem& package) { return package.getAttr("isProjectOrDB") == "1"; }
// "collectionFlag" 1: the collection flag the package keeps is set.
inline bool collectionFlag(const IProxySubsystem& package) { return package.getAttr("collectionFlag") == "1"; }
// One entry of the add-collection menu a package supplies.
struct MenuEntry {
    std::string text;
    unsigned commandId = 0;
};
// The add-collection menu: supplied when "addCollectionMenu" is stored, entries "<command> <text>" separated by
// ';', in order; empty entries are skipped.
inline std::optional<std::vector<MenuEntry>> getAddCollectionSubMenu(const IProxySubsystem& package)
{
    const std::string* stored = package.findAttr("addCollectionMenu");
    if (!stored) return std::nullopt;
    std::vector<MenuEntry> entries;
    std::istringstream in(*stored);
    for (std::string item; std::getline(in, item, ';');) {
        if (item.empty()) continue;
        const std::size_t space = item.find(' ');
        MenuEntry entry;
        entry.commandId = static_cast<unsigned>(std::strtoul(item.substr(0, space).c_str(), nullptr, 10));
        if (space != std::string::npos) entry.text = item.substr(space + 1);
        if (entry.commandId != 0 || !entry.text.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace ProxyData
