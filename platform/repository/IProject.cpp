/*
 * Keeps track of the active project and the number of live projects, and stores and looks up
 * properties at two levels. The active project is one process-wide pointer that a thread can
 * override for a scope; reads and writes both follow the override while it lasts. Site properties
 * belong to one project, while factory properties sit in a single map shared by all projects. Both
 * maps use one joined text key, so lookups and setters must build it alike.
 */
#include "platform/repository/Metaclasses.h"
#include "platform/repository/IProperty.h"

#include <atomic>

namespace {
IProject* g_activeProject = nullptr;
// Kept apart from the pointer so that a thread can have its own active project that is null, as
// distinct from having none of its own.
thread_local bool t_ownActiveProject = false;
thread_local IProject* t_activeProject = nullptr;
std::atomic<std::size_t> g_projectCount{0};

// The key of a lookup, in a buffer kept per thread: lookups run for every compared element.
const std::string& lookupKey(std::string_view subject, std::string_view metaclass, std::string_view key)
{
    // The returned reference is overwritten by the next lookup on the same thread, so use it at
    // once and do not store it. The separator keeps the parts apart: "ab" with "c" and "a" with
    // "bc" give different keys.
    static thread_local std::string k;
    k.clear();
    k.append(subject).append(1, '\x1F').append(metaclass).append(1, '\x1F').append(key);
    return k;
}

std::map<std::string, std::unique_ptr<IProperty>>& factoryProperties()
{
    // Built on first use, so code that runs during static initialisation can already register
    // properties.
    static std::map<std::string, std::unique_ptr<IProperty>> props;
    return props;
}
} // namespace

IProject* CurrentWorkspace::GetActiveProject() { return t_ownActiveProject ? t_activeProject : g_activeProject; }
std::size_t CurrentWorkspace::getNumberOfProjects() { return g_projectCount; }
void CurrentProject::setProject(IProject* project)
{
    if (t_ownActiveProject)
        t_activeProject = project;
    else
        g_activeProject = project;
}

// The previous override is saved before the body replaces it, so scopes can nest: the inner one's
// end brings back the outer project. Scopes must end in reverse order, on the thread that began
// them.
CurrentProject::ThreadActiveProject::ThreadActiveProject(IProject* project)
    : m_was(t_activeProject), m_hadOwn(t_ownActiveProject)
{
    t_ownActiveProject = true;
    t_activeProject = project;
}

CurrentProject::ThreadActiveProject::~ThreadActiveProject()
{
    t_activeProject = m_was;
    t_ownActiveProject = m_hadOwn;
}

IProject::IProject()
{
    setSaveUnit(true);
    ++g_projectCount;
}

IProject::~IProject()
{
    --g_projectCount;
    if (g_activeProject == this) g_activeProject = nullptr;
    m_ids.clear();
}

ISubsystem* IProject::getDefaultSubsystem() const { return dynamic_cast<ISubsystem*>(getRefObject("defaultSubsystem")); }
void IProject::setDefaultSubsystem(ISubsystem* pkg) { setRef("defaultSubsystem", pkg); }

ISubsystem* IProject::ensureDefaultSubsystem()
{
    // A second call returns here, through the reference that the first call set, so no further
    // package is made while that reference resolves.
    if (ISubsystem* package = getDefaultSubsystem()) return package;
    auto created = std::make_unique<ISubsystem>();
    created->qlxSetId(QlId::newUUID());
    // Ownership passes to the project here; the plain pointer returned is what the reference and
    // the caller use.
    ISubsystem* package = add(std::move(created));
    setDefaultSubsystem(package);
    return package;
}
IComponent* IProject::getComponent() const { return dynamic_cast<IComponent*>(getRefObject("component")); }
void IProject::setComponent(IComponent* component) { setRef("component", component); }
bool IProject::getSwapGUIDsDuringMerge() const { return getAttr("swapGUIDsDuringMerge") == "1"; }

const IProperty* IProject::doGetSiteProperty(std::string_view subject, std::string_view metaclass,
                                             std::string_view key) const
{
    // With no properties set, the lookup ends before any key is built.
    if (m_siteProps.empty()) return nullptr;
    auto it = m_siteProps.find(lookupKey(subject, metaclass, key));
    return it == m_siteProps.end() ? nullptr : it->second.get();
}

const IProperty* IProject::doGetFactoryProperty(std::string_view subject, std::string_view metaclass,
                                                std::string_view key) const
{
    auto& props = factoryProperties();
    if (props.empty()) return nullptr;
    auto it = props.find(lookupKey(subject, metaclass, key));
    return it == props.end() ? nullptr : it->second.get();
}

void IProject::setSiteProperty(std::string_view subject, std::string_view metaclass, std::string_view key,
                               std::unique_ptr<IProperty> property)
{
    // Takes ownership and replaces an earlier property under the same key, deleting it. A null
    // property removes the entry, and removing an absent one does nothing.
    if (property)
        m_siteProps[IPropertyContainer::key(subject, metaclass, key)] = std::move(property);
    else
        m_siteProps.erase(IPropertyContainer::key(subject, metaclass, key));
}

IPropertyContainer IProject::getFactoryContainer() { return IPropertyContainer(factoryProperties()); }

void IProject::setFactoryProperty(std::string_view subject, std::string_view metaclass, std::string_view key,
                                  std::unique_ptr<IProperty> property)
{
    // Follows the same set-or-remove rule as site properties, but the change is seen by every
    // project in the process.
    if (property)
        factoryProperties()[IPropertyContainer::key(subject, metaclass, key)] = std::move(property);
    else
        factoryProperties().erase(IPropertyContainer::key(subject, metaclass, key));
}
