/*
 * Finds a menu provider class by its name at run time and gives the function that creates it. A
 * flat constant table holds one row per class with its name, the name of its base and a maker; the
 * inheritance tree exists only through these names. One lookup scans for a name, and the other
 * climbs from a row to its base until it meets a row that can be created. The first row is the
 * root: its base is empty and it has no maker, which is what ends a climb. The order of the rows
 * does not matter for either lookup as long as names are unique. A new class needs its header
 * included here and a row whose base is spelled exactly like the name of another row.
 */
#include "gemdi/contextmenus/UCMProviderClasses.h"

#include <array>

#include "gemdi/contextmenus/CGIActionStateUCMProvider.h"
#include "gemdi/contextmenus/CGIAnnotationUCMProvider.h"
#include "gemdi/contextmenus/CGIArrowUCMProvider.h"
#include "gemdi/contextmenus/CGIBaseModelElementUCMProvider.h"
#include "gemdi/contextmenus/CGIBasicClassUCMProvider.h"
#include "gemdi/contextmenus/CGIBasicPartitionUCMProvider.h"
#include "gemdi/contextmenus/CGIBoxUCMProvider.h"
#include "gemdi/contextmenus/CGIClassChartUCMProvider.h"
#include "gemdi/contextmenus/CGIClassifierRoleUCMProvider.h"
#include "gemdi/contextmenus/CGIConnectorUCMProvider.h"
#include "gemdi/contextmenus/CGIControlUCMProvider.h"
#include "gemdi/contextmenus/CGIDiagramFrameUCMProvider.h"
#include "gemdi/contextmenus/CGIGenericElementUCMProvider.h"
#include "gemdi/contextmenus/CGIMscColumnCRUCMProvider.h"
#include "gemdi/contextmenus/CGIMscInteractionOccurrenceUCMProvider.h"
#include "gemdi/contextmenus/CGIMscInteractionOperatorUCMProvider.h"
#include "gemdi/contextmenus/CGIMscMessageUCMProvider.h"
#include "gemdi/contextmenus/CGIObjectUCMProvider.h"
#include "gemdi/contextmenus/CGIPackageUCMProvider.h"
#include "gemdi/contextmenus/CGIParentUCMProvider.h"
#include "gemdi/contextmenus/CGIPartitionUCMProvider.h"
#include "gemdi/contextmenus/CGIRelationUCMProviders.h"
#include "gemdi/contextmenus/CGIStateChartUCMProvider.h"
#include "gemdi/contextmenus/CGIStateUCMProvider.h"
#include "gemdi/contextmenus/IAbsDependencyUCMProvider.h"
#include "gemdi/contextmenus/IAbsDiagramUCMProvider.h"
#include "gemdi/contextmenus/IAbstractFileUCMProvider.h"
#include "gemdi/contextmenus/IAbstractTableUCMProvider.h"
#include "gemdi/contextmenus/IActionUCMProvider.h"
#include "gemdi/contextmenus/IActivityGraphUCMProvider.h"
#include "gemdi/contextmenus/IAttributeUCMProvider.h"
#include "gemdi/contextmenus/IClassUCMProvider.h"
#include "gemdi/contextmenus/IClassifierUCMProvider.h"
#include "gemdi/contextmenus/ICodeGenConfigInfoUCMProvider.h"
#include "gemdi/contextmenus/ICollaborationDiagramUCMProvider.h"
#include "gemdi/contextmenus/IComponentUCMProvider.h"
#include "gemdi/contextmenus/IConnectorUCMProvider.h"
#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/IDependencyUCMProvider.h"
#include "gemdi/contextmenus/IDeploymentDiagramUCMProvider.h"
#include "gemdi/contextmenus/IEmbededFileUCMProvider.h"
#include "gemdi/contextmenus/IEventUCMProvider.h"
#include "gemdi/contextmenus/IFileUCMProvider.h"
#include "gemdi/contextmenus/IGeneralizationUCMProvider.h"
#include "gemdi/contextmenus/IInformationItemUCMProvider.h"
#include "gemdi/contextmenus/IInstanceValueUCMProvider.h"
#include "gemdi/contextmenus/IInterfaceItemUCMProvider.h"
#include "gemdi/contextmenus/IMHyperLinkUCMProvider.h"
#include "gemdi/contextmenus/IMSCUCMProvider.h"
#include "gemdi/contextmenus/IMatrixInstanceUCMProvider.h"
#include "gemdi/contextmenus/IMatrixLayoutUCMProvider.h"
#include "gemdi/contextmenus/IMetaLinkUCMProvider.h"
#include "gemdi/contextmenus/INObjectUCMProvider.h"
#include "gemdi/contextmenus/IObjectLinkUCMProvider.h"
#include "gemdi/contextmenus/IOperationUCMProvider.h"
#include "gemdi/contextmenus/IPartUCMProvider.h"
#include "gemdi/contextmenus/IProjectUCMProvider.h"
#include "gemdi/contextmenus/IProxyRequirementUCMProvider.h"
#include "gemdi/contextmenus/IProxySubsystemUCMProvider.h"
#include "gemdi/contextmenus/IStateChartDiagramUCMProvider.h"
#include "gemdi/contextmenus/IStateChartUCMProvider.h"
#include "gemdi/contextmenus/IStateUCMProvider.h"
#include "gemdi/contextmenus/IStereotypeUCMProvider.h"
#include "gemdi/contextmenus/ISubsystemUCMProvider.h"
#include "gemdi/contextmenus/ITableInstanceUCMProvider.h"
#include "gemdi/contextmenus/ITableLayoutUCMProvider.h"
#include "gemdi/contextmenus/ITransitionUCMProvider.h"
#include "gemdi/contextmenus/IUCDiagramUCMProvider.h"
#include "gemdi/contextmenus/IUnitUCMProvider.h"
#include "gemdi/contextmenus/IValueSpecificationUCMProvider.h"
#include "gemdi/contextmenus/IVariableUCMProvider.h"
#include "gemdi/contextmenus/IVeryAbsDiagramUCMProvider.h"

