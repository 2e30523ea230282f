/*
 * Drives single reference values (IZVLinkNode) through a merge and checks what comes out: a handle
 * from getMergedTargetHandle or an element from createMergedElement. The setting
 * DisableMergingLinkByHandle switches between merging by handle and by element, so tests set it
 * before they make a link. A decision says whether the value is included; an included value that
 * finds no target is noted in a list shared by the link nodes, which reportLostValues shows and
 * empties. The later tests run the same path from the holder of the reference, through
 * applyMergeOfElement and putReferenceHandles.
 */
#include "tests/engine/linknode/LinkFixture.h"

#include "platform/repository/IDObjectCopier.h"
#include "platform/repository/PackedObject.h"
#include "tests/engine/common/ZVTestNodes.h"

namespace {
// A target node whose merged element is given.
class MergedTargetNode : public ZVTestNode {
public:
    IDObject* createMergedElement() override { return merged; }
    // Not owned. While it is null the node stands for a target that has no merged element.
    IDObject* merged = nullptr;
};

// Bare links (no compare node of the target) under a test parent, with the merge project made.
class LinkMergeTest : public LinkFixture {
protected:
    // The fixture's own set-up must run first, as it provides the models that compare() uses. The
    // merge project is fetched last, because getMergeProject() gives null until
    // prepareMergeProject() has made it.
    void SetUp() override
    {
        LinkFixture::SetUp();
        outsideX = outside.cls(outsidePkg, "X");
        compare(false);
        manager.prepareMergeProject();
        merge = manager.getMergeProject();
    }
    // Makes a value that exists on the left only. The second flag is the side, false for left, so
    // TakeLeft includes the value and TakeRight leaves it out.
    std::unique_ptr<IZVLinkNode> leftLink(IDObject* target, const char* reference = "uses")
    {
        auto link = std::make_unique<IZVLinkNode>(IZVCmpObject(target), false, false, &parent, IZVCmpObject());
        link->setReferenceName(reference);
        link->setDecision(enumZVMergeSide::TakeLeft, false);
        return link;
    }
    // A copy of element placed under the merge project.
    IDObject* inMerge(IDObject* element)
    {
        // The copy keeps the id of the element, and that id is how the merge finds it again
        // through a handle or findById().
        IDObject* copy = IDObjectCopier::copyToProject(element, merge);
        copy->moveTo(merge);
        return copy;
    }

