/*
 * Keeps the automation objects of the browser rows, numbered for use in object paths. The registry
 * owns them, while each row holds a plain pointer to its own, which makes repeated requests return
 * the same object.
 */
#include "gemdi/app/automation/CZVAutomationObjects.h"

#include "gemdi/app/automation/CZVNode.h"
#include "gemdi/app/automation/IZVDiagramPictures.h"
#include "gemdi/browser/rows/IBrNode.h"

namespace {
struct Registry {
    std::unordered_map<std::uint64_t, std::unique_ptr<CZVNodeBase>> objects;
    // Raised before use, so the first number is 1 and 0 is never given out. Clear leaves it alone,
    // so old numbers are not reused.
    std::uint64_t lastId = 0;
};
Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

namespace CZVAutomationObjects {

CZVNodeBase* GetNodeAutomationObject(IBrNode* row)
{
    if (!row) return nullptr;
    if (CZVNodeBase* cached = row->getAutomationNode()) return cached;
    // Set before the row is linked, so a linked row can report its end.
    IBrNode::SetAutomationRowGone([](CZVNodeBase* node) { node->OnRowGone(); });
    Registry& r = registry();
    const std::uint64_t id = ++r.lastId;
    IZVDiagramPictures* pictures = IZVDiagramPictures::Instance();
    std::unique_ptr<CZVNodeBase> object;
    if (pictures && pictures->IsDiagramRow(row))
        object = std::make_unique<CZVDiagramNode>(row, id);
    else
        object = std::make_unique<CZVNode>(row, id);
    CZVNodeBase* raw = object.get();
    row->setAutomationNode(raw);
    r.objects.emplace(id, std::move(object));
    return raw;
}

CZVNodeBase* Find(std::uint64_t id)
{
    const auto it = registry().objects.find(id);
    return it == registry().objects.end() ? nullptr : it->second.get();
}

void Remove(std::uint64_t id)
{
    // Out of the map first: the object's destructor may run while the map is being changed otherwise.
    auto node = registry().objects.extract(id);
}

std::size_t Count() { return registry().objects.size(); }

void Clear()
{
    // Moved out first, so the destructors run against an empty registry.
    auto objects = std::move(registry().objects);
    registry().objects.clear();
}

} // namespace CZVAutomationObjects
