// The batch run of the real program on the comparison cases: exit codes, the merged files, the log.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "tests/app/common/ZVProgramRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file without what the program's merge has beyond the engine's own (without the project
// node): the save stamps of the units it changed and the project's site properties.
std::string withoutProgramAdditions(const std::string& text)
{
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find(". modifiedTime") == std::string::npos && !line.starts_with("  ! ")) out += line + "\n";
    return out;
}

// Every file of a folder, by relative path.
std::vector<std::string> filesOf(const fs::path& dir)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), dir).string());
    std::sort(files.begin(), files.end());
    return files;
}

class RunBatch : public ZVProgramRun {
protected:
    std::string out(const char* folder) const { return home.filePath(QString(folder) + "/Model.zvp").toStdString(); }
};

TEST_F(RunBatch, ExitCodesAndWhatIsWritten)
{
    struct Case {
        const char* name;
        QStringList options;
        const char* outFolder;   // -out into this folder (null: none)
        int exitCode;
        bool written;
    };
    const std::vector<Case> cases{
        {"changed_one_side", {"-compare", "-recursive"}, nullptr, 1, false},
        {"changed_one_side_two_way", {"-compare", "-recursive"}, nullptr, 1, false},
        {"merge_without_conflicts", {"-merge", "-recursive"}, "clean", 0, true},
        {"changed_both_conflict", {"-merge", "-recursive"}, "conflict", 1, false},
        {"changed_both_conflict", {"-merge", "-recursive", "-AutoMergeLeft"}, "left", 0, true},
        {"changed_both_conflict", {"-merge", "-recursive", "-AutoMergeLeft", "-AutoMergeRight"}, "both", 0, true},
        {"added_one_side_two_way", {"-merge", "-recursive"}, "twoway", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.options.join(' ').toStdString());
        QStringList args = c.options;
        if (c.outFolder) args << "-out" << QString::fromStdString(out(c.outFolder));
        EXPECT_EQ(run(args + sides(c.name)), c.exitCode) << log();
        if (c.outFolder) {
            EXPECT_EQ(fs::exists(out(c.outFolder)), c.written);
        }
    }
    // The same model on both sides compares equal.
    const QString left = QString::fromUtf8(ZV_CASES) + "/changed_one_side/left/Model.zvp";
    EXPECT_EQ(run({"-compare", "-recursive", left, left}), 0);
    EXPECT_NE(log().find("Comparison Result: Units have no difference"), std::string::npos);
}

TEST_F(RunBatch, AMergeWithoutConflictsWritesTheExpectedFiles)
{
    ASSERT_EQ(run(QStringList{"-merge", "-recursive", "-out", QString::fromStdString(out("merged"))} +
                  sides("merge_without_conflicts")),
              0)
        << log();
    const fs::path expected = fs::path(ZV_CASES) / "merge_without_conflicts/expected-merged";
    const fs::path merged = fs::path(out("merged")).parent_path();
    ASSERT_EQ(filesOf(merged), filesOf(expected));
    for (const std::string& f : filesOf(expected))
        EXPECT_EQ(withoutProgramAdditions(readFile(merged / f)), readFile(expected / f)) << f;
    EXPECT_NE(log().find("Merging Result: Units are merged automatically"), std::string::npos) << log();
    EXPECT_NE(log().find("Out:     " + out("merged")), std::string::npos) << log();
}

// An unnamed default package is merged without a name: the label "(Subsystem)" the tree shows
// for it reaches neither the package nor the references to it.
TEST_F(RunBatch, AnUnnamedPackageIsWrittenWithoutAName)
{
    const char* name = "unnamed_default_package_merged";
    ASSERT_EQ(run(QStringList{"-merge", "-recursive", "-out", QString::fromStdString(out(name))} + sides(name)), 0)
        << log();
    const fs::path expected = fs::path(ZV_CASES) / name / "expected-merged";
    const fs::path merged = fs::path(out(name)).parent_path();
    ASSERT_EQ(filesOf(merged), filesOf(expected));
    for (const std::string& f : filesOf(expected)) {
        const std::string text = readFile(merged / f);
        EXPECT_EQ(text.find("Subsystem)"), std::string::npos) << f << ":\n" << text;
        EXPECT_EQ(withoutProgramAdditions(text), withoutProgramAdditions(readFile(expected / f))) << f;
    }
}