    // A third model that is neither compared side, so its elements get no compare node. It must be
    // declared before outsidePkg, whose initializer already uses it.
    ModelBuilder outside{"Outside"};
    ISubsystem* outsidePkg = outside.package("Lib");
    IClass* outsideX = nullptr;
    ZVTestNode parent;
    IProject* merge = nullptr;
};

TEST_F(LinkMergeTest, ByHandleAnUnmergedTargetKeepsItsReferenceForTheMergeProject)
{
    auto link = leftLink(outsideX);
    const IHandle handle = link->getMergedTargetHandle();
    EXPECT_EQ(handle.getId(), outsideX->getID());
    // The id comes from the target but the project is the merge project, not Outside. The handle
    // therefore starts to resolve as soon as an element with that id arrives there.
    EXPECT_EQ(handle.getProject(), merge);
    EXPECT_EQ(link->createMergedElement(), nullptr);   // nothing of that id in the merge project yet
    EXPECT_TRUE(IZVLinkNode::takeLostValues().empty());

    // Once the merge project has it, the merged element is found by the handle.
    link->resetApplied();
    IDObject* copy = inMerge(outsideX);
    EXPECT_EQ(link->createMergedElement(), copy);
    EXPECT_EQ(link->getMergedTargetHandle().getId(), outsideX->getID());
}

// When the link is built on a target node instead of a bare element, the merged element is the one
// that node hands out, and the handle carries its id.
TEST_F(LinkMergeTest, ByHandleTheTargetNodesMergedElementIsTaken)
{
    MergedTargetNode target;
    target.merged = inMerge(left.x);
    manager.registerNode(left.x, &target);
    IZVLinkNode link(&target, true, true, &parent, IZVCmpObject());
    link.setReferenceName("uses");
    link.setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_EQ(link.getMergedTargetHandle().getId(), left.x->getID());
    EXPECT_EQ(link.createMergedElement(), target.merged);
    // The registry holds the address of target, a local that dies before the fixture's manager, so
    // the entry must go first.
    manager.clearRegistry();
}

// Leaving a value out by decision differs from failing to place it: both ways of merging give an
// empty result, yet nothing is noted as lost.
TEST_F(LinkMergeTest, AnExcludedValueGivesNothingAndIsNotALoss)
{
    for (bool byElement : {false, true}) {
        setting("DisableMergingLinkByHandle", byElement);
        auto link = leftLink(outsideX);
        // leftLink() has set TakeLeft; TakeRight now excludes the value, since it has no right
        // side.
        link->setDecision(enumZVMergeSide::TakeRight, false);
        EXPECT_TRUE(link->getMergedTargetHandle().isEmpty());
        EXPECT_EQ(link->createMergedElement(), nullptr);
    }
    EXPECT_TRUE(IZVLinkNode::takeLostValues().empty());
}

// Without EnableURLinkCreation the missing target yields null and a lost value. With it, an
// unresolved placeholder with the target's id is put into the merge project, and nothing counts as
// lost.
TEST_F(LinkMergeTest, ByElementAResolvedTargetMissingFromTheMergeIsReportedOrMadeUnresolved)
{
    setting("DisableMergingLinkByHandle", true);
    auto link = leftLink(outsideX);
    EXPECT_EQ(link->createMergedElement(), nullptr);
    // The failed attempt must leave no trace of the target in the merge project.
    EXPECT_EQ(merge->findById(outsideX->getID()), nullptr);
    LinkMessages messages;
    IZVLinkNode::reportLostValues();
    ASSERT_EQ(messages.shown.size(), 1u);
    // A lost value is shown as the reference name followed by the full path of the target.
    EXPECT_NE(messages.shown[0].find("uses Lib::X"), std::string::npos) << messages.shown[0];
    IZVLinkNode::reportLostValues();   // reported once
    EXPECT_EQ(messages.shown.size(), 1u);

    setting("EnableURLinkCreation", true);
    // A fresh link is used, because the first one was already asked under the old setting.
    auto again = leftLink(outsideX);
    IDObject* placeholder = again->createMergedElement();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->isUR());
    EXPECT_EQ(placeholder->GetMyProject(), merge);
    EXPECT_EQ(placeholder->getID(), outsideX->getID());
    EXPECT_TRUE(IZVLinkNode::takeLostValues().empty());
}

TEST_F(LinkMergeTest, ByElementAnExistingMergedTargetIsFoundAndPredefinedTypesAreShared)
{
    setting("DisableMergingLinkByHandle", true);
    IDObject* copy = inMerge(outsideX);
    EXPECT_EQ(leftLink(outsideX)->createMergedElement(), copy);

    ISubsystem* predefined = outside.package("PredefinedTypes");
    // This attribute marks the package as holding built-in types. A link to such a type gives the
    // original element itself, so the merge project receives no copy, as the findById() check
    // below confirms.
    predefined->setAttr("isPredefinedTypes", "1");
    IType* builtIn = outside.type(predefined, "int");
    EXPECT_EQ(leftLink(builtIn, "typeOf")->createMergedElement(), builtIn);
    EXPECT_EQ(merge->findById(builtIn->getID()), nullptr);
}

