// The program's model-server interface: its answers by operation and name, the context properties
// and the controlled-file copy, whose names from the caller stay inside the result's folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "gemdi/app/CQZVInterfaceZeltaVineImpl.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

// The plain invoke accepts any name, even an empty one, while invokeBool and invokeGetMap answer
// false to an operation they do not know, and the map then stays empty.
TEST(ModelServerInterface, FixedAnswers)
{
    CQZVInterfaceZeltaVineImpl impl;
    EXPECT_TRUE(impl.invoke("anything"));
    EXPECT_TRUE(impl.invoke(""));
    EXPECT_EQ(impl.invokeString4("x"), 0);
    EXPECT_FALSE(impl.query6());
    EXPECT_FALSE(impl.query8());
    EXPECT_TRUE(impl.query9());
    EXPECT_EQ(impl.query10(), 0);
    EXPECT_FALSE(impl.invokeBool("somethingElse", {}));
    IQZVInterface::StringMap map;
    EXPECT_FALSE(impl.invokeGetMap("getOtherProperties", map));
    EXPECT_TRUE(map.empty());
}

TEST(ModelServerInterface, GetVNBoolProperty)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool pseudo;
        bool answer;
    };
    // For usePseudoDocuments, matched in any case, the object's own setting decides and the second
    // argument is ignored: "false" with the setting on still gives true. For another property the
    // second argument is the answer, true only for the word true in any case, so "yes" and a
    // missing value give false.
    const Case cases[] = {
        {"getVNBoolProperty", {"usePseudoDocuments"}, true, true},
        {"getVNBoolProperty", {"USEPSEUDODOCUMENTS", "false"}, true, true},
        {"getVNBoolProperty", {"usePseudoDocuments", "true"}, false, false},
        {"getVNBoolProperty", {"other"}, true, false},
        {"getVNBoolProperty", {"other", "TRUE"}, false, true},
        {"getVNBoolProperty", {"other", "yes"}, false, false},
        {"getVNBoolProperty", {}, true, false},
        // The operation's name is compared exactly.
        {"GetVNBoolProperty", {"other", "true"}, true, false},
    };
    for (const Case& c : cases) {
        CQZVInterfaceZeltaVineImpl impl;
        impl.setUsePseudoDocuments(c.pseudo);
        EXPECT_EQ(impl.invokeBool(c.name, c.args), c.answer) << c.name << " " << ::testing::PrintToString(c.args);
    }
}

// Unlike getVNBoolProperty, this operation's name is matched in any case. The answers are added to
// the caller's map, so its entry "kept" survives, and $GUID is handed over as it stands.
TEST(ModelServerInterface, ContextPropertiesInAnyCase)
{
    for (const char* name : {"getContextProperties", "GETCONTEXTPROPERTIES", "getcontextproperties"}) {
        CQZVInterfaceZeltaVineImpl impl;
        impl.setUsePseudoDocuments(true);
        IQZVInterface::StringMap map{{"kept", "1"}};
        ASSERT_TRUE(impl.invokeGetMap(name, map)) << name;
        EXPECT_EQ(map.at("usePseudoDocuments"), "true");
        EXPECT_EQ(map.at("kept"), "1");
        EXPECT_EQ(map.at("resourceUrl"), "https://localhost:8443/vn/models/$GUID");
    }
}

TEST(ModelServerInterface, SaveControlledFileKeepsTheLastSegmentInsideTheResultFolder)
{
    UtilTestDir dir;
    const std::string source = dir.file("source.txt");
    UtilTestDir::write(source, "controlled");
    std::filesystem::create_directories(dir.file("result"));
    CQZVInterfaceZeltaVineImpl impl(dir.file("result"));
    // The third argument names the intermediate copy and the fourth the final file, of which only
    // the last segment counts: a/b/c/final.txt ends up as final.txt directly in ControlledFiles.
    // The intermediate name is gone afterwards.
    EXPECT_TRUE(impl.invokeBool("SaveControlledFile", {source, "", "copy.tmp", "a/b/c/final.txt"}));
    const std::string folder = dir.file("result/ControlledFiles/");
    EXPECT_EQ(UtilTestDir::read(folder + "final.txt"), "controlled");
    EXPECT_FALSE(std::filesystem::exists(folder + "copy.tmp"));

    // Names that would leave the folder are refused.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{source, "", "..", "x.txt"}, {source, "", "copy.tmp", "a/.."},
          {source, "", "../up.txt", "x.txt"}, {source, "", "copy.tmp", "a/"}, {source, "", "", "x.txt"}})
        EXPECT_FALSE(impl.invokeBool("savecontrolledfile", args)) << ::testing::PrintToString(args);
    // From ControlledFiles, "../up.txt" would land here, one level up in the result folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("result/up.txt")));
    // Only final.txt is left, so the refused calls did not leave a half-made copy behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// Arguments count from 0: index 3 holds the text and index 4 the path of the file to write. The
// operation's name is again matched in any case.
TEST(ModelServerInterface, SaveResourceToServerWritesArgumentThreeIntoArgumentFour)
{
    UtilTestDir dir;
    CQZVInterfaceZeltaVineImpl impl;
    EXPECT_TRUE(impl.invokeBool("SAVERESOURCETOSERVER", {"a", "b", "c", "the text", dir.file("out.rdf")}));
    EXPECT_EQ(UtilTestDir::read(dir.file("out.rdf")), "the text");
}

// Each guard lives in its own block, so the first is gone before the second is made. The first
// lacks the server save and the second an active project; either is enough to leave the provider
// without an interface.
TEST(ModelServerInterface, TheGuardInstallsOnlyForAServerSaveWithAnActiveProject)
{
    {
        CSaveToVeriMonServer guard(false, true);
        EXPECT_EQ(IQZVInterfaceProvider::getInstance().getInterface(), nullptr);
    }
    {
        // No active project.
        CSaveToVeriMonServer guard(true, true);
        EXPECT_EQ(guard.GetInterface(), nullptr);
        EXPECT_EQ(IQZVInterfaceProvider::getInstance().getInterface(), nullptr);
    }
}

} // namespace
