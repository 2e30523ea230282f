// The automation objects in process: the status sentences, node objects living with their rows,
// attribute indexes, the picture export through a seam double, and the server on the test's session
// bus: the used-by-automation mark follows the client, the name goes with the revoke.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>

#include "gemdi/app/automation/CZVAttribute.h"
#include "gemdi/app/automation/CZVAutomationObjects.h"
#include "gemdi/app/automation/CZVAutomationServer.h"
#include "gemdi/app/automation/CZVNode.h"
#include "gemdi/app/automation/IZVDiagramPictures.h"
#include "gemdi/app/automation/ZVAutomationTexts.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "tests/app/automation/AutomationFixture.h"
#include "tests/app/automation/BusProgram.h"

namespace {

// For the one-sided kinds the value picks the side, 0 for left and 1 for right. For
// DeletedAndModified it is the side that deleted, so 1 reads as modified on the left and deleted
// on the right.
TEST(AutomationTexts, DifferenceStatusSentences)
{
    struct Case {
        enumZVDiffKind kind;
        std::uint32_t value;
        const char* text;
    };
    // The last entry casts 9 to the enum and expects an empty text instead of a sentence.
    const Case cases[] = {
        {enumZVDiffKind::None, 0, "No difference"},
        {enumZVDiffKind::None, 1, "No difference"},
        {enumZVDiffKind::Added, 0, "Item was added on the left"},
        {enumZVDiffKind::Added, 1, "Item was added on the right"},
        {enumZVDiffKind::Deleted, 0, "Item was deleted on the left"},
        {enumZVDiffKind::Deleted, 1, "Item was deleted on the right"},
        {enumZVDiffKind::Modified, 0, "Item was modified on the left"},
        {enumZVDiffKind::Modified, 1, "Item was modified on the right"},
        {enumZVDiffKind::ModifiedBothNoConflict, 0, "Item was modified on both sides with no conflict"},
        {enumZVDiffKind::ModifiedBothNoConflictMixed, 1, "Item was modified on both sides with no conflict"},
        {enumZVDiffKind::DeletedAndModified, 0, "Item was deleted on the left and modified on the right"},
        {enumZVDiffKind::DeletedAndModified, 1, "Item was modified on the left and deleted on the right"},
        {enumZVDiffKind::Conflict, 1, "Item was modified on both sides"},
        {enumZVDiffKind(9), 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZVAutomationTexts::diffStatus({c.kind, c.value}, true, nullptr), c.text) << int(c.kind) << c.value;
    EXPECT_EQ(ZVAutomationTexts::diffStatus({enumZVDiffKind::None, 0}, false, nullptr), "No difference");
    // With false as the second argument a conflict reads as a plain modification and names no
    // side.
    EXPECT_EQ(ZVAutomationTexts::diffStatus({enumZVDiffKind::Conflict, 0}, false, nullptr), "Item was modified");
}

TEST(AutomationTexts, MergeStatusSentences)
{
    // Row 6 has no entry here, so the loop below also asks for a row missing from the map. It
    // shares its sentence with TakeBase and with a null map.
    const std::map<std::int64_t, enumZVMergeSide> decisions{
        {0, enumZVMergeSide::None}, {1, enumZVMergeSide::TakeLeft}, {2, enumZVMergeSide::TakeRight},
        {3, enumZVMergeSide::TakeBase}, {4, enumZVMergeSide::MergedAutomatically}, {5, enumZVMergeSide::MergedManually}};
    const char* texts[] = {"Not included in merge", "Merge based on left side", "Merge based on right side",
                           "No merge decision", "Automatic merge based on both sides", "Manual merge based on both sides",
                           "No merge decision"};
    // The row id doubles as the index into texts, so the order of the sentences must follow the
    // ids in the map.
    for (std::int64_t row = 0; row <= 6; ++row) EXPECT_EQ(ZVAutomationTexts::mergeStatus(&decisions, row), texts[row]);
    EXPECT_EQ(ZVAutomationTexts::mergeStatus(nullptr, 0), "No merge decision");
}

// A file name is a side letter, the two numbers padded to two digits each, an underscore and the
// title. Base with 2, 3 and "D" gives B0203_D.
TEST(AutomationPictures, FileNames)
{
    EXPECT_EQ(CZVDiagramNode::MakePictureFileName("/pics", CZVDiagramNode::Right, 1, 1, "Top", "png"),
              "/pics/R0101_Top.png");
    EXPECT_EQ(CZVDiagramNode::MakePictureFileName("/p", CZVDiagramNode::Base, 2, 3, "D", "jpg"), "/p/B0203_D.jpg");
}

using AutomationObjects = AutomationFixture;

TEST_F(AutomationObjects, NodeObjectsAreCachedOnRowsAndGoWithThem)
{
    ASSERT_TRUE(openComparison()) << ::testing::PrintToString(presenter.messages);
    // Taken before the first lookup, so the checks compare against a starting count and not
    // against zero.
    const std::size_t before = CZVAutomationObjects::Count();
    IBrNode* row = findRow("Coupon");
    ASSERT_TRUE(row);
    CZVNodeBase* node = GetNodeAutomationObject(row);
    ASSERT_TRUE(node);
    // A second request must hand back the same object, also found through the row and through its
    // id, and the count may grow by one only.
    EXPECT_EQ(GetNodeAutomationObject(row), node);
    EXPECT_EQ(row->getAutomationNode(), node);
    EXPECT_EQ(CZVAutomationObjects::Find(node->GetId()), node);
    EXPECT_EQ(CZVAutomationObjects::Count(), before + 1);
    // The id is copied out because the node goes with its row: after the reset below, the pointer
    // must not be used any more.
    const std::uint64_t id = node->GetId();
    doc.reset();
    EXPECT_EQ(CZVAutomationObjects::Find(id), nullptr);
    EXPECT_EQ(CZVAutomationObjects::Count(), before);
    // The path of a gone row answers like a node without a row.
    CZVNode gone(nullptr, id);
    EXPECT_EQ(gone.get_Name().hr, S_OK);
    EXPECT_EQ(gone.get_FullPath().hr, E_FAIL);
}

TEST_F(AutomationObjects, AttributeIndexesOutsideTheRowFail)
{
    ASSERT_TRUE(openComparison());
    CZVNodeBase* node = GetNodeAutomationObject(findRow("Coupon"));
    ASSERT_TRUE(node);
    // The number of attributes is also the first index past the end, which the loop below relies
    // on.
    const std::size_t count = node->GetRow()->getAttributeNames().size();
    ASSERT_GT(count, 1u);
    // Index 0 works on this node, so the failures below come from the index and not from the node.
    EXPECT_EQ(CZVAttribute(*node, 0).get_Name().out.value(0).toString(), "name");
    // Tries the two nearest indexes outside 0 to count - 1. With four attributes these would be -1
    // and 4.
    for (std::int64_t index : {std::int64_t(-1), std::int64_t(count)})
        for (const char* member : {"get_Name", "get_LeftValue", "get_RightValue", "get_BaseValue", "get_DiffStatus",
                                   "get_MergeStatus", "get_MergeValue"})
            EXPECT_EQ(CZVAttribute(*node, index).Call(member).hr, E_FAIL) << member << " " << index;
}

// Writes a 20 x 10 picture; counts destroyed frames.
class PictureViewDouble : public IZVPictureView {
public:
    // The counter is a reference because the view is handed over as a unique_ptr and may be gone
    // when the test reads the count. The counter must outlive the view.
    PictureViewDouble(int pages, int& destroyed) : m_pages(pages), m_destroyed(destroyed) {}
    void GetPageCount(int& across, int& down) override
    {
        // The pages lie in one row, so a count of 2 means two across and one down.
        across = m_pages;
        down = 1;
    }
    bool Render(QImage& picture) override
    {
        // The passed image is replaced as a whole, so its earlier size and format don't matter.
        // The test later finds the same 20 x 10 in the written file.
        picture = QImage(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::white);
        return true;
    }
    bool IsFrameVisible() override { return false; }
    void DestroyFrame() override { ++m_destroyed; }

private:
    int m_pages;
    int& m_destroyed;
};

// Takes only the row called "Order" for a diagram and records the side of each view it opens. Its
// views refer to its destroyed counter, so it must outlive them.
class PicturesDouble : public IZVDiagramPictures {
public:
    bool IsDiagramRow(IBrNode* row) override { return row && row->getText() == "Order"; }
    IDObject* DiagramOf(IDObject* element) override { return element; }
    std::unique_ptr<IZVPictureView> OpenDiagramView(IDObject*, CBrowserDoc*, int side, IZVTreeNode*) override
    {
        sides.push_back(side);
        // The page count is read when a view is opened, so a change to pages affects later exports
        // only.
        return std::make_unique<PictureViewDouble>(pages, destroyed);
    }
    std::vector<int> sides;
    int pages = 1;
    int destroyed = 0;
};

TEST_F(AutomationObjects, PictureExportWritesOnePictureThroughTheSeam)
{
    PicturesDouble pictures;
    IZVDiagramPictures::Install(&pictures);
    ASSERT_TRUE(openComparison());
    // The cast checks that a diagram row gets the diagram kind of node object; the export members
    // are called through it.
    auto* node = dynamic_cast<CZVDiagramNode*>(GetNodeAutomationObject(findRow("Order")));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->IsDiagram().hr, S_OK);
    const QString folder = QString::fromStdString(dir.file("pics"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const SZVReply right = node->ExportPicture(CZVDiagramNode::Right, folder, "Top", "png");
    EXPECT_EQ(right.hr, S_OK);
    // One page across and one down gives the number part 0101.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"R0101_Top.png"});
    EXPECT_EQ(node->LastExport(CZVDiagramNode::Right), QStringList{folder + "/R0101_Top.png"});
    EXPECT_EQ(QImage(folder + "/R0101_Top.png").size(), QSize(20, 10));
    // The list also proves that exactly one view was opened; the seam receives 2 as the side for
    // Right.
    EXPECT_EQ(pictures.sides, std::vector<int>{2});
    EXPECT_EQ(pictures.destroyed, 1);
    // The Merge side and an unknown picture format both fail, and the folder check further down
    // shows that neither leaves a file behind.
    EXPECT_EQ(node->ExportPicture(CZVDiagramNode::Merge, folder, "Top", "png").hr, E_FAIL);
    EXPECT_EQ(node->ExportPicture(CZVDiagramNode::Left, folder, "Top", "nosuchformat").hr, E_FAIL);
    // With two pages the export still answers S_OK but writes no picture: its list of files is
    // empty and the folder holds just the one from before.
    pictures.pages = 2;
    EXPECT_EQ(node->ExportPicture(CZVDiagramNode::Left, folder, "Big", "png").hr, S_OK);
    EXPECT_TRUE(node->LastExport(CZVDiagramNode::Left).isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"R0101_Top.png"});
    // A row that holds no diagram exports nothing.
    auto* plain = dynamic_cast<CZVNode*>(GetNodeAutomationObject(findRow("Customer")));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->IsDiagram().hr, E_FAIL);
    doc.reset();
    // The double is a local of this test, so the installed pointer is cleared before it goes out
    // of scope, and after the document is gone.
    IZVDiagramPictures::Install(nullptr);
}

// Calls the server from a second connection of the process and waits for the answer.
QDBusMessage callFrom(QDBusConnection& client, const QString& path, const QString& method)
{
    // The method argument carries interface and member in one string:
    // "IZVApplication.get_Comparison" is split at the dot into the interface
    // org.quillane.ZeltaVine.IZVApplication and the member get_Comparison.
    QDBusMessage m = QDBusMessage::createMethodCall("org.quillane.ZeltaVine", path, "org.quillane.ZeltaVine." +
                                                    method.section('.', 0, 0), method.section('.', 1));
    // The server runs in this same process and needs its event loop to answer. A blocking call
    // would stop that loop, so the call is sent asynchronously and events are processed while it
    // is pending.
    QDBusPendingCall pending = client.asyncCall(m);
    QDeadlineTimer deadline(10000);
    while (!pending.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // When the deadline passes first, this gives a message of type InvalidMessage, which fails the
    // callers' checks for a reply.
    return pending.reply();
}

// Asks the bus itself instead of the server object; a query that fails counts as not owned.
bool nameOwned()
{
    const QDBusReply<bool> owned =
        QDBusConnection::sessionBus().interface()->isServiceRegistered("org.quillane.ZeltaVine");
    return owned.isValid() && owned.value();
}

TEST_F(AutomationObjects, TheMarkFollowsTheClientAndTheNameGoesWithTheRevoke)
{
    BusProgram::Application();
    ASSERT_TRUE(openComparison());
    ZVAutomation::RegisterApplicationObject();
    ASSERT_TRUE(CZVAutomationServer::Instance());
    EXPECT_TRUE(nameOwned());
    {
        // A connection with a name of its own is a separate peer on the bus, so the server can see
        // it leave. The block ends the life of this object before the disconnect, because Qt keeps
        // a connection open while a QDBusConnection still refers to it.
        QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "client");
        ASSERT_TRUE(client.isConnected());
        EXPECT_EQ(callFrom(client, "/Application", "IZVApplication.get_Comparison").type(),
                  QDBusMessage::ReplyMessage);
        const QDBusMessage root = callFrom(client, "/Comparison", "IZVComparison.get_RootNode");
        EXPECT_EQ(root.type(), QDBusMessage::ReplyMessage) << root.errorMessage().toStdString();
        // The mark is checked while the client is still connected, after its calls have been
        // answered.
        EXPECT_TRUE(doc->IsUsedByAutomation());
    }
    QDBusConnection::disconnectFromBus("client");
    // The news that the client left arrives as an event, so the loop has to run before the mark
    // can clear.
    QDeadlineTimer deadline(10000);
    while (doc->IsUsedByAutomation() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(doc->IsUsedByAutomation());
    ZVAutomation::RevokeApplicationObject();
    EXPECT_FALSE(CZVAutomationServer::Instance());
    EXPECT_FALSE(nameOwned());
}

} // namespace
