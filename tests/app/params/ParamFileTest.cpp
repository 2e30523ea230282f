/*
 * Exercises the key=value record that CZeltaVineParams writes and reads, and the private folder of
 * the running process in which CZVRunFolder keeps such records. A global environment first points
 * the temporary root at a fresh directory, so the folders and files made below it disappear with
 * it at the end. The record tests either write an object and compare the exact bytes, or plant
 * bytes and read them into an object. Tests of refused writes also inspect the collected user
 * messages, which are shared by the whole process and so are reset around them. The folder tests
 * set modification times by hand and check what a cleanup takes and what it spares.
 */
#include "gemdi/app/CZVRunFolder.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every test of this program runs against its own private temporary folder.
class TempRoot : public ::testing::Environment {
public:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place with a unique suffix, so the pattern has to be a
        // writable string, and afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "zv-params-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        s_root = pattern;
        // This has to come before the first call of CZVRunFolder::path(), because the run folder
        // is expected directly below the temporary root.
        qlSetTempRootForTests(s_root);
    }
    void TearDown() override
    {
        // The override goes first, so that the temporary root never names a folder that is already
        // deleted.
        qlSetTempRootForTests({});
        fs::remove_all(s_root);
    }
    static inline std::string s_root;
};
// The initializer runs before main, which is how the environment gets registered ahead of the
// first test. GoogleTest owns the object and deletes it, so nothing here may do so.
const auto* const kTempRoot = ::testing::AddGlobalTestEnvironment(new TempRoot);

// Binary mode keeps each \r\n as two characters, which the byte comparisons depend on. A file that
// cannot be opened yields an empty string, so callers assert that the write succeeded before they
// compare.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates an existing file, which lets table rows reuse one name. The unnamed stream is closed
// at the end of the statement, so the bytes are in the file before the next line reads it.
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Asks for the run folder on each call instead of keeping it, because a test that removes the
// folder makes the next path() return a different one. Tests share the folder, so a name that must
// not exist beforehand has to be used by one test alone.
std::string scratchFile(const char* name) { return CZVRunFolder::path() + "/" + name; }

// The names contain blanks, brackets and an equals sign on purpose: "RUFileRight_FName=Pkg =
// theirs" only reads back whole if the line is split at its first '='.
TEST(ParamFile, FullRecordRoundTrip)
{
    CZeltaVineParams written(scratchFile("full").c_str());
    written.m_leftPath = "/models/left/Pkg.sbs";
    written.m_rightPath = "/models/right/Pkg.sbs";
    written.m_basePath = "/models/base/Pkg.sbs";
    written.m_withDescendants = true;
    written.m_baseAware = true;
    written.m_leftFName = "Pkg (mine)";
    written.m_rightFName = "Pkg = theirs";
    written.m_baseFName = "Pkg base";
    ASSERT_TRUE(written.WriteParamFile());

    // The bytes are checked before the read, since a mistake made alike by writer and reader would
    // survive a round trip unnoticed. This also pins the order of the keys and the \r\n line ends.
    EXPECT_EQ(readBytes(written.GetParamFilePath()),
              "RUFileLeft=/models/left/Pkg.sbs\r\n"
              "RUFileRight=/models/right/Pkg.sbs\r\n"
              "RUFileBase=/models/base/Pkg.sbs\r\n"
              "CompareWithDescendants=True\r\n"
              "BaseAwareMode=True\r\n"
              "RUFileLeft_FName=Pkg (mine)\r\n"
              "RUFileRight_FName=Pkg = theirs\r\n"
              "RUFileBase_FName=Pkg base\r\n");

    // A second object is used so that the values can only have come from the file.
    CZeltaVineParams read(written.GetParamFilePath().c_str());
    ASSERT_TRUE(read.ReadParamFile());
    EXPECT_EQ(read.m_leftPath, written.m_leftPath);
    EXPECT_EQ(read.m_rightPath, written.m_rightPath);
    EXPECT_EQ(read.m_basePath, written.m_basePath);
    EXPECT_TRUE(read.m_withDescendants);
    EXPECT_TRUE(read.m_baseAware);
    EXPECT_EQ(read.m_leftFName, written.m_leftFName);
    EXPECT_EQ(read.m_rightFName, written.m_rightFName);
    EXPECT_EQ(read.m_baseFName, written.m_baseFName);
}

