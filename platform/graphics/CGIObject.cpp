/*
 * Gives graphic items their links: down to owned items, up to the parent and chart, and across to
 * the model element. Ownership is the only record of nesting, so the parent, the chart and the
 * element list are worked out from it on each call. Model elements and arrow ends are references
 * instead, and come back null when they do not resolve to the expected kind.
 */
#include "platform/graphics/CGIObject.h"

#include <charconv>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GIElementTypes.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"

namespace {
AttrKey childrenKey()
{
    static const AttrKey key = attrKey("children");
    return key;
}

std::string formatAttributeName(std::string_view name)
{
    std::string out = "Format.";
    out += name;
    return out;
}
} // namespace

IDObject* CGIObject::GetModelObject() const { return getRefObject("modelObject"); }

const IHandle* CGIObject::getModelHandle() const
{
    const std::vector<IHandle>* refs = findRefs("modelObject");
    // Points into the stored reference list, so it should not be kept across a change of that
    // reference.
    return refs && !refs->empty() ? &refs->front() : nullptr;
}

void CGIObject::SetModelObject(const IDObject* element) { setRef("modelObject", element); }

CGIChart* CGIObject::GetChart() const { return getOwnerByTypeRecursive<CGIChart>(); }

void CGIObject::SetItsChart(CGIChart* chart)
{
    // An item nested deeper in the same chart keeps its parent, because GetChart looks through all
    // owners. A chart is not moved into itself.
    if (!chart || GetChart() == chart || chart == this) return;
    moveTo(chart);
}

CGIObject* CGIObject::GetParent() const
{
    auto* parent = dynamic_cast<CGIObject*>(getOwner());
    // Stopping at the chart lets upward walks over GetParent end at the outermost item.
    return parent && !dynamic_cast<CGIChart*>(parent) ? parent : nullptr;
}

int CGIObject::getElementType() const
{
    const std::string* text = findAttr("elementType");
    if (!text) return giClassElementType(metaClass()).value_or(0);
    int type = 0;
    // A stored text that does not start with a number yields 0, not the class's number; "12ab"
    // yields 12.
    std::from_chars(text->data(), text->data() + text->size(), type);
    return type;
}

bool CGIObject::hasElementType() const { return findAttr("elementType") || giClassElementType(metaClass()); }

void CGIObject::setElementType(int type) { setAttr("elementType", std::to_string(type)); }

void CGIObject::SetFormatProperty(std::string_view name, std::string value)
{
    setAttr(formatAttributeName(name), std::move(value));
}

std::string CGIObject::GetFormatProperty(std::string_view name) const { return getAttr(formatAttributeName(name)); }

void CGIObject::packDerived(PackedObject& packed, int mode) const
{
    // The child list consists of handles, so packs without references omit it.
    if (!PackMode::hasReferences(mode)) return;
    std::vector<IHandle> children;
    for (auto& a : aggregates())
        if (dynamic_cast<CGIObject*>(a.get())) children.emplace_back(a.get());
    if (!children.empty()) packed.getNamesAndValuesHandles().set("children", std::move(children));
}

// Marks "children" as computed from ownership by packDerived, alongside the derived references of
// the base class.
bool CGIObject::isDerivedReference(AttrKey key) const { return key == childrenKey() || IDObject::isDerivedReference(key); }

IVeryAbsDiagram* CGIChart::getDiagram() const { return dynamic_cast<IVeryAbsDiagram*>(getOwner()); }

CGIObject* CGIChart::GetRoot() const
{
    for (auto& a : aggregates())
        if (auto* item = dynamic_cast<CGIObject*>(a.get())) return item;
    return nullptr;
}

std::vector<CGIObject*> CGIChart::GetElementList() const
{
    std::vector<CGIObject*> out;
    std::vector<const IDObject*> todo{this};
    while (!todo.empty()) {
        const IDObject* o = todo.back();
        todo.pop_back();
        const auto& aggrs = o->aggregates();
        // Children are pushed in reverse so that the stack hands them back in order, each item
        // before its own children. If A holds B and C, and D follows A, the list is A, B, C, D.
        // The explicit stack also avoids recursion on deep nesting.
        for (auto it = aggrs.rbegin(); it != aggrs.rend(); ++it)
            if (dynamic_cast<CGIObject*>(it->get())) todo.push_back(it->get());
        if (o != this) out.push_back(const_cast<CGIObject*>(static_cast<const CGIObject*>(o)));
    }
    return out;
}

CGIObject* CGIArrow::GetArrowSource() const { return dynamic_cast<CGIObject*>(getRefObject("source")); }
CGIObject* CGIArrow::GetArrowTarget() const { return dynamic_cast<CGIObject*>(getRefObject("target")); }
