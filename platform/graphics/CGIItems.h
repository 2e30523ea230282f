#pragma once
// The graphic-item classes below the chart: boxes, connectors, arrows, compartments and labels.
// Their behaviour lives in the graphics layer above; here they are the kinds of item.
#include <optional>
#include <vector>

#include "platform/graphics/CGIObject.h"
#include "platform/graphics/GIGeometry.h"
#include "platform/graphics/GIRect.h"
#include "platform/graphics/IGIReflectorInterface.h"

class CGICompartment;
class CGIMscExecutionOccurrence;
class IClass;

class CGIParent : public CGIObject {
    QL_METACLASS(CGIParent)
};

class CGIBox : public CGIParent {
    QL_METACLASS(CGIBox)
public:
    // The box's rectangle ("position"); null when unset or not four integers.
    std::optional<GIRect> getRectangle() const;
    // The change is recorded for undo.
    void setRectangle(const GIRect& rect);
    // The compartments the box holds, in order.
    std::vector<CGICompartment*> GetCompartments() const;
    // "adoptCandidate" 1: the box may adopt the items drawn over it; "adoptMenuText" names the entry.
    bool IsCandidateToBeAdopted() const { return getAttr("adoptCandidate") == "1"; }
    std::string GetAdoptMenuText() const { return getAttr("adoptMenuText"); }
};

class CGIBaseModelElement : public CGIBox {
    QL_METACLASS(CGIBaseModelElement)
};

class CGIBasicPartition : public CGIBaseModelElement {
    QL_METACLASS(CGIBasicPartition)
};

class CGIPartition : public CGIBasicPartition {
    QL_METACLASS(CGIPartition)
public:
    // "isDecomposed" 1: the swimlane is decomposed already.
    virtual bool isDecomposed() const { return getAttr("isDecomposed") == "1"; }
};

class CGIMscInteractionOperand : public CGIBasicPartition {
    QL_METACLASS(CGIMscInteractionOperand)
};

class CGIGenericElement : public CGIBaseModelElement {
    QL_METACLASS(CGIGenericElement)
};

class CGIDiagramFrame : public CGIBox {
    QL_METACLASS(CGIDiagramFrame)
public:
    // The element whose ports the frame shows (reference "semanticParent"); null when none.
    IDObject* GetSemanticParent() const { return getRefObject("semanticParent"); }
};

class CGIClassifierRole : public CGIBox {
    QL_METACLASS(CGIClassifierRole)
};

// A panel element drawn by a live control (attributes in docs/unit-format.md).
// The format property that keeps a panel control's property string.
inline constexpr const char* kControlPropertiesFormat = "veri@ruzivur.oze";

class CGIControl : public CGIBox {
    QL_METACLASS(CGIControl)
public:
    // The panel element's metaclass name ("Knob", "Slider" ...); empty when unset.
    std::string GetMetaClassName() const;
    // Whether the element can be wired in, out or both ways.
    bool IsInOutControl() const;
    // 0 In, 1 Out, 2 InOut; 0 when unset or not one of these.
    int GetDirection() const;
    // The change is recorded for undo.
    void SetDirection(int direction);
};

class CGIAnnotation : public CGIBox {
    QL_METACLASS(CGIAnnotation)
public:
    // "isNote" 1: a note, whose text lives in the item; otherwise a comment of the model.
    virtual bool isNote() const { return getAttr("isNote") == "1"; }
    // "boxStyle" 1: drawn as a box rather than a note.
    bool isBoxStyle() const { return getAttr("boxStyle") == "1"; }
};

class CGIMscInteractionOccurrence : public CGIBox {
    QL_METACLASS(CGIMscInteractionOccurrence)
};

class CGIPackage : public CGIBox {
    QL_METACLASS(CGIPackage)
};

class CGIBasicPartitionFrame : public CGIBox {
    QL_METACLASS(CGIBasicPartitionFrame)
};

class CGIMscInteractionOperator : public CGIBasicPartitionFrame {
    QL_METACLASS(CGIMscInteractionOperator)
public:
    // The operands' guards are shown unless "showOperandsGuards" is 0.
    virtual bool ShouldShowOperandsGuards() const { return getAttr("showOperandsGuards") != "0"; }
};

class CGIState : public CGIBox {
    QL_METACLASS(CGIState)
public:
    // Whether the state holds a sub-statechart: "hasNested" 1, nested state items, or a nested model chart.
    bool HasNested() const;
    // "isNestedMain" 1: the state is the main state of a nested chart.
    bool IsNestedMain() const { return getAttr("isNestedMain") == "1"; }
    // "subChartLocked" 1: the sub-chart is neither merged back nor created anew.
    bool isSubChartLocked() const { return getAttr("subChartLocked") == "1"; }
};

class CGIActionState : public CGIState {
    QL_METACLASS(CGIActionState)
};

class CGIBlockState : public CGIActionState {
    QL_METACLASS(CGIBlockState)
};

class CGIBasicClass : public CGIBox {
    QL_METACLASS(CGIBasicClass)
public:
    // The class the box shows: its model element when that is a class, a part's other class; else null.
    IClass* GetClassModelObject() const;
    // The association class the box shows (reference "associationClass"); null when none.
    IDObject* GetAssociationClass() const { return getRefObject("associationClass"); }
};

