/*
 * Tests how message requests become QMessageBox dialogs and how the pressed button becomes an
 * answer, without opening a dialog. Answer gives the presenter a runner that receives the finished
 * box, records its properties in the fixture and returns the chosen button. A test calls it first,
 * then a notify function, and compares the answer and the recorded values. One-time boxes also
 * read and write a profile, which lives in a temporary folder for each test.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/fx/CFxMessagePresenter.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/QlNotify.h"
#include "tests/platform/fx/FxTestApp.h"
#include <QTemporaryDir>

namespace {

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fxTestApplication();
        ASSERT_TRUE(m_dir.isValid());
        // Each test has its own fixture object and so its own folder: an answer remembered by one
        // test can't suppress the box of another.
        IAppProfileService::SetProfileFolder(m_dir.path().toStdString());
        qlResetNotifyForTests();
        qlSetMessagePresenter(&m_presenter);
    }
    void TearDown() override
    {
        // The notify functions were given the address of m_presenter, so they are reset before
        // that member is destroyed.
        qlResetNotifyForTests();
        IAppProfileService::SetProfileFolder("");
    }
    // Records the box and answers with the button of that kind (NoButton: closes it without one).
    void Answer(QMessageBox::StandardButton button, bool tick = false)
    {
        // Counting starts again with each Answer, so m_shown covers only the boxes since the last
        // call.
        m_shown = 0;
        // button and tick are captured by value because the runner is called after Answer has
        // returned.
        m_presenter.SetRunner([this, button, tick](QMessageBox& box) -> QAbstractButton* {
            ++m_shown;
            m_buttons = box.standardButtons();
            // A box may have no default button, which is recorded as NoButton.
            m_default = box.defaultButton() ? box.standardButton(box.defaultButton()) : QMessageBox::NoButton;
            m_icon = box.icon();
            m_text = box.text().toStdString();
            m_title = box.windowTitle().toStdString();
            m_checkText = box.checkBox() ? box.checkBox()->text().toStdString() : "";
            if (tick && box.checkBox()) box.checkBox()->setChecked(true);
            // A null result stands for a box closed without a button. QMessageBox also gives null
            // for a button it doesn't have, so click must name one that the flags create.
            return button == QMessageBox::NoButton ? nullptr : box.button(button);
        });
    }

    QTemporaryDir m_dir;
    CFxMessagePresenter m_presenter{"Presenter"};
    int m_shown = 0;
    QMessageBox::StandardButtons m_buttons;
    QMessageBox::StandardButton m_default = QMessageBox::NoButton;
    QMessageBox::Icon m_icon = QMessageBox::NoIcon;
    std::string m_text, m_title, m_checkText;
};

TEST_F(PresenterTest, AskShowsTheFlagsButtonsIconAndDefaultAndAnswersTheClassicValues)
{
    using B = QMessageBox;
    struct Case {
        unsigned flags;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton click;
        int answer;
    };
    // Without an icon flag, boxes with Yes and No show a question mark and OK or OKCancel a
    // warning; an icon flag overrides this. DefButton2 and DefButton3 count the buttons in order,
    // so OKCancel with DefButton2 makes Cancel the default.
    const Case cases[] = {
        {QlMB::OK, B::Ok, B::Ok, B::Warning, B::Ok, QlMB::IdOK},
        {QlMB::OKCancel | QlMB::DefButton2, B::Ok | B::Cancel, B::Cancel, B::Warning, B::Ok, QlMB::IdOK},
        {QlMB::YesNoCancel | QlMB::IconWarning, B::Yes | B::No | B::Cancel, B::Yes, B::Warning, B::No, QlMB::IdNo},
        {QlMB::YesNo | QlMB::DefButton2, B::Yes | B::No, B::No, B::Question, B::Yes, QlMB::IdYes},
        {QlMB::AbortRetryIgnore | QlMB::DefButton3 | QlMB::IconError, B::Abort | B::Retry | B::Ignore, B::Ignore,
         B::Critical, B::Retry, QlMB::IdRetry},
        {QlMB::RetryCancel | QlMB::IconInformation, B::Retry | B::Cancel, B::Retry, B::Information, B::Cancel,
         QlMB::IdCancel},
        // Closed without a button: Cancel when there is one, else the default button.
        {QlMB::YesNoCancel, B::Yes | B::No | B::Cancel, B::Yes, B::Question, B::NoButton, QlMB::IdCancel},
        {QlMB::YesNo | QlMB::DefButton2, B::Yes | B::No, B::No, B::Question, B::NoButton, QlMB::IdNo},
    };
    for (const Case& c : cases) {
        Answer(c.click);
        EXPECT_EQ(notifyUserAndAsk("Question?", c.flags), c.answer) << c.flags;
        EXPECT_EQ(m_buttons, c.buttons) << c.flags;
        EXPECT_EQ(m_default, c.defaultButton) << c.flags;
        EXPECT_EQ(m_icon, c.icon) << c.flags;
        EXPECT_EQ(m_text, "Question?");
        EXPECT_EQ(m_title, "Presenter");
    }
    // Messages shown by the presenter must not be collected as well.
    EXPECT_TRUE(qlCollectedMessages().empty());
}

TEST_F(PresenterTest, NotifyShowsAnOkBox)
{
    Answer(QMessageBox::Ok);
    notifyUser("Something happened.");
    EXPECT_EQ(m_shown, 1);
    EXPECT_EQ(m_buttons, QMessageBox::Ok);
    EXPECT_EQ(m_text, "Something happened.");
}

TEST_F(PresenterTest, OneTimeBoxRemembersATickedAnswerAndThenAsksNoMore)
{
    Answer(QMessageBox::Yes, true);
    unsigned buttons = QlOneTime::Yes | QlOneTime::No;
    bool checked = false;
    EXPECT_EQ(OneTimeMessageBox("Title", "Continue?", "Don't ask me again.", buttons, "FxKey", QlMB::IconInformation,
                                0, &checked),
              QlOneTime::Yes);
    EXPECT_TRUE(checked);
    EXPECT_EQ(m_buttons, QMessageBox::Yes | QMessageBox::No);
    // The default was passed as 0, which leaves the first button, Yes, as the default.
    EXPECT_EQ(m_default, QMessageBox::Yes);
    EXPECT_EQ(m_checkText, "Don't ask me again.");
    EXPECT_EQ(m_title, "Title");
    // The answer is stored as a word under the given key.
    EXPECT_EQ(IAppProfileService::ProcessService().GetProfileString(kOneTimeMessageSection, "FxKey"), "Yes");

    // The runner would now answer No, so a result of Yes can only come from the profile.
    Answer(QMessageBox::No);
    EXPECT_EQ(OneTimeMessageBox("Title", "Continue?", "Don't ask me again.", buttons, "FxKey", 0), QlOneTime::Yes);
    EXPECT_EQ(m_shown, 0);
}

TEST_F(PresenterTest, OneTimeBoxUntickedOrCancelledIsNotRemembered)
{
    unsigned buttons = QlOneTime::Yes | QlOneTime::No | QlOneTime::Cancel;
    Answer(QMessageBox::No);
    EXPECT_EQ(OneTimeMessageBox("T", "Q?", "Again?", buttons, "FxOther", 0, QlOneTime::No), QlOneTime::No);
    EXPECT_EQ(m_default, QMessageBox::No);
    // The box is ticked this time, but a cancelled question counts as unanswered and must come
    // back next time.
    Answer(QMessageBox::Cancel, true);
    // Starts as true, so the check below proves that the call itself sets it to false.
    bool checked = true;
    EXPECT_EQ(OneTimeMessageBox("T", "Q?", "Again?", buttons, "FxOther", 0, 0, &checked), QlOneTime::Cancel);
    EXPECT_FALSE(checked);
    Answer(QMessageBox::NoButton);
    EXPECT_EQ(OneTimeMessageBox("T", "Q?", "Again?", buttons, "FxOther", 0), QlOneTime::Cancel);
    // None of the three answers may have left an entry: the first was unticked, the others were
    // cancelled.
    EXPECT_EQ(IAppProfileService::ProcessService().GetProfileString(kOneTimeMessageSection, "FxOther"), "");
    EXPECT_EQ(m_shown, 1);
}

TEST_F(PresenterTest, SilencedMessagesNeverShowAndAnswerTheRememberedOrDefaultButton)
{
    // Were a box shown after all, it would answer Yes, while the three questions below expect No.
    Answer(QMessageBox::Yes);
    IAppProfileService::ProcessService().WriteProfileString(kOneTimeMessageSection, "FxRemembered", "No");
    {
        // Messages are silenced for as long as this object lives, hence the block of its own.
        SilenceMessageObject silence;
        EXPECT_EQ(notifyUserAndAsk("Q?", QlMB::YesNo | QlMB::DefButton2), QlMB::IdNo);
        EXPECT_EQ(OneTimeMessageBox("T", "Q?", "c", QlOneTime::Yes | QlOneTime::No, "FxRemembered", 0), QlOneTime::No);
        // "FxNew" has nothing in the profile, so the default passed in is the answer.
        EXPECT_EQ(OneTimeMessageBox("T", "Q?", "c", QlOneTime::Yes | QlOneTime::No, "FxNew", 0, QlOneTime::No),
                  QlOneTime::No);
        notifyUser("Quiet.");
    }
    EXPECT_EQ(m_shown, 0);
    // Four calls were silenced, but only three of them leave a message.
    EXPECT_EQ(qlCollectedMessages().size(), 3u);
}

} // namespace
