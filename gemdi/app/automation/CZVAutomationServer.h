#pragma once
// The program on the session bus: the application object under the well-known name
// "org.quillane.ZeltaVine" (a second instance waits in the name's queue), and every object of the
// automation model below "/", answered by path at the call. Failures become bus errors named after
// their HRESULT.
#include <QDBusConnection>
#include <QDBusVirtualObject>

#include <memory>

class CZVApplication;
class QDBusServiceWatcher;

class CZVAutomationServer : public QDBusVirtualObject {
public:
    explicit CZVAutomationServer(QDBusConnection connection);
    ~CZVAutomationServer() override;

    // Makes the application object, publishes it and asks for the name; false when the bus refuses.
    bool Register();
    // Gives the name back and withdraws every object; false when the bus refused to take the name back.
    bool Revoke();

    // The server of RegisterApplicationObject, or null.
    static CZVAutomationServer* Instance();

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

    // The interface answered at path ("IZVNode", ...); empty when none.
    static QString InterfaceAt(const QString& path);

private:
    void WatchClient(const QString& client);
    void ClientLeft(const QString& client);

    QDBusConnection m_connection;
    std::unique_ptr<CZVApplication> m_application;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
    bool m_registered = false;
};

namespace ZVAutomation {
// Start-up: publishes the application object (the message unless silenced on failure).
void RegisterApplicationObject();
// Shut-down, once every document agreed to close: gives the name back and withdraws the objects.
void RevokeApplicationObject();
} // namespace ZVAutomation