// Shows which lines are optional. The base path and the three _FName lines are left out when
// empty, whereas the right path is written even when empty and both flags are written even when
// false.
TEST(ParamFile, MinimalRecordWritesFourLines)
{
    CZeltaVineParams p(scratchFile("minimal").c_str());
    p.m_leftPath = "a.sbs";
    p.m_rightPath = "";
    ASSERT_TRUE(p.WriteParamFile());
    EXPECT_EQ(readBytes(p.GetParamFilePath()),
              "RUFileLeft=a.sbs\r\n"
              "RUFileRight=\r\n"
              "CompareWithDescendants=False\r\n"
              "BaseAwareMode=False\r\n");
}

// The old content of 4096 bytes is far longer than the new record, so a write that did not
// truncate would leave a tail of x behind it.
TEST(ParamFile, WritingReplacesAnExistingFile)
{
    const std::string path = scratchFile("replaced");
    writeBytes(path, std::string(4096, 'x'));
    CZeltaVineParams p(path.c_str());
    p.m_leftPath = "l";
    p.m_rightPath = "r";
    ASSERT_TRUE(p.WriteParamFile());
    EXPECT_EQ(readBytes(path), "RUFileLeft=l\r\nRUFileRight=r\r\nCompareWithDescendants=False\r\nBaseAwareMode=False\r\n");
}

// One file content and the state expected after reading it into a new object. leftF, rightF and
// baseF belong to the _FName keys. Rows are filled by position, so the field order here must match
// the table.
struct ReadRow {
    const char* name;
    std::string content;
    std::string left, right, base, leftF, rightF, baseF;
    bool descendants, baseAware;
};

// A line counts only with an exactly spelled key followed by '='; a bare "RUFileLeft" sets
// nothing. The value is all that follows the first '=', so "RUFileRight=c=d" gives "c=d" and " a b
// " keeps its blanks, although the writer would refuse the one at its end. A flag becomes true for
// "True" alone.
TEST(ParamFile, ReadsBothLineEndsAndOnlyExactKeys)
{
    const std::vector<ReadRow> rows{
        {"crlf", "RUFileLeft=/a/L.sbs\r\nRUFileRight=/a/R.sbs\r\nRUFileBase=/a/B.sbs\r\nCompareWithDescendants=True\r\n"
                 "BaseAwareMode=True\r\nRUFileLeft_FName=l\r\nRUFileRight_FName=r\r\nRUFileBase_FName=b\r\n",
         "/a/L.sbs", "/a/R.sbs", "/a/B.sbs", "l", "r", "b", true, true},
        {"lf", "RUFileLeft=/a/L.sbs\nRUFileRight=/a/R.sbs\nRUFileBase=/a/B.sbs\nCompareWithDescendants=True\n"
               "BaseAwareMode=True\nRUFileLeft_FName=l\nRUFileRight_FName=r\nRUFileBase_FName=b\n",
         "/a/L.sbs", "/a/R.sbs", "/a/B.sbs", "l", "r", "b", true, true},
        {"no final line end", "RUFileLeft=x\r\nBaseAwareMode=True", "x", "", "", "", "", "", false, true},
        {"only exact True", "CompareWithDescendants=true\r\nBaseAwareMode=TRUE\r\n", "", "", "", "", "", "", false,
         false},
        {"keys are case-sensitive", "rufileleft=x\r\nRUFILERIGHT=y\r\n", "", "", "", "", "", "", false, false},
        {"values kept as they are", "RUFileLeft= a b \r\nRUFileRight=c=d\r\nRUFileBase=\r\n", " a b ", "c=d", "", "", "",
         "", false, false},
        {"other lines ignored", "# note\r\nRUFileLeft\r\n\r\nUnknown=1\r\nRUFileRight=r\r\n", "", "r", "", "", "", "",
         false, false},
        {"empty file", "", "", "", "", "", "", "", false, false},
    };
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = scratchFile("read");
        writeBytes(path, row.content);
        CZeltaVineParams p(path.c_str());
        // The read succeeds for the empty file and for the one without a known key too: the result
        // tells that the file could be read, not that it held anything useful.
        ASSERT_TRUE(p.ReadParamFile());
        EXPECT_EQ(p.m_leftPath, row.left);
        EXPECT_EQ(p.m_rightPath, row.right);
        EXPECT_EQ(p.m_basePath, row.base);
        EXPECT_EQ(p.m_leftFName, row.leftF);
        EXPECT_EQ(p.m_rightFName, row.rightF);
        EXPECT_EQ(p.m_baseFName, row.baseF);
        EXPECT_EQ(p.m_withDescendants, row.descendants);
        EXPECT_EQ(p.m_baseAware, row.baseAware);
    }
}

