// zv_bench: benchmark subcommands over generated or given models.
#include "gemdi/diagrams/ZVDiagramComparison.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "gemdi/nodes/ZVStatechartNodes.h"
#include "platform/util/QlHeapTuning.h"
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "gemdi/diagrams/rows/ZVDiagramRows.h"
#include "bench/ZVBenchDiagramMarker.h"
#include "platform/graphics/GraphicsMetaclasses.h"

namespace {

// One subcommand: name is compared exactly with the first argument, what run returns becomes the
// exit code of the process, and usage is printed both in the command list and after a bad option.
struct Command {
    std::string_view name;
    int (*run)(const BenchArgs&);
    std::string_view usage;
};

// A new subcommand is one row here and one file.
constexpr Command kCommands[] = {
    {"load", runLoadCommand, "load (--elements N [--seed S] | --model PROJECT) [--workers W]"},
    {"compare", runCompareCommand, "compare --elements N [--seed S] [--diagrams PERCENT] [--sequences N]"},
    {"grid", runGridCommand, "grid [--items N]"},
    {"open", runOpenCommand, "open --elements N [--seed S] [--rounds R]"},
    {"browse", runBrowseCommand, "browse --elements N [--seed S] [--steps N]"},
    {"batch", runBatchCommand, "batch --elements N [--seed S]"},
    {"report", runReportCommand, "report --elements N [--seed S]"},
    {"automation", runAutomationCommand, "automation --elements N [--seed S] [--wide N]"},
    {"graphics", runGraphicsCommand, "graphics [--items N]"},
    {"diagram-rows", runDiagramRowsCommand, "diagram-rows --elements N [--seed S]"},
    {"diagram-view", runDiagramViewCommand, "diagram-view [--items N]"},
    {"panel", runPanelCommand, "panel [--controls N]"},
    {"seqorder", runSeqOrderCommand, "seqorder [--messages N] [--seed S]"},
    {"sd-merge", runSdMergeCommand, "sd-merge [--messages N] [--seed S]"},
    {"cli", runCliCommand, "cli --elements N [--seed S] [--program PATH] | cli --unit FILE [--model DIR] [--runs N] [--program PATH]"},
    {"menus", runMenusCommand, "menus [--elements N] [--rounds R]"},
};

// The lengths are passed with %.*s because a string_view does not promise a terminating zero.
void usage(std::FILE* out)
{
    std::fprintf(out, "usage: zv_bench <command> [--option value]...\ncommands:\n");
    for (const Command& c : kCommands) std::fprintf(out, "  %.*s\n", int(c.usage.size()), c.usage.data());
}

} // namespace

// Exit codes: 0 for help, 2 for a wrong command line, 1 for a command that failed with an
// exception, otherwise what the command returns.
int main(int argc, char** argv)
{
    qlUseHugePageHeap(argv);
    // Asking for help is a success and prints to stdout; giving no command is an error, so the
    // same text goes to stderr with code 2.
    if (argc < 2 || std::string_view(argv[1]) == "help" || std::string_view(argv[1]) == "--help") {
        usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    // All registrations run before the command is looked up, whichever it is, so that models are
    // built and compared under the same rules in each of them. The marker figures in particular
    // must be in the list before diagram-view walks it.
    registerGraphicsMetaclasses();   // diagrams hold graphic items
    registerElementKindNodes();      // project, package, component ... comparison rules
    installDiagramComparison();      // diagrams with their graphic items
    installDiagramRows();            // their browser rows
    addDiagramMarkerFigures();       // diagram-view: the difference marker
    registerStatechartNodes();       // statecharts element by element
    for (const Command& c : kCommands) {
        if (c.name != argv[1]) continue;
        try {
            // Options start at index 2, after the program and the command: in "zv_bench grid
            // --items 500" the first one read is --items.
            return c.run(BenchArgs(argc, argv, 2));
        } catch (const std::invalid_argument& e) {
            // std::invalid_argument is itself a std::exception, so its handler has to stand first;
            // otherwise a mistyped option would end with code 1 and without the usage line.
            std::fprintf(stderr, "zv_bench %s: %s\nusage: zv_bench %.*s\n", argv[1], e.what(), int(c.usage.size()),
                         c.usage.data());
            return 2;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zv_bench %s: %s\n", argv[1], e.what());
            return 1;
        }
    }
    // Reached only when no row of the table has the name, since a matching row returns from inside
    // the loop.
    std::fprintf(stderr, "zv_bench: unknown command '%s'\n", argv[1]);
    usage(stderr);
    return 2;
}
