/*
 * Exercises settings kept in INI files, from the file name chosen through reading, writing and
 * removing entries to typed values and their text conversions. Each fixture test works in a
 * temporary folder, mostly through one service named TestProgram; where the file itself matters, a
 * second service or a direct read looks at it independently. The profile folder and the process
 * service are process-wide, so the fixture sets the folder before use and resets both afterwards.
 * The qlGetEnvVar functions and IAppProfileInterface::Instance() reach whichever process service
 * is set at the time.
 */
#include <gtest/gtest.h>

#include "platform/util/IAppProfileInterface.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/QlEnvVar.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IAppProfileService::SetProfileFolder(dir.path());
        own.InitProfileName("TestProgram", "testprog");
    }
    // Runs before the members are destroyed, so the process-wide pointer is cleared while the
    // service it may name still exists.
    void TearDown() override
    {
        IAppProfileService::SetProcessService(nullptr);
        IAppProfileService::SetProfileFolder({});
    }

    UtilTestDir dir;
    IAppProfileService own{false};
};

TEST_F(ProfileTest, FilesLiveInTheProfileFolderByName)
{
    // With true the file is quillane.ini whatever names are given; with false the program's own
    // name decides.
    IAppProfileService family(true);
    family.InitProfileName("Ignored", "ignored");
    EXPECT_EQ(own.GetProfilePath(), dir.file("TestProgram.ini"));
    EXPECT_EQ(family.GetProfilePath(), dir.file("quillane.ini"));
    IAppProfileService unnamed;
    // An empty first name falls back to the second.
    unnamed.InitProfileName("", "tool");
    EXPECT_EQ(unnamed.GetProfilePath(), dir.file("tool.ini"));
    // Slashes become underscores, so a name can't lead out of the profile folder.
    unnamed.InitProfileName("../evil/name", "tool");
    EXPECT_EQ(unnamed.GetProfilePath(), dir.file(".._evil_name.ini"));
}

TEST_F(ProfileTest, WriteReadRemoveIgnoringCase)
{
    ASSERT_TRUE(own.WriteProfileString("General", "ReverseDiffOrder", "TRUE"));
    std::string v;
    EXPECT_TRUE(own.GetProfileValue("general", "reversedifforder", v, "x"));
    EXPECT_EQ(v, "TRUE");
    ASSERT_TRUE(own.WriteProfileString("GENERAL", "REVERSEDIFFORDER", "no"));
    // The rewrite replaced the value in place and kept the section and key as first spelled,
    // though the second call used capitals.
    EXPECT_EQ(UtilTestDir::read(own.GetProfilePath()), "[General]\nReverseDiffOrder=no\n");
    // A null value removes the entry; an empty string would store an empty value instead.
    ASSERT_TRUE(own.WriteProfileString("General", "ReverseDiffOrder", nullptr));
    EXPECT_FALSE(own.GetProfileValue("General", "ReverseDiffOrder", v, "fallback"));
    EXPECT_EQ(v, "fallback");
}

TEST_F(ProfileTest, ValuesKeepTheirBlanksAndQuotes)
{
    // Values that trimming, unquoting or splitting at the wrong character would change. The empty
    // one must be found as an entry, not reported as absent.
    for (std::string value : {std::string("  two leading"), std::string("trailing "), std::string("\"quoted\""),
                              std::string(""), std::string("a=b;c")}) {
        ASSERT_TRUE(own.WriteProfileString("S", "K", value));
        IAppProfileService reader;   // reads the file afresh
        reader.InitProfileName("TestProgram", "");
        std::string v;
        EXPECT_TRUE(reader.GetProfileValue("S", "K", v, "")) << value;
        EXPECT_EQ(v, value);
    }
}

TEST_F(ProfileTest, LineBreaksCannotInjectEntries)
{
    // Each of these texts would change the file's structure when read back: a line break starts a
    // new line, "=" ends a key early and "]" closes a section name. The write is refused and
    // returns false.
    EXPECT_FALSE(own.WriteProfileString("S", "K", "x\n[General]\nIgnoreQuillaneINI=TRUE"));
    EXPECT_FALSE(own.WriteProfileString("S\n[General]", "K", "x"));
    EXPECT_FALSE(own.WriteProfileString("S", "K=1", "x"));
    EXPECT_FALSE(own.WriteProfileString("S]", "K", "x"));
    std::string v;
    EXPECT_FALSE(own.GetProfileValue("General", "IgnoreQuillaneINI", v, ""));
}