// Reading merges the file into the object and does not clear it first. With only RUFileRight in
// the file, the left path stays "old" and the flag stays true. Whoever wants nothing but the
// file's content must start from a new object, as the writer leaves out empty optional values.
TEST(ParamFile, AbsentKeysKeepTheirValues)
{
    const std::string path = scratchFile("partial");
    writeBytes(path, "RUFileRight=new\r\n");
    CZeltaVineParams p(path.c_str());
    p.m_leftPath = "old";
    p.m_baseAware = true;
    ASSERT_TRUE(p.ReadParamFile());
    EXPECT_EQ(p.m_leftPath, "old");
    EXPECT_EQ(p.m_rightPath, "new");
    EXPECT_TRUE(p.m_baseAware);
}

TEST(ParamFile, ReadingAMissingFileFails)
{
    CZeltaVineParams p(scratchFile("does-not-exist").c_str());
    EXPECT_FALSE(p.ReadParamFile());
}

// A folder, a FIFO or a device in the file's place fails at once, as a file that cannot be opened.
TEST(ParamFile, ReadingAnythingButARegularFileFails)
{
    const std::string folder = scratchFile("special");
    fs::create_directories(folder);
    // The text is a valid record line, so a read that took it in would change m_leftPath. The
    // check for an empty path below would then fail even if the read reported failure.
    SpecialFiles special(folder, "RUFileLeft=from-the-fifo\r\n");
    for (const SpecialFile& file : special.files()) {
        SCOPED_TRACE(file.kind);
        CZeltaVineParams p(file.path.c_str());
        EXPECT_FALSE(p.ReadParamFile());
        EXPECT_EQ(p.m_leftPath, "");
    }
    fs::remove_all(folder);
}

// The collected messages outlive a test. Resetting before each test makes the expected counts
// start at zero, and resetting afterwards keeps these messages out of later tests.
class ParamFileMessages : public ::testing::Test {
protected:
    void SetUp() override { qlResetNotifyForTests(); }
    void TearDown() override { qlResetNotifyForTests(); }
};

TEST_F(ParamFileMessages, FailureToCreateTellsTheUserThePath)
{
    // The parent folder is never created, so opening the file for writing must fail.
    const std::string path = scratchFile("no-such-folder") + "/Comparison of A";
    CZeltaVineParams p(path.c_str());
    p.m_leftPath = "a";
    p.m_rightPath = "b";
    EXPECT_FALSE(p.WriteParamFile());
    // An assertion rather than an expectation, because the next line indexes the first message.
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_EQ(qlCollectedMessages()[0],
              "Temporary file " + path +
                  " cannot be created. The current operation was not completed. Please check the TEMP system "
                  "environment setting for temporary file directory and make sure that specified directory exists "
                  "and is available to write");
}

