// The parallel load against the serial one: the same project, written back byte for byte, the
// same id index, the same stubs, and the same error when a unit does not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "../format/FormatTestFiles.h"
#include "bench/ModelGenerator.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "tests/platform/parallel/RecordingMeter.h"
#include "platform/repository/IProject.h"
#include "platform/repository/ModelFileBytes.h"
#include "platform/util/QlBulkWorkSizes.h"
#include "platform/util/QlWorkPool.h"
#include "platform/repository/UnitFormat.h"

namespace fs = std::filesystem;

namespace {

// The examples hold diagrams with graphic items.
struct GraphicsClasses : ::testing::Environment {
    void SetUp() override { registerGraphicsMetaclasses(); }
};
// The initializer runs before main, which registers the environment in time for its SetUp to run
// ahead of the first test. The test framework takes ownership of the object, so nothing here
// deletes it.
const auto* const kGraphics = ::testing::AddGlobalTestEnvironment(new GraphicsClasses);

// A worker count of 1 keeps the load serial. It differs from 0, which leaves the choice to the
// loader.
constexpr unsigned kSerial = 1;
#ifdef __SANITIZE_THREAD__
constexpr std::size_t kGeneratedElements = 10000;   // the race checker runs some ten times slower
#else
constexpr std::size_t kGeneratedElements = 100000;
#endif
constexpr unsigned kWorkers = 4;

std::string fixtures() { return std::getenv("ZV_FIXTURES"); }

// The call takes a list of files and answers a list of projects; with one file in, the front is
// the only result, and ownership passes to the caller.
std::unique_ptr<IProject> load(const std::string& file, unsigned workers)
{
    return std::move(CurrentProject::qlxReadProjects({file}, workers).front());
}

// The error text of a load, "" when it succeeds.
std::string errorOf(const std::string& file, unsigned workers)
{
    // Only the format error becomes text. Another kind of exception passes through and fails the
    // test, so it cannot be mistaken for an expected error.
    try {
        load(file, workers);
    } catch (const UnitFormatError& e) {
        return e.what();
    }
    return {};
}

// Every element with its id registered to it, and nothing else registered but the unresolved
// placeholders that no element displaced (a written merge may list one as a unit).
void expectIndexed(IProject& project)
{
    std::size_t elements = 0;
    // The tree is walked with an explicit list, not by recursion, so a deeply nested model cannot
    // exhaust the call stack.
    std::vector<IDObject*> todo{&project};
    while (!todo.empty()) {
        IDObject* e = todo.back();
        todo.pop_back();
        if (!e->isUR()) {
            ++elements;
            ASSERT_EQ(project.findById(e->getID()), e) << e->getID().getGuidStr();
        } else if (project.findById(e->getID()) == e) {
            // A placeholder counts only while its id still leads to it. Once a real element has
            // taken that id, counting both would make the total one too high.
            ++elements;
        }
        for (auto& c : e->aggregates()) todo.push_back(c.get());
    }
    // Each counted element was found under its own id, so equal totals leave no room for a stale
    // or additional entry in the index.
    EXPECT_EQ(project.idManager().size(), elements);
}

// Loads file both ways and writes both back: the same bytes, the same index.
void expectSameLoad(const std::string& file, bool mayFail = false)
{
    SCOPED_TRACE(file);
    // The serial result decides what is expected. If that load fails, the parallel one must fail
    // with the same text and there are no projects to compare; mayFail only says whether such a
    // failure is acceptable.
    const std::string serialError = errorOf(file, kSerial);
    EXPECT_TRUE(mayFail || serialError.empty()) << serialError;
    if (!serialError.empty()) {
        EXPECT_EQ(errorOf(file, kWorkers), serialError);
        return;
    }
    std::unique_ptr<IProject> serial = load(file, kSerial);
    std::unique_ptr<IProject> parallel = load(file, kWorkers);
    expectIndexed(*parallel);
    EXPECT_EQ(parallel->idManager().size(), serial->idManager().size());
    // Each project gets a folder of its own, so neither write can overwrite or add to the other's
    // files.
    TempDir a, b;
    CurrentProject::qlxWriteProject(*serial, a.path().string());
    CurrentProject::qlxWriteProject(*parallel, b.path().string());
    EXPECT_EQ(folderListing(a.path()), folderListing(b.path()));
}

// The class unit files of a project folder, by name.
std::vector<fs::path> unitFilesOf(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".zvcls") files.push_back(e.path());
    // Directory iteration has no fixed order. Sorting lets the tests pick a unit by index and get
    // the same one for both loads and on every run.
    std::sort(files.begin(), files.end());
    return files;
}

