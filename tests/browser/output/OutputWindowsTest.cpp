// The output windows on Qt Widgets under offscreen: lines and colours, floating copies from New
// Window, Clear, the keys of the text and its menu, overflow and a log file that cannot be created.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "gemdi/browser/output/ZVOutputWindowRegistry.h"
#include "gemdi/browser/outputwnd/CZVDockOutputWindow.h"
#include "gemdi/browser/outputwnd/CZVRichEditCtrl.h"
#include "gemdi/browser/outputwnd/ZVOutputControlBar.h"
#include "platform/util/QlNotify.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

constexpr auto kDiff = enumZVOutpuWindow::DiffReport;

// Gives one entry for each text block. A line feed at the end opens a further, empty block, so
// "before\n" gives "before" and "".
QStringList lines(const CZVDockOutputWindow& window)
{
    QStringList out;
    for (QTextBlock b = window.RichEdit()->document()->begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
}

// The colour of the character at position (0x00bbggrr).
std::uint32_t colourAt(const CZVDockOutputWindow& window, int position)
{
    QTextCursor cursor(window.RichEdit()->document());
    // A cursor reports the format of the character before it, so it is set one past the wanted
    // position: for character 0 it stands at 1.
    cursor.setPosition(position + 1);
    const QColor c = cursor.charFormat().foreground().color();
    // Red goes into the lowest byte, so pure red comes out as 0x0000FF and pure blue as 0xFF0000.
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

CZVDockOutputWindow* windowOf(ZVOutputControlBar* bar, enumZVOutpuWindow kind) { return bar->GetDockWindow(kind); }

// An index of -1 makes a bar with all three kinds, while 0 makes one with the difference report
// alone. Docking also makes the frame the bar's Qt parent, so the returned pointer must be
// released before the frame goes.
std::unique_ptr<ZVOutputControlBar> dockedMainBar(QMainWindow& frame)
{
    std::unique_ptr<ZVOutputControlBar> bar = ZVOutputControlBar::MakeForFrame(frame, -1);
    frame.addDockWidget(Qt::BottomDockWidgetArea, bar.get());
    bar->hide();
    return bar;
}

} // namespace

// Puts a hidden main bar into a plain QMainWindow for each test; tests that need a second window
// of a kind make extraBar. Text goes in through a window's Append, is passed to its peers by the
// registry, and is checked in the text control and in the log file.
class OutputWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        qlResetNotifyForTests();
        // The main bar is made with the fixture's members, before SetUp runs. This reset must
        // therefore leave its windows registered, which the first test relies on.
        ZVOutputWindowRegistry::ResetForTests();
        frame.resize(800, 500);
    }
    void TearDown() override
    {
        // Both bars are deleted while the frame and the registry's state are still there; the
        // reset comes last.
        extraBar.reset();
        mainBar.reset();
        ZVOutputWindowRegistry::ResetForTests();
        qlResetNotifyForTests();
    }
    CZVDockOutputWindow* mainWindow(enumZVOutpuWindow kind = kDiff) { return windowOf(mainBar.get(), kind); }

    UtilTestDir dir;
    // Declared before the bars so that it is destroyed after them. As their Qt parent it would
    // otherwise delete bars that the unique pointers still own.
    QMainWindow frame;
    std::unique_ptr<ZVOutputControlBar> mainBar = dockedMainBar(frame);
    std::unique_ptr<ZVOutputControlBar> extraBar;
};

TEST_F(OutputWindows, TheMainBarHasTheThreeKindsDockedAtTheBottomAndHidden)
{
    QTabWidget* tabs = mainBar->Tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Difference Report");
    EXPECT_EQ(tabs->tabText(1), "Merge Activity Log");
    EXPECT_EQ(tabs->tabText(2), "Merge Report");
    // The bar and the registry must name the same window, or output sent through the registry
    // would not appear here.
    EXPECT_EQ(mainBar->GetOutputWindow(kDiff), ZVOutputWindowRegistry::GetOutputWindow(kDiff));
    EXPECT_EQ(mainBar->GetTitle(enumZVOutpuWindow::MergeReport), "Merge Report");
    mainBar->ActivateWindow(enumZVOutpuWindow::MergeReport);
    EXPECT_EQ(tabs->currentIndex(), 2);
}

