/*
 * Publishes the application, comparison and node objects on D-Bus as one virtual object that
 * receives every call below "/". handleMessage derives the interface from the path, checks member
 * and signature against the interface tables, and passes the call to the object meant. Attribute
 * and collection objects are built for a single call; node objects come from the registry.
 * Register must succeed before calls arrive, and Revoke undoes it. A client that takes the root
 * node is watched until it leaves the bus, when ClientLeft makes the view forget it.
 */
#include "gemdi/app/automation/CZVAutomationServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/automation/CZVApplication.h"
#include "gemdi/app/automation/CZVAttribute.h"
#include "gemdi/app/automation/CZVAutomationObjects.h"
#include "gemdi/app/automation/CZVAutomationView.h"
#include "gemdi/app/automation/CZVCollection.h"
#include "gemdi/app/automation/CZVNode.h"
#include "gemdi/app/automation/ZVAutomationInterfaces.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/manager/CZVCurrentManagerGuard.h"
#include "platform/repository/IPN.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlNotify.h"

namespace {
// Returns the pointer by reference, so callers can set it as well as read it.
CZVAutomationServer*& instance()
{
    static CZVAutomationServer* server = nullptr;
    return server;
}

const QString kStandardPrefix = "org.freedesktop.DBus.";

// A path below "/Node/<id>": the node's number and what follows.
struct NodePath {
    bool valid = false;
    std::uint64_t id = 0;
    QStringList rest;
};

// "/Node/12/Attribute/3" gives id 12, rest "Attribute" and "3", and is valid.
// "/Node/12/Attribute/x" keeps the id but stays invalid. Only the form is checked here, not
// whether node 12 exists.
NodePath parseNodePath(const QString& path)
{
    NodePath p;
    QStringList parts = path.split('/', Qt::SkipEmptyParts);
    if (parts.size() < 2 || parts[0] != "Node") return p;
    bool ok = false;
    p.id = parts[1].toULongLong(&ok);
    // Zero is refused because the registry numbers its objects from 1.
    if (!ok || p.id == 0) return p;
    p.rest = parts.mid(2);
    const int n = int(p.rest.size());
    // The rest decides validity by its length. For an attribute the conversion itself sets the
    // flag, so "-1" is refused; a column name is accepted as it is and checked later by
    // ColumnTexts.
    if (n == 0) p.valid = true;
    else if (n == 1) p.valid = p.rest[0] == "Children" || p.rest[0] == "Attributes";
    else if (n == 2 && p.rest[0] == "Attribute") p.rest[1].toUInt(&p.valid);
    else if (n == 2 && p.rest[0] == "Columns") p.valid = true;
    else if (n == 2 && p.rest[0] == "Pictures")
        p.valid = p.rest[1] == "Left" || p.rest[1] == "Right" || p.rest[1] == "Base" || p.rest[1] == "Merge";
    return p;
}

CZVDiagramNode::Kind pictureKind(const QString& name)
{
    if (name == "Left") return CZVDiagramNode::Left;
    if (name == "Right") return CZVDiagramNode::Right;
    if (name == "Base") return CZVDiagramNode::Base;
    // parseNodePath lets through only the four picture names, so what remains here is "Merge".
    return CZVDiagramNode::Merge;
}

// One call on a node path; node may be a stand-in without a row.
SZVReply callNode(CZVNode& node, const NodePath& p, const QString& member, const QVariantList& args)
{
    if (p.rest.isEmpty()) return node.Call(member, args);
    const QString& what = p.rest[0];
    // The index was already accepted as an unsigned number, so this conversion cannot fail.
    if (what == "Attribute") return CZVAttribute(node, p.rest[1].toLongLong()).Call(member);
    if (what == "Children") return CZVCollection::CreateForChildren(node).Call(member, args);
    if (what == "Attributes") return CZVCollection::CreateForAttributes(node).Call(member, args);
    if (what == "Columns") {
        std::vector<std::string> texts;
        if (!node.ColumnTexts(p.rest[1], texts)) return SZVReply::failed();
        return CZVCollection::CreateArrayFromTexts(texts).Call(member, args);
    }
    // A node that is not a diagram node gives an empty collection here, not an error.
    auto* diagram = dynamic_cast<CZVDiagramNode*>(&node);
    return CZVCollection::CreateFromTexts(diagram ? diagram->LastExport(pictureKind(p.rest[1])) : QStringList())
        .Call(member, args);
}

QDBusMessage errorReply(const QDBusMessage& message, HRESULT hr)
{
    return message.createErrorReply(QString::fromUtf8(ZVHResult::errorName(hr)),
                                    QString::fromUtf8(ZVHResult::errorMessage(hr).data(),
                                                      qsizetype(ZVHResult::errorMessage(hr).size())));
}
} // namespace

