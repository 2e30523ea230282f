// The report writer on comparison cases: the difference reports, the decision report and the merge
// log's entries against tests/fixtures/reports/, and the placeholder rules on small templates.
#include "tests/browser/report/ReportFixture.h"

#include <algorithm>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/browser/rows/ZVReportPlaceholders.h"

namespace {

// Short templates, so the golden files show the structure.
const std::vector<std::pair<std::string, std::string>> kShort = {
    {"ReportHeader", "header $diffs/$leftonly/$rightonly"},
    {"ReportFooter", "footer $diffs/$leftonly/$rightonly"},
    {"BaseAwareDiffReportHeader", "header $diffs/$leftonly/$rightonly"},
    {"BaseAwareDiffReportFooter", "footer $diffs/$leftonly/$rightonly"},
    {"NestedElementPrefix", ". "},
};

// Searches depth first, the row itself before its children, and returns the first match or null.
// Each visited row is expanded before its children are read, so the search leaves the rows it
// passed expanded.
IBrNode* rowNamed(IBrNode* row, const std::string& name)
{
    if (!row) return nullptr;
    row->expand();
    if (row->getTreeNode() && row->getTreeNode()->getName() == name) return row;
    for (const auto& child : row->getChildren())
        if (IBrNode* found = rowNamed(child.get(), name)) return found;
    return nullptr;
}

} // namespace

// The name is both the test's suffix and the stem of the expected file, so it has to be unique and
// made of letters, digits and underscores. Several cases may share one folder.
struct GoldenCase {
    const char* name;
    const char* caseFolder;
    bool printNoDiffLines;
};

class DifferenceReportGolden : public ReportWriterTest, public ::testing::WithParamInterface<GoldenCase> {};

// The case's own setting is appended to a copy of the short templates, so that all expected files
// share the same header and footer form.
TEST_P(DifferenceReportGolden, MatchesTheExpectedReport)
{
    const GoldenCase& c = GetParam();
    auto overrides = kShort;
    overrides.emplace_back("PrintNoDiffLines", c.printNoDiffLines ? "TRUE" : "FALSE");
    open(c.caseFolder, overrides);
    writer.WriteDifferenceReport(rootRow(), false);
    expectGolden(coloured(diffWindow), std::string(c.name) + ".txt");
}

