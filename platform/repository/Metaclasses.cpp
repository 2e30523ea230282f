/*
 * Builds the runtime type descriptions of the repository's model classes and hands them to
 * MetaClass. A macro gives each class its staticMetaClass(), which holds one descriptor with the
 * class name, a link to the parent's descriptor, two flags and a function that creates an
 * instance, or null. The links form a single tree rooted at IDObject. Descriptors are built on
 * demand, and registerRepositoryMetaclasses() forces all of them into being by fetching and
 * registering each in turn. The parents are written by hand, so they have to be kept equal to the
 * C++ base classes declared in the header.
 */
#include "platform/repository/Metaclasses.h"

// The descriptor is a function-local static, so it is built once, on the first call, in a
// thread-safe way, and keeps one address until program exit. Parent is an expression evaluated
// during that construction, so asking for a child first completes its ancestors, whatever the
// order of the definitions. #Cls turns the identifier into the name text, so renaming a class
// renames its metaclass. Create is a single macro argument: a comma outside parentheses in the
// lambda, for instance in a capture list, would split it.
#define QL_DEFINE_METACLASS(Cls, Parent, Abstract, Unit, Create)        \
    const MetaClass& Cls::staticMetaClass()                             \
    {                                                                   \
        static const MetaClass mc{#Cls, Parent, Abstract, Unit, Create};  \
        return mc;                                                      \
    }

// Arguments are class, parent, abstract flag, unit flag and creator. Two rules hold throughout the
// table: a class marked abstract has a null creator and the others have one, and the unit flag is
// true for IUnit and its descendants and false elsewhere. The compiler checks neither, nor that
// the parent matches the real base class. IDObject is the one root, so its parent is null. A
// creator returns a plain pointer from new as IDObject*, so the class needs an accessible default
// constructor.
QL_DEFINE_METACLASS(IDObject, nullptr, true, false, nullptr)
QL_DEFINE_METACLASS(INObject, &IDObject::staticMetaClass(), true, false, nullptr)
QL_DEFINE_METACLASS(IUnit, &INObject::staticMetaClass(), true, true, nullptr)
QL_DEFINE_METACLASS(IProject, &IUnit::staticMetaClass(), false, true, []() -> IDObject* { return new IProject; })
QL_DEFINE_METACLASS(IClassifier, &IUnit::staticMetaClass(), true, true, nullptr)
QL_DEFINE_METACLASS(IClass, &IClassifier::staticMetaClass(), false, true, []() -> IDObject* { return new IClass; })
QL_DEFINE_METACLASS(IStateChart, &IClass::staticMetaClass(), false, true, []() -> IDObject* { return new IStateChart; })
QL_DEFINE_METACLASS(IActivityGraph, &IStateChart::staticMetaClass(), false, true, []() -> IDObject* { return new IActivityGraph; })
QL_DEFINE_METACLASS(IActor, &IClass::staticMetaClass(), false, true, []() -> IDObject* { return new IActor; })
QL_DEFINE_METACLASS(IUseCase, &IClass::staticMetaClass(), false, true, []() -> IDObject* { return new IUseCase; })
QL_DEFINE_METACLASS(IAssociationClass, &IClass::staticMetaClass(), false, true, []() -> IDObject* { return new IAssociationClass; })
QL_DEFINE_METACLASS(INode, &IClass::staticMetaClass(), false, true, []() -> IDObject* { return new INode; })
QL_DEFINE_METACLASS(IType, &IClassifier::staticMetaClass(), false, true, []() -> IDObject* { return new IType; })
QL_DEFINE_METACLASS(ISubsystem, &IClassifier::staticMetaClass(), false, true, []() -> IDObject* { return new ISubsystem; })
QL_DEFINE_METACLASS(IProfile, &ISubsystem::staticMetaClass(), false, true, []() -> IDObject* { return new IProfile; })
QL_DEFINE_METACLASS(IProxySubsystem, &ISubsystem::staticMetaClass(), false, true, []() -> IDObject* { return new IProxySubsystem; })
QL_DEFINE_METACLASS(IStereotype, &IClassifier::staticMetaClass(), false, true, []() -> IDObject* { return new IStereotype; })
QL_DEFINE_METACLASS(IInformationItem, &IClassifier::staticMetaClass(), false, true, []() -> IDObject* { return new IInformationItem; })
QL_DEFINE_METACLASS(IInterfaceItem, &IClassifier::staticMetaClass(), true, true, nullptr)
QL_DEFINE_METACLASS(IOperation, &IInterfaceItem::staticMetaClass(), true, true, nullptr)
QL_DEFINE_METACLASS(IPrimitiveOperation, &IOperation::staticMetaClass(), false, true, []() -> IDObject* { return new IPrimitiveOperation; })
QL_DEFINE_METACLASS(ITriggered, &IOperation::staticMetaClass(), false, true, []() -> IDObject* { return new ITriggered; })
QL_DEFINE_METACLASS(IConstructor, &IPrimitiveOperation::staticMetaClass(), false, true, []() -> IDObject* { return new IConstructor; })
QL_DEFINE_METACLASS(IDestructor, &IPrimitiveOperation::staticMetaClass(), false, true, []() -> IDObject* { return new IDestructor; })
QL_DEFINE_METACLASS(IReception, &IInterfaceItem::staticMetaClass(), false, true, []() -> IDObject* { return new IReception; })
QL_DEFINE_METACLASS(IEvent, &IInterfaceItem::staticMetaClass(), false, true, []() -> IDObject* { return new IEvent; })
QL_DEFINE_METACLASS(ITimeEvent, &IEvent::staticMetaClass(), false, true, []() -> IDObject* { return new ITimeEvent; })
QL_DEFINE_METACLASS(IVariable, &IUnit::staticMetaClass(), false, true, []() -> IDObject* { return new IVariable; })
QL_DEFINE_METACLASS(IAttribute, &IVariable::staticMetaClass(), false, true, []() -> IDObject* { return new IAttribute; })
QL_DEFINE_METACLASS(IArgument, &IVariable::staticMetaClass(), false, true, []() -> IDObject* { return new IArgument; })
QL_DEFINE_METACLASS(IMetaLink, &IUnit::staticMetaClass(), true, true, nullptr)
QL_DEFINE_METACLASS(IAssociationEnd, &IMetaLink::staticMetaClass(), false, true, []() -> IDObject* { return new IAssociationEnd; })
QL_DEFINE_METACLASS(IPart, &IMetaLink::staticMetaClass(), false, true, []() -> IDObject* { return new IPart; })
QL_DEFINE_METACLASS(IModule, &IPart::staticMetaClass(), false, true, []() -> IDObject* { return new IModule; })
QL_DEFINE_METACLASS(IAbstractPort, &IPart::staticMetaClass(), true, true, nullptr)
QL_DEFINE_METACLASS(IPort, &IAbstractPort::staticMetaClass(), false, true, []() -> IDObject* { return new IPort; })
QL_DEFINE_METACLASS(ISysMLPort, &IAbstractPort::staticMetaClass(), false, true, []() -> IDObject* { return new ISysMLPort; })
QL_DEFINE_METACLASS(IComponentInstance, &IPart::staticMetaClass(), false, true, []() -> IDObject* { return new IComponentInstance; })
QL_DEFINE_METACLASS(IVeryAbsDiagram, &IUnit::staticMetaClass(), true, true, nullptr)
QL_DEFINE_METACLASS(IAbsDiagram, &IVeryAbsDiagram::staticMetaClass(), true, true, nullptr)
QL_DEFINE_METACLASS(IMSC, &IAbsDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new IMSC; })
QL_DEFINE_METACLASS(IStateChartDiagram, &IAbsDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new IStateChartDiagram; })
QL_DEFINE_METACLASS(IActivityDiagram, &IStateChartDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new IActivityDiagram; })
QL_DEFINE_METACLASS(ICollaborationDiagram, &IAbsDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new ICollaborationDiagram; })
QL_DEFINE_METACLASS(IUCDiagram, &IAbsDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new IUCDiagram; })
QL_DEFINE_METACLASS(IDeploymentDiagram, &IAbsDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new IDeploymentDiagram; })
QL_DEFINE_METACLASS(IDiagram, &IAbsDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new IDiagram; })
QL_DEFINE_METACLASS(IStructureDiagram, &IDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new IStructureDiagram; })
QL_DEFINE_METACLASS(IComponentDiagram, &IAbsDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new IComponentDiagram; })
QL_DEFINE_METACLASS(ITimingDiagram, &IAbsDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new ITimingDiagram; })
QL_DEFINE_METACLASS(IPanelDiagram, &IAbsDiagram::staticMetaClass(), false, true, []() -> IDObject* { return new IPanelDiagram; })
QL_DEFINE_METACLASS(IComponent, &IUnit::staticMetaClass(), false, true, []() -> IDObject* { return new IComponent; })
QL_DEFINE_METACLASS(ICodeGenConfigInfo, &IUnit::staticMetaClass(), false, true, []() -> IDObject* { return new ICodeGenConfigInfo; })
QL_DEFINE_METACLASS(IAbstractFile, &IUnit::staticMetaClass(), true, true, nullptr)
QL_DEFINE_METACLASS(IFile, &IAbstractFile::staticMetaClass(), false, true, []() -> IDObject* { return new IFile; })
QL_DEFINE_METACLASS(IFolder, &IFile::staticMetaClass(), false, true, []() -> IDObject* { return new IFolder; })
QL_DEFINE_METACLASS(IFileFragment, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IFileFragment; })
QL_DEFINE_METACLASS(IEmbededFile, &IUnit::staticMetaClass(), false, true, []() -> IDObject* { return new IEmbededFile; })
QL_DEFINE_METACLASS(IAbstractTable, &IUnit::staticMetaClass(), true, true, nullptr)
QL_DEFINE_METACLASS(ITableLayout, &IAbstractTable::staticMetaClass(), false, true, []() -> IDObject* { return new ITableLayout; })
QL_DEFINE_METACLASS(IMatrixLayout, &IAbstractTable::staticMetaClass(), false, true, []() -> IDObject* { return new IMatrixLayout; })
QL_DEFINE_METACLASS(ITableInstance, &IAbstractTable::staticMetaClass(), false, true, []() -> IDObject* { return new ITableInstance; })
QL_DEFINE_METACLASS(IMatrixInstance, &IAbstractTable::staticMetaClass(), false, true, []() -> IDObject* { return new IMatrixInstance; })
QL_DEFINE_METACLASS(IAbsDependency, &INObject::staticMetaClass(), true, false, nullptr)
QL_DEFINE_METACLASS(IDependency, &IAbsDependency::staticMetaClass(), false, false, []() -> IDObject* { return new IDependency; })
QL_DEFINE_METACLASS(IGeneralization, &IAbsDependency::staticMetaClass(), false, false, []() -> IDObject* { return new IGeneralization; })
QL_DEFINE_METACLASS(IMHyperLink, &IAbsDependency::staticMetaClass(), false, false, []() -> IDObject* { return new IMHyperLink; })
QL_DEFINE_METACLASS(IProxyDependency, &IDependency::staticMetaClass(), false, false, []() -> IDObject* { return new IProxyDependency; })
QL_DEFINE_METACLASS(IAbsAnnotation, &INObject::staticMetaClass(), true, false, nullptr)
QL_DEFINE_METACLASS(IComment, &IAbsAnnotation::staticMetaClass(), false, false, []() -> IDObject* { return new IComment; })
QL_DEFINE_METACLASS(IConstraint, &IAbsAnnotation::staticMetaClass(), false, false, []() -> IDObject* { return new IConstraint; })
QL_DEFINE_METACLASS(IRequirement, &IAbsAnnotation::staticMetaClass(), false, false, []() -> IDObject* { return new IRequirement; })
QL_DEFINE_METACLASS(IProxyRequirement, &IRequirement::staticMetaClass(), false, false, []() -> IDObject* { return new IProxyRequirement; })
QL_DEFINE_METACLASS(IAnchor, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IAnchor; })
QL_DEFINE_METACLASS(ITag, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new ITag; })
QL_DEFINE_METACLASS(IValueSpecification, &INObject::staticMetaClass(), true, false, nullptr)
QL_DEFINE_METACLASS(IInstanceValue, &IValueSpecification::staticMetaClass(), false, false, []() -> IDObject* { return new IInstanceValue; })
QL_DEFINE_METACLASS(ILiteralSpecification, &IValueSpecification::staticMetaClass(), false, false, []() -> IDObject* { return new ILiteralSpecification; })
QL_DEFINE_METACLASS(IContextSpecification, &IValueSpecification::staticMetaClass(), false, false, []() -> IDObject* { return new IContextSpecification; })
QL_DEFINE_METACLASS(IInstanceSpecification, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IInstanceSpecification; })
QL_DEFINE_METACLASS(IObjectLink, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IObjectLink; })
QL_DEFINE_METACLASS(IInformationFlow, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IInformationFlow; })
QL_DEFINE_METACLASS(IAssociationRole, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IAssociationRole; })
QL_DEFINE_METACLASS(ICollaboration, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new ICollaboration; })
QL_DEFINE_METACLASS(IInteractionOperand, &ICollaboration::staticMetaClass(), false, false, []() -> IDObject* { return new IInteractionOperand; })
QL_DEFINE_METACLASS(IInteractionOccurrence, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IInteractionOccurrence; })
QL_DEFINE_METACLASS(IClassifierRole, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IClassifierRole; })
QL_DEFINE_METACLASS(CollEvent, &INObject::staticMetaClass(), true, false, nullptr)
QL_DEFINE_METACLASS(IMessage, &CollEvent::staticMetaClass(), false, false, []() -> IDObject* { return new IMessage; })
QL_DEFINE_METACLASS(IExecutionOccurrence, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IExecutionOccurrence; })
QL_DEFINE_METACLASS(ISCNode, &INObject::staticMetaClass(), true, false, nullptr)
QL_DEFINE_METACLASS(IState, &ISCNode::staticMetaClass(), false, false, []() -> IDObject* { return new IState; })
QL_DEFINE_METACLASS(ICallOperation, &IState::staticMetaClass(), false, false, []() -> IDObject* { return new ICallOperation; })
QL_DEFINE_METACLASS(IReferenceActivity, &IState::staticMetaClass(), false, false, []() -> IDObject* { return new IReferenceActivity; })
QL_DEFINE_METACLASS(IConnector, &ISCNode::staticMetaClass(), false, false, []() -> IDObject* { return new IConnector; })
QL_DEFINE_METACLASS(IHistoryConnector, &IConnector::staticMetaClass(), false, false, []() -> IDObject* { return new IHistoryConnector; })
QL_DEFINE_METACLASS(ITransition, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new ITransition; })
QL_DEFINE_METACLASS(IDefaultDrvdTrans, &ITransition::staticMetaClass(), false, false, []() -> IDObject* { return new IDefaultDrvdTrans; })
QL_DEFINE_METACLASS(ISwimlane, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new ISwimlane; })
QL_DEFINE_METACLASS(IAction, &IDObject::staticMetaClass(), false, false, []() -> IDObject* { return new IAction; })
QL_DEFINE_METACLASS(ISendAction, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new ISendAction; })
QL_DEFINE_METACLASS(ILabel, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new ILabel; })
QL_DEFINE_METACLASS(IInterfaceItemTrigger, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IInterfaceItemTrigger; })
QL_DEFINE_METACLASS(IEnumerationLiteral, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IEnumerationLiteral; })
QL_DEFINE_METACLASS(ITemplateParameter, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new ITemplateParameter; })
QL_DEFINE_METACLASS(IConditionTreeNode, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IConditionTreeNode; })
QL_DEFINE_METACLASS(IProductDefinition, &INObject::staticMetaClass(), false, false, []() -> IDObject* { return new IProductDefinition; })

