/*
 * Supplies the neutral behaviour of a menu host: no menus, no commands, every question answered
 * with no. A host overrides just what it offers, and callers must expect null and 0 from the rest.
 * The element is kept as a plain pointer, not owned.
 */
#include "platform/repository/IUCMProvider.h"

IUCMProvider* g_currentUCMProvider = nullptr;

IUCMProvider::IUCMProvider(IDObject* element, ContextType context) : m_element(element), m_context(context) {}

IUCMProvider::~IUCMProvider()
{
    // The comparison leaves a different current host in place when this one is destroyed.
    if (g_currentUCMProvider == this) g_currentUCMProvider = nullptr;
}

CMenu* IUCMProvider::getAddNewMenu() { return nullptr; }
CMenu* IUCMProvider::getExtraMenu(int) { return nullptr; }
CMenu* IUCMProvider::getEnvironmentMenu() { return nullptr; }
void IUCMProvider::fillClassicMenu(CMenu*) {}
void IUCMProvider::setDynamicCommandTarget(unsigned, IDObject*) {}
unsigned IUCMProvider::registerDynamicCommand(const std::string&) { return 0; }
unsigned IUCMProvider::getNewCommandId(const std::string&) { return 0; }
IDObject* IUCMProvider::getCurrentDiagram() { return nullptr; }
bool IUCMProvider::canSwitchToDiagramView() { return false; }
bool IUCMProvider::isRemoteLinkDisabled() { return false; }
bool IUCMProvider::isFavoritesBrowser() { return false; }
bool IUCMProvider::isSecondaryBrowser() { return false; }
IDObject* IUCMProvider::getNavigationSource() { return nullptr; }
