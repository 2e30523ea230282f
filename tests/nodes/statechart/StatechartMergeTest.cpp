// Merged statecharts as written: a take-all of one side writes every state and transition, in
// both statechart merge modes; activity graphs are statecharts.
#include "tests/nodes/statechart/StatechartFixture.h"

#include <filesystem>

#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/nodes/IZVMergingGraphically.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {
namespace fs = std::filesystem;

// machineModel plus an activity graph of class Flow whose right side adds an action state.
void withActivityGraph(ModelBuilder& b, ModelSide side)
{
    // The machine statechart comes along unchanged, so one comparison covers an ordinary
    // statechart and an activity graph.
    machineModel(b, side);
    IClass* flow = b.cls(b.package("P"), "Flow");
    auto* graph = b.make<IActivityGraph>(flow, "Steps");
    // The graph is created with make and gets its ROOT by hand. This must come before
    // getRootState, whose result is cast without a check and becomes the source of the default
    // transition.
    b.make<IState>(graph, "ROOT");
    auto* root = static_cast<IState*>(graph->getRootState());
    IState* start = b.state(graph, "Start");
    IState* done = b.state(graph, "Done");
    b.defaultTransition(graph, root, start);
    // The base has "end" and no Check. The left thus differs from it by one trigger and the right
    // by one added state, which makes the two take-all results distinguishable.
    b.transition(graph, start, done, side == ModelSide::Left ? "finish" : "end");
    if (side == ModelSide::Right) b.state(graph, "Check");
}

// "state names | transition triggers" of the statechart at the path of the project.
std::string contents(IDObject* project, std::initializer_list<std::string_view> path)
{
    IDObject* at = project;
    for (std::string_view name : path) {
        IDObject* next = nullptr;
        // The search does not stop at the first hit: among children of the same name the last one
        // is taken.
        for (const auto& child : at->aggregates())
            if (auto* named = dynamic_cast<INObject*>(child.get()); named && named->name() == name) next = child.get();
        // The missing name becomes part of the result, so a failed comparison shows where the path
        // broke off.
        if (!next) return "missing " + std::string(name);
        at = next;
    }
    // States and transitions are gathered separately, each in stored order. How the two kinds are
    // interleaved does not matter to a comparison, but the order within each kind does.
    std::string states, transitions;
    for (const auto& a : at->aggregates()) {
        if (auto* s = dynamic_cast<ISCNode*>(a.get())) states += s->name() + " ";
        if (auto* t = dynamic_cast<ITransition*>(a.get())) {
            // A transition from Idle to Running on evGo with guard g1 gives "evGo[g1]>Running ".
            // The default transition has no trigger and gives ">Idle "; one without a target would
            // end in "> ".
            transitions += t->getTriggerGuardString();
            transitions += t->getTargetState() ? ">" + t->getTargetState()->name() + " " : "> ";
        }
    }
    return states + "| " + transitions;
}

class StatechartMerge : public StatechartNodes {
protected:
    // Decides the whole tree for one side, writes the merge and reads it back.
    std::unique_ptr<IProject> takeAll(enumZVMergeSide side)
    {
        // Needs a comparison made by compare. The merge has to be started before anything is
        // decided, and everything is decided before the merge is written.
        manager->startMerge(false);
        manager->decideAll(side);
        const std::string file = (fs::path(dir.path()) / "merged" / "Model.zvp").string();
        // EXPECT rather than ASSERT, since the fatal assertions return without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(manager->writeMerge((fs::path(dir.path()) / "merged").string(), FormatVersion::Current));
        // The written project is recognised by its extension, not by its file name; the first one
        // found is read back.
        for (const auto& entry : fs::directory_iterator(fs::path(dir.path()) / "merged"))
            if (entry.path().extension() == UnitFormat::projectExtension())
                return CurrentProject::qlxReadProject(entry.path().string());
        // Records the failure here and hands back null, which the caller's ASSERT_NE turns into
        // the end of the test.
        ADD_FAILURE() << "no project written";
        return nullptr;
    }
    UtilTestDir dir;
};

