#include "platform/repository/IProject.h"
#include "platform/repository/StringPool.h"

namespace {
bool g_createURs = true;
}

bool IUnit::createURs() { return g_createURs; }
void IUnit::setCreateUR(bool on) { g_createURs = on; }

const std::string& IUnit::getFileName() const { return StringPool::str(m_fileName); }
void IUnit::setFileName(std::string_view name) { m_fileName = StringPool::intern(name); }

std::string IUnit::getFullFileName() const
{
    IProject* project = GetMyProject();
    const std::string& name = getFileName();
    if (name.empty() || name.front() == '/' || !project || project->getDirectory().empty()) return name;
    return project->getDirectory() + "/" + name;
}

void IUnit::doSetOwner(IDObject* newOwner)
{
    if (getOwner() == newOwner || !newOwner) return;
    // Also places a unit the repository keeps unowned (made by the broker or copied); a unit
    // owned by its creator's unique_ptr, or a move below itself, is left alone.
    moveTo(newOwner);
}
