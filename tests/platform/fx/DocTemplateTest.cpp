/*
 * Drives a document template through opening, failing, updating and closing, and checks which
 * documents, frames and views remain. The tests run on the program that FxFixture sets up and read
 * its shared Log, the s_alive counters and the tabs of the main frame. Documents are counted at
 * once, but closed frames and views only after FxFlushDestroyedWindows, which completes their
 * destruction. Where closing raises a save question, AnswerBoxesWith must run first, so that a
 * chosen button answers it.
 */
#include <QGuiApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <algorithm>

#include "platform/fx/CFxMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "tests/platform/fx/FxFixture.h"

using namespace fxtest;

namespace {

// The presenter is registered by its address. As a member it still exists when FxFixture::TearDown
// calls qlResetNotifyForTests.
class DocTemplateTest : public FxFixture {
protected:
    // Answers every box with the button of that standard kind, counting the boxes.
    void AnswerBoxesWith(QMessageBox::StandardButton button)
    {
        qlResetNotifyForTests();
        // The runner keeps the button by value, so a later call with another button changes the
        // answer. m_boxes isn't reset here and goes on counting. For a button the box doesn't
        // have, box.button gives null.
        m_presenter.SetRunner([this, button](QMessageBox& box) {
            ++m_boxes;
            m_lastText = box.text().toStdString();
            return static_cast<QAbstractButton*>(box.button(button));
        });
        qlSetMessagePresenter(&m_presenter);
    }

    CFxMessagePresenter m_presenter;
    int m_boxes = 0;
    std::string m_lastText;
};

// Looks for wanted as a subsequence: other entries may lie between the hits, but not out of order.
// Stepping past each hit makes an entry count once, so wanting "view" twice needs two of them in
// the log. An empty wanted list is always in order.
bool inOrder(const std::vector<std::string>& log, const std::vector<std::string>& wanted)
{
    auto at = log.begin();
    for (const std::string& w : wanted) {
        at = std::find(at, log.end(), w);
        if (at == log.end()) return false;
        ++at;
    }
    return true;
}

TEST_F(DocTemplateTest, OpenMakesDocumentFrameAndViewThenOpensThenUpdatesAndShows)
{
    TestDoc* doc = OpenNew("model.txt");
    ASSERT_NE(doc, nullptr);
    // "open waiting" is logged only when a wait cursor is active during OnOpenDocument; the last
    // check below sees that the cursor is gone again afterwards.
    EXPECT_TRUE(inOrder(Log(), {"doc", "frame", "view", "open waiting", "initial update", "view activated"}))
        << ::testing::PrintToString(Log());
    EXPECT_EQ(doc->GetTitle(), "model.txt");
    EXPECT_EQ(doc->GetPathName(), m_dir.filePath("model.txt").toStdString());
    ASSERT_EQ(Tabs().size(), 1u);
    EXPECT_EQ(m_main->MDIGetActive(), Tabs().front());
    EXPECT_EQ(m_main->GetActiveDocument(), doc);
    EXPECT_EQ(Tabs().front()->windowTitle().toStdString(), "model.txt");
    EXPECT_EQ(m_main->windowTitle().toStdString(), "FxTest - model.txt");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DocTemplateTest, FailedOpenDestroysTheDocumentAndEveryFrame)
{
    // The second round makes OnOpenDocument create and update another frame before it fails. That
    // frame accounts for the one "initial update"; the template's own frame would get its update
    // only after a successful open.
    for (bool extraFrame : {false, true}) {
        Opening() = {true, extraFrame};
        Log().clear();
        EXPECT_EQ(Template()->OpenDocumentFile(MakeFile("bad.txt").c_str()), nullptr);
        EXPECT_EQ(TestDoc::s_alive, 0);
        EXPECT_TRUE(Template()->GetDocuments().empty());
        EXPECT_EQ(std::count(Log().begin(), Log().end(), "initial update"), extraFrame ? 1 : 0);
        FxFlushDestroyedWindows();
        EXPECT_EQ(TestChild::s_alive, 0) << extraFrame;
        EXPECT_EQ(TestView::s_alive, 0) << extraFrame;
        EXPECT_TRUE(Tabs().empty());
        EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    }
}

TEST_F(DocTemplateTest, TheBaseOpenFailsNamingAFileThatCannotBeRead)
{
    // The file is never made, and Opening().fail stays false, so the failure comes from
    // CDocument::OnOpenDocument and not from TestDoc.
    std::string missing = m_dir.filePath("missing.txt").toStdString();
    EXPECT_EQ(Template()->OpenDocumentFile(missing.c_str()), nullptr);
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_NE(qlCollectedMessages().front().find(missing), std::string::npos);
}

TEST_F(DocTemplateTest, HiddenInitialUpdateGivesNoTabButUpdatesTheView)
{
    TestDoc* doc = OpenNew("hidden.txt", false);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(Tabs().empty());
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "initial update"), 1);
    CFrameWnd* frame = doc->GetFrames().front();
    EXPECT_TRUE(frame->GetWidget()->isHidden());
    EXPECT_EQ(frame->GetActiveView(), doc->GetViews().front());

    // Activating the hidden frame puts it into the area, where it gets its tab and makes its
    // document the active one.
    frame->ActivateFrame();
    EXPECT_EQ(Tabs().size(), 1u);
    EXPECT_EQ(m_main->GetActiveDocument(), doc);
}

