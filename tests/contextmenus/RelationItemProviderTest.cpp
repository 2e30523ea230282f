// The element-choice popups of association ends and dependency arrows, before pruning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gemdi/contextmenus/CGIRelationUCMProviders.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "tests/contextmenus/ItemProviderFixture.h"
#include "tests/contextmenus/ItemRecordLines.h"

namespace {

using Lines = std::vector<std::string>;

class RelationItemProviderTest : public ItemProviderFixture {
protected:
    void SetUp() override
    {
        ItemProviderFixture::SetUp();
        chart = builder.make<CGIClassChart>(builder.make<IDiagram>(pkg, "OMD"));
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
    template <class T> T* arrow(IDObject* shown, CGIObject* source, CGIObject* target)
    {
        auto* made = builder.make<T>(chart);
        if (shown) made->SetModelObject(shown);
        made->SetArrowSource(source);
        made->SetArrowTarget(target);
        return made;
    }
    template <class Provider> Lines added(IDObject* element)
    {
        MenuStructure all, base;
        Provider().fillMenu(&all, element, 2);
        CGIArrowUCMProvider().fillMenu(&base, element, 2);
        const Lines lines = itemRecordLines(all);
        return Lines(lines.begin() + static_cast<long>(itemRecordLines(base).size()), lines.end());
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
    twoWay->setRef("inverse", back);
    back->setRef("inverse", twoWay);
    IAssociationEnd* oneWayBack = builder.association(other, cls, "itsC");
    forward->setAttr("linkName", "owns");
    auto* item = arrow<CGIAssociationEnd>(twoWay, from, to);
    EXPECT_EQ(added<CGIAssociationEndUCMProvider>(item),
              (Lines{"8:0 Select Association", "  60000 owns", "  60001 left-right [x]", "  60002 itsC<-"}));
    EXPECT_EQ(host.registered, (Lines{"SetCoreObjectCommand1", "SetCoreObjectCommand2", "SetCoreObjectCommand3"}));
    EXPECT_EQ(host.targets[60002], oneWayBack);
    // Outside edit mode the popup's title alone, disabled.
    chart->SetEditMode(false);
    EXPECT_EQ(added<CGIAssociationEndUCMProvider>(item), (Lines{"8:0 Select Association [d]"}));
    // A self-association is listed once.
    IAssociationEnd* self = builder.association(cls, cls, "next");
    chart->SetEditMode(true);
    EXPECT_EQ(added<CGIAssociationEndUCMProvider>(arrow<CGIAssociationEnd>(self, from, from)),
              (Lines{"8:0 Select Association", "  60006 ->next [x]"}));
    // Unattached or without a host: nothing.
    EXPECT_EQ(added<CGIAssociationEndUCMProvider>(arrow<CGIAssociationEnd>(self, from, nullptr)), Lines{});
}

TEST_F(RelationItemProviderTest, LongCandidateListsEndWithTheOverflowRecord)
{
    for (const int count : {8, 9, 10, 30}) {
        SCOPED_TRACE(count);
        IClass* target = builder.cls(pkg, "T" + std::to_string(count));
        std::vector<IDObject*> dependencies;
        for (int i = 0; i < count; ++i) dependencies.push_back(builder.dependency(cls, target, "d" + std::to_string(i)));
        host.registered.clear();
        const Lines lines =
            added<CGIInheritanceUCMProvider>(arrow<CGIInheritance>(dependencies[0], from, box(target)));
        EXPECT_EQ(host.registered.size(), std::size_t(count));
        const std::size_t shown = std::min<std::size_t>(count, 8);
        ASSERT_EQ(lines.size(), 1 + shown + (count > 8 ? 1 : 0));
        EXPECT_EQ(lines[0], "8:0 Select Dependency");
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

} // namespace
