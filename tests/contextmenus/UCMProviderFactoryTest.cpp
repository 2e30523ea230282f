/*
 * Checks how an element finds its menu provider. The path has two steps: the element's metaclass
 * is led to the nearest metaclass with a row in the factory's table, and the provider name in that
 * row is led to a provider class that can be created. The tests look at the table itself, at each
 * step alone, at both steps together and at the objects made at the end. Metaclasses are looked up
 * by name, so they are registered before each test.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/UCMProviderClasses.h"
#include "gemdi/contextmenus/UCMProviderFactory.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/Metaclasses.h"

namespace {

// Empty bodies for the menu functions give a factory that can be constructed; what is tested is
// the lookup and creation it inherits.
class TestFactory : public UCMProviderFactory {
public:
    void buildMenu(CMenu*, IUCMProvider*) override {}
    void buildSelectionMenu(CMenu*, INObjectList*, IUCMProvider*) override {}
    void mergeMenus(CMenu*, CMenu*) override {}
    void cleanupMenu(CMenu*) override {}
};

class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRepositoryMetaclasses();
        registerGraphicsMetaclasses();
    }
    static const MetaClass* mc(const char* name) { return MetaClass::find(name); }
    TestFactory factory;
};

TEST_F(FactoryTest, EveryRowExistsAndNamesAProviderClassOfTheTree)
{
    std::size_t count = 0;
    const UCMProviderFactory::Row* rows = UCMProviderFactory::rows(&count);
    // Pins the size of the table. Whoever adds or removes a row has to change this number and the
    // one for the set below.
    ASSERT_EQ(count, 88u);
    // Gathers the names without duplicates: a set as large as the table means that no metaclass
    // has two rows, so a lookup cannot depend on the order of the rows.
    std::set<std::string> metaclasses;
    for (std::size_t i = 0; i < count; ++i) {
        metaclasses.insert(std::string(rows[i].metaclass));
        EXPECT_NE(UCMProviderClasses::find(rows[i].provider), nullptr) << rows[i].provider;
        // Each row resolves to a provider class that is built.
        const UCMProviderClass* built = UCMProviderClasses::nearestBuilt(rows[i].provider);
        // An assertion and not an expectation, since the next check reads through the pointer.
        ASSERT_NE(built, nullptr) << rows[i].metaclass;
        EXPECT_NE(built->create, nullptr);
    }
    EXPECT_EQ(metaclasses.size(), 88u);
    // A known name can still end without a class to create. The result is then null, and a caller
    // has to be ready for it.
    EXPECT_EQ(UCMProviderClasses::nearestBuilt("IMetaclassUCMProvider"), nullptr);
    // Every provider class of the tree is built now: each resolves to itself.
    EXPECT_EQ(UCMProviderClasses::nearestBuilt("IProxySubsystemUCMProvider")->name, "IProxySubsystemUCMProvider");
}

TEST_F(FactoryTest, ReceptionsShareTheOperationRow)
{
    std::size_t count = 0;
    const UCMProviderFactory::Row* rows = UCMProviderFactory::rows(&count);
    // Both stay empty if their row is missing. The comparison with the literal name catches that
    // for the first, and the comparison of the two catches it for the second.
    std::string reception, operation;
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].metaclass == "IReception") reception = rows[i].provider;
        if (rows[i].metaclass == "IOperation") operation = rows[i].provider;
    }
    EXPECT_EQ(reception, "IOperationUCMProvider");
    EXPECT_EQ(reception, operation);
    // The sharing lies in the provider and not in the metaclass: IReception has its own row and
    // resolves to itself, not to IOperation.
    EXPECT_EQ(factory.findMostDerivedRegisteredClass(mc("IReception")), mc("IReception"));
    // Compares pointers, so both rows lead to the same class entry and not merely to equal names.
    EXPECT_EQ(factory.providerOf(mc("IReception")), factory.providerOf(mc("IOperation")));
}

TEST_F(FactoryTest, AnUnregisteredMetaclassTakesItsNearestRegisteredBase)
{
    struct Case {
        const char* element;
        const char* registered;
    };
    // IActor and IUseCase have no row and go up to IClass. CGIClass has one and stops there, while
    // CGICompositeClass climbs to CGIBasicClass. IDObject stands for itself, as the general
    // fallback for elements.
    const Case cases[] = {
        {"IActor", "IClass"},          {"IUseCase", "IClass"},           {"IClass", "IClass"},
        {"CGIClass", "CGIClass"},      {"CGIObjectInstance", "CGIObjectInstance"},
        {"CGICompositeClass", "CGIBasicClass"}, {"CGIMscFoundMsg", "CGIMscMessage"},
        {"IDObject", "IDObject"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(mc(c.element), nullptr) << c.element;
        EXPECT_EQ(factory.findMostDerivedRegisteredClass(mc(c.element)), mc(c.registered)) << c.element;
    }
    // Null is passed through as null, so an element without a metaclass needs no check before the
    // call.
    EXPECT_EQ(factory.findMostDerivedRegisteredClass(nullptr), nullptr);
}

TEST_F(FactoryTest, TwoMenusGetTwoProviders)
{
    // Two calls for the same element have to give separate objects. The caller owns each of them,
    // so one menu can drop its provider while the other still uses its own.
    IActor actor;
    auto first = factory.createProvider(&actor);
    auto second = factory.createProvider(&actor);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    // IActor reaches its provider through the row of IClass; the cast confirms that the created
    // object belongs to the element providers.
    EXPECT_NE(dynamic_cast<IDObjectUCMProvider*>(first.get()), nullptr);
    EXPECT_EQ(factory.createProvider(nullptr), nullptr);
}

// The provider object made for an element: its row's class, or the nearest built class above it.
TEST_F(FactoryTest, ElementsGetTheProviderOfTheirMetaclass)
{
    struct Case {
        const char* element;
        const char* provider;
    };
    // Follows the whole path. IActor, for example, goes to the row of IClass and from there to
    // IClassUCMProvider; ICallOperation ends at IStateUCMProvider and IFolder at IFileUCMProvider.
    const Case cases[] = {
        {"INObject", "INObjectUCMProvider"},          {"IUnit", "IUnitUCMProvider"},
        {"IClass", "IClassUCMProvider"},              {"IActor", "IClassUCMProvider"},
        {"IType", "IClassifierUCMProvider"},          {"ISubsystem", "ISubsystemUCMProvider"},
        {"IProfile", "ISubsystemUCMProvider"},        {"IProxyRequirement", "IProxyRequirementUCMProvider"},
        {"IStereotype", "IStereotypeUCMProvider"},    {"IInformationItem", "IInformationItemUCMProvider"},
        {"IPrimitiveOperation", "IOperationUCMProvider"}, {"IReception", "IOperationUCMProvider"},
        {"IEvent", "IEventUCMProvider"},              {"IAttribute", "IAttributeUCMProvider"},
        {"IArgument", "IVariableUCMProvider"},        {"IPart", "IPartUCMProvider"},
        {"IAssociationEnd", "IAssociationEndUCMProvider"},  {"IDependency", "IDependencyUCMProvider"},
        {"IProxyDependency", "IProxyDependencyUCMProvider"}, {"IMHyperLink", "IMHyperLinkUCMProvider"},
        {"IGeneralization", "IGeneralizationUCMProvider"}, {"IObjectLink", "IObjectLinkUCMProvider"},
        {"IInstanceValue", "IInstanceValueUCMProvider"}, {"IState", "IStateUCMProvider"},
        {"ICallOperation", "IStateUCMProvider"},      {"IStateChart", "IStateChartUCMProvider"},
        {"IActivityGraph", "IActivityGraphUCMProvider"}, {"IConnector", "IConnectorUCMProvider"},
        {"ITransition", "ITransitionUCMProvider"},    {"IDiagram", "IAbsDiagramUCMProvider"},
        {"IStateChartDiagram", "IStateChartDiagramUCMProvider"}, {"IMSC", "IMSCUCMProvider"},
        {"IUCDiagram", "IUCDiagramUCMProvider"},      {"ICollaborationDiagram", "ICollaborationDiagramUCMProvider"},
        {"IDeploymentDiagram", "IDeploymentDiagramUCMProvider"}, {"ITableLayout", "ITableLayoutUCMProvider"},
        {"ITableInstance", "ITableInstanceUCMProvider"}, {"IMatrixLayout", "IMatrixLayoutUCMProvider"},
        {"IMatrixInstance", "IMatrixInstanceUCMProvider"}, {"IProject", "IProjectUCMProvider"},
        {"IComponent", "IComponentUCMProvider"},      {"ICodeGenConfigInfo", "ICodeGenConfigInfoUCMProvider"},
        {"IFile", "IFileUCMProvider"},                {"IFolder", "IFileUCMProvider"},
        {"IEmbededFile", "IEmbededFileUCMProvider"},  {"CGIObject", "CGIObjectUCMProvider"},
        {"CGIArrow", "CGIArrowUCMProvider"},         {"CGIMscColumnCR", "CGIMscColumnCRUCMProvider"},
        {"CGIClass", "CGIClassUCMProvider"},            {"CGIBaseModelElement", "CGIBaseModelElementUCMProvider"},
        {"CGIMscInteractionOperand", "CGIMscInteractionOperandUCMProvider"}, {"CGIPartition", "CGIPartitionUCMProvider"},
        {"CGIGenericElement", "CGIGenericElementUCMProvider"},
    };
    for (const Case& c : cases) {
        const MetaClass* registered = factory.findMostDerivedRegisteredClass(mc(c.element));
        // Also stops a name whose metaclass was not found: null goes in, null comes out, and the
        // test ends with the element's name in the message.
        ASSERT_NE(registered, nullptr) << c.element;
        // The question is put with the registered metaclass and not with the element's own, which
        // may have no row.
        const UCMProviderClass* provider = factory.providerOf(registered);
        ASSERT_NE(provider, nullptr) << c.element;
        EXPECT_EQ(provider->name, c.provider) << c.element;
    }
}

} // namespace
