/*
 * Implements references that identify an element by id and find it on demand, so a handle can
 * outlive its target or name one that is not loaded. The name, unit file and owner path are kept
 * as string pool ids, taken when the handle is made and not updated later. getObject only looks up
 * what is loaded; doGetObject may load a unit to reach its target.
 */
#include "platform/repository/IHandle.h"

#include "platform/repository/IProject.h"
#include "platform/repository/StringPool.h"

IHandle::IHandle(const IDObject* element)
{
    if (!element) return;
    m_id = element->getID();
    m_mc = &element->metaClass();
    m_project = element->GetMyProject();
    if (auto* n = dynamic_cast<const INObject*>(element)) m_name = StringPool::intern(n->name());
    if (IUnit* unit = element->getSaveUnit()) m_unitFile = StringPool::intern(unit->getFileName());
}

IHandle::IHandle(const QlId& id, const MetaClass* mc, std::string name, IProject* project,
                 std::string_view unitFile, std::string_view ownerPath)
    : m_id(id), m_mc(mc), m_project(project),
      m_unitFile(unitFile.empty() ? 0 : StringPool::intern(unitFile)),
      m_ownerPath(ownerPath.empty() ? 0 : StringPool::intern(ownerPath)), m_name(StringPool::intern(name))
{
}

IHandle IHandle::fromPool(const QlId& id, const MetaClass* mc, std::uint32_t name, IProject* project,
                          std::uint32_t unitFile, std::uint32_t ownerPath)
{
    IHandle h;
    h.m_id = id;
    h.m_mc = mc;
    h.m_project = project;
    h.m_name = name;
    h.m_unitFile = unitFile;
    h.m_ownerPath = ownerPath;
    return h;
}

const std::string& IHandle::getNameString() const { return StringPool::str(m_name); }
const std::string& IHandle::getUnitFile() const { return StringPool::str(m_unitFile); }
const std::string& IHandle::getOwnerPath() const { return StringPool::str(m_ownerPath); }

IDObject* IHandle::getObject() const
{
    if (m_id.isNull()) return nullptr;
    // A handle bound to no project is resolved in whichever project is active at the time of the
    // call.
    IProject* project = m_project ? m_project : CurrentWorkspace::GetActiveProject();
    return project ? project->findById(m_id) : nullptr;
}

IDObject* IHandle::doGetObject() const
{
    if (IDObject* o = getObject()) return o;
    IProject* project = m_project ? m_project : CurrentWorkspace::GetActiveProject();
    if (!project || m_unitFile == 0) return nullptr;
    // Find the stub that stands for the unit file and load it.
    const std::string& file = getUnitFile();
    IUnit* stub = nullptr;
    std::vector<IDObject*> todo{project};
    while (!todo.empty() && !stub) {
        IDObject* o = todo.back();
        todo.pop_back();
        for (auto& c : o->aggregates()) {
            auto* u = dynamic_cast<IUnit*>(c.get());
            if (u && u->isStub() && u->getFileName() == file) {
                stub = u;
                break;
            }
            // Only loaded units are searched further, so a stub is found when each owner between
            // it and the project is itself a loaded unit.
            if (u && !u->isStub()) todo.push_back(u);
        }
    }
    if (!stub || !project->loadStub(*stub, nullptr)) return nullptr;
    // The lookup is repeated because loading may have registered the id; it still gives null if
    // the id did not turn up.
    return project->findById(m_id);
}

// Gives metaclass name, GUID and element name separated by spaces, without checking that the
// target exists. An empty name leaves a trailing space.
std::string IHandle::handle2StringAsIs() const
{
    if (m_id.isNull()) return {};
    std::string out = m_mc ? std::string(m_mc->name) : std::string("IDObject");
    out += ' ';
    out += m_id.getGuidStr();
    out += ' ';
    out += getNameString();
    return out;
}
