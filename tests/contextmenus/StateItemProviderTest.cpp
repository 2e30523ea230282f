// The records of state items, before pruning: frame state, sub-statechart and animation records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gemdi/contextmenus/BrMainFrameFacade.h"
#include "gemdi/contextmenus/CGIActionStateUCMProvider.h"
#include "gemdi/contextmenus/CGIStateChartUCMProvider.h"
#include "gemdi/contextmenus/CGIStateUCMProvider.h"
#include "gemdi/contextmenus/IActionUCMProvider.h"
#include "gemdi/contextmenus/IStateChartDiagramUCMProvider.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "tests/contextmenus/ItemProviderFixture.h"
#include "tests/contextmenus/ItemRecordLines.h"

namespace {

using Lines = std::vector<std::string>;
// Passed to fillMenu as its context. The diagram and chart tests also pass 1, where the chart's
// own records must stay out.
constexpr unsigned kDiagram = 2;

// Nothing hands this object to a provider. Declaring one as a local is enough to change what later
// fillMenu calls yield, so its scope decides which checks run with animation on.
class RunningAnimation : public BrMainFrameFacade {
public:
    bool isAnimationRunning() const override { return true; }
};

class StateItemProviderTest : public ItemProviderFixture {
protected:
    // The base SetUp has to run first, because the statechart is built under the fixture's class.
    // Edit mode starts on here, and a test that wants the read-only records turns it off itself.
    void SetUp() override
    {
        ItemProviderFixture::SetUp();
        statechart = builder.statechart(cls);
        auto* diagram = builder.make<IStateChartDiagram>(statechart, "sc");
        chart = builder.make<CGIStateChart>(diagram);
        chart->SetEditMode(true);
    }
    // Makes a graphic item in the chart and ties it to a new model state. Tests set attributes on
    // either side, so it matters whether they go through the item or through GetModelObject().
    CGIState* stateItem(const std::string& name)
    {
        auto* item = builder.make<CGIState>(chart);
        item->SetModelObject(builder.state(statechart, name));
        return item;
    }
    // The records the provider adds to the box records.
    Lines added(IDObject* element)
    {
        // Fills two lists from the same element, one with the state provider and one with the box
        // provider, and drops as many leading lines as the box list has. This needs the box
        // records to come first in the full list. Only their count is used, so the box texts are
        // not compared here.
        MenuStructure all, base;
        CGIStateUCMProvider().fillMenu(&all, element, kDiagram);
        CGIBoxUCMProvider().fillMenu(&base, element, kDiagram);
        const Lines lines = itemRecordLines(all);
        return Lines(lines.begin() + static_cast<long>(itemRecordLines(base).size()), lines.end());
    }