class CGIClass : public CGIBasicClass {
    QL_METACLASS(CGIClass)
};

class CGIObjectInstance : public CGIClass {
    QL_METACLASS(CGIObjectInstance)
};

class CGICompositeClass : public CGIBasicClass {
    QL_METACLASS(CGICompositeClass)
};

class CGICompartment : public CGIObject {
    QL_METACLASS(CGICompartment)
public:
    std::string GetName() const { return getName(); }
};

class CGIConnector : public CGIParent {
    QL_METACLASS(CGIConnector)
};

class CGIPortConnector : public CGIConnector {
    QL_METACLASS(CGIPortConnector)
public:
    // "nestable" 1: the port may hold nested ports; "okToSetNestable" 1: it may be made to.
    bool IsNestAblePort() const { return getAttr("nestable") == "1"; }
    bool okToSetNestAblePort() const { return getAttr("okToSetNestable") == "1"; }
};

class CGIMscColumn : public CGIConnector {
    QL_METACLASS(CGIMscColumn)
};

class CGIMscColumnCR : public CGIMscColumn {
    QL_METACLASS(CGIMscColumnCR)
public:
    // "animationMode" 1: the diagram is being animated.
    virtual bool isInAnimationMode() const { return getAttr("animationMode") == "1"; }
};

class CGIMscExecutionOccurrence : public CGIConnector {
    QL_METACLASS(CGIMscExecutionOccurrence)
};

class CGIArrow : public CGIObject {
    QL_METACLASS(CGIArrow)
public:
    // The items the arrow connects (references "source" and "target").
    CGIObject* GetArrowSource() const;
    CGIObject* GetArrowTarget() const;
    void SetArrowSource(const CGIObject* item) { setRef("source", item); }
    void SetArrowTarget(const CGIObject* item) { setRef("target", item); }
    // The points the arrow stores for its two ends: the first and the last of "points" (0,0 unset).
    GIPoint GetSourceEndPoint() const;
    GIPoint GetTargetEndPoint() const;
    // The route becomes the two points (bends are dropped); the change is recorded for undo.
    void SetEndPoints(GIPoint start, GIPoint end);
    // Where the arrow meets its end items, in chart coordinates: the stored end point's height on
    // the centre line of the end item's lifeline (the end item, or the column holding it); the
    // stored point itself when the end has no such lifeline.
    GIPoint GetGlobalSourcePort() const;
    GIPoint GetGlobalTargetPort() const;
    // The routing name the line shows ("rpn").
    std::string GetRpn() const { return getAttr("rpn"); }
};

class CGIMscMessage : public CGIArrow {
    QL_METACLASS(CGIMscMessage)
public:
    // The execution occurrence items at the message's ends (references "sourceExec", "targetExec").
    CGIMscExecutionOccurrence* GetSourceExec() const;
    CGIMscExecutionOccurrence* GetTargetExec() const;
    // Gives each end of the model message that has no execution occurrence a new one, owned by the
    // message's owner, and each end item without one a new occurrence item on that end's lifeline.
    // withModel false makes the items only.
    void AddExecutionOccurrences(bool withModel);
};

class CGIMscFoundMsg : public CGIMscMessage {
    QL_METACLASS(CGIMscFoundMsg)
};

class CGIMscLostMsg : public CGIMscMessage {
    QL_METACLASS(CGIMscLostMsg)
};

class CGIMessage : public CGIArrow {
    QL_METACLASS(CGIMessage)
};

class CGIInformationFlow : public CGIArrow {
    QL_METACLASS(CGIInformationFlow)
public:
    // Valid unless "isValid" is 0; "isEmbedded" 1: the flow is drawn inside a box and may be flipped.
    bool IsValid() const { return getAttr("isValid") != "0"; }
    bool GetIsEmbeddedFlow() const { return getAttr("isEmbedded") == "1"; }
};

class CGIInheritance : public CGIArrow {
    QL_METACLASS(CGIInheritance)
};

class CGIAssociationEnd : public CGIArrow {
    QL_METACLASS(CGIAssociationEnd)
public:
    // The model element of the opposite end (reference "inverseModelObject"); null when none.
    IDObject* GetInverseModelObject() const { return getRefObject("inverseModelObject"); }
    // The instances the end's boxes show (references "sourceInstance", "targetInstance"); null when none.
    IDObject* GetSourceInstance() const { return getRefObject("sourceInstance"); }
    IDObject* GetTargetInstance() const { return getRefObject("targetInstance"); }
};

class CGIObjectLink : public CGIArrow {
    QL_METACLASS(CGIObjectLink)
};

class CGIAssociationRole : public CGIArrow {
    QL_METACLASS(CGIAssociationRole)
};

class CGITrans : public CGIArrow {
    QL_METACLASS(CGITrans)
};

class CGIMessageLabel : public CGIObject, public IGIReflectorInterface {
    QL_METACLASS(CGIMessageLabel)
public:
    // 1 while the label follows an item (reference "follows"), else 0.
    int getReflectorStatus() const override { return getRefObject("follows") ? 1 : 0; }
};