// The first two entries read the same folder and differ only in PrintNoDiffLines. The entry
// two_way_added, for example, is compared with two_way_added.txt.
INSTANTIATE_TEST_SUITE_P(Cases, DifferenceReportGolden,
                         ::testing::Values(GoldenCase{"two_way_changed", "changed_one_side_two_way", false},
                                           GoldenCase{"two_way_changed_all_lines", "changed_one_side_two_way", true},
                                           GoldenCase{"two_way_added", "added_one_side_two_way", false},
                                           GoldenCase{"three_way_conflict", "changed_both_conflict", false},
                                           GoldenCase{"three_way_merge", "merge_without_conflicts", false},
                                           GoldenCase{"three_way_deleted_and_modified", "deleted_and_modified", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The header is expanded before the walk has counted anything and the footer after it, so the same
// placeholders give 0/0/0 and then 1/1/0.
TEST_F(ReportWriterTest, CountersAreZeroInTheHeaderAndTheTotalsInTheFooter)
{
    open("added_one_side_two_way", kShort);
    writer.WriteDifferenceReport(rootRow(), false);
    const std::string text = diffWindow.Text();
    // The report opens with a newline, so the search for the end of the header starts at 1.
    EXPECT_EQ(text.substr(0, text.find('\n', 1)), "\nheader 0/0/0");
    // Shop differs itself: it holds a one-sided child.
    EXPECT_NE(text.find("footer 1/1/0"), std::string::npos) << text;
    // The writer's counters can still be read after the report has ended.
    EXPECT_EQ(writer.leftOnly(), 1u);
}

// Shows that a row which differs only inside gets its own kind of line and leaves the totals
// alone: three rows are affected, but the footer says 1/0/0.
TEST_F(ReportWriterTest, APairWithOnlyNestedDifferencesIsOneNestedLineAndNotCounted)
{
    open("changed_one_side_two_way", kShort);
    writer.WriteDifferenceReport(rootRow(), false);
    const std::string text = diffWindow.Text();
    // Only Order differs itself; its package and the project differ inside.
    EXPECT_EQ(writer.differences(), 1u) << text;
    EXPECT_NE(text.find("Differences inside: Subsystem Shop"), std::string::npos) << text;
    EXPECT_NE(text.find("footer 1/0/0"), std::string::npos) << text;
}

// The merge has to be started before this report, which lists the decisions held by the tree.
TEST_F(ReportWriterTest, DecisionReportPrintsPendingAncestorsOnlyAboveAReportedNode)
{
    open("changed_both_conflict", kShort);
    manager->startMerge(true);
    writer.WriteMergeDecisionReport(rootRow(), false);
    expectGolden(coloured(mergeWindow), "decisions_undecided_leaf.txt");
    const std::string text = mergeWindow.Text();
    // Checked apart from the expected file, so that rewriting that file cannot let a line for the
    // quiet subtree slip in.
    EXPECT_EQ(text.find("Customer"), std::string::npos) << "a quiet subtree prints nothing:\n" << text;
}

// LogStartMerge() gets the rows after startMerge() has made its decisions, so it can list them
// below its opening entry.
TEST_F(ReportWriterTest, StartMergeAfterAutomaticMergingListsOnlyTheAutomaticDecisions)
{
    open("merge_without_conflicts", kShort);
    manager->startMerge(true);
    writer.LogStartMerge(rootRow(), false, true);
    expectGolden(coloured(logWindow), "start_merge_automatic.txt");
    // Every node listed was decided automatically.
    EXPECT_EQ(logWindow.Text().find("Undecided"), std::string::npos);
}

// The reports' walks leave out the subtrees equal on every side: on every case, with graphics and
// without, the difference report (with and without the sub-differences and the lines without
// differences), the automatic merge's
// log and the decision report are those of the walk through every row.
TEST_F(ReportWriterTest, ReportWalksLeaveOutOnlyWhatHasNoLine)
{
    std::vector<std::string> cases;
    for (const auto& entry : fs::directory_iterator(fixturesFolder() / "cases"))
        if (entry.is_directory()) cases.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the cases run in the same order everywhere.
    std::sort(cases.begin(), cases.end());
    // With an empty or wrong folder the loops below would compare nothing and still pass.
    ASSERT_GT(cases.size(), 10u);
    struct Options {
        bool ignoreGraphics, subDiffs, noDiffLines;
    };
    // Runs the reports on a freshly opened case and returns the three windows as one text, parted
    // by "--" lines, so that one comparison covers them all. The walk switch is set first and
    // stays set after the call.
    auto texts = [&](const std::string& name, const Options& o, bool walkEverything) {
        CZVReportWriter::SetWalkEqualSubtreesForTests(walkEverything);
        // The old rows go before the old tree they refer to, and both before open() builds the
        // next ones.
        view.reset();
        manager.reset();
        // The windows belong to the fixture and outlive each run, so without this the texts would
        // pile up.
        for (CZVMemoryOutputWindow* window : {&diffWindow, &logWindow, &mergeWindow}) window->Clear();
        auto overrides = kShort;
        overrides.emplace_back("PrintSubDiffs", o.subDiffs ? "TRUE" : "FALSE");
        overrides.emplace_back("PrintNoDiffLines", o.noDiffLines ? "TRUE" : "FALSE");
        open(name, overrides);
        writer.WriteDifferenceReport(rootRow(), o.ignoreGraphics);
        // The difference report above sees the tree before any decision; the log and the decision
        // report need the merge started, with the same graphics option.
        manager->startMerge(true, o.ignoreGraphics);
        writer.LogStartMerge(rootRow(), o.ignoreGraphics, true);
        writer.WriteMergeDecisionReport(rootRow(), o.ignoreGraphics);
        return coloured(diffWindow) + "--\n" + coloured(logWindow) + "--\n" + coloured(mergeWindow);
    };
    std::size_t lines = 0;
    for (const std::string& name : cases) {
        // Six of the eight combinations: ignoring graphics is not paired with the lines without
        // differences.
        for (const Options& o : {Options{false, false, false}, Options{true, false, false}, Options{false, true, false},
                                 Options{true, true, false}, Options{false, false, true}, Options{false, true, true}}) {
            SCOPED_TRACE(name + (o.ignoreGraphics ? " ignoring graphics" : "") + (o.subDiffs ? " sub-differences" : "") +
                         (o.noDiffLines ? " lines without differences" : ""));
            // The walk through every row is the reference, and the shortened walk must give the
            // same text, colours included.
            const std::string everything = texts(name, o, true);
            EXPECT_EQ(texts(name, o, false), everything);
            lines += std::size_t(std::count(everything.begin(), everything.end(), '\n'));
        }
    }
    // The switch is static and TearDown() does not touch it, so the test itself leaves it at false
    // for those that follow.
    CZVReportWriter::SetWalkEqualSubtreesForTests(false);
    // Two walks that both print nearly nothing would also agree; this asks for more than ten lines
    // per case on average, over all six option sets.
    EXPECT_GT(lines, 10 * cases.size());
}

// Each template shows one rule: an unknown word stays as written, a template without placeholders
// is printed as it is, and names that share a beginning are told apart.
TEST_F(ReportWriterTest, TemplatesKeepUnknownWordsAndValuesAreNotSearchedAgain)
{
    open("added_one_side_two_way", {{"StartMerge", "Start $other $elemname"},
                                    {"ExcludeFromMerge", "plain text"},
                                    {"LeftOnlyPrefix", "$elemname|$elemtype|$filename"},
                                    {"LeftMerge", "$filename1|$filename|$filename2"}});
    writer.LogStartMerge(rootRow(), false, false);
    writer.LogInclusionDecision(rowNamed(rootRow(), "Invoice"), false);
    IBrNode* order = rowNamed(rootRow(), "Order");
    ASSERT_NE(order, nullptr);
    writer.LogTakeFromSide(order, true);
    // The file names are taken from the tree because they depend on where the fixtures folder
    // lies.
    const std::string leftFile = order->getTreeNode()->getLeftElement()->getSaveUnit()->getFullFileName();
    const std::string rightFile = order->getTreeNode()->getRightElement()->getSaveUnit()->getFullFileName();
    // With equal names the check below could not tell which side a placeholder stands for.
    EXPECT_NE(leftFile, rightFile);
    // Taking $filename first inside $filename1 would leave a stray 1 behind the left file's name.
    // Entries are parted by newlines, with none before the first or after the last.
    EXPECT_EQ(logWindow.Text(), "Start $other Model\nplain text\n" + leftFile + "|" + leftFile + "|" + rightFile);
}

// $filename2 is not set, so $filename is replaced and the 2 stays, giving F2. The $diffs that
// arrives inside the value of $elemname is not expanded, while the one in the template becomes 7.
// A dollar sign that begins no known name is kept.
TEST(ReportPlaceholders, OnePassLongestNameFirst)
{
    ZVReportPlaceholders values;
    values.set("$filename", "F");
    values.set("$filename1", "F1");
    values.set("$elemname", "Cost$diffs");
    values.set("$diffs", "7");
    EXPECT_EQ(values.expand("$filename1 $filename $filename2 $elemname $diffs $$x $"),
              "F1 F F2 Cost$diffs 7 $$x $");
    values.set("$diffs", "8");   // the first value stays
    EXPECT_EQ(values.expand("$diffs"), "7");
}

// Calls the log's entry methods one after another on one window, including an empty item name, an
// empty save path and a null node, and compares the whole sequence with its colours.
TEST_F(ReportWriterTest, EveryMergeLogEntryWithItsTemplateFilesAndColour)
{
    // Line numbers are switched on so that the last check can show that the log ignores them.
    open("merge_without_conflicts", {{"PrintLineNumbers", "TRUE"}});
    manager->startMerge(true);
    IBrNode* order = rowNamed(rootRow(), "Order");
    IBrNode* invoice = rowNamed(rootRow(), "Invoice");
    IBrNode* coupon = rowNamed(rootRow(), "Coupon");
    IBrNode* notify = rowNamed(rootRow(), "notify");
    // A name missing from the case stops the test here, before the pointers are used.
    ASSERT_TRUE(order && invoice && coupon && notify);
    writer.LogInclusionDecision(invoice, true);
    writer.LogInclusionDecision(notify, false);
    writer.LogTakeFromSide(order, true);
    writer.LogTakeFromSide(coupon, false);
    writer.LogAllItemsTakenFrom(order->getTreeNode(), false);
    writer.LogItemMerge(order->getTreeNode(), "description");
    writer.LogItemMerge(order->getTreeNode(), "");
    writer.LogItemTakenFrom(order->getTreeNode(), "description", true);
    writer.LogItemTakenFrom(order->getTreeNode(), "", true);
    writer.LogGraphicalMerge(order, false);
    writer.LogSaveMerge(root(), "/merged/Model.zvp");
    writer.LogSaveMerge(root(), "");
    writer.LogMergeBack(root());
    writer.LogMergeBack(nullptr);
    std::string text = coloured(logWindow);
    const std::string folder = (fixturesFolder() / "cases").string();
    // The save units' full paths depend on the machine, so the folder is replaced before the
    // comparison. The search resumes at the replacement, which does not contain the folder's path.
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "<cases>");
    expectGolden(text, "merge_log_entries.txt");
    // Line numbers belong to the reports alone.
    EXPECT_EQ(text.find("1: "), std::string::npos);
}

// Numbers start at 1 and stand before the nesting prefix, which is repeated once per level:
// description lies three levels below the project and gets ". . . ". The footer is numbered too
// but has no prefix. Only Order counts as a difference, hence the total of 1.
TEST_F(ReportWriterTest, LineNumbersWhileAReportRuns)
{
    open("changed_one_side_two_way", {{"PrintLineNumbers", "TRUE"}, {"NestedElementPrefix", ". "}});
    writer.WriteDifferenceReport(rootRow(), false);
    EXPECT_EQ(diffWindow.Text(),
              "\n1: Difference report of Project Model\n2: Differences inside: Project Model"
              "\n3: . Differences inside: Subsystem Shop\n4: . . Different: Class Order\n5: . . . description"
              "\n6: Differences: 1, left only: 0, right only: 0");
}
