/*
 * Checks which menu records the base provider gives for model elements, charts and graphic items
 * in the browser, diagram and restricted contexts, and when it lets code commands through. The
 * fixture builds a class, a sequence diagram with its chart, and a lifeline item. For a menu, a
 * scripted host is first put into g_currentUCMProvider, then the provider fills an empty
 * MenuStructure, and the result is turned into text lines to compare. Tests of the edit group call
 * addEditItems directly, and the code command test asks the provider without building a menu. The
 * host pointer is global and is cleared after each test, while changes to the model last from one
 * call to the next within a test.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "tests/contextmenus/MenuRecordLines.h"
#include "tests/contextmenus/ScriptedUCMProvider.h"
#include "tests/support/ModelBuilder.h"

namespace {

using Context = IUCMProvider::ContextType;

// A line holds the group number, the command id and the label, as in "2:57634 Copy". A popup
// header has id 0, its entries are indented by two spaces, "-" is a separator, and a grayed record
// ends in " (gray)".
std::vector<std::string> records(const MenuStructure& list) { return menuRecordLines(list); }

class BaseProviderTest : public ::testing::Test {
protected:
    // Both sets of metaclasses are registered before the elements below are made. The lifeline
    // item lies on the sequence diagram's chart and shows the role, so tests can change the
    // chart's read-only flag and watch the item's records.
    void SetUp() override
    {
        registerRepositoryMetaclasses();
        registerGraphicsMetaclasses();
        ISubsystem* pkg = builder.package("P");
        cls = builder.cls(pkg, "C");
        IMSC* msc = builder.sequenceDiagram(pkg, "Seq");
        IClassifierRole* role = builder.role(msc, "r");
        chart = builder.make<CGIMscChart>(msc);
        line = builder.make<CGIMscColumnCR>(chart);
        line->SetModelObject(role);
        diagram = msc;
    }
    // The tests leave g_currentUCMProvider pointing at a host that was local to a function or loop
    // and no longer exists, so the pointer is cleared before another test can use it. Freeing the
    // submenu handlers keeps them from carrying over as well.
    void TearDown() override
    {
        g_currentUCMProvider = nullptr;
        UCMDynamicSubmenuHandler::freeAll();
    }
    // The host lives only during this call and must be in place before fillMenu runs. The records
    // are returned as strings, so the result does not depend on the host or the menu afterwards.
    // The two flags are handed to the host, not to the provider.
    std::vector<std::string> fill(IDObject* element, Context context, bool favorites, bool secondary)
    {
        ScriptedUCMProvider host(element, context);
        host.favorites = favorites;
        host.secondary = secondary;
        // The sequence diagram is the current one in every context, the browser included.
        host.currentDiagram = diagram;
        g_currentUCMProvider = &host;
        MenuStructure list;
        IDObjectUCMProvider().fillMenu(&list, element, static_cast<unsigned>(context));
        return records(list);
    }

    ModelBuilder builder;
    IClass* cls = nullptr;
    IDObject* diagram = nullptr;
    CGIMscChart* chart = nullptr;
    CGIMscColumnCR* line = nullptr;
};

// The Navigate popup of a class in the browser when neither host flag is set and no IDE entry
// applies. Tests insert further entries by position, so a change in the order here also moves
// their insertion points.
const std::vector<std::string> kNavigateBrowser = {
    "4:0 Navigate", "  4:42013 Open Main Diagram", "  4:43153 Show Relations in New Diagram",
    "  4:43151 Locate on Diagram", "  4:-", "  4:64347 Search...", "  4:64348 Search Inside...",
    "  4:37232 References...", "  4:10595 Browse from Here", "  4:10593 Add to Favorites"};

TEST_F(BaseProviderTest, AClassInTheBrowser)
{
    struct Case {
        bool favorites, secondary;
        std::vector<std::string> edit, display;
    };
    // Each flag is tried alone. Favorites adds a removal entry and the two move entries at the
    // end, while Add to Favorites stays in Navigate. Deleting from the model is offered in the
    // browser only with the secondary flag.
    const std::vector<Case> cases = {
        {false, false, {}, {}},
        {true, false, {"2:10594 Remove from Favorites"}, {"64:8351 Move Up In Favorites", "64:8352 Move Down In Favorites"}},
        {false, true, {"2:36778 Delete from Model"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = {"0:37199 Features..."};
        expected.insert(expected.end(), c.edit.begin(), c.edit.end());
        expected.push_back("2:38870 Edit Order of Types");
        std::vector<std::string> navigate = kNavigateBrowser;
        // Either flag also brings Locate in Browser. Position 3 is after the header and two
        // entries, so the new line lands just before Locate on Diagram.
        if (c.favorites || c.secondary) navigate.insert(navigate.begin() + 3, "  4:43132 Locate in Browser");
        expected.insert(expected.end(), navigate.begin(), navigate.end());
        expected.insert(expected.end(), c.display.begin(), c.display.end());
        EXPECT_EQ(fill(cls, Context::Browser, c.favorites, c.secondary), expected) << c.favorites << c.secondary;
    }
}

TEST_F(BaseProviderTest, ALifelineInADiagramReadOnlyOrNot)
{
    for (bool readOnly : {false, true}) {
        // The flag is set on the chart, not on the lifeline, and the item's records follow it.
        // Only Cut turns gray; Copy and Remove from View stay enabled.
        chart->setReadOnly(readOnly);
        const std::string gray = readOnly ? " (gray)" : "";
        EXPECT_EQ(fill(line, Context::Diagram, false, false),
                  (std::vector<std::string>{"0:37199 Features...", "2:57635 Cut" + gray, "2:57634 Copy",
                                            "2:37353 Copy with Model", "2:57632 Remove from View", "4:0 Navigate",
                                            "  4:42013 Open Main Diagram", "  4:43132 Locate in Browser", "  4:-", "  4:64347 Search...",
                                            "  4:64348 Search Inside...", "  4:37232 References...",
                                            "  4:10595 Browse from Here", "  4:10593 Add to Favorites",
                                            "64:44546 Format...", "64:34854 Make/Restore Default...",
                                            "64:37330 Expand to fit text", "64:64337 Associate Image..."}))
            << readOnly;
    }
}

TEST_F(BaseProviderTest, TheRestrictedContext)
{
    // This context has its own ids for some entries with familiar labels, such as 38946 instead of
    // 37199 for Features and 38949 instead of 10595 for Browse from Here. Deleting is offered here
    // without the secondary flag, and the label of Locate in Browser keeps its ampersand and tab.
    EXPECT_EQ(fill(cls, Context::Restricted, false, false),
              (std::vector<std::string>{"0:38946 Features...", "2:57634 Copy", "2:36778 Delete from Model",
                                        "2:57642 Select All", "4:0 Navigate", "  4:38947 &Locate in Browser\tCtrl+L",
                                        "  4:-", "  4:37232 References...", "  4:38949 Browse from Here",
                                        "  4:10593 Add to Favorites", "64:0 Printing", "  57607 Print...",
                                        "  57609 Print Preview"}));
}

TEST_F(BaseProviderTest, TheEditGroupInADiagram)
{
    ISubsystem* pkg = builder.package("Q");
    auto* statechartDiagram = builder.make<IStateChartDiagram>(pkg, "SD");
    auto* swimlane = builder.make<ISwimlane>(pkg, "lane");
    auto* note = builder.make<IComment>(pkg, "note");
    IClass* other = builder.cls(pkg, "D");
    auto* inheritance = builder.make<CGIInheritance>(chart);
    inheritance->SetModelObject(builder.generalization(other, cls));
    struct Case {
        const char* name;
        IDObject* element;
        bool behaviour, readOnly;
        std::vector<std::string> edit;
    };
    // A relation can only be removed from the view, and in a behaviour diagram it gets no edit
    // records at all. A lifeline trades Remove from View for Delete from Model there, whereas the
    // annotation gets both. A swimlane has just the delete entry in either kind of diagram.
    const std::vector<Case> cases = {
        {"chart", chart, false, false, {"2:57637 Paste"}},
        {"relation", inheritance, false, false, {"2:57632 Remove from View"}},
        {"relation read-only", inheritance, false, true, {"2:57632 Remove from View (gray)"}},
        {"relation in a behaviour diagram", inheritance, true, false, {}},
        {"lifeline in a behaviour diagram", line, true, true,
         {"2:57635 Cut (gray)", "2:57634 Copy", "2:36778 Delete from Model (gray)"}},
        {"annotation in a behaviour diagram", note, true, false,
         {"2:57635 Cut", "2:57634 Copy", "2:36778 Delete from Model", "2:57632 Remove from View"}},
        {"swimlane in a behaviour diagram", swimlane, true, false, {"2:36778 Delete from Model"}},
        {"swimlane elsewhere", swimlane, false, false,
         {"2:36778 Delete from Model"}},
    };
    for (const Case& c : cases) {
        // Set for every row, so that a read-only row does not affect the next one.
        chart->setReadOnly(c.readOnly);
        ScriptedUCMProvider host(c.element, Context::Diagram);
        // The kind of diagram is taken from the host. The relation and the lifeline stay on the
        // sequence diagram's chart in all rows, and only this pointer makes their diagram count as
        // a behaviour diagram.
        host.currentDiagram = c.behaviour ? static_cast<IDObject*>(statechartDiagram) : diagram;
        g_currentUCMProvider = &host;
        MenuStructure list;
        // Calling the edit step directly, with 2 for the diagram context, keeps the other groups
        // out of the comparison.
        IDObjectUCMProvider().addEditItems(&list, c.element, 2);
        EXPECT_EQ(records(list), c.edit) << c.name;
    }
    chart->setReadOnly(false);
}

TEST_F(BaseProviderTest, ThePairMatchingEntryOnlyWhereAMappingIsSet)
{
    // Takes the last two lines, or fewer if the menu is shorter, so the iterator never goes before
    // the beginning. Two are needed because the wizard entry comes with a separator in front of
    // it.
    auto tail = [this] {
        std::vector<std::string> all = fill(cls, Context::Browser, false, false);
        return std::vector<std::string>(all.end() - std::min<std::size_t>(all.size(), 2), all.end());
    };
    EXPECT_NE(tail().back(), "0:50117 Pair Matching Wizard...");
    cls->setAttr("Mapping::Element::IsMappingSet", "True");
    EXPECT_EQ(tail(), (std::vector<std::string>{"0:-", "0:50117 Pair Matching Wizard..."}));
    // A stored "False" must act like a missing attribute: the value decides, not its presence.
    cls->setAttr("Mapping::Element::IsMappingSet", "False");
    EXPECT_NE(tail().back(), "0:50117 Pair Matching Wizard...");
}

TEST_F(BaseProviderTest, ViewInstanceReferenceFollowsAStereotypeOfThatNameAmongAll)
{
    const std::string entry = "8:65010 View Instance Reference...";
    // Looks for the whole line, so the group, id and label must all match, wherever the entry
    // stands in the menu.
    auto has = [&](IDObject* element, Context context) {
        const std::vector<std::string> all = fill(element, context, false, false);
        return std::find(all.begin(), all.end(), entry) != all.end();
    };
    ISubsystem* pkg = builder.package("Profiles");
    auto* other = builder.make<IStereotype>(pkg, "Other");
    auto* reference = builder.make<IStereotype>(pkg, "InstanceReference");
    EXPECT_FALSE(has(cls, Context::Browser));
    cls->addRef("stereotypes", other->getHandle());
    EXPECT_FALSE(has(cls, Context::Browser));
    // The stereotype counts when it is not the first one applied.
    cls->addRef("stereotypes", reference->getHandle());
    EXPECT_TRUE(has(cls, Context::Browser));
    // The class still has the matching stereotype, so it is the context alone that leaves the
    // entry out.
    EXPECT_FALSE(has(cls, Context::Restricted));
}

TEST_F(BaseProviderTest, TheLocateInIdeEntryFollowsTheConfigurationAndTheElement)
{
    // The IDE is read from the configuration of the project's component, so the component has to
    // be set on the project before any row is tried.
    IComponent* component = builder.component("Build");
    ICodeGenConfigInfo* configuration = builder.configuration(component, "Debug", true);
    builder.project().setComponent(component);
    struct Case {
        const char* name;
        const char* ide;        // null: no IDE set
        bool ofInterest;
        std::string entry;      // "" when none
    };
    const std::vector<Case> cases = {
        {"nothing stored", nullptr, false, ""},
        {"an IDE, the element of no interest", "Workbench", false, ""},
        {"no IDE, the element of interest", nullptr, true, ""},
        {"both", "Workbench", true, "  4:43140 Locate in Workbench"},
        {"an IDE without a name", "", true, "  4:43140 Locate in IDE"},
    };
    for (const Case& c : cases) {
        // Both attributes are removed first, since the rows share one configuration and one class.
        // A null ide leaves the attribute missing.
        configuration->removeAttr("IDE");
        if (c.ide) configuration->setAttr("IDE", c.ide);
        cls->removeAttr("isOfCGInterest");
        if (c.ofInterest) cls->setAttr("isOfCGInterest", "1");
        // An element of interest may be refactored too.
        std::vector<std::string> expected = {"0:37199 Features..."};
        if (c.ofInterest) expected.insert(expected.end(), {"2:0 Refactor", "  36779 Rename..."});
        expected.push_back("2:38870 Edit Order of Types");
        // Remembers where the Navigate header will stand, before the popup is appended. With the
        // two Refactor lines there are four lines so far, so the header is at 4 and the IDE entry
        // goes in at 8, after Locate on Diagram and before the separator.
        const std::size_t navigate = expected.size();
        expected.insert(expected.end(), kNavigateBrowser.begin(), kNavigateBrowser.end());
        if (!c.entry.empty()) expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(navigate + 4), c.entry);
        EXPECT_EQ(fill(cls, Context::Browser, false, false), expected) << c.name;
    }
}

TEST_F(BaseProviderTest, CodeCommandsFollowTheStoredComponentAndProject)
{
    // The current project is global. It is saved here and put back at the end, because the
    // builder's project does not outlive the test. The checks in between use EXPECT, so a failed
    // one does not skip the restoring line.
    IProject* before = CurrentWorkspace::GetActiveProject();
    CurrentProject::setProject(&builder.project());
    IComponent* component = builder.component("Build");
    ICodeGenConfigInfo* configuration = builder.configuration(component, "Debug", true);
    builder.project().setComponent(component);
    IDObjectUCMProvider provider;
    EXPECT_TRUE(provider.isCodeCommandAvailable(42023, cls));
    EXPECT_TRUE(provider.isCodeCommandAvailable(38787, cls));
    // The refusal blocks 42023 and 38787 but not an id the rule does not cover, such as 12345. It
    // stays set for the rest of the test and does not hold back 63051.
    component->setAttr("refuseRoundTrip", "1");
    EXPECT_FALSE(provider.isCodeCommandAvailable(42023, cls));
    EXPECT_FALSE(provider.isCodeCommandAvailable(38787, cls));
    EXPECT_TRUE(provider.isCodeCommandAvailable(12345, cls));

    // Simulating fragments needs a class and either the profile or the configuration's property.
    IPrimitiveOperation* operation = builder.operation(cls, "run");
    auto* activity = builder.make<IActivityGraph>(operation, "act");
    EXPECT_FALSE(provider.isCodeCommandAvailable(63051, cls));
    // The property is enough for the class. The activity, which belongs to an operation of that
    // class, must also be marked isUML2Activity, and a package is refused even with the property
    // on.
    configuration->setAttr("Animation::General::EnableFragmentSimulation", "True");
    EXPECT_TRUE(provider.isCodeCommandAvailable(63051, cls));
    EXPECT_FALSE(provider.isCodeCommandAvailable(63051, activity));
    activity->setAttr("isUML2Activity", "1");
    EXPECT_TRUE(provider.isCodeCommandAvailable(63051, activity));
    EXPECT_FALSE(provider.isCodeCommandAvailable(63051, builder.package("Plain")));
    // The property is taken away and the refusal checked before the profile is added, so the last
    // result can come only from the profile.
    configuration->removeAttr("Animation::General::EnableFragmentSimulation");
    EXPECT_FALSE(provider.isCodeCommandAvailable(63051, cls));
    builder.make<IProfile>(&builder.project(), "SysML");
    EXPECT_TRUE(provider.isCodeCommandAvailable(63051, cls));
    CurrentProject::setProject(before);
}

TEST_F(BaseProviderTest, AnAssociationEndShownOnlyByItsInverseIsARelation)
{
    auto* end = builder.make<CGIAssociationEnd>(chart);
    // Builds a new host and menu on each call and reads the end as it is then, so the second call
    // sees the inverse set in between.
    auto edit = [&] {
        ScriptedUCMProvider host(end, Context::Diagram);
        host.currentDiagram = diagram;
        g_currentUCMProvider = &host;
        MenuStructure list;
        IDObjectUCMProvider().addEditItems(&list, end, 2);
        return records(list);
    };
    EXPECT_EQ(edit(), (std::vector<std::string>{"2:57635 Cut", "2:57634 Copy", "2:37353 Copy with Model",
                                                "2:57632 Remove from View"}));
    // The end never gets a model object of its own. Until now it had the edit records of an
    // ordinary item, and the inverse reference alone reduces them to Remove from View, as for the
    // inheritance in the edit group test.
    end->setRef("inverseModelObject", builder.association(cls, cls, "self"));
    EXPECT_EQ(edit(), (std::vector<std::string>{"2:57632 Remove from View"}));
}

} // namespace
