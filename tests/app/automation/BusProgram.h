#pragma once
// The real program in its own process on the test's session bus, called from outside with gdbus.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

struct GdbusResult {
    bool ok = false;
    QString out;   // the reply as gdbus prints it
    QString err;
    // The first quoted text of the reply ("(objectpath '/Node/1',)" gives /Node/1).
    QString text() const;
    // The first number of the reply ("(4,)" gives 4).
    int number() const;
    // The bus error's name ("org.quillane.ZeltaVine.Error.E_FAIL").
    QString errorName() const;
};

class BusProgram {
public:
    explicit BusProgram(const QTemporaryDir& home);
    ~BusProgram();

    // The environment of the program: private profile, data and temporary folders, offscreen.
    QProcessEnvironment Environment() const;
    // Without QLROOT the program finds its installation root itself.
    void SetRootGiven(bool given) { m_rootGiven = given; }
    // Starts the program with args; waits until the name has an owner (when waitForName).
    bool Start(const QStringList& args, bool waitForName = true);
    void Stop();
    qint64 Pid() const { return m_process ? m_process->processId() : 0; }
    QProcess* Process() const { return m_process.get(); }

    // Runs gdbus; the test's events go on meanwhile, so the name may be owned by the test itself.
    static GdbusResult Call(const QString& path, const QString& interfaceMethod, const QStringList& args = {});
    // The item of collection whose name (asked with nameMethod) is name ("" when none).
    static QString ItemNamed(const QString& collection, const QString& nameMethod, const QString& name);
    // The child node of path called name.
    static QString Child(const QString& path, const QString& name);
    // The owner of the program's name ("" when none).
    static QString NameOwner();
    static bool WaitForNameOwner(bool owned, int milliseconds = 20000);
    // The test's Qt application object (the bus needs one), made once.
    static void Application();
    static QString Exe();
    static QString Fixture(const QString& side);

private:
    const QTemporaryDir& m_home;
    bool m_rootGiven = true;
    std::unique_ptr<QProcess> m_process;
};
