// The element-choice popups of association ends and dependency arrows, before pruning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gemdi/contextmenus/CGIRelationUCMProviders.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "tests/contextmenus/ItemProviderFixture.h"
#include "tests/contextmenus/ItemRecordLines.h"

namespace {

using Lines = std::vector<std::string>;

// Sets up a class chart in edit mode with one box for each of two classes. A test connects boxes
// with arrow(), runs a provider through added() and compares the records left after those of the
// plain arrow provider. Command ids keep counting within a test, so an expected id depends on the
// calls made before it.
class RelationItemProviderTest : public ItemProviderFixture {
protected:
    void SetUp() override
    {
        ItemProviderFixture::SetUp();
        chart = builder.make<CGIClassChart>(builder.make<IDiagram>(pkg, "OMD"));
        // Edit mode is the starting state because several selection popups lose their entries and
        // are disabled outside it; tests switch it off for those checks.
        chart->SetEditMode(true);
        other = builder.cls(pkg, "D");
        from = box(cls);
        to = box(other);
    }
    CGIClass* box(IClass* shown)
    {
        auto* made = builder.make<CGIClass>(chart);
        made->SetModelObject(shown);
        return made;
    }
    // A null `shown` leaves the arrow without a model element; a null end is passed on as it is
    // and stands for an unattached arrow.
    template <class T> T* arrow(IDObject* shown, CGIObject* source, CGIObject* target)
    {
        auto* made = builder.make<T>(chart);
        if (shown) made->SetModelObject(shown);
        made->SetArrowSource(source);
        made->SetArrowTarget(target);
        return made;
    }
    // Fills one list with the tested provider and one with the arrow provider, then cuts as many
    // leading lines as the second has: with 3 base lines out of 5, the last 2 remain. This holds
    // only if the base records come first and unchanged in number. Each call registers the
    // candidates anew.
    template <class Provider> Lines added(IDObject* element)
    {
        MenuStructure all, base;
        Provider().fillMenu(&all, element, 2);
        CGIArrowUCMProvider().fillMenu(&base, element, 2);
        const Lines lines = itemRecordLines(all);
        return Lines(lines.begin() + static_cast<long>(itemRecordLines(base).size()), lines.end());
    }

    // The role itself is made even for null, so the box then has a model element but no formal
    // classifier.
    CGIClassifierRole* roleBox(IClass* shown)
    {
        auto* role = builder.make<IClassifierRole>(pkg, "r");
        if (shown) role->setRef("formalClassifier", shown);
        auto* made = builder.make<CGIClassifierRole>(chart);
        made->SetModelObject(role);
        return made;
    }