// A generated model of n elements, written into dir; answers its project file.
std::string generated(const TempDir& dir, std::size_t n)
{
    ModelGenOptions o;
    o.elements = n;
    // A fixed seed gives the same model on each run, so a failure can be reproduced.
    o.seed = 4;
    std::unique_ptr<IProject> built = ModelGenerator(o).build(ModelSide::Base);
    CurrentProject::qlxWriteProject(*built, dir.path().string());
    // The writer chooses the name of the project file, so it is found by its extension; the result
    // is empty if there is none.
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().extension() == UnitFormat::projectExtension()) return e.path().string();
    return {};
}

class ParallelLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The model is generated once for the whole suite because it is large. The tests share it
        // and must leave it unchanged: one that spoils a unit works on the folder made by copy.
        s_model = new TempDir;
        s_file = generated(*s_model, kGeneratedElements);
    }
    static void TearDownTestSuite()
    {
        delete s_model;
        s_model = nullptr;
    }
    // A copy of the generated model to spoil.
    std::string copy(const TempDir& into) const
    {
        fs::copy(s_model->path(), into.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The copied project file keeps its name, so only the folder part of the path changes.
        return (into.path() / fs::path(s_file).filename()).string();
    }

    static TempDir* s_model;
    static std::string s_file;
};
TempDir* ParallelLoad::s_model = nullptr;
std::string ParallelLoad::s_file;

} // namespace

TEST_F(ParallelLoad, GivesTheSerialProjectForExamplesFixturesAndAGeneratedModel)
{
    std::vector<std::string> files;
    for (const char* side : {"base", "left", "right"})
        files.push_back(fixtures() + "/../../examples/shop/" + side + "/Shop.zvp");
    for (const auto& e : fs::recursive_directory_iterator(fixtures()))
        if (e.is_regular_file() && e.path().extension() == UnitFormat::projectExtension())
            files.push_back(e.path().string());
    // The three example projects stay in front; only the files found by directory iteration, whose
    // order is unspecified, are sorted.
    std::sort(files.begin() + 3, files.end());
    files.push_back(s_file);
    // A path containing "/fixtures/" may belong to a project that does not load, as long as both
    // ways report the same error.
    for (const std::string& file : files) expectSameLoad(file, file.find("/fixtures/") != std::string::npos);
}

// The threads of this process, from the kernel's count.
int threadsNow()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The prefix "Threads:" is eight characters long, and stoi skips the blank space before the
    // number. On a system without this file the loop reads nothing and the answer is -1, which the
    // caller's check on the starting count catches.
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

// Samples the thread count each time the loading thread moves the bar.
struct ThreadCountingMeter : RecordingMeter {
    int most = 0;
    void SetBarPosition(IStatusLineProgressBar* b, std::uint32_t p) override
    {
        most = std::max(most, threadsNow());
        RecordingMeter::SetBarPosition(b, p);
    }
};

TEST_F(ParallelLoad, OnlyAProjectBigEnoughIsReadOnMoreThreads)
{
    const std::string shop = fixtures() + "/../../examples/shop/left/Shop.zvp";
    // The expectation is computed, not fixed, since it depends on the machine and on the size of
    // the generated model. The byte count may stop at the limit it is given, so reaching that
    // limit is all that can be asked of it.
    const bool bigGenerated =
        ModelFileBytes::of(s_file, true, QlBulkWorkSizes::kParallelLoadBytes) >= QlBulkWorkSizes::kParallelLoadBytes &&
        QlWorkPool::usableCores() >= 3;
    const struct {
        std::string file;
        bool moreThreads;
    } cases[] = {{shop, false}, {s_file, bigGenerated}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The count is taken again for each case, so threads that already exist, including any
        // left from the case before, are not credited to this load.
        const int before = threadsNow();
        ASSERT_GT(before, 0);
        ThreadCountingMeter meter;
        std::unique_ptr<IProject> p = load(c.file, 0);   // the automatic choice
        ASSERT_NE(p, nullptr);
        // A bar that never moved would leave the maximum at 0, and the comparison below would then
        // pass for the small project without having measured anything.
        ASSERT_GT(meter.most, 0);
        EXPECT_EQ(meter.most > before, c.moreThreads) << meter.most << " threads seen, " << before << " before";
        expectIndexed(*p);
    }
}

