#pragma once
// The one object that builds unified context menus for the library's views and browsers.
// Constructing it registers it; destroying it takes it back.
#include <vector>

class CMenu;
class INObject;
class IUCMProvider;

using INObjectList = std::vector<INObject*>;

class IUCMProviderFactory {
public:
    IUCMProviderFactory();
    virtual ~IUCMProviderFactory();
    IUCMProviderFactory(const IUCMProviderFactory&) = delete;
    IUCMProviderFactory& operator=(const IUCMProviderFactory&) = delete;

    // The registered factory, or null.
    static IUCMProviderFactory* instance();

    virtual void buildMenu(CMenu* menu, IUCMProvider* host) = 0;
    virtual void buildSelectionMenu(CMenu* menu, INObjectList* selection, IUCMProvider* host) = 0;
    virtual void mergeMenus(CMenu* classicMenu, CMenu* unifiedMenu) = 0;
    virtual void cleanupMenu(CMenu* menu) = 0;
};
