// Every folder below tests/fixtures/cases/ is one comparison (tests/fixtures/cases/README.md):
// its tree before and after the automatic merge decisions against expected.dump, and, where
// the folder has expected-merged/, the written merge against those files; options.txt may
// change both. Run with ZV_UPDATE_GOLDEN=1 to rewrite the expected files (then read the
// changes before committing them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/ModelCache.h"
#include "gemdi/diagrams/ZVDiagramComparison.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/ZVTreeDump.h"
#include "gemdi/engine/tree/ZVBuildClaims.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/ZVTreeBuildPhases.h"
#include "gemdi/engine/tree/ZVParallelMerge.h"
#include "gemdi/engine/tree/ZVDecisionsAhead.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "gemdi/nodes/ZVPackageMerge.h"
#include "gemdi/nodes/ZVStatechartNodes.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "platform/repository/StagedProjectWriter.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlNotify.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/engine/invariant/SideRoundTrip.h"
#include "tests/engine/invariant/TreeCoverage.h"
#include "tests/platform/util/UtilTestDir.h"
#include "tests/support/WrittenFiles.h"

namespace fs = std::filesystem;

namespace {

fs::path casesFolder()
{
    const char* fixtures = std::getenv("ZV_FIXTURES");
    return fs::path(fixtures ? fixtures : "tests/fixtures") / "cases";
}

// The case folders (those with a left/ folder), by name.
std::vector<std::string> caseNames()
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(casesFolder(), ec))
        if (entry.is_directory() && fs::is_directory(entry.path() / "left"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool updating()
{
    const char* v = std::getenv("ZV_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

std::string readFile(const fs::path& file) { return UtilTestDir::read(file.string()); }

// The files below folder by their path relative to it.
// A case's options.txt: one option a line.
struct CaseOptions {
    bool elementKindNodes = false;   // "element-kind-nodes": the node classes of gemdi/nodes
    bool comparedOnly = false;       // "compared-only": the dump of the compared tree alone
    bool diagramNodes = false;       // "diagram-nodes": the diagram and graphic-item node classes
    bool conflictsLeft = false;      // "conflicts-left": what is left open goes to the left, as a batch merge does
    bool statechartNodes = false;    // "statechart-nodes": the statechart node classes (enhanced merge)
    bool statechartLegacy = false;   // "statechart-legacy": the same in legacy statechart merge
};

CaseOptions readOptions(const fs::path& folder)
{
    CaseOptions options;
    std::istringstream lines(readFile(folder / "options.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line == "element-kind-nodes")
            options.elementKindNodes = true;
        else if (line == "compared-only")
            options.comparedOnly = true;
        else if (line == "diagram-nodes")
            options.diagramNodes = true;
        else if (line == "conflicts-left")
            options.conflictsLeft = true;
        else if (line == "statechart-nodes")
            options.statechartNodes = true;
        else if (line == "statechart-legacy")
            options.statechartNodes = options.statechartLegacy = true;
        else if (!line.empty())
            ADD_FAILURE() << folder / "options.txt" << ": unknown option '" << line << "'";
    }
    return options;
}

// The node classes of the element kinds, or the engine's own classes in their place.
void installElementKindNodes(bool on)
{
    if (on) {
        registerElementKindNodes();
        return;
    }
    for (std::size_t kind = 0; kind < std::size_t(ZVNodeKind::Count); ++kind)
        IZVFactory::installNodeMakers(ZVNodeKind(kind), nullptr, nullptr);
}

// The statechart node classes in the case's statechart merge mode, or none.
void installStatechartNodes(const CaseOptions& options)
{
    if (!options.statechartNodes) return;
    registerStatechartNodes();
    ZVSettingsAccess::writeGeneralProfileString("DisableStateChartGraphicMergeEnhancement",
                                                options.statechartLegacy ? "1" : "0");
    CZeltaVineManager::resetProcessCaches();
}

// The one project file of a side's folder, read with its units.
std::unique_ptr<IProject> readSide(const fs::path& folder)
{
    std::vector<fs::path> projects;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == UnitFormat::projectExtension()) projects.push_back(entry.path());
    if (projects.size() != 1) {
        ADD_FAILURE() << folder << " holds " << projects.size() << " project files, not one";
        return nullptr;
    }
    return CurrentProject::qlxReadProject(projects.front().string());
}

// A case's comparison: a clean profile, fresh once-per-process setting reads, and a manager
// that owns the compared projects. Without base/ the comparison is two-way.
class CaseComparison {
public:
    CaseComparison(const fs::path& folder, const CaseOptions& options) : m_profile("cases")
    {
        install(options);
        const bool threeWay = fs::is_directory(folder / "base");
        compare(readSide(folder / "left"), readSide(folder / "right"),
                threeWay ? readSide(folder / "base") : nullptr, threeWay);
    }
    // Two projects compared two-way under the case's node classes.
    CaseComparison(std::unique_ptr<IProject> left, std::unique_ptr<IProject> right, const CaseOptions& options)
        : m_profile("cases")
    {
        install(options);
        compare(std::move(left), std::move(right), nullptr, false);
    }
    // Three projects compared three-way.
    CaseComparison(std::unique_ptr<IProject> left, std::unique_ptr<IProject> right, std::unique_ptr<IProject> base,
                   const CaseOptions& options)
        : m_profile("cases")
    {
        install(options);
        compare(std::move(left), std::move(right), std::move(base), true);
    }
    ~CaseComparison()
    {
        m_manager.reset();
        ZVMatchingEnvironment::resetSettings();
        IZVTreeNode::resetSettingCaches();
        ZVPackageMerge::resetSettingCache();
        installElementKindNodes(false);
        IZVFactory::installStatechartNodeMaker(nullptr);
    }
    CaseComparison(const CaseComparison&) = delete;
    CaseComparison& operator=(const CaseComparison&) = delete;

    ZVTestManager& manager() { return *m_manager; }
    IZVTreeNode* root() { return m_manager->getRoot(); }

private:
    static void install(const CaseOptions& options)
    {
        installElementKindNodes(options.elementKindNodes);
        if (options.diagramNodes) installDiagramComparison();
        installStatechartNodes(options);
        ZVMatchingEnvironment::resetSettings();
        IZVTreeNode::resetSettingCaches();
        ZVPackageMerge::resetSettingCache();
    }
    void compare(std::unique_ptr<IProject> leftSide, std::unique_ptr<IProject> rightSide,
                 std::unique_ptr<IProject> baseSide, bool threeWay)
    {
        IProject* left = leftSide.release();
        IProject* right = rightSide.release();
        IProject* base = baseSide.release();
        m_manager = std::make_unique<ZVTestManager>();
        m_manager->setComparedModels(left, left, right, right, threeWay, base, base);
        if (left && right && (base || !threeWay)) m_manager->createRoot();
    }

    ZVTestProfile m_profile;
    std::unique_ptr<ZVTestManager> m_manager;
};

class ComparisonCasesTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        registerGraphicsMetaclasses();
        qlResetNotifyForTests();
    }
    void TearDown() override { qlResetNotifyForTests(); }
};

void expectText(const std::string& actual, const fs::path& file)
{
    if (updating()) {
        UtilTestDir::write(file.string(), actual);
        return;
    }
    ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing; run with ZV_UPDATE_GOLDEN=1 to write it";
    EXPECT_EQ(actual, readFile(file)) << "dump differs from " << file;
}

TEST_P(ComparisonCasesTest, TreeAndMergeMatchTheExpectedOnes)
{
    const fs::path folder = casesFolder() / GetParam();
    const CaseOptions options = readOptions(folder);
    CaseComparison comparison(folder, options);
    ASSERT_NE(comparison.root(), nullptr);
    if (options.comparedOnly) {
        expectText(ZVTreeDump::dump(comparison.root()), folder / "expected.dump");
        return;
    }
    std::string dump = "== compared\n" + ZVTreeDump::dump(comparison.root());
    comparison.manager().startMerge(true);
    dump += "== automatic merge decisions\n" + ZVTreeDump::dump(comparison.root());
    if (options.conflictsLeft) {
        comparison.root()->decideRecursively(enumZVMergeSide::TakeLeft, false);
        dump += "== conflicts taken left\n" + ZVTreeDump::dump(comparison.root());
    }
    expectText(dump, folder / "expected.dump");

    const fs::path expectedMerged = folder / "expected-merged";
    if (!fs::is_directory(expectedMerged)) return;
    EXPECT_EQ(comparison.manager().findInconsistency(), nullptr);
    // Decisions that agree on one side let the save write that side as it is: it must be the merge.
    const enumZVMergeSide side = comparison.manager().checkDecisionsConsistent();
    if (updating()) {
        fs::remove_all(expectedMerged);
        ASSERT_TRUE(comparison.manager().writeMerge(expectedMerged.string(), FormatVersion::Current));
        return;
    }
    UtilTestDir scratch;
    const fs::path merged = fs::path(scratch.path()) / "merged";
    ASSERT_TRUE(comparison.manager().writeMerge(merged.string(), FormatVersion::Current));
    EXPECT_EQ(filesBelow(merged), filesBelow(expectedMerged)) << "the merge differs from " << expectedMerged;
    if (side != enumZVMergeSide::TakeLeft && side != enumZVMergeSide::TakeRight) return;
    IProject* taken = side == enumZVMergeSide::TakeLeft ? comparison.manager().getLeftProject()
                                                        : comparison.manager().getRightProject();
    const fs::path asIs = fs::path(scratch.path()) / "as-is";
    // As the save writes a side as it is: with the ids it was read with.
    const auto renewed = comparison.manager().restoreRenewedIdsOfSide(taken, side == enumZVMergeSide::TakeLeft);
    CurrentProject::qlxWriteProject(*taken, (asIs / "Model.zvp").string(), FormatVersion::Current);
    CZeltaVineManager::putBackRenewedIds(renewed);
    // The units only: a built merge's project file does not carry the sides' site properties.
    auto units = [](const fs::path& folder) {
        auto files = filesBelow(folder);
        std::erase_if(files, [](const auto& file) { return fs::path(file.first).extension() == UnitFormat::projectExtension(); });
        return files;
    };
    EXPECT_EQ(units(asIs), units(expectedMerged))
        << "the decisions agree on side " << int(side) << ", whose units are not the merge";
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

// What holds for every comparison: the whole tree has one node for every element of every side
// (or the element lies inside one merged whole), and taking all from either side writes that
// side, which compared with it by the comparison itself shows no difference.
void expectInvariant(const fs::path& folder, const CaseOptions& options)
{
    UtilTestDir scratch;
    for (const enumZVMergeSide side : {enumZVMergeSide::TakeLeft, enumZVMergeSide::TakeRight}) {
        const bool left = side == enumZVMergeSide::TakeLeft;
        SCOPED_TRACE(left ? "all from the left" : "all from the right");
        const fs::path written = fs::path(scratch.path()) / (left ? "left" : "right");
        {
            CaseComparison comparison(folder, options);
            ASSERT_NE(comparison.root(), nullptr);
            if (left) {
                ZVTestManager& m = comparison.manager();
                const std::vector<std::string> faults =
                    TreeCoverage::findFaults(comparison.root(), m.getLeftProject(), m.getRightProject());
                EXPECT_TRUE(faults.empty()) << "elements without exactly one node:" << joined(faults);
            }
            ASSERT_TRUE(SideRoundTrip::writeTakingAll(comparison.manager(), side, written.string()));
        }
        CaseComparison check(readSide(folder / (left ? "left" : "right")), readSide(written), options);
        const std::vector<std::string> differences = SideRoundTrip::differingLines(check.root());
        EXPECT_TRUE(differences.empty()) << "the merge differs from its side:" << joined(differences);
    }
}

TEST_P(ComparisonCasesTest, EveryElementHasOneNodeAndEachSideIsWrittenAsItIs)
{
    const fs::path folder = casesFolder() / GetParam();
    expectInvariant(folder, readOptions(folder));
}

// A generated model of a hundred thousand elements, three-way, with diagrams, statecharts and
// the edits of both sides, under every node class the program installs.
TEST(ComparisonCases, AGeneratedModelKeepsTheInvariant)
{
    registerGraphicsMetaclasses();
    qlResetNotifyForTests();
    UtilTestDir scratch;
    ModelGenOptions generated;
    generated.elements = 100000;
    generated.seed = 7;
    generated.sequenceDiagrams = 4;
    const GeneratedModels models = ensureGeneratedModels(scratch.path(), generated);
    CaseOptions options;
    options.elementKindNodes = options.diagramNodes = options.statechartNodes = true;
    expectInvariant(models.folder, options);
    qlResetNotifyForTests();
}

// ZV_THREADS set for a scope, as it was afterwards.
class ThreadsSetting {
public:
    explicit ThreadsSetting(unsigned threads)
    {
        if (const char* was = std::getenv("ZV_THREADS")) m_was = was;
        setenv("ZV_THREADS", std::to_string(threads).c_str(), 1);
    }
    ~ThreadsSetting()
    {
        if (m_was)
            setenv("ZV_THREADS", m_was->c_str(), 1);
        else
            unsetenv("ZV_THREADS");
    }
    ThreadsSetting(const ThreadsSetting&) = delete;
    ThreadsSetting& operator=(const ThreadsSetting&) = delete;

private:
    std::optional<std::string> m_was;
};

// What a comparison shows and writes: the tree as compared and after the automatic merge
// decisions (and the conflicts taken left where the case says so), and the written merge.
struct ComparisonResult {
    std::string dump;
    std::map<std::string, std::string> written;
};

// The order a comparison's rows are first built in before it is dumped: the whole-tree walk's,
// each node's children last to first, each node's children in a shuffled order (a user
// expanding rows as it comes), or the build in phases on one thread; or the walk's rows with
// every node's status asked for first, deepest first or from the root down.
enum class BuildOrder { Walk, Reversed, Shuffled, Phased, StatusesDeepestFirst, StatusesRootFirst };

// Every order but the walk's, with its name for the failure messages.
constexpr std::pair<BuildOrder, const char*> kOtherOrders[] = {
    {BuildOrder::Reversed, "reversed"},
    {BuildOrder::Shuffled, "shuffled"},
    {BuildOrder::Phased, "phased"},
    {BuildOrder::StatusesDeepestFirst, "statuses deepest first"},
    {BuildOrder::StatusesRootFirst, "statuses from the root"},
};

void buildInOrder(IZVTreeNode& node, BuildOrder order, std::mt19937& random)
{
    node.buildChildren();
    std::vector<IZVTreeNode*> children;
    for (const auto& child : node.getChildren()) children.push_back(child.get());
    if (order == BuildOrder::Reversed) std::reverse(children.begin(), children.end());
    if (order == BuildOrder::Shuffled) std::shuffle(children.begin(), children.end(), random);
    for (IZVTreeNode* child : children) buildInOrder(*child, order, random);
}

// threads above 1: the whole tree built in phases on that many threads first, with its statuses
// as a batch run makes them (the one-thread walk's statuses are made as the dump asks them).
void buildInOrder(CaseComparison& comparison, BuildOrder order, unsigned threads)
{
    if (!comparison.root()) return;
    if (threads > 1 || order == BuildOrder::Phased) {
        ZVTreeBuildPhases::buildWholeTree(comparison.manager(), threads,
                                          threads > 1 ? ZVTreeBuildPhases::StatusesAhead::WithGraphics
                                                      : ZVTreeBuildPhases::StatusesAhead::None);
        return;
    }
    if (order == BuildOrder::Walk) return;
    if (order == BuildOrder::StatusesDeepestFirst || order == BuildOrder::StatusesRootFirst) {
        // Breadth first from the root; reversed, every node comes before its owners.
        std::vector<IZVTreeNode*> nodes{comparison.root()};
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            IZVChildrenIterator it(nodes[i], IZVChildrenIterator::ChildrenAndLinks);
            for (IZVTreeNode* child = it.first(); child; child = it.next()) nodes.push_back(child);
        }
        if (order == BuildOrder::StatusesDeepestFirst) std::reverse(nodes.begin(), nodes.end());
        for (IZVTreeNode* node : nodes) {
            node->getStatus(false);
            node->getCombinedStatus(false);
        }
        return;
    }
    std::mt19937 random(7);
    buildInOrder(*comparison.root(), order, random);
}

void dumpAndDecide(CaseComparison& comparison, const CaseOptions& options, ComparisonResult& out)
{
    out.dump = "== compared\n" + ZVTreeDump::dump(comparison.root());
    if (options.comparedOnly) return;
    comparison.manager().startMerge(true);
    out.dump += "== automatic merge decisions\n" + ZVTreeDump::dump(comparison.root());
    if (options.conflictsLeft) {
        comparison.root()->decideRecursively(enumZVMergeSide::TakeLeft, false);
        out.dump += "== conflicts taken left\n" + ZVTreeDump::dump(comparison.root());
    }
}

ComparisonResult caseResult(const fs::path& folder, unsigned threads, BuildOrder order = BuildOrder::Walk)
{
    const ThreadsSetting setting(threads);
    const CaseOptions options = readOptions(folder);
    CaseComparison comparison(folder, options);
    ComparisonResult out;
    if (!comparison.root()) return out;
    buildInOrder(comparison, order, threads);
    dumpAndDecide(comparison, options, out);
    if (options.comparedOnly) return out;
    UtilTestDir scratch;
    const fs::path merged = fs::path(scratch.path()) / "merged";
    if (comparison.manager().writeMerge(merged.string(), FormatVersion::Current)) out.written = filesBelow(merged);
    return out;
}

// The first line where two texts part, with its number: a whole tree's dump is too long to show.
std::string firstDifference(const std::string& a, const std::string& b)
{
    std::istringstream la(a), lb(b);
    std::string x, y;
    for (std::size_t line = 1;; ++line) {
        const bool hasX = bool(std::getline(la, x)), hasY = bool(std::getline(lb, y));
        if (!hasX && !hasY) return "none";
        if (!hasX || !hasY || x != y)
            return "line " + std::to_string(line) + ":\n  " + (hasX ? x : "(end)") + "\n  " + (hasY ? y : "(end)");
    }
}

void expectSameResults(const ComparisonResult& one, const ComparisonResult& eight)
{
    EXPECT_TRUE(one.dump == eight.dump) << "the dumps part at " << firstDifference(one.dump, eight.dump);
    EXPECT_EQ(one.written.size(), eight.written.size());
    for (const auto& [file, text] : one.written) {
        const auto other = eight.written.find(file);
        if (other == eight.written.end()) {
            ADD_FAILURE() << file << " is written by the first run only";
            continue;
        }
        EXPECT_TRUE(text == other->second) << file << " parts at " << firstDifference(text, other->second);
    }
}

TEST_P(ComparisonCasesTest, OneThreadAndEightGiveTheSameTreeDecisionsAndUnits)
{
    const fs::path folder = casesFolder() / GetParam();
    const ComparisonResult one = caseResult(folder, 1);
    // The case's tree, decisions and merge take the pool, small as the tree is.
    ZVTreeBuildPhases::setEveryTreeForTests(true);
    ZVDecisionsAhead::setEveryTreeForTests(true);
    ZVParallelMerge::setEveryTreeForTests(true);
    const ComparisonResult eight = caseResult(folder, 8);
    ZVParallelMerge::setEveryTreeForTests(false);
    ZVDecisionsAhead::setEveryTreeForTests(false);
    ZVTreeBuildPhases::setEveryTreeForTests(false);
    // The walk took every subtree decided ahead.
    EXPECT_EQ(ZVDecisionsAhead::lastFigures().taken, ZVDecisionsAhead::lastFigures().subtrees);
    EXPECT_FALSE(one.dump.empty());
    expectSameResults(one, eight);
}

// A user expands rows in any order, and a view asks statuses in any order; the rows, statuses,
// decisions and the written merge stay those of the whole-tree walk.
TEST_P(ComparisonCasesTest, TheOrderRowsAndStatusesAreMadeInChangesNeitherTreeNorMerge)
{
    const fs::path folder = casesFolder() / GetParam();
    const ComparisonResult walk = caseResult(folder, 1);
    for (const auto& [order, name] : kOtherOrders) {
        SCOPED_TRACE(name);
        expectSameResults(walk, caseResult(folder, 1, order));
    }
}

// A generated three-way comparison under every node class the program installs, read and
// written on the given number of threads.
ComparisonResult generatedResult(const GeneratedModels& models, unsigned threads,
                                 BuildOrder order = BuildOrder::Walk)
{
    const ThreadsSetting setting(threads);
    std::vector<std::unique_ptr<IProject>> sides =
        CurrentProject::qlxReadProjects({models.left, models.right, models.base}, threads);
    CaseOptions options;
    options.elementKindNodes = options.diagramNodes = options.statechartNodes = true;
    CaseComparison comparison(std::move(sides[0]), std::move(sides[1]), std::move(sides[2]), options);
    ComparisonResult out;
    if (!comparison.root()) return out;
    buildInOrder(comparison, order, threads);
    dumpAndDecide(comparison, options, out);
    auto* merged = dynamic_cast<IProject*>(comparison.manager().applyMerge());
    if (!merged) return out;
    UtilTestDir scratch;
    const std::string folder = scratch.path() + "/merged";
    StagedProjectWriter(*merged, UnitFormat::writeVersion(), folder, merged->getDirectory(), threads)
        .write(folder + "/" + merged->getFileName());
    out.written = filesBelow(folder);
    return out;
}

GeneratedModels generatedModels(const UtilTestDir& scratch, std::size_t elements)
{
    registerGraphicsMetaclasses();
    qlResetNotifyForTests();
    ModelGenOptions generated;
    generated.elements = elements;
    generated.seed = 11;
    generated.sequenceDiagrams = 2;
    return ensureGeneratedModels(scratch.path(), generated);
}

void expectGeneratedModelSameOnOneThreadAndOnEight(std::size_t elements)
{
    UtilTestDir scratch;
    const GeneratedModels models = generatedModels(scratch, elements);
    const ComparisonResult one = generatedResult(models, 1);
    const std::uint64_t rebuilds = ZVTreeBuildPhases::serialRebuilds();
    const ComparisonResult eight = generatedResult(models, 8);
    // The eight threads' merge decided subtrees and made most merged elements on the pool.
    const ZVDecisionsAhead::Figures decided = ZVDecisionsAhead::lastFigures();
    EXPECT_GT(decided.subtrees, 1u);
    EXPECT_EQ(decided.taken, decided.subtrees);
    const ZVParallelMerge::Figures pool = ZVParallelMerge::lastFigures();
    EXPECT_GT(pool.subtrees, 1u);
    EXPECT_FALSE(one.written.empty());
    expectSameResults(one, eight);
    // The eight threads' builds never waited on each other in a cycle (the tree was not built
    // again on one thread).
    EXPECT_EQ(ZVTreeBuildPhases::serialRebuilds(), rebuilds);
    qlResetNotifyForTests();
}

// Small enough for the thread checker's run.
TEST(ComparisonCases, TenThousandGeneratedElementsAreTheSameOnOneThreadAndOnEight)
{
    expectGeneratedModelSameOnOneThreadAndOnEight(10000);
}

TEST(ComparisonCases, TenThousandGeneratedElementsGiveTheSameTreeAndMergeInAnyBuildOrder)
{
    UtilTestDir scratch;
    const GeneratedModels models = generatedModels(scratch, 10000);
    const ComparisonResult walk = generatedResult(models, 1);
    EXPECT_FALSE(walk.written.empty());
    for (const auto& [order, name] : kOtherOrders) {
        SCOPED_TRACE(name);
        expectSameResults(walk, generatedResult(models, 1, order));
    }
    qlResetNotifyForTests();
}

// Threads whose builds waited on each other in a cycle: the tree is built again on one thread
// and is the walk's.
TEST(ComparisonCases, ATreeWhoseThreadsMetACycleIsBuiltAgainOnOneThread)
{
    UtilTestDir scratch;
    const GeneratedModels models = generatedModels(scratch, 10000);
    const ComparisonResult one = generatedResult(models, 1);
    const std::uint64_t rebuilds = ZVTreeBuildPhases::serialRebuilds();
    ZVBuildClaims::setEveryPassMeetsACycleForTests(true);
    const ComparisonResult eight = generatedResult(models, 8);
    ZVBuildClaims::setEveryPassMeetsACycleForTests(false);
    EXPECT_EQ(ZVTreeBuildPhases::serialRebuilds(), rebuilds + 1);
    expectSameResults(one, eight);
    qlResetNotifyForTests();
}

// Runs in the generated-model entry, which the thread checker leaves out.
TEST(ComparisonCases, AGeneratedModelOf100000ElementsIsTheSameOnOneThreadAndOnEight)
{
    expectGeneratedModelSameOnOneThreadAndOnEight(100000);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComparisonCasesTest, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A wrong fixtures path must not pass as "no cases".
TEST(ComparisonCases, TheCaseFoldersAreFound)
{
    EXPECT_FALSE(caseNames().empty()) << "no case folder below " << casesFolder();
}

} // namespace
