// Children and link nodes of a pair node.
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/matching/ZVNameMapMatching.h"
#include "gemdi/engine/matching/ZVNameMaps.h"
#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "platform/repository/CMetaClassAssociationDetails.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlStrings.h"

// Builds what hangs below a pair node: child nodes for the aggregates matched across left, right
// and base, and link nodes for their references. doBuildChildren packs the three sides, has the
// matcher pair their aggregates, puts each match through acceptChild and the manager's createNode,
// and ends with buildReferenceNodes on the same packs. beginPackedChildrenBuild opens the same
// build, guarded by beginChildrenBuild, for callers that need the packs in another mode; its
// result is empty when the build is refused or no manager runs, so it must be tested before use.
// The two static matching functions work on packs or elements and touch no node.
std::optional<ZVPackedSides> IZVTNDouble::beginPackedChildrenBuild(int packMode)
{
    std::optional<ZVPackedSides> sides;
    if (!beginChildrenBuild()) return sides;
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal())
        sides.emplace(manager, m_left, m_right, m_base.getObject(), packMode);
    return sides;
}

void IZVTNDouble::doBuildChildren()
{
    if (!beginChildrenBuild()) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return;
    // Matching and link nodes read the packs' aggregates and references only.
    constexpr PackedObjectHolder::AttributesOnDemand later;
    // The packs must live until the end of the function: the matcher reads them first, then
    // buildReferenceNodes, which also takes entries out of the right one.
    PackedObjectHolder left(m_left, PackMode::Children, later);
    PackedObjectHolder right(m_right, PackMode::Children, later);
    PackedObjectHolder base(m_base.isValid() ? m_base.getObject() : nullptr, PackMode::Children, later);
    // Most nodes (attributes, arguments, literals) have nothing to match and keep no matcher.
    if (m_matcher || CZVCmpNodeAggregateMatcher::hasWork(left, right, base)) {
        // The matcher is kept in the node because isOrderAttribute and mergeAggregates ask it
        // later; a node without one has no order rows.
        if (!m_matcher) m_matcher = std::make_unique<CZVCmpNodeAggregateMatcher>(*this);
        const std::vector<SZVCmpNode> matches = m_matcher->match(left, right, base);
        m_children.reserve(m_children.size() + matches.size());
        for (const SZVCmpNode& match : matches) {
            if (!acceptChild(match.getPresentElement())) continue;
            // createNode may return null for a match, which then simply gets no child.
            if (std::unique_ptr<IZVTreeNode> child = manager->createNode(match, this))
                attachToParent(std::move(child), *this);
        }
    }
    markDifferingChildrenPending();
    buildReferenceNodes(left, right, base);
}

// Two passes over the reference tables. With left {A, B} and right {B, C}, the first pass links A
// and B and takes B out of the right table, so the second links only C. A reference that only the
// base has gets no link node.
void IZVTNDouble::buildReferenceNodes(PackedObjectHolder& left, PackedObjectHolder& right, PackedObjectHolder& base)
{
    prepareMergedElement(left.get());
    prepareMergedElement(right.get());
    prepareMergedElement(base.get());
    constexpr std::string_view ownerHandle = ZVStr::OwnerHandle;
    if (PackedObject* packed = left.get()) {
        const PackedObject::Handles& table = packed->getNamesAndValuesHandles();
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::string_view name = table.nameAt(i);
            if (name == ownerHandle) continue;
            // The other sides' lists are found by the interned name.
            const AttrKey key = table.keyAt(i);
            buildLinkNodes(std::string(name), &table.listAt(i), right.lookupHandles(key), base.lookupHandles(key));
            // Only after buildLinkNodes, which still reads the right list through the pointer
            // looked up above.
            right.removeHandles(key);
        }
    }
    if (PackedObject* packed = right.get()) {
        const PackedObject::Handles& table = packed->getNamesAndValuesHandles();
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::string_view name = table.nameAt(i);
            if (name == ownerHandle) continue;
            buildOneSidedLinkNodes(std::string(name), &table.listAt(i), 1, base.lookupHandles(table.keyAt(i)));
        }
    }
}

bool IZVTNDouble::acceptChild(IDObject*) { return true; }

std::vector<SZVCmpNode> IZVTNDouble::matchAggregates(const PackedObjectHolder& left, const PackedObjectHolder& right,
                                                     const PackedObjectHolder& base, bool diagramAggregatesOnly)
{
    return matchPackedAggregates(left, right, base, diagramAggregatesOnly);
}

std::vector<SZVCmpNode> IZVTNDouble::matchElementAggregates(IDObject* left, IDObject* right, IDObject* base,
                                                            bool diagramAggregatesOnly)
{
    std::unique_ptr<CZVMapOfNames> l = buildNameMapOfElement(left, diagramAggregatesOnly, right, base);
    std::unique_ptr<CZVMapOfNames> r = buildNameMapOfElement(right, diagramAggregatesOnly, left, base);
    std::unique_ptr<CZVMapOfNames> b = buildNameMapOfElement(base, diagramAggregatesOnly, left, right);
    return matchNameMaps(l.get(), r.get(), b.get(), false, false);
}

bool IZVTNDouble::isSingleValuedReference(const std::string& name)
{
    if (IZVTreeNode::isSingleValuedReference(name)) return true;
    if (!m_left) return false;
    std::string_view reference = name;
    // For a classifier role "Base", in any letter case, the multiplicity is asked under the name
    // IPN::Realization.
    if (qlCast<IClassifierRole>(m_left) && qlEqualsNoCase(name, "Base")) reference = IPN::Realization;
    return CMetaClassAssociationDetails::getMultiplicity(m_left->metaClass(), reference) == 1;
}