    IStateChart* statechart = nullptr;
    CGIStateChart* chart = nullptr;
};

// The dashes at both ends belong to the block, so a record that follows it, as "Simulate" does in
// the chart test, comes after a dash.
const Lines kAnimation = {"8:-", "8:42077 Generate Event", "8:42078 Add Breakpoint", "8:-"};

TEST_F(StateItemProviderTest, ANestedStateOpensViewsAndMergesItsSubStatechart)
{
    CGIState* state = stateItem("s");
    state->setAttr("hasNested", "1");
    const Lines open = {"8:36904 Open Sub-Statechart", "8:39011 View All Sub-Diagrams"};
    // Merging is the only one of the three records that the lock takes away, so the two opening
    // records are kept as a list of their own for the checks further down.
    Lines expected = open;
    expected.push_back("8:36951 Merge Sub-Statechart");
    EXPECT_EQ(added(state), expected);
    // A locked sub-chart is not merged back.
    state->setAttr("subChartLocked", "1");
    EXPECT_EQ(added(state), open);
    // A nested-main state or an object flow state neither opens nor views.
    auto* flow = stateItem("flow");
    flow->setAttr("hasNested", "1");
    // The element type drops only the two opening records. The merge record depends on hasNested
    // and stays.
    flow->setElementType(167);
    EXPECT_EQ(added(flow), (Lines{"8:36951 Merge Sub-Statechart"}));
    RunningAnimation animation;
    // The state is still locked from above, so the animated list grows from the two opening
    // records and not from the three-line list.
    Lines animated = open;
    animated.insert(animated.end(), kAnimation.begin(), kAnimation.end());
    EXPECT_EQ(added(state), animated);
}

// Neither item gets the hasNested attribute here, so HasNested() must find the nesting from the
// children alone.
TEST_F(StateItemProviderTest, NestedStateItemsOrANestedChartCountAsNested)
{
    CGIState* outer = stateItem("outer");
    EXPECT_FALSE(outer->HasNested());
    builder.make<CGIState>(outer);
    EXPECT_TRUE(outer->HasNested());
    CGIState* holder = stateItem("holder");
    // This chart goes under the model object, while the nested item above went under the graphic
    // item. Either place is enough.
    builder.make<IStateChart>(holder->GetModelObject(), "inner");
    EXPECT_TRUE(holder->HasNested());
}

TEST_F(StateItemProviderTest, ASimpleStateCreatesItsSubStatechartInEditModeOnly)
{
    CGIState* state = stateItem("s");
    EXPECT_EQ(added(state), (Lines{"8:36902 Create Sub-Statechart"}));
    // Leaving edit mode keeps the create record but adds [d] to its line. It goes back on before
    // the lock is set, so that the second [d] comes from the lock alone.
    chart->SetEditMode(false);
    EXPECT_EQ(added(state), (Lines{"8:36902 Create Sub-Statechart [d]"}));
    chart->SetEditMode(true);
    state->setAttr("subChartLocked", "1");
    EXPECT_EQ(added(state), (Lines{"8:36902 Create Sub-Statechart [d]"}));
    // While animation runs, the create record is gone altogether instead of carrying [d], and the
    // animation block stands in its place.
    RunningAnimation animation;
    EXPECT_EQ(added(state), kAnimation);
    // A nested-main state shows only the animation block.
    state->GetModelObject()->setAttr("isNestedMain", "1");
    EXPECT_EQ(added(state), kAnimation);
}

TEST_F(StateItemProviderTest, TheFrameStateHasDiagramPropertiesAndTheInheritanceRecord)
{
    // The frame is made without a model object. Its element type, 5, is what gives it these
    // records in place of the sub-statechart ones.
    auto* frame = builder.make<CGIState>(chart);
    frame->setElementType(5);
    EXPECT_EQ(added(frame), (Lines{"8:60000 Diagram Properties", "8:60001 Override Inheritance"}));
    // The host numbers commands from 60000 in the order they are registered, so the two lists must
    // agree in order: 60000 is the properties command and 60001 the inheritance command. Both are
    // bound to the frame item.
    EXPECT_EQ(host.registered, (Lines{"PropertiesDialogCommand", "OverrideStatechartInheritanceCommand"}));
    EXPECT_EQ(host.targets[60000], frame);
    EXPECT_EQ(host.targets[60001], frame);
    cls->setAttr("overrideFlags", "1");
    // The host keeps counting across fills, so the properties record now gets 60002. Unoverride
    // has the fixed id 36953 and uses up no number, which is why the next fill gives 60003.
    EXPECT_EQ(added(frame), (Lines{"8:60002 Diagram Properties", "8:36953 Unoverride Inheritance"}));
    chart->SetEditMode(false);
    EXPECT_EQ(added(frame), (Lines{"8:60003 Diagram Properties [d]"}));
    // Without a host only the box records.
    g_currentUCMProvider = nullptr;
    EXPECT_EQ(added(frame), Lines{});
}

TEST_F(StateItemProviderTest, AnotherViewOfAStatechartWithSeveralViewsMayBecomeItsMainDiagram)
{
    auto* main = dynamic_cast<IStateChartDiagram*>(chart->getDiagram());
    ASSERT_NE(main, nullptr);
    // The diagram made in SetUp is not yet linked to the statechart. Both views need this
    // reference before they can count as views of the same chart.
    main->setRef("itsStateChart", statechart);
    auto* other = builder.make<IStateChartDiagram>(statechart, "second view");
    other->setRef("itsStateChart", statechart);
    // Works like added(), but measures the statechart diagram provider against the general diagram
    // provider and lets the caller choose the context.
    auto records = [](IDObject* diagram, unsigned context) {
        MenuStructure all, base;
        IStateChartDiagramUCMProvider().fillMenu(&all, diagram, context);
        IAbsDiagramUCMProvider().fillMenu(&base, diagram, context);
        const Lines lines = itemRecordLines(all);
        return Lines(lines.begin() + static_cast<long>(itemRecordLines(base).size()), lines.end());
    };
    // The checks below rest on the first view being the main one. If the second were, the expected
    // records would change places.
    ASSERT_EQ(statechart->getStateChartDiagram(), main);
    EXPECT_EQ(records(other, 1), Lines{});
    statechart->setAttr("isMultipleViewsAllowed", "1");
    EXPECT_EQ(records(other, 1), (Lines{"8:5517 Set As Main Diagram"}));
    EXPECT_EQ(records(other, kDiagram), (Lines{"8:5517 Set As Main Diagram"}));
    EXPECT_EQ(records(main, 1), Lines{});
}

TEST_F(StateItemProviderTest, AnActionsMenuHoldsNoProviderRecords)
{
    auto* action = builder.make<IAction>(builder.state(statechart, "s"));
    // Each context starts with a new list, so records left by one fill cannot hide or cause a
    // failure in the next. The streamed value names the context that failed.
    for (unsigned context : {1u, 2u, 4u}) {
        MenuStructure list;
        IActionUCMProvider().fillMenu(&list, action, context);
        EXPECT_TRUE(list.empty()) << context;
    }
}

// The records a provider adds to the graphic-item records.
template <class Provider> Lines addedToGraphicItem(IDObject* element, unsigned context = kDiagram)
{
    // The same subtraction as added(), with the graphic-item provider as the base. The base
    // records must again come first, since only the number of their lines is used.
    MenuStructure all, base;
    Provider().fillMenu(&all, element, context);
    CGIObjectUCMProvider().fillMenu(&base, element, context);
    const Lines lines = itemRecordLines(all);
    return Lines(lines.begin() + static_cast<long>(itemRecordLines(base).size()), lines.end());
}

TEST_F(StateItemProviderTest, TheChartOffersInheritanceInEditModeAndSimulationBySysMLOrFragments)
{
    auto* diagram = dynamic_cast<IStateChartDiagram*>(chart->getDiagram());
    diagram->setRef("itsStateChart", statechart);
    EXPECT_EQ(addedToGraphicItem<CGIStateChartUCMProvider>(chart), Lines{});
    // Edit mode is already on from SetUp, yet the list above was empty. The inheritance record
    // needs this flag as well.
    chart->setFlag(0x800, true);
    EXPECT_EQ(addedToGraphicItem<CGIStateChartUCMProvider>(chart), (Lines{"8:60000 Override Inheritance"}));
    EXPECT_EQ(host.registered, (Lines{"OverrideStatechartInheritanceCommand"}));
    EXPECT_EQ(host.targets[60000], chart);
    cls->setAttr("overrideFlags", "1");
    EXPECT_EQ(addedToGraphicItem<CGIStateChartUCMProvider>(chart), (Lines{"8:36953 Unoverride Inheritance"}));
    // With edit mode off the inheritance record disappears, so the simulation checks below see
    // only what simulation adds.
    chart->SetEditMode(false);
    EXPECT_EQ(addedToGraphicItem<CGIStateChartUCMProvider>(chart), Lines{});
    // Fragment simulation of the active configuration gives "Simulate", animation or not.
    ICodeGenConfigInfo* configuration = builder.configuration(builder.component("Comp"), "Debug", true);
    configuration->setAttr("Animation::General::EnableFragmentSimulation", "True");
    // The setting counts only on the active configuration, so the test first makes sure that the
    // project returns this one.
    ASSERT_EQ(builder.project().getConfiguration(), configuration);
    EXPECT_EQ(addedToGraphicItem<CGIStateChartUCMProvider>(chart), (Lines{"8:63051 Simulate"}));
    {
        // The inner scope ends the animation before the last check, which then differs from the
        // first "Simulate" check only in its context.
        RunningAnimation animation;
        Lines animated = kAnimation;
        animated.push_back("8:63051 Simulate");
        EXPECT_EQ(addedToGraphicItem<CGIStateChartUCMProvider>(chart), animated);
    }
    // Only in a diagram and with a host.
    EXPECT_EQ(addedToGraphicItem<CGIStateChartUCMProvider>(chart, 1), Lines{});
}

TEST_F(StateItemProviderTest, AnActionStateEditsItsTextAndConvertsByItsKind)
{
    auto* action = builder.make<CGIActionState>(chart);
    action->SetModelObject(builder.state(statechart, "act"));
    // The popup line carries id 0, and its entries follow indented and without a group number.
    EXPECT_EQ(addedToGraphicItem<CGIActionStateUCMProvider>(action),
              (Lines{"8:5422 Edit Text", "8:0 Convert To", "  7542 Call Operation", "  7543 Call Behavior"}));
    // A call-operation action in analysis mode: the pin records, and it converts back to an action only.
    auto* activity = builder.make<IActivityGraph>(cls, "flow");
    activity->setAttr("analysisMode", "1");
    // Pointing the chart's diagram at the activity affects every item in the chart, so the plain
    // action's full list is checked before this line.
    dynamic_cast<IStateChartDiagram*>(chart->getDiagram())->setRef("itsStateChart", activity);
    auto* call = builder.make<ICallOperation>(activity, "call");
    IPrimitiveOperation* operation = builder.operation(cls, "op");
    call->setRef("operation", operation);
    auto* callItem = builder.make<CGIActionState>(chart);
    callItem->SetModelObject(call);
    EXPECT_EQ(addedToGraphicItem<CGIActionStateUCMProvider>(callItem),
              (Lines{"8:5422 Edit Text", "8:5436 Update/Create Activity Pins",
                     "8:7555 Update Operation From Activity Pins", "8:0 Convert To", "  7544 Action"}));
    RunningAnimation animation;
    // No dash closes the block here, unlike kAnimation, so the breakpoint record itself is the
    // last line.
    EXPECT_EQ(addedToGraphicItem<CGIActionStateUCMProvider>(action).back(), "8:42078 Add Breakpoint");
}

TEST_F(StateItemProviderTest, ABlockStateOffersItsSubChartRecordsByTheirRules)
{
    auto* block = builder.make<CGIBlockState>(chart);
    block->SetModelObject(builder.state(statechart, "blk"));
    // The chart name becomes part of the record texts: "Activity" gives "Create Sub Activity" and,
    // further down, "Merge Back Sub Activity".
    block->setAttr("chartName", "Activity");
    EXPECT_EQ(addedToGraphicItem<CGIBlockStateUCMProvider>(block),
              (Lines{"8:36905 Open Parent ", "8:36902 Create Sub Activity"}));
    // A sub-activity state shows the open text on the create command.
    block->setElementType(136);
    EXPECT_EQ(addedToGraphicItem<CGIBlockStateUCMProvider>(block),
              (Lines{"8:36905 Open Parent ", "8:36902 Open Sub Activity"}));
    // The type set here stays for the rest of the test. It removes the 36902 record, and the later
    // open record, 36904, comes from hasNested.
    block->setElementType(171);
    EXPECT_EQ(addedToGraphicItem<CGIBlockStateUCMProvider>(block), (Lines{"8:36905 Open Parent "}));
    // Nested, locked in edit mode: open, no merge back; nested-main: no parent record.
    block->setAttr("hasNested", "1");
    block->setAttr("subChartLocked", "1");
    EXPECT_EQ(addedToGraphicItem<CGIBlockStateUCMProvider>(block),
              (Lines{"8:36905 Open Parent ", "8:36904 Open Sub Activity"}));
    // Two things change before the next check. Turning edit mode off lets the merge record back in
    // although subChartLocked is still 1, and the nested-main mark removes the parent record.
    chart->SetEditMode(false);
    block->setAttr("isNestedMain", "1");
    EXPECT_EQ(addedToGraphicItem<CGIBlockStateUCMProvider>(block),
              (Lines{"8:36904 Open Sub Activity", "8:36951 Merge Back Sub Activity"}));
}

} // namespace
