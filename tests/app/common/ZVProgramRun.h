#pragma once
// Runs the real program in a scratch home (its own profile folder and temporary folder, offscreen)
// on a comparison case of tests/fixtures/cases, and reads what the run wrote.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

class ZVProgramRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    static std::string readFile(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The case's sides: -base when it has one, then left and right.
    static QStringList sides(const char* name)
    {
        const QString c = QString::fromUtf8(ZV_CASES) + "/" + name;
        QStringList args;
        if (QDir(c + "/base").exists()) args << "-base" << c + "/base/Model.zvp";
        return args << c + "/left/Model.zvp" << c + "/right/Model.zvp";
    }
    // The exit code; -1 for a crash or a time-out.
    int run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", home.path());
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
    // The batch log of the last run.
    std::string log() const
    {
        const QStringList dirs = QDir(home.path()).entryList({"quillane-*"}, QDir::Dirs);
        return dirs.isEmpty() ? std::string() : readFile(home.filePath(dirs.front() + "/ZeltaVine.log").toStdString());
    }

    QTemporaryDir home;
};
