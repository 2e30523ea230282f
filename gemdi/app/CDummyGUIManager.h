#pragma once
// The repository's GUI callback for this program, from start-up to the end of the process: it
// answers every question neutrally, except that elements made by the toolbox commands of new
// terms get their metaclass's new-term stereotype.
#include <string>

#include "platform/repository/ICustomGUIManager.h"

class CDummyGUIManager : public ICustomGUIManager {
public:
    static CDummyGUIManager& Instance();

    bool isNewTermToolCommand(int commandId) override;
    bool applyNewTermStereotype(IDObject* element, int commandId) override;
    int getOpenCommandId(std::string usrClassName) override;
    int getReferenceCommandId(int commandId) override;
    void fillNewPortMenu(CMenu* menu, IDObject* portConnector) override;

    // The metaclass name of a new-term toolbox command; empty for another id.
    static std::string NewTermMetaClass(int commandId);

private:
    CDummyGUIManager() = default;
};
