/*
 * Checks idle processing, quitting, event filtering and window timers by running the application's
 * own loop. The hooks of TestApp record or steer what happens, and PostQuitMessage ends the loop
 * with the code that Run returns. Three tests also set a late timer that posts a different code,
 * so a loop that fails to end in time shows up as a wrong result instead of a hang.
 */
#include <QKeyEvent>
#include <algorithm>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "tests/platform/fx/FxFixture.h"

using namespace fxtest;

namespace {

class IdleTimerTest : public FxFixture {};

// The idle calls split into runs, each starting at 0.
std::vector<std::vector<long>> runsOf(const std::vector<long>& counts)
{
    std::vector<std::vector<long>> runs;
    for (long c : counts) {
        // The counts {0, 1, 0, 1, 2} become {0, 1} and {0, 1, 2}. The empty check gives a list
        // that doesn't start at 0 a run to go into.
        if (c == 0 || runs.empty()) runs.emplace_back();
        runs.back().push_back(c);
    }
    return runs;
}

TEST_F(IdleTimerTest, OnIdleCountsFromZeroWhileItAnswersTrueAndAgainAfterAMessage)
{
    struct Case {
        long trueBelow;
        std::vector<long> run;
    };
    // A hidden window isn't painted, which keeps stray messages from cutting runs short.
    m_main->hide();
    // With a limit of 3, the counts 0, 1 and 2 answer true and 3 answers false, so the run has
    // four calls; with 0 the first call already ends it.
    for (const Case& c : {Case{3, {0, 1, 2, 3}}, Case{0, {0}}, Case{1, {0, 1}}}) {
        m_app->idleCounts.clear();
        m_app->idleAnswersTrueBelow = c.trueBelow;
        // The first finished run posts a message, the run after it ends the loop.
        int finished = 0;
        m_app->idleCalled = [&](long, bool more) {
            if (more) return;
            if (++finished == 1) m_main->PostMessage(WM_COMMAND, 49999);
            if (finished == 2) m_app->PostQuitMessage(7);
        };
        QTimer::singleShot(10000, m_main, [this] { m_app->PostQuitMessage(1); });
        EXPECT_EQ(m_app->Run(), 7);
        // Every run counts up from 0 and stops where OnIdle said; another message (none is
        // expected here) could only cut one short and start the next.
        std::vector<std::vector<long>> runs = runsOf(m_app->idleCounts);
        std::string all = ::testing::PrintToString(m_app->idleCounts);
        ASSERT_GE(runs.size(), 2u) << all;
        for (const auto& run : runs) {
            // The length is checked first because std::equal reads as many expected values as the
            // run has.
            ASSERT_LE(run.size(), c.run.size()) << all;
            EXPECT_TRUE(std::equal(run.begin(), run.end(), c.run.begin())) << all;
        }
        // The last run ended the loop by finishing, so it must be complete.
        EXPECT_EQ(runs.back(), c.run) << all;
    }
    // The hook refers to locals of the loop above and mustn't be called after them.
    m_app->idleCalled = nullptr;
}

TEST_F(IdleTimerTest, AQuitPostedBeforeTheLoopEndsItAtOnce)
{
    m_app->PostQuitMessage(3);
    // Getting 99 would mean that the earlier quit was lost when Run started.
    QTimer::singleShot(2000, m_main, [this] { m_app->PostQuitMessage(99); });
    EXPECT_EQ(m_app->Run(), 3);
}

TEST_F(IdleTimerTest, PreTranslateMessageSeesEventsFirstAndMayConsumeThem)
{
    QLineEdit edit;
    edit.show();
    // Consumes only presses of A aimed at the edit; the B keys pass, so "abab" leaves "bb".
    m_app->filter = [&edit](QObject* target, QEvent* event) {
        return target == &edit && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_A;
    };
    // A timer of zero delays the typing until the loop runs, since the filter has no effect before
    // that.
    QTimer::singleShot(0, m_main, [&] {
        QTest::keyClicks(&edit, "abab");
        m_app->PostQuitMessage(0);
    });
    m_app->Run();
    EXPECT_EQ(edit.text(), "bb");
    // Outside the loop nothing is filtered.
    QTest::keyClicks(&edit, "a");
    EXPECT_EQ(edit.text(), "bba");
}

TEST_F(IdleTimerTest, TimersByIdFireUntilKilledAndStopWithTheirWindow)
{
    TestDoc* doc = OpenNew("timers.txt");
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<TestView*>(doc->GetViews().front());
    EXPECT_EQ(view->SetTimer(1, 5), 1u);
    EXPECT_EQ(view->SetTimer(2, 60), 2u);
    // A timer that starts answers its id; id 0 is refused with 0.
    EXPECT_EQ(view->SetTimer(0, 5), 0u);
    EXPECT_TRUE(view->HasTimer(1));
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->timerCounts[1] >= 3 && view->timerCounts[2] >= 1; }, 5000));

    EXPECT_TRUE(view->KillTimer(1));
    EXPECT_FALSE(view->KillTimer(1));
    EXPECT_FALSE(view->HasTimer(1));
    int killed = view->timerCounts[1];
    // Waiting for another tick of the slower timer gives the killed one time to show itself if it
    // still ran.
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->timerCounts[2] >= 2; }, 5000));
    EXPECT_EQ(view->timerCounts[1], killed);

    // Setting a running id again restarts it with the new period.
    view->SetTimer(2, 5);
    int before = view->timerCounts[2];
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->timerCounts[2] >= before + 3; }, 5000));

    doc->OnCloseDocument();
    QTest::qWait(30);   // the closed frame's view is still there, its timers stopped
    FxFlushDestroyedWindows();
    EXPECT_EQ(TestView::s_alive, 0);
}

TEST_F(IdleTimerTest, WindowTimersRestartIdleProcessing)
{
    // With a limit of 0 each run is a single call, so every tick that restarts idling adds a run,
    // and there must be at least as many runs as ticks.
    m_app->idleAnswersTrueBelow = 0;
    TestDoc* doc = OpenNew("idle.txt");
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<TestView*>(doc->GetViews().front());
    view->SetTimer(5, 10);
    // Watches the count from outside the view and ends the loop after three ticks.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (view->timerCounts[5] >= 3) m_app->PostQuitMessage(0);
    });
    poll.start(5);
    QTimer::singleShot(10000, m_main, [this] { m_app->PostQuitMessage(1); });
    EXPECT_EQ(m_app->Run(), 0);
    EXPECT_GE(runsOf(m_app->idleCounts).size(), static_cast<std::size_t>(view->timerCounts[5]));
    EXPECT_GE(view->timerCounts[5], 3);
}

} // namespace
