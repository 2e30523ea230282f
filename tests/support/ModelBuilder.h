#pragma once
// Builds small models for tests in a few lines. Ids are deterministic: they follow from the
// seed, the owner's id, the metaclass, the name and how many siblings of that metaclass and
// name came before, so that the same calls on two builders (base, left, right) give the same
// ids, and golden files stay stable.
//
// Storage conventions the builder follows (the readers in the engine rely on the same names):
//  - packages, classes, components and diagrams outside classes are saved units;
//  - a statechart is owned by its class and holds its states and transitions flat; the first
//    state is "ROOT"; a state names its parent state in "parent", its transitions in
//    "outEdges" / "inEdges"; a transition has "itsSource", "itsTarget", "trigger", "guard";
//  - a sequence diagram owns its collaboration, which holds the roles ("formalClassifier") and
//    the messages ("sender", "receiver", "Sequence").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/repository/Metaclasses.h"

class ModelBuilder {
public:
    explicit ModelBuilder(std::string projectName = "Model", std::uint64_t seed = 1);
    ~ModelBuilder();
    ModelBuilder(const ModelBuilder&) = delete;
    ModelBuilder& operator=(const ModelBuilder&) = delete;

    IProject& project() { return *m_project; }
    // Hands the project over; the builder must not be used afterwards.
    std::unique_ptr<IProject> release() { return std::move(m_project); }

    // A new element of T under owner (the project when null), named when T is a named element.
    template <class T> T* make(IDObject* owner, std::string name = {})
    {
        auto element = std::make_unique<T>();
        return static_cast<T*>(attach(std::move(element), owner, std::move(name)));
    }

    ISubsystem* package(std::string name, IDObject* owner = nullptr);
    // The project's default package "Default" with its "TopLevel" class (made on first call).
    ISubsystem* defaultPackage();
    IClass* cls(IDObject* owner, std::string name);
    IType* type(IDObject* owner, std::string name, std::string declaration = {});
    IAttribute* attribute(IClassifier* owner, std::string name, const IDObject* type = nullptr);
    IPrimitiveOperation* operation(IClassifier* owner, std::string name,
                                   const std::vector<std::pair<std::string, const IDObject*>>& args = {},
                                   const IDObject* returnType = nullptr);
    IArgument* argument(IOperation* operation, std::string name, const IDObject* type = nullptr);
    IDependency* dependency(INObject* from, const IDObject* to, std::string name = {});
    IGeneralization* generalization(IClass* sub, const IClass* super);
    IAssociationEnd* association(IClass* from, const IClass* to, std::string roleName);
    ITag* tag(INObject* owner, std::string name, std::string value);
    IComment* comment(INObject* owner, std::string text);

    // A statechart of cls with its "ROOT" state.
    IStateChart* statechart(IClass* cls, std::string name = "statechart_0");
    IState* root(IStateChart* statechart) const;
    IState* state(IStateChart* statechart, std::string name, IState* parent = nullptr);   // parent: ROOT
    ITransition* transition(IStateChart* statechart, IState* from, IState* to, std::string trigger = {},
                            std::string guard = {});
    // The default transition of a state (of ROOT when state is null) into target.
    IDefaultDrvdTrans* defaultTransition(IStateChart* statechart, IState* state, IState* target);

    // A sequence diagram under owner with its collaboration.
    IMSC* sequenceDiagram(IDObject* owner, std::string name);
    IClassifierRole* role(IMSC* diagram, std::string name, const IDObject* classifier = nullptr);
    IMessage* message(IMSC* diagram, std::string name, IClassifierRole* from, IClassifierRole* to,
                      std::string sequence = {});

    // A component (under the project when owner is null) and its configurations; the first
    // configuration, or one made with active set, becomes the active one.
    IComponent* component(std::string name, IDObject* owner = nullptr);
    ICodeGenConfigInfo* configuration(IComponent* component, std::string name, bool active = false);

    static void describe(INObject* element, std::string text) { element->setAttr("description", std::move(text)); }
    // A new name; the id stays.
    static void rename(INObject* element, std::string name) { element->setName(std::move(name)); }

    // The id make() gives the next element of mc named name under owner.
    QlId peekId(const IDObject* owner, const MetaClass& mc, std::string_view name) const;

private:
    IDObject* attach(std::unique_ptr<IDObject> element, IDObject* owner, std::string name);
    QlId nextId(const IDObject* owner, const MetaClass& mc, std::string_view name);
    std::string occurrenceKey(const IDObject* owner, const MetaClass& mc, std::string_view name) const;

    std::uint64_t m_seed;
    std::unique_ptr<IProject> m_project;
    std::unordered_map<std::string, std::uint32_t> m_occurrences;
};
