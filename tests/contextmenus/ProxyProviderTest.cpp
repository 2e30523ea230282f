// The records of proxies of remote requirements and of proxy links, before pruning.
#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gemdi/contextmenus/CGIAnnotationUCMProvider.h"
#include "gemdi/contextmenus/IProxyRequirementUCMProvider.h"
#include "gemdi/contextmenus/IProxySubsystemUCMProvider.h"
#include "gemdi/contextmenus/UCMProviderClasses.h"
#include "platform/util/IAppProfileService.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "tests/contextmenus/ItemProviderFixture.h"
#include "tests/contextmenus/ItemRecordLines.h"

namespace {

using Lines = std::vector<std::string>;

// Adds a remote requirement to the item fixture's package and turns the records built for it into
// lines. It is marked fully loaded at the start because the remote link popup is withheld
// otherwise; tests change its attributes and ask again.
class ProxyProviderTest : public ItemProviderFixture {
protected:
    void SetUp() override
    {
        // The base setup comes first, since it creates the package that owns the proxy.
        ItemProviderFixture::SetUp();
        proxy = builder.make<IProxyRequirement>(pkg, "REQ-1");
        proxy->setAttr("isFullyLoaded", "1");
    }
    // Fills a fresh list on each call, so the lines reflect the attributes at that moment and no
    // earlier result.
    Lines remoteLinks()
    {
        MenuStructure list;
        IProxyRequirementUCMProvider::addRemoteLinkItems(&list, proxy, 1);
        return itemRecordLines(list);
    }
    // Takes its records straight from the static helper, so no other part of a requirement's menu
    // appears in the lines.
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
    // Type names are matched with their capitals: "Satisfaction" and "trace" count, "satisfaction"
    // and "Trace" do not. For a test case, Satisfaction keeps command 62299 but reads
    // "Verification", and Refinement is dropped. Derivation is left out when the resource id names
    // the folix tool. Repeated types are not merged, and the list stops after nine entries.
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
        // All three attributes are written in every round, because the same proxy serves all
        // cases.
        proxy->setAttr("remoteLinkTypes", c.types);
        proxy->setAttr("resourceId", c.resource);
        proxy->setAttr("isTestCase", c.testCase ? "1" : "0");
        // The popup and its closing separator are expected even when no type is known; then they
        // stand next to each other.
        Lines expected = {"2:0 &Add New"};
        for (const std::string& entry : c.entries) expected.push_back("  " + entry);
        expected.push_back("2:-");
        EXPECT_EQ(remoteLinks(), expected);
    }
    // No popup without remote data, while not fully loaded or with a configuration mismatch.
    proxy->setAttr("globalConfigurationMismatch", "1");
    EXPECT_EQ(remoteLinks(), Lines{});
    // Each condition is undone before the next is set, so every empty result has a single cause.
    proxy->removeAttr("globalConfigurationMismatch");
    proxy->setAttr("isFullyLoaded", "0");
    EXPECT_EQ(remoteLinks(), Lines{});
    proxy->setAttr("isFullyLoaded", "1");
    proxy->removeAttr("remoteLinkTypes");
    EXPECT_EQ(remoteLinks(), Lines{});
}

