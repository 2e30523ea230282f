#include "platform/repository/IProject.h"

namespace {
bool g_createURs = true;
}

bool IUnit::createURs() { return g_createURs; }
void IUnit::setCreateUR(bool on) { g_createURs = on; }

std::string IUnit::getFullFileName() const
{
    IProject* project = GetMyProject();
    if (m_fileName.empty() || m_fileName.front() == '/' || !project || project->getDirectory().empty())
        return m_fileName;
    return project->getDirectory() + "/" + m_fileName;
}

void IUnit::doSetOwner(IDObject* newOwner)
{
    IDObject* old = getOwner();
    if (old == newOwner || !newOwner) return;
    std::unique_ptr<IDObject> self = old ? old->removeAggregate(this) : nullptr;
    if (!self) return;   // an unowned unit is owned by its creator; nothing to move
    newOwner->addAggregate(std::move(self));
}
