// The reports of the real program's batch runs: the difference report, the merge log and the merge
// report written into the files the command line names, against tests/fixtures/reports/run_*.txt.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

class ReportRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    QStringList sides(const char* name) const
    {
        const QString c = QString::fromUtf8(ZV_CASES) + "/" + name;
        QStringList args;
        if (QDir(c + "/base").exists()) args << "-base" << c + "/base/Model.zvp";
        return args << c + "/left/Model.zvp" << c + "/right/Model.zvp";
    }
    int run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("TMPDIR", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QString::fromUtf8(ZV_EXE), args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "timed out";
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    std::string file(const char* name) const { return home.filePath(name).toStdString(); }
    // The file's text with the scratch folder written as <home>.
    std::string report(const char* name) const { return replaced(readFile(file(name)), home.path().toStdString(), "<home>"); }
    std::string log() const
    {
        const QStringList dirs = QDir(home.path()).entryList({"quillane-*"}, QDir::Dirs);
        return dirs.isEmpty() ? std::string() : readFile(home.filePath(dirs.front() + "/ZeltaVine.log").toStdString());
    }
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

    QTemporaryDir home;
};

TEST_F(ReportRun, CompareWritesTheDifferenceReportAndASecondRunLeavesOnlyItsOwn)
{
    const QStringList compare = QStringList{"-compare", "-recursive"} + sides("changed_one_side_two_way");
    ASSERT_EQ(run(compare + QStringList{"-DiffReport", home.filePath("d.txt")}), 1);
    const std::string first = report("d.txt");
    expectGolden(first, "run_compare_two_way.txt");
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
    ASSERT_EQ(run(merge), 0);
    EXPECT_EQ(report("l.txt"), readFile(std::string(ZV_FIXTURES) + "/reports/run_merge_log.txt"));
}

TEST_F(ReportRun, ALogFileThatCannotBeCreatedIsInTheBatchLog)
{
    const std::string bad = file("missing/d.txt");
    ASSERT_EQ(run(QStringList{"-compare", "-recursive"} + sides("changed_one_side_two_way") +
                  QStringList{"-DiffReport", QString::fromStdString(bad)}),
              1);
    const std::string batchLog = log();
    EXPECT_NE(batchLog.find("Failed to create log file " + bad + ": No such file or directory"), std::string::npos)
        << batchLog;
}