TEST_F(ProxyProviderTest, SuspectLinksOfARequirementAndOfOneLink)
{
    // A requirement without link statuses gets no records, not even a separator.
    EXPECT_EQ(suspects(), Lines{});
    proxy->setAttr("linkStatuses", "6,2,4");
    // The records have no text at this stage, which leaves the space after the command at the end
    // of each line. The separator closes the group.
    EXPECT_EQ(suspects(), (Lines{"2:10745 ", "2:57020 ", "2:57022 ", "2:-"}));
    auto* link = builder.make<IProxyDependency>(pkg, "link");
    // Statuses 4, 5 and 6 each offer the two changes that lead elsewhere: 4 leaves out "Valid"
    // (57020), 5 "Suspect" (57021) and 6 "Invalid" (57022). Statuses 2 and 3 share command 57019
    // under different texts, and 1 offers nothing.
    const std::vector<std::pair<const char*, Lines>> cases = {
        {"2", {"8:57019 Watch Link"}},
        {"3", {"8:57019 Clear Suspect Link"}},
        {"4", {"8:57021 Change Link To Suspect", "8:57022 Change Link To Invalid"}},
        {"5", {"8:57020 Change Link To Valid", "8:57022 Change Link To Invalid"}},
        {"6", {"8:57020 Change Link To Valid", "8:57021 Change Link To Suspect"}},
        {"1", {}},
    };
    for (const auto& [value, expected] : cases) {
        // The link is reused with a new status each round, while the list is new, so records do
        // not pile up.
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
    // The annotation shows the requirement instead of a comment, which is what brings the link
    // types into its menu.
    box->SetModelObject(proxy);
    proxy->setAttr("remoteLinkTypes", "Refinement");
    MenuStructure list;
    CGIAnnotationUCMProvider().fillMenu(&list, box, 2);
    const Lines lines = itemRecordLines(list);
    ASSERT_GE(lines.size(), 3u);
    // The popup and its separator have to come before the annotation's usual records, which start
    // with "Features...".
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), (Lines{"2:0 &Add New", "  62298 Refinement", "2:-"}));
    EXPECT_EQ(lines[3], "0:37199 Features...");
}

// The settings are written to the process profile and read again after the reset.
void setRemoteRequirementSettings(bool create, bool add)
{
    IAppProfileService::ProcessService().WriteProfileString("General", "EnableCreateRemoteRequirement",
                                                           create ? "True" : "False");
    IAppProfileService::ProcessService().WriteProfileString("General", "EnableAddRemoteRequirement",
                                                           add ? "True" : "False");
    // The reset follows both writes, so the next reading sees the new pair of values.
    IProxySubsystemUCMProvider::resetSettings();
}

