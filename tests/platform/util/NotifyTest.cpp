/*
 * Checks how messages and questions to the user are shown, silenced, collected and answered. With
 * a presenter installed they go to it, and a scripted one stands in for the user here. When
 * silenced or without a presenter, a question gets its default button and the text is collected,
 * and logged if a log file is set. One-time questions can also be answered from the profile, which
 * comes before both ways.
 */
#include <gtest/gtest.h>

#include <deque>

#include "platform/util/IAppProfileService.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/LogTrace.h"
#include "platform/util/QlNotify.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

// Records what is shown and answers from a script.
class RecordingPresenter : public IQlMessagePresenter {
public:
    // Joins text and level, so "hello" at level 2 is recorded as "hello@2" and one comparison
    // checks both.
    void notify(const std::string& text, int level) override { shown.push_back(text + "@" + std::to_string(level)); }
    int ask(const std::string& text, unsigned flags, int) override
    {
        shown.push_back(text);
        // An empty script answers 0 instead of failing, so a test that expects a real button has
        // to supply one.
        int a = answers.empty() ? 0 : answers.front();
        if (!answers.empty()) answers.pop_front();
        lastFlags = flags;
        return a;
    }
    QlOneTimeReply askOneTime(const QlOneTimeRequest& request) override
    {
        shown.push_back(request.text);
        lastRequest = request;
        QlOneTimeReply r = oneTimeReplies.empty() ? QlOneTimeReply{} : oneTimeReplies.front();
        if (!oneTimeReplies.empty()) oneTimeReplies.pop_front();
        return r;
    }

    std::vector<std::string> shown;
    std::deque<int> answers;
    std::deque<QlOneTimeReply> oneTimeReplies;
    unsigned lastFlags = 0;
    QlOneTimeRequest lastRequest;
};

class NotifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qlResetNotifyForTests();
        // Points the profile at the test's own folder before it is named, so remembered answers
        // stay apart from the user's settings.
        IAppProfileService::SetProfileFolder(dir.path());
        profile.InitProfileName("NotifyTest", "");
        IAppProfileService::SetProcessService(&profile);
    }
    void TearDown() override
    {
        qlResetNotifyForTests();
        logName().clear();
        // The service pointer refers to a member of this fixture, so it is cleared before that
        // member is destroyed.
        IAppProfileService::SetProcessService(nullptr);
        IAppProfileService::SetProfileFolder({});
    }

    UtilTestDir dir;
    IAppProfileService profile;
    RecordingPresenter recorder;
};

TEST_F(NotifyTest, PresenterShowsAndAnswers)
{
    qlSetMessagePresenter(&recorder);
    recorder.answers = {QlMB::IdNo};
    notifyUser("hello", 2);
    EXPECT_EQ(notifyUserAndAsk("sure?", QlMB::YesNo | QlMB::IconQuestion), QlMB::IdNo);
    EXPECT_EQ(recorder.shown, (std::vector<std::string>{"hello@2", "sure?"}));
    EXPECT_EQ(recorder.lastFlags, QlMB::YesNo | QlMB::IconQuestion);
    // A message that was shown is not collected as well.
    EXPECT_TRUE(qlCollectedMessages().empty());
}

TEST_F(NotifyTest, SilencedOrWithoutPresenterAnswersTheDefaultButtonAndCollects)
{
    struct Case {
        unsigned flags;
        int answer;
    } cases[] = {{QlMB::OK, QlMB::IdOK},
                 {QlMB::YesNo, QlMB::IdYes},
                 {QlMB::YesNo | QlMB::DefButton2, QlMB::IdNo},
                 {QlMB::YesNoCancel | QlMB::DefButton3, QlMB::IdCancel},
                 {QlMB::OKCancel | QlMB::DefButton3, QlMB::IdOK},   // no third button: the first
                 {QlMB::RetryCancel | QlMB::IconError, QlMB::IdRetry}};
    // No presenter is installed yet, so each question gets its default button. Each text is also
    // collected, which adds six entries.
    for (const Case& c : cases) EXPECT_EQ(notifyUserAndAsk("q", c.flags), c.answer) << c.flags;

    qlSetMessagePresenter(&recorder);
    {
        SilenceMessageObject outer(1);
        {
            // Silencing nests: when the inner object goes, the outer one still holds, so the next
            // question is not shown either.
            SilenceMessageObject inner(1);
            notifyUser("inner");
        }
        EXPECT_EQ(notifyUserAndAsk("outer", QlMB::YesNo | QlMB::DefButton2), QlMB::IdNo);
    }
    // An object made with 0 leaves messages on, so this one reaches the presenter, at level 2 by
    // default.
    SilenceMessageObject notSilencing(0);
    notifyUser("shown");
    EXPECT_EQ(recorder.shown, (std::vector<std::string>{"shown@2"}));
    // Six questions from the table plus "inner" and "outer" make eight; "shown" is not among them.
    ASSERT_EQ(qlCollectedMessages().size(), std::size(cases) + 2);
    EXPECT_EQ(qlCollectedMessages()[std::size(cases)], "inner");
    EXPECT_EQ(qlCollectedMessages().back(), "outer");

    // Unlike the scoped objects, this stays in force after the call, and the fixture resets it for
    // the next test.
    silenceTheNotifyUser();
    notifyUser("after");
    EXPECT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(qlCollectedMessages().back(), "after");
}

