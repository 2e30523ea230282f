// The reports of the real program's batch runs: the difference report, the merge log and the merge
// report written into the files the command line names, against tests/fixtures/reports/run_*.txt.
#include "tests/app/common/ZVProgramRun.h"

#include <cstdlib>
#include <sstream>

// Runs the real program with report options and compares the files it writes with stored golden
// texts. A test builds its arguments, checks the exit code from run, and hands the text from
// report to expectGolden; report first replaces the scratch folder's path, which differs from run
// to run. Comparisons here find differences and must exit with 1, while the merges end without
// conflicts and must exit with 0. The derived fixture only adds inputs with diagrams, with or
// without a base.
class ReportRun : public ZVProgramRun {
protected:
    std::string file(const char* name) const { return home.filePath(name).toStdString(); }
    // The file's text with the scratch folder written as <home>.
    std::string report(const char* name) const
    {
        std::string text = readFile(file(name));
        const std::string from = home.path().toStdString();
        // The search resumes where the replacement was put in. It ends because the absolute
        // scratch path cannot match inside the short replacement; an empty path would match at the
        // same place for ever.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, from.size(), "<home>");
        return text;
    }
    // With ZV_UPDATE_GOLDEN set to exactly 1 the golden file is overwritten and nothing is
    // compared, so such a run passes with whatever text the program wrote. With another value, or
    // none, the texts must be equal byte for byte.
    static void expectGolden(const std::string& actual, const char* name)
    {
        const std::string path = std::string(ZV_FIXTURES) + "/reports/" + name;
        const char* update = std::getenv("ZV_UPDATE_GOLDEN");
        if (update && std::string(update) == "1") {
            std::ofstream(path, std::ios::binary) << actual;
            return;
        }
        EXPECT_EQ(actual, readFile(path)) << "differs from " << path;
    }
};

TEST_F(ReportRun, CompareWritesTheDifferenceReportAndASecondRunLeavesOnlyItsOwn)
{
    const QStringList compare = QStringList{"-compare", "-recursive"} + sides("changed_one_side_two_way");
    ASSERT_EQ(run(compare + QStringList{"-DiffReport", home.filePath("d.txt")}), 1);
    const std::string first = report("d.txt");
    expectGolden(first, "run_compare_two_way.txt");
    // Writes to the same d.txt again: a report appended to the old one would hold the text twice
    // and differ from first.
    ASSERT_EQ(run(compare + QStringList{"-DiffReport", home.filePath("d.txt")}), 1);
    EXPECT_EQ(report("d.txt"), first);
    // The prefix form names the same file.
    ASSERT_EQ(run(compare + QStringList{"-diffLog=" + home.filePath("e.txt")}), 1);
    EXPECT_EQ(report("e.txt"), first);
}

TEST_F(ReportRun, MergeWritesTheMergeLogAndTheMergeReport)
{
    const QStringList merge = QStringList{"-merge", "-recursive"} + sides("merge_without_conflicts") +
                              QStringList{"-out", home.filePath("merged/Model.zvp"), "-MergeLog", home.filePath("l.txt"),
                                          "-MergeReport", home.filePath("r.txt")};
    ASSERT_EQ(run(merge), 0);
    expectGolden(report("l.txt"), "run_merge_log.txt");
    expectGolden(report("r.txt"), "run_merge_report.txt");
    // The second merge finds its own output and logs already there. Its log is compared with the
    // golden file directly, because expectGolden in update mode would accept a changed text.
    ASSERT_EQ(run(merge), 0);
    EXPECT_EQ(report("l.txt"), readFile(std::string(ZV_FIXTURES) + "/reports/run_merge_log.txt"));
}