// The merge climbs from the target through its unresolved owners until it meets one that the merge
// project already has, here Lib, and then rebuilds that chain below it: Outer, Inner, Target.
TEST_F(LinkMergeTest, ByElementAnUnresolvedChainIsCopiedNestedUnderTheFirstExistingOwner)
{
    setting("DisableMergingLinkByHandle", true);
    // Lib (resolved, merged) > Outer (unresolved) > Inner (unresolved) > Target (unresolved);
    // Outer also holds an unrelated placeholder that must not come along.
    IDObject* mergedLib = inMerge(outsidePkg);
    // The chain is built after Lib was copied; otherwise the copy would bring these packages along
    // and there would be nothing left to create.
    ISubsystem* outer = outside.package("Outer", outsidePkg);
    ISubsystem* inner = outside.package("Inner", outer);
    IClass* target = outside.cls(inner, "Target");
    IClass* unrelated = outside.cls(outer, "Unrelated");
    for (IDObject* e : {static_cast<IDObject*>(outer), static_cast<IDObject*>(inner), static_cast<IDObject*>(target),
                        static_cast<IDObject*>(unrelated)})
        e->setUR(true);
    // The merge project got Lib before the chain existed: it holds none of it.
    ASSERT_EQ(merge->findById(outer->getID()), nullptr);

    auto link = leftLink(target);
    IDObject* merged = link->createMergedElement();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->getID(), target->getID());
    EXPECT_EQ(merged->GetMyProject(), merge);
    IDObject* innerCopy = merged->getOwner();
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_EQ(innerCopy->getID(), inner->getID());
    IDObject* outerCopy = innerCopy->getOwner();
    ASSERT_NE(outerCopy, nullptr);
    EXPECT_EQ(outerCopy->getID(), outer->getID());
    EXPECT_EQ(outerCopy->getOwner(), mergedLib);
    // Inner is the single child: Unrelated has the same owner in the source but does not lie on
    // the path to the target.
    EXPECT_EQ(outerCopy->aggregates().size(), 1u);
    EXPECT_EQ(merge->findById(unrelated->getID()), nullptr);
    EXPECT_TRUE(IZVLinkNode::takeLostValues().empty());
    // No copy made on the way may be left without an owner.
    EXPECT_EQ(IDObject::unownedCount(), 0u);
}

TEST_F(LinkMergeTest, ByHandleAValueWhoseSideElementIsMissingIsALoss)
{
    // A one-sided value on the right whose target node has no right element.
    MergedTargetNode target;
    target.name = "Ghost";
    // False and true make this a value of the right side only. The node was given no element, so
    // there is no id from which a handle could be built.
    IZVLinkNode link(&target, false, true, &parent, IZVCmpObject());
    link.setReferenceName("dependsOn");
    link.setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_TRUE(link.getMergedTargetHandle().isEmpty());
    std::vector<IZVLinkNode::LostValue> lost = IZVLinkNode::takeLostValues();
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].referenceName, "dependsOn");
    // With no element to take a path from, the entry names the target by its node's name.
    EXPECT_EQ(lost[0].target, "Ghost");
}
// In this mode the included flag of the target node decides. The link itself stays at TakeLeft
// throughout, so the flag alone turns the result from left.x into a loss.
TEST_F(LinkMergeTest, InRoundTripTheIncludedTargetNodeGivesTheMergedTarget)
{
    ZVTestManager roundTrip(ZVManagerMode::RoundTrip);
    MergedTargetNode target;
    target.merged = left.x;
    IZVLinkNode link(&target, false, false, &parent, IZVCmpObject());
    link.setReferenceName("uses");
    link.setDecision(enumZVMergeSide::TakeLeft, false);
    target.setIncludedFlag(true);
    EXPECT_EQ(link.findRoundTripMergedTarget(), left.x);
    EXPECT_EQ(link.getMergedTargetHandle().getId(), left.x->getID());

    // An excluded target node gives nothing: the value is reported lost.
    link.resetApplied();
    target.setIncludedFlag(false);
    EXPECT_EQ(link.findRoundTripMergedTarget(), nullptr);
    EXPECT_TRUE(link.getMergedTargetHandle().isEmpty());
    EXPECT_EQ(IZVLinkNode::takeLostValues().size(), 1u);
}
// Runs the whole way from a setting in the profile to the message shown by applying the holder,
// without the fixture. The target lies in a model outside the comparison, so merging by element
// cannot find it.
TEST(LinkLostValuesTest, AnApplyReportsTheValuesItLostOnce)
{
    ZVTestProfile profile("linklost");
    ZVSettingsAccess::writeGeneralProfileString("DisableMergingLinkByHandle", "1");
    // Settings are cached, so the caches are dropped after the profile is written; they are
    // dropped again at the end to keep this value from later tests.
    IZVLinkNode::resetSettings();
    IZVTreeNode::resetSettingCaches();
    ZVTestManager manager;
    ModelBuilder outside("Outside");
    IClass* foreign = outside.cls(outside.package("Lib"), "Foreign");
    LinkSide left;
    LinkSide right;
    left.refer("dependsOn", foreign);
    // The first release() takes the project out of the builder, the second out of its unique_ptr;
    // from setComparedModels() on, the manager owns it.
    IProject* l = left.model.release().release();
    IProject* r = right.model.release().release();
    manager.setComparedModels(l, l, r, r, false, nullptr, nullptr);
    manager.createRoot();
    IZVTreeNode* holder = manager.findNode(IZVCmpObject(left.holder));
    ASSERT_NE(holder, nullptr);
    holder->setDecision(enumZVMergeSide::TakeLeft, false);
    IZVChildrenIterator it(holder, IZVChildrenIterator::LinksOnly);
    for (IZVTreeNode* link = it.first(); link; link = it.next()) link->setDecision(enumZVMergeSide::TakeLeft, false);

    // Must exist before the apply, since it gathers the messages shown from then on.
    LinkMessages messages;
    holder->applyMergeOfElement();
    std::size_t reports = 0;
    for (const std::string& text : messages.shown)
        if (text.find("dependsOn Lib::Foreign") != std::string::npos) ++reports;
    // Counts the messages that name this value, not the total, so that other messages of the apply
    // do not matter.
    EXPECT_EQ(reports, 1u);
    EXPECT_TRUE(IZVLinkNode::takeLostValues().empty());
    IZVLinkNode::resetSettings();
    IZVTreeNode::resetSettingCaches();
}
class MergedReferenceTest : public LinkFixture {};