namespace {

// Gives every class a maker of one and the same signature, so that plain function pointers can sit
// in one table. Naming make<T> in a row requires T to be fully declared, to have a default
// constructor and to convert to IMetaclassUCMProvider; otherwise the build fails at that row. Each
// call makes a new object on the heap, and the caller owns it. Since the caller sees the base type
// only, deleting it that way depends on a virtual destructor in the base.
template <class T> IMetaclassUCMProvider* make() { return new T; }

// The inheritance tree of the provider classes.
const std::array kClasses = {
    UCMProviderClass{"IMetaclassUCMProvider", "", nullptr},
    UCMProviderClass{"IDObjectUCMProvider", "IMetaclassUCMProvider", &make<IDObjectUCMProvider>},
    UCMProviderClass{"INObjectUCMProvider", "IDObjectUCMProvider", &make<INObjectUCMProvider>},
    UCMProviderClass{"CGIObjectUCMProvider", "IDObjectUCMProvider", &make<CGIObjectUCMProvider>},
    UCMProviderClass{"IActionUCMProvider", "IDObjectUCMProvider", &make<IActionUCMProvider>},
    UCMProviderClass{"IProxySubsystemUCMProvider", "IDObjectUCMProvider", &make<IProxySubsystemUCMProvider>},
    UCMProviderClass{"IUnitUCMProvider", "INObjectUCMProvider", &make<IUnitUCMProvider>},
    UCMProviderClass{"IVariableUCMProvider", "INObjectUCMProvider", &make<IVariableUCMProvider>},
    UCMProviderClass{"IAbsDependencyUCMProvider", "INObjectUCMProvider", &make<IAbsDependencyUCMProvider>},
    UCMProviderClass{"IValueSpecificationUCMProvider", "INObjectUCMProvider", &make<IValueSpecificationUCMProvider>},
    UCMProviderClass{"IObjectLinkUCMProvider", "INObjectUCMProvider", &make<IObjectLinkUCMProvider>},
    UCMProviderClass{"IStateUCMProvider", "INObjectUCMProvider", &make<IStateUCMProvider>},
    UCMProviderClass{"IStateChartUCMProvider", "INObjectUCMProvider", &make<IStateChartUCMProvider>},
    UCMProviderClass{"IActivityGraphUCMProvider", "INObjectUCMProvider", &make<IActivityGraphUCMProvider>},
    UCMProviderClass{"IConnectorUCMProvider", "INObjectUCMProvider", &make<IConnectorUCMProvider>},
    UCMProviderClass{"ITransitionUCMProvider", "INObjectUCMProvider", &make<ITransitionUCMProvider>},
    UCMProviderClass{"IClassifierUCMProvider", "IUnitUCMProvider", &make<IClassifierUCMProvider>},
    UCMProviderClass{"IMetaLinkUCMProvider", "IUnitUCMProvider", &make<IMetaLinkUCMProvider>},
    UCMProviderClass{"IVeryAbsDiagramUCMProvider", "IUnitUCMProvider", &make<IVeryAbsDiagramUCMProvider>},
    UCMProviderClass{"IProjectUCMProvider", "IUnitUCMProvider", &make<IProjectUCMProvider>},
    UCMProviderClass{"IComponentUCMProvider", "IUnitUCMProvider", &make<IComponentUCMProvider>},
    UCMProviderClass{"ICodeGenConfigInfoUCMProvider", "IUnitUCMProvider", &make<ICodeGenConfigInfoUCMProvider>},
    UCMProviderClass{"IAbstractFileUCMProvider", "IUnitUCMProvider", &make<IAbstractFileUCMProvider>},
    UCMProviderClass{"IAbstractTableUCMProvider", "IUnitUCMProvider", &make<IAbstractTableUCMProvider>},
    UCMProviderClass{"IEmbededFileUCMProvider", "IUnitUCMProvider", &make<IEmbededFileUCMProvider>},
    UCMProviderClass{"IClassUCMProvider", "IClassifierUCMProvider", &make<IClassUCMProvider>},
    UCMProviderClass{"ISubsystemUCMProvider", "IClassifierUCMProvider", &make<ISubsystemUCMProvider>},
    UCMProviderClass{"IInterfaceItemUCMProvider", "IClassifierUCMProvider", &make<IInterfaceItemUCMProvider>},
    UCMProviderClass{"IStereotypeUCMProvider", "IClassifierUCMProvider", &make<IStereotypeUCMProvider>},
    UCMProviderClass{"IInformationItemUCMProvider", "IClassifierUCMProvider", &make<IInformationItemUCMProvider>},
    UCMProviderClass{"IEventUCMProvider", "IInterfaceItemUCMProvider", &make<IEventUCMProvider>},
    UCMProviderClass{"IOperationUCMProvider", "IInterfaceItemUCMProvider", &make<IOperationUCMProvider>},
    UCMProviderClass{"IPartUCMProvider", "IMetaLinkUCMProvider", &make<IPartUCMProvider>},
    UCMProviderClass{"IAssociationEndUCMProvider", "IMetaLinkUCMProvider", &make<IAssociationEndUCMProvider>},
    UCMProviderClass{"IGeneralizationUCMProvider", "IAbsDependencyUCMProvider", &make<IGeneralizationUCMProvider>},
    UCMProviderClass{"IDependencyUCMProvider", "IAbsDependencyUCMProvider", &make<IDependencyUCMProvider>},
    UCMProviderClass{"IMHyperLinkUCMProvider", "IAbsDependencyUCMProvider", &make<IMHyperLinkUCMProvider>},
    UCMProviderClass{"IAbsDiagramUCMProvider", "IVeryAbsDiagramUCMProvider", &make<IAbsDiagramUCMProvider>},
    UCMProviderClass{"IMSCUCMProvider", "IAbsDiagramUCMProvider", &make<IMSCUCMProvider>},
    UCMProviderClass{"IUCDiagramUCMProvider", "IAbsDiagramUCMProvider", &make<IUCDiagramUCMProvider>},
    UCMProviderClass{"IDeploymentDiagramUCMProvider", "IAbsDiagramUCMProvider", &make<IDeploymentDiagramUCMProvider>},
    UCMProviderClass{"ICollaborationDiagramUCMProvider", "IAbsDiagramUCMProvider",
                     &make<ICollaborationDiagramUCMProvider>},
    UCMProviderClass{"IStateChartDiagramUCMProvider", "IAbsDiagramUCMProvider", &make<IStateChartDiagramUCMProvider>},
    UCMProviderClass{"IInstanceValueUCMProvider", "IValueSpecificationUCMProvider", &make<IInstanceValueUCMProvider>},
    UCMProviderClass{"IFileUCMProvider", "IAbstractFileUCMProvider", &make<IFileUCMProvider>},
    UCMProviderClass{"ITableLayoutUCMProvider", "IAbstractTableUCMProvider", &make<ITableLayoutUCMProvider>},
    UCMProviderClass{"ITableInstanceUCMProvider", "IAbstractTableUCMProvider", &make<ITableInstanceUCMProvider>},
    UCMProviderClass{"IMatrixLayoutUCMProvider", "IAbstractTableUCMProvider", &make<IMatrixLayoutUCMProvider>},
    UCMProviderClass{"IMatrixInstanceUCMProvider", "IAbstractTableUCMProvider", &make<IMatrixInstanceUCMProvider>},
    UCMProviderClass{"IAttributeUCMProvider", "IVariableUCMProvider", &make<IAttributeUCMProvider>},
    UCMProviderClass{"CGIParentUCMProvider", "CGIObjectUCMProvider", &make<CGIParentUCMProvider>},
    UCMProviderClass{"CGIArrowUCMProvider", "CGIObjectUCMProvider", &make<CGIArrowUCMProvider>},
    UCMProviderClass{"CGIMessageLabelUCMProvider", "CGIObjectUCMProvider", &make<CGIMessageLabelUCMProvider>},
    UCMProviderClass{"CGIStateChartUCMProvider", "CGIObjectUCMProvider", &make<CGIStateChartUCMProvider>},
    UCMProviderClass{"CGIClassChartUCMProvider", "CGIObjectUCMProvider", &make<CGIClassChartUCMProvider>},
    UCMProviderClass{"CGIBoxUCMProvider", "CGIParentUCMProvider", &make<CGIBoxUCMProvider>},
    UCMProviderClass{"CGIConnectorUCMProvider", "CGIParentUCMProvider", &make<CGIConnectorUCMProvider>},
    UCMProviderClass{"CGIBaseModelElementUCMProvider", "CGIBoxUCMProvider", &make<CGIBaseModelElementUCMProvider>},
    UCMProviderClass{"CGIDiagramFrameUCMProvider", "CGIBoxUCMProvider", &make<CGIDiagramFrameUCMProvider>},
    UCMProviderClass{"CGIClassifierRoleUCMProvider", "CGIBoxUCMProvider", &make<CGIClassifierRoleUCMProvider>},
    UCMProviderClass{"CGIControlUCMProvider", "CGIBoxUCMProvider", &make<CGIControlUCMProvider>},
    UCMProviderClass{"CGIAnnotationUCMProvider", "CGIBoxUCMProvider", &make<CGIAnnotationUCMProvider>},
    UCMProviderClass{"CGIStateUCMProvider", "CGIBoxUCMProvider", &make<CGIStateUCMProvider>},
    UCMProviderClass{"CGIMscInteractionOccurrenceUCMProvider", "CGIBoxUCMProvider",
                     &make<CGIMscInteractionOccurrenceUCMProvider>},
    UCMProviderClass{"CGIBasicPartitionFrameUCMProvider", "CGIBoxUCMProvider",
                     &make<CGIBasicPartitionFrameUCMProvider>},
    UCMProviderClass{"CGIBasicClassUCMProvider", "CGIBoxUCMProvider", &make<CGIBasicClassUCMProvider>},
    UCMProviderClass{"CGIPackageUCMProvider", "CGIBoxUCMProvider", &make<CGIPackageUCMProvider>},
    UCMProviderClass{"CGIBasicPartitionUCMProvider", "CGIBaseModelElementUCMProvider",
                     &make<CGIBasicPartitionUCMProvider>},
    UCMProviderClass{"CGIGenericElementUCMProvider", "CGIBaseModelElementUCMProvider",
                     &make<CGIGenericElementUCMProvider>},
    UCMProviderClass{"CGIPartitionUCMProvider", "CGIBasicPartitionUCMProvider", &make<CGIPartitionUCMProvider>},
    UCMProviderClass{"CGIMscInteractionOperandUCMProvider", "CGIBasicPartitionUCMProvider",
                     &make<CGIMscInteractionOperandUCMProvider>},
    UCMProviderClass{"CGIActionStateUCMProvider", "CGIStateUCMProvider", &make<CGIActionStateUCMProvider>},
    UCMProviderClass{"CGIBlockStateUCMProvider", "CGIActionStateUCMProvider", &make<CGIBlockStateUCMProvider>},
    UCMProviderClass{"CGIInformationFlowUCMProvider", "CGIArrowUCMProvider", &make<CGIInformationFlowUCMProvider>},
    UCMProviderClass{"CGIMessageUCMProvider", "CGIArrowUCMProvider", &make<CGIMessageUCMProvider>},
    UCMProviderClass{"CGIMscMessageUCMProvider", "CGIArrowUCMProvider", &make<CGIMscMessageUCMProvider>},
    UCMProviderClass{"CGIInheritanceUCMProvider", "CGIArrowUCMProvider", &make<CGIInheritanceUCMProvider>},
    UCMProviderClass{"CGIAssociationEndUCMProvider", "CGIArrowUCMProvider", &make<CGIAssociationEndUCMProvider>},
    UCMProviderClass{"CGIObjectLinkUCMProvider", "CGIArrowUCMProvider", &make<CGIObjectLinkUCMProvider>},
    UCMProviderClass{"CGIAssociationRoleUCMProvider", "CGIArrowUCMProvider", &make<CGIAssociationRoleUCMProvider>},
    UCMProviderClass{"CGIMscColumnUCMProvider", "CGIConnectorUCMProvider", &make<CGIMscColumnUCMProvider>},
    UCMProviderClass{"CGIMscExecutionOccurrenceUCMProvider", "CGIConnectorUCMProvider",
                     &make<CGIMscExecutionOccurrenceUCMProvider>},
    UCMProviderClass{"CGIMscColumnCRUCMProvider", "CGIMscColumnUCMProvider", &make<CGIMscColumnCRUCMProvider>},
    UCMProviderClass{"CGIMscInteractionOperatorUCMProvider", "CGIBasicPartitionFrameUCMProvider",
                     &make<CGIMscInteractionOperatorUCMProvider>},
    UCMProviderClass{"CGIClassUCMProvider", "CGIBasicClassUCMProvider", &make<CGIClassUCMProvider>},
    UCMProviderClass{"CGIObjectInstanceUCMProvider", "CGIClassUCMProvider", &make<CGIObjectInstanceUCMProvider>},
    UCMProviderClass{"IProxyDependencyUCMProvider", "IDependencyUCMProvider", &make<IProxyDependencyUCMProvider>},
    UCMProviderClass{"IProxyRequirementUCMProvider", "ISubsystemUCMProvider", &make<IProxyRequirementUCMProvider>},
};

} // namespace

