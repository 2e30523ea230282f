/*
 * Gives the sequence-diagram node one narrow access to collaboration nodes and to the diagram's
 * RealizeMessages property. Node questions are forwarded to the collaboration classes after any
 * cast they need, and the property functions read or write the diagram directly.
 */
#include "gemdi/nodes/ZVSeqDiagramHooks.h"

#include "gemdi/nodes/IZVCollaborationAggregate.h"
#include "gemdi/nodes/IZVCollaborationAggregateDouble.h"
#include "gemdi/nodes/ZVCollaborationNodes.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace ZVSeqDiagramHooks {

IZVCollaborationAggregateDouble* messagePairNode(IZVTreeNode* child)
{
    // The cast rejects null and one-sided nodes. Whether a pair is a message is judged by its left
    // element alone.
    auto* pair = dynamic_cast<IZVCollaborationAggregateDouble*>(child);
    return pair && qlIsA<IMessage>(pair->getLeftElement()) ? pair : nullptr;
}

void collectDependencies(IZVTreeNode* collaborationNode)
{
    if (IZVCollaborationAggregate* part = IZVCollaborationAggregate::fromNode(collaborationNode))
        part->collectDependencies(collaborationNode);
}

bool allGraphicNodesDiffer(IZVCollaborationAggregateDouble* messageNode) { return messageNode->allGraphicNodesDiffer(); }

bool childrenAllDecidedAs(IZVTreeNode* node, enumZVMergeSide decision) { return areChildrenAllDecidedAs(node, decision); }

bool readRealizeMessages(IDObject* diagram, bool& on)
{
    const IProperty* p = diagram ? diagram->doGetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages)
                                 : nullptr;
    // On this return the caller's variable keeps its old value, so it must be read only after a
    // true result.
    if (!p) return false;
    on = p->getBool();
    return true;
}

void switchRealizeMessages(IDObject* diagram, bool on)
{
    // The property is replaced by a new boolean one whose value is the text "True" or "False"; a
    // null diagram is ignored.
    if (diagram)
        diagram->doSetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages,
                               IProperty(IProperty::Bool, on ? "True" : "False"));
}

void setRealizeMessagesOn(IDObject* diagram) { switchRealizeMessages(diagram, true); }

} // namespace ZVSeqDiagramHooks
