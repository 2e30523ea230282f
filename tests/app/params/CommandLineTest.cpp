/*
 * Checks how a command line becomes a CZeltaVineParams record, mostly by comparing a parsed record
 * with a new one and expecting exactly the listed fields to differ. A table of argument lists
 * drives the main test; the others cover the batch mode, a mode word in argument 0, unknown flags
 * and relative paths. Setting overrides do not land in the record but in CZVSettingOverrides,
 * which is shared by the whole process, so tests that produce or read them have to reset it.
 */
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Fields = std::map<std::string, std::string>;

// Flattens the record into text by field name, so that two records can be compared as maps and a
// failure prints the names. A field missing here is invisible to changes(), so a new parameter
// needs a line of its own. Unknown flags are not included and are checked separately.
Fields describe(const CZeltaVineParams& p)
{
    auto b = [](bool on) { return std::string(on ? "1" : "0"); };
    return {
        {"leftPath", p.m_leftPath},
        {"rightPath", p.m_rightPath},
        {"basePath", p.m_basePath},
        {"leftFName", p.m_leftFName},
        {"rightFName", p.m_rightFName},
        {"baseFName", p.m_baseFName},
        {"aliasLeft", p.m_aliasLeft},
        {"aliasRight", p.m_aliasRight},
        {"aliasBase", p.m_aliasBase},
        {"outPath", p.m_outPath},
        {"baseAware", b(p.m_baseAware)},
        {"withDescendants", b(p.m_withDescendants)},
        {"diffReportFile", p.m_diffReportFile},
        {"mergeReportFile", p.m_mergeReportFile},
        {"mergeLogFile", p.m_mergeLogFile},
        {"regServer", b(p.m_regServer)},
        {"unregServer", b(p.m_unregServer)},
        {"help", b(p.m_help)},
        {"buildNoFile", p.m_buildNoFile},
        {"fromModeller", b(p.m_fromModeller)},
        {"mergeBack", b(p.m_mergeBack)},
        {"autoMergeLeft", b(p.m_autoMergeLeft)},
        {"autoMergeRight", b(p.m_autoMergeRight)},
        {"allowEmptyUnits", b(p.m_allowEmptyUnits)},
        {"viewUndecided", b(p.m_viewUndecided)},
        {"abortIfEqual", std::to_string(p.m_abortIfEqual)},
        {"compare", b(p.m_compare)},
        {"merge", b(p.m_merge)},
        {"xmerge", b(p.m_xmerge)},
        {"origId", p.m_origId},
        {"cm1", b(p.m_cm1)},
        {"cm2", b(p.m_cm2)},
        {"attr2Ignore", p.m_attr2Ignore},
        {"userName", p.m_userName},
        {"notiFile", p.m_notiFile},
        {"server", b(p.m_server)},
        {"profiles", p.m_profiles},
        {"usePseudoDocuments", b(p.m_usePseudoDocuments)},
        {"paramFilePath", p.GetParamFilePath()},
    };
}

// The fields that differ from a new record.
Fields changes(const CZeltaVineParams& p)
{
    // Comparing with a freshly made record keeps the table free of defaults: a row names only what
    // its arguments change, and an argument that sets a field to its initial value does not show
    // up.
    const Fields initial = describe(CZeltaVineParams());
    Fields changed;
    for (const auto& [name, value] : describe(p))
        if (initial.at(name) != value) changed[name] = value;
    return changed;
}