// The ids of the elements a unit file holds that it holds more than once.
std::vector<std::string> repeatedIds(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    std::map<std::string, int> count;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string plus, kind, id;
        if (words >> plus >> kind >> id && plus == "+") ++count[id];
    }
    std::vector<std::string> repeated;
    for (const auto& [id, n] : count)
        if (n > 1) repeated.push_back(id);
    return repeated;
}

// A class diagram's items are written once each, with their ids: whether the save writes one side
// as it is (only the right changed) or builds the result (the left changed the note too).
TEST_F(RunBatch, AClassDiagramMergeWritesEachGraphicItemOnce)
{
    for (const char* name : {"graphic_items_class_diagram", "graphic_items_class_diagram_note_changed_left"}) {
        SCOPED_TRACE(name);
        const std::string target = out(name);
        ASSERT_EQ(run(QStringList{"-merge", "-recursive", "-AutoMergeLeft", "-out", QString::fromStdString(target)} +
                      sides(name)),
                  0)
            << log();
        const fs::path expected = fs::path(ZV_CASES) / name / "expected-merged";
        const fs::path merged = fs::path(target).parent_path();
        ASSERT_EQ(filesOf(merged), filesOf(expected));
        EXPECT_EQ(repeatedIds(readFile(merged / "Overview.zvdgm")), std::vector<std::string>());
        // The units; a side written as it is keeps its project file's site properties.
        for (const std::string& f : filesOf(expected)) {
            if (fs::path(f).extension() == ".zvp") continue;
            EXPECT_EQ(withoutProgramAdditions(readFile(merged / f)), withoutProgramAdditions(readFile(expected / f))) << f;
        }
    }
}

TEST_F(RunBatch, AMergeWithoutAnOutputPathEndsAtOnceAndSaysWhy)
{
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(run(QStringList{"-merge", "-recursive"} + sides("merge_without_conflicts")), 1);
    // Nothing waits for an answer: a run held by a box or a timer would reach the 60 s kill. The
    // bound leaves room for a sanitizer build on a loaded machine, where the start alone takes seconds.
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_NE(log().find("No output path for the merge result"), std::string::npos) << log();
    EXPECT_NE(log().find("\nZeltaVine Exit Code: 1\n"), std::string::npos) << log();
}

TEST_F(RunBatch, ATargetFolderThatCannotBeMadeFailsAndLeavesNoStrayFile)
{
    // A file where the target's folder should be: no one can make the folder.
    { std::ofstream(home.filePath("blocker").toStdString()) << "x"; }
    // A result that cannot be written is no conflict: its own exit code.
    EXPECT_EQ(run(QStringList{"-merge", "-recursive", "-out", home.filePath("blocker/sub/Model.zvp")} +
                  sides("merge_without_conflicts")),
              4);
    EXPECT_EQ(readFile(home.filePath("blocker").toStdString()), "x");
    EXPECT_EQ(QDir(home.path()).entryList({"*.zvp", "*.zvcls", "*.zvpkg", ".*tmp*", "_tmp*"},
                                          QDir::AllEntries | QDir::Hidden),
              QStringList());
    EXPECT_NE(log().find("\nZeltaVine Exit Code: 4\n"), std::string::npos) << log();
}