TEST_F(ReportRun, ALogFileThatCannotBeCreatedIsInTheBatchLog)
{
    const std::string bad = file("missing/d.txt");
    // The folder named missing is never created, so opening the file fails. The exit code is still
    // the 1 of a comparison with differences, so only the batch log tells of the failure.
    ASSERT_EQ(run(QStringList{"-compare", "-recursive"} + sides("changed_one_side_two_way") +
                  QStringList{"-DiffReport", QString::fromStdString(bad)}),
              1);
    const std::string batchLog = log();
    EXPECT_NE(batchLog.find("Failed to create log file " + bad + ": No such file or directory"), std::string::npos)
        << batchLog;
}

// The shop with a class diagram, a sequence diagram and a statechart's diagram, boxes moved and
// added on the sides: the graphic items are in the difference reports, and the decision reports
// stop at the diagrams.
class DiagramKindsReportRun : public ReportRun {
protected:
    static QStringList shop(bool withBase)
    {
        const QString f = QString::fromUtf8(ZV_FIXTURES) + "/diagram_kinds/";
        QStringList args;
        if (withBase) args << "-base" << f + "base/Shop.zvp";
        return args << f + "left/Shop.zvp" << f + "right/Shop.zvp";
    }
};

TEST_F(DiagramKindsReportRun, TwoWayDifferenceReportsListTheGraphicItems)
{
    const QStringList compare = QStringList{"-compare", "-recursive"} + shop(false);
    ASSERT_EQ(run(compare + QStringList{"-DiffReport", home.filePath("d.txt"), "-IgnoreGraphDiffs=0"}), 1);
    expectGolden(report("d.txt"), "diagram_kinds_two_way.txt");
    // Without the option the same inputs must give the other golden text, so graphic differences
    // are left out unless asked for.
    ASSERT_EQ(run(compare + QStringList{"-DiffReport", home.filePath("i.txt")}), 1);
    expectGolden(report("i.txt"), "diagram_kinds_two_way_ignoring_graphics.txt");
}

TEST_F(DiagramKindsReportRun, ThreeWayReportsAndTheMergeLog)
{
    ASSERT_EQ(run(QStringList{"-compare", "-recursive"} + shop(true) +
                  QStringList{"-DiffReport", home.filePath("d.txt"), "-IgnoreGraphDiffs=0"}),
              1);
    const std::string threeWay = report("d.txt");
    expectGolden(threeWay, "diagram_kinds_three_way.txt");
    // A graphic item found on one side only is one line: nothing of what it shows comes under it.
    std::istringstream lines(threeWay);
    std::string line, oneSided;
    int oneSidedItems = 0;
    // A blank line gives npos, the largest value, and so counts as deeper than any item.
    auto indent = [](const std::string& l) { return l.find_first_not_of(' '); };
    while (std::getline(lines, line)) {
        // Only the line right after a one-sided item is checked, as a child would have to start
        // there. After an item indented by 4, a line indented by 4 or 2 passes and one indented by
        // 6 fails.
        if (!oneSided.empty()) {
            EXPECT_LE(indent(line), indent(oneSided)) << line << " under " << oneSided;
        }
        const bool item = line.find("Added on the ") != std::string::npos &&
                          line.find("Graphical Element: ") != std::string::npos;
        oneSided = item ? line : std::string();
        oneSidedItems += item ? 1 : 0;
    }
    // Without this count the loop would also pass on a report that holds no such item.
    EXPECT_EQ(oneSidedItems, 2) << threeWay;
    ASSERT_EQ(run(QStringList{"-merge", "-recursive", "-AutoMergeLeft"} + shop(true) +
                  QStringList{"-out", home.filePath("merged/Shop.zvp"), "-MergeLog", home.filePath("l.txt"),
                              "-MergeReport", home.filePath("r.txt"), "-IgnoreGraphDiffs=0"}),
              0)
        << log();
    expectGolden(report("l.txt"), "diagram_kinds_merge_log.txt");
    expectGolden(report("r.txt"), "diagram_kinds_merge_report.txt");
    EXPECT_EQ(log().find("All differences are resolved"), std::string::npos) << log();
}
