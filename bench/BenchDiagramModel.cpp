/*
 * Builds one side of a comparison in memory and finds the diagram in the resulting tree. Ids are
 * computed from a kind and a number, not drawn at random, so separately built sides share the ids
 * of unchanged elements. Base and Left come out alike; only Right differs, by rules on the item's
 * place within its hundred.
 */
#include "bench/BenchDiagramModel.h"

#include <memory>
#include <string>
#include <vector>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"

namespace benchdiagram {

namespace {
// The kind keeps equal numbers apart: kind 5 makes the first half 0x7a7a000000054000, kind 6
// 0x7a7a000000064000. n must stay below 2^63, where the fixed top bit begins.
QlId idOf(std::uint64_t kind, std::uint64_t n)
{
    return QlId(0x7a7a000000004000ull | (kind << 16), 0x8000000000000000ull | n);
}

template <class T> T* add(IDObject* owner, const QlId& id, const char* name = nullptr)
{
    auto element = std::make_unique<T>();
    element->qlxSetId(id);
    if (name)
        if (auto* named = dynamic_cast<INObject*>(element.get())) named->setName(name);
    return static_cast<T*>(owner->addAggregate(std::move(element)));
}

} // namespace

IProject* makeProject(std::size_t items, Side side)
{
    auto* project = new IProject;
    project->qlxSetId(idOf(1, 0));
    project->setName("Graphics");
    auto* package = add<ISubsystem>(project, idOf(2, 0), "P");
    package->setSaveUnit(true);
    auto* diagram = add<IDiagram>(package, idOf(3, 0), "D");
    diagram->setSaveUnit(true);
    auto* chart = add<CGIClassChart>(diagram, idOf(4, 0));
    const bool right = side == Side::Right;
    // Integer division: 250 items become 252, and fewer than 100 add none.
    const std::size_t total = right ? items + items / 100 : items;
    std::vector<IClass*> classes;
    for (std::size_t i = 0; i < total; ++i)
        classes.push_back(add<IClass>(package, idOf(5, i), ("C" + std::to_string(i)).c_str()));
    for (std::size_t i = 0; i < total; ++i) {
        const std::size_t pick = i % 100;
        // Only the box goes; its class stays in the package. The test i < items spares the added
        // boxes: with 400 items, number 403 also has pick 3 but is kept.
        if (right && pick == 3 && i < items) continue;   // deleted
        const bool redrawn = right && pick == 2 && i < items;
        // A box drawn again shows the same class under a new id, and so do its compartments.
        auto* box = add<CGIClass>(chart, idOf(redrawn ? 7 : 6, i));
        box->SetModelObject(classes[i]);
        const int shift = right && pick < 2 ? 500 : 0;   // moved
        // A grid of 100 columns: item 205 lands at left 21000, top 7000. Boxes are 3000 wide in
        // steps of 4000, so a shift of 500 does not reach the next one.
        const int left = 1000 + 4000 * int(i % 100) + shift, top = 1000 + 3000 * int(i / 100);
        box->setRectangle({left, top, left + 3000, top + 2000});
        add<CGICompartment>(box, idOf(redrawn ? 9 : 8, 2 * i))->setName("Attributes");
        add<CGICompartment>(box, idOf(redrawn ? 9 : 8, 2 * i + 1))->setName("Operations");
    }
    return project;
}

IZVTreeNode* findDiagramNode(IZVTreeNode* node)
{
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        // Only the left element is tested, so a diagram found on the right side alone is passed
        // over.
        if (dynamic_cast<IDiagram*>(child->getLeftElement())) return child;
        if (IZVTreeNode* found = findDiagramNode(child)) return found;
    }
    return nullptr;
}

} // namespace benchdiagram
