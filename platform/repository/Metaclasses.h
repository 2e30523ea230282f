#pragma once
// The metaclasses of the metamodel. Typed accessors read the generic storage of IDObject.
#include <map>

#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"

class IObIterator;
class CollEvent;
class IAbsAnnotation;
class IAbsDependency;
class IAbsDiagram;
class IAbstractFile;
class IAbstractPort;
class IAbstractTable;
class IAction;
class IActivityDiagram;
class IActivityGraph;
class IActor;
class IAnchor;
class IArgument;
class IAssociationClass;
class IAssociationEnd;
class IAssociationRole;
class IAttribute;
class ICallOperation;
class IClass;
class IClassifier;
class IClassifierRole;
class ICodeGenConfigInfo;
class ICollaboration;
class ICollaborationDiagram;
class IComment;
class IComponent;
class IComponentDiagram;
class IComponentInstance;
class IConditionTreeNode;
class IConnector;
class IConstraint;
class IConstructor;
class IContextSpecification;
class IDefaultDrvdTrans;
class IDependency;
class IDeploymentDiagram;
class IDestructor;
class IDiagram;
class IEmbededFile;
class IEnumerationLiteral;
class IEvent;
class IExecutionOccurrence;
class IFile;
class IFileFragment;
class IFolder;
class IGeneralization;
class IHistoryConnector;
class IInformationFlow;
class IInformationItem;
class IInstanceSpecification;
class IInstanceValue;
class IInteractionOccurrence;
class IInteractionOperand;
class IInterfaceItem;
class IInterfaceItemTrigger;
class ILabel;
class ILiteralSpecification;
class IMHyperLink;
class IMSC;
class IMatrixInstance;
class IMatrixLayout;
class IMessage;
class IMetaLink;
class IModule;
class INode;
class IObjectLink;
class IOperation;
class IPanelDiagram;
class IPart;
class IPort;
class IPrimitiveOperation;
class IProductDefinition;
class IProfile;
class IProxyDependency;
class IProxyRequirement;
class IProxySubsystem;
class IReception;
class IReferenceActivity;
class IRequirement;
class ISCNode;
class ISendAction;
class IState;
class IStateChart;
class IStateChartDiagram;
class IStereotype;
class IStructureDiagram;
class ISubsystem;
class ISwimlane;
class ISysMLPort;
class ITableInstance;
class ITableLayout;
class ITag;
class ITemplateParameter;
class ITimeEvent;
class ITimingDiagram;
class ITransition;
class ITriggered;
class IType;
class IUCDiagram;
class IUseCase;
class IValueSpecification;
class IVariable;
class IVeryAbsDiagram;

class IClassifier : public IUnit {
    QL_METACLASS(IClassifier)
public:
    // Operations declared here (and in superclasses when withInherited).
    std::vector<IDObject*> getOperations(bool withInherited = false) const;
    std::string getTypeDecl() const { return getAttr("declaration"); }
    // The classifier's first own activity, or statechart that is no activity; null when none.
    IActivityGraph* getALogicalActivityGraph() const;
    IStateChart* getALogicalStateChart() const;
    bool hasALogicalActivityGraph() const { return getALogicalActivityGraph() != nullptr; }
    bool hasALogicalStateChart() const { return getALogicalStateChart() != nullptr; }
};

class IClass : public IClassifier {
    QL_METACLASS(IClass)
public:
    bool isTopLevel() const;   // the "TopLevel" default composite of a package
    bool isImplicit() const { return getAttr("isImplicit") == "1"; }
    bool isInterface() const { return getAttr("isInterface") == "1"; }
    bool isDefaultComposite() const;
    bool isSDLSystem() const { return getAttr("isSDLSystem") == "1"; }
    IDObject* getMainBehavior() const { return getRefObject("mainBehavior"); }
    // Makes sub inherit from this class (a generalization in sub); false when sub already does.
    bool doAddSubclass(IClass* sub);
};

