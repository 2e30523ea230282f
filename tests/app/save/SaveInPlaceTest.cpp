// The real program's merge saved into a folder: killed at any point of the save it leaves the
// earlier result or the new one whole, a later save cleans up after it, units the new result no
// longer lists go, other files stay, two saves never interleave, and failures have their own code.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using Folder = std::map<std::string, std::string>;   // relative path -> content

Folder contentOf(const fs::path& dir)
{
    Folder files;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[fs::relative(it->path(), dir).string()] = s.str();
    }
    return files;
}

// Entries of dir whose name starts with prefix.
int entriesStartingWith(const fs::path& dir, const std::string& prefix)
{
    int n = 0;
    // Each match adds 1. Only direct entries count, so something left inside M is not seen when
    // the scratch folder is searched.
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().starts_with(prefix);
    return n;
}

// Gives each test its own scratch folder and runs the program there as a child process. run is for
// saves that go to their end; start with a hold name, followed by waitUntilHeld, is for saves that
// must be caught halfway, after which the test kills or continues the process.
class SaveInPlace : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Home, configuration, cache and temporary files all go to the scratch folder, and the
    // offscreen platform needs no display. The hold variable is removed first, so that one
    // inherited from the caller's environment cannot stop an ordinary run.
    QProcessEnvironment environment(const char* hold = nullptr) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("TMPDIR", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("ZV_TEST_SAVE_HOLD");
        if (hold) env.insert("ZV_TEST_SAVE_HOLD", hold);
        return env;
    }
    static QStringList merge(const char* side, const std::string& out)
    {
        const QString shop = QString::fromUtf8(ZV_EXAMPLES) + "/shop/";
        return {"-merge", "-recursive", side, shop + "left/Shop.zvp", shop + "right/Shop.zvp", "-out",
                QString::fromStdString(out)};
    }
    void start(QProcess& p, const QStringList& args, const char* hold = nullptr) const
    {
        p.setProcessEnvironment(environment(hold));
        p.setWorkingDirectory(home.path());
        p.start(QString::fromUtf8(ZV_EXE), args);
        // A failed ASSERT returns from start only, not from the test; the caller goes on and fails
        // at its own wait.
        ASSERT_TRUE(p.waitForStarted());
    }
    // Returns -1 for a crash or for a run still going after 60 seconds, so neither can pass for
    // the expected 0. The killed process is waited for before p is destroyed.
    int run(const QStringList& args) const
    {
        QProcess p;
        start(p, args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Waits until the run stopped itself at its hold point.
    static bool waitUntilHeld(QProcess& p)
    {
        // Works in two steps, because the message comes before the process has really stopped. The
        // error output is collected over up to 600 waits of 100 ms, as the message may arrive in
        // pieces; then the process state is polled up to 100 times, 20 ms apart.
        QString said;
        for (int i = 0; i < 600 && !said.contains("save held"); ++i) {
            p.waitForReadyRead(100);
            said += QString::fromUtf8(p.readAllStandardError());
        }
        if (!said.contains("save held")) return false;
        const std::string stat = "/proc/" + std::to_string(p.processId()) + "/stat";
        for (int i = 0; i < 100; ++i) {
            // Opened anew in each round to get the current state. The third field is the state,
            // and T means stopped by a signal. Splitting at blanks relies on a program name
            // without blanks.
            std::ifstream in(stat);
            std::string pid, name, state;
            in >> pid >> name >> state;
            if (state == "T") return true;
            QThread::msleep(20);
        }
        return false;
    }
    std::string path(const char* rel) const { return home.filePath(rel).toStdString(); }

    QTemporaryDir home;
};

} // namespace

// The left result lists PremiumCustomer.zvcls; the right one does not.
TEST_F(SaveInPlace, AKilledSaveLeavesTheOldOrTheNewResultWhole)
{
    ASSERT_EQ(run(merge("-AutoMergeLeft", path("old/Shop.zvp"))), 0);
    ASSERT_EQ(run(merge("-AutoMergeRight", path("new/Shop.zvp"))), 0);
    const Folder oldResult = contentOf(path("old"));
    const Folder newResult = contentOf(path("new"));
    ASSERT_TRUE(oldResult.count("PremiumCustomer.zvcls"));
    ASSERT_FALSE(newResult.count("PremiumCustomer.zvcls"));
    // The two results must differ, or the comparisons below could not tell the old one from the
    // new.
    ASSERT_NE(oldResult, newResult);

    struct Case {
        const char* hold;
        bool swapped;   // killed after the new result was put in place
    };
    for (const Case& c : {Case{"written", false}, Case{"swapped", true}}) {
        SCOPED_TRACE(c.hold);
        fs::remove_all(path("M"));
        ASSERT_EQ(run(merge("-AutoMergeLeft", path("M/Shop.zvp"))), 0);
        ASSERT_EQ(contentOf(path("M")), oldResult);

        QProcess p;
        start(p, merge("-AutoMergeRight", path("M/Shop.zvp")), c.hold);
        ASSERT_TRUE(waitUntilHeld(p));
        // Compared while the process is stopped and again after its death. SIGKILL cannot be
        // caught, so no cleanup of the program runs in between, and the folder must already be
        // whole at the hold point.
        EXPECT_EQ(contentOf(path("M")), c.swapped ? newResult : oldResult);
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished();
        EXPECT_EQ(contentOf(path("M")), c.swapped ? newResult : oldResult);
        EXPECT_EQ(entriesStartingWith(home.path().toStdString(), ".M.zvsave-"), 1);   // what the dead save left

        // The next save removes it, and what the new result does not list.
        ASSERT_EQ(run(merge("-AutoMergeRight", path("M/Shop.zvp"))), 0);
        EXPECT_EQ(contentOf(path("M")), newResult);
        EXPECT_EQ(entriesStartingWith(home.path().toStdString(), ".M.zvsave-"), 0);
    }
}