// Puts a program name in front, because parsing starts at argument 1. The pointers refer to the
// caller's strings, which outlive the call. Overrides found on the way stay in the shared store
// after the record is returned.
CZeltaVineParams parse(const std::vector<std::string>& args)
{
    std::vector<const char*> argv{"zeltavine"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    CZeltaVineParams p;
    p.ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    return p;
}

// The last two members have empty defaults, so a row that concerns only the record can leave them
// out.
struct Row {
    std::vector<std::string> args;
    Fields changed;
    Fields overrides{};                  // key -> value that must reach the engine
    std::vector<std::string> noOverrides{};  // keys that must not
};

// For AbortIfEqual, 256 marks the flag as given and the exit code is combined with it bitwise: 5
// gives 261, "7x" is read as 7 and gives 263, and 300 already contains 256 and stays 300. A word
// that does not begin with a number is left as a path. Among mode words the last one wins. The
// first -fname names the left side, or the base if -base came earlier; the next one names the
// following side. A slash argument counts as a flag only if it is a known one or a plain
// Key=Value, otherwise it is a path.
const std::vector<Row> kRows{
    // Mode keywords.
    {{"-compare"}, {{"compare", "1"}}},
    {{"-merge", "-xcompare"}, {}},
    {{"-merge", "-compare"}, {{"compare", "1"}}},
    {{"-compare", "-merge"}, {{"merge", "1"}}},
    {{"-merge", "-xmerge"}, {{"xmerge", "1"}}},
    {{"-merge", "-DiffReportOnly"}, {{"compare", "1"}}},
    {{"-COMPARE"}, {{"compare", "1"}}},
    // Switches.
    {{"-recursive"}, {{"withDescendants", "1"}}},
    {{"-fromQuillane"}, {{"fromModeller", "1"}}},
    {{"-mergeBack"}, {{"mergeBack", "1"}}},
    {{"-cm1"}, {{"cm1", "1"}}},
    {{"-cm2"}, {{"cm2", "1"}}},
    {{"-AutoMergeLeft"}, {{"autoMergeLeft", "1"}}},
    {{"-automergeright"}, {{"autoMergeRight", "1"}}},
    {{"-AllowEmptyUnits"}, {{"allowEmptyUnits", "1"}}},
    {{"-ViewUndecided"}, {{"viewUndecided", "1"}}},
    {{"-help"}, {{"help", "1"}}},
    {{"-HELP"}, {{"help", "1"}}},
    {{"-?"}, {{"help", "1"}}},
    {{"/?"}, {{"help", "1"}}},
    {{"-RegServer"}, {{"regServer", "1"}}},
    {{"-UnregServer"}, {{"unregServer", "1"}}},
    {{"-server"}, {{"server", "1"}}},
    {{"-usePseudoDocuments"}, {{"usePseudoDocuments", "1"}}},
    // AbortIfEqual with and without an exit code.
    {{"-AbortIfEqual"}, {{"abortIfEqual", "256"}}},
    {{"-AbortIfEqual", "5"}, {{"abortIfEqual", "261"}}},
    {{"-AbortIfEqual", "300"}, {{"abortIfEqual", "300"}}},
    {{"-AbortIfEqual", "7x"}, {{"abortIfEqual", "263"}}},
    {{"-AbortIfEqual", "a.sbs"}, {{"abortIfEqual", "256"}, {"leftPath", "a.sbs"}}},
    {{"-AbortIfEqual", "5", "a.sbs"}, {{"abortIfEqual", "261"}, {"leftPath", "a.sbs"}}},
    // Value-taking flags.
    {{"-out", "o.sbs"}, {{"outPath", "o.sbs"}}},
    {{"-base", "b.sbs"}, {{"basePath", "b.sbs"}, {"baseAware", "1"}}},
    {{"-DiffReport", "d.txt"}, {{"diffReportFile", "d.txt"}}},
    {{"-MergeReport", "m.txt"}, {{"mergeReportFile", "m.txt"}}},
    {{"-MergeLog", "l.txt"}, {{"mergeLogFile", "l.txt"}}},
    {{"-origId", "id7"}, {{"origId", "id7"}}},
    {{"-AliasLeft", "Mine"}, {{"aliasLeft", "Mine"}}},
    {{"-AliasRight", "Theirs"}, {{"aliasRight", "Theirs"}}},
    {{"-AliasBase", "Common"}, {{"aliasBase", "Common"}}},
    {{"-BuildNo", "n.txt"}, {{"buildNoFile", "n.txt"}}},
    {{"-Attr2Ignore", "a"}, {{"attr2Ignore", "a"}}},
    {{"-Attr2Ignore", "a", "-Attr2Ignore", "b"}, {{"attr2Ignore", "a,b"}}},
    {{"-UName", "Joe"}, {{"userName", "Joe"}}},
    {{"-NotiFile", "n.log"}, {{"notiFile", "n.log"}}},
    {{"-profiles", "p.prf"}, {{"profiles", "p.prf"}}},
    {{"-OUT", "o.sbs"}, {{"outPath", "o.sbs"}}},
    {{"-out", "1", "-out", "2"}, {{"outPath", "2"}}},
    // Values in wrong places: only the argument right after its flag is its value.
    {{"-out"}, {}},
    {{"-out", "-merge", "x"}, {{"merge", "1"}, {"leftPath", "x"}}},
    {{"-recursive", "x"}, {{"withDescendants", "1"}, {"leftPath", "x"}}},
    {{"-out", "o", "x"}, {{"outPath", "o"}, {"leftPath", "x"}}},
    // Display names, with and without a base.
    {{"-fname", "L"}, {{"leftFName", "L"}}},
    {{"-fname", "L", "-fname", "R"}, {{"leftFName", "L"}, {"rightFName", "R"}}},
    {{"-fname", "L", "-fname", "R", "-fname", "X"}, {{"leftFName", "L"}, {"rightFName", "R"}}},
    {{"left", "-base", "base", "-fname", "B", "-fname", "L"},
     {{"leftPath", "left"}, {"basePath", "base"}, {"baseAware", "1"}, {"baseFName", "B"}, {"leftFName", "L"}}},
    // Free arguments.
    {{"a", "b"}, {{"leftPath", "a"}, {"rightPath", "b"}}},
    {{"a", "b", "c", "d"}, {{"leftPath", "a"}, {"rightPath", "b"}}},
    // An argument containing ">" is skipped and leaves the pending flag.
    {{"x>y"}, {}},
    {{"-out", "a>b", "o"}, {{"outPath", "o"}}},
    // Prefix forms (exact case).
    {{"-diffLog=/tmp/r.txt"}, {{"diffReportFile", "/tmp/r.txt"}}, {}, {"diffLog"}},
    {{"-mergeLog=m.log"}, {{"mergeLogFile", "m.log"}}, {}, {"mergeLog"}},
    {{"-target=out.sbs"}, {{"outPath", "out.sbs"}, {"merge", "1"}}, {}, {"target"}},
    {{"-compare", "-target=o"}, {{"outPath", "o"}, {"merge", "1"}}},
    {{"-mergeLog=diffLog=x"}, {{"diffReportFile", "x"}}},
    {{"-DiffLog=x"}, {}, {{"DiffLog", "x"}}},
    // Setting overrides.
    {{"-DiffReport=c:\\r.txt"}, {}, {{"DiffReport", "c:\\r.txt"}}},
    {{"-Key=Value"}, {}, {{"Key", "Value"}}},
    {{"-Key=a=b"}, {}, {{"Key", "a=b"}}},
    {{"-Key="}, {}, {}, {"Key"}},
    {{"-=Value"}, {}, {}, {""}},
    {{"-Key=1", "a"}, {{"leftPath", "a"}}, {{"Key", "1"}}},
    // Absolute paths, and "/" flags.
    {{"/home/u/a.sbs", "/home/u/b.sbs"}, {{"leftPath", "/home/u/a.sbs"}, {"rightPath", "/home/u/b.sbs"}}},
    {{"/tmp"}, {{"leftPath", "/tmp"}}},
    {{"/merge", "/home/u/a"}, {{"merge", "1"}, {"leftPath", "/home/u/a"}}},
    {{"/Merge"}, {{"merge", "1"}}},
    {{"/out", "/home/u/o.sbs"}, {{"outPath", "/home/u/o.sbs"}}},
    {{"/base", "/b"}, {{"basePath", "/b"}, {"baseAware", "1"}}},
    {{"/diffLog=/tmp/r"}, {{"diffReportFile", "/tmp/r"}}},
    {{"/Key=/path"}, {}, {{"Key", "/path"}}},
    {{"/home/u/x=y"}, {{"leftPath", "/home/u/x=y"}}, {}, {"home/u/x"}},
    {{"/=x"}, {{"leftPath", "/=x"}}},
    {{"/"}, {{"leftPath", "/"}}},
};

// Labels a row in failure messages. The blank is put in only once there is text, so {"-out", "o"}
// reads "-out o" without a leading blank.
std::string joined(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

TEST(CommandLine, EachArgumentListChangesExactlyItsFields)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(joined(row.args));
        // Rows would otherwise see each other's overrides: "-Key=a=b" stores a value for Key, and
        // the row after it, "-Key=", expects none.
        CZVSettingOverrides::reset();
        const CZeltaVineParams p = parse(row.args);
        // Whole maps are compared, so a field changed by mistake fails the row just as a missing
        // change does.
        EXPECT_EQ(changes(p), row.changed);
        for (const auto& [key, value] : row.overrides) EXPECT_EQ(CZVSettingOverrides::get(key), value) << key;
        // A key without an override gives an empty result that tests as false, which is different
        // from an override holding some text.
        for (const std::string& key : row.noOverrides) EXPECT_FALSE(CZVSettingOverrides::get(key)) << key;
    }
    // The last rows may have stored overrides; this keeps them from reaching tests that run later
    // in the same process.
    CZVSettingOverrides::reset();
}