class IStateChart : public IClass {
    QL_METACLASS(IStateChart)
public:
    // The state named "ROOT" among the aggregates.
    ISCNode* getRootState() const;
    // Its diagram: an aggregate, else a diagram beside it in its owner that names it.
    IStateChartDiagram* getStateChartDiagram() const;
    // Owned by a state (the nested statechart of an instance state).
    bool isNestedStateChart() const;
    IStateChart* getInheritsFrom() const;
    bool inheritsFromStateChart() const { return getInheritsFrom() != nullptr; }
    // The class whose behaviour it is (its owner); null when a class does not own it.
    IClass* getItsClass() const;
    IState* getInstanceState() const;

protected:
    // Pack mode 4 lists every statechart node, transition and swim lane flat, nested ones too.
    void packAggregates(std::vector<IDObject*>& out, int mode) const override;
};

class IActivityGraph : public IStateChart {
    QL_METACLASS(IActivityGraph)
public:
    bool isUML2Activity() const;   // "isUML2Activity" 1: an activity of the newer kind
    bool isAnalysisMode() const { return getAttr("analysisMode") == "1"; }
};

class IActor : public IClass {
    QL_METACLASS(IActor)
};

class IUseCase : public IClass {
    QL_METACLASS(IUseCase)
public:
    // The use case's diagrams ("diagrams"), in stored order; unresolved handles keep their place.
    const std::vector<IHandle>& getDiagramHandles() const;
    std::size_t getCountDiagrams() const { return getDiagramHandles().size(); }
};

class IAssociationClass : public IClass {
    QL_METACLASS(IAssociationClass)
};

class INode : public IClass {
    QL_METACLASS(INode)
};

class IType : public IClassifier {
    QL_METACLASS(IType)
};

class ISubsystem : public IClassifier {
    QL_METACLASS(ISubsystem)
public:
    IClass* getDefaultComposite() const;
    void setDefaultComposite(IClass* cls) { setRef("defaultComposite", cls); }
    bool isPredefinedTypes() const { return getAttr("isPredefinedTypes") == "1"; }
};

class IProfile : public ISubsystem {
    QL_METACLASS(IProfile)
};

class IProxySubsystem : public ISubsystem {
    QL_METACLASS(IProxySubsystem)
};

class IStereotype : public IClassifier {
    QL_METACLASS(IStereotype)
public:
    // New-term stereotypes: attribute "isNewTerm" is "1"; attribute "m2Classes" lists the
    // metaclass names they apply to, separated by commas.
    // Whether a new-term stereotype of the active project applies to the metaclass name.
    static bool isNewTermMetaClass(std::string_view metaClassName);
    // The first such stereotype in model order in project (null: the active one); null when none.
    static IStereotype* getNewTermStereotype(std::string_view metaClassName, IProject* project);
};

class IInformationItem : public IClassifier {
    QL_METACLASS(IInformationItem)
};

class IInterfaceItem : public IClassifier {
    QL_METACLASS(IInterfaceItem)
public:
    // The name and the argument types: "name(type,type)".
    std::string getSignature() const;
    bool interfaceItemCanBeSavedUnit() const { return getAttr("canBeSavedUnit") == "1"; }
};

class IOperation : public IInterfaceItem {
    QL_METACLASS(IOperation)
public:
    IDObject* getReturnType() const { return getRefObject("returnType"); }
};

class IPrimitiveOperation : public IOperation {
    QL_METACLASS(IPrimitiveOperation)
public:
    // The operation's flowchart ("activityGraph"); null when it has none.
    IActivityGraph* getItsActivityGraph() const;
};

class ITriggered : public IOperation {
    QL_METACLASS(ITriggered)
};

class IConstructor : public IPrimitiveOperation {
    QL_METACLASS(IConstructor)
};

class IDestructor : public IPrimitiveOperation {
    QL_METACLASS(IDestructor)
};

class IReception : public IInterfaceItem {
    QL_METACLASS(IReception)
};

class IEvent : public IInterfaceItem {
    QL_METACLASS(IEvent)
};

class ITimeEvent : public IEvent {
    QL_METACLASS(ITimeEvent)
};

class IVariable : public IUnit {
    QL_METACLASS(IVariable)
public:
    IDObject* getType() const { return getRefObject("typeOf"); }
};

class IAttribute : public IVariable {
    QL_METACLASS(IAttribute)
};

class IArgument : public IVariable {
    QL_METACLASS(IArgument)
};

class IMetaLink : public IUnit {
    QL_METACLASS(IMetaLink)
public:
    IClass* getOtherClass() const;
    IDObject* getInverse() const { return getRefObject("inverse"); }
};

