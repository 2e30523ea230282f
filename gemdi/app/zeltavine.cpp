// The program.
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/program/ZVProgramAssembly.h"
#include "platform/repository/ModelFileBytes.h"
#include "platform/util/QlBulkWorkSizes.h"
#include "platform/util/QlHeapTuning.h"

#include <string_view>

namespace {

// The command line as start-up reads it, for the choices made before the application exists.
void readCommandLine(int argc, char** argv, CZeltaVineParams& params)
{
    if (argc > 0 && argv[0]) {
        std::string_view arg0(argv[0]);
        const auto slash = arg0.rfind('/');
        params.ParseModeWord(slash == std::string_view::npos ? arg0 : arg0.substr(slash + 1));
    }
    params.ParseCommandLine(argc, argv);
    CZVSettingOverrides::reset();  // start-up parses again
}

// The platform of a start that shows no window: a batch run's outputs measure no text, so it runs
// where no font database is built (offscreen when that platform is missing). The other starts
// that show nothing run offscreen. A start with windows takes the user's display (null).
const char* platformOfStart(const CZeltaVineParams& params)
{
    if (params.IsCompareOrMerge()) return "minimal;offscreen";
    const bool showsNoWindow =
        !params.m_buildNoFile.empty() || params.m_regServer || params.m_unregServer || params.m_help;
    return showsNoWindow ? "offscreen" : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    qlUseHugePageHeap(argv, ModelFileBytes::namedIn(argv, QlBulkWorkSizes::kHugePageModelBytes));
    ZVProgramAssembly::assemble();
    theApp.SetBatchEndsProcess(true);
    const char* platform = nullptr;
    {
        CZeltaVineParams params;
        readCommandLine(argc, argv, params);
        platform = platformOfStart(params);
    }
    return FxWinMain(argc, argv, platform);
}
