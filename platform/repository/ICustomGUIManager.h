#pragma once
// Decisions the repository asks of the host's user interface. Constructing an object of a
// subclass installs it; destroying it uninstalls it. Every answer here is the neutral one.
// The repository asks isNewTermToolCommand and applyNewTermStereotype when a toolbox command
// creates an element.
#include <string>

class CMenu;
class IDObject;

class ICustomGUIManager {
public:
    // The installed GUI manager (null when none).
    inline static ICustomGUIManager* m_instance = nullptr;

    ICustomGUIManager() { m_instance = this; }
    virtual ~ICustomGUIManager()
    {
        if (m_instance == this) m_instance = nullptr;
    }
    ICustomGUIManager(const ICustomGUIManager&) = delete;
    ICustomGUIManager& operator=(const ICustomGUIManager&) = delete;

    virtual bool isNewTermToolCommand(int /*commandId*/) { return false; }
    virtual bool applyNewTermStereotype(IDObject* /*element*/, int /*commandId*/) { return false; }
    virtual int getOpenCommandId(std::string /*usrClassName*/) { return 0; }
    virtual int getReferenceCommandId(int /*commandId*/) { return 0; }
    // Fills the menu of new ports of a port connector.
    virtual void fillNewPortMenu(CMenu* /*menu*/, IDObject* /*portConnector*/) {}
};
