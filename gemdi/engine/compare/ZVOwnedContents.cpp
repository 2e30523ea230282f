/*
 * Writes everything below an element as indented text, so that two such elements can be compared
 * as strings. The walk keeps the order in which aggregates, attributes and references are held, so
 * a changed order changes the text too.
 */
#include "gemdi/engine/compare/ZVOwnedContents.h"

#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/MetaClass.h"
#include "platform/repository/Metaclasses.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "platform/repository/QlCast.h"

namespace ZVOwnedContents {
namespace {
// Appends to out and calls itself one level deeper for each child, whose own children follow its
// attributes and references. At depth 1 the child's line is indented by 2 spaces and its details
// by 4.
void describeOwned(const IDObject& owner, std::size_t depth, std::string& out)
{
    for (const auto& child : owner.aggregates()) {
        const IDObject& e = *child;
        out.append(2 * depth, ' ');
        out += e.getDisplayUsrClassName();
        if (const auto* named = qlCast<INObject>(&e); named && !named->name().empty()) {
            out += ' ';
            out += named->name();
        }
        out += '\n';
        for (const SAttr& a : e.attributes()) {
            const std::string& name = attrKeyName(a.key);
            // The name already stands on the element's own line.
            if (IZVTreeNode::isSaveStampKey(a.key) || name == "name") continue;
            out.append(2 * depth + 2, ' ');
            out += name;
            out += " = ";
            out += a.value;
            out += '\n';
        }
        for (const SRefList& r : e.references())
            for (const IHandle& h : r.handles) {
                out.append(2 * depth + 2, ' ');
                out += attrKeyName(r.key);
                out += " -> ";
                std::string target = IZVCmpObject(&h).getDisplayName();
                // An unnamed target by its kind: "Transition".
                if (target.empty() && h.getMetaClass()) target = h.getMetaClass()->userName();
                out += target;
                out += '\n';
            }
        describeOwned(e, depth + 1, out);
    }
}
} // namespace

// The factory is asked on each call, so the answer for a statechart follows the node makers it has
// at that moment.
bool isMergedWhole(const IDObject* element)
{
    return qlCast<IStateChart>(element) != nullptr && !IZVFactory::hasNodeMakers(ZVNodeKind::StateChart);
}

std::string describe(const IDObject& element)
{
    std::string out;
    // Starts with the children: the element's own attributes and references are not in the text.
    describeOwned(element, 0, out);
    return out;
}
} // namespace ZVOwnedContents
