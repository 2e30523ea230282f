/*
 * Resolves an element's metaclass to a provider class and creates a provider object from it. A
 * constant table pairs metaclass names with provider names, and registration turns both into
 * pointers: the metaclass through MetaClass::find, the provider through
 * UCMProviderClasses::nearestBuilt. Creation climbs from the element's own metaclass through its
 * parents to the first usable map entry and calls that entry's create function. The climb fills
 * the map on first use, so callers of createProvider need not register beforehand, while
 * providerOf reads the map as it stands.
 */
#include "gemdi/contextmenus/UCMProviderFactory.h"

#include <array>

#include "gemdi/contextmenus/IMetaclassUCMProvider.h"
#include "gemdi/contextmenus/UCMProviderClasses.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/MetaClass.h"

namespace {

// One row per metaclass: its provider is its name with UCMProvider appended, except for receptions.
#define ZV_UCM_ROW(name) UCMProviderFactory::Row{#name, #name "UCMProvider"}
// The array size is deduced from the rows. ZV_UCM_ROW(IClass), for example, expands to {"IClass",
// "IClassUCMProvider"}; the views point at string literals, so they stay valid for the whole run.
// Row order does not decide which provider wins, because lookup follows the metaclass parents;
// only a repeated metaclass would make the later row replace the earlier one.
const std::array kRows = {
    ZV_UCM_ROW(IDObject), ZV_UCM_ROW(INObject), ZV_UCM_ROW(IUnit), ZV_UCM_ROW(IClassifier), ZV_UCM_ROW(IClass),
    ZV_UCM_ROW(ISubsystem), ZV_UCM_ROW(IInterfaceItem), ZV_UCM_ROW(IEvent), ZV_UCM_ROW(IVariable),
    ZV_UCM_ROW(IOperation), UCMProviderFactory::Row{"IReception", "IOperationUCMProvider"}, ZV_UCM_ROW(IMetaLink),
    ZV_UCM_ROW(IPart), ZV_UCM_ROW(IAbsDependency), ZV_UCM_ROW(IGeneralization), ZV_UCM_ROW(IVeryAbsDiagram),
    ZV_UCM_ROW(IAbsDiagram), ZV_UCM_ROW(IMSC), ZV_UCM_ROW(IValueSpecification), ZV_UCM_ROW(IInstanceValue),
    ZV_UCM_ROW(IObjectLink), ZV_UCM_ROW(IUCDiagram), ZV_UCM_ROW(IProject), ZV_UCM_ROW(IDependency),
    ZV_UCM_ROW(IComponent), ZV_UCM_ROW(ICodeGenConfigInfo), ZV_UCM_ROW(IAbstractFile), ZV_UCM_ROW(IFile),
    ZV_UCM_ROW(IDeploymentDiagram), ZV_UCM_ROW(IStereotype), ZV_UCM_ROW(ICollaborationDiagram),
    ZV_UCM_ROW(IAbstractTable), ZV_UCM_ROW(ITableLayout), ZV_UCM_ROW(ITableInstance), ZV_UCM_ROW(IMatrixLayout),
    ZV_UCM_ROW(IMatrixInstance), ZV_UCM_ROW(IEmbededFile), ZV_UCM_ROW(IMHyperLink), ZV_UCM_ROW(IInformationItem),
    ZV_UCM_ROW(IState), ZV_UCM_ROW(IStateChart), ZV_UCM_ROW(IActivityGraph), ZV_UCM_ROW(IConnector),
    ZV_UCM_ROW(ITransition), ZV_UCM_ROW(IAttribute), ZV_UCM_ROW(CGIObject), ZV_UCM_ROW(CGIParent),
    ZV_UCM_ROW(CGIBox), ZV_UCM_ROW(CGIBaseModelElement), ZV_UCM_ROW(CGIBasicPartition), ZV_UCM_ROW(CGIPartition),
    ZV_UCM_ROW(CGIGenericElement), ZV_UCM_ROW(CGIDiagramFrame), ZV_UCM_ROW(CGIClassifierRole),
    ZV_UCM_ROW(CGIControl), ZV_UCM_ROW(CGIAnnotation), ZV_UCM_ROW(CGIState), ZV_UCM_ROW(CGIActionState),
    ZV_UCM_ROW(CGIBlockState), ZV_UCM_ROW(CGIConnector), ZV_UCM_ROW(CGIInformationFlow), ZV_UCM_ROW(CGIArrow),
    ZV_UCM_ROW(CGIMessage), ZV_UCM_ROW(CGIMessageLabel), ZV_UCM_ROW(CGIMscColumn), ZV_UCM_ROW(CGIMscColumnCR),
    ZV_UCM_ROW(CGIMscMessage), ZV_UCM_ROW(CGIMscExecutionOccurrence), ZV_UCM_ROW(CGIMscInteractionOccurrence),
    ZV_UCM_ROW(CGIBasicPartitionFrame), ZV_UCM_ROW(CGIMscInteractionOperator), ZV_UCM_ROW(CGIMscInteractionOperand),
    ZV_UCM_ROW(CGIBasicClass), ZV_UCM_ROW(CGIClass), ZV_UCM_ROW(CGIObjectInstance), ZV_UCM_ROW(CGIInheritance),
    ZV_UCM_ROW(CGIAssociationEnd), ZV_UCM_ROW(CGIObjectLink), ZV_UCM_ROW(CGIPackage), ZV_UCM_ROW(CGIStateChart),
    ZV_UCM_ROW(CGIAssociationRole), ZV_UCM_ROW(IAction), ZV_UCM_ROW(IProxySubsystem), ZV_UCM_ROW(IProxyDependency),
    ZV_UCM_ROW(IProxyRequirement), ZV_UCM_ROW(IStateChartDiagram), ZV_UCM_ROW(IAssociationEnd),
    ZV_UCM_ROW(CGIClassChart),
};
#undef ZV_UCM_ROW

} // namespace

