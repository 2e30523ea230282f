/*
 * Hands a merge result to a running application over the D-Bus session bus. Save first makes sure
 * the peer is there, then has the inherited PrepareResult check the tree and fill the result,
 * writes it to a temporary folder and sends its path in a blocking call. Only an accepted call is
 * logged and sets the exit code. The log function is one static pointer shared by all instances,
 * and it has to be installed before Save for an entry to be made.
 */
#include "gemdi/app/CZeltaVineResultSave2Quillane.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <limits>

#include "gemdi/app/CQlnRepFormatVersion.h"
#include "gemdi/app/CZVMergeResultingUnit.h"
#include "gemdi/app/ZVExitCodes.h"
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/util/QlNotify.h"

namespace {
constexpr unsigned kCannotConnect = 42046;

// Returns a reference to the static pointer, so the same function serves to set and to read it; it
// starts as null, meaning no log.
void (*&mergeBackLog())(IZVTreeNode*)
{
    static void (*log)(IZVTreeNode*) = nullptr;
    return log;
}

void cannotConnect(const QString& reason)
{
    std::string text(ZVStringTable::get(kCannotConnect));
    if (!reason.isEmpty()) text += "\n" + reason.toStdString();
    notifyUser(text, 2);
}
} // namespace

CZeltaVineResultSave2Quillane::CZeltaVineResultSave2Quillane(IZVTreeNode* root, bool withDescendants,
                                                             std::string originId)
    : CZeltaVineResultSaveRegular(root, {}, false, false, true), m_withDescendants(withDescendants),
      m_originId(std::move(originId))
{
}

void CZeltaVineResultSave2Quillane::SetMergeBackLog(void (*log)(IZVTreeNode*)) { mergeBackLog() = log; }
bool CZeltaVineResultSave2Quillane::HasMergeBackLog() { return mergeBackLog() != nullptr; }

bool CZeltaVineResultSave2Quillane::Save()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
    const QDBusReply<bool> running = names ? names->isServiceRegistered(kPeer) : QDBusReply<bool>();
    // An invalid reply means the bus itself could not be asked, and its last error is shown. A
    // valid "false" means only that the peer is not running, so no reason is added. Testing this
    // first avoids building a result nobody can take.
    if (!running.isValid() || !running.value()) {
        cannotConnect(running.isValid() ? QString() : bus.lastError().message());
        return false;
    }
    CQlnRepFormatVersion format;
    QDBusMessage reply;
    try {
        // The result lives until the end of the try block, so it outlasts the blocking call that
        // passes its file name.
        CZVMergeResultingUnit result;
        if (!PrepareResult(result, true)) return false;
        // Nothing is handed over that was not written; the user was told why.
        if (!result.SaveToTempDir()) return false;
        QDBusMessage call = QDBusMessage::createMethodCall(kPeer, kPeerPath, kPeerInterface, "MergeBack");
        call << QString::fromStdString(result.GetFullFileName()) << m_withDescendants
             << QString::fromStdString(m_originId) << 1;
        // The peer may ask its user before it answers.
        reply = bus.call(call, QDBus::Block, std::numeric_limits<int>::max());
    } catch (const std::exception& e) {
        if (m_root) m_root->resetApplied();
        notifyUser(e.what(), 1);
        return false;
    }
    // An error reply and a missing reply both differ from ReplyMessage, so either counts as not
    // accepted.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        cannotConnect(reply.errorMessage());
        return false;
    }
    if (mergeBackLog()) mergeBackLog()(m_root);
    // An accepted merge back ends the run as a save does.
    if (IZeltaVineEnvInterface* env = IZeltaVineEnvInterface::Instance()) env->SetExitCode(ZVEXIT_OK);
    return true;
}