// The match is exact and respects case, so "idobjectucmprovider" finds nothing. The result points
// into the constant table: it stays valid while the program runs and must not be deleted. The row
// is given back even if it has no maker, as for "IMetaclassUCMProvider", so a caller has to test
// create before using it; nearestBuilt does that test itself.
const UCMProviderClass* UCMProviderClasses::find(std::string_view name)
{
    // The loop variable has to be a reference, because its address is returned; with a copy per
    // round the pointer would dangle. If two rows had the same name, the first would hide the
    // second.
    for (const UCMProviderClass& entry : kClasses)
        if (entry.name == name) return &entry;
    // An unknown name and an empty one both end here, as no row has an empty name. nearestBuilt
    // counts on the second case to stop at the root.
    return nullptr;
}

// Returns the row itself when it has a maker, which holds for every row but the root. The climb
// matters for a row whose maker is null. If CGIBlockStateUCMProvider had none, its base name would
// lead to CGIActionStateUCMProvider, and that row would be returned. The name in the result can
// therefore differ from the one asked for. The climb starts only from a name in the table: an
// unknown one gives null at once, with no fallback to a general provider.
const UCMProviderClass* UCMProviderClasses::nearestBuilt(std::string_view name)
{
    // Each step looks up the base by name, so a base that has no row ends the climb just as the
    // root does. The bases must not form a circle: if none of the rows in it had a maker, the loop
    // would not end.
    for (const UCMProviderClass* entry = find(name); entry; entry = find(entry->base))
        if (entry->create) return entry;
    // Reached for an unknown name and when the climb runs out of bases. For
    // "IMetaclassUCMProvider" the row is found, its maker is null, its base is empty, and the
    // lookup of the empty name gives null. Callers have to expect null even for a name that is in
    // the table.
    return nullptr;
}
