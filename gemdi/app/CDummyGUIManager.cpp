/*
 * Looks a command id up in one constant table and uses the metaclass name found both to recognise
 * a new-term command and to find its stereotype. An empty name is the sign for an unknown id, so a
 * table row must never carry an empty name.
 */
#include "gemdi/app/CDummyGUIManager.h"

#include <utility>

#include "platform/repository/INObject.h"
#include "platform/repository/Metaclasses.h"

namespace {
// The toolbox commands of new terms and the metaclass each makes (42381 is none of them).
constexpr std::pair<int, const char*> kNewTermCommands[] = {
    {42314, "Interface"},      {42348, "CallBehavior"},        {42378, "MergeNode"},
    {42379, "DecisionNode"},   {42380, "ActivityFinal"},       {42382, "interruptibleRegion"},
    {42837, "CompRealization"}, {42901, "ObjectFlow"},         {42902, "ControlFlow"},
};
} // namespace

CDummyGUIManager& CDummyGUIManager::Instance()
{
    // Built on the first call and kept until the process ends, so the reference stays valid for
    // whoever stores it.
    static CDummyGUIManager instance;
    return instance;
}

std::string CDummyGUIManager::NewTermMetaClass(int commandId)
{
    for (const auto& [id, name] : kNewTermCommands)
        if (id == commandId) return name;
    return {};
}

bool CDummyGUIManager::isNewTermToolCommand(int commandId) { return !NewTermMetaClass(commandId).empty(); }

bool CDummyGUIManager::applyNewTermStereotype(IDObject* element, int commandId)
{
    const std::string name = NewTermMetaClass(commandId);
    if (name.empty() || !element) return false;
    IStereotype* stereotype = IStereotype::getNewTermStereotype(name, nullptr);
    if (!stereotype) return false;
    // For example, 42378 gives "MergeNode", and the handle of that stereotype is the single entry
    // passed on. An unknown id, a null element or a missing stereotype returns false before the
    // element is touched.
    element->setRefs("stereotypes", {stereotype->getHandle()});
    return true;
}

int CDummyGUIManager::getOpenCommandId(std::string) { return 0; }

int CDummyGUIManager::getReferenceCommandId(int) { return 0; }

void CDummyGUIManager::fillNewPortMenu(CMenu*, IDObject*) {}
