#pragma once
// Models on three sides, the matching tests' manager and profile, and a two-sided node as the
// aggregate matcher sees it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gemdi/engine/matching/CZVCmpNodeAggregateMatcher.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/repository/PackedObject.h"
#include "tests/engine/matching/MatchingFixture.h"
#include "tests/support/ModelBuilder.h"

namespace aggregate_order_test {

using Matcher = CZVCmpNodeAggregateMatcher;
using Names = std::vector<std::string>;

// A two-sided node: it keeps the rows the matcher adds (shown values start empty), builds one
// child per match, and merges its children as the pair node does: the taken side's order first,
// then the order its rows show.
class OrderNode : public IZVTreeNode, public Matcher::Owner {
public:
    struct Row {
        std::string name, left, right, base;
    };

    OrderNode(IDObject* left, IDObject* right, IZVTreeNode* parent = nullptr)
        : IZVTreeNode(parent, IZVCmpObject()), m_l(left), m_r(right)
    {
        m_rows = std::make_unique<CZVAttrRows>();
        m_modifications.attachShownValues(&m_shown);
        m_included = true;
    }
    ~OrderNode() override
    {
        matcher.reset();
        Matcher::removeNodeEntry(this);
    }

    IZVTreeNode& getOrderNode() override { return *this; }
    void addAttributeDifference(const std::string& name, const std::string& left, const std::string& right,
                                const std::string& base) override
    {
        rows.push_back({name, left, right, base});
        m_rows->append(name, left, right, base);
        m_shown.push_back({});
    }

    // Matches the children of left and right (and base) and gives each match a child node that
    // takes childDecision.
    std::vector<SZVCmpNode> build(IDObject* base = nullptr,
                                  enumZVMergeSide childDecision = enumZVMergeSide::TakeLeft)
    {
        matcher = std::make_unique<Matcher>(*this);
        std::vector<SZVCmpNode> matches =
            matcher->match(PackedObjectHolder(m_l, PackMode::Children), PackedObjectHolder(m_r, PackMode::Children),
                           PackedObjectHolder(base, PackMode::Children));
        for (const SZVCmpNode& m : matches) {
            auto* child = static_cast<OrderNode*>(attachToParent(
                std::make_unique<OrderNode>(m.left.getObject(), m.right.getObject()), *this));
            child->decide(childDecision);
        }
        return matches;
    }

    void mergeAggregates() override
    {
        IZVTreeNode::mergeAggregates();
        if (matcher) matcher->reorderMergedAggregates(m_children);
    }

    const Row* row(const std::string& name) const
    {
        for (const Row& r : rows)
            if (r.name == name) return &r;
        return nullptr;
    }
    void decide(enumZVMergeSide decision) { m_decision = decision; }
    void setIncludedFlag(bool on) { m_included = on; }
    Children& children() { return m_children; }

    IDObject* createMergedElement() override { return nullptr; }
    void getSides(SZVCmpNode& out) const override
    {
        out.clear();
        out.left = IZVCmpObject(m_l);
        out.right = IZVCmpObject(m_r);
    }
    void getElement(IZVCmpObject& out) const override { out = IZVCmpObject(m_l ? m_l : m_r); }
    std::uint32_t getSide() const override { return 0; }
    void refreshShownValue(const std::string&, IDObject*) override {}
    void setDecision(enumZVMergeSide decision, bool) override { m_decision = decision; }
    void doBuildChildren() override { beginChildrenBuild(); }
    std::string getLabel() override { return getName(); }
    std::string getName() override { return getElementName(m_l ? m_l : m_r); }
    IDObject* getLeftElement() const override { return m_l; }
    IDObject* getRightElement() const override { return m_r; }
    std::string getMetaClassName() override { return {}; }
    bool isPairNode() const override { return m_l && m_r; }
    bool isEqual(bool) override { return rows.empty(); }
    bool agreesWithDecision(enumZVMergeSide&) override { return true; }

    std::unique_ptr<Matcher> matcher;
    std::vector<Row> rows;

private:
    IDObject* m_l;
    IDObject* m_r;
    std::vector<std::string> m_shown;
};

// The matching tests' manager and private profile, with this matcher's settings forgotten
// around each test.
class AggregateOrderTest : public matching_test::MatchingTest {
protected:
    void SetUp() override
    {
        MatchingTest::SetUp();
        resetCaches();
        manager();
    }
    void TearDown() override
    {
        MatchingTest::TearDown();
        resetCaches();
    }
    void setSwitch(const char* key, const char* value)
    {
        setProfileSwitch(key, value);
        resetCaches();
    }

    // A package with its top-level class on each side.
    struct TopLevelSides {
        ISubsystem* leftPackage;
        ISubsystem* rightPackage;
        IClass* leftClass;
        IClass* rightClass;
    };
    // The top-level classes get attributes named as given, in that order.
    TopLevelSides topLevel(const Names& leftAttrs, const Names& rightAttrs)
    {
        TopLevelSides t{left.defaultPackage(), right.defaultPackage(), nullptr, nullptr};
        t.leftClass = static_cast<IClass*>(t.leftPackage->getDefaultComposite());
        t.rightClass = static_cast<IClass*>(t.rightPackage->getDefaultComposite());
        for (const std::string& n : leftAttrs) left.attribute(t.leftClass, n);
        for (const std::string& n : rightAttrs) right.attribute(t.rightClass, n);
        return t;
    }

    // The same model built on each side; ids agree between the builders.
    ModelBuilder left{"Model", 1};
    ModelBuilder right{"Model", 1};
    ModelBuilder base{"Model", 1};

private:
    static void resetCaches()
    {
        Matcher::resetSettings();
        CZeltaVineManager::resetProcessCaches();
    }
};

inline std::string nameOf(const IDObject* element)
{
    auto* named = dynamic_cast<const INObject*>(element);
    return element ? (named ? named->getName() : "?") : "-";
}

// "base/left/right" per match.
inline Names describe(const std::vector<SZVCmpNode>& matches)
{
    Names out;
    for (const SZVCmpNode& m : matches)
        out.push_back(nameOf(m.base.getObject()) + "/" + nameOf(m.left.getObject()) + "/" +
                      nameOf(m.right.getObject()));
    return out;
}

// The names of the children's taken elements, in order.
inline Names childNames(const IZVTreeNode::Children& children)
{
    Names out;
    for (const auto& child : children) {
        const bool left = child->getMergeDecision() == enumZVMergeSide::TakeLeft;
        out.push_back(nameOf(left ? child->getLeftElement() : child->getRightElement()));
    }
    return out;
}

} // namespace aggregate_order_test
