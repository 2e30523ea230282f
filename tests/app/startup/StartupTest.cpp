// The start-up of the real program as a process: run modes, exit codes, the argument-0 verbs.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/util/QlVersion.h"

namespace {

// What one run left behind. The exit code stays -1 after a timeout and is also -1 after a crash,
// which a normal exit on Unix cannot produce, as its codes run from 0 to 255.
struct RunResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Gives each test a home folder of its own, with a start folder to run in, a runtime folder, and
// links to the program named after the verbs. Files that the program writes by relative path end
// up under start, and those it keeps for the user end up under home.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath("start"));
        ASSERT_TRUE(QDir(home.path()).mkpath("runtime"));
        // The XDG convention wants the runtime folder open to its owner only. Qt would otherwise
        // complain on standard error, which some tests inspect.
        ASSERT_TRUE(QFile::setPermissions(home.filePath("runtime"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString shop = QString::fromUtf8(ZV_EXAMPLES) + "/shop/";
        left = shop + "left/Shop.zvp";
        right = shop + "right/Shop.zvp";
        // A program started through a link gets the link's path as argument 0, and that name is
        // what selects the verb.
        for (const char* verb : {"compare", "merge"})
            QFile::link(QString::fromUtf8(ZV_EXE), home.filePath(verb));
    }

    // Runs the program (or a verb's link) in the start folder, with a private home, profile, cache,
    // runtime and temporary folder and no display named.
    RunResult run(const QString& program, const QStringList& args, const QString& path = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The extra folder goes in front, so that programs in it are found before installed ones
        // of the same name.
        if (!path.isEmpty()) env.insert("PATH", path + ":" + env.value("PATH"));
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        // The temporary folder is the home itself, so the program's per-user folder appears
        // directly below it, where the run folder tests look for it.
        env.insert("TMPDIR", home.path());
        // A platform named in the tester's environment would otherwise decide for the program,
        // which has to choose one itself here.
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.filePath("start"));
        p.start(program, args);
        RunResult r;
        // Waits up to 60 seconds. After a kill the second wait lets the process end before its
        // QProcess object is destroyed, and the result goes back with its exit code still at -1.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "timed out: " << program.toStdString();
            return r;
        }
        // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned
        // into -1.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
    QString exe() const { return QString::fromUtf8(ZV_EXE); }

    QTemporaryDir home;
    QString left, right;
};

TEST_F(Startup, BuildNoWritesOnlyTheBuildNumberAndALineEnd)
{
    const RunResult r = run(exe(), {"-BuildNo", "f"});
    EXPECT_EQ(r.exitCode, 0);
    // The relative name "f" is taken from the working directory of the run, which is the start
    // folder.
    QFile f(home.filePath("start/f"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), qlGetBuildNumber() + "\n");
    EXPECT_EQ(QDir(home.filePath("start")).entryList(QDir::Files), QStringList{"f"});
}

TEST_F(Startup, ABuildNoFileThatCannotBeWrittenEndsWithOneAndSaysWhy)
{
    // The parent folders do not exist, so the file cannot be opened, and the message has to name
    // the path as it was given.
    const RunResult r = run(exe(), {"-BuildNo", "no/such/folder/f"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("no/such/folder/f")) << r.err.toStdString();
}

TEST_F(Startup, RunModesEndWithTheirCodes)
{
    struct Case {
        const char* program;   // "zeltavine" or a verb's link
        QStringList args;
        int exitCode;
    };
    const QString missing = "missing.zvp";
    // The number after -AbortIfEqual becomes the exit code of a merge of equal models: 5 gives 5,
    // and without a number the code is 0. It has no effect on a compare, nor on a merge of
    // differing models, which ends with 1. A missing model ends -compare and -merge with 3, but
    // the merge link with 1.
    const std::vector<Case> cases{
        {"zeltavine", {"-compare", missing, right}, 3},
        {"zeltavine", {"-merge", missing, right}, 3},
        {"zeltavine", {"-compare", "-recursive", left, right}, 1},
        {"zeltavine", {"-compare", left, left}, 0},
        {"zeltavine", {"-merge", "-AbortIfEqual", "5", left, left}, 5},
        {"zeltavine", {"-merge", "-AbortIfEqual", left, left}, 0},
        {"zeltavine", {"-merge", "-recursive", "-AbortIfEqual", "5", left, right}, 1},
        {"zeltavine", {"-compare", "-AbortIfEqual", "5", left, left}, 0},
        // Argument 0 "merge" is a batch merge that allows empty units.
        {"merge", {"-AbortIfEqual", "7", left, left}, 7},
        {"compare", {"-AbortIfEqual", "7", left, left}, 0},
        {"merge", {missing, right}, 1},
        {"zeltavine", {"-RegServer"}, 0},
        {"zeltavine", {"-UnregServer"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args.join(' ').toStdString());
        // "zeltavine" stands for the program itself; the other names are the links made in SetUp.
        const QString program = std::string(c.program) == "zeltavine" ? exe() : home.filePath(c.program);
        const RunResult r = run(program, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    }
}

TEST_F(Startup, UnknownFlagsAreNamedOnStandardErrorAndTheRunGoesOn)
{
    const RunResult r = run(exe(), {"-compare", "-Reqursive", left, "missing.zvp", "-x=1"});
    // Code 3 is that of the missing model, so the run got past the unknown flag and went on to the
    // models.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.err.contains("unknown option -Reqursive")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("-x=1"));
}

TEST_F(Startup, HelpPrintsTheUsageText)
{
    const RunResult r = run(exe(), {"-help"});
    EXPECT_EQ(r.exitCode, 0);
    // The blanks around the 3 tie the match to the list of exit codes rather than to a digit
    // elsewhere in the text.
    for (const char* part : {"usage: zeltavine", "-merge", "-AbortIfEqual", "exit codes:", "  3  "})
        EXPECT_TRUE(r.out.contains(part)) << part;
}

// The installed help set is there, yet a help start only prints: no browser or viewer is started.
TEST_F(Startup, HelpOpensNoPage)
{
    ASSERT_TRUE(QDir(home.path()).mkpath("bin"));
    const QString opened = home.filePath("opened");
    // Each of these usual ways to open a page is replaced by a script that appends its arguments
    // to one file. That file does not exist beforehand, so its mere presence tells that an opener
    // was called.
    for (const char* opener : {"xdg-open", "sensible-browser", "x-www-browser", "gio"}) {
        QFile script(home.filePath(QString("bin/") + opener));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\necho \"$@\" >> '" + opened + "'\n").toUtf8());
        // Closing writes out the buffered text, and Linux refuses to execute a file that is still
        // open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const RunResult r = run(exe(), {"-help"}, home.filePath("bin"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("usage: zeltavine"));
    // An opener may be started detached and outlive the program, so it gets a moment to leave its
    // trace before the check.
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(opened));
}

TEST_F(Startup, RunFoldersOlderThanAWeekAreRemovedAtStartUp)
{
    // The name has to match the folder that the program uses for this user below TMPDIR, or the
    // clean-up would not see the folders made here.
    const QString temp = home.filePath(QString("quillane-%1").arg(::getuid()));
    ASSERT_TRUE(QDir().mkpath(temp + "/run-old") && QDir().mkpath(temp + "/run-new") && QDir().mkpath(temp + "/keep"));
    ASSERT_TRUE(QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Eight days are 192 hours, a day past the limit of a week (168 hours).
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 8);
    std::filesystem::last_write_time((temp + "/run-old").toStdString(), old);
    // This folder is as old as run-old but lacks the "run-" prefix, so it shows that age alone
    // does not get a folder removed.
    std::filesystem::last_write_time((temp + "/keep").toStdString(), old);
    EXPECT_EQ(run(exe(), {"-help"}).exitCode, 0);
    EXPECT_FALSE(QDir(temp + "/run-old").exists());
    EXPECT_TRUE(QDir(temp + "/run-new").exists());
    EXPECT_TRUE(QDir(temp + "/keep").exists());
}

// A batch run writes its parameter file into a run folder of its own and, keeping no recent files,
// removes that folder when it ends; the run folders already there stay.
TEST_F(Startup, ABatchRunRemovesItsOwnRunFolderOnly)
{
    const QString temp = home.filePath(QString("quillane-%1").arg(::getuid()));
    ASSERT_TRUE(QDir().mkpath(temp + "/run-other"));
    ASSERT_TRUE(QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const QStringList& args : {QStringList{"-compare", "-recursive", left, right},
                                    QStringList{"-merge", "-recursive", "-base", left, left, right, "-out",
                                                home.filePath("merged/Shop.zvp")}}) {
        SCOPED_TRACE(args.front().toStdString());
        // Either run may find differences, so the code itself does not matter; only the -1 of a
        // crash or timeout fails.
        EXPECT_GE(run(exe(), args).exitCode, 0);
        // The folder that was there before must be the only one left: a second name would be the
        // run's own folder, and an empty list would mean that too much was removed.
        EXPECT_EQ(QDir(temp).entryList({"run-*"}, QDir::Dirs), QStringList{"run-other"});
        EXPECT_TRUE(QFile::exists(temp + "/ZeltaVine.log")) << "the batch log stays";
    }
}

TEST_F(Startup, ABatchRunKeepsNoRecentFiles)
{
    EXPECT_EQ(run(exe(), {"-compare", "-recursive", left, right}).exitCode, 1);
    QFile profile(home.filePath("config/quillane/ZeltaVine.ini"));
    // A profile that was not written counts as an empty text, which holds no recent files either.
    const QByteArray text = profile.open(QIODevice::ReadOnly) ? profile.readAll() : QByteArray();
    EXPECT_FALSE(text.contains("File1")) << text.toStdString();
}

TEST_F(Startup, RelativeModelPathsMeanTheStartFolder)
{
    ASSERT_TRUE(QFile::copy(left, home.filePath("start/Shop.zvp")));
    // The bare file name can only be found in the start folder. Code 9 needs both models to be
    // loaded and found equal, so it proves that the right file was read.
    const RunResult r = run(exe(), {"-merge", "-AbortIfEqual", "9", "Shop.zvp", left});
    EXPECT_EQ(r.exitCode, 9) << r.err.toStdString();
}

} // namespace
