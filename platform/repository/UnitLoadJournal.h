#pragma once
// What a load of unit files changed in the project beyond the elements it added: the unresolved
// placeholders whose ids went to loaded elements. A failed load removes its elements and then
// puts the placeholders back.
#include <utility>
#include <vector>

#include "platform/repository/QlId.h"

class IDObject;
class IProject;

class UnitLoadJournal {
public:
    void displaced(const QlId& id, IDObject* placeholder) { m_displaced.emplace_back(id, placeholder); }
    // Registers each displaced placeholder under its id again, where no element holds it now.
    void restore(IProject& project);

private:
    std::vector<std::pair<QlId, IDObject*>> m_displaced;
};