TEST_F(ProfileTest, HandEditedFileIsReadAndKeptOnWrite)
{
    // Mixes what a hand-edited file may hold: a comment, CRLF endings, blanks round key and value,
    // a key given twice and a section repeated in another case.
    UtilTestDir::write(own.GetProfilePath(),
                       "; my settings\r\n[General]\r\n  Key1 = one \r\nKey1=second\r\n[Colors]\r\nX=1\r\n"
                       "[general]\r\nKey2=two\r\n");
    std::string v;
    EXPECT_TRUE(own.GetProfileValue("General", "Key1", v, ""));
    EXPECT_EQ(v, "one");   // the first of two
    EXPECT_TRUE(own.GetProfileValue("General", "Key2", v, ""));
    EXPECT_EQ(v, "two");   // a repeated section continues the first
    ASSERT_TRUE(own.WriteProfileString("Colors", "Y", "2"));
    std::string text = UtilTestDir::read(own.GetProfilePath());
    EXPECT_NE(text.find("; my settings"), std::string::npos);
    // The new key goes at the end of its own section, not of the file, and a bare line feed
    // follows X=1 although the file was read with CRLF.
    EXPECT_NE(text.find("X=1\nY=2\n"), std::string::npos);
}

TEST_F(ProfileTest, ChangesOnDiskAreSeen)
{
    ASSERT_TRUE(own.WriteProfileString("S", "K", "first"));
    std::string v;
    EXPECT_TRUE(own.GetProfileValue("S", "K", v, ""));
    // The other service writes the same file after the first has read it, so an answer from
    // remembered contents would still be "first".
    IAppProfileService other;
    other.InitProfileName("TestProgram", "");
    ASSERT_TRUE(other.WriteProfileString("S", "K", "second"));
    EXPECT_TRUE(own.GetProfileValue("S", "K", v, ""));
    EXPECT_EQ(v, "second");
}

TEST_F(ProfileTest, TypedValuesRoundTripAndBadTextsGiveTheDefault)
{
    own.WriteProfileInt("T", "Int", -42);
    // 0.125 is exact in binary, so the later comparison can ask for equality.
    own.WriteProfileDouble("T", "Double", 0.125);
    own.WriteProfileBool("T", "Bool", true);
    // Red is the low byte: 0x408000 has red 0x00, green 0x80 and blue 0x40, stored as "0,128,64".
    own.WriteProfileColor("T", "Color", 0x408000);
    own.WriteProfileRect("T", "Rect", QlRect{1, -2, 300, 400});
    own.WriteProfileBinary("T", "Bin", {0x00, 0xAB, 0xFF});
    EXPECT_EQ(own.GetProfileInt("T", "Int", 0), -42);
    EXPECT_EQ(own.GetProfileDouble("T", "Double", 0), 0.125);
    EXPECT_TRUE(own.GetProfileBool("T", "Bool", false));
    EXPECT_EQ(own.GetProfileString("T", "Color"), "0,128,64");
    EXPECT_EQ(own.GetProfileColor("T", "Color", 0), 0x408000u);
    QlRect r;
    EXPECT_TRUE(own.GetProfileRect("T", "Rect", r));
    EXPECT_EQ(r, (QlRect{1, -2, 300, 400}));
    std::vector<std::uint8_t> bin;
    EXPECT_TRUE(own.GetProfileBinary("T", "Bin", bin));
    EXPECT_EQ(bin, (std::vector<std::uint8_t>{0x00, 0xAB, 0xFF}));

    // Starts with a valid number, so a parser that stops at the first bad character would return
    // 12. The whole text must convert, or the caller's default is returned.
    own.WriteProfileString("T", "Bad", "12abc");
    EXPECT_EQ(own.GetProfileInt("T", "Bad", 7), 7);
    EXPECT_EQ(own.GetProfileColor("T", "Bad", 5), 5u);
    EXPECT_TRUE(own.GetProfileBool("T", "Bad", true));
    EXPECT_FALSE(own.GetProfileRect("T", "Bad", r));
    EXPECT_FALSE(own.GetProfileBinary("T", "Bad", bin));
}