// A value that would not read back as it is is refused, and nothing is written: a line break
// would forge the keys after it, blanks at its end would be lost.
TEST_F(ParamFileMessages, ValuesThatCannotRoundTripAreNotWritten)
{
    // The first two fields go into the object. The third is only the start of the expected error;
    // the ending common to all rows is added in the comparison.
    struct Row {
        const char* left;
        const char* baseFName;
        std::string error;
    };
    // Because the reader also accepts a bare \n, the first row would otherwise come back with left
    // path "a" and base path "/etc/x". A tab counts as a blank, and a value of one blank is
    // refused, while an empty base name is fine since its line is simply left out.
    const std::vector<Row> rows{
        {"a\nRUFileBase=/etc/x", "", "the value of RUFileLeft holds a line break"},
        {"a\rb", "", "the value of RUFileLeft holds a line break"},
        {"a.sbs  ", "", "the value of RUFileLeft ends in blanks"},
        {"a.sbs", "Pkg\t", "the value of RUFileBase_FName ends in blanks"},
        {"a.sbs", " ", "the value of RUFileBase_FName ends in blanks"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        // Each row expects exactly one message; without this the second row would count two.
        qlResetNotifyForTests();
        const std::string path = scratchFile("unwritable");
        CZeltaVineParams p(path.c_str());
        p.m_leftPath = row.left;
        p.m_rightPath = "b";
        p.m_baseFName = row.baseFName;
        EXPECT_FALSE(p.WriteParamFile());
        // All rows share this path, so the refusal has to come before the file is created, not
        // after a partial write.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(qlCollectedMessages().size(), 1u);
        EXPECT_EQ(p.GetWriteError(), row.error + ", which a line of the parameter file cannot keep");
    }
}

// The title is what is left after cutting a version suffix, the folders and the last extension.
// "/models/Pkg.sbs@@/main/a.b@@/c" gives "a": the cut falls at the last "@@/", the last component
// is then "a.b", and its extension goes. Folders go before the extension, so the dot in
// "/models.d/Pkg" does no harm. A backslash does not separate folders, and a single '@' starts no
// suffix.
TEST(UnitTitle, Table)
{
    const std::vector<std::pair<std::string, std::string>> rows{
        {"Pkg", "Pkg"},
        {"Pkg.sbs", "Pkg"},
        {"/models/Pkg.sbs", "Pkg"},
        {"models/sub/Pkg.sbs", "Pkg"},
        {"/models/my.pkg.sbs", "my.pkg"},
        {"/models.d/Pkg", "Pkg"},
        {"/Pkg.sbs", "/Pkg"},  // a separator at position 0 is kept
        {"/Pkg", "/Pkg"},
        {"/", "/"},
        {"", ""},
        {".sbs", ""},
        {"/models/Pkg.sbs@@\\main\\3", "Pkg"},
        {"/models/Pkg.sbs@@/main/3", "Pkg"},
        {"/models/Pkg.sbs@@/main/a.b@@/c", "a"},
        {"/models/Pkg.sbs@@\\main@@/x", "Pkg"},  // a backslash form wins over a slash form
        {"C:\\models\\Pkg.sbs", "C:\\models\\Pkg"},
        {"Pkg@x.sbs", "Pkg@x"},
    };
    for (const auto& [path, title] : rows) EXPECT_EQ(CZeltaVineParams::GetUnitTitle(path), title) << path;
}

// Equal unit titles are named once, different ones are joined by "with". In the last row "/A.sbs"
// has the title "/A", because a leading separator is kept; the slash then becomes "_", so that the
// result stays a single file name inside the run folder.
TEST(ParamFilePath, TitleTable)
{
    struct Row {
        const char* left;
        const char* right;
        bool baseAware;
        const char* title;
    };
    const std::vector<Row> rows{
        {"/l/Pkg.sbs", "/r/Pkg.sbs", false, "Comparison of Pkg"},
        {"/l/Pkg.sbs", "/r/Pkg.sbs", true, "Base aware comparison of Pkg"},
        {"/l/A.sbs", "/r/B.sbs", false, "Comparison of A with B"},
        {"/l/A.sbs", "/r/B.sbs", true, "Base aware comparison of A with B"},
        {"/A.sbs", "B.sbs", false, "Comparison of _A with B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        // Built without a path. MakeParamFilePath derives one from both paths and the flag, so
        // these must be set before the call.
        CZeltaVineParams p;
        p.m_leftPath = row.left;
        p.m_rightPath = row.right;
        p.m_baseAware = row.baseAware;
        p.MakeParamFilePath();
        EXPECT_EQ(p.GetParamFilePath(), CZVRunFolder::path() + "/" + row.title);
    }
}

TEST(ParamFilePath, WritingWithoutAPathMakesOneInThisRunsPrivateFolder)
{
    const std::string& folder = CZVRunFolder::path();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(qlGetTempDir()));
    EXPECT_TRUE(fs::path(folder).filename().string().starts_with(CZVRunFolder::kPrefix));
    // Masking with perms::all drops the set-id and sticky bits and leaves the nine access bits,
    // which must be 0700: other users can neither list nor open the parameter files.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    CZeltaVineParams p;
    p.m_leftPath = "/l/Unit.sbs";
    p.m_rightPath = "/r/Unit.sbs";
    // With no path given, the write itself makes one from the two unit titles, both "Unit" here.
    ASSERT_TRUE(p.WriteParamFile());
    EXPECT_EQ(p.GetParamFilePath(), folder + "/Comparison of Unit");
    EXPECT_TRUE(fs::is_regular_file(p.GetParamFilePath()));
}

// A folder goes only if its name, its kind and its age all fit. Each surviving entry misses one of
// these, so a failure points at the condition that was lost. The ages of eight and six days place
// the limit between them without pinning it exactly.
TEST(RunFolder, RemovesOnlyOldRunFolders)
{
    // A separate parent keeps the folder of the running tests out of this cleanup.
    const fs::path parent = fs::path(TempRoot::s_root) / "cleanup";
    fs::create_directories(parent);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 8);
    const auto recent = fs::file_time_type::clock::now() - std::chrono::hours(24 * 6);
    // The time is set last, because creating "inner" updates the modification time of the folder
    // around it. The nested file makes sure that removal works on folders that are not empty.
    auto makeFolder = [&](const char* name, fs::file_time_type when) {
        fs::create_directories(parent / name / "inner");
        writeBytes((parent / name / "inner" / "Comparison of X").string(), "RUFileLeft=x\r\n");
        fs::last_write_time(parent / name, when);
    };
    makeFolder("run-old", old);
    makeFolder("run-recent", recent);
    makeFolder("other-old", old);
    // An old link to a folder outside: neither the link nor its target goes.
    makeFolder("target", old);
    // Seen through the link, this is an eight-day-old folder with a fitting name, so a cleanup
    // that followed links would pick it.
    fs::create_directory_symlink(parent / "target", parent / "run-link");
    writeBytes((parent / "run-file").string(), "x");
    // Name and age fit here; only being a regular file saves it.
    fs::last_write_time(parent / "run-file", old);

    CZVRunFolder::removeOld(parent.string());

    EXPECT_FALSE(fs::exists(parent / "run-old"));
    EXPECT_TRUE(fs::exists(parent / "run-recent" / "inner" / "Comparison of X"));
    EXPECT_TRUE(fs::exists(parent / "other-old"));
    EXPECT_TRUE(fs::is_symlink(parent / "run-link"));
    EXPECT_TRUE(fs::exists(parent / "target" / "inner" / "Comparison of X"));
    EXPECT_TRUE(fs::exists(parent / "run-file"));
}

