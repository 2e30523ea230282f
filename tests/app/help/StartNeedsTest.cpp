// What a start builds of its windows: a batch compare or merge shows none, so its main frame has no
// toolbars, no status bar and no output dock, the program icon is not made and no help map is loaded; an
// interactive start and a help start have them all. Each start runs the application's start-up as
// the program does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>

#include <fstream>

#include "gemdi/app/CZVHelp.h"
#include "gemdi/browser/CZVMainFrame.h"
#include "gemdi/browser/frame/IZVOutputBar.h"
#include "tests/app/help/StartEach.h"

namespace {

TEST(StartNeeds, OnlyStartsThatShowWindowsBuildTheirBarsIconAndHelpMap)
{
    UtilTestDir dir;
    std::ofstream(dir.file("help.map")) << "38955 Concurrent\n";
    const std::string left = dir.file("none-left.zvcls");
    const std::string right = dir.file("none-right.zvcls");
    const std::vector<std::vector<std::string>> starts{
        {"zeltavine", "-compare", left, right},
        {"zeltavine", "-merge", "-base", left, left, right, "-out", dir.file("out.zvcls")},
        {"zeltavine", "-help"},
        {"zeltavine"},
    };
    const bool windows[] = {false, false, true, true};
    QApplication::setWindowIcon(QIcon());
    startEach(dir, starts, [&](std::size_t i) {
        SCOPED_TRACE(starts[i].size() > 1 ? starts[i][1] : "interactive");
        auto* frame = dynamic_cast<CZVMainFrame*>(theApp.m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetMainToolbar() != nullptr, windows[i]);
        EXPECT_EQ(frame->GetStatusBarWidget() != nullptr, windows[i]);
        // The output bar takes the command line's log files in every start; a start that shows no
        // window keeps the three windows' texts in memory, with no dock.
        IZVOutputBar* bar = frame->GetOutputBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetDock() != nullptr, windows[i]);
        for (auto kind : {enumZVOutpuWindow::DiffReport, enumZVOutpuWindow::MergeActivityLog, enumZVOutpuWindow::MergeReport})
            EXPECT_NE(bar->GetOutputWindow(kind), nullptr) << int(kind);
        EXPECT_EQ(!QApplication::windowIcon().isNull(), windows[i]);
        EXPECT_EQ(!CZVHelp::Instance().Map().Empty(), windows[i]);
        QApplication::setWindowIcon(QIcon());
    });
}

} // namespace
