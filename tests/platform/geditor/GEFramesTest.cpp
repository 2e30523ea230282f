// The editor's child frames: the sequence chart's header above the view, the frame's answer in
// print preview, and printing into a file.
#include <QFileInfo>
#include <QPrinter>
#include <QTest>

#include "platform/fx/FxPrinting.h"
#include "platform/geditor/CGEHeaderController.h"
#include "platform/geditor/CGEMDIChildWnd.h"
#include "platform/geditor/CGEView.h"
#include "platform/geditor/CHeaderMDIChildWnd.h"
#include "tests/platform/geditor/GEditorFixture.h"

using namespace getest;

namespace {

// Loads child frames with a CGEView inside, gives the view a chart and checks the frame from
// outside: the header strip's place and pixels, what IsFrameWnd answers while a preview runs, and
// the file a print leaves behind. makeFrame hands out bare pointers while the frames vector keeps
// ownership, so a frame lives until TearDown. Print commands end in a runner that is shared by all
// views, which each printing test sets before it sends its command and TearDown takes out again.
class FramesTest : public EditorTest {
protected:
    template <class Frame>
    Frame* makeFrame()
    {
        auto* frame = new Frame;
        CCreateContext context;
        context.m_pNewViewClass = CGEView::GetThisClass();
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(frame->LoadFrame(0, &context));
        frames.emplace_back(frame);
        return frame;
    }
    void TearDown() override
    {
        // The runners capture locals of their test by reference, so none may stay set once the
        // test has returned.
        CGEView::SetPrintRunner(nullptr);
        frames.clear();
    }
    std::vector<std::unique_ptr<CMDIChildWnd>> frames;
};

TEST_F(FramesTest, ASequenceFrameShowsTheLifelinesAboveTheView)
{
    auto* frame = makeFrame<CHeaderMDIChildWnd>();
    CGEView* view = frame->GetView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(frame->GetHeaderController(), nullptr);
    EXPECT_EQ(view->GetHeaderController(), frame->GetHeaderController());
    view->SetGIChart(sequenceChart);
    frame->resize(500, 300);
    frame->show();
    frame->RecalcLayout();
    // Lets the event loop deliver the show and layout events before the strip is measured and
    // grabbed.
    QTest::qWait(10);
    CGEHeaderController* header = frame->GetHeaderController();
    EXPECT_EQ(header->GetLifelineNames(), (std::vector<std::string>{"buyer", "order"}));
    QWidget* strip = header->GetHeaderWindow();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->y(), 0);
    EXPECT_GE(view->y(), strip->height());
    EXPECT_EQ(view->width(), strip->width());
    const QImage shot = frame->grab().toImage();
    ASSERT_TRUE(shot.save(ZV_SHOT_DIR "/geditor-header.png"));
    // The strip's rectangle is mapped into the frame, because the picture is of the whole frame.
    EXPECT_GT(pixelsNear(shot, QRect(strip->mapTo(frame, QPoint(0, 0)), strip->size()), QColor(0, 0, 0)), 20);
}

TEST_F(FramesTest, AFrameOfAnotherChartHasNoStrip)
{
    auto* frame = makeFrame<CHeaderMDIChildWnd>();
    frame->GetView()->SetGIChart(chart);
    frame->resize(400, 300);
    frame->RecalcLayout();
    EXPECT_TRUE(frame->GetHeaderController()->GetLifelineNames().empty());
    // The frame is never shown here, so isVisible would be false in either case; isVisibleTo tells
    // whether the strip would appear along with the frame.
    EXPECT_FALSE(frame->GetHeaderController()->GetHeaderWindow()->isVisibleTo(frame));
}

TEST_F(FramesTest, InPrintPreviewTheFrameIsNoFrameWindow)
{
    auto* frame = makeFrame<CGEMDIChildWnd>();
    CGEView* view = frame->GetView();
    ASSERT_NE(view, nullptr);
    view->SetGIChart(chart);
    // Both flags start at the value the test rejects, so a runner that is never called fails it
    // too.
    bool frameDuringPreview = true;
    bool sawPreview = false;
    CGEView::SetPrintRunner([&](QPrinter&, bool preview, CGEView& v) {
        sawPreview = preview && v.IsInPrintPreview();
        frameDuringPreview = frame->IsFrameWnd();
        return false;
    });
    EXPECT_TRUE(frame->IsFrameWnd());
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(sawPreview);
    EXPECT_FALSE(frameDuringPreview);
    EXPECT_TRUE(frame->IsFrameWnd());
}

// A program of the build folder prints through the build folder's module (an installed one through
// the module under lib/zeltavine beside its bin/).
TEST(PrintModule, AProgramOfTheBuildFolderFindsTheBuildFoldersModule)
{
    const std::string path = FxPrinting::ModulePath();
    EXPECT_TRUE(path.ends_with("/platform/print/libzeltavine-print.so")) << path;
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path))) << path;
}

TEST_F(FramesTest, PrintingWritesTheChart)
{
    auto* frame = makeFrame<CGEMDIChildWnd>();
    frame->GetView()->SetGIChart(chart);
    const QString file = ZV_SHOT_DIR "/geditor-print.pdf";
    // A file left by an earlier run would otherwise satisfy the size check below.
    QFile::remove(file);
    CGEView::SetPrintRunner([&](QPrinter& printer, bool preview, CGEView&) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return !preview;
    });
    frame->GetView()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // The size of a missing file is 0, so this also fails when nothing was written.
    EXPECT_GT(QFileInfo(file).size(), 500);
}

} // namespace