TEST_F(DocTemplateTest, AFrameMadeWhileOpeningStaysHiddenBesideTheShownOne)
{
    Opening().extraHiddenFrame = true;
    TestDoc* doc = OpenNew("two.txt");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetFrames().size(), 2u);
    EXPECT_EQ(Tabs().size(), 1u);

    // Closing the one shown frame closes the document with its hidden frame.
    Tabs().front()->close();
    // The document goes during the close itself; both frames are counted only after the flush.
    EXPECT_EQ(TestDoc::s_alive, 0);
    FxFlushDestroyedWindows();
    EXPECT_EQ(TestChild::s_alive, 0);
}

TEST_F(DocTemplateTest, UpdateAllViewsSkipsTheSenderAndPassesHintAndObject)
{
    TestDoc* doc = OpenNew("views.txt");
    ASSERT_NE(doc, nullptr);
    // A second frame on the same document brings a second view, so one can send and the other
    // receive.
    CFrameWnd* second = Template()->CreateNewFrame(doc, nullptr);
    Template()->InitialUpdateFrame(second, doc, true);
    ASSERT_EQ(doc->GetViews().size(), 2u);
    auto* sender = dynamic_cast<TestView*>(doc->GetViews()[0]);
    auto* other = dynamic_cast<TestView*>(doc->GetViews()[1]);
    // Drops what opening recorded, so the comparisons see only the explicit updates.
    sender->hints.clear();
    other->hints.clear();
    other->hintObjects.clear();
    CObject hintObject;
    doc->UpdateAllViews(sender, 5, &hintObject);
    EXPECT_TRUE(sender->hints.empty());
    EXPECT_EQ(other->hints, (std::vector<intptr_t>{5}));
    EXPECT_EQ(other->hintObjects, (std::vector<CObject*>{&hintObject}));
    // Without a sender no view is skipped, and the hint left out arrives as 0.
    doc->UpdateAllViews(nullptr);
    EXPECT_EQ(sender->hints, (std::vector<intptr_t>{0}));
}

TEST_F(DocTemplateTest, ClosingTheMainFrameAsksModifiedDocumentsAndCancelKeepsAll)
{
    struct Case {
        QMessageBox::StandardButton answer;
        bool saved;
        bool closed;
    };
    // Cancel keeps document and window, No closes without a "save" in the log, and Yes saves once
    // and then closes.
    for (const Case& c : {Case{QMessageBox::Cancel, false, false}, Case{QMessageBox::No, false, true},
                          Case{QMessageBox::Yes, true, true}}) {
        TestDoc* doc = OpenNew("changed.txt");
        ASSERT_NE(doc, nullptr);
        doc->SetModifiedFlag();
        AnswerBoxesWith(c.answer);
        // AnswerBoxesWith leaves the counter alone, so each case starts it at zero to expect
        // exactly one box.
        m_boxes = 0;
        Log().clear();
        // SendMessage returns after the close has been handled, so the results can be checked
        // without running the loop.
        m_main->SendMessage(WM_CLOSE);
        EXPECT_EQ(m_boxes, 1);
        EXPECT_EQ(m_lastText, "Save changes to changed.txt?");
        EXPECT_EQ(std::count(Log().begin(), Log().end(), "save"), c.saved ? 1 : 0);
        EXPECT_EQ(TestDoc::s_alive, c.closed ? 0 : 1);
        EXPECT_EQ(m_main->IsDestroying(), c.closed);
        if (!c.closed) {
            // After Cancel the document is still open. Clearing the flag lets it close without
            // another question, so the next case starts with none.
            doc->SetModifiedFlag(false);
            doc->OnCloseDocument();
        } else {
            // The main window went: a new one for the next case.
            FxFlushDestroyedWindows();
            // Both the fixture's pointer and the application's must name the new frame, since the
            // old one is gone after the flush.
            m_main = new TestMain;
            m_app->m_pMainWnd = m_main;
            m_main->show();
        }
    }
}

TEST_F(DocTemplateTest, ClosingTheTabOfAModifiedDocumentAsksAndCancelKeepsIt)
{
    TestDoc* doc = OpenNew("tab.txt");
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    AnswerBoxesWith(QMessageBox::Cancel);
    Tabs().front()->close();
    EXPECT_EQ(m_boxes, 1);
    EXPECT_EQ(TestDoc::s_alive, 1);
    EXPECT_EQ(Tabs().size(), 1u);

    // Cancel left the document modified, so closing the tab asks again, this time answered with
    // No.
    AnswerBoxesWith(QMessageBox::No);
    Tabs().front()->close();
    EXPECT_EQ(TestDoc::s_alive, 0);
    EXPECT_TRUE(Tabs().empty());
}

TEST_F(DocTemplateTest, ClosingADocumentActivatesTheOtherOne)
{
    TestDoc* first = OpenNew("first.txt");
    TestDoc* second = OpenNew("second.txt");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(m_main->GetActiveDocument(), second);
    second->OnCloseDocument();
    EXPECT_EQ(m_main->GetActiveDocument(), first);
    EXPECT_EQ(Tabs().size(), 1u);
}

TEST_F(DocTemplateTest, ApplicationOpenOfAnOpenPathAnswersTheOpenDocument)
{
    std::string path = MakeFile("again.txt");
    // Opens through the application, not the template: the second open of the same path gives the
    // same pointer and creates no second document.
    CDocument* doc = m_app->OpenDocumentFile(path.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), doc);
    EXPECT_EQ(TestDoc::s_alive, 1);
}

TEST_F(DocTemplateTest, NewDocumentGetsANumberedDefaultTitle)
{
    // A null path asks for a new document, which gets a title with a number and no path.
    CDocument* doc = Template()->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Untitled1");
    EXPECT_TRUE(doc->GetPathName().empty());
}

} // namespace