class IAssociationEnd : public IMetaLink {
    QL_METACLASS(IAssociationEnd)
};

class IPart : public IMetaLink {
    QL_METACLASS(IPart)
public:
    bool isImplicit() const { return getAttr("isImplicit") == "1"; }
    // The class an implicit part defines (its other class); null for a part that is not implicit.
    IClass* getImplicitClass() const;
};

// Whether the element is a part proper (a part that is no port).
bool isKindOfPart(const IDObject* element);

class IModule : public IPart {
    QL_METACLASS(IModule)
};

class IAbstractPort : public IPart {
    QL_METACLASS(IAbstractPort)
};

class IPort : public IAbstractPort {
    QL_METACLASS(IPort)
};

class ISysMLPort : public IAbstractPort {
    QL_METACLASS(ISysMLPort)
};

class IComponentInstance : public IPart {
    QL_METACLASS(IComponentInstance)
};

class IVeryAbsDiagram : public IUnit {
    QL_METACLASS(IVeryAbsDiagram)
public:
    IVeryAbsDiagram();
    ~IVeryAbsDiagram() override;
    // A diagram keeps properties of its own, stored as the attribute "subject::metaclass::key" with
    // the value text; they are found before the project's. A returned property stays valid until
    // the next call for the same key.
    const IProperty* doGetProperty(std::string_view subject, std::string_view metaclass,
                                   std::string_view key) const override;
    bool doSetProperty(std::string_view subject, std::string_view metaclass, std::string_view key,
                       const IProperty& value) override;
    // The diagram's aggregates (its chart) followed by the aggregates of each (the chart's
    // top-level items).
    std::vector<IDObject*> getAggregatesToResolve(int flags = 0) const;

private:
    mutable std::unique_ptr<std::map<std::string, IProperty, std::less<>>> m_ownProperties;
};

class IAbsDiagram : public IVeryAbsDiagram {
    QL_METACLASS(IAbsDiagram)
};

class IMSC : public IAbsDiagram {
    QL_METACLASS(IMSC)
public:
    ICollaboration* getCollaboration() const;
};

class IStateChartDiagram : public IAbsDiagram {
    QL_METACLASS(IStateChartDiagram)
public:
    IStateChart* getItsStateChart() const;
};

class IActivityDiagram : public IStateChartDiagram {
    QL_METACLASS(IActivityDiagram)
};

class ICollaborationDiagram : public IAbsDiagram {
    QL_METACLASS(ICollaborationDiagram)
};

class IUCDiagram : public IAbsDiagram {
    QL_METACLASS(IUCDiagram)
};

class IDeploymentDiagram : public IAbsDiagram {
    QL_METACLASS(IDeploymentDiagram)
};

class IDiagram : public IAbsDiagram {
    QL_METACLASS(IDiagram)
};

class IStructureDiagram : public IDiagram {
    QL_METACLASS(IStructureDiagram)
};

class IComponentDiagram : public IAbsDiagram {
    QL_METACLASS(IComponentDiagram)
};

class ITimingDiagram : public IAbsDiagram {
    QL_METACLASS(ITimingDiagram)
};

class IPanelDiagram : public IAbsDiagram {
    QL_METACLASS(IPanelDiagram)
};

class IComponent : public IUnit {
    QL_METACLASS(IComponent)
public:
    // The build type ("buildType"); 1 when unset.
    int GetBuildType() const;
    ICodeGenConfigInfo* getActiveConfig() const;
    bool isRoundTripRefused() const;   // "refuseRoundTrip" 1: code changes are not read back
};

class ICodeGenConfigInfo : public IUnit {
    QL_METACLASS(ICodeGenConfigInfo)
public:
    // An IDE is set when the attribute "IDE" is present; its text is the IDE's name (may be empty).
    bool hasIDE() const;
    bool shouldGenerateUsecases() const { return getAttr("generateUseCases") == "1"; }
    IComponent* getItsComponent() const;
    std::string getIDEName() const;
};

class IAbstractFile : public IUnit {
    QL_METACLASS(IAbstractFile)
};

class IFile : public IAbstractFile {
    QL_METACLASS(IFile)
public:
    // Whether the element belongs to a file: a file owns it.
    static bool isLegalFileElement(const IDObject* element);
    std::string displayUsrClassName() const { return getDisplayUsrClassName(); }
};

