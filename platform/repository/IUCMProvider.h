#pragma once
// The host side of one unified context menu: the element it is for, the context it is shown in, and
// what the view or browser adds to it. One object per menu, made by the host.
#include <string>

class CMenu;
class IDObject;

class IUCMProvider {
public:
    enum class ContextType : unsigned { Browser = 1, Diagram = 2, Restricted = 4 };

    IUCMProvider(IDObject* element, ContextType context);
    // Clears g_currentUCMProvider when it points to this object.
    virtual ~IUCMProvider();
    IUCMProvider(const IUCMProvider&) = delete;
    IUCMProvider& operator=(const IUCMProvider&) = delete;

    IDObject* getElement() const { return m_element; }
    bool isCurrentContext(ContextType context) const { return context == m_context; }

    // Menus answered by the get...Menu operations are heap objects the caller deletes; null when there is none.
    virtual CMenu* getAddNewMenu();
    virtual CMenu* getExtraMenu(int kind);
    virtual CMenu* getEnvironmentMenu();
    virtual void fillClassicMenu(CMenu* menu);
    virtual void setDynamicCommandTarget(unsigned commandId, IDObject* target);
    // A command number for the key text; 0 when the host has none left.
    virtual unsigned registerDynamicCommand(const std::string& key);
    // The command that adds an element of the metaclass; 0 for none.
    virtual unsigned getNewCommandId(const std::string& metaclass);
    virtual IDObject* getCurrentDiagram();
    virtual bool canSwitchToDiagramView();
    virtual bool isRemoteLinkDisabled();
    virtual bool isFavoritesBrowser();
    virtual bool isSecondaryBrowser();
    virtual IDObject* getNavigationSource();

private:
    IDObject* m_element;
    ContextType m_context;
};

// The host of the menu being built; set by the organizer, null when there is none.
extern IUCMProvider* g_currentUCMProvider;
