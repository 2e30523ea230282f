#pragma once
// Runs the real program in a scratch home (its own profile folder and temporary folder, offscreen)
// on a comparison case of tests/fixtures/cases, and reads what the run wrote.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
    // A unit's text without the save stamps a built unit may carry.
    static std::string withoutStamps(const std::string& text)
    {
        std::istringstream in(text);
        std::string out;
        for (std::string line; std::getline(in, line);)
            if (line.find(". modifiedTime") == std::string::npos) out += line + "\n";
        return out;
    }
    // The case's sides: -base when it has one, then left and right.
    static QStringList sides(const char* name)
    {
        const QString c = QString::fromUtf8(ZV_CASES) + "/" + name;
        QStringList args;
        if (QDir(c + "/base").exists()) args << "-base" << c + "/base/Model.zvp";
        return args << c + "/left/Model.zvp" << c + "/right/Model.zvp";
    }
    // A run's environment: the scratch home's profile and runtime folders (the runtime folder made,
    // private) and the given temporary folder.
    static QProcessEnvironment environment(const QString& homePath, const QString& tmp)
    {
        const QString runtime = homePath + "/runtime";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", homePath);
        env.insert("XDG_CONFIG_HOME", homePath + "/config");
        env.insert("XDG_DATA_HOME", homePath + "/data");
        env.insert("XDG_CACHE_HOME", homePath + "/cache");
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("TMPDIR", tmp);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }
    // The exit code; -1 for a crash or a time-out.
    int run(const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(environment(home.path(), home.path()));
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