TEST_F(SaveInPlace, OtherFilesOfTheFolderStayAndLeftoversGo)
{
    ASSERT_EQ(run(merge("-AutoMergeLeft", path("M/Shop.zvp"))), 0);
    fs::create_directories(path("M/notes"));
    std::ofstream(path("M/notes/todo.txt")) << "keep me";
    std::ofstream(path("M/README")) << "mine";
    // A write of a run that died (no process has this id).
    std::ofstream(path("M/Order.zvcls.~999999999-1")) << "half";
    ASSERT_EQ(run(merge("-AutoMergeRight", path("M/Shop.zvp"))), 0);
    // The two foreign files are taken out of this copy, so that the rest can be compared with a
    // merge into a fresh folder: nothing may be missing or left over.
    Folder m = contentOf(path("M"));
    EXPECT_EQ(m["notes/todo.txt"], "keep me");
    EXPECT_EQ(m["README"], "mine");
    EXPECT_FALSE(m.count("Order.zvcls.~999999999-1"));
    EXPECT_FALSE(m.count("PremiumCustomer.zvcls"));
    m.erase("notes/todo.txt");
    m.erase("README");
    ASSERT_EQ(run(merge("-AutoMergeRight", path("new/Shop.zvp"))), 0);
    EXPECT_EQ(m, contentOf(path("new")));
}

TEST_F(SaveInPlace, ASecondSaveIntoTheFolderWaitsForTheFirst)
{
    ASSERT_EQ(run(merge("-AutoMergeRight", path("new/Shop.zvp"))), 0);
    QProcess first, second;
    start(first, merge("-AutoMergeLeft", path("M/Shop.zvp")), "written");
    ASSERT_TRUE(waitUntilHeld(first));
    start(second, merge("-AutoMergeRight", path("M/Shop.zvp")));
    // False means that the second process is still running after 3 seconds, while the first is
    // stopped in the middle of its save.
    EXPECT_FALSE(second.waitForFinished(3000));   // waits on the lock
    ::kill(pid_t(first.processId()), SIGCONT);
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
    // The second save ends last, so its result must stand alone, without the first one's
    // PremiumCustomer.zvcls.
    EXPECT_EQ(contentOf(path("M")), contentOf(path("new")));
}

// Failures to write are not conflicts: their own exit code, the file and the reason in the log.
TEST_F(SaveInPlace, AFailedWriteHasItsOwnResult)
{
    std::ofstream(path("blocker")) << "a file where a folder is wanted";
    fs::create_directories(path("ro"));
    fs::permissions(path("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write in spite of the permission bits, so the read-only case could not fail there
    // and is left out.
    const bool rootIgnoresRights = ::access(path("ro").c_str(), W_OK) == 0;
    struct Case {
        std::string out;
        const char* named;
    };
    // The first path needs a folder below a regular file, which cannot be created; the second
    // names a target without an extension.
    std::vector<Case> cases{{path("blocker/M/Shop.zvp"), "blocker"}, {path("noExtension"), "noExtension"}};
    if (!rootIgnoresRights) cases.push_back({path("ro/M/Shop.zvp"), "ro/M"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        QProcess p;
        start(p, merge("-AutoMergeLeft", c.out));
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 4);
        // If no folder matches, value(0) is empty, no log is opened, and the first check below
        // fails on an empty text.
        std::ifstream in(home.filePath(QDir(home.path()).entryList({"quillane-*"}, QDir::Dirs).value(0) + "/ZeltaVine.log").toStdString());
        std::ostringstream log;
        log << in.rdbuf();
        EXPECT_NE(log.str().find("Merging Result: Failed due to errors (the merge result could not be written)"),
                  std::string::npos) << log.str();
        EXPECT_EQ(log.str().find("conflicting"), std::string::npos) << log.str();
        EXPECT_NE(log.str().find(c.named), std::string::npos) << log.str();
    }
    fs::permissions(path("ro"), fs::perms::owner_all);
}
