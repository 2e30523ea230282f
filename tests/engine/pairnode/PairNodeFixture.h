/*
 * Builds each model with the same calls, so that left, right and base differ only through their
 * hooks and the seed of the right side. A test calls compare() first: it fills the three models,
 * hands them to the manager and creates the root. After that pairOf() finds a node by its left
 * element, and recordOf() and shown() read one attribute of it.
 */
#pragma once
// Three versions of a small model (package P with classes A and B), each changed by a hook
// before the comparison starts; nodes are found through the manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gemdi/engine/tree/IZVTNDouble.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/support/ModelBuilder.h"

struct PairModel {
    IProject* project = nullptr;
    ISubsystem* package = nullptr;
    IClass* a = nullptr;
    IClass* b = nullptr;
    IType* number = nullptr;
};
using PairHook = std::function<void(ModelBuilder&, PairModel&)>;

inline PairModel buildPairModel(const PairHook& hook, std::uint64_t seed = 1)
{
    ModelBuilder builder("Model", seed);
    PairModel m;
    m.package = builder.package("P");
    m.a = builder.cls(m.package, "A");
    m.b = builder.cls(m.package, "B");
    m.number = builder.type(m.package, "Number", "int");
    m.a->setAttr("visibility", "public");
    // The hook runs last, so it can overwrite the "public" set above; an empty hook leaves the
    // common model as it is.
    if (hook) hook(builder, m);
    m.project = builder.release().release();
    return m;
}

class PairNodeFixture : public ::testing::Test {
protected:
    // base null: a two-way comparison.
    void compare(const PairHook& leftHook, const PairHook& rightHook, const PairHook* baseHook,
                 std::uint64_t rightSeed = 1)
    {
        left = buildPairModel(leftHook);
        right = buildPairModel(rightHook, rightSeed);
        // Without a base hook, base keeps its null pointers and the manager is told that there is
        // no base.
        if (baseHook) base = buildPairModel(*baseHook);
        manager.setComparedModels(left.project, left.project, right.project, right.project, baseHook != nullptr,
                                  base.project, base.project);
        manager.createRoot();
    }
    IZVTNDouble* pairOf(IDObject* leftElement)
    {
        // Null when the node found is not an IZVTNDouble, so callers check the result before using
        // it.
        return dynamic_cast<IZVTNDouble*>(manager.findNode(IZVCmpObject(leftElement)));
    }
    // Record of the row; kind None when it has none.
    SZVModification recordOf(IZVTreeNode& node, std::string_view name)
    {
        node.getAttributeRows();
        SZVModification out;
        const int index = node.findAttributeIndex(name);
        if (index >= 0) node.getModification(out, index);
        return out;
    }
    std::string shown(IZVTreeNode& node, std::string_view name)
    {
        std::string out;
        node.getAttributeDisplayValue(out, name);
        return out;
    }

    ZVTestProfile profile{"pairnode"};
    ZVTestManager manager;
    PairModel left, right, base;
};

// Sets attributes of class A.
inline PairHook setA(std::vector<std::pair<std::string, std::string>> values)
{
    // The values are captured by copy because the hook runs later, inside compare(), when the
    // arguments of setA() are gone.
    return [values](ModelBuilder&, PairModel& m) {
        for (const auto& [name, value] : values) m.a->setAttr(name, value);
    };
}
inline PairHook setA(std::string name, std::string value) { return setA({{std::move(name), std::move(value)}}); }
