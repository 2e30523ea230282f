#pragma once
// A project: the root of a model, holding its units, its id index and its properties.
#include <map>
#include <memory>
#include <string>

#include "platform/repository/IPropertyContainer.h"
#include "platform/repository/IUnit.h"
#include "platform/repository/QlIdManager.h"

class ISubsystem;
class IComponent;
class ICodeGenConfigInfo;
class IProperty;
class IProductDefinition;
class IStereotype;

class IProject : public IUnit {
    QL_METACLASS(IProject)
public:
    IProject();
    ~IProject() override;

    QlIdManager& idManager() { return m_ids; }
    const QlIdManager& idManager() const { return m_ids; }
    IDObject* findById(const QlId& id) const { return m_ids.getById(id); }
    void prefetchId(const QlId& id) const { m_ids.prefetch(id); }

    ISubsystem* getDefaultSubsystem() const;
    void setDefaultSubsystem(ISubsystem* pkg);
    // The default package, made (with a fresh id) when the project has none.
    ISubsystem* ensureDefaultSubsystem();
    IComponent* getComponent() const;
    void setComponent(IComponent* component);
    bool getSwapGUIDsDuringMerge() const;
    // The name of the project's proxy-element manager ("proxyElementManager"); empty when none.
    std::string getProxyElementManager() const;
    // The active configuration of the project's component; null when none.
    ICodeGenConfigInfo* getConfiguration() const;
    // Whether a profile of that name lies in the project (directly or in its packages).
    bool isContainProfile(std::string_view name) const;
    bool isLangJava() const { return getAttr("language") == "Java"; }
    bool isSysMLProject() const { return isContainProfile("SysML"); }
    // The product definition the project's "activeProductDefinition" names; null when none.
    IProductDefinition* getActiveProductDefinition() const;
    // The stereotypes registered in the project, in the order they were registered.
    std::vector<IStereotype*> getStereotypes() const;

    // The folder that holds the project file and its unit files.
    const std::string& getDirectory() const { return m_directory; }
    void setDirectory(std::string dir) { m_directory = std::move(dir); }
    static std::string staticGetFileExtension();

    // Site properties (the model's own) and factory properties (the library's defaults).
    const IProperty* doGetSiteProperty(std::string_view subject, std::string_view metaclass,
                                       std::string_view key) const;
    const IProperty* doGetFactoryProperty(std::string_view subject, std::string_view metaclass,
                                          std::string_view key) const;
    void setSiteProperty(std::string_view subject, std::string_view metaclass, std::string_view key,
                         std::unique_ptr<IProperty> property);
    static void setFactoryProperty(std::string_view subject, std::string_view metaclass, std::string_view key,
                                   std::unique_ptr<IProperty> property);
    const std::map<std::string, std::unique_ptr<IProperty>>& siteProperties() const { return m_siteProps; }
    // The project's two property containers: its site properties, then the factory properties.
    IPropertyContainer getSiteContainer() const { return IPropertyContainer(m_siteProps); }
    static IPropertyContainer getFactoryContainer();

    // Loads a stub unit of this project in place; false with a message on failure.
    bool loadStub(IUnit& stub, std::string* error);

private:
    QlIdManager m_ids;
    std::string m_directory;
    std::map<std::string, std::unique_ptr<IProperty>> m_siteProps;   // "subject\x1Fmetaclass\x1Fkey"
};

// The active project, switched while elements are created in another project.
namespace CurrentWorkspace {
IProject* GetActiveProject();
// The projects that exist in the process.
std::size_t getNumberOfProjects();
} // namespace CurrentWorkspace

namespace CurrentProject {
void setProject(IProject* project);

// For its lifetime, this thread has its own active project, starting at project: a task of a
// parallel comparison switches projects without touching the other threads'.
class ThreadActiveProject {
public:
    explicit ThreadActiveProject(IProject* project);
    ~ThreadActiveProject();
    ThreadActiveProject(const ThreadActiveProject&) = delete;
    ThreadActiveProject& operator=(const ThreadActiveProject&) = delete;

private:
    IProject* m_was;
    bool m_hadOwn;
};
} // namespace CurrentProject
