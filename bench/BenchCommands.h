#pragma once
// The subcommands of zv_bench. Each prints one "name: value" line per figure and answers the exit code.
class BenchArgs;

int runLoadCommand(const BenchArgs& args);
int runCompareCommand(const BenchArgs& args);
int runGridCommand(const BenchArgs& args);
int runBrowseCommand(const BenchArgs& args);
int runOpenCommand(const BenchArgs& args);
int runBatchCommand(const BenchArgs& args);
int runReportCommand(const BenchArgs& args);
int runAutomationCommand(const BenchArgs& args);
int runGraphicsCommand(const BenchArgs& args);
int runMenusCommand(const BenchArgs& args);
int runDiagramRowsCommand(const BenchArgs& args);
int runDiagramViewCommand(const BenchArgs& args);
int runPanelCommand(const BenchArgs& args);
int runSeqOrderCommand(const BenchArgs& args);
int runSdMergeCommand(const BenchArgs& args);
int runCliCommand(const BenchArgs& args);