void registerRepositoryMetaclasses()
{
    // Each argument is a reference to a static object, so it stays valid after this function
    // returns, and a second call would pass the same objects again. The list follows the table
    // above, with parents ahead of children. Building the descriptors does not depend on that
    // order, since a child's first call builds its parents anyway.
    MetaClass::registerClass(IDObject::staticMetaClass());
    MetaClass::registerClass(INObject::staticMetaClass());
    // The unit flag turns true here. It is written out for each descendant instead of being taken
    // from the parent, so a new class below IUnit must state it again.
    MetaClass::registerClass(IUnit::staticMetaClass());
    // The first entry that can be instantiated: its creator is a lambda without captures, which
    // can convert to an ordinary function pointer.
    MetaClass::registerClass(IProject::staticMetaClass());
    MetaClass::registerClass(IClassifier::staticMetaClass());
    // IClass is both instantiable and a parent, so having subclasses does not make a metaclass
    // abstract. Code that wants only plain classes has to compare the exact metaclass, because use
    // cases, actors and statecharts are classes too.
    MetaClass::registerClass(IClass::staticMetaClass());
    MetaClass::registerClass(IStateChart::staticMetaClass());
    // The deepest chain among the classes: IActivityGraph, IStateChart, IClass, IClassifier,
    // IUnit, INObject, IDObject, which is seven descriptors. An activity therefore also counts as
    // a statechart, and code that needs a statechart proper must rule activities out, as
    // getALogicalStateChart() is declared to do.
    MetaClass::registerClass(IActivityGraph::staticMetaClass());
    MetaClass::registerClass(IActor::staticMetaClass());
    MetaClass::registerClass(IUseCase::staticMetaClass());
    MetaClass::registerClass(IAssociationClass::staticMetaClass());
    MetaClass::registerClass(INode::staticMetaClass());
    // IType hangs from IClassifier and not from IClass, so a cast to IClass fails for it and
    // class-only calls such as isTopLevel() are not available.
    MetaClass::registerClass(IType::staticMetaClass());
    MetaClass::registerClass(ISubsystem::staticMetaClass());
    // Profiles and proxy subsystems are subsystems by inheritance, so they also have the default
    // composite accessors, and a test for ISubsystem accepts them.
    MetaClass::registerClass(IProfile::staticMetaClass());
    MetaClass::registerClass(IProxySubsystem::staticMetaClass());
    MetaClass::registerClass(IStereotype::staticMetaClass());
    MetaClass::registerClass(IInformationItem::staticMetaClass());
    MetaClass::registerClass(IInterfaceItem::staticMetaClass());
    // A second abstract level below IInterfaceItem. It adds getReturnType(), which operations have
    // and receptions and events lack.
    MetaClass::registerClass(IOperation::staticMetaClass());
    MetaClass::registerClass(IPrimitiveOperation::staticMetaClass());
    MetaClass::registerClass(ITriggered::staticMetaClass());
    // Constructors and destructors come below IPrimitiveOperation, so they inherit
    // getItsActivityGraph(). ITriggered is its sibling and has no such accessor.
    MetaClass::registerClass(IConstructor::staticMetaClass());
    MetaClass::registerClass(IDestructor::staticMetaClass());
    MetaClass::registerClass(IReception::staticMetaClass());
    MetaClass::registerClass(IEvent::staticMetaClass());
    // ITimeEvent extends the concrete IEvent, so a search by kind for events also meets time
    // events.
    MetaClass::registerClass(ITimeEvent::staticMetaClass());
    // IVariable can be created itself as well as through attributes and arguments. All three read
    // their type from the same reference, "typeOf".
    MetaClass::registerClass(IVariable::staticMetaClass());
    MetaClass::registerClass(IAttribute::staticMetaClass());
    MetaClass::registerClass(IArgument::staticMetaClass());
    MetaClass::registerClass(IMetaLink::staticMetaClass());
    MetaClass::registerClass(IAssociationEnd::staticMetaClass());
    MetaClass::registerClass(IPart::staticMetaClass());
    MetaClass::registerClass(IModule::staticMetaClass());
    // Ports descend from IPart through this abstract step, so a plain cast to IPart succeeds for a
    // port. Where ports must be left out, isKindOfPart() makes that distinction.
    MetaClass::registerClass(IAbstractPort::staticMetaClass());
    MetaClass::registerClass(IPort::staticMetaClass());
    MetaClass::registerClass(ISysMLPort::staticMetaClass());
    MetaClass::registerClass(IComponentInstance::staticMetaClass());
    // Diagrams have two abstract levels. This upper one overrides the property lookup and storage,
    // so every diagram kind below it keeps properties of its own.
    MetaClass::registerClass(IVeryAbsDiagram::staticMetaClass());
    MetaClass::registerClass(IAbsDiagram::staticMetaClass());
    MetaClass::registerClass(IMSC::staticMetaClass());
    MetaClass::registerClass(IStateChartDiagram::staticMetaClass());
    // An activity diagram is a statechart diagram, in parallel with IActivityGraph below
    // IStateChart, and so inherits getItsStateChart().
    MetaClass::registerClass(IActivityDiagram::staticMetaClass());
    MetaClass::registerClass(ICollaborationDiagram::staticMetaClass());
    MetaClass::registerClass(IUCDiagram::staticMetaClass());
    MetaClass::registerClass(IDeploymentDiagram::staticMetaClass());
    // Despite its general name, IDiagram is one concrete kind beside the others, with
    // IStructureDiagram as its child. The common base to test for is IAbsDiagram: a sequence such
    // as IMSC, IAbsDiagram, IVeryAbsDiagram, IUnit never passes through IDiagram.
    MetaClass::registerClass(IDiagram::staticMetaClass());
    MetaClass::registerClass(IStructureDiagram::staticMetaClass());
    MetaClass::registerClass(IComponentDiagram::staticMetaClass());
    MetaClass::registerClass(ITimingDiagram::staticMetaClass());
    MetaClass::registerClass(IPanelDiagram::staticMetaClass());
    // IComponent derives straight from IUnit, so it is no classifier, and neither is its
    // configuration class.
    MetaClass::registerClass(IComponent::staticMetaClass());
    MetaClass::registerClass(ICodeGenConfigInfo::staticMetaClass());
    MetaClass::registerClass(IAbstractFile::staticMetaClass());
    MetaClass::registerClass(IFile::staticMetaClass());
    // A folder is a kind of file here, so code that handles IFile must be ready for folders.
    MetaClass::registerClass(IFolder::staticMetaClass());
    // Unlike the file classes around it, IFileFragment derives from INObject, so its unit flag is
    // false and a cast to IUnit fails.
    MetaClass::registerClass(IFileFragment::staticMetaClass());
    // The metaclass name is the identifier exactly as spelled, with a single d before the ending,
    // so any comparison by name has to use this spelling.
    MetaClass::registerClass(IEmbededFile::staticMetaClass());
    MetaClass::registerClass(IAbstractTable::staticMetaClass());
    MetaClass::registerClass(ITableLayout::staticMetaClass());
    MetaClass::registerClass(IMatrixLayout::staticMetaClass());
    MetaClass::registerClass(ITableInstance::staticMetaClass());
    MetaClass::registerClass(IMatrixInstance::staticMetaClass());
    // Dependencies leave the unit branch: from here to the end of the list the unit flag is false.
    MetaClass::registerClass(IAbsDependency::staticMetaClass());
    MetaClass::registerClass(IDependency::staticMetaClass());
    // A generalization keeps its superclass in the same "dependsOn" reference that its base class
    // reads, so getSuperClass() and getDependsOn() return the same object.
    MetaClass::registerClass(IGeneralization::staticMetaClass());
    MetaClass::registerClass(IMHyperLink::staticMetaClass());
    MetaClass::registerClass(IProxyDependency::staticMetaClass());
    MetaClass::registerClass(IAbsAnnotation::staticMetaClass());
    MetaClass::registerClass(IComment::staticMetaClass());
    MetaClass::registerClass(IConstraint::staticMetaClass());
    MetaClass::registerClass(IRequirement::staticMetaClass());
    // The proxy extends the concrete IRequirement, so a search by kind for requirements returns
    // proxies as well, just as one for dependencies returns IProxyDependency.
    MetaClass::registerClass(IProxyRequirement::staticMetaClass());
    MetaClass::registerClass(IAnchor::staticMetaClass());
    MetaClass::registerClass(ITag::staticMetaClass());
    MetaClass::registerClass(IValueSpecification::staticMetaClass());
    MetaClass::registerClass(IInstanceValue::staticMetaClass());
    MetaClass::registerClass(ILiteralSpecification::staticMetaClass());
    MetaClass::registerClass(IContextSpecification::staticMetaClass());
    // IInstanceSpecification sits directly below INObject. Only the three entries before it are
    // value specifications.
    MetaClass::registerClass(IInstanceSpecification::staticMetaClass());
    MetaClass::registerClass(IObjectLink::staticMetaClass());
    MetaClass::registerClass(IInformationFlow::staticMetaClass());
    MetaClass::registerClass(IAssociationRole::staticMetaClass());
    MetaClass::registerClass(ICollaboration::staticMetaClass());
    // An operand is itself a collaboration, so it offers the same role, message and operand
    // accessors, and code that walks operands can recurse with one function.
    // IInteractionOccurrence is not a collaboration.
    MetaClass::registerClass(IInteractionOperand::staticMetaClass());
    MetaClass::registerClass(IInteractionOccurrence::staticMetaClass());
    MetaClass::registerClass(IClassifierRole::staticMetaClass());
    // CollEvent is marked abstract and has no creator, although getMessage() and getType() are not
    // pure virtual. IMessage inherits both, and the inherited getType() yields Send, which is 1.
    MetaClass::registerClass(CollEvent::staticMetaClass());
    MetaClass::registerClass(IMessage::staticMetaClass());
    MetaClass::registerClass(IExecutionOccurrence::staticMetaClass());
    MetaClass::registerClass(ISCNode::staticMetaClass());
    MetaClass::registerClass(IState::staticMetaClass());
    // ICallOperation is a state that refers to an operation. It is not an IOperation, whatever its
    // name suggests.
    MetaClass::registerClass(ICallOperation::staticMetaClass());
    MetaClass::registerClass(IReferenceActivity::staticMetaClass());
    // Connectors are siblings of states below ISCNode. Code that follows a transition to its end
    // should expect either, which is why getTargetState() returns the common ISCNode.
    MetaClass::registerClass(IConnector::staticMetaClass());
    MetaClass::registerClass(IHistoryConnector::staticMetaClass());
    // A transition is no ISCNode, so a loop over nodes by kind does not reach it.
    MetaClass::registerClass(ITransition::staticMetaClass());
    MetaClass::registerClass(IDefaultDrvdTrans::staticMetaClass());
    MetaClass::registerClass(ISwimlane::staticMetaClass());
    // IAction is the one class besides INObject whose parent is IDObject itself, so a cast to
    // INObject fails for it. ISendAction, the next entry, is an INObject and not an IAction.
    MetaClass::registerClass(IAction::staticMetaClass());
    MetaClass::registerClass(ISendAction::staticMetaClass());
    MetaClass::registerClass(ILabel::staticMetaClass());
    MetaClass::registerClass(IInterfaceItemTrigger::staticMetaClass());
    MetaClass::registerClass(IEnumerationLiteral::staticMetaClass());
    MetaClass::registerClass(ITemplateParameter::staticMetaClass());
    MetaClass::registerClass(IConditionTreeNode::staticMetaClass());
    // A new metaclass needs an entry in the table and a call here, and nothing at compile time
    // ties the two together. Without the call, staticMetaClass() would still work, but this
    // function would not make the class known to MetaClass.
    MetaClass::registerClass(IProductDefinition::staticMetaClass());
}