TEST_P(StatechartMerge, TakeAllLeftWritesTheStatechartAndTheActivityGraphWhole)
{
    compare(withActivityGraph, true);
    // The expected texts are taken from the source model before the merge runs, so nothing the
    // merge does can alter them. For the left, Behaviour reads "ROOT Idle Running S1 S2 | "
    // followed by its six transitions.
    const std::string machine = contents(left, {"P", "Machine", "Behaviour"});
    const std::string steps = contents(left, {"P", "Flow", "Steps"});
    std::unique_ptr<IProject> merged = takeAll(enumZVMergeSide::TakeLeft);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(contents(merged.get(), {"P", "Machine", "Behaviour"}), machine);
    // The left's graph reads "ROOT Start Done | >Start finish>Done ", without the Check state that
    // only the right has.
    EXPECT_EQ(contents(merged.get(), {"P", "Flow", "Steps"}), steps);
}

TEST_P(StatechartMerge, TakeAllRightWritesTheRightStatechart)
{
    compare(withActivityGraph, true);
    // The right's statechart contains S3, Second and the guard g2b. All of them must arrive in
    // legacy mode too, because here the whole statechart is taken from the right and not put
    // together from element decisions.
    const std::string machine = contents(right, {"P", "Machine", "Behaviour"});
    const std::string steps = contents(right, {"P", "Flow", "Steps"});
    std::unique_ptr<IProject> merged = takeAll(enumZVMergeSide::TakeRight);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(contents(merged.get(), {"P", "Machine", "Behaviour"}), machine);
    EXPECT_EQ(contents(merged.get(), {"P", "Flow", "Steps"}), steps);
}

TEST_P(StatechartMerge, ElementDecisionsGoIntoTheCopiedStatechart)
{
    compare(machineModel, true);
    manager->startMerge(false);
    // The left is the starting point for everything; the two decisions below are then made on top
    // of it.
    manager->decideAll(enumZVMergeSide::TakeLeft);
    // The renamed sub-state takes the right's name; the right's added S3 is included.
    IZVTreeNode* s2 = nodeOf({"P", "Machine", "Behaviour", "S2"});
    // The pair is found by its left name S2, although the right calls the same state Second.
    ASSERT_NE(s2, nullptr);
    s2->setDecision(enumZVMergeSide::TakeRight, false);
    // S3 has no left element, so it is looked up from the right and is a one-sided node, which is
    // included instead of being given a side.
    auto* s3 = dynamic_cast<IZVTNSingle*>(nodeOf({"P", "Machine", "Behaviour", "S3"}, true));
    ASSERT_NE(s3, nullptr);
    s3->include(false);
    const fs::path folder = fs::path(dir.path()) / "merged";
    ASSERT_TRUE(manager->writeMerge(folder.string(), FormatVersion::Current));
    std::unique_ptr<IProject> merged = CurrentProject::qlxReadProject((folder / "Model.zvp").string());
    // In both modes the last transition must read ">Second": contents prints the target's present
    // name, so the rename shows there as well. The guard g2 stays, because no decision for the
    // right was made on that transition.
    ASSERT_NE(merged, nullptr);
    // Legacy merge writes the pair's values into the copy and creates nothing one-sided.
    EXPECT_EQ(contents(merged.get(), {"P", "Machine", "Behaviour"}),
              enhanced() ? "ROOT Idle Running S1 Second S3 | >Idle evGo[g1]>Running evGo[g2]>Running evStop>Idle "
                           "evTick>Running >Second "
                         : "ROOT Idle Running S1 Second | >Idle evGo[g1]>Running evGo[g2]>Running evStop>Idle "
                           "evTick>Running >Second ");
}

