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
    if (getOwner() == newOwner || !newOwner) return;
    // Also places a unit the repository keeps unowned (made by the broker or copied); a unit
    // owned by its creator's unique_ptr, or a move below itself, is left alone.
    moveTo(newOwner);
}