TEST(ModelFileBytes, AProjectCountsWithItsUnitsAUnitAlone)
{
    const std::string shop = fixtures() + "/../../examples/shop/left";
    const std::uint64_t order = fs::file_size(shop + "/Order.zvcls");
    std::uint64_t folder = 0;
    // The expected size of a project is the sum of all files in its folder, the project file
    // included.
    for (const auto& e : fs::directory_iterator(shop)) folder += e.file_size();
    const std::string project = shop + "/Shop.zvp";
    const std::string unit = shop + "/Order.zvcls";
    const std::string missing = shop + "/Missing.zvcls";
    // The enough value is the point at which counting may stop. Naming the project twice would
    // give 2 * folder, but with a limit of folder + 1 the answer is exactly folder + 1. In the
    // merge case only the three existing paths count, giving 3 * order; the bare name and the
    // missing output file add nothing.
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::uint64_t enough;
        std::uint64_t expected;
    } cases[] = {
        {"a unit merge", {"zeltavine", "-merge", "-UName", "Order.zvcls", "-base", unit, unit, unit, "-out", missing}, 1 << 30, 3 * order},
        {"a project compare", {"zeltavine", "-compare", "-recursive", project, project}, 1 << 30, 2 * folder},
        {"up to enough", {"zeltavine", project, project}, folder + 1, folder + 1},
        {"no files", {"zeltavine", "-help"}, 1 << 30, 0},
        {"no arguments", {"zeltavine"}, 1 << 30, 0},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        // The function receives no argument count, so the null pointer is what marks the end of
        // the list.
        argv.push_back(nullptr);
        EXPECT_EQ(ModelFileBytes::namedIn(argv.data(), c.enough), c.expected) << c.what;
    }
    EXPECT_EQ(ModelFileBytes::of(unit, false, 1 << 30), order);
    // The flag makes the difference here: the same unit path counts as one file without it and as
    // its whole folder with it.
    EXPECT_EQ(ModelFileBytes::of(unit, true, 1 << 30), folder);
}

TEST_F(ParallelLoad, AMalformedUnitGivesTheSerialErrorAndNoProject)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"a line of no known kind", [](const fs::path& f) { writeFile(f.string(), readFile(f.string()) + "? what\n"); }},
        {"a bad header", [](const fs::path& f) { writeFile(f.string(), "zeltavine-unit 0.0 build 1\n"); }},
        {"an id already held", [](const fs::path& f) {
             // The file's first element again, after the unit's end: an id taken twice in the project.
             std::string text = readFile(f.string());
             // The search finds the first line indented by two spaces that opens an element, which
             // is a direct child of the unit's root.
             const std::size_t first = text.find("\n  + ");
             const std::size_t line = text.find('\n', first + 1);
             // The match begins at the line break before the element, so the text starts one
             // further on. The length line - first then reaches up to and including the line's own
             // break.
             std::string elementLine = text.substr(first + 1, line - first);
             // The last "-" at the start of a line closes the root. Inserting just before it makes
             // the repeated element another child of the root, and the added "  -" line closes it.
             const std::size_t rootEnd = text.rfind("\n-");
             text.insert(rootEnd + 1, elementLine + "  -\n");
             writeFile(f.string(), text);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils a fresh copy, so the damage of one does not reach the next.
        TempDir dir;
        const std::string file = copy(dir);
        const std::vector<fs::path> units = unitFilesOf(dir.path());
        c.spoil(units[units.size() / 2]);
        const std::string serial = errorOf(file, kSerial);
        ASSERT_FALSE(serial.empty());
        // The message must name the spoiled file; otherwise equal texts could both come from some
        // unrelated failure.
        EXPECT_NE(serial.find(units[units.size() / 2].filename().string()), std::string::npos) << serial;
        EXPECT_EQ(errorOf(file, kWorkers), serial);
        // Comparing addresses picks out the first case, so the costly load of three projects runs
        // only once.
        if (&c != &cases.front()) continue;
        // With other projects in the same load: the failing one's error, nothing handed back.
        try {
            // The failing project stands between two good ones, so the error must get out whether
            // its neighbours have finished or not.
            CurrentProject::qlxReadProjects({s_file, file, s_file}, kWorkers);
            ADD_FAILURE() << "no error";
        } catch (const UnitFormatError& e) {
            EXPECT_EQ(std::string(e.what()), serial);
        }
    }
}

TEST_F(ParallelLoad, AMissingUnitStaysTheSameStub)
{
    TempDir dir;
    const std::string file = copy(dir);
    const std::vector<fs::path> units = unitFilesOf(dir.path());
    fs::remove(units[units.size() / 3]);
    // A missing unit is no error: this call does not allow a failure, so both loads must succeed
    // and write the same files.
    expectSameLoad(file);
    std::unique_ptr<IProject> p = load(file, kWorkers);
    std::size_t stubs = 0;
    std::vector<IDObject*> todo{p.get()};
    while (!todo.empty()) {
        IDObject* e = todo.back();
        todo.pop_back();
        if (auto* u = dynamic_cast<IUnit*>(e); u && u->isStub()) {
            ++stubs;
            // The stub keeps the path of the missing file relative to the project folder, which
            // shows that it stands for the removed unit and not for another.
            EXPECT_EQ(u->getFileName(), fs::relative(units[units.size() / 3], dir.path()).string());
            EXPECT_TRUE(u->aggregates().empty());
        }
        for (auto& c : e->aggregates()) todo.push_back(c.get());
    }
    EXPECT_EQ(stubs, 1u);
}

