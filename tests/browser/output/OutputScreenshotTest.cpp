// The main window with the difference report of a comparison case in its output bar, under
// offscreen with Fusion and a fixed font: the changed class's line is drawn in the difference
// colour and the left-only line in the left-only colour. Also New Window through the frame.
#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>

#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/res/ZVMenus.h"
#include "gemdi/browser/outputwnd/CZVDockOutputWindow.h"
#include "gemdi/browser/outputwnd/CZVRichEditCtrl.h"
#include "gemdi/browser/outputwnd/ZVOutputControlBar.h"
#include "platform/fx/CWinApp.h"
#include "tests/browser/grid/GridTestApp.h"
#include "tests/browser/report/ReportFixture.h"

namespace {

// The rectangle of the line holding text, in the frame's coordinates; empty when none.
QRect lineRect(CZVDockOutputWindow& window, QWidget& frame, const QString& text)
{
    // Each line of the output is one text block, and the first block containing the text wins.
    CZVRichEditCtrl* edit = window.RichEdit();
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.text().contains(text)) continue;
        QRectF r = edit->document()->documentLayout()->blockBoundingRect(b);
        // Block rectangles are in document coordinates, so the scroll offset is taken off before
        // mapping from the viewport to the frame.
        r.translate(-edit->horizontalScrollBar()->value(), -edit->verticalScrollBar()->value());
        const QPoint topLeft = edit->viewport()->mapTo(&frame, r.topLeft().toPoint());
        // Clipped to the visible part of the text: a line scrolled out of view gives an empty
        // rectangle instead of one lying over other widgets.
        return QRect(topLeft, r.size().toSize()).intersected(QRect(edit->viewport()->mapTo(&frame, QPoint(0, 0)),
                                                                   edit->viewport()->size()));
    }
    return {};
}

// QRect's bottom and right are the last row and column inside it, hence the <= in both loops. An
// empty rectangle counts zero pixels.
int pixelsLike(const QImage& image, const QRect& rect, bool (*like)(QColor))
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (like(image.pixelColor(x, y))) ++count;
    return count;
}

// Accepts strong red only. Pure red (255, 0, 0) counts, but an edge pixel blended half with white,
// about (255, 128, 128), does not, nor does black or grey text.
bool reddish(QColor c) { return c.red() > 160 && c.green() < 90 && c.blue() < 90; }
bool bluish(QColor c) { return c.blue() > 160 && c.red() < 90 && c.green() < 90; }

} // namespace

// Adds nothing to the report fixture except a suite name of its own.
class OutputScreenshot : public ReportWriterTest {};

TEST_F(OutputScreenshot, TheReportInTheOutputBarIsDrawnInItsColours)
{
    CZVMainFrame::InstallOutputBars();
    CZVMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(ZVMenus::MainFrame));
    frame.resize(900, 640);
    open("merge_without_conflicts");
    frame.show();
    CZVReportWriter::Instance()->WriteDifferenceReport(rootRow(), false);
    auto* bar = static_cast<ZVOutputControlBar*>(frame.GetOutputBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isHidden()) << "the report shows its window";
    QApplication::processEvents();   // the frame sizes its docks once they are first shown
    frame.resizeDocks({bar}, {420}, Qt::Vertical);
    // Lets the new dock height take effect before the text is scrolled and measured.
    QApplication::processEvents();
    CZVDockOutputWindow* window = bar->GetDockWindow(enumZVOutpuWindow::DiffReport);
    // Both lines are looked for from the top of the report; if the view stood at its end, they
    // could be clipped away.
    window->RichEdit()->verticalScrollBar()->setValue(0);
    QApplication::processEvents();

    // The picture is of the whole frame, which is why lineRect gives frame coordinates.
    const QImage shot = frame.grab().toImage();
    ASSERT_TRUE(shot.save(gridtest::shotPath("output_report.png")));
    const QRect changed = lineRect(*window, frame, "Changed on the left: Class Order");
    const QRect added = lineRect(*window, frame, "Added on the left: Class Invoice");
    // An empty rectangle would let the checks for zero pixels of the other colour pass without
    // looking at anything.
    ASSERT_FALSE(changed.isEmpty());
    ASSERT_FALSE(added.isEmpty());
    // The margin of 20 asks for real text in the colour without depending on exact glyph shapes.
    EXPECT_GT(pixelsLike(shot, changed, reddish), 20);
    EXPECT_EQ(pixelsLike(shot, changed, bluish), 0);
    EXPECT_GT(pixelsLike(shot, added, bluish), 20);
    EXPECT_EQ(pixelsLike(shot, added, reddish), 0);
}

TEST_F(OutputScreenshot, NewWindowFloatsABarWithTheTextSoFar)
{
    CWinApp app("output-test");
    CZVMainFrame::InstallOutputBars();
    CZVMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(ZVMenus::MainFrame));
    // The application object has to know the frame, as New Window is handled through the main
    // window.
    app.m_pMainWnd = &frame;
    auto* bar = static_cast<ZVOutputControlBar*>(frame.GetOutputBar());
    ASSERT_NE(bar, nullptr);
    CZVDockOutputWindow* main = bar->GetDockWindow(enumZVOutpuWindow::MergeActivityLog);
    main->Append("logged\n", 0x408000);
    main->SendMessage(WM_COMMAND, ZVOutputKinds::NewWindow);
    QApplication::processEvents();
    ASSERT_EQ(frame.GetExtraOutputBars().size(), 1u);
    // The frame owns the extra bar; this is only a view of it.
    auto* floating = static_cast<ZVOutputControlBar*>(frame.GetExtraOutputBars()[0].get());
    EXPECT_TRUE(floating->isFloating());
    EXPECT_EQ(floating->GetDockWindow(enumZVOutpuWindow::MergeActivityLog)->RichEdit()->toPlainText(), "logged\n");
    // The frame was declared after the application object and is destroyed before it, so the
    // pointer is cleared while the frame still exists.
    app.m_pMainWnd = nullptr;
}
