// The example models' sequence diagram "Checkout": the left adds a message, the right renames a
// lifeline.
#include <gtest/gtest.h>

#include "gemdi/engine/tree/IZVTNSingle.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/nodes/seqdiagram/SeqDiagramTestModel.h"

namespace {
using namespace seqtest;

TEST(ShopCheckout, AddedMessageOnTheLeftAndNoMovedMessage)
{
    install();
    ZVTestProfile profile("shop");
    const std::string shop = ZV_SHOP_DIR;
    // The order of the paths fixes the indices below: 0 is the base, 1 the left, 2 the right.
    std::vector<std::unique_ptr<IProject>> sides = CurrentProject::qlxReadProjects(
        {shop + "/base/Shop.zvp", shop + "/left/Shop.zvp", shop + "/right/Shop.zvp"});
    // release() detaches the projects from the vector, whose destruction then no longer deletes
    // them.
    IProject* base = sides[0].release();
    IProject* left = sides[1].release();
    IProject* right = sides[2].release();
    ZVTestManager manager;
    manager.setComparedModels(left, left, right, right, true, base, base);
    IZVSeqDiagramDouble* checkout = sequenceNode(manager.createRoot());
    ASSERT_NE(checkout, nullptr);
    EXPECT_EQ(checkout->getName(), "Checkout");

    // Keyed by name alone, so a later node of the same name overwrites an earlier one. A name that
    // was not met reads as an empty string below and fails its expectation.
    std::map<std::string, std::string> seen;   // name -> how it differs
    IZVChildrenIterator it(checkout, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        // Only nodes below a collaboration are recorded; other children of the diagram are passed
        // over.
        if (!qlIsA<ICollaboration>(child->getNodeElement())) continue;
        IZVChildrenIterator inner(child, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* node = inner.first(); node; node = inner.next()) {
            const SZVModification status = node->getStatus(false);
            std::string how = node->isPairNode() ? "pair" : (node->getSide() == 0 ? "left only" : "right only");
            if (node->isPairNode() && !node->isEqual(false))
                how += " " + IZVTreeNode::getElementName(node->getLeftElement()) + "/" +
                       IZVTreeNode::getElementName(node->getRightElement());
            // Appended last, so an unchanged pair reads "pair equal", while a pair that differs
            // carries both names, as in "pair x/y".
            if (status.kind == enumZVDiffKind::None) how += " equal";
            seen[IZVTreeNode::getElementName(node->getNodeElement())] = how;
        }
    }
    EXPECT_EQ(seen["sendInvoice"], "left only");
    EXPECT_EQ(seen["article"], "pair equal");
    // An empty map means that no message has an "Order" row. A missing diagram node could not pass
    // for that, since orderRows would answer an "error" entry.
    EXPECT_EQ(orderRows(checkout), (std::map<std::string, std::string>{}));
}
} // namespace
