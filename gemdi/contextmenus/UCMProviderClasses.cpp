#include "gemdi/contextmenus/UCMProviderClasses.h"

#include <array>

#include "gemdi/contextmenus/CGIBaseModelElementUCMProvider.h"
#include "gemdi/contextmenus/CGIBasicPartitionUCMProvider.h"
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"
#include "gemdi/contextmenus/CGIGenericElementUCMProvider.h"
#include "gemdi/contextmenus/CGIObjectUCMProvider.h"
#include "gemdi/contextmenus/CGIParentUCMProvider.h"
#include "gemdi/contextmenus/CGIPartitionUCMProvider.h"
#include "gemdi/contextmenus/IClassUCMProvider.h"
#include "gemdi/contextmenus/IClassifierUCMProvider.h"
#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/IInformationItemUCMProvider.h"
#include "gemdi/contextmenus/INObjectUCMProvider.h"
#include "gemdi/contextmenus/IStereotypeUCMProvider.h"
#include "gemdi/contextmenus/ISubsystemUCMProvider.h"
#include "gemdi/contextmenus/IUnitUCMProvider.h"

namespace {

template <class T> IMetaclassUCMProvider* make() { return new T; }

// The inheritance tree of the provider classes.
const std::array kClasses = {
    UCMProviderClass{"IMetaclassUCMProvider", "", nullptr},
    UCMProviderClass{"IDObjectUCMProvider", "IMetaclassUCMProvider", &make<IDObjectUCMProvider>},
    UCMProviderClass{"INObjectUCMProvider", "IDObjectUCMProvider", &make<INObjectUCMProvider>},
    UCMProviderClass{"CGIObjectUCMProvider", "IDObjectUCMProvider", &make<CGIObjectUCMProvider>},
    UCMProviderClass{"IActionUCMProvider", "IDObjectUCMProvider", nullptr},
    UCMProviderClass{"IProxySubsystemUCMProvider", "IDObjectUCMProvider", nullptr},
    UCMProviderClass{"IUnitUCMProvider", "INObjectUCMProvider", &make<IUnitUCMProvider>},
    UCMProviderClass{"IVariableUCMProvider", "INObjectUCMProvider", nullptr},
    UCMProviderClass{"IAbsDependencyUCMProvider", "INObjectUCMProvider", nullptr},
    UCMProviderClass{"IValueSpecificationUCMProvider", "INObjectUCMProvider", nullptr},
    UCMProviderClass{"IObjectLinkUCMProvider", "INObjectUCMProvider", nullptr},
    UCMProviderClass{"IStateUCMProvider", "INObjectUCMProvider", nullptr},
    UCMProviderClass{"IStateChartUCMProvider", "INObjectUCMProvider", nullptr},
    UCMProviderClass{"IActivityGraphUCMProvider", "INObjectUCMProvider", nullptr},
    UCMProviderClass{"IConnectorUCMProvider", "INObjectUCMProvider", nullptr},
    UCMProviderClass{"ITransitionUCMProvider", "INObjectUCMProvider", nullptr},
    UCMProviderClass{"IClassifierUCMProvider", "IUnitUCMProvider", &make<IClassifierUCMProvider>},
    UCMProviderClass{"IMetaLinkUCMProvider", "IUnitUCMProvider", nullptr},
    UCMProviderClass{"IVeryAbsDiagramUCMProvider", "IUnitUCMProvider", nullptr},
    UCMProviderClass{"IProjectUCMProvider", "IUnitUCMProvider", nullptr},
    UCMProviderClass{"IComponentUCMProvider", "IUnitUCMProvider", nullptr},
    UCMProviderClass{"ICodeGenConfigInfoUCMProvider", "IUnitUCMProvider", nullptr},
    UCMProviderClass{"IAbstractFileUCMProvider", "IUnitUCMProvider", nullptr},
    UCMProviderClass{"IAbstractTableUCMProvider", "IUnitUCMProvider", nullptr},
    UCMProviderClass{"IEmbededFileUCMProvider", "IUnitUCMProvider", nullptr},
    UCMProviderClass{"IClassUCMProvider", "IClassifierUCMProvider", &make<IClassUCMProvider>},
    UCMProviderClass{"ISubsystemUCMProvider", "IClassifierUCMProvider", &make<ISubsystemUCMProvider>},
    UCMProviderClass{"IInterfaceItemUCMProvider", "IClassifierUCMProvider", nullptr},
    UCMProviderClass{"IStereotypeUCMProvider", "IClassifierUCMProvider", &make<IStereotypeUCMProvider>},
    UCMProviderClass{"IInformationItemUCMProvider", "IClassifierUCMProvider", &make<IInformationItemUCMProvider>},
    UCMProviderClass{"IEventUCMProvider", "IInterfaceItemUCMProvider", nullptr},
    UCMProviderClass{"IOperationUCMProvider", "IInterfaceItemUCMProvider", nullptr},
    UCMProviderClass{"IPartUCMProvider", "IMetaLinkUCMProvider", nullptr},
    UCMProviderClass{"IAssociationEndUCMProvider", "IMetaLinkUCMProvider", nullptr},
    UCMProviderClass{"IGeneralizationUCMProvider", "IAbsDependencyUCMProvider", nullptr},
    UCMProviderClass{"IDependencyUCMProvider", "IAbsDependencyUCMProvider", nullptr},
    UCMProviderClass{"IMHyperLinkUCMProvider", "IAbsDependencyUCMProvider", nullptr},
    UCMProviderClass{"IAbsDiagramUCMProvider", "IVeryAbsDiagramUCMProvider", nullptr},
    UCMProviderClass{"IMSCUCMProvider", "IAbsDiagramUCMProvider", nullptr},
    UCMProviderClass{"IUCDiagramUCMProvider", "IAbsDiagramUCMProvider", nullptr},
    UCMProviderClass{"IDeploymentDiagramUCMProvider", "IAbsDiagramUCMProvider", nullptr},
    UCMProviderClass{"ICollaborationDiagramUCMProvider", "IAbsDiagramUCMProvider", nullptr},
    UCMProviderClass{"IStateChartDiagramUCMProvider", "IAbsDiagramUCMProvider", nullptr},
    UCMProviderClass{"IInstanceValueUCMProvider", "IValueSpecificationUCMProvider", nullptr},
    UCMProviderClass{"IFileUCMProvider", "IAbstractFileUCMProvider", nullptr},
    UCMProviderClass{"ITableLayoutUCMProvider", "IAbstractTableUCMProvider", nullptr},
    UCMProviderClass{"ITableInstanceUCMProvider", "IAbstractTableUCMProvider", nullptr},
    UCMProviderClass{"IMatrixLayoutUCMProvider", "IAbstractTableUCMProvider", nullptr},
    UCMProviderClass{"IMatrixInstanceUCMProvider", "IAbstractTableUCMProvider", nullptr},
    UCMProviderClass{"IAttributeUCMProvider", "IVariableUCMProvider", nullptr},
    UCMProviderClass{"CGIParentUCMProvider", "CGIObjectUCMProvider", &make<CGIParentUCMProvider>},
    UCMProviderClass{"CGIArrowUCMProvider", "CGIObjectUCMProvider", nullptr},
    UCMProviderClass{"CGIMessageLabelUCMProvider", "CGIObjectUCMProvider", nullptr},
    UCMProviderClass{"CGIStateChartUCMProvider", "CGIObjectUCMProvider", nullptr},
    UCMProviderClass{"CGIClassChartUCMProvider", "CGIObjectUCMProvider", nullptr},
    UCMProviderClass{"CGIBoxUCMProvider", "CGIParentUCMProvider", &make<CGIBoxUCMProvider>},
    UCMProviderClass{"CGIConnectorUCMProvider", "CGIParentUCMProvider", nullptr},
    UCMProviderClass{"CGIBaseModelElementUCMProvider", "CGIBoxUCMProvider", &make<CGIBaseModelElementUCMProvider>},
    UCMProviderClass{"CGIDiagramFrameUCMProvider", "CGIBoxUCMProvider", nullptr},
    UCMProviderClass{"CGIClassifierRoleUCMProvider", "CGIBoxUCMProvider", nullptr},
    UCMProviderClass{"CGIControlUCMProvider", "CGIBoxUCMProvider", nullptr},
    UCMProviderClass{"CGIAnnotationUCMProvider", "CGIBoxUCMProvider", nullptr},
    UCMProviderClass{"CGIStateUCMProvider", "CGIBoxUCMProvider", nullptr},
    UCMProviderClass{"CGIMscInteractionOccurrenceUCMProvider", "CGIBoxUCMProvider", nullptr},
    UCMProviderClass{"CGIBasicPartitionFrameUCMProvider", "CGIBoxUCMProvider", nullptr},
    UCMProviderClass{"CGIBasicClassUCMProvider", "CGIBoxUCMProvider", nullptr},
    UCMProviderClass{"CGIPackageUCMProvider", "CGIBoxUCMProvider", nullptr},
    UCMProviderClass{"CGIBasicPartitionUCMProvider", "CGIBaseModelElementUCMProvider", &make<CGIBasicPartitionUCMProvider>},
    UCMProviderClass{"CGIGenericElementUCMProvider", "CGIBaseModelElementUCMProvider", &make<CGIGenericElementUCMProvider>},
    UCMProviderClass{"CGIPartitionUCMProvider", "CGIBasicPartitionUCMProvider", &make<CGIPartitionUCMProvider>},
    UCMProviderClass{"CGIMscInteractionOperandUCMProvider", "CGIBasicPartitionUCMProvider", nullptr},
    UCMProviderClass{"CGIActionStateUCMProvider", "CGIStateUCMProvider", nullptr},
    UCMProviderClass{"CGIBlockStateUCMProvider", "CGIActionStateUCMProvider", nullptr},
    UCMProviderClass{"CGIInformationFlowUCMProvider", "CGIArrowUCMProvider", nullptr},
    UCMProviderClass{"CGIMessageUCMProvider", "CGIArrowUCMProvider", nullptr},
    UCMProviderClass{"CGIMscMessageUCMProvider", "CGIArrowUCMProvider", nullptr},
    UCMProviderClass{"CGIInheritanceUCMProvider", "CGIArrowUCMProvider", nullptr},
    UCMProviderClass{"CGIAssociationEndUCMProvider", "CGIArrowUCMProvider", nullptr},
    UCMProviderClass{"CGIObjectLinkUCMProvider", "CGIArrowUCMProvider", nullptr},
    UCMProviderClass{"CGIAssociationRoleUCMProvider", "CGIArrowUCMProvider", nullptr},
    UCMProviderClass{"CGIMscColumnUCMProvider", "CGIConnectorUCMProvider", nullptr},
    UCMProviderClass{"CGIMscExecutionOccurrenceUCMProvider", "CGIConnectorUCMProvider", nullptr},
    UCMProviderClass{"CGIMscColumnCRUCMProvider", "CGIMscColumnUCMProvider", nullptr},
    UCMProviderClass{"CGIMscInteractionOperatorUCMProvider", "CGIBasicPartitionFrameUCMProvider", nullptr},
    UCMProviderClass{"CGIClassUCMProvider", "CGIBasicClassUCMProvider", nullptr},
    UCMProviderClass{"CGIObjectInstanceUCMProvider", "CGIClassUCMProvider", nullptr},
    UCMProviderClass{"IProxyDependencyUCMProvider", "IDependencyUCMProvider", nullptr},
    UCMProviderClass{"IProxyRequirementUCMProvider", "ISubsystemUCMProvider", nullptr},
};

} // namespace

const UCMProviderClass* UCMProviderClasses::find(std::string_view name)
{
    for (const UCMProviderClass& entry : kClasses)
        if (entry.name == name) return &entry;
    return nullptr;
}

const UCMProviderClass* UCMProviderClasses::nearestBuilt(std::string_view name)
{
    for (const UCMProviderClass* entry = find(name); entry; entry = find(entry->base))
        if (entry->create) return entry;
    return nullptr;
}