INSTANTIATE_TEST_SUITE_P(Modes, StatechartMerge, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Enhanced" : "Legacy"; });
} // namespace

namespace {
// Writes the machine model's sides as comparison cases (tests/fixtures/cases/README.md). Run once
// with --gtest_also_run_disabled_tests, then ZV_UPDATE_GOLDEN=1 zv_engine_cases_test.
TEST(StatechartCases, DISABLED_WriteMachineCases)
{
    // Without the variable the test stops here, before a path is formed from a null pointer or a
    // folder is removed.
    const char* fixtures = std::getenv("ZV_FIXTURES");
    ASSERT_NE(fixtures, nullptr);
    // name is the folder below cases, and option becomes the second line of options.txt.
    struct Case {
        const char* name;
        bool threeWay;
        const char* option;
    };
    for (const Case& c : {Case{"statechart_machine", true, "statechart-nodes"},
                          Case{"statechart_machine_two_way", false, "statechart-nodes"},
                          Case{"statechart_machine_legacy", true, "statechart-legacy"},
                          Case{"statechart_machine_legacy_two_way", false, "statechart-legacy"}}) {
        const fs::path folder = fs::path(fixtures) / "cases" / c.name;
        // Removes the earlier case completely, including its expected-merged folder, so no side
        // from a previous run can remain. A folder that does not exist is no error.
        fs::remove_all(folder);
        for (ModelSide side : {ModelSide::Left, ModelSide::Right, ModelSide::Base}) {
            // A two-way case gets no base folder at all.
            if (side == ModelSide::Base && !c.threeWay) continue;
            const char* sub = side == ModelSide::Left ? "left" : side == ModelSide::Right ? "right" : "base";
            // The built project is owned here and released after each side is written, unlike in
            // compare, where the plain pointers are kept for the manager.
            std::unique_ptr<IProject> project(ThreeWayComparison::build(machineModel, side, true));
            CurrentProject::qlxWriteProject(*project, (folder / sub / "Model.zvp").string(), FormatVersion::Current);
        }
        // Only the empty folder is made; the expected results are filled in by the second command
        // named above.
        fs::create_directories(folder / "expected-merged");
        UtilTestDir::write((folder / "options.txt").string(), std::string("element-kind-nodes\n") + c.option + "\n");
    }
}
} // namespace

namespace {
// The legacy statechart element pairs record their counterparts in the copied statechart.
class LegacyStatechartRecords : public StatechartNodes {};

TEST_P(LegacyStatechartRecords, ElementPairsRecordTheirCounterpartsInTheCopy)
{
    compare(machineModel, true);
    manager->startMerge(false);
    manager->decideAll(enumZVMergeSide::TakeRight);
    IZVTreeNode* statechart = statechartNode();
    ASSERT_NE(statechart, nullptr);
    // The copy is created directly and examined in memory; nothing is written to disk.
    IDObject* merged = statechart->createMergedElement();
    ASSERT_NE(merged, nullptr);
    for (const char* name : {"Idle", "Running", "S1"}) {
        auto* pair = dynamic_cast<IZVMergingGraphically*>(nodeOf({"P", "Machine", "Behaviour", name}));
        ASSERT_NE(pair, nullptr) << name;
        // The record id may be absent, and the loop below dereferences it.
        ASSERT_TRUE(pair->getRecordId()) << name;
        // The direct children of the copy are enough even for S1, a sub-state of Running: the
        // statechart itself holds all its states, and nesting is only a relation between them.
        IDObject* found = nullptr;
        for (const auto& a : merged->aggregates())
            if (a->getID() == *pair->getRecordId()) found = a.get();
        EXPECT_NE(found, nullptr) << name;
    }
}

// Runs with false alone, since the records tested here belong to the legacy merge.
INSTANTIATE_TEST_SUITE_P(Modes, LegacyStatechartRecords, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool>&) { return "Legacy"; });
} // namespace
