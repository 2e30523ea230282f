/*
 * Drives the text merge from settings to merged text, with a small shell script in the role of the
 * external tool. SetUp points the profile, temporary folder, trace file and convertor at a private
 * test folder and switches merging on; a test then sets a command and calls CZVTextMergeTool. That
 * writes left, right and base to files, fills their paths into the command, runs it under a time
 * limit and reads the output file back. A marker file shows whether a tool was started. Much of
 * this state is global to the process, so TearDown puts it back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/text/CZVTextMergeTool.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/repository/IPN.h"
#include "platform/util/QlPaths.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/LogTrace.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

namespace fs = std::filesystem;
using Origin = CZVTextMergeTool::Origin;

constexpr const char* kSection = "TextZeltaVine";
constexpr const char* kEnabled = "BaseAwareTextZeltaVineEnabled";
constexpr const char* kAttributes = "BaseAwareAutoMergeableAttributes";
constexpr const char* kInvocation = "BaseAwareAutoMergeInvocation";

// The fake merge tool: records each start in the marker file, then acts on its first argument
// with the left, right, base and output files as the next four.
const char* kToolScript = R"(#!/bin/sh
echo "$1" >> "$ZV_TEST_MARKER"
mode=$1
shift
case "$mode" in
  ok) { printf 'L='; cat "$1"; printf 'R='; cat "$2"; printf 'B='; cat "$3"; } > "$4"; exit 0 ;;
  fail) exit 1 ;;
  hang) exec sleep 30 ;;
  args) for a in "$@"; do printf '%s\n' "$a"; done > "$4"; exit 0 ;;
esac
exit 2
)";

// Splits at each newline and keeps empty pieces, so "a\nb\n" gives "a", "b" and an empty last
// piece. The argument test counts on the merged text having lost its final line end.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // When no newline is left, end is npos, and the length is still large enough for substr to
        // run to the end of the text.
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

class TextMergeToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.path() + "/profile");
        // Keeps profile files in the test folder, so a run does not touch the settings of whoever
        // starts it.
        IAppProfileService::SetProfileFolder(dir.path() + "/profile");
        profile.InitProfileName("TextMergeToolTest", "");
        IAppProfileService::SetProcessService(&profile);
        CZVSettingOverrides::reset();
        qlResetNotifyForTests();

        // The blanks and quotes are in the path for all tests here, so a mistake in quoting shows
        // up in ordinary merges as well.
        tempParent = dir.path() + "/tmp with blank \"and quote\"";
        fs::create_directories(tempParent);
        qlSetTempRootForTests(tempParent);
        LogTrace::SetFile(dir.file("trace.log"));
        // Without a convertor text merging counts as disabled, and no tool would start.
        CAbsTextConvertor::theConvertor = &CRichTextConvertor::instance();

        fs::create_directories(dir.path() + "/tool dir");
        tool = dir.path() + "/tool dir/fake tool.sh";
        UtilTestDir::write(tool, kToolScript);
        ::chmod(tool.c_str(), 0755);
        // The script finds this path in its environment and appends a line at each start. The file
        // does not exist before that, which is what toolStarted relies on.
        marker = dir.path() + "/started.txt";
        ::setenv("ZV_TEST_MARKER", marker.c_str(), 1);

        // These settings make merging ready except for the command, which the tests supply
        // themselves.
        setProfile(kEnabled, "TRUE");
        setProfile(kAttributes, "All");
        setProfile(IPN::MergeOutput, "$temp/merged.txt");
    }
    void TearDown() override
    {
        ::unsetenv("ZV_TEST_MARKER");
        CAbsTextConvertor::theConvertor = nullptr;
        qlSetTempRootForTests({});
        LogTrace::SetFile({});
        // The service still points to the profile member, which is about to go with the fixture.
        IAppProfileService::SetProcessService(nullptr);
        IAppProfileService::SetProfileFolder({});
        CZVSettingOverrides::reset();
        qlResetNotifyForTests();
    }

    // A null value takes the key out of the profile, so that a source of lower rank can answer.
    void setProfile(const char* key, const char* value, const char* section = kSection)
    {
        profile.WriteProfileString(section, key, value);
    }
    void setSite(const char* subject, const char* section, const char* key, const std::string& value)
    {
        project.setSiteProperty(subject, section, key, std::make_unique<IProperty>(IProperty::String, value));
    }
    // The tool's path contains a blank and must be quoted here. The placeholders stay bare, since
    // filling them in has to keep each path as one argument. The mode comes first, followed by
    // left, right, base and output, the order in which the script reads them.
    std::string command(const char* mode) const
    {
        return "\"" + tool + "\" " + mode + " $source1 $source2 $sourceBase $output";
    }
    bool toolStarted() const { return fs::exists(marker); }
    // Files left in the private temporary folder.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(qlGetTempDir())) names.push_back(entry.path().string());
        return names;
    }

    // Declared first and so destroyed last: the folder outlives the profile and the model.
    UtilTestDir dir;
    IAppProfileService profile;
    IProject project;
    std::string tempParent;
    std::string tool;
    std::string marker;
};

TEST_F(TextMergeToolTest, ACleanMergeGivesTheToolsOutputAndLeavesNoFiles)
{
    setProfile(kInvocation, command("ok").c_str());
    CZVTextMergeTool merge(&project);
    std::string merged = "untouched";
    ASSERT_TRUE(merge.textMergeAttribute("body", "one\r\nline", "right", "base", merged));
    // The left text reaches the tool as "one\nline\n", without its carriage return and with a line
    // end added. The script's output ends in "B=base\n", and reading it back takes off that last
    // line end.
    EXPECT_EQ(merged, "L=one\nline\nR=right\nB=base");
    // The automatic form hands back no text, only whether the merge succeeds.
    EXPECT_TRUE(merge.autoTextMergeAttribute("body", "l", "r", "b"));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(TextMergeToolTest, ANonZeroExitIsAFailedMerge)
{
    setProfile(kInvocation, command("fail").c_str());
    CZVTextMergeTool merge(&project);
    std::string merged = "untouched";
    EXPECT_FALSE(merge.textMergeAttribute("body", "l", "r", "b", merged));
    // A failed merge leaves the caller's string as it was.
    EXPECT_EQ(merged, "untouched");
    EXPECT_FALSE(merge.autoTextMergeAttribute("body", "l", "r", "b"));
    EXPECT_TRUE(toolStarted());
    EXPECT_TRUE(leftovers().empty());
    // The tool did run, so its exit code is no tool error; that value is for tools that could not
    // be started.
    EXPECT_EQ(CZVTextMergeTool::getLastToolError(), 0);
}

TEST_F(TextMergeToolTest, AToolThatHangsIsStoppedAtTheTimeLimit)
{
    setProfile(kInvocation, command("hang").c_str());
    // The limit is in seconds and is read from the general section, not from the text merge
    // section.
    setProfile("TextMergeToolTimeout", "1", IPN::General);
    CZVTextMergeTool merge(&project);
    EXPECT_EQ(merge.getToolTimeout(), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(merge.autoTextMergeAttribute("body", "l", "r", "b"));
    // The script would sleep for 30 seconds. Fifteen leaves room for a slow machine and still
    // proves that the tool was stopped and not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_TRUE(toolStarted());
    EXPECT_TRUE(leftovers().empty());
    EXPECT_NE(UtilTestDir::read(dir.file("trace.log")).find("Tool stopped after 1 s"), std::string::npos);
}

TEST_F(TextMergeToolTest, TheTimeLimitDefaultsForMissingOrBadValues)
{
    // The value has to be a positive number as a whole: "12s" falls back to the default and is not
    // read as 12.
    for (const char* value : {"", "0", "-5", "ten", "12s"}) {
        setProfile("TextMergeToolTimeout", value, IPN::General);
        CZVTextMergeTool merge(&project);
        EXPECT_EQ(merge.getToolTimeout(), CZVTextMergeTool::kDefaultToolTimeout) << value;
    }
}

TEST_F(TextMergeToolTest, PathsWithBlanksAndQuotesPassAsOneArgumentEach)
{
    setProfile(kInvocation, command("args").c_str());
    CZVTextMergeTool merge(&project);
    std::string merged;
    // The attribute name becomes part of the file names, so its blanks have to survive as well.
    ASSERT_TRUE(merge.textMergeAttribute("Aggregate Order - Operations", "l", "r", "b", merged));
    const std::string folder = qlGetTempDir();
    // Guards the test itself: without the blank and the quotes in the path it would prove nothing.
    ASSERT_NE(folder.find(" \"and quote\""), std::string::npos);
    const std::vector<std::string> args = lines(merged);
    // The script prints one argument per line. A path split at a blank would give more than four.
    ASSERT_EQ(args.size(), 4u) << merged;
    const char* kinds[] = {"_Left", "_Right", "_Base"};
    for (int i = 0; i < 3; ++i) {
        // rfind with position 0 can only match at the start, so a result of 0 means that the path
        // begins with this text.
        EXPECT_EQ(args[i].rfind(folder + "/Aggregate Order - Operations", 0), 0u) << args[i];
        EXPECT_NE(args[i].find(kinds[i]), std::string::npos) << args[i];
        EXPECT_EQ(args[i].substr(args[i].size() - 4), ".txt");
    }
    EXPECT_EQ(args[3], folder + "/merged.txt");
}

TEST_F(TextMergeToolTest, ACommandFromTheModelsOwnPropertiesIsNotStartedAutomatically)
{
    struct Case {
        const char* subject;
        const char* section;
        bool viaSccTool;
    };
    // A model can carry a command in two places: in its own text merge section, or in the section
    // of the CM tool it names, here SCC.
    for (const Case& c : {Case{IPN::ZeltaVine, kSection, false}, Case{IPN::CM, "SCC", true}}) {
        IProject model;
        // Without this switch the model names no CM tool, and the command in the SCC section would
        // not be found at all.
        if (c.viaSccTool)
            model.setSiteProperty(IPN::CM, IPN::General, "UseSCCtool",
                                  std::make_unique<IProperty>(IProperty::String, "Yes"));
        model.setSiteProperty(c.subject, c.section, kInvocation,
                              std::make_unique<IProperty>(IProperty::String, command("ok")));
        CZVTextMergeTool merge(&model);
        std::string merged;
        // Merging is switched on by the profile, so only the origin of the command stops the tool
        // here.
        EXPECT_FALSE(merge.autoTextMergeAttribute("body", "l", "r", "b")) << c.section;
        EXPECT_FALSE(merge.textMergeAttribute("body", "l", "r", "b", merged)) << c.section;
        EXPECT_FALSE(toolStarted()) << c.section;
        // A command the user starts may still come from there.
        std::string shown;
        merge.getTextZeltaVineSetting(shown, kInvocation);
        EXPECT_EQ(shown, command("ok")) << c.section;
        // Restricting the lookup to the profile gives an empty text, because the command exists
        // only in the model.
        merge.getTextZeltaVineSetting(shown, kInvocation, Origin::Profile);
        EXPECT_EQ(shown, "") << c.section;
    }
}

TEST_F(TextMergeToolTest, ADisabledTextMergeNeverStartsATool)
{
    setProfile(kInvocation, command("ok").c_str());
    struct Case {
        bool convertor;
        const char* enabled;
        const char* attributes;
    };
    // Each row breaks one condition: the convertor is absent, the switch holds something other
    // than TRUE, or the attribute list says None in either spelling. An empty or unknown switch
    // value counts as off.
    const Case cases[] = {
        {false, "TRUE", "All"},
        {true, "FALSE", "All"},
        {true, "maybe", "All"},
        {true, "", "All"},
        {true, "TRUE", "None"},
        {true, "TRUE", "none"},
    };
    for (const Case& c : cases) {
        CAbsTextConvertor::theConvertor = c.convertor ? &CRichTextConvertor::instance() : nullptr;
        setProfile(kEnabled, c.enabled);
        setProfile(kAttributes, c.attributes);
        CZVTextMergeTool merge(&project);
        EXPECT_FALSE(merge.isTextZeltaVineEnabled()) << c.enabled << c.attributes;
        EXPECT_FALSE(merge.isAutoMergeableAttribute("body"));
        EXPECT_FALSE(merge.autoTextMergeAttribute("body", "l", "r", "b"));
    }
    // One check after the loop is enough, since the marker stays once any row has started a tool.
    EXPECT_FALSE(toolStarted());
}

TEST_F(TextMergeToolTest, TheAttributeListNamesExactlyTheAutoMergeableAttributes)
{
    struct Case {
        const char* list;
        const char* attribute;
        bool mergeable;
    };
    // The word All is accepted in either case, but attribute names must match exactly. The list is
    // split at commas without trimming: "body, description" holds "body" and " description", so
    // "description" is not found while the name with the leading blank is. An empty list matches
    // nothing, yet unlike None it leaves text merging enabled.
    const Case cases[] = {
        {"All", "anything", true},
        {"all", "body", true},
        {"body,description", "body", true},
        {"body,description", "description", true},
        {"body,description", "Body", false},
        {"body,description", "name", false},
        {"body, description", "description", false},
        {"body, description", " description", true},
        {"", "body", false},
    };
    for (const Case& c : cases) {
        setProfile(kAttributes, c.list);
        CZVTextMergeTool merge(&project);
        EXPECT_TRUE(merge.isTextZeltaVineEnabled()) << c.list;
        EXPECT_EQ(merge.isAutoMergeableAttribute(c.attribute), c.mergeable) << c.list << " / " << c.attribute;
    }
}

TEST_F(TextMergeToolTest, TheSettingsComeFromTheProfileThenTheCmToolThenTheModel)
{
    struct Case {
        std::optional<std::string> scc, cmTool;     // site properties of CM::General
        const char* cmName;
        std::optional<std::string> profileValue, cmValue, modelValue;
        const char* expected;
    };
    // In the second row the profile has no value, so "c" from the SCC section comes before "m"
    // from the model. In the fourth, UseSCCtool is No and CMTool names Vault as the section to
    // read. In the fifth, "None" means that there is no CM tool, so the model's own value answers.
    const Case cases[] = {
        {"Yes", {}, "SCC", "p", "c", "m", "p"},
        {"Yes", {}, "SCC", {}, "c", "m", "c"},
        {"Yes", {}, "SCC", {}, {}, "m", "m"},
        {"No", "Vault", "Vault", {}, "c", "m", "c"},
        {"no", "None", "", {}, "c", "m", "m"},
        {{}, "none", "", {}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        IProject model;
        auto site = [&model](const char* subject, const char* section, const char* key, const std::string& value) {
            model.setSiteProperty(subject, section, key, std::make_unique<IProperty>(IProperty::String, value));
        };
        if (c.scc) site(IPN::CM, IPN::General, "UseSCCtool", *c.scc);
        if (c.cmTool) site(IPN::CM, IPN::General, IPN::CMTool, *c.cmTool);
        // With an empty tool name there is no section to put the value in, so the fifth row never
        // stores its "c".
        if (c.cmValue && *c.cmName) site(IPN::CM, c.cmName, "DiffInvocation", *c.cmValue);
        if (c.modelValue) site(IPN::ZeltaVine, kSection, "DiffInvocation", *c.modelValue);
        // Null clears the value that an earlier row left in the profile; without that, "p" would
        // win in the later rows too.
        setProfile("DiffInvocation", c.profileValue ? c.profileValue->c_str() : nullptr);
        CZVTextMergeTool merge(&model);
        EXPECT_EQ(merge.getCMToolName(), c.cmName);
        std::string value;
        merge.getTextZeltaVineSetting(value, "DiffInvocation");
        EXPECT_EQ(value, c.expected) << c.cmName;
    }
    // The CM switches are read from the model alone.
    setProfile("UseSCCtool", "Yes", IPN::General);
    // Neither the profile entry nor this override may count: the project has no such site
    // property, so the tool name stays empty.
    CZVSettingOverrides::set("UseSCCtool", "Yes");
    CZVTextMergeTool merge(&project);
    EXPECT_EQ(merge.getCMToolName(), "");
}

TEST_F(TextMergeToolTest, TheFileSetIsUniqueAndPrivate)
{
    CZVTextMergeTool merge(&project);
    SZVTextMergeFileSet a, b;
    // The input files are already created by this call, which is how two sets for the same
    // attribute get different names.
    ASSERT_TRUE(merge.makeTextMergeFileSet("body", a));
    ASSERT_TRUE(merge.makeTextMergeFileSet("body", b));
    EXPECT_EQ(a.folder, qlGetTempDir());
    // The output path comes from the MergeOutput setting with $temp filled in, not from a
    // generated name.
    EXPECT_EQ(a.output, a.folder + "/merged.txt");
    for (const std::string* path : {&a.left, &a.right, &a.base}) {
        EXPECT_EQ(path->rfind(a.folder + "/body", 0), 0u);
        EXPECT_TRUE(fs::exists(*path));
        // The mask leaves the nine permission bits, so the mode has to be exactly 0600: readable
        // and writable for the owner and nobody else.
        EXPECT_EQ(fs::status(*path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_NE(a.left, b.left);
    EXPECT_NE(a.left, a.right);
    EXPECT_NE(a.right, a.base);
}

TEST_F(TextMergeToolTest, AnOutputFileNamedByTheModelMustLieInTheTemporaryFolder)
{
    // The profile outranks the model, so the value from SetUp must go before the model's can be
    // seen.
    setProfile(IPN::MergeOutput, nullptr);
    struct Case {
        const char* site;
        bool kept;
    };
    // The path is judged after its ".." parts are resolved: "$temp/sub/../out.txt" stays inside
    // the folder, "$temp/../out.txt" leaves it. A bare "out.txt" does not count as lying in the
    // folder. "$source1" is accepted because it stands for an input file that lies there.
    const Case cases[] = {
        {"$temp/out.txt", true},
        {"$temp/sub/../out.txt", true},
        {"$temp/../out.txt", false},
        {"/home/someone/notes.txt", false},
        {"out.txt", false},
        {"$source1", true},
    };
    for (const Case& c : cases) {
        IProject model;
        model.setSiteProperty(IPN::ZeltaVine, kSection, IPN::MergeOutput,
                              std::make_unique<IProperty>(IProperty::String, c.site));
        CZVTextMergeTool merge(&model);
        SZVTextMergeFileSet files;
        ASSERT_TRUE(merge.makeTextMergeFileSet("body", files));
        // A refused name does not fail the call. It leaves the output path empty, and a caller has
        // to check for that.
        EXPECT_EQ(!files.output.empty(), c.kept) << c.site;
    }
    // The user's own profile may name any file.
    setProfile(IPN::MergeOutput, "/home/someone/notes.txt");
    CZVTextMergeTool merge(&project);
    SZVTextMergeFileSet files;
    ASSERT_TRUE(merge.makeTextMergeFileSet("body", files));
    EXPECT_EQ(files.output, "/home/someone/notes.txt");
}

TEST_F(TextMergeToolTest, RichTextIsMergedAsPlainTextAndConvertedBack)
{
    setProfile(kInvocation, command("ok").c_str());
    const CRichTextConvertor& rtf = CRichTextConvertor::instance();
    CZVTextMergeTool merge(&project);
    std::string merged;
    ASSERT_TRUE(merge.textMergeAttribute("Description", rtf.plainToRich("left"), rtf.plainToRich("right"),
                                         rtf.plainToRich("base"), merged));
    // The inputs were rich, so the result is made rich again, although the tool saw only plain
    // text.
    EXPECT_TRUE(CRichTextConvertor::isRichText(merged));
    // Compared after conversion to plain text, so the check does not depend on the exact RTF
    // markup.
    EXPECT_EQ(rtf.richToPlain(merged), "L=left\nR=right\nB=base");
}

TEST_F(TextMergeToolTest, RichTextThatCannotBeConvertedIsRefused)
{
    setProfile(kInvocation, command("ok").c_str());
    // The opening brace is never closed, which makes the convertor reject the text.
    const std::string broken = "{\\rtf1 unclosed";
    ASSERT_FALSE(CRichTextConvertor::instance().canConvert(broken));
    CZVTextMergeTool merge(&project);
    // One side that cannot be converted is enough to refuse the merge, although the others are
    // plain. The last argument decides whether the user gets a message about it.
    EXPECT_FALSE(merge.runTextZeltaVine("description", "plain", broken, "base", nullptr, false));
    EXPECT_TRUE(qlCollectedMessages().empty());
    EXPECT_FALSE(merge.runTextZeltaVine("description", "plain", broken, "base", nullptr, true));
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_EQ(qlCollectedMessages()[0], "The description attribute that you are trying to merge has values in RTF "
                                        "format, which cannot be merged by a textual tool.");
    EXPECT_FALSE(toolStarted());
}

TEST_F(TextMergeToolTest, TextFilesDropCarriageReturnsAndTrailingLineEnds)
{
    const std::string path = dir.file("text.txt");
    ASSERT_TRUE(CZVTextMergeTool::writeTextFile(path, "a\r\nb", false));
    // The carriage return is gone and the last line has gained a line end.
    EXPECT_EQ(UtilTestDir::read(path), "a\nb\n");

    struct Case {
        const char* content;
        const char* text;
    };
    // Reading removes just one line end from the end: "a\n\n" still keeps one. That undoes the one
    // added by writing, so a text comes back as it was apart from its carriage returns.
    const Case cases[] = {
        {"a\nb\n", "a\nb"}, {"a\r\nb\r\n", "a\nb"}, {"a\n\n", "a\n"}, {"", ""}, {"\n", ""}, {"x", "x"},
    };
    for (const Case& c : cases) {
        UtilTestDir::write(path, c.content);
        // The old content must be replaced even when the file is empty.
        std::string text = "old";
        ASSERT_TRUE(CZVTextMergeTool::readTextFile(path, text, false));
        EXPECT_EQ(text, c.text) << c.content;
    }
    std::string text;
    // With true as the last argument the file is deleted once it has been read, so the read after
    // it fails.
    ASSERT_TRUE(CZVTextMergeTool::readTextFile(path, text, true));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(CZVTextMergeTool::readTextFile(path, text, false));
}

TEST_F(TextMergeToolTest, AFileThatCannotBeWrittenIsReportedWhenAsked)
{
    // Writing does not create missing folders, so this file cannot be made.
    const std::string path = dir.file("missing/text.txt");
    EXPECT_FALSE(CZVTextMergeTool::writeTextFile(path, "x", false));
    EXPECT_TRUE(qlCollectedMessages().empty());
    EXPECT_FALSE(CZVTextMergeTool::writeTextFile(path, "x", true));
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_EQ(qlCollectedMessages()[0].rfind("Text file \"" + path + "\" cannot be created.", 0), 0u);
}

TEST_F(TextMergeToolTest, AToolThatCannotStartIsReportedOrRecorded)
{
    // The last error is kept between calls, and one from earlier would spoil the check for zero
    // below.
    CZVTextMergeTool::clearLastToolError();
    const std::vector<std::string> args{dir.file("no such tool"), "x"};
    int exitCode = 0;
    // With a non-zero last argument the failure is shown as a message and the last error stays
    // zero. With 0, as below, no message appears and the error is recorded instead.
    EXPECT_FALSE(CZVTextMergeTool::runProcessAndWait(args, exitCode, 42040));
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    // Only the argument with blanks is quoted in the message; the plain x is not.
    EXPECT_EQ(qlCollectedMessages()[0].rfind("Could not run external diff tool. Please check that the command line "
                                             "is correct (\"" + args[0] + "\" x\n", 0),
              0u)
        << qlCollectedMessages()[0];
    EXPECT_EQ(CZVTextMergeTool::getLastToolError(), 0);

    EXPECT_FALSE(CZVTextMergeTool::runProcessAndWait(args, exitCode, 0));
    EXPECT_NE(CZVTextMergeTool::getLastToolError(), 0);
    EXPECT_EQ(qlCollectedMessages().size(), 1u);
    CZVTextMergeTool::clearLastToolError();
    EXPECT_EQ(CZVTextMergeTool::getLastToolError(), 0);

    // Success here means that the process ran to its end. Its own verdict comes back separately in
    // exitCode.
    EXPECT_TRUE(CZVTextMergeTool::runProcessAndWait({tool, "fail"}, exitCode, 0));
    EXPECT_EQ(exitCode, 1);
}

TEST_F(TextMergeToolTest, UserCommandsSpliceTheDiffCommandIntoTheMergeCommand)
{
    setProfile("DiffInvocation", "difftool $source1 $source2");
    // The same placeholder appears in two ways. As a word of its own it is replaced by the words
    // of the diff command; inside --label= the whole command is filled in and stays a single word.
    setProfile("ZeltaVineInvocation", "mergetool -o $output $DiffInvocation --label=$DiffInvocation");
    setProfile("BaseAwareDiffInvocation", "diff3 $sourceBase $source1 $source2");
    setProfile("BaseAwareZeltaVineInvocation", "merge3 $BaseAwareDiffInvocation");
    CZVTextMergeTool merge(&project);
    // The values are folder, output, left, right and base, so $source1 becomes /t/l and $source2
    // becomes /t/r.
    SZVTextMergeFileSet f{"/t", "/t/out", "/t/l", "/t/r", "/t/b"};
    using Words = std::vector<std::string>;
    // The first flag selects the commands that know a base, the second the merge command in place
    // of the diff command.
    EXPECT_EQ(merge.buildUserCommand(false, false, f), (Words{"difftool", "/t/l", "/t/r"}));
    EXPECT_EQ(merge.buildUserCommand(false, true, f),
              (Words{"mergetool", "-o", "/t/out", "difftool", "/t/l", "/t/r", "--label=difftool /t/l /t/r"}));
    EXPECT_EQ(merge.buildUserCommand(true, true, f), (Words{"merge3", "diff3", "/t/b", "/t/l", "/t/r"}));
}

TEST_F(TextMergeToolTest, TheInstallationRootFillsItsPlaceholder)
{
    ::setenv("QLROOT", "/opt/q root", 1);
    SZVTextMergeFileSet f{"/t", "/t/o", "/t/l", "/t/r", "/t/b"};
    // The blank in the root does not split the word: the result has two arguments, not three.
    EXPECT_EQ(CZVTextMergeTool::expandTextMergeCommand("$QLROOT/bin/m $temp/x", f),
              (std::vector<std::string>{"/opt/q root/bin/m", "/t/x"}));
    ::unsetenv("QLROOT");
    // With the variable unset, the placeholder takes the value of qlGetRoot instead.
    EXPECT_EQ(CZVTextMergeTool::expandTextMergeCommand("$QLROOT/bin/m", f),
              (std::vector<std::string>{qlGetRoot() + "/bin/m"}));
}

} // namespace
