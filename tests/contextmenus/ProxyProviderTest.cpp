// The records of proxies of remote requirements and of proxy links, before pruning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gemdi/contextmenus/CGIAnnotationUCMProvider.h"
#include "gemdi/contextmenus/IProxyRequirementUCMProvider.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "tests/contextmenus/ItemProviderFixture.h"
#include "tests/contextmenus/ItemRecordLines.h"

namespace {

using Lines = std::vector<std::string>;

class ProxyProviderTest : public ItemProviderFixture {
protected:
    void SetUp() override
    {
        ItemProviderFixture::SetUp();
        proxy = builder.make<IProxyRequirement>(pkg, "REQ-1");
        proxy->setAttr("isFullyLoaded", "1");
    }
    Lines remoteLinks()
    {
        MenuStructure list;
        IProxyRequirementUCMProvider::addRemoteLinkItems(&list, proxy, 1);
        return itemRecordLines(list);
    }
    Lines suspects()
    {
        MenuStructure list;
        IProxyRequirementUCMProvider::addSuspectLinkItems(&list, proxy);
        return itemRecordLines(list);
    }

    IProxyRequirement* proxy = nullptr;
};

TEST_F(ProxyProviderTest, TheRemoteLinkTypesOfTheAddNewPopup)
{
    struct Case {
        const char* name;
        const char* types;
        const char* resource;
        bool testCase;
        Lines entries;
    };
    const std::vector<Case> cases = {
        {"satisfaction and trace", "Satisfaction,trace", "", false, {"62299 Satisfaction", "62300 Trace"}},
        {"other capitals", "satisfaction,Trace", "", false, {}},
        {"test case", "Satisfaction,Refinement", "", true, {"62299 Verification"}},
        {"derivation elsewhere", "Derivation,Refinement", "doors:7", false, {"62297 Derivation", "62298 Refinement"}},
        {"derivation of the folix tool", "Derivation,Refinement", "folix:7", false, {"62298 Refinement"}},
        {"none known", "Containment", "", false, {}},
        {"at most nine", "trace,trace,trace,trace,trace,trace,trace,trace,trace,trace,trace", "", false,
         Lines(9, "62300 Trace")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        proxy->setAttr("remoteLinkTypes", c.types);
        proxy->setAttr("resourceId", c.resource);
        proxy->setAttr("isTestCase", c.testCase ? "1" : "0");
        Lines expected = {"2:0 &Add New"};
        for (const std::string& entry : c.entries) expected.push_back("  " + entry);
        expected.push_back("2:-");
        EXPECT_EQ(remoteLinks(), expected);
    }
    // No popup without remote data, while not fully loaded or with a configuration mismatch.
    proxy->setAttr("globalConfigurationMismatch", "1");
    EXPECT_EQ(remoteLinks(), Lines{});
    proxy->removeAttr("globalConfigurationMismatch");
    proxy->setAttr("isFullyLoaded", "0");
    EXPECT_EQ(remoteLinks(), Lines{});
    proxy->setAttr("isFullyLoaded", "1");
    proxy->removeAttr("remoteLinkTypes");
    EXPECT_EQ(remoteLinks(), Lines{});
}

TEST_F(ProxyProviderTest, SuspectLinksOfARequirementAndOfOneLink)
{
    EXPECT_EQ(suspects(), Lines{});
    proxy->setAttr("linkStatuses", "6,2,4");
    EXPECT_EQ(suspects(), (Lines{"2:10745 ", "2:57020 ", "2:57022 ", "2:-"}));
    auto* link = builder.make<IProxyDependency>(pkg, "link");
    const std::vector<std::pair<const char*, Lines>> cases = {
        {"2", {"8:57019 Watch Link"}},
        {"3", {"8:57019 Clear Suspect Link"}},
        {"4", {"8:57021 Change Link To Suspect", "8:57022 Change Link To Invalid"}},
        {"5", {"8:57020 Change Link To Valid", "8:57022 Change Link To Invalid"}},
        {"6", {"8:57020 Change Link To Valid", "8:57021 Change Link To Suspect"}},
        {"1", {}},
    };
    for (const auto& [value, expected] : cases) {
        link->setAttr("suspect", value);
        MenuStructure list;
        IProxyDependencyUCMProvider::addSuspectItems(&list, link, 2);
        EXPECT_EQ(itemRecordLines(list), expected) << value;
    }
}

TEST_F(ProxyProviderTest, ACommentShowingARemoteRequirementLeadsWithItsLinkTypes)
{
    auto* diagram = builder.make<IDiagram>(pkg, "OMD");
    auto* chart = builder.make<CGIClassChart>(diagram);
    auto* box = builder.make<CGIAnnotation>(chart);
    box->SetModelObject(proxy);
    proxy->setAttr("remoteLinkTypes", "Refinement");
    MenuStructure list;
    CGIAnnotationUCMProvider().fillMenu(&list, box, 2);
    const Lines lines = itemRecordLines(list);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), (Lines{"2:0 &Add New", "  62298 Refinement", "2:-"}));
    EXPECT_EQ(lines[3], "0:37199 Features...");
}

} // namespace