TEST(RunFolder, RemovingThisRunsFolderTakesItsFilesAndTheNextPathIsANewFolder)
{
    // A copy, so that the old name is still there to compare once the folder is removed and path()
    // gives another.
    const std::string first = CZVRunFolder::path();
    ASSERT_FALSE(first.empty());
    writeBytes(first + "/Comparison of X", "RUFileLeft=x\r\n");
    CZVRunFolder::removeCurrent();
    EXPECT_FALSE(fs::exists(first));
    // After a removal, path() creates a new folder at once instead of returning the name of the
    // deleted one.
    const std::string second = CZVRunFolder::path();
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    EXPECT_TRUE(fs::is_directory(second));
    // This leaves the process without a run folder, so the next test that needs one gets it by
    // calling path().
    CZVRunFolder::removeCurrent();
    CZVRunFolder::removeCurrent();   // nothing left to remove
    EXPECT_FALSE(fs::exists(second));
}

TEST(RunFolder, NeverRemovesThisRunsFolder)
{
    const std::string& folder = CZVRunFolder::path();
    ASSERT_FALSE(folder.empty());
    // Thirty days is well past the cleanup limit, so age alone would condemn the folder; it must
    // survive because it is in use.
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(24 * 30));
    CZVRunFolder::removeOld();
    EXPECT_TRUE(fs::is_directory(folder));
}

} // namespace