// Only the plain words make a batch run. The x forms count as interactive, as does an empty
// command line.
TEST(CommandLine, BatchModeIsCompareOrMerge)
{
    EXPECT_FALSE(parse({}).IsCompareOrMerge());
    EXPECT_TRUE(parse({"-compare"}).IsCompareOrMerge());
    EXPECT_TRUE(parse({"-merge"}).IsCompareOrMerge());
    EXPECT_FALSE(parse({"-xcompare"}).IsCompareOrMerge());
    EXPECT_FALSE(parse({"-xmerge"}).IsCompareOrMerge());
}

// A mode word given as the program's name sets its mode in any case and also turns on
// allowEmptyUnits, which the flag -merge does not do.
TEST(CommandLine, ModeWordInArgumentZero)
{
    CZeltaVineParams p;
    EXPECT_TRUE(p.ParseModeWord("MERGE"));
    const char* argv[] = {"MERGE", "a", "b"};
    // Parsing adds to the record instead of starting afresh, so the mode set from argument 0 is
    // still there afterwards. Argument 0 itself is skipped: "a", not "MERGE", becomes the left
    // path.
    p.ParseCommandLine(3, argv);
    EXPECT_EQ(changes(p), (Fields{{"merge", "1"}, {"allowEmptyUnits", "1"}, {"leftPath", "a"}, {"rightPath", "b"}}));

    CZeltaVineParams q;
    EXPECT_TRUE(q.ParseModeWord("xmerge"));
    EXPECT_EQ(changes(q), (Fields{{"xmerge", "1"}, {"allowEmptyUnits", "1"}}));

    // The whole word has to match, so "merger" is refused, and so are a path and an empty name. A
    // refusal leaves the record as it was.
    for (const char* program : {"/usr/bin/zeltavine", "zeltavine", "merger", ""}) {
        CZeltaVineParams r;
        EXPECT_FALSE(r.ParseModeWord(program)) << program;
        EXPECT_TRUE(changes(r).empty()) << program;
    }
}