TEST(ParallelLoadPlaceholders, ARealElementTakesTheIdOfAPlaceholderReadBefore)
{
    // P's own file holds a placeholder (0x40000) for Inner; U, read after it, holds Inner itself.
    TempDir dir;
    const std::string h = currentHeader();
    // The project lists the placeholder before the unit, so its id is already registered when the
    // real class with the same id arrives from U.
    writeFile(dir.file("P.zvp"), h + "+ IProject 00000000-0000-0000-0000-0000000000a1 0x4\n"
                                     "  . name P\n"
                                     "  + IClass 00000000-0000-0000-0000-0000000000c1 0x40000\n"
                                     "    . name Inner\n"
                                     "  -\n"
                                     "  * ISubsystem 00000000-0000-0000-0000-0000000000b1 0x4 U.zvpkg U\n"
                                     "-\n");
    writeFile(dir.file("U.zvpkg"), h + "+ ISubsystem 00000000-0000-0000-0000-0000000000b1 0x4\n"
                                       "  . name U\n"
                                       "  + IClass 00000000-0000-0000-0000-0000000000c1 0x0\n"
                                       "    . name Inner\n"
                                       "  -\n"
                                       "-\n");
    expectSameLoad(dir.file("P.zvp"));
    std::unique_ptr<IProject> p = load(dir.file("P.zvp"), kWorkers);
    IDObject* inner = p->findById(*QlId::fromString("00000000-0000-0000-0000-0000000000c1"));
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->isUR());
    // The owner proves which of the two was found: the real class sits in U, whose id ends in b1,
    // while the placeholder sits in the project, whose id ends in a1.
    EXPECT_EQ(inner->getOwner()->getID(), *QlId::fromString("00000000-0000-0000-0000-0000000000b1"));
}

TEST(ParallelLoadProgress, TheMeterGetsAStepPerUnitFromTheLoadingThread)
{
    const std::string shop = fixtures() + "/../../examples/shop/base/Shop.zvp";
    for (unsigned workers : {kSerial, kWorkers}) {
        SCOPED_TRACE(workers);
        // The meter is not passed to the load; it only has to exist while the load runs in order
        // to receive the bar.
        RecordingMeter meter;
        load(shop, workers);
        EXPECT_FALSE(meter.otherThread);
        // The one bar must also have been released by the time the load returns.
        EXPECT_EQ(meter.destroyed, 1);
        // The shop lists its units in two levels, so the total grows as it loads: the bar runs on
        // a fixed scale, moves only forward, a step for each of its 11 units at most, and ends full.
        ASSERT_EQ(meter.bars.size(), 1u);
        EXPECT_EQ(meter.bars[0].total, UnitLoadProgress::Scale);
        EXPECT_LE(meter.bars[0].positions.size(), 11u);
        EXPECT_TRUE(meter.bars[0].RisesToTheEnd());
    }
}

TEST(ParallelLoadProgress, WithoutDescendantsTheStubsStepTheBarAndAStubLoadedLaterHasItsOwn)
{
    const std::string shop = fixtures() + "/../../examples/shop/base/Shop.zvp";
    RecordingMeter meter;
    // With false the units below the project stay stubs, yet the single bar must still reach its
    // end.
    std::unique_ptr<IProject> p = CurrentProject::qlxReadProject(shop, false);
    ASSERT_EQ(meter.bars.size(), 1u);
    EXPECT_EQ(meter.bars[0].text, "Loading Shop.zvp");
    EXPECT_TRUE(meter.bars[0].RisesToTheEnd());
    EXPECT_EQ(meter.destroyed, 1);

    std::size_t stubs = 0;
    for (auto& child : p->aggregates())
        if (auto* unit = dynamic_cast<IUnit*>(child.get()); unit && unit->isStub()) {
            ++stubs;
            // The meter is still alive here, so the bars of these later loads are added behind the
            // first one.
            ASSERT_TRUE(p->loadStub(*unit, nullptr));
        }
    ASSERT_GT(stubs, 0u);
    // A stub that lists units of its own gets a bar; one without has nothing to show.
    ASSERT_GT(meter.bars.size(), 1u);
    // Every bar created so far, the first included, must have been released again.
    EXPECT_EQ(meter.destroyed, int(meter.bars.size()));
    // Counting starts at 1 because bar 0 belongs to the project load checked above.
    for (std::size_t i = 1; i < meter.bars.size(); ++i) {
        EXPECT_TRUE(meter.bars[i].RisesToTheEnd()) << meter.bars[i].text;
        EXPECT_EQ(meter.bars[i].text.rfind("Loading ", 0), 0u) << meter.bars[i].text;
    }
}