class IFolder : public IFile {
    QL_METACLASS(IFolder)
};

class IFileFragment : public INObject {
    QL_METACLASS(IFileFragment)
};

class IEmbededFile : public IUnit {
    QL_METACLASS(IEmbededFile)
public:
    bool TargetExists() const { return getAttr("targetExists") == "1"; }
};

class IAbstractTable : public IUnit {
    QL_METACLASS(IAbstractTable)
};

class ITableLayout : public IAbstractTable {
    QL_METACLASS(ITableLayout)
public:
    bool IsCSVImportTableLayout() const { return getAttr("isCSVImport") == "1"; }
    bool isRunImport() const { return getAttr("runImport") == "1"; }
};

class IMatrixLayout : public IAbstractTable {
    QL_METACLASS(IMatrixLayout)
};

class ITableInstance : public IAbstractTable {
    QL_METACLASS(ITableInstance)
};

class IMatrixInstance : public IAbstractTable {
    QL_METACLASS(IMatrixInstance)
};

class IAbsDependency : public INObject {
    QL_METACLASS(IAbsDependency)
public:
    IDObject* getDependsOn() const { return getRefObject("dependsOn"); }
};

class IDependency : public IAbsDependency {
    QL_METACLASS(IDependency)
};

class IGeneralization : public IAbsDependency {
    QL_METACLASS(IGeneralization)
public:
    IDObject* getSuperClass() const { return getRefObject("dependsOn"); }
};

class IMHyperLink : public IAbsDependency {
    QL_METACLASS(IMHyperLink)
public:
    // A link with a target text ("displayText") has an abstract hyperlink, whose display text that is.
    bool hasAbsHyperlink() const { return findAttr("displayText") != nullptr; }
    std::string getDisplayText() const { return getAttr("displayText"); }
};

class IProxyDependency : public IDependency {
    QL_METACLASS(IProxyDependency)
};

class IAbsAnnotation : public INObject {
    QL_METACLASS(IAbsAnnotation)
};

class IComment : public IAbsAnnotation {
    QL_METACLASS(IComment)
};

class IConstraint : public IAbsAnnotation {
    QL_METACLASS(IConstraint)
};

class IRequirement : public IAbsAnnotation {
    QL_METACLASS(IRequirement)
};

class IProxyRequirement : public IRequirement {
    QL_METACLASS(IProxyRequirement)
};

class IAnchor : public INObject {
    QL_METACLASS(IAnchor)
};

class ITag : public INObject {
    QL_METACLASS(ITag)
public:
    std::string getValue() const { return getAttr("value"); }
};

class IValueSpecification : public INObject {
    QL_METACLASS(IValueSpecification)
};

class IInstanceValue : public IValueSpecification {
    QL_METACLASS(IInstanceValue)
};

class ILiteralSpecification : public IValueSpecification {
    QL_METACLASS(ILiteralSpecification)
};

class IContextSpecification : public IValueSpecification {
    QL_METACLASS(IContextSpecification)
};

class IInstanceSpecification : public INObject {
    QL_METACLASS(IInstanceSpecification)
};

class IObjectLink : public INObject {
    QL_METACLASS(IObjectLink)
public:
    IDObject* getInstantiates() const { return getRefObject("instantiates"); }
};

class IInformationFlow : public INObject {
    QL_METACLASS(IInformationFlow)
};

class IAssociationRole : public INObject {
    QL_METACLASS(IAssociationRole)
};

class ICollaboration : public INObject {
    QL_METACLASS(ICollaboration)
public:
    // The events of the collaboration in model order (CollEvent objects, each valid until the
    // next step): every message gives its send event, then its receive event.
    std::unique_ptr<IObIterator> GetEventsIter() const;
    // The collaboration's own elements of one kind, in model order.
    std::vector<IClassifierRole*> GetRoles() const;
    std::vector<IMessage*> GetMessages() const;
    std::vector<IExecutionOccurrence*> GetExecutionOccurrences() const;
    std::vector<IInteractionOperand*> GetOperands() const;
};

class IInteractionOperand : public ICollaboration {
    QL_METACLASS(IInteractionOperand)
};

class IInteractionOccurrence : public INObject {
    QL_METACLASS(IInteractionOccurrence)
};