TEST(CommandLine, UnknownFlagsAreKeptInOrderAndKnownOnesNever)
{
    // Besides two unknown flags, the list has a word after AbortIfEqual that is not a number, an
    // override and a prefix form. The last two contain "=" and are not reported as unknown.
    const CZeltaVineParams p = parse({"-mrege", "a", "-compare", "-DiffReport", "r.txt", "/AbortIfEqual", "b",
                                      "-Colors::DiffColor=1", "-diffLog=x", "-Help2"});
    // The names are kept without their dash and in the spelling of the caller.
    EXPECT_EQ(p.m_unknownFlags, (std::vector<std::string>{"mrege", "Help2"}));
    // The run goes on: the word after an unknown flag is a plain argument.
    EXPECT_EQ(p.m_leftPath, "a");
    // AbortIfEqual takes only a number, so "b" falls through and becomes the second plain
    // argument.
    EXPECT_EQ(p.m_rightPath, "b");
    // The Colors::DiffColor argument went into the shared store and must not outlive this test.
    CZVSettingOverrides::reset();
}

TEST(CommandLine, FilePathsBecomeAbsoluteAgainstTheStartFolder)
{
    // Since -base comes before -fname, the display name goes to the base side, which is why
    // m_baseFName is checked further down.
    CZeltaVineParams p = parse({"l.zvp", "/abs/r.zvp", "-base", "sub/b.zvp", "-out", "o", "-DiffReport", "d.txt",
                                "-MergeReport", "m.txt", "-MergeLog", "g.txt", "-BuildNo", "n", "-NotiFile",
                                "f", "-profiles", "p.txt", "-fname", "shown.zvcls", "-UName", "u"});
    const std::string start(300, 'x');  // longer than any fixed path buffer
    // The folder is passed with a slash at its end, and the expected paths have just one slash at
    // the join.
    p.MakePathsAbsolute("/" + start + "/");
    const std::string at = "/" + start + "/";
    EXPECT_EQ(p.m_leftPath, at + "l.zvp");
    // A path that is already absolute is left alone, not put under the start folder.
    EXPECT_EQ(p.m_rightPath, "/abs/r.zvp");
    EXPECT_EQ(p.m_basePath, at + "sub/b.zvp");
    for (const std::string* path : {&p.m_outPath, &p.m_diffReportFile, &p.m_mergeReportFile, &p.m_mergeLogFile,
                                    &p.m_buildNoFile, &p.m_notiFile, &p.m_profiles})
        EXPECT_TRUE(path->starts_with(at)) << *path;
    // Display names and the unit name are no paths.
    EXPECT_EQ(p.m_baseFName, "shown.zvcls");
    EXPECT_EQ(p.m_userName, "u");

    // Fields that were not given stay empty. If they became "/start", an absent file would look
    // like a path the user had asked for.
    CZeltaVineParams empty;
    empty.MakePathsAbsolute("/start");
    EXPECT_TRUE(changes(empty).empty());
}

} // namespace
