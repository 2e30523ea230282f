// RegServer and UnregServer of the real program with a private XDG_DATA_HOME (the one the test's
// bus daemon reads): the service file naming an executable path with a blank, and the XML, appear
// and vanish; a call to the name starts the program through the file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QDateTime>

#include <signal.h>
#include <unistd.h>

#include "tests/app/automation/BusProgram.h"

namespace {

QString read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int run(const QString& exe, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(exe, args);
    if (!p.waitForFinished(30000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(ServiceRegistration, RegServerWritesTheFilesAndUnregServerRemovesThem)
{
    BusProgram::Application();
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_FALSE(data.isEmpty()) << "the test runs with its own XDG_DATA_HOME";
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath("with blank"));
    // A second name for the executable in a folder whose name has a blank.
    const QString exe = home.filePath("with blank/zeltavine");
    ASSERT_EQ(::link(BusProgram::Exe().toLocal8Bit().constData(), exe.toLocal8Bit().constData()), 0)
        << "the test folder must be on the build folder's file system";
    BusProgram program(home);
    QProcessEnvironment env = program.Environment();
    env.insert("XDG_DATA_HOME", data);

    const QString service = data + "/dbus-1/services/org.quillane.ZeltaVine.service";
    const QString xml = data + "/dbus-1/interfaces/org.quillane.ZeltaVine.xml";
    ASSERT_EQ(run(exe, {"-RegServer"}, env), 0);
    EXPECT_EQ(read(service), "[D-BUS Service]\nName=org.quillane.ZeltaVine\nExec=\"" + exe + "\"\n");
    QFile installed(QFileInfo(BusProgram::Exe()).absolutePath() + "/org.quillane.ZeltaVine.xml");
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    EXPECT_EQ(read(xml), QString::fromUtf8(installed.readAll()));
    // The same content is not written again.
    const QDateTime written = QFileInfo(service).lastModified();
    QThread::msleep(20);
    ASSERT_EQ(run(exe, {"-RegServer"}, env), 0);
    EXPECT_EQ(QFileInfo(service).lastModified(), written);

    // A call to the name starts the program through the file (the bus reads its folders again).
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                            "ReloadConfig"));
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QMap<QString, QString> activation;
    for (const char* key : {"QLROOT", "XDG_CONFIG_HOME", "TMPDIR", "QT_QPA_PLATFORM"})
        activation.insert(key, env.value(key));
    QDBusMessage update = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                         "org.freedesktop.DBus", "UpdateActivationEnvironment");
    update << QVariant::fromValue(activation);
    ASSERT_EQ(bus.call(update).type(), QDBusMessage::ReplyMessage);
    const GdbusResult build = BusProgram::Call("/Application", "IZVApplication.get_BuildNumber");
    EXPECT_TRUE(build.ok) << build.err.toStdString();
    const QDBusReply<uint> pid = bus.interface()->servicePid("org.quillane.ZeltaVine");
    ASSERT_TRUE(pid.isValid());
    EXPECT_EQ(QFileInfo("/proc/" + QString::number(pid.value()) + "/exe").symLinkTarget(), exe);
    ::kill(pid_t(pid.value()), SIGTERM);
    EXPECT_TRUE(BusProgram::WaitForNameOwner(false));

    ASSERT_EQ(run(exe, {"-UnregServer"}, env), 0);
    EXPECT_FALSE(QFile::exists(service));
    EXPECT_FALSE(QFile::exists(xml));
    // Nothing left to remove is no failure.
    EXPECT_EQ(run(exe, {"-UnregServer"}, env), 0);
}

TEST(ServiceRegistration, AFolderThatCannotBeWrittenFailsTheRegistration)
{
    BusProgram::Application();
    QTemporaryDir home;
    BusProgram program(home);
    QProcessEnvironment env = program.Environment();
    // A file where the folder should be.
    QFile blocker(home.filePath("data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    EXPECT_EQ(run(BusProgram::Exe(), {"-RegServer"}, env), 1);
}

} // namespace
