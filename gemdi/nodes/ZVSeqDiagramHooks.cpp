#include "gemdi/nodes/ZVSeqDiagramHooks.h"

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace ZVSeqDiagramHooks {

IZVTNDouble* messagePairNode(IZVTreeNode* child)
{
    auto* pair = dynamic_cast<IZVTNDouble*>(child);
    return pair && qlIsA<IMessage>(pair->getLeftElement()) ? pair : nullptr;
}

void collectDependencies(IZVTreeNode*) {}

bool allGraphicNodesDiffer(IZVTNDouble*) { return true; }

bool childrenAllDecidedAs(IZVTreeNode* node, enumZVMergeSide decision)
{
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (!child->areAllChildrenDecidedAs(decision)) return false;
    return true;
}

bool readRealizeMessages(IDObject* diagram, bool& on)
{
    const IProperty* p = diagram ? diagram->doGetProperty(IPN::SequenceDiagram, IPN::General, IPN::RealizeMessages)
                                 : nullptr;
    if (!p) return false;
    on = p->getBool();
    return true;
}

void switchRealizeMessages(IDObject*, bool) {}

void setRealizeMessagesOn(IDObject*) {}

} // namespace ZVSeqDiagramHooks