TEST_F(ProxyProviderTest, ProxyPackagesByStatusKindContextAndSettings)
{
    // The provider is looked up by name and created through its table row, so the test covers the
    // registration as well as the records.
    const UCMProviderClass* row = UCMProviderClasses::find("IProxySubsystemUCMProvider");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->create, nullptr);
    // The row's create function hands over a new object, which the unique_ptr deletes at the end
    // of the test.
    std::unique_ptr<IMetaclassUCMProvider> made(row->create());
    ASSERT_NE(dynamic_cast<IProxySubsystemUCMProvider*>(made.get()), nullptr);

    struct Case {
        const char* name;
        const char* status;
        const char* kind; // "collection", "project" or ""
        bool flag;
        const char* addCollection; // null: the package supplies no menu
        const char* statuses;
        bool create, add;
        unsigned context;
        Lines own; // the records between "Navigate to Original Tool" and the navigation records
    };
    // Context 1 is the browser and 2 a diagram. A package with status 0 gets only its one record,
    // whatever its kind, link statuses and settings say. "501 Alpha;502 Beta" is split at the
    // semicolon into command and text, giving the entries 501 and 502, and this popup appears in
    // the browser only. With both settings on, a diagram gets 10729, while the browser gets 10747
    // and 10727 with a separator between them.
    const std::vector<Case> cases = {
        {"not loaded", "0", "collection", false, nullptr, "2", true, true, 1, {"2:10726 "}},
        {"plain remote package", "2", "", false, nullptr, "", false, false, 1, {"2:10730 ", "2:-"}},
        {"collection with its flag clear", "2", "collection", false, nullptr, "", false, false, 2,
         {"2:10731 ", "2:10730 ", "2:-"}},
        {"collection in the browser", "3", "collection", true, nullptr, "", false, false, 1,
         {"2:10731 ", "2:-", "2:10749 "}},
        {"project with its add-collection menu", "2", "project", false, "501 Alpha;502 Beta", "", false, false, 1,
         {"2:10731 ", "2:-", "2:-", "2:0 ", "  501 Alpha", "  502 Beta"}},
        {"project with an empty add-collection menu", "2", "project", false, "", "", false, false, 1,
         {"2:10731 ", "2:-", "2:-", "2:0 "}},
        {"project without one", "2", "project", false, nullptr, "", false, false, 1, {"2:10731 ", "2:-"}},
        {"add-collection menu only in the browser", "2", "project", false, "501 Alpha", "", false, false, 2,
         {"2:10731 ", "2:-"}},
        {"suspect links", "2", "", false, nullptr, "6,3", false, false, 2,
         {"2:10730 ", "2:-", "2:-", "2:10746 ", "2:57022 "}},
        {"both settings in a diagram", "2", "", false, nullptr, "", true, true, 2,
         {"2:10730 ", "2:-", "2:-", "2:10729 "}},
        {"both settings in the browser", "2", "", false, nullptr, "", true, true, 1,
         {"2:10730 ", "2:-", "2:-", "1:10747 ", "2:-", "2:10727 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has its own package, so attributes of an earlier case cannot leak into the
        // next.
        auto* package = builder.make<IProxySubsystem>(pkg, c.name);
        package->setAttr("contextMenuStatus", c.status);
        package->setAttr("isCollection", std::string(c.kind) == "collection" ? "1" : "0");
        package->setAttr("isProjectOrDB", std::string(c.kind) == "project" ? "1" : "0");
        package->setAttr("collectionFlag", c.flag ? "1" : "0");
        // Null leaves the attribute unset, which stands for a package that supplies no such menu.
        if (c.addCollection) package->setAttr("addCollectionMenu", c.addCollection);
        package->setAttr("linkStatuses", c.statuses);
        // The settings are process-wide, so each case writes both and resets them before the menu
        // is filled.
        setRemoteRequirementSettings(c.create, c.add);
        MenuStructure list;
        made->fillMenu(&list, package, c.context);
        const Lines lines = itemRecordLines(list);
        // The package's own records are found by the fixed entry in front of them, which keeps the
        // test independent of what precedes it.
        const auto first = std::find(lines.begin(), lines.end(), "2:26041 Navigate to Original Tool");
        ASSERT_NE(first, lines.end());
        // Guards the step back to the entry before it.
        ASSERT_NE(first, lines.begin());
        EXPECT_EQ(*(first - 1), "2:26062 ");
        const std::size_t from = static_cast<std::size_t>(first - lines.begin()) + 1;
        // Checked before the range is built, which would otherwise run past the end when records
        // are missing.
        ASSERT_GE(lines.size(), from + c.own.size());
        EXPECT_EQ(Lines(first + 1, first + 1 + static_cast<std::ptrdiff_t>(c.own.size())), c.own);
        // What follows is the navigation records, never a separator left behind by the package's own records.
        if (from + c.own.size() < lines.size()) {
            EXPECT_NE(lines[from + c.own.size()], "2:-");
        }
    }
    // The settings are kept for the run: a change is seen only after the reset.
    auto* package = builder.make<IProxySubsystem>(pkg, "kept");
    package->setAttr("contextMenuStatus", "2");
    // Adding is switched on and creating off, and the first fill runs with these values.
    setRemoteRequirementSettings(false, true);
    MenuStructure before;
    made->fillMenu(&before, package, 2);
    // Written directly, without the helper, because the helper would also reset the kept settings.
    IAppProfileService::ProcessService().WriteProfileString("General", "EnableAddRemoteRequirement", "False");
    MenuStructure after;
    made->fillMenu(&after, package, 2);
    // Equal lines show that the second fill still used the kept value, although the profile now
    // says "False".
    EXPECT_EQ(itemRecordLines(before), itemRecordLines(after));
    // Leaves both settings off, and the kept values reset, for tests that run later in the same
    // process.
    setRemoteRequirementSettings(false, false);
}

} // namespace