TEST_F(OutputWindows, ALineFeedMakesTwoLinesAndTheLogGetsTheSame)
{
    const std::string log = dir.file("d.txt");
    mainWindow()->SetLogFile(log);
    mainWindow()->Append("a\nb", 0x0000FF);
    EXPECT_EQ(lines(*mainWindow()), (QStringList{"a", "b"}));
    EXPECT_EQ(colourAt(*mainWindow(), 0), 0x0000FFu);
    EXPECT_EQ(UtilTestDir::read(log), "a\nb");
}

TEST_F(OutputWindows, AFloatingCopyShowsTheTextInItsColourAndTheLogGetsItOnce)
{
    const std::string log = dir.file("d.txt");
    mainWindow()->SetLogFile(log);
    mainWindow()->Append("before\n", 0xFF0000);
    extraBar = ZVOutputControlBar::MakeForFrame(frame, 0);
    ASSERT_NE(extraBar, nullptr);
    ASSERT_EQ(extraBar->Tabs()->count(), 1);
    CZVDockOutputWindow* copy = windowOf(extraBar.get(), kDiff);
    // A New Window after some output starts with it, colours kept.
    EXPECT_EQ(lines(*copy), (QStringList{"before", ""}));
    EXPECT_EQ(colourAt(*copy, 0), 0xFF0000u);
    copy->Append("after", 0x0000FF);
    // The text continues the empty last line left by "before\n" and does not start another.
    EXPECT_EQ(lines(*mainWindow()), (QStringList{"before", "after"}));
    // "before" takes positions 0 to 5 and the block break position 6, so "after" starts at 7.
    EXPECT_EQ(colourAt(*mainWindow(), 7), 0x0000FFu);
    EXPECT_EQ(UtilTestDir::read(log), "before\nafter");
    // Clear empties every window of the kind and leaves the log.
    mainWindow()->Clear();
    EXPECT_TRUE(copy->RichEdit()->document()->isEmpty());
    EXPECT_EQ(UtilTestDir::read(log), "before\nafter");
    // With the copy gone, the main window must go on alone, and the log still gets each text once.
    extraBar.reset();
    mainWindow()->Append("alone", 0);
    EXPECT_EQ(UtilTestDir::read(log), "before\nafteralone");
}

TEST_F(OutputWindows, AHiddenWindowFillsItsControlWhenShownInOrderAndColour)
{
    CZVDockOutputWindow* window = mainWindow();
    QTextDocument* document = window->RichEdit()->document();
    window->Append("red ", 0x0000FF);
    window->Append("still red\n", 0x0000FF);
    window->Append("blue", 0xFF0000);
    // Hidden (the bar is): nothing laid out yet, though the length counts every text.
    EXPECT_TRUE(document->isEmpty());
    // The length counts the line end as two characters, 19 in all, even though the control is
    // still empty.
    EXPECT_EQ(window->TextLength(), std::string("red still red\r\nblue").size());
    frame.show();
    mainBar->show();
    // Showing the bar is not enough: the window must also be the current tab to be visible.
    window->ShowInBar();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(document->toPlainText(), "red still red\nblue");
    // Position 4 is the start of the second text. The first line has 13 characters and the break
    // is at 13, so "blue" starts at 14.
    EXPECT_EQ(colourAt(*window, 4), 0x0000FFu);
    EXPECT_EQ(colourAt(*window, 14), 0xFF0000u);
    // Filling the control must not be something the user can undo.
    EXPECT_FALSE(document->isUndoAvailable());
    // Shown, a text goes in at once.
    window->Append("\nmore", 0);
    EXPECT_EQ(document->blockCount(), 3);
    // Cleared while hidden, what waited is gone too.
    mainBar->hide();
    window->Append("lost", 0);
    window->Clear();
    EXPECT_TRUE(window->RichEdit()->document()->isEmpty());
}

