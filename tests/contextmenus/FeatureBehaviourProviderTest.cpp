// The records of features (attributes, operations, receptions) and behaviours (transitions, connectors,
// statecharts, activities, states), before pruning.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/IActivityGraphUCMProvider.h"
#include "gemdi/contextmenus/IAttributeUCMProvider.h"
#include "gemdi/contextmenus/IConnectorUCMProvider.h"
#include "gemdi/contextmenus/IEventUCMProvider.h"
#include "gemdi/contextmenus/IOperationUCMProvider.h"
#include "gemdi/contextmenus/IStateChartUCMProvider.h"
#include "gemdi/contextmenus/IStateUCMProvider.h"
#include "gemdi/contextmenus/ITransitionUCMProvider.h"
#include "platform/repository/IProject.h"
#include "tests/contextmenus/ProviderRecordDiff.h"
#include "tests/contextmenus/ProviderTestModel.h"
#include "tests/contextmenus/ScriptedUCMProvider.h"

namespace {

using Lines = std::vector<std::string>;

// Uses two views of a provider: all() gives the complete menu, where positions between records
// matter, and addedRecordLines gives the records one provider has beyond another.
class FeatureBehaviourProviderTest : public ProviderTestModel {
protected:
    void SetUp() override
    {
        // The base model has to stand before simulation is switched on. The Simulate records
        // expected for statecharts and activities rely on this step.
        ProviderTestModel::SetUp();
        enableSimulation();
    }
    template <class Provider> static Lines all(IDObject* element, unsigned context)
    {
        // A new list and a new provider on each call, so no record of an earlier call can slip
        // into the result.
        MenuStructure list;
        Provider().fillMenu(&list, element, context);
        return menuRecordLines(list);
    }
};

TEST_F(FeatureBehaviourProviderTest, AFilesAttributeIsEditedInTheBrowserOnly)
{
    // The file belongs to the project's component and owns the attribute directly. An attribute
    // owned by a class, checked last, gets no such record.
    auto* file = builder.make<IFile>(builder.project().getComponent(), "main.c");
    auto* attribute = builder.make<IAttribute>(file, "counter");
    using Added = Lines (*)(IDObject*, unsigned);
    const Added added = &addedRecordLines<IAttributeUCMProvider, IVariableUCMProvider>;
    EXPECT_EQ(added(attribute, 1), Lines{"8:38793 Edit Attribute"});
    EXPECT_EQ(added(attribute, 2), Lines{});
    EXPECT_EQ(added(builder.attribute(cls, "a"), 1), Lines{});
}

TEST_F(FeatureBehaviourProviderTest, TheAttributeUnitPopupOffersUnloadWhateverTheLoadMode)
{
    IAttribute* attribute = builder.attribute(cls, "a");
    // Builds the list anew on every call, because the attribute's state changes between the
    // expectations.
    auto unitItems = [&] {
        MenuStructure list;
        IAttributeUCMProvider().addUnitItems(&list, attribute, 1);
        return menuRecordLines(list);
    };
    // An attribute that is not saved as a unit of its own has no unit popup at all.
    EXPECT_EQ(unitItems(), Lines{});
    attribute->setSaveUnit(true);
    // Both attributes are set on the attribute itself. Unload must be offered in spite of them.
    attribute->setAttr("loadFromVNMode", "1");
    attribute->setAttr("isDocument", "1");
    EXPECT_EQ(unitItems(), (Lines{"16:0 Unit", "  62278 Save", "  8344 Unload", "  62277 Edit Unit..."}));
    // Read-only takes away Save alone. Unload and Edit Unit stay.
    attribute->setReadOnly(true);
    EXPECT_EQ(unitItems(), (Lines{"16:0 Unit", "  8344 Unload", "  62277 Edit Unit..."}));
    // The element is still read-only here. As a stub it has nothing to save, edit or unload, so
    // Load is all that remains.
    attribute->setStub(true);
    EXPECT_EQ(unitItems(), (Lines{"16:0 Unit", "  8342 Load"}));
}

TEST_F(FeatureBehaviourProviderTest, CopyArgumentsFollowsTheFirstCopy)
{
    IPrimitiveOperation* operation = builder.operation(cls, "op");
    auto* reception = builder.make<IReception>(cls, "ev");
    auto* event = builder.make<IEvent>(pkg, "e");
    struct Case {
        const char* name;
        IDObject* element;
        unsigned context;
        Lines around;   // the records from "Copy" on, up to the one after "Copy Arguments"
    };
    // The third record shows that the insertion goes between Copy and what followed it: Copy with
    // Model in a diagram, Delete from Model in context 4.
    const std::vector<Case> cases = {
        {"operation in a diagram", operation, 2, {"2:57634 Copy", "2:57025 Copy Arguments", "2:37353 Copy with Model"}},
        {"operation restricted", operation, 4, {"2:57634 Copy", "2:57025 Copy Arguments", "2:36778 Delete from Model"}},
        {"reception in a diagram", reception, 2, {"2:57634 Copy", "2:57025 Copy Arguments", "2:37353 Copy with Model"}},
        {"event in a diagram", event, 2, {"2:57634 Copy", "2:57025 Copy Arguments", "2:37353 Copy with Model"}},
    };
    for (const Case& c : cases) {
        // Receptions go through the operation provider like operations do. Events have a provider
        // of their own.
        const Lines lines = c.element == event ? all<IEventUCMProvider>(c.element, c.context)
                                               : all<IOperationUCMProvider>(c.element, c.context);
        const auto copy = std::find(lines.begin(), lines.end(), "2:57634 Copy");
        // Must stop the test, since the next line builds a range of three records from this
        // position.
        ASSERT_NE(copy, lines.end()) << c.name;
        EXPECT_EQ(Lines(copy, copy + 3), c.around) << c.name;
        // Later records such as Copy with Model must not cause a second insertion.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "2:57025 Copy Arguments"), 1) << c.name;
    }
    // The browser's menu holds no "Copy": no "Copy Arguments".
    const Lines browser = all<IOperationUCMProvider>(operation, 1);
    // The count is used because the record may not stand anywhere in the list, not just not behind
    // a certain entry.
    EXPECT_EQ(std::count(browser.begin(), browser.end(), "2:57025 Copy Arguments"), 0);
    // A last "Copy" gets it appended.
    MenuStructure list;
    list.addItem(48701, 57634, 2);
    // Inserting at the index equal to the size appends. The second and third arguments come back
    // in the line below as command 57025 and leading 2.
    list.insertAt(list.size(), MenuData(57024, 57025, 2, nullptr, 0, nullptr));
    EXPECT_EQ(menuRecordLines(list), (Lines{"2:57634 Copy", "2:57025 Copy Arguments"}));
}

TEST_F(FeatureBehaviourProviderTest, ReceptionsAndFlowcharts)
{
    auto* reception = builder.make<IReception>(cls, "ev");
    using Added = Lines (*)(IDObject*, unsigned);
    const Added added = &addedRecordLines<IOperationUCMProvider, IInterfaceItemUCMProvider>;
    // The reception has no event set here, and the record is still expected in the browser.
    EXPECT_EQ(added(reception, 1), Lines{"4:63019 Navigate to Event"});
    EXPECT_EQ(added(reception, 4), Lines{});

    IPrimitiveOperation* operation = builder.operation(cls, "op");
    auto* flowchart = builder.make<IActivityGraph>(cls, "flow");
    EXPECT_EQ(added(operation, 1), Lines{});
    // The records follow this reference. That the class owns a flowchart is not enough, as the
    // empty result before shows.
    operation->setRef("activityGraph", flowchart);
    EXPECT_EQ(added(operation, 1), (Lines{"8:38871 Open &ActivityGraph", "8:38873 Delete ActivityGraph"}));
    // The mode is set on the flowchart, not on the operation, and adds a third record behind the
    // other two.
    flowchart->setAttr("analysisMode", "1");
    EXPECT_EQ(added(operation, 2), (Lines{"8:38871 Open &ActivityGraph", "8:38873 Delete ActivityGraph",
                                          "8:7555 Update Operation From Activity Parameters"}));
    auto* constructor = builder.make<IConstructor>(cls, "C");
    // A constructor with the very same flowchart gets none of these records, although that
    // flowchart is in analysis mode.
    constructor->setRef("activityGraph", flowchart);
    EXPECT_EQ(added(constructor, 1), Lines{});
}

TEST_F(FeatureBehaviourProviderTest, ATransitionNavigatesToTheOtherEnd)
{
    IStateChart* statechart = builder.statechart(cls);
    IState* a = builder.state(statechart, "a");
    IState* b = builder.state(statechart, "b");
    ITransition* transition = builder.transition(statechart, a, b, "go");
    using Added = Lines (*)(IDObject*, unsigned);
    const Added added = &addedRecordLines<ITransitionUCMProvider, INObjectUCMProvider>;
    // With no navigation source given, the target is the default.
    EXPECT_EQ(added(transition, 1), Lines{"4:63019 Navigate to Target"});
    ScriptedUCMProvider host(transition, IUCMProvider::ContextType::Browser);
    g_currentUCMProvider = &host;
    // The user came from b, which is the target, so the useful way leads back to the source a.
    host.navigationSource = b;
    EXPECT_EQ(added(transition, 2), Lines{"4:63019 Navigate to Source"});
    // Coming from a, the source, the record points to the target again.
    host.navigationSource = a;
    EXPECT_EQ(added(transition, 1), Lines{"4:63019 Navigate to Target"});
    EXPECT_EQ(added(transition, 4), Lines{});
}

TEST_F(FeatureBehaviourProviderTest, AConnectorNavigatesToAnotherPartnerOnly)
{
    IStateChart* statechart = builder.statechart(cls);
    auto* connector = builder.make<IConnector>(statechart, "j");
    // Both connectors have the same name, so they can be told apart by identity only.
    auto* partner = builder.make<IConnector>(statechart, "j");
    using Added = Lines (*)(IDObject*, unsigned);
    const Added added = &addedRecordLines<IConnectorUCMProvider, INObjectUCMProvider>;
    EXPECT_EQ(added(connector, 1), Lines{});
    // A connector that names itself as its destination leads nowhere new and gets no record.
    connector->setRef("destinationConnector", connector);
    EXPECT_EQ(added(connector, 1), Lines{});
    // With a different partner the record appears, and its text carries the partner's name j.
    connector->setRef("destinationConnector", partner);
    EXPECT_EQ(added(connector, 1), Lines{"4:63019 Navigate to connector j with outgoing transition"});
    EXPECT_EQ(added(connector, 4), Lines{});
}

TEST_F(FeatureBehaviourProviderTest, StatechartInheritanceAndMainBehaviour)
{
    IClass* base = builder.cls(pkg, "Base");
    IStateChart* inherited = builder.statechart(base);
    IStateChart* statechart = builder.statechart(cls);
    using Added = Lines (*)(IDObject*, unsigned);
    const Added added = &addedRecordLines<IStateChartUCMProvider, INObjectUCMProvider>;
    const std::string setMain = "8:63041 &Set As Main Behavior", simulate = "32:63053 Simulate";
    EXPECT_EQ(added(statechart, 1), (Lines{setMain, simulate}));
    // With something to inherit from and no override yet, the offer is to override.
    statechart->setRef("inheritsFrom", inherited);
    EXPECT_EQ(added(statechart, 1), (Lines{"8:38903 &Override Inheritance", setMain, simulate}));
    // The override is a flag of the owning class, not of the statechart.
    cls->setFlag(UnitFlags::InheritedStatechartOverridden, true);
    EXPECT_EQ(added(statechart, 1), (Lines{"8:38904 &Unoverride Inheritance", setMain, simulate}));
    // Nothing is inherited any more, but the flag is still set, and the flag alone keeps
    // Unoverride in the menu.
    statechart->setRefs("inheritsFrom", {});
    EXPECT_EQ(added(statechart, 1), (Lines{"8:38904 &Unoverride Inheritance", setMain, simulate}));
    // A main behaviour cannot be set as main again, so that record goes. Simulate stays but
    // changes its command from 63053 to 63051.
    cls->setRef("mainBehavior", statechart);
    EXPECT_EQ(added(statechart, 2), (Lines{"8:38904 &Unoverride Inheritance", "32:63051 Simulate"}));
    EXPECT_EQ(added(statechart, 4), Lines{"8:37209 Open StateChart"});
    // A nested statechart only opens its parent.
    IState* holder = builder.state(inherited, "holder");
    // It lies in a state and not directly in a class. Neither the inheritance nor the main
    // behaviour and simulation records apply to it.
    auto* nested = builder.make<IStateChart>(holder, "inner");
    EXPECT_EQ(added(nested, 1), Lines{"8:38939 &Open Parent Statechart"});
}

TEST_F(FeatureBehaviourProviderTest, ActivityRecords)
{
    auto* activity = builder.make<IActivityGraph>(cls, "act");
    using Added = Lines (*)(IDObject*, unsigned);
    const Added added = &addedRecordLines<IActivityGraphUCMProvider, INObjectUCMProvider>;
    EXPECT_EQ(added(activity, 1), (Lines{"8:63041 &Set As Main Behavior", "32:63053 Simulate"}));
    EXPECT_EQ(added(activity, 4), Lines{"8:37209 Open ActivityGraph"});
    // Here the mode is set on the project and the document mark on the activity. Together they add
    // Edit Unit behind the usual two records.
    builder.project().setAttr("loadFromVNMode", "1");
    activity->setAttr("isDocument", "1");
    EXPECT_EQ(added(activity, 1),
              (Lines{"8:63041 &Set As Main Behavior", "32:63053 Simulate", "32:62277 Edit Unit..."}));
    IStateChart* statechart = builder.statechart(cls);
    IState* holder = builder.state(statechart, "holder");
    // The state belongs to a statechart, yet the text speaks of a parent activity diagram: the
    // nested element's own type chooses the wording.
    auto* nested = builder.make<IActivityGraph>(holder, "inner");
    EXPECT_EQ(added(nested, 1), Lines{"8:38939 &Open parent Activity Diagram"});
}

TEST_F(FeatureBehaviourProviderTest, StatesOpenTheirNestedDiagram)
{
    IStateChart* statechart = builder.statechart(cls);
    IState* state = builder.state(statechart, "s");
    using Added = Lines (*)(IDObject*, unsigned);
    const Added added = &addedRecordLines<IStateUCMProvider, INObjectUCMProvider>;
    // Permission to have a nested statechart is not enough. Until one exists there is nothing to
    // open.
    state->setAttr("okToCreateStateChart", "1");
    EXPECT_EQ(added(state, 1), Lines{});
    builder.make<IStateChart>(state, "sub");
    for (unsigned context : {1u, 2u, 4u}) EXPECT_EQ(added(state, context), Lines{"8:38902 &Open Sub-Statechart"});
    // The nested statechart is still there, so the record needs both the permission and the
    // diagram.
    state->setAttr("okToCreateStateChart", "0");
    EXPECT_EQ(added(state, 1), Lines{});

    auto* activity = builder.make<IActivityGraph>(cls, "act");
    auto* action = builder.make<IState>(activity, "do");
    action->setAttr("okToCreateStateChart", "1");
    // With a nested activity the same command 38902 gets a different text.
    builder.make<IActivityGraph>(action, "inner");
    EXPECT_EQ(added(action, 1), Lines{"8:38902 &Open nested Activity Diagram"});

    auto* call = builder.make<ICallOperation>(activity, "call");
    // A call without an operation has no destination. Setting the reference below is what brings
    // the record.
    EXPECT_EQ(added(call, 1), Lines{});
    call->setRef("operation", builder.operation(cls, "op"));
    EXPECT_EQ(added(call, 1), Lines{"4:63019 Navigate to Operation"});
    EXPECT_EQ(added(call, 4), Lines{});
}

} // namespace