TEST_F(RunBatch, AMergeReportAloneStartsTheMergeButLeavesTheOutputUntouched)
{
    const QString target = QString::fromStdString(out("kept"));
    ASSERT_TRUE(QDir().mkpath(home.filePath("kept")));
    { std::ofstream(target.toStdString()) << "old result\n"; }
    EXPECT_EQ(run(QStringList{"-merge", "-recursive", "-MergeReport", home.filePath("report.txt"), "-out", target} +
                  sides("changed_both_conflict")),
              1);
    EXPECT_EQ(readFile(target.toStdString()), "old result\n");
}

// The shop: Checkout gains a message on the left and is rebuilt for the right's rename of
// Customer. The left's diagram comes whole; its new items must not be copied a second time.
TEST_F(RunBatch, AMessageAddedOnOneSideIsWrittenOnceWhenItsDiagramIsRebuilt)
{
    const QString shop = QString::fromUtf8(ZV_EXAMPLES) + "/shop/";
    ASSERT_EQ(run({"-merge", "-recursive", "-AutoMergeLeft", "-base", shop + "base/Shop.zvp", shop + "left/Shop.zvp",
                   shop + "right/Shop.zvp", "-out", QString::fromStdString(out("merged"))}),
              0)
        << log();
    EXPECT_EQ(log().find("lost a value"), std::string::npos) << log();
    const fs::path merged = fs::path(out("merged")).parent_path();
    for (const std::string& f : filesOf(merged)) {
        std::istringstream in(readFile(merged / f));
        std::set<std::string> ids;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string mark, kind, id;
            if (words >> mark >> kind >> id && mark == "+") {
                EXPECT_TRUE(ids.insert(id).second) << f << ": " << line;
            }
        }
    }
    std::string expected = readFile(shop.toStdString() + "left/Checkout.zvdgm");
    const std::string renamed = "Customer.zvcls Orders Customer";
    expected.replace(expected.find(renamed), renamed.size(), "Customer.zvcls Orders Client");
    EXPECT_EQ(readFile(merged / "Checkout.zvdgm"), expected);
}

// A batch merge shows no notice: the finish notice would land among the batch log's errors.
TEST_F(RunBatch, ABatchMergeRaisesNoFinishNotice)
{
    const QString shop = QString::fromUtf8(ZV_EXAMPLES) + "/shop/";
    for (const char* side : {"-AutoMergeLeft", "-AutoMergeRight"}) {
        ASSERT_EQ(run({"-merge", "-recursive", side, "-base", shop + "base/Shop.zvp", shop + "left/Shop.zvp",
                       shop + "right/Shop.zvp", "-out", QString::fromStdString(out("merged")), "-MergeReport",
                       home.filePath("report.txt")}),
                  0)
            << log();
        EXPECT_EQ(log().find("All differences are resolved"), std::string::npos) << log();
        EXPECT_EQ(log().find("No action needed to merge"), std::string::npos) << log();
    }
}

