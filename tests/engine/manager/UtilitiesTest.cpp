/*
 * Checks the engine's helper functions for colour blending, list building, element ids, read-only
 * flags, project deletion, element creation and profile loading. Models come from ModelBuilder,
 * and files go into a UtilTestDir. Project deletion and profile loading are steered through
 * replaceable hooks, and some tests also set the active project or the log file. These settings
 * outlive a single test, so whoever changes one puts it back before the objects it refers to
 * disappear.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/util/LogTrace.h"
#include "tests/platform/util/UtilTestDir.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Colours are packed with eight bits per channel, and each channel is a weighted mean rounded
// down. With weights 3 and 1, a channel of 255 against 0 gives 765 / 4 = 191 (0xBF), and the
// opposite channel gives 255 / 4 = 63 (0x3F). Bits above the lowest 24 do not reach the result.
struct BlendCase {
    std::uint32_t c1, c2;
    int w1, w2;
    std::uint32_t expected;
};

class BlendColorsTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendColorsTest, MixesEachChannel)
{
    const BlendCase& c = GetParam();
    EXPECT_EQ(blendColors(c.c1, c.c2, c.w1, c.w2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendColorsTest,
                         ::testing::Values(BlendCase{0x0000FF, 0xFF0000, 1, 1, 0x7F007F},
                                           BlendCase{0x0000FF, 0xFF0000, 3, 1, 0x3F00BF},
                                           BlendCase{0x102030, 0x102030, 5, 7, 0x102030},
                                           BlendCase{0xFF000000u | 0x0000FF, 0x0000FF, 1, 1, 0x0000FF},
                                           // weights summing to 0 blend evenly instead of dividing by 0
                                           BlendCase{0x0000FF, 0xFF0000, 0, 0, 0x7F007F},
                                           BlendCase{0x000010, 0x000030, 2, -2, 0x000020}));

TEST(AppendToListTest, SeparatesWithACommaOnly)
{
    std::string list;
    appendToList(list, "a");
    EXPECT_EQ(list, "a");
    appendToList(list, "b c");
    EXPECT_EQ(list, "a,b c");
}

TEST(SetElementIdTest, AnIdHeldByAnotherElementIsRefused)
{
    ModelBuilder model;
    IClass* a = model.cls(model.package("P"), "A");
    IClass* b = model.cls(model.package("Q"), "B");
    const QlId idOfA = a->getID();
    const QlId idOfB = b->getID();
    EXPECT_FALSE(setElementId(b, idOfA));
    EXPECT_EQ(b->getID(), idOfB);
    // Setting an element's own id again succeeds, because the holder found is the element itself.
    EXPECT_TRUE(setElementId(a, idOfA));
    const QlId fresh = QlId::newUUID();
    EXPECT_TRUE(setElementId(b, fresh));
    // The project's lookup has to follow the change: the new id finds the element and the old one
    // finds nothing.
    EXPECT_EQ(model.project().findById(fresh), b);
    EXPECT_EQ(model.project().findById(idOfB), nullptr);
    EXPECT_TRUE(assignNewId(a));
    EXPECT_NE(a->getID(), idOfA);
    EXPECT_FALSE(setElementId(nullptr, fresh));
}

TEST(ReadOnlyTest, ReachesEveryOwnedElement)
{
    ModelBuilder model;
    IClass* cls = model.cls(model.package("P"), "A");
    IAttribute* attr = model.attribute(cls, "x");
    setReadOnlyRecursive(&model.project(), true);
    EXPECT_TRUE(attr->isReadOnly());
    // Clearing the flag works downwards from the class only, so the attribute becomes writable
    // while the project above it stays read-only.
    setReadOnlyRecursive(cls, false);
    EXPECT_FALSE(attr->isReadOnly());
    EXPECT_TRUE(model.project().isReadOnly());
    setReadOnlyRecursive(nullptr, true);
}

TEST(DestroyProjectTest, DeletesAndLeavesNoActiveProject)
{
    destroyProject(nullptr);
    // Both release calls are needed to give up ownership, so that destroyProject is the only one
    // to delete the project.
    IProject* project = ModelBuilder("Gone").release().release();
    destroyProject(project);
    EXPECT_EQ(CurrentWorkspace::GetActiveProject(), nullptr);
}

TEST(DestroyProjectTest, AFailedDeletionIsLoggedAndNotThrown)
{
    UtilTestDir dir;
    LogTrace::SetFile(dir.file("trace.log"));
    setProjectDeleter([](IProject* project) {
        delete project;
        throw std::runtime_error("the unit is locked");
    });
    destroyProject(ModelBuilder("Locked").release().release());
    setProjectDeleter({});
    LogTrace::SetFile({});
    EXPECT_NE(UtilTestDir::read(dir.file("trace.log")).find("destroying a project failed: the unit is locked"),
              std::string::npos);
    EXPECT_EQ(CurrentWorkspace::GetActiveProject(), nullptr);
}

TEST(ElementFromStringTest, MakesNamedElementsOnly)
{
    INObject* cls = elementFromString("Class");
    ASSERT_NE(dynamic_cast<IClass*>(cls), nullptr);
    IObjectBrokerFacade::releaseObject(cls);
    EXPECT_EQ(elementFromString("NoSuchThing"), nullptr);
    EXPECT_EQ(elementFromString("IAction"), nullptr);   // an element, but no named one
}

class LoadProfilesFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loader records its arguments and returns accept as it stands at the time of the
        // call, so a test can change the answer later without installing a new loader.
        setProfileLoader([this](IProject& project, const std::vector<std::string>& names) {
            loadedInto = &project;
            loaded = names;
            return accept;
        });
    }
    // The loader captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { setProfileLoader(nullptr); }

    UtilTestDir dir;
    ModelBuilder model;
    std::vector<std::string> loaded;
    IProject* loadedInto = nullptr;
    bool accept = true;
};

TEST_F(LoadProfilesFileTest, NoFileNameIsSuccessWithoutLoading)
{
    EXPECT_TRUE(loadProfilesFile(&model.project(), ""));
    EXPECT_EQ(loadedInto, nullptr);
}

TEST_F(LoadProfilesFileTest, AFileThatCannotBeReadFails)
{
    EXPECT_FALSE(loadProfilesFile(&model.project(), dir.file("missing.txt")));
    EXPECT_FALSE(loadProfilesFile(nullptr, dir.file("missing.txt")));
    EXPECT_EQ(loadedInto, nullptr);
}

TEST_F(LoadProfilesFileTest, EmptyLinesLoadNothing)
{
    // The second line holds just a carriage return and still counts as empty. With no names left
    // the result is success, and the loader is not called.
    UtilTestDir::write(dir.file("empty.txt"), "\n\r\n\n");
    EXPECT_TRUE(loadProfilesFile(&model.project(), dir.file("empty.txt")));
    UtilTestDir::write(dir.file("none.txt"), "");
    EXPECT_TRUE(loadProfilesFile(&model.project(), dir.file("none.txt")));
    EXPECT_EQ(loadedInto, nullptr);
}

TEST_F(LoadProfilesFileTest, NamedProfilesGoToTheActiveProject)
{
    // A second project is made active to show that profiles go there and not to the project passed
    // as argument.
    ModelBuilder active("Active");
    CurrentProject::setProject(&active.project());
    UtilTestDir::write(dir.file("profiles.txt"), "SysML\n\nAutomotive\r\n");
    EXPECT_TRUE(loadProfilesFile(&model.project(), dir.file("profiles.txt")));
    EXPECT_EQ(loaded, (std::vector<std::string>{"SysML", "Automotive"}));
    EXPECT_EQ(loadedInto, &active.project());

    // A refusal by the loader becomes the result, and names with no loader installed fail too.
    accept = false;
    EXPECT_FALSE(loadProfilesFile(&model.project(), dir.file("profiles.txt")));
    setProfileLoader(nullptr);
    EXPECT_FALSE(loadProfilesFile(&model.project(), dir.file("profiles.txt")));
    // The active project is a local of this test, so the global pointer is cleared before it goes
    // out of scope.
    CurrentProject::setProject(nullptr);
}
} // namespace
