/*
 * Checks the search for included elements that use a type left out of the merge. The left model
 * gets classes A and B, where a member of B uses A, and the tests vary the decisions on the two
 * classes. The search from the root must return the offending node and show one message that names
 * the user, or return null and stay silent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/engine/decisions/MessageCapture.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Gives null when no direct child has the name; the casts in build() pass that on to its final
// assertion.
IZVTreeNode* child(IZVTreeNode* node, const std::string& name)
{
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* c = it.first(); c; c = it.next())
        if (c->getName() == name) return c;
    return nullptr;
}

// The callback decides how B uses A and returns the new member, which is kept in usesA so that the
// expected message can contain its class name as the user sees it.
class InconsistencyTest : public ::testing::Test {
protected:
    // Left adds class A and class B whose member m uses A; right has the package only.
    void build(const std::function<INObject*(ModelBuilder&, IClass* b, IClass* a)>& member)
    {
        ModelBuilder l("Model");
        ISubsystem* p = l.package("P");
        IClass* a = l.cls(p, "A");
        usesA = member(l, l.cls(p, "B"), a);
        ModelBuilder r("Model");
        r.package("P");
        IProject* left = l.release().release();
        IProject* right = r.release().release();
        manager.setComparedModels(left, left, right, right, false, nullptr, nullptr);
        IZVTreeNode* package = child(manager.createRoot(), "P");
        a_ = dynamic_cast<IZVTNSingle*>(child(package, "A"));
        b_ = dynamic_cast<IZVTNSingle*>(child(package, "B"));
        ASSERT_TRUE(a_ && b_);
    }

    ZVTestProfile settings{"InconsistencyTest"};
    ZVTestManager manager;
    MessageCapture messages;
    INObject* usesA = nullptr;
    IZVTNSingle* a_ = nullptr;
    IZVTNSingle* b_ = nullptr;
};

// Including B also includes its operation f, while its return type A stays out.
TEST_F(InconsistencyTest, AnExcludedClassAsAnIncludedOperationsReturnTypeIsReported)
{
    build([](ModelBuilder& m, IClass* b, IClass* a) { return m.operation(b, "f", {}, a); });
    b_->include(false);
    a_->exclude(false);
    IZVTreeNode* found = manager.getRoot()->findInconsistency();
    ASSERT_NE(found, nullptr);
    // The node found is a child of f, the one for the return type, and not the operation itself.
    EXPECT_EQ(found->getParent(), child(b_, "f"));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Inconsistency encountered:\nThe return type of " + usesA->getUsrClassName() +
                                     " f is not included in the merge. Please correct your decision and try again");
    EXPECT_EQ(messages.flags[0] & QlMB::IconMask, QlMB::IconError);
}

// The same conflict through an attribute: the message speaks of "the type" instead of "the return
// type".
TEST_F(InconsistencyTest, AnExcludedClassAsAnIncludedAttributesTypeIsReported)
{
    build([](ModelBuilder& m, IClass* b, IClass* a) { return m.attribute(b, "x", a); });
    b_->include(false);
    a_->exclude(false);
    ASSERT_NE(manager.getRoot()->findInconsistency(), nullptr);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Inconsistency encountered:\nThe type of " + usesA->getUsrClassName() +
                                     " x is not included in the merge. Please correct your decision and try again");
}

// Two consistent states are tried in turn. First A and B are both in, then both are out; in the
// second A is still missing, but nothing that is included uses it.
TEST_F(InconsistencyTest, NothingIsReportedWhenTheTypeIsIncludedOrTheUserIsExcluded)
{
    build([](ModelBuilder& m, IClass* b, IClass* a) { return m.operation(b, "f", {}, a); });
    b_->include(false);
    a_->include(false);
    EXPECT_EQ(manager.getRoot()->findInconsistency(), nullptr);
    b_->exclude(false);
    a_->exclude(false);
    EXPECT_EQ(manager.getRoot()->findInconsistency(), nullptr);
    EXPECT_TRUE(messages.texts.empty());
}
} // namespace
