#pragma once
// Three models of one package for one-sided node tests: base, left and right are built by
// the same calls, so equal elements get equal ids; each test adds its own differences.
#include <gtest/gtest.h>

#include <functional>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/support/ModelBuilder.h"

class SingleNodeFixture : public ::testing::Test {
protected:
    using Edit = std::function<void(ModelBuilder&, ISubsystem*)>;

    void SetUp() override { IZVTreeNode::resetSettingCaches(); }
    void TearDown() override { IZVTreeNode::resetSettingCaches(); }

    // The models; a null edit leaves that side out of the comparison (base only).
    void build(const Edit& base, const Edit& left, const Edit& right, bool threeWay = true)
    {
        auto make = [](const Edit& edit) {
            ModelBuilder b("Model");
            ISubsystem* package = b.package("P");
            if (edit) edit(b, package);
            return b.release().release();
        };
        IProject* l = make(left);
        IProject* r = make(right);
        IProject* b = threeWay ? make(base) : nullptr;
        manager.setComparedModels(l, l, r, r, threeWay, b, b);
        root = manager.createRoot();
    }

    // The node of the child named name under node (children only).
    static IZVTreeNode* child(IZVTreeNode* node, const std::string& name)
    {
        IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* c = it.first(); c; c = it.next())
            if (c->getName() == name) return c;
        return nullptr;
    }
    IZVTreeNode* package() { return child(root, "P"); }
    IZVTNSingle* single(const std::string& name) { return dynamic_cast<IZVTNSingle*>(child(package(), name)); }

    ZVTestProfile settings{"SingleNodeTest"};
    ZVTestManager manager;
    IZVTreeNode* root = nullptr;
};
