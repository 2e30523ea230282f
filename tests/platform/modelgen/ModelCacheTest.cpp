/*
 * Runs the cache of generated models in a temporary folder made for each test. A set is written on
 * first request, reused while the options stay the same, and made again when they differ or the
 * set is incomplete. Finished projects are read back and compared with what ModelGenerator builds
 * from equal options. The remaining tests cover finding a folder's one project file and a
 * generation that fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/ModelCache.h"
#include "bench/ModelGenerator.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/UnitFormat.h"

namespace fs = std::filesystem;

namespace {

class ModelCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "zv-modelcache-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, so it needs the string's
        // own buffer, and tmpl then holds the real path.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        m_root = tmpl;
    }
    void TearDown() override { fs::remove_all(m_root); }

    static ModelGenOptions small()
    {
        ModelGenOptions o;
        // Size and seed make up the folder name "3000-12" that the tests look for.
        o.elements = 3000;
        o.seed = 12;
        return o;
    }

    std::size_t count(const IDObject& e)
    {
        std::size_t n = 1;
        for (auto& c : e.aggregates()) n += count(*c);
        return n;
    }

    fs::path m_root;
};

} // namespace

TEST_F(ModelCacheTest, WritesThreeProjectsThatReadBackAsGenerated)
{
    GeneratedModels made = ensureGeneratedModels(m_root.string(), small());
    EXPECT_FALSE(made.reused);
    EXPECT_EQ(fs::path(made.folder), m_root / "3000-12");
    ModelGenerator gen(small());
    int side = 0;
    for (const std::string& file : {made.base, made.left, made.right}) {
        SCOPED_TRACE(file);
        std::unique_ptr<IProject> read = CurrentProject::qlxReadProject(file);
        // The counter relies on the file list above having the order of the ModelSide values:
        // base, left, right.
        std::unique_ptr<IProject> built = gen.build(ModelSide(side++));
        EXPECT_EQ(count(*read), count(*built));
        const IProperty* rule = read->doGetSiteProperty("ZeltaVine", "General", "ElementMatchRule");
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->getValue(), "Default");
        // Every generated element is there, under the same owner.
        std::size_t same = 0;
        std::vector<const IDObject*> todo{built.get()};
        while (!todo.empty()) {
            const IDObject* e = todo.back();
            todo.pop_back();
            for (auto& c : e->aggregates()) todo.push_back(c.get());
            // The project has no owner to compare, so it is skipped once its children are queued;
            // hence the minus one in the final check.
            if (e == built.get()) continue;
            IDObject* r = read->findById(e->getID());
            if (r && r->getOwner() && r->getOwner()->getID() == e->getOwner()->getID()) ++same;
        }
        EXPECT_EQ(same, count(*built) - 1);
    }
}

TEST_F(ModelCacheTest, ReusesACompleteSetAndRemakesOneOfOtherOptions)
{
    GeneratedModels first = ensureGeneratedModels(m_root.string(), small());
    // An unchanged write time shows that reuse did not write the file again.
    const auto stamp = fs::last_write_time(first.base);
    GeneratedModels again = ensureGeneratedModels(m_root.string(), small());
    EXPECT_TRUE(again.reused);
    EXPECT_EQ(again.base, first.base);
    EXPECT_EQ(fs::last_write_time(again.base), stamp);

    ModelGenOptions other = small();
    // The folder name does not tell these options apart, so the new set replaces the first one.
    // That is why asking for small() at the end generates once more.
    other.changed = 0.2;   // same size and seed, other edits
    GeneratedModels remade = ensureGeneratedModels(m_root.string(), other);
    EXPECT_FALSE(remade.reused);
    EXPECT_TRUE(ensureGeneratedModels(m_root.string(), other).reused);
    EXPECT_FALSE(ensureGeneratedModels(m_root.string(), small()).reused);
}

TEST_F(ModelCacheTest, AnIncompleteSetIsRemade)
{
    // A folder without its completion mark, as a run stopped half-way leaves it.
    fs::create_directories(m_root / "3000-12" / "base");
    std::ofstream(m_root / "3000-12" / "base" / "Broken.zvp") << "not a project\n";
    GeneratedModels made = ensureGeneratedModels(m_root.string(), small());
    EXPECT_FALSE(made.reused);
    // A stale project beside the new one would leave the folder with two, which projectFileIn
    // refuses.
    EXPECT_FALSE(fs::exists(m_root / "3000-12" / "base" / "Broken.zvp"));
    EXPECT_NO_THROW(CurrentProject::qlxReadProject(made.base));
    // Nothing but the finished set stays behind.
    for (const fs::directory_entry& e : fs::directory_iterator(m_root)) EXPECT_EQ(e.path().filename(), "3000-12");
}

TEST_F(ModelCacheTest, ProjectFileInNamesTheOneProjectOfAFolder)
{
    EXPECT_THROW(projectFileIn(m_root.string()), std::runtime_error);
    std::ofstream(m_root / "A.zvp") << "x";
    // A file with another extension does not count as a project. None, two, or a missing folder
    // all throw.
    std::ofstream(m_root / "unit.zvcls") << "x";
    EXPECT_EQ(projectFileIn(m_root.string()), (m_root / "A.zvp").string());
    std::ofstream(m_root / "B.zvp") << "x";
    EXPECT_THROW(projectFileIn(m_root.string()), std::runtime_error);
    EXPECT_THROW(projectFileIn((m_root / "missing").string()), std::runtime_error);
}

TEST_F(ModelCacheTest, AFailedGenerationLeavesNothingBehind)
{
    ModelGenOptions bad = small();
    // A depth of zero is refused, and the root must then hold not even an empty set folder.
    bad.minDepth = 0;
    EXPECT_THROW(ensureGeneratedModels(m_root.string(), bad), std::invalid_argument);
    EXPECT_TRUE(fs::is_empty(m_root));
}
