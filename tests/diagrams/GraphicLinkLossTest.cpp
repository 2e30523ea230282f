// A reference to a graphic item that the merge loses is named in the warning by the item's kind
// and the element it shows: the kind alone does not tell which item it was.
#include <memory>

#include "gemdi/diagrams/CZVCGIFasadeImplementation.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "tests/engine/common/ZVTestNodes.h"
#include "tests/engine/linknode/LinkFixture.h"

namespace {

class GraphicLinkLoss : public LinkFixture {
protected:
    static void SetUpTestSuite()
    {
        registerGraphicsMetaclasses();
        CZVCGIFasadeImplementation::install();
    }
    ZVTestNode parent;
};

TEST_F(GraphicLinkLoss, TheWarningNamesTheElementALostItemShows)
{
    ModelBuilder outside{"Outside"};
    IMSC* sequence = outside.sequenceDiagram(outside.package("Lib"), "Checkout");
    IClassifierRole* buyer = outside.role(sequence, "buyer");
    auto* chart = outside.make<CGIMscChart>(sequence);
    auto* lifeline = outside.make<CGIMscColumnCR>(chart);
    lifeline->SetModelObject(buyer);
    compare(false);
    manager.prepareMergeProject();
    setting("DisableMergingLinkByHandle", true);

    IZVLinkNode link(IZVCmpObject(lifeline), false, false, &parent, IZVCmpObject());
    link.setReferenceName("target");
    link.setDecision(enumZVMergeSide::TakeLeft, false);
    EXPECT_EQ(link.createMergedElement(), nullptr);
    LinkMessages messages;
    IZVLinkNode::reportLostValues();
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0];
    EXPECT_NE(text.find("\ntarget (Sequence instance_line) "), std::string::npos) << text;
    EXPECT_NE(text.find("buyer"), std::string::npos) << text;
    EXPECT_EQ(text.find("(unknown subtype)"), std::string::npos) << text;
}

} // namespace