CZVAutomationServer::CZVAutomationServer(QDBusConnection connection) : m_connection(std::move(connection)) {}

CZVAutomationServer::~CZVAutomationServer()
{
    // Does nothing when the server was already revoked, so an explicit Revoke followed by deletion
    // works.
    Revoke();
    if (instance() == this) instance() = nullptr;
}

CZVAutomationServer* CZVAutomationServer::Instance() { return instance(); }

bool CZVAutomationServer::Register()
{
    if (m_registered) return true;
    if (!m_connection.isConnected()) return false;
    // Made before the path is registered, because handleMessage uses it for "/Application" without
    // a null test.
    m_application = std::make_unique<CZVApplication>(
        [this](const QString& client, CBrowserDoc& doc) {
            CZVAutomationView::ForDocument(doc).AddClient(client.toStdString());
            WatchClient(client);
        });
    // The objects are published before the bus name is requested, so a client that sees the name
    // finds them in place.
    if (!m_connection.registerVirtualObject("/", this, QDBusConnection::SubPath)) {
        m_application.reset();
        return false;
    }
    QDBusConnectionInterface* bus = m_connection.interface();
    // With QueueService a name owned by another process puts this one in the queue. Being queued
    // counts as success below; only ServiceNotRegistered or an error fails.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus ? bus->registerService(ZVAutomationInterfaces::kBusName, QDBusConnectionInterface::QueueService,
                                   QDBusConnectionInterface::DontAllowReplacement)
            : QDBusReply<QDBusConnectionInterface::RegisterServiceReply>();
    // Takes back the two earlier steps, so a later Register starts anew.
    if (!reply.isValid() || reply.value() == QDBusConnectionInterface::ServiceNotRegistered) {
        m_connection.unregisterObject("/", QDBusConnection::UnregisterTree);
        m_application.reset();
        return false;
    }
    m_watcher = std::make_unique<QDBusServiceWatcher>();
    m_watcher->setConnection(m_connection);
    // Only names leaving the bus are of interest; that is how a client that exits or crashes is
    // noticed.
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(m_watcher.get(), &QDBusServiceWatcher::serviceUnregistered, this,
                     [this](const QString& client) { ClientLeft(client); });
    m_registered = true;
    return true;
}

bool CZVAutomationServer::Revoke()
{
    if (!m_registered) return true;
    // Cleared first, so a second call returns true at once and releases nothing twice.
    m_registered = false;
    m_watcher.reset();
    // The comparison object goes with the application: the used-by-automation mark is cleared.
    m_application.reset();
    m_connection.unregisterObject("/", QDBusConnection::UnregisterTree);
    QDBusConnectionInterface* bus = m_connection.interface();
    const QDBusReply<bool> released = bus ? bus->unregisterService(ZVAutomationInterfaces::kBusName)
                                          : QDBusReply<bool>();
    return released.isValid() && released.value();
}

void CZVAutomationServer::WatchClient(const QString& client)
{
    // A client may take the root many times but is watched once.
    if (m_watcher && !client.isEmpty() && !m_watcher->watchedServices().contains(client))
        m_watcher->addWatchedService(client);
}

void CZVAutomationServer::ClientLeft(const QString& client)
{
    if (m_watcher) m_watcher->removeWatchedService(client);
    // The bus form of the last release: the client's documents may refresh their views again.
    CZVAutomationView::ForgetClient(client.toStdString());
}

QString CZVAutomationServer::InterfaceAt(const QString& path)
{
    if (path == "/Application") return "IZVApplication";
    if (path == "/Comparison") return "IZVComparison";
    const NodePath p = parseNodePath(path);
    if (!p.valid) return {};
    if (p.rest.isEmpty()) {
        auto* node = dynamic_cast<CZVNode*>(CZVAutomationObjects::Find(p.id));
        // A well-formed path whose object has gone still counts as a node, so the caller gets a
        // reply from a node without a row and not an unknown-object error.
        return node ? node->InterfaceName() : "IZVNode";
    }
    // "/Node/12/Columns/Name" and the other remaining forms are collections.
    return p.rest[0] == "Attribute" ? "IZVAttribute" : "IZVCollection";
}