TEST_F(OutputWindows, CtrlVChangesNothingAndCtrlCCopiesTheSelection)
{
    CZVDockOutputWindow* window = mainWindow();
    window->Append("text", 0);
    // The clipboard gets a different text first, so the last check can succeed only if Ctrl+C
    // really copied.
    QApplication::clipboard()->setText("pasted");
    QTest::keyClick(window->RichEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->RichEdit()->toPlainText(), "text");
    window->SendMessage(WM_COMMAND, ZVOutputKinds::SelectAll);
    QTest::keyClick(window->RichEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "text");
}

TEST_F(OutputWindows, ShiftF10OpensTheMenuAtTheTopLeftPlusFive)
{
    frame.show();
    mainBar->show();
    mainWindow()->ShowInBar();
    CZVRichEditCtrl* edit = mainWindow()->RichEdit();
    QTest::keyClick(edit, Qt::Key_F10, Qt::ShiftModifier);
    // The key press returns with the menu still open, so the menu does not block and the test can
    // examine it.
    QMenu* menu = edit->OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The point is 5, 5 inside the text's viewport, converted to the screen position that a menu
    // uses.
    EXPECT_EQ(menu->pos(), edit->viewport()->mapToGlobal(QPoint(5, 5)));
    QStringList texts;
    for (QAction* a : menu->actions()) texts << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(texts, (QStringList{"&Copy", "C&lear", "Select &All", "-", "&Print...", "-", "&New Window"}));
    EXPECT_FALSE(menu->actions()[0]->isEnabled()) << "Copy needs a selection";
    // Clear from the menu reaches the window.
    mainWindow()->Append("x", 0);
    menu->actions()[1]->trigger();
    EXPECT_TRUE(edit->document()->isEmpty());
    menu->close();
}

TEST_F(OutputWindows, PrintHandsTheWholeTextToThePrinter)
{
    // Static so that the lambda can reach it without a capture.
    static CZVRichEditCtrl* printed = nullptr;
    CZVDockOutputWindow::SetPrintHook([](CZVRichEditCtrl& edit) { printed = &edit; });
    mainWindow()->SendMessage(WM_COMMAND, ZVOutputKinds::Print);
    // The hook is global to the class and is removed again so that it does not catch prints of
    // later tests.
    CZVDockOutputWindow::SetPrintHook(nullptr);
    EXPECT_EQ(printed, mainWindow()->RichEdit());
}

TEST_F(OutputWindows, OverflowShowsTheNoticeWhileTheLogGetsEveryText)
{
    const std::string log = dir.file("d.txt");
    CZVDockOutputWindow* window = mainWindow();
    window->SetLogFile(log);
    window->SetTextLimit(10);
    // With its two-character line end this text has length 7; the next 5 make 12, over the limit
    // of 10.
    window->Append("12345\n", 0);
    window->Append("67890", 0);
    // The notice begins with a line feed, which gives the empty first line, and its carriage
    // return also starts a new line.
    EXPECT_EQ(lines(*window), (QStringList{"", "Output window overflow", "Resetting buffer."}));
    EXPECT_EQ(UtilTestDir::read(log), "12345\n67890");
}

TEST_F(OutputWindows, ALogFileThatCannotBeCreatedAppearsInRed)
{
    silenceTheNotifyUser();
    const std::string bad = dir.file("missing/d.txt");
    mainWindow()->SetLogFile(bad);
    // Only the first line is compared, since the message ends in a line feed and leaves an empty
    // block after it.
    EXPECT_EQ(lines(*mainWindow()).first().toStdString(), "Failed to create log file " + bad);
    EXPECT_EQ(colourAt(*mainWindow(), 0), 0x0000FFu);
    ASSERT_FALSE(qlCollectedMessages().empty());
    EXPECT_NE(qlCollectedMessages().back().find(bad), std::string::npos);
}