// Qt's print support is loaded the first time something prints: a batch merge of one unit, which
// prints nothing, never loads it (the loader's list of the libraries it loaded says so).
TEST_F(RunBatch, ABatchMergeLoadsNoPrintSupport)
{
    const QString shop = QString::fromUtf8(ZV_EXAMPLES) + "/shop/";
    QProcessEnvironment env = environment(home.path(), home.path());
    env.insert("LD_DEBUG", "libs");
    env.insert("LD_DEBUG_OUTPUT", home.filePath("loader"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home.path());
    p.start(QString::fromUtf8(ZV_EXE), {"-merge", "-UName", "Order.zvcls", "-base", shop + "base/Order.zvcls",
                                        shop + "left/Order.zvcls", shop + "right/Order.zvcls", "-out",
                                        home.filePath("Order.zvcls")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1) << log();   // the shop's Order unit keeps its conflicts
    const QStringList files = QDir(home.path()).entryList({"loader.*"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << "one process, one list";
    const std::string loaded = readFile(home.filePath(files.front()).toStdString());
    EXPECT_NE(loaded.find("libQt6Widgets.so"), std::string::npos) << loaded.substr(0, 2000);
    EXPECT_EQ(loaded.find("PrintSupport"), std::string::npos);
    EXPECT_EQ(loaded.find("zeltavine-print"), std::string::npos);
}

// git mergetool with this program: a unit that merges as a model is resolved, a conflicting one
// stays unmerged and untouched.
TEST_F(RunBatch, GitMergeToolResolvesACleanUnitAndLeavesAConflictingOneAlone)
{
    const QString repo = home.filePath("repo");
    ASSERT_TRUE(QDir().mkpath(repo));
    auto git = [&](const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("HOME", home.path());
        env.insert("TMPDIR", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("GIT_AUTHOR_NAME", "t");
        env.insert("GIT_AUTHOR_EMAIL", "t@example.org");
        env.insert("GIT_COMMITTER_NAME", "t");
        env.insert("GIT_COMMITTER_EMAIL", "t@example.org");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(repo);
        p.start("git", args);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) p.kill();
        p.waitForFinished();
        return p.exitCode();
    };
    if (git({"--version"}) != 0) GTEST_SKIP() << "no git";
    const QString fixture = QString::fromUtf8(ZV_FIXTURES) + "/mergetool/Order.";
    const QString shop = QString::fromUtf8(ZV_EXAMPLES) + "/shop/";
    auto put = [&](const char* side) {
        QFile::remove(repo + "/Order.zvcls");
        QFile::remove(repo + "/Product.zvcls");
        ASSERT_TRUE(QFile::copy(fixture + side + ".zvcls", repo + "/Order.zvcls"));
        ASSERT_TRUE(QFile::copy(shop + side + "/Product.zvcls", repo + "/Product.zvcls"));
    };
    ASSERT_EQ(git({"init", "-q", "-b", "main"}), 0);
    put("base");
    ASSERT_EQ(git({"add", "."}), 0);
    ASSERT_EQ(git({"commit", "-qm", "base"}), 0);
    ASSERT_EQ(git({"checkout", "-qb", "right"}), 0);
    put("right");
    ASSERT_EQ(git({"commit", "-qam", "right"}), 0);
    ASSERT_EQ(git({"checkout", "-q", "main"}), 0);
    put("left");
    ASSERT_EQ(git({"commit", "-qam", "left"}), 0);
    ASSERT_NE(git({"merge", "right"}), 0);
    const std::string conflicted = readFile((repo + "/Product.zvcls").toStdString());

    const QString tool = QString("'%1' -merge -UName \"$MERGED\" -base \"$BASE\" \"$LOCAL\" \"$REMOTE\" -out \"$MERGED\"")
                             .arg(QString::fromUtf8(ZV_EXE));
    ASSERT_EQ(git({"config", "mergetool.zeltavine.cmd", tool}), 0);
    ASSERT_EQ(git({"config", "mergetool.zeltavine.trustExitCode", "true"}), 0);
    ASSERT_EQ(git({"config", "mergetool.keepBackup", "false"}), 0);
    git({"mergetool", "--no-prompt", "--tool=zeltavine", "Order.zvcls"});
    git({"mergetool", "--no-prompt", "--tool=zeltavine", "Product.zvcls"});

    // Order is resolved (only unmerged paths are listed), with the left's description in it.
    QProcess unmerged;
    unmerged.setWorkingDirectory(repo);
    unmerged.start("git", {"diff", "--name-only", "--diff-filter=U"});
    unmerged.waitForFinished();
    EXPECT_EQ(unmerged.readAllStandardOutput().trimmed().toStdString(), "Product.zvcls");
    EXPECT_NE(readFile((repo + "/Order.zvcls").toStdString()).find(". description A customer order"),
              std::string::npos);
    EXPECT_EQ(readFile((repo + "/Product.zvcls").toStdString()), conflicted);
    EXPECT_EQ(QDir(repo).entryList(QDir::Files | QDir::Hidden), (QStringList{"Order.zvcls", "Product.zvcls"}));
}

} // namespace
