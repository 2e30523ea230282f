// A stand-in for the modelling application on the bus: owns "org.quillane.Modeller", records the
// MergeBack call and the handed-over file into a record file, then answers as told:
//   zv_fake_modeller ok|error|vanish RECORD
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {
class Modeller : public QDBusVirtualObject {
public:
    Modeller(QString mode, QString record) : m_mode(std::move(mode)), m_record(std::move(record)) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Returning false leaves the message unhandled, and Qt answers the caller with an error.
        if (message.member() != "MergeBack") return false;
        const QVariantList args = message.arguments();
        QFile handed(args.value(0).toString());
        // Read during the call, so the record keeps the content even if the file goes away later.
        const QByteArray content = handed.open(QIODevice::ReadOnly) ? handed.readAll() : QByteArray("<unreadable>");
        QFile record(m_record);
        // Opening for writing empties the file, so the record holds the latest call only: one
        // argument per line, then the content of the file.
        if (record.open(QIODevice::WriteOnly)) {
            for (const QVariant& a : args) record.write(a.toString().toUtf8() + "\n");
            record.write(content);
        }
        record.close();
        // Ends the process at once without a reply. The record is closed before this, so what was
        // handed over can still be read.
        if (m_mode == "vanish") ::_exit(0);
        // Modes other than "ok" and "vanish" get the error reply.
        connection.send(m_mode == "ok" ? message.createReply()
                                       : message.createErrorReply("org.quillane.Modeller.Error.Refused",
                                                                  "The user refused the merge."));
        return true;
    }

private:
    QString m_mode, m_record;
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    Modeller modeller(argv[1], argv[2]);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is registered before the name, so whoever sees the name on the bus can already
    // reach the object.
    if (!bus.registerVirtualObject("/Application", &modeller) || !bus.registerService("org.quillane.Modeller")) {
        std::fprintf(stderr, "zv_fake_modeller: cannot register on the bus\n");
        return 1;
    }
    return app.exec();
}