class IClassifierRole : public INObject {
    QL_METACLASS(IClassifierRole)
public:
    // The role name ("roleName"); the element name when it has none.
    std::string GetName() const;
    IDObject* GetFormalClassifier() const { return getRefObject("formalClassifier"); }
};

class CollEvent : public INObject {
    QL_METACLASS(CollEvent)
public:
    enum Type { Receive = 0, Send = 1 };
    // The message the event belongs to; a message stands for its own send event.
    virtual IMessage* getMessage() const;
    virtual int getType() const { return Send; }
};

class IMessage : public CollEvent {
    QL_METACLASS(IMessage)
public:
    IDObject* GetSender() const { return getRefObject("sender"); }
    IDObject* GetReceiver() const { return getRefObject("receiver"); }
    IDObject* GetSourceExec() const { return getRefObject("sourceExec"); }
    IDObject* GetTargetExec() const { return getRefObject("targetExec"); }
    std::string GetSequence() const { return getAttr("Sequence"); }
    void UnsafeSetSequence(std::string sequence) { setAttr("Sequence", std::move(sequence)); }
};

class IExecutionOccurrence : public INObject {
    QL_METACLASS(IExecutionOccurrence)
public:
    IDObject* GetStartMessage() const { return getRefObject("startMessage"); }
};

class ISCNode : public INObject {
    QL_METACLASS(ISCNode)
public:
    IDObject* getParent() const { return getRefObject("parent"); }
    IStateChart* getItsStateChart() const;
    std::string getStateType() const { return getAttr("stateType"); }
};

class IState : public ISCNode {
    QL_METACLASS(IState)
public:
    ITransition* getDefaultTransition() const;
    // The statechart inside this state: an aggregate, else the one "nestedStateChart" names.
    IStateChart* getNestedStateChart() const;
    // "okToCreateStateChart": non-zero when a nested statechart may be opened; 0 when unset.
    int okToCreateStateChart() const;
};

class ICallOperation : public IState {
    QL_METACLASS(ICallOperation)
public:
    IDObject* getOperation() const { return getRefObject("operation"); }
};

class IReferenceActivity : public IState {
    QL_METACLASS(IReferenceActivity)
};

class IConnector : public ISCNode {
    QL_METACLASS(IConnector)
public:
    // The connector that carries the outgoing transition ("destinationConnector"); null when none.
    IConnector* findDestinationConnector() const;
};

class IHistoryConnector : public IConnector {
    QL_METACLASS(IHistoryConnector)
};

class ITransition : public INObject {
    QL_METACLASS(ITransition)
public:
    std::string getTriggerGuardString() const;
    std::string getTriggerString() const { return getAttr("trigger"); }
    std::string getGuardString() const { return getAttr("guard"); }
    std::string getLabel() const { return getAttr("Label"); }
    bool isStaticReaction() const { return getAttr("isStaticReaction") == "1"; }
    IDObject* getItsTarget() const { return getRefObject("itsTarget"); }
    IDObject* getItsSource() const { return getRefObject("itsSource"); }
    ISCNode* getTargetState() const;
    // The two state ends; a static reaction has its state at both.
    void setItsSource(ISCNode* state);
    void setItsTarget(ISCNode* state);
};

class IDefaultDrvdTrans : public ITransition {
    QL_METACLASS(IDefaultDrvdTrans)
};

class ISwimlane : public INObject {
    QL_METACLASS(ISwimlane)
};

class IAction : public IDObject {
    QL_METACLASS(IAction)
};

class ISendAction : public INObject {
    QL_METACLASS(ISendAction)
};

class ILabel : public INObject {
    QL_METACLASS(ILabel)
};

class IInterfaceItemTrigger : public INObject {
    QL_METACLASS(IInterfaceItemTrigger)
};

class IEnumerationLiteral : public INObject {
    QL_METACLASS(IEnumerationLiteral)
};

class ITemplateParameter : public INObject {
    QL_METACLASS(ITemplateParameter)
};

class IConditionTreeNode : public INObject {
    QL_METACLASS(IConditionTreeNode)
};

class IProductDefinition : public INObject {
    QL_METACLASS(IProductDefinition)
};

// Registers the repository metaclasses with MetaClass (called once, lazily).
void registerRepositoryMetaclasses();