// Left refers to x and right to y under the same reference name. As the targets differ, the holder
// gets two one-sided links rather than one pair, and the decisions choose which ids are written.
TEST_F(MergedReferenceTest, TheMergedReferenceHoldsExactlyTheIncludedValues)
{
    left.refer("uses", left.x);
    right.refer("uses", right.y);
    compare(false);
    manager.getRoot()->initDecision(false, false);
    manager.prepareMergeProject();
    std::vector<IZVLinkNode*> links = holderLinks();
    ASSERT_EQ(links.size(), 2u);
    IZVTreeNode* holder = manager.findNode(IZVCmpObject(left.holder));
    // Packs the handles of the holder's references and reads back the ids under "uses". A
    // reference without an entry gives an empty list.
    auto ids = [&] {
        PackedObject packed(left.holder, PackMode::None);
        holder->putReferenceHandles(packed);
        std::vector<QlId> out;
        if (const std::vector<IHandle>* list = packed.getNamesAndValuesHandles().find("uses"))
            for (const IHandle& h : *list) out.push_back(h.getId());
        return out;
    };
    for (IZVLinkNode* link : links) link->setDecision(enumZVMergeSide::TakeLeft, false);
    EXPECT_EQ(ids(), std::vector<QlId>{left.x->getID()});

    // The holder has already been asked for its handles, so its applied state is cleared before
    // the decisions change.
    holder->resetApplied();
    for (IZVLinkNode* link : links) link->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_EQ(ids(), std::vector<QlId>{right.y->getID()});

    holder->resetApplied();
    // Giving both links the decision of their own side includes both values, so the merged
    // reference has two targets although each model had one.
    links[0]->setDecision(links[0]->getSideFlag() ? enumZVMergeSide::TakeRight : enumZVMergeSide::TakeLeft, false);
    links[1]->setDecision(links[1]->getSideFlag() ? enumZVMergeSide::TakeRight : enumZVMergeSide::TakeLeft, false);
    EXPECT_EQ(ids().size(), 2u);
    EXPECT_TRUE(IZVLinkNode::takeLostValues().empty());
}
} // namespace