// The rows are static and stay owned here; count may be null when the caller does not want the
// size.
const UCMProviderFactory::Row* UCMProviderFactory::rows(std::size_t* count)
{
    if (count) *count = kRows.size();
    return kRows.data();
}

// The map holds plain pointers, so destroying the factory frees neither metaclasses nor provider
// classes.
UCMProviderFactory::UCMProviderFactory() = default;
UCMProviderFactory::~UCMProviderFactory() = default;

void UCMProviderFactory::registerProviders(bool force)
{
    if (m_registered && !force) return;
    m_registered = true;
    // A forced run starts from an empty map, so entries of metaclasses that no longer resolve do
    // not survive it.
    m_map.clear();
    // A row whose metaclass is not found is skipped, but a row without a built provider is still
    // stored, with a null value.
    for (const Row& row : kRows)
        if (const MetaClass* metaclass = MetaClass::find(row.metaclass))
            m_map[metaclass] = UCMProviderClasses::nearestBuilt(row.provider);
}

const MetaClass* UCMProviderFactory::findMostDerivedRegisteredClass(const MetaClass* elementClass)
{
    registerProviders(false);
    // An entry with a null provider counts as missing, so the climb goes on to a base class that
    // can serve the element. A null elementClass skips the loop and gives null.
    for (const MetaClass* mc = elementClass; mc; mc = mc->parent)
        if (auto it = m_map.find(mc); it != m_map.end() && it->second) return mc;
    return nullptr;
}

// Being const, this cannot fill the map: before registration it returns null for every metaclass.
const UCMProviderClass* UCMProviderFactory::providerOf(const MetaClass* registered) const
{
    auto it = m_map.find(registered);
    return it == m_map.end() ? nullptr : it->second;
}

std::unique_ptr<IMetaclassUCMProvider> UCMProviderFactory::createProvider(const IDObject* element)
{
    if (!element) return nullptr;
    const MetaClass* registered = findMostDerivedRegisteredClass(&element->metaClass());
    const UCMProviderClass* provider = registered ? providerOf(registered) : nullptr;
    // The caller owns the new object; a provider class with a null create function yields no
    // provider instead of a call through null.
    return provider && provider->create ? std::unique_ptr<IMetaclassUCMProvider>(provider->create()) : nullptr;
}