    CGIClassChart* chart = nullptr;
    IClass* other = nullptr;
    CGIClass* from = nullptr;
    CGIClass* to = nullptr;
};

TEST_F(RelationItemProviderTest, AnAssociationEndListsTheAssociationsBetweenItsClasses)
{
    IAssociationEnd* forward = builder.association(cls, other, "itsD");
    IAssociationEnd* twoWay = builder.association(cls, other, "left");
    IAssociationEnd* back = builder.association(other, cls, "right");
    // The two ends point at each other, which makes them one association: a single entry
    // "left-right" instead of one for each direction.
    twoWay->setRef("inverse", back);
    back->setRef("inverse", twoWay);
    IAssociationEnd* oneWayBack = builder.association(other, cls, "itsC");
    // The link name replaces the end's name and arrow in the menu: the entry reads "owns" and not
    // "->itsD".
    forward->setAttr("linkName", "owns");
    auto* item = arrow<CGIAssociationEnd>(twoWay, from, to);
    EXPECT_EQ(added<CGIAssociationEndUCMProvider>(item),
              (Lines{"8:0 Select Association", "  60000 owns", "  60001 left-right [x]", "  60002 itsC<-"}));
    // Keys are numbered from 1 within a menu, while the ids go on from 60000, so the third key
    // belongs to 60002.
    EXPECT_EQ(host.registered, (Lines{"SetCoreObjectCommand1", "SetCoreObjectCommand2", "SetCoreObjectCommand3"}));
    EXPECT_EQ(host.targets[60002], oneWayBack);
    // Outside edit mode the popup's title alone, disabled.
    chart->SetEditMode(false);
    EXPECT_EQ(added<CGIAssociationEndUCMProvider>(item), (Lines{"8:0 Select Association [d]"}));
    // A self-association is listed once.
    IAssociationEnd* self = builder.association(cls, cls, "next");
    chart->SetEditMode(true);
    // The id is 60006 because both calls before took three ids each, the disabled popup included:
    // 60000 to 60002 and 60003 to 60005.
    EXPECT_EQ(added<CGIAssociationEndUCMProvider>(arrow<CGIAssociationEnd>(self, from, from)),
              (Lines{"8:0 Select Association", "  60006 ->next [x]"}));
    // Unattached or without a host: nothing.
    EXPECT_EQ(added<CGIAssociationEndUCMProvider>(arrow<CGIAssociationEnd>(self, from, nullptr)), Lines{});
}

TEST_F(RelationItemProviderTest, LongCandidateListsEndWithTheOverflowRecord)
{
    // Eight is the last count without an overflow record; 9 is the first with one, giving a title,
    // eight entries and the overflow line, ten in all.
    for (const int count : {8, 9, 10, 30}) {
        SCOPED_TRACE(count);
        // A new target class on each pass keeps the dependencies of earlier passes out of the
        // candidates, as all of them start at the same class.
        IClass* target = builder.cls(pkg, "T" + std::to_string(count));
        std::vector<IDObject*> dependencies;
        for (int i = 0; i < count; ++i) dependencies.push_back(builder.dependency(cls, target, "d" + std::to_string(i)));
        host.registered.clear();
        const Lines lines =
            added<CGIInheritanceUCMProvider>(arrow<CGIInheritance>(dependencies[0], from, box(target)));
        // Every candidate is registered, also those beyond the eight shown.
        EXPECT_EQ(host.registered.size(), std::size_t(count));
        const std::size_t shown = std::min<std::size_t>(count, 8);
        ASSERT_EQ(lines.size(), 1 + shown + (count > 8 ? 1 : 0));
        EXPECT_EQ(lines[0], "8:0 Select Dependency");
        // Only the end of the line is compared, as the ids run on from pass to pass.
        EXPECT_EQ(lines[1].substr(lines[1].size() - 6), "d0 [x]");
        if (count > 8) EXPECT_EQ(lines.back(), "  36877 More Candidates...");
        else EXPECT_EQ(lines.back().substr(lines.back().size() - 2), "d7");
    }
}

TEST_F(RelationItemProviderTest, ARemoteDependencyShowsItsSuspectRecords)
{
    auto* link = builder.make<IProxyDependency>(cls, "remote");
    link->setRef("dependsOn", other);
    link->setAttr("suspect", "3");
    EXPECT_EQ(added<CGIInheritanceUCMProvider>(arrow<CGIInheritance>(link, from, to)),
              (Lines{"8:0 Select Dependency", "  60000 remote [x]", "8:57019 Clear Suspect Link"}));
}

TEST_F(RelationItemProviderTest, AnEndBetweenInstancesAlsoListsTheSuperClassesAssociations)
{
    IClass* baseC = builder.cls(pkg, "BaseC");
    IClass* baseD = builder.cls(pkg, "BaseD");
    builder.generalization(cls, baseC);
    builder.generalization(other, baseD);
    IAssociationEnd* direct = builder.association(cls, other, "itsD");
    // Reached only through the super classes of both ends; it must appear once the arrow has an
    // instance at each end.
    builder.association(baseC, baseD, "itsBaseD");
    builder.association(cls, baseD, "toBase");
    IAssociationEnd* back = builder.association(baseD, cls, "itsC");
    auto* item = arrow<CGIAssociationEnd>(direct, from, to);
    // Without both instances only the direct associations.
    EXPECT_EQ(added<CGIAssociationEndUCMProvider>(item), (Lines{"8:0 Select Association", "  60000 ->itsD [x]"}));
    // With both instances set, the order expected here is own associations, own class to super
    // class, super class to super class, then the backward one.
    item->setRef("sourceInstance", builder.make<IInstanceSpecification>(pkg, "c"));
    item->setRef("targetInstance", builder.make<IInstanceSpecification>(pkg, "d"));
    // Marks a second entry: both the forward end shown and this inverse one get [x].
    item->setRef("inverseModelObject", back);
    // Drops the key of the first call; the ids still go on at 60001.
    host.registered.clear();
    EXPECT_EQ(added<CGIAssociationEndUCMProvider>(item),
              (Lines{"8:0 Select Association", "  60001 ->itsD [x]", "  60002 ->toBase", "  60003 ->itsBaseD",
                     "  60004 itsC<- [x]"}));
    EXPECT_EQ(host.registered, (Lines{"SetCoreObjectCommand1", "SetCoreObjectCommand2", "SetCoreObjectCommand3",
                                      "SetCoreObjectCommand4"}));
    // A self-association between instances: the backward super-class step is skipped.
    builder.association(cls, baseC, "up");
    auto* selfItem = arrow<CGIAssociationEnd>(builder.association(cls, cls, "next"), from, from);
    selfItem->setRef("sourceInstance", builder.make<IInstanceSpecification>(pkg, "c1"));
    selfItem->setRef("targetInstance", builder.make<IInstanceSpecification>(pkg, "c2"));
    const Lines selfLines = added<CGIAssociationEndUCMProvider>(selfItem);
    // The expected three lines are the title, "->next" as 60005 and "->up" as 60006; a backward
    // pass over the super class would list "->up" again.
    EXPECT_EQ(std::count(selfLines.begin(), selfLines.end(), "  60006 ->up"), 1);
    EXPECT_EQ(selfLines.size(), 3u);
}

TEST_F(RelationItemProviderTest, ACollaborationMessageAndItsLabelOfferTheReceiversOperations)
{
    IClass* base = builder.cls(pkg, "B");
    // Makes "stop" an inherited operation of the receiver; it is offered after the receiver's own,
    // without the name of its class.
    builder.generalization(other, base);
    IPrimitiveOperation* own = builder.operation(other, "go");
    builder.operation(base, "stop");
    CGIClassifierRole* sender = roleBox(cls), *receiver = roleBox(other);
    auto* model = builder.make<IMessage>(pkg, "m");
    model->setRef("formalMessage", own);
    auto* message = arrow<CGIMessage>(model, sender, receiver);
    const Lines expected = {"8:5408 Change direction", "8:0 Realization Of ", "  60000 go() [x]", "  60001 stop()"};
    EXPECT_EQ(added<CGIMessageUCMProvider>(message), expected);
    auto* label = builder.make<CGIMessageLabel>(chart);
    // The label finds its message through this reference and offers the same records.
    label->setRef("follows", message);
    MenuStructure all, base2;
    CGIMessageLabelUCMProvider().fillMenu(&all, label, 2);
    // The label's base is the plain object provider, so added(), which subtracts the arrow's
    // records, does not fit and the cut is made by hand.
    CGIObjectUCMProvider().fillMenu(&base2, label, 2);
    const Lines lines = itemRecordLines(all);
    EXPECT_EQ(Lines(lines.begin() + static_cast<long>(itemRecordLines(base2).size()), lines.end()),
              (Lines{"8:5408 Change direction", "8:0 Realization Of ", "  60002 go() [x]", "  60003 stop()"}));
    // Outside edit mode the popup is disabled; a target box without a formal classifier gives nothing.
    chart->SetEditMode(false);
    EXPECT_EQ(added<CGIMessageUCMProvider>(message), (Lines{"8:5408 Change direction", "8:0 Realization Of  [d]"}));
    EXPECT_EQ(added<CGIMessageUCMProvider>(arrow<CGIMessage>(model, sender, roleBox(nullptr))), Lines{});
}

TEST_F(RelationItemProviderTest, AnAssociationRoleListsForwardThenOneWayBackAssociations)
{
    IAssociationEnd* forward = builder.association(cls, other, "itsD");
    IAssociationEnd* twoWay = builder.association(other, cls, "left");
    twoWay->setRef("inverse", forward);
    forward->setRef("inverse", twoWay);
    builder.association(other, cls, "itsC");
    auto* role = builder.make<IAssociationRole>(pkg, "link");
    // This reference decides the [x]; the forward end's name comes first, so the pair reads
    // "itsD-left".
    role->setRef("formalAssoc2", forward);
    auto* item = arrow<CGIAssociationRole>(role, roleBox(cls), roleBox(other));
    EXPECT_EQ(added<CGIAssociationRoleUCMProvider>(item),
              (Lines{"8:0 Realization Of ", "  60000 itsD-left [x]", "  60001 itsC<-"}));
    // Only in the diagram context; a role of a class to itself lists its own associations only.
    MenuStructure browser, browserBase;
    // Context 1 must give exactly the records of the arrow provider; as no id is used up there,
    // the next popup goes on at 60002.
    CGIAssociationRoleUCMProvider().fillMenu(&browser, item, 1);
    CGIArrowUCMProvider().fillMenu(&browserBase, item, 1);
    EXPECT_EQ(itemRecordLines(browser), itemRecordLines(browserBase));
    CGIClassifierRole* self = roleBox(cls);
    builder.association(cls, cls, "next");
    EXPECT_EQ(added<CGIAssociationRoleUCMProvider>(arrow<CGIAssociationRole>(role, self, self)),
              (Lines{"8:0 Realization Of ", "  60002 ->next"}));
    // Without classes the popup is still there, empty, in edit mode.
    EXPECT_EQ(added<CGIAssociationRoleUCMProvider>(arrow<CGIAssociationRole>(role, self, nullptr)),
              (Lines{"8:0 Realization Of "}));
}

TEST_F(RelationItemProviderTest, AnInformationFlowListsTheFlowsThroughTheSamePorts)
{
    IDObject* port1 = builder.make<IPort>(cls, "p1");
    IDObject* port2 = builder.make<IPort>(other, "p2");
    // The flows run between the same two classes and differ only in name and ports; a null port is
    // left unset.
    auto flow = [&](const std::string& name, IDObject* via1, IDObject* via2) {
        auto* made = builder.make<IInformationFlow>(pkg, name);
        made->setRef("end1", cls);
        made->setRef("end2", other);
        if (via1) made->setRef("end1Port", via1);
        if (via2) made->setRef("end2Port", via2);
        return made;
    };
    IInformationFlow* shown = flow("data", port1, port2);
    // Shares just one port with the shown flow, so it is not among the candidates.
    flow("elsewhere", port1, nullptr);
    flow("control", port1, port2);
    auto* item = arrow<CGIInformationFlow>(shown, from, to);
    chart->SetEditMode(false);
    // Enabled whatever the chart's mode.
    EXPECT_EQ(added<CGIInformationFlowUCMProvider>(item),
              (Lines{"8:0 Select Flow", "  60000 data [x]", "  60001 control"}));
    // A flow without end ports has no "Select Flow", yet an embedded one may be flipped.
    auto* loose = arrow<CGIInformationFlow>(flow("loose", nullptr, nullptr), from, to);
    loose->setAttr("isEmbedded", "1");
    EXPECT_EQ(added<CGIInformationFlowUCMProvider>(loose), (Lines{"8:5424 Flip Flow Direction"}));
    // Without a model element at an end: disabled.
    auto* empty = builder.make<CGIClass>(chart);
    EXPECT_EQ(added<CGIInformationFlowUCMProvider>(arrow<CGIInformationFlow>(shown, from, empty)),
              (Lines{"8:0 Select Flow [d]"}));
    // An arrow marked as not valid loses even the popup's title.
    item->setAttr("isValid", "0");
    EXPECT_EQ(added<CGIInformationFlowUCMProvider>(item), Lines{});
}

TEST_F(RelationItemProviderTest, AnObjectLinkWithThreeLinksAndTwoAssociationsRegistersKeysOneToFive)
{
    IClass* base = builder.cls(pkg, "BaseD");
    builder.generalization(other, base);
    IAssociationEnd* direct = builder.association(cls, other, "itsD");
    // Leads to the base of the target class and is offered for instantiation all the same.
    builder.association(cls, base, "itsBase");
    auto* c = builder.make<IInstanceSpecification>(pkg, "c");
    auto* d = builder.make<IInstanceSpecification>(pkg, "d");
    c->setRef("classifier", cls);
    d->setRef("classifier", other);
    auto link = [&](const std::string& name, IDObject* a, IDObject* b) {
        auto* made = builder.make<IObjectLink>(pkg, name);
        made->setRef("from", a);
        made->setRef("to", b);
        return made;
    };
    IObjectLink* shown = link("l1", c, d);
    // A link in the opposite direction counts as well; "toSelf" does not, since it touches only
    // one of the two instances.
    link("l2", d, c);
    link("l3", c, d);
    link("toSelf", c, c);
    shown->setRef("instantiates", direct);
    auto instanceBox = [&](IDObject* instance) {
        auto* made = builder.make<CGIObjectInstance>(chart);
        made->SetModelObject(instance);
        return made;
    };
    auto* item = arrow<CGIObjectLink>(shown, instanceBox(c), instanceBox(d));
    host.registered.clear();
    // One numbering runs through both popups: three links take 60000 to 60002, the two
    // associations 60003 and 60004.
    EXPECT_EQ(added<CGIObjectLinkUCMProvider>(item),
              (Lines{"8:0 Select Link", "  60000 l1 [x]", "  60001 l2", "  60002 l3",
                     "8:0 Select Association to instantiate", "  60003 ->itsD [x]", "  60004 ->itsBase"}));
    EXPECT_EQ(host.registered, (Lines{"SetCoreObjectCommand1", "SetCoreObjectCommand2", "SetCoreObjectCommand3",
                                      "SetCoreObjectCommand4", "SetCoreObjectCommand5"}));
    // No matching link: "Select Link" disabled; no model element: no association popup.
    auto* e = builder.make<IInstanceSpecification>(pkg, "e");
    auto* lonely = arrow<CGIObjectLink>(nullptr, instanceBox(d), instanceBox(e));
    EXPECT_EQ(added<CGIObjectLinkUCMProvider>(lonely), (Lines{"8:0 Select Link [d]"}));
    // Outside edit mode both popups are disabled; an unattached link gets nothing.
    chart->SetEditMode(false);
    EXPECT_EQ(added<CGIObjectLinkUCMProvider>(item),
              (Lines{"8:0 Select Link [d]", "8:0 Select Association to instantiate [d]"}));
    EXPECT_EQ(added<CGIObjectLinkUCMProvider>(arrow<CGIObjectLink>(shown, instanceBox(c), nullptr)), Lines{});
}

} // namespace