QString CZVAutomationServer::introspect(const QString& path) const
{
    // The root lists just the two fixed objects; nodes are reached through the paths that calls
    // return.
    if (path == "/") return "<node name=\"Application\"/>\n<node name=\"Comparison\"/>\n";
    const QString interface = InterfaceAt(path);
    return interface.isEmpty() ? QString() : ZVAutomationInterfaces::InterfaceXml(interface) + "\n";
}

bool CZVAutomationServer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    // Returning false leaves the standard interfaces, introspection among them, to QtDBus.
    if (message.interface().startsWith(kStandardPrefix)) return false;
    const QString path = message.path();
    const QString interface = InterfaceAt(path);
    // "/Comparison" exists only once get_Comparison has made it. This test also guarantees the
    // pointers used in the comparison branch below.
    if (interface.isEmpty() || (path == "/Comparison" && (!m_application || !m_application->GetComparison()))) {
        connection.send(message.createErrorReply(QDBusError::UnknownObject, "No object at " + path));
        return true;
    }
    // A diagram node answers its node interface's operations too.
    QString asked = message.interface();
    if (asked.startsWith(ZVAutomationInterfaces::kPrefix)) asked = asked.mid(int(QString(ZVAutomationInterfaces::kPrefix).size()));
    // D-Bus lets a caller leave the interface out, so an empty one is accepted. Otherwise the name
    // without the prefix must match.
    const bool interfaceOk = message.interface().isEmpty() || asked == interface ||
                             (interface == "IZVDiagramNode" && asked == "IZVNode" &&
                              message.interface().startsWith(ZVAutomationInterfaces::kPrefix));
    QString signature;
    if (!interfaceOk || !ZVAutomationInterfaces::FindMethod(interface, message.member(), signature)) {
        connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                 "No method " + message.member() + " in " + message.interface()));
        return true;
    }
    // Checked before dispatch, so the methods receive arguments of exactly the declared types.
    if (message.signature() != signature) {
        connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                 "Arguments of " + message.member() + " are (" + signature + ")"));
        return true;
    }

    SZVReply reply;
    if (interface == "IZVApplication") {
        reply = m_application->Call(message.member());
    } else if (interface == "IZVComparison") {
        CBrowserDoc* doc = GetCurrentBrowserDoc();
        // Held for the whole call, so code that asks for the current manager works on this
        // document's one.
        CZVCurrentManagerGuard current(doc ? &doc->GetManager() : CZeltaVineManager::getGlobal());
        // For an incoming call, service() is the sender's bus name, which becomes the client to
        // watch.
        reply = m_application->GetComparison()->Call(message.member(), message.service());
    } else {
        const NodePath p = parseNodePath(path);
        auto* node = dynamic_cast<CZVNode*>(CZVAutomationObjects::Find(p.id));
        // Declared outside any condition, so the reference below stays valid until the reply is
        // made.
        CZVNode gone(nullptr, p.id);
        CZVNode& target = node ? *node : gone;
        // Found through the node's own view, not the current document, so a node of a document in
        // the background is answered with its own manager.
        CBrowserDoc* doc = target.GetRow() ? CZVAutomationView::DocumentOf(target.GetRow()->getView()) : nullptr;
        CZVCurrentManagerGuard current(doc ? &doc->GetManager() : CZeltaVineManager::getGlobal());
        reply = callNode(target, p, message.member(), message.arguments());
    }
    connection.send(FAILED(reply.hr) ? errorReply(message, reply.hr) : message.createReply(reply.out));
    return true;
}

namespace ZVAutomation {

void RegisterApplicationObject()
{
    if (instance()) return;
    // On failure the unique_ptr deletes the server and instance() stays null, so a later call can
    // try again.
    auto server = std::make_unique<CZVAutomationServer>(QDBusConnection::sessionBus());
    if (!server->Register()) {
        notifyUser("Failed to register as active the COM root object - GetObject(,\"Quillane.Application\") will not "
                   "work",
                   2);
        return;
    }
    // Ownership passes to the raw pointer; RevokeApplicationObject deletes it.
    instance() = server.release();
}

void RevokeApplicationObject()
{
    CZVAutomationServer* server = instance();
    if (!server) return;
    // Called here and not left to the destructor, which would drop the result.
    const bool released = server->Revoke();
    instance() = nullptr;
    delete server;
    // Silent by default; the notice appears only when the setting is turned on.
    if (!released && qlGetEnvVarBool(IPN::General, "ShowErrorOnCOMDeregistrationFailure", false))
        notifyUser("Failed to deregister COM root object", 2);
}

} // namespace ZVAutomation
