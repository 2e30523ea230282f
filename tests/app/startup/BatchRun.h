#pragma once
// A batch run of the real program in a fresh folder of its own, and everything it leaves there.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>

namespace batchrun {

// Everything a run leaves: its exit code and texts, and each file under its folder by path.
struct RunOutputs {
    int exitCode = -1;
    std::map<std::string, std::string> texts;
};

// The run's own folder in a text becomes "<run>"; the unique suffix of a temporary run folder
// is dropped.
inline std::string normalised(QByteArray text, const QString& folder)
{
    text.replace(folder.toUtf8(), "<run>");
    return QString::fromUtf8(text).replace(QRegularExpression("run-[A-Za-z0-9]{6}"), "run-X").toStdString();
}

// Runs the program in a fresh folder (start folder, profile, data, cache and temporary folder in
// it); platform empty: none named. extra: more environment.
// prepare: called with the run's folder before the start (a profile to put there).
inline RunOutputs runBatch(const QStringList& args, const QString& platform,
                           const std::map<QString, QString>& extra = {},
                           const std::function<void(const QString&)>& prepare = {})
{
    RunOutputs outputs;
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir(dir.path()).mkpath("start") || !QDir(dir.path()).mkpath("runtime")) {
        ADD_FAILURE() << "no run folder";
        return outputs;
    }
    QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path());
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    env.insert("TMPDIR", dir.filePath("tmp"));
    QDir(dir.path()).mkpath("tmp");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    if (platform.isEmpty())
        env.remove("QT_QPA_PLATFORM");
    else
        env.insert("QT_QPA_PLATFORM", platform);
    for (const auto& [name, value] : extra) env.insert(name, value);
    if (prepare) prepare(dir.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.filePath("start"));
    p.start(QString::fromUtf8(ZV_EXE), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "timed out";
        return outputs;
    }
    outputs.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    outputs.texts["<stdout>"] = normalised(p.readAllStandardOutput(), dir.path());
    outputs.texts["<stderr>"] = normalised(p.readAllStandardError(), dir.path());
    QDirIterator files(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        outputs.texts[normalised(path.toUtf8(), dir.path())] = normalised(bytes, dir.path());
    }
    return outputs;
}

inline QString example(const char* side, const char* file)
{
    return QString::fromUtf8(ZV_EXAMPLES) + "/shop/" + side + "/" + file;
}

} // namespace batchrun
