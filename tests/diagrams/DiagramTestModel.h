#pragma once
// Class diagrams built in a test on every side, compared with the diagram node classes, and
// what the tests read of the graphic-item nodes below them.
#include <string>
#include <vector>

#include "gemdi/diagrams/ZVDiagramComparison.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/nodes/IZVCGIObjectDouble.h"
#include "gemdi/nodes/IZVCGIObjectSingle.h"
#include "gemdi/nodes/IZVDiagramDouble.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/Metaclasses.h"
#include "tests/engine/common/ThreeWayComparison.h"

namespace diagramtest {

inline void install()
{
    installDiagramComparison();
    registerElementKindNodes();
}

// A box showing element at rect; id, when not null, replaces the builder's.
inline CGIClass* box(ModelBuilder& b, CGIObject* parent, IDObject* element, const char* rect, QlId id = {})
{
    auto* item = b.make<CGIClass>(parent);
    if (element) item->SetModelObject(element);
    item->setAttr("position", rect);
    if (!id.isNull()) item->qlxSetId(id);
    return item;
}

inline CGICompartment* compartment(ModelBuilder& b, CGIObject* box, const char* name)
{
    auto* item = b.make<CGICompartment>(box);
    item->setName(name);
    return item;
}

inline QlId fixedId(std::uint64_t n);

// Package Shop with class A and diagram D: a box of A on every side; the right side adds a box
// "Target" without element and a line "Line" from A's box to it.
inline void lineToNewBox(ModelBuilder& b, ModelSide side)
{
    ISubsystem* shop = b.package("Shop");
    IClass* a = b.cls(shop, "A");
    auto* chart = b.make<CGIClassChart>(b.make<IDiagram>(shop, "D"));
    CGIObject* source = box(b, chart, a, "0,0,10,10", fixedId(1));
    if (side != ModelSide::Right) return;
    CGIObject* target = box(b, chart, nullptr, "20,0,30,10", fixedId(2));
    target->setName("Target");
    auto* line = b.make<CGIArrow>(chart);
    line->qlxSetId(fixedId(3));
    line->setName("Line");
    line->SetArrowSource(source);
    line->SetArrowTarget(target);
}

inline QlId fixedId(std::uint64_t n) { return QlId(0x6b6b000000004000ull | (n << 16), 0x8000000000000000ull | n); }

// The diagram pair node below the root (project, package Shop, diagram D).
inline IZVTreeNode* diagramNode(ThreeWayComparison& cmp)
{
    std::vector<IZVTreeNode*> todo{cmp.root()};
    while (!todo.empty()) {
        IZVTreeNode* node = todo.back();
        todo.pop_back();
        if (dynamic_cast<IZVDiagramDouble*>(node)) return node;
        IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* child = it.first(); child; child = it.next()) todo.push_back(child);
    }
    return nullptr;
}

inline std::vector<IZVCGIObject*> graphicChildren(IZVTreeNode* node)
{
    std::vector<IZVCGIObject*> out;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (auto* g = dynamic_cast<IZVCGIObject*>(child)) out.push_back(g);
    return out;
}

inline std::string idText(IDObject* item) { return item ? item->getId().getGuidStr() : "-"; }

// One line per graphic-item node below node: pair or side, the shown elements, the ids.
inline std::string describe(IZVTreeNode* node, int depth = 0)
{
    std::string out;
    for (IZVCGIObject* g : graphicChildren(node)) {
        std::string shown;
        for (IDObject* item : {g->getLeftItem(), g->getRightItem()}) {
            auto* cgi = dynamic_cast<CGIObject*>(item);
            IDObject* element = cgi ? cgi->GetModelObject() : nullptr;
            shown += element ? IZVTreeNode::getElementName(element) : (cgi ? cgi->getName() : std::string("-"));
            shown += ' ';
        }
        out += std::string(std::size_t(depth) * 2, ' ') + (g->isPairNode() ? "pair " : "single ") + shown +
               idText(g->getLeftItem()) + " " + idText(g->getRightItem()) + " base " + idText(g->getBaseItem()) +
               "\n";
        out += describe(g, depth + 1);
    }
    return out;
}

} // namespace diagramtest
