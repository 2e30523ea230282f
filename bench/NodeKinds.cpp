/*
 * Maps planned node kinds to the metaclasses of their elements and tells whether the graphic ones
 * can be used. The model kinds refer to classes known at compile time and so give a valid pointer;
 * the graphic kinds are looked up by name at run time and can come back null. That is why
 * ModelGenerator asks graphicKindsAvailable before it plans graphic items.
 */
#include "bench/ModelPlan.h"
#include "platform/repository/Metaclasses.h"

namespace {
// Going by name spares this code a compile-time dependency on the graphic classes.
const MetaClass* graphic(const char* name) { return MetaClass::find(name); }
} // namespace

const MetaClass* metaClassOf(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Project: return &IProject::staticMetaClass();
    // Both kinds become the same class of element; the difference between them exists in the plan.
    case NodeKind::Package:
    case NodeKind::TypesPackage: return &ISubsystem::staticMetaClass();
    case NodeKind::Type: return &IType::staticMetaClass();
    case NodeKind::Component: return &IComponent::staticMetaClass();
    case NodeKind::Config: return &ICodeGenConfigInfo::staticMetaClass();
    case NodeKind::Class: return &IClass::staticMetaClass();
    case NodeKind::Attribute: return &IAttribute::staticMetaClass();
    case NodeKind::Operation: return &IPrimitiveOperation::staticMetaClass();
    case NodeKind::Argument: return &IArgument::staticMetaClass();
    case NodeKind::Dependency: return &IDependency::staticMetaClass();
    case NodeKind::Generalization: return &IGeneralization::staticMetaClass();
    case NodeKind::AssociationEnd: return &IAssociationEnd::staticMetaClass();
    case NodeKind::StateChart: return &IStateChart::staticMetaClass();
    case NodeKind::State: return &IState::staticMetaClass();
    case NodeKind::Transition: return &ITransition::staticMetaClass();
    case NodeKind::DefaultTransition: return &IDefaultDrvdTrans::staticMetaClass();
    case NodeKind::StateDiagram: return &IStateChartDiagram::staticMetaClass();
    case NodeKind::StructureDiagram: return &IStructureDiagram::staticMetaClass();
    case NodeKind::StateChartItem: return graphic("CGIStateChart");
    case NodeKind::StateItem: return graphic("CGIState");
    case NodeKind::TransitionItem: return graphic("CGITrans");
    case NodeKind::ClassChartItem: return graphic("CGIClassChart");
    case NodeKind::ClassItem: return graphic("CGIClass");
    }
    // Reached only with a value outside the enumeration, as the switch covers each kind.
    return nullptr;
}

bool graphicKindsAvailable()
{
    // One missing class turns off graphic items altogether. The null test has to come before
    // create is read, and a metaclass without a create function counts as missing too.
    for (NodeKind k : {NodeKind::StateChartItem, NodeKind::StateItem, NodeKind::TransitionItem,
                       NodeKind::ClassChartItem, NodeKind::ClassItem})
        if (!metaClassOf(k) || !metaClassOf(k)->create) return false;
    return true;
}
