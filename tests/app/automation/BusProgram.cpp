/*
 * Runs the program as a child process with an environment of its own and talks to it over the
 * session bus by starting gdbus for each call. A reply comes back as printed text, from which the
 * GdbusResult methods cut a value by pattern. An object path cut from one reply becomes the target
 * of the next call, which is how the lookups by name go from node to node. Start can wait until
 * the bus name has an owner, so that calls made after it find a receiver.
 */
#include "tests/app/automation/BusProgram.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

QString GdbusResult::text() const
{
    const QRegularExpressionMatch m = QRegularExpression("'([^']*)'").match(out);
    return m.hasMatch() ? m.captured(1) : QString();
}

int GdbusResult::number() const
{
    // Only a number standing alone in its tuple matches. Other replies give -99, with which the
    // loop in ItemNamed makes no turn.
    const QRegularExpressionMatch m = QRegularExpression("\\((-?\\d+),\\)").match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -99;
}

QString GdbusResult::errorName() const
{
    // Takes what stands between the prefix and the next colon, so "GDBus.Error:a.b.Failed: text"
    // gives a.b.Failed.
    const QRegularExpressionMatch m = QRegularExpression("GDBus\\.Error:([^:]+):").match(err);
    return m.hasMatch() ? m.captured(1) : QString();
}

BusProgram::BusProgram(const QTemporaryDir& home) : m_home(home) {}

BusProgram::~BusProgram() { Stop(); }

void BusProgram::Application()
{
    // QCoreApplication keeps referring to argc and argv, so they have to live as long as it does.
    static int argc = 1;
    static char name[] = "zeltavine_bus_test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    (void)app;
}

QString BusProgram::Exe() { return QString::fromUtf8(ZV_EXE); }

QString BusProgram::Fixture(const QString& side)
{
    return QString::fromUtf8(ZV_FIXTURES) + "/automation/" + side + "/Model.zvp";
}

QProcessEnvironment BusProgram::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_DATA_HOME", m_home.filePath("data"));
    env.insert("TMPDIR", m_home.path());
    // The environment starts as a copy of the test's own, which may carry QLROOT, so it is removed
    // explicitly when not wanted.
    if (m_rootGiven) env.insert("QLROOT", m_home.path());
    else env.remove("QLROOT");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

bool BusProgram::Start(const QStringList& args, bool waitForName)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(Environment());
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(Exe(), args);
    if (!m_process->waitForStarted(10000)) return false;
    return !waitForName || WaitForNameOwner(true);
}

void BusProgram::Stop()
{
    // Makes a call before Start, or a second one from the destructor, do nothing.
    if (!m_process || m_process->state() == QProcess::NotRunning) return;
    m_process->terminate();
    if (!m_process->waitForFinished(10000)) {
        m_process->kill();
        m_process->waitForFinished();
    }
}

GdbusResult BusProgram::Call(const QString& path, const QString& interfaceMethod, const QStringList& args)
{
    QProcess p;
    QStringList all{"call", "--session", "--dest", "org.quillane.ZeltaVine", "--object-path", path, "--method",
                    "org.quillane.ZeltaVine." + interfaceMethod};
    // The "--" ends the options of gdbus, so that an argument such as -1 is not taken for one.
    if (!args.isEmpty()) all << "--" << args;
    p.start("gdbus", all);
    GdbusResult r;
    QDeadlineTimer deadline(30000);
    // waitForFinished also returns false for a process that has already ended, so the state is
    // checked too.
    while (!p.waitForFinished(10) && p.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents();
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        r.err = "gdbus timed out";
        return r;
    }
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

QString BusProgram::ItemNamed(const QString& collection, const QString& nameMethod, const QString& name)
{
    const int count = Call(collection, "IZVCollection.get_Count").number();
    for (int i = 0; i < count; ++i) {
        const QString item = Call(collection, "IZVCollection.get_Item", {QString::number(i)}).text();
        if (Call(item, nameMethod).text() == name) return item;
    }
    return {};
}

QString BusProgram::Child(const QString& path, const QString& name)
{
    return ItemNamed(Call(path, "IZVNode.get_Children").text(), "IZVNode.get_Name", name);
}

QString BusProgram::NameOwner()
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus) return {};
    const QDBusReply<QString> owner = bus->serviceOwner("org.quillane.ZeltaVine");
    return owner.isValid() ? owner.value() : QString();
}

bool BusProgram::WaitForNameOwner(bool owned, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        // True once the wanted state is reached: waiting for an owner, a non-empty name compares
        // false with true.
        if (NameOwner().isEmpty() != owned) return true;
        QThread::msleep(50);
    }
    return false;
}
