// zv_bench report: the batch difference report of a generated three-way comparison, written as a
// batch run writes it: every row built, each line through a windowless output window of kind 0
// into its log file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "gemdi/app/ZVSettings.h"
#include "gemdi/browser/output/CZVMemoryOutputWindow.h"
#include "gemdi/browser/output/ZVOutputWindowRegistry.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"

namespace fs = std::filesystem;

// Needs --elements and throws without it, before anything is generated. The three models are read
// back from their files, compared and expanded as a whole first, so the stopwatch around
// WriteDifferenceReport covers only the report itself.
int runReportCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed"});
    if (!args.has("elements")) throw std::invalid_argument("give --elements N");
    const GeneratedModels models = bench::prepareModels(bench::generatorOptions(args));
    silenceTheNotifyUser();

    std::unique_ptr<IProject> base = CurrentProject::qlxReadProject(models.base);
    std::unique_ptr<IProject> left = CurrentProject::qlxReadProject(models.left);
    std::unique_ptr<IProject> right = CurrentProject::qlxReadProject(models.right);
    CZeltaVineGUIManager manager(ZVManagerMode::Session);
    CZeltaVineManager::setGlobal(&manager);
    // After release() the unique_ptrs no longer delete the projects; the manager and the settings
    // below work on these raw pointers.
    IProject* l = left.release();
    IProject* r = right.release();
    IProject* b = base.release();
    manager.setComparedModels(l, l, r, r, true, b, b);
    manager.createRoot();
    ZVSettings::Load(l);
    auto view = std::make_unique<CDBrowserViewModel>();
    view->OnInitialUpdate();
    // The comparison tree with its statuses, as a batch run has it when it writes the report.
    bench::buildWholeTree(manager);

    const std::string log = qlMakeTempFile("zv-bench-report-");
    CZVMemoryOutputWindow window(enumZVOutpuWindow::DiffReport);
    ZVOutputWindowRegistry::EmptyOnceForThisRun(log);
    window.SetLogFile(log);
    // Both baselines are read after the view and the whole tree exist, so their rows and memory
    // are not charged to the report.
    const std::uint64_t rowsBefore = IBrNode::liveRows();
    const std::uint64_t rssBefore = procstats::residentBytes();
    procstats::Stopwatch clock;
    CZVReportWriter::Instance()->WriteDifferenceReport(view->GetRootRow(), false);
    const double seconds = clock.seconds();
    // Read once the clock has stopped, and while the view still holds its rows.
    const std::uint64_t peak = procstats::peakResidentBytes();
    const std::uint64_t rows = IBrNode::liveRows();
    window.SetLogFile("");

    std::uint64_t lines = 0;
    std::ifstream in(log, std::ios::binary);
    for (std::string line; std::getline(in, line);) ++lines;
    // The counters are unsigned: without the comparison a drop in live rows would wrap to a huge
    // number.
    const std::uint64_t added = rows > rowsBefore ? rows - rowsBefore : 0;
    bench::figure("rows", rows);
    bench::figure("lines", lines);
    bench::figure("report_s", seconds);
    bench::figure("peak_rss_bytes", peak);
    // With 1000 rows added and a peak 512000 bytes above the baseline this gives 512. It gives 0
    // when no row was added or the peak did not rise, which also avoids dividing by zero.
    bench::figure("report_bytes_per_row", added && peak > rssBefore ? double(peak - rssBefore) / double(added) : 0.0);
    std::error_code ec;
    // The error_code overload does not throw, so a log that cannot be removed does not spoil a
    // finished run.
    fs::remove(log, ec);
    return 0;
}