TEST_F(ProfileTest, EnvVarReadsGoThroughTheProcessService)
{
    struct Answering : IAppProfileService {
        using IAppProfileService::GetProfileValue;
        bool GetProfileValue(std::string_view, std::string_view key, std::string& out, std::string_view) override
        {
            // Filled even for "Missing", where the answer is false, so the check for "dflt" shows
            // that the default replaces whatever the service left behind.
            out = std::string("from-") + std::string(key);
            return key != "Missing";
        }
    } answering;
    IAppProfileService::SetProcessService(&answering);
    std::string v;
    EXPECT_EQ(qlGetEnvVar("General", "Key", v), 1);
    EXPECT_EQ(v, "from-Key");
    EXPECT_EQ(qlGetEnvVar("General", "Missing", v, "dflt"), 0);
    EXPECT_EQ(v, "dflt");

    // Replaces the local service before it goes out of scope, so the process-wide pointer doesn't
    // dangle.
    IAppProfileService::SetProcessService(&own);
    own.WriteProfileString("General", "On", "yes");
    own.WriteProfileString("General", "Junk", "maybe");
    EXPECT_TRUE(qlGetEnvVarBool("General", "On", false));
    // "maybe" is present but is no boolean, so the default decides, as for an absent key.
    EXPECT_TRUE(qlGetEnvVarBool("General", "Junk", true));
    EXPECT_FALSE(qlGetEnvVarBool("General", "Absent", false));

    IAppProfileInterface::Instance().WriteProfileString("General", "Written", std::string("1"));
    EXPECT_EQ(own.GetProfileString("General", "Written"), "1");
    IAppProfileInterface::Instance().WriteProfileString("General", "Written", nullptr);
    EXPECT_EQ(qlGetEnvVar("General", "Written", v), 0);
}

TEST(ProfileConversions, String2Bool)
{
    // Case and surrounding blanks are ignored, but the whole word must match: "truth" and "2" are
    // refused.
    struct Case {
        const char* text;
        bool converts;
        bool value;
    } cases[] = {{"TRUE", true, true},  {" yes ", true, true}, {"On", true, true},    {"1", true, true},
                 {"false", true, false}, {"NO", true, false},  {"off", true, false},  {"0", true, false},
                 {"", false, false},     {"2", false, false},  {"truth", false, false}};
    for (const Case& c : cases) {
        // Starts as the opposite of the listed value, so a conversion that forgets to write shows
        // up, and so does a failed one that writes false.
        bool v = !c.value;
        EXPECT_EQ(IAppProfileInterface::String2Bool(c.text, v), c.converts) << c.text;
        EXPECT_EQ(v, c.converts ? c.value : !c.value) << c.text;
    }
}

TEST(ProfileConversions, String2Color)
{
    // Three numbers are red, green and blue with red lowest, each at most 255. A single number is
    // the colour itself: 16711680 is 0xFF0000, while 0x1000000 needs more than 24 bits and is
    // refused.
    struct Case {
        const char* text;
        bool converts;
        std::uint32_t value;
    } cases[] = {{"255,0,0", true, 0x0000FF}, {" 0, 128 ,64", true, 0x408000}, {"16711680", true, 0xFF0000},
                 {"0x999999", true, 0x999999}, {"256,0,0", false, 0},          {"1,2", false, 0},
                 {"1,2,3,4", false, 0},        {"0x1000000", false, 0},        {"red", false, 0},
                 {"", false, 0}};
    for (const Case& c : cases) {
        // A marker that must survive each failed conversion.
        std::uint32_t v = 0xDEAD;
        EXPECT_EQ(IAppProfileInterface::String2Color(c.text, v), c.converts) << c.text;
        EXPECT_EQ(v, c.converts ? c.value : 0xDEADu) << c.text;
    }
}

} // namespace