TEST_F(NotifyTest, SilencedMessagesGoToTheLogFile)
{
    // logName returns a reference to the stored name, so assigning to it sets the log file. The
    // fixture clears it again.
    logName() = dir.file("notes.log");
    silenceTheNotifyUser();
    notifyUser("first problem");
    notifyUserAndAsk("second problem", QlMB::YesNo);
    EXPECT_EQ(UtilTestDir::read(logName()), "first problem\nsecond problem\n");
}

TEST_F(NotifyTest, OneTimeAnswerIsRememberedOnlyWhenTicked)
{
    qlSetMessagePresenter(&recorder);
    const unsigned yesNoCancel = QlOneTime::Yes | QlOneTime::No | QlOneTime::Cancel;
    // The script in order: No without the tick, Cancel with it, No with it. Just the third may be
    // remembered, so the box must appear three times.
    recorder.oneTimeReplies = {{QlOneTime::No, false}, {QlOneTime::Cancel, true}, {QlOneTime::No, true}};
    bool checked = true;
    EXPECT_EQ(OneTimeMessageBox("ZeltaVine", "merge?", "Don't ask", yesNoCancel, "AutoKey", QlMB::IconQuestion, 0,
                                &checked),
              QlOneTime::No);
    // The flag started as true, so this shows that the call writes back the state of the tick box.
    EXPECT_FALSE(checked);
    EXPECT_EQ(recorder.lastRequest.key, "AutoKey");
    EXPECT_EQ(recorder.lastRequest.checkBoxText, "Don't ask");
    EXPECT_EQ(recorder.lastRequest.buttons, yesNoCancel);
    // A ticked Cancel is not remembered.
    EXPECT_EQ(OneTimeMessageBox("ZeltaVine", "merge?", "Don't ask", yesNoCancel, "AutoKey", 0), QlOneTime::Cancel);
    EXPECT_EQ(OneTimeMessageBox("ZeltaVine", "merge?", "Don't ask", yesNoCancel, "AutoKey", 0, 0, &checked),
              QlOneTime::No);
    EXPECT_TRUE(checked);
    ASSERT_EQ(recorder.shown.size(), 3u);

    // Remembered: answered without showing, also when silenced.
    EXPECT_EQ(OneTimeMessageBox("ZeltaVine", "merge?", "Don't ask", yesNoCancel, "AutoKey", 0, 0, &checked),
              QlOneTime::No);
    // The flag reports a tick made in this call, so an answer from the profile leaves it false.
    EXPECT_FALSE(checked);
    EXPECT_EQ(recorder.shown.size(), 3u);
    {
        SilenceMessageObject silence;
        EXPECT_EQ(OneTimeMessageBox("t", "merge?", "c", yesNoCancel, "AutoKey", 0), QlOneTime::No);
    }
    // The answer is stored by name under the key the caller passed, in the General section.
    EXPECT_EQ(profile.GetProfileString("General", "AutoKey"), "No");
    // Once forgotten, the question is shown again, which makes it the fourth, and the script
    // answers Yes.
    qlForgetOneTimeAnswer("AutoKey");
    recorder.oneTimeReplies = {{QlOneTime::Yes, false}};
    EXPECT_EQ(OneTimeMessageBox("t", "merge?", "c", yesNoCancel, "AutoKey", 0), QlOneTime::Yes);
    EXPECT_EQ(recorder.shown.size(), 4u);
}

TEST_F(NotifyTest, OneTimeSilentAnswerIsTheDefaultOrTheFirstButton)
{
    struct Case {
        unsigned buttons;
        unsigned def;
        unsigned answer;
    } cases[] = {{QlOneTime::OK, 0, QlOneTime::OK},
                 {QlOneTime::Yes | QlOneTime::Cancel, 0, QlOneTime::Yes},
                 {QlOneTime::Yes | QlOneTime::No, QlOneTime::No, QlOneTime::No},
                 {QlOneTime::Yes | QlOneTime::No, QlOneTime::Cancel, QlOneTime::Yes},   // not a button
                 {QlOneTime::No | QlOneTime::Cancel, 0, QlOneTime::No}};
    // This test installs no presenter, so the box can't be shown. A default that is not one of the
    // buttons is passed over for the first button.
    for (const Case& c : cases) EXPECT_EQ(OneTimeMessageBox("t", "x", "c", c.buttons, "K", 0, c.def), c.answer);
    // A remembered answer that is not among the buttons is not given.
    profile.WriteProfileString("General", "K", "no");
    EXPECT_EQ(OneTimeMessageBox("t", "x", "c", QlOneTime::OK, "K", 0), QlOneTime::OK);
    // The stored text is "no" in lower case and still counts as No, so case does not matter here.
    EXPECT_EQ(OneTimeMessageBox("t", "x", "c", QlOneTime::Yes | QlOneTime::No, "K", 0), QlOneTime::No);
    // "Ask" is not taken as an answer, so the default button decides again, or the first one when
    // no default is given.
    profile.WriteProfileString("General", "K", "Ask");
    EXPECT_EQ(OneTimeMessageBox("t", "x", "c", QlOneTime::Yes | QlOneTime::No, "K", 0, QlOneTime::No), QlOneTime::No);
    EXPECT_EQ(OneTimeMessageBox("t", "x", "c", QlOneTime::Yes | QlOneTime::No, "K", 0), QlOneTime::Yes);
}

} // namespace
