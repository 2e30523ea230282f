// The application started in this process with its automation server on the test's session bus
// (dbus-run-session), called from outside with gdbus: closing the main window with unsaved decisions
// and answering Cancel keeps the program reachable and converting descriptions; a completed close
// takes it off the bus.
#include <gtest/gtest.h>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/app/automation/CZVAutomationServer.h"
#include "gemdi/app/automation/ZVAutomationHooks.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "tests/app/AppTestSession.h"
#include "tests/app/automation/BusProgram.h"

namespace {

class FrameCloseBus : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The application object only: registering the service would name this test as the program.
        ZVAutomationHooks onBus;
        onBus.registerApplicationObject = &ZVAutomation::RegisterApplicationObject;
        onBus.revokeApplicationObject = &ZVAutomation::RevokeApplicationObject;
        s_dir = std::make_unique<UtilTestDir>();
        apptest::startApplication(s_dir->path(), *s_dir, s_presenter, onBus);
    }
    static void TearDownTestSuite()
    {
        apptest::stopApplication();
        s_dir.reset();
    }
    static CFrameWnd& frame() { return *theApp.m_pMainWnd; }
    // The plain right description of the fixture's Coupon, asked over the bus.
    static QString couponRightValues()
    {
        const QString comparison = BusProgram::Call("/Application", "IZVApplication.get_Comparison").text();
        const QString root = BusProgram::Call(comparison, "IZVComparison.get_RootNode").text();
        const QString coupon = BusProgram::Child(BusProgram::Child(root, "Shop"), "Coupon");
        const QString values = BusProgram::Call(coupon, "IZVNode.GetColumnValues", {"RightValue"}).text();
        return BusProgram::Call(values, "IZVCollection.get_Items").out;
    }

    static inline std::unique_ptr<UtilTestDir> s_dir;
    static inline RecordingPresenter s_presenter;
};

TEST_F(FrameCloseBus, CancelKeepsTheProgramOnTheBusAndACompletedCloseTakesItOff)
{
    ASSERT_FALSE(BusProgram::NameOwner().isEmpty());
    CZeltaVineParams params;
    params.m_leftPath = BusProgram::Fixture("left").toStdString();
    params.m_rightPath = BusProgram::Fixture("right").toStdString();
    params.m_basePath = BusProgram::Fixture("base").toStdString();
    params.m_baseAware = true;
    params.m_withDescendants = true;
    ASSERT_TRUE(params.WriteParamFile());
    auto* doc = dynamic_cast<CBrowserDoc*>(theApp.OpenDocumentFile(params.GetParamFilePath().c_str()));
    ASSERT_TRUE(doc) << ::testing::PrintToString(s_presenter.messages);
    const QString converted = "(<[<'Coupon'>, <'A discount'>, ";
    ASSERT_TRUE(couponRightValues().startsWith(converted)) << couponRightValues().toStdString();

    doc->GetManager().setMergeModified(true);
    s_presenter.messages.clear();
    s_presenter.askAnswer = QlMB::IdCancel;
    frame().SendMessage(WM_CLOSE);
    ASSERT_EQ(s_presenter.messages, std::vector<std::string>{"Do you want to save merge result?"});
    ASSERT_FALSE(frame().IsDestroying());
    EXPECT_FALSE(BusProgram::NameOwner().isEmpty());
    EXPECT_TRUE(couponRightValues().startsWith(converted)) << couponRightValues().toStdString();

    s_presenter.askAnswer = QlMB::IdNo;
    frame().SendMessage(WM_CLOSE);
    EXPECT_TRUE(frame().IsDestroying());
    EXPECT_EQ(CAbsTextConvertor::theConvertor, nullptr);
    EXPECT_TRUE(BusProgram::WaitForNameOwner(false, 5000));
    const GdbusResult gone = BusProgram::Call("/Application", "IZVApplication.get_Comparison");
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.errorName(), "org.freedesktop.DBus.Error.ServiceUnknown") << gone.err.toStdString();
    s_presenter.askAnswer = QlMB::IdOK;
}

} // namespace
